/*
 * Holds Qt's log messages while the application object starts. A fatal message turns the held ones
 * into a single line through FailureLine and ends the process. HasScreen reports a platform that
 * started without a screen. The destructor restores the earlier handler and replays whatever is
 * still held.
 */
#include "PlatformStart.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace orvanne {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QByteArray file;
    QByteArray function;
    int line;
    QString text;
};

// Only touched on the main thread, between the guard's construction and destruction.
std::vector<HeldMessage>& Held() {
    // The one list shared by the handler, HasScreen and the destructor.
    static std::vector<HeldMessage> held;
    return held;
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // The context's texts are kept in QByteArray members so the destructor can build a new
        // context from them.
        Held().push_back(
            {type, context.category, context.file, context.function, context.line, text});
        return;
    }
    // Category and text pairs, in the order Qt logged them.
    std::vector<std::pair<QString, QString>> said;
    for (const HeldMessage& message : Held()) {
        said.emplace_back(QString::fromUtf8(message.category), message.text);
    }
    const QByteArray line = PlatformStart::FailureLine(said).toLocal8Bit();
    std::fprintf(stderr, "orvanne: %s\n", line.constData());
    std::fflush(stderr);
    // Qt would abort right after this returns; nothing of the program needs tidying yet.
    std::_Exit(1);
}

// The first text in double quotes, as Qt names a platform plugin.
QString Quoted(const QString& text) {
    const auto open = text.indexOf(u'"');
    // The search for the closing quote starts after the opening one; with no closing quote the
    // result is empty.
    const auto close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

}  // namespace

PlatformStart::PlatformStart(int argc, char* argv[])
    : previous_(qInstallMessageHandler(HoldOrFail)), watch_(argc, argv) {}

bool PlatformStart::HasScreen() {
    // The start succeeded, so the held messages stay for the destructor to pass on.
    if (QGuiApplication::primaryScreen() != nullptr) return true;
    QStringList reasons;
    for (const HeldMessage& message : Held()) {
        if (!message.text.isEmpty()) reasons << message.text.simplified();
    }
    // Cleared so the destructor does not repeat what this line already said.
    Held().clear();
    QString line = QStringLiteral("cannot open the window: the platform %1 has no screen")
                       .arg(QGuiApplication::platformName());
    if (!reasons.isEmpty()) line += QStringLiteral(": ") + reasons.join(QLatin1String("; "));
    std::fprintf(stderr, "orvanne: %s\n", line.toLocal8Bit().constData());
    return false;
}

PlatformStart::~PlatformStart() {
    // The old handler goes back first, so replayed messages reach it instead of HoldOrFail.
    qInstallMessageHandler(previous_);
    std::vector<HeldMessage> held;
    // The swap empties the shared list before the replay.
    held.swap(Held());
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

QString PlatformStart::FailureLine(
    const std::vector<std::pair<QString, QString>>& categoryAndText) {
    QStringList failed;
    QStringList missing;
    QStringList reasons;
    for (const auto& [category, text] : categoryAndText) {
        if (category == QLatin1String("qt.qpa.plugin")) {
            // Plugin messages without a quoted name are dropped, not kept as reasons. "Could not
            // find" puts the name in missing; any other plugin message counts as a failure.
            const QString name = Quoted(text);
            if (name.isEmpty()) continue;
            (text.startsWith(QLatin1String("Could not find")) ? missing : failed) << name;
        } else if (!text.isEmpty()) {
            reasons << text.simplified();
        }
    }
    QStringList parts;
    if (!failed.isEmpty()) {
        parts << QStringLiteral("the window system did not answer (platform %1)")
                     .arg(failed.join(QLatin1String(", ")));
    }
    if (!missing.isEmpty()) {
        parts << QStringLiteral("no such platform is installed: %1")
                     .arg(missing.join(QLatin1String(", ")));
    }
    // Used when no plugin message named a platform.
    if (parts.isEmpty()) parts << QStringLiteral("no window system could be started");
    QString line = QStringLiteral("cannot open the window: ") + parts.join(QLatin1String("; "));
    // Texts from other categories follow after a colon, joined by semicolons.
    if (!reasons.isEmpty()) line += QStringLiteral(": ") + reasons.join(QLatin1String("; "));
    return line;
}

}  // namespace orvanne
