#include "HeartPictures.h"

#include <QPixmap>

#include <initializer_list>
#include <utility>

#include "CrispIconEngine.h"
#include "XpmImage.h"

namespace orvanne {

namespace {

QIcon LoadIcon(std::initializer_list<QString> paths) {
    QList<QPixmap> drawings;
    // Our own small decoder: Qt's general XPM reader costs many times more per picture.
    for (const QString& path : paths) drawings.append(QPixmap::fromImage(LoadXpm(path)));
    auto* engine = new CrispIconEngine(std::move(drawings));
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
