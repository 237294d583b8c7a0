#include "HeartPictures.h"

#include <QPixmap>
#include <initializer_list>

namespace orvanne {

namespace {

QIcon LoadIcon(std::initializer_list<const char*> paths) {
    QIcon icon;
    for (const char* path : paths) {
        const QPixmap pixmap(QString::fromLatin1(path));
        if (!pixmap.isNull()) icon.addPixmap(pixmap);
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
        slot = pixmap.isNull() ? QIcon() : QIcon(pixmap);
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
