#include "HeartPictures.h"

#include <QPixmap>

#include <initializer_list>

namespace orvanne {

namespace {

// The pictures are pixel art. A window manager or a screen at 200 % that asks for a larger
// icon would get the picture smoothed, which blurs it, so each picture comes with a copy
// at twice its size in which every pixel is a 2×2 block.
void AddCrisp(QIcon& icon, const QPixmap& pixmap) {
    icon.addPixmap(pixmap);
    const QSize twice = pixmap.size() * 2;
    if (!icon.availableSizes().contains(twice)) {
        icon.addPixmap(pixmap.scaled(twice, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

// The files given largest first, so a doubled small one never stands in for a drawn size.
QIcon LoadIcon(std::initializer_list<const char*> paths) {
    QIcon icon;
    for (const char* path : paths) {
        const QPixmap pixmap(QString::fromLatin1(path));
        if (!pixmap.isNull()) AddCrisp(icon, pixmap);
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
    if (!slot) {
        const QPixmap pixmap(ResourcePath(number));
        slot = QIcon();
        if (!pixmap.isNull()) AddCrisp(*slot, pixmap);
    }
    return *slot;
}

std::optional<int> HeartPictures::NumberOfKey(std::string_view key) {
    if (key == "X") return kCount;
    return std::nullopt;
}

const QIcon& HeartPictures::WindowIcon() const {
    if (!windowIcon_) windowIcon_ = LoadIcon({":/hearts/icon32.xpm", ":/hearts/icon16.xpm"});
    return *windowIcon_;
}

}  // namespace orvanne
