#include "HeartPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <initializer_list>

namespace orvanne {

namespace {

// A drawing on a square of `side` pixels: enlarged by a whole factor, every pixel a block,
// and centred on a see-through square where that falls short.
QPixmap Blocky(const QImage& drawing, int side, int factor) {
    const QImage enlarged = drawing.scaled(drawing.size() * factor);  // nearest pixel
    if (enlarged.width() == side) return QPixmap::fromImage(enlarged);
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - enlarged.width()) / 2, (side - enlarged.height()) / 2, enlarged);
    painter.end();
    return QPixmap::fromImage(square);
}

// Each drawing at its own size, doubled, and at the screen's scale when that is no whole
// number: Qt smooths a picture it has to resize, which blurs pixel art at 150 % or 200 % and
// in the larger icons a window manager asks for. At 150 % a 32-pixel heart is drawn on a
// 48-pixel square at its own size, as a whole factor keeps every pixel sharp.
QIcon LoadIcon(std::initializer_list<QString> paths) {
    QList<QImage> drawings;
    for (const QString& path : paths) {
        const QImage drawing(path, "XPM");
        if (!drawing.isNull()) drawings.append(drawing);
    }
    const qreal scale = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QIcon icon;
    for (const QImage& drawing : drawings) icon.addPixmap(QPixmap::fromImage(drawing));
    for (const QImage& drawing : drawings) {
        for (const qreal factor : {2.0, scale}) {
            const int side = qRound(drawing.width() * factor);
            if (side > drawing.width() && !icon.availableSizes().contains(QSize(side, side))) {
                icon.addPixmap(Blocky(drawing, side, static_cast<int>(factor)));
            }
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
