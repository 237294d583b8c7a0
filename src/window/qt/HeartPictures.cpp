#include "HeartPictures.h"

#include <QImage>
#include <QList>
#include <QPixmap>

#include <initializer_list>

namespace orvanne {

namespace {

// Each drawing at its own size and doubled, every pixel a 2 x 2 block: Qt smooths a
// picture it has to enlarge, which blurs pixel art on a screen at 200 % and in the larger
// icons a window manager asks for.
QIcon LoadIcon(std::initializer_list<QString> paths) {
    QList<QImage> drawings;
    for (const QString& path : paths) {
        const QImage drawing(path, "XPM");
        if (!drawing.isNull()) drawings.append(drawing);
    }
    QIcon icon;
    for (const QImage& drawing : drawings) icon.addPixmap(QPixmap::fromImage(drawing));
    for (const QImage& drawing : drawings) {
        const QSize doubled = drawing.size() * 2;
        if (!icon.availableSizes().contains(doubled)) {
            icon.addPixmap(QPixmap::fromImage(drawing.scaled(doubled)));  // nearest pixel
        }
    }
    return icon;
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
