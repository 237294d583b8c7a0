#include "SystemRegion.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace orvanne {

namespace {

// The locale name Qt takes its date and time formats from.
QString TimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return QString::fromLocal8Bit(value);
    }
    return QStringLiteral("C");
}

}  // namespace

RegionalFormat ReadSystemRegion() {
    // Qt's C locale writes its short date with a month name ("d MMM yyyy") and its short time
    // with seconds; the fields want digits and hours and minutes.
    if (QLocale(TimeLocaleName()).language() == QLocale::C) {
        return RegionalFormat();  // ISO
    }
    const QLocale locale = QLocale::system();
    return RegionalFormat(locale.dateFormat(QLocale::ShortFormat).toStdString(),
                          locale.timeFormat(QLocale::ShortFormat).toStdString(),
                          locale.timeFormat(QLocale::LongFormat).toStdString(),
                          locale.amText().toStdString(), locale.pmText().toStdString());
}

}  // namespace orvanne
