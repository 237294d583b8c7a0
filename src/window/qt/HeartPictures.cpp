#include "HeartPictures.h"

#include <QImage>

#include <initializer_list>

#include "CrispIconEngine.h"

namespace orvanne {

namespace {

QIcon LoadIcon(std::initializer_list<QString> paths) {
    QList<QImage> drawings;
    for (const QString& path : paths) drawings.append(QImage(path, "XPM"));
    auto* engine = new CrispIconEngine(drawings);
    if (engine->isNull()) {
        delete engine;
        return {};
    }
    return QIcon(engine);
}

}  // namespace

HeartPictures::HeartPictures(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

QString HeartPictures::ResourcePath(int number) {
    return QStringLiteral(":/hearts/%1.xpm").arg(number);
}

const QIcon& HeartPictures::Picture(int number) const {
    static const QIcon none;
    if (number < 1 || number > kCount) return none;
    std::optional<QIcon>& slot = pictures_[number - 1];
    if (!slot) slot = LoadIcon({ResourcePath(number)});
    return *slot;
}

void HeartPictures::Prepare() const {
    for (int number = 1; number <= kCount; ++number) Picture(number);
}

std::optional<int> HeartPictures::NumberOfKey(std::string_view key) {
    if (key == "X") return kCount;
    return std::nullopt;
}

const QIcon& HeartPictures::WindowIcon() const {
    if (!windowIcon_) {
        windowIcon_ = LoadIcon(
            {QStringLiteral(":/hearts/icon32.xpm"), QStringLiteral(":/hearts/icon16.xpm")});
    }
    return *windowIcon_;
}

}  // namespace orvanne
