#include "HeartPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <initializer_list>

// Speed: the XPM files are C arrays, compiled in and decoded by QImage's own XPM reader. Read
// by name from compressed resources, QImage loaded five image plugins and their libraries
// and Qt the resources' decompressor. Kept: from a resource the first window took 85.2M
// instructions even with 2M saved elsewhere that has since gone, 1.26 times the minimal Qt
// window's, above the start-up goal of 1.25; 83.6M to 83.9M as they are (bench/README.md).
namespace hearts {
#include "hearts/1.xpm"
#include "hearts/10.xpm"
#include "hearts/2.xpm"
#include "hearts/3.xpm"
#include "hearts/4.xpm"
#include "hearts/5.xpm"
#include "hearts/6.xpm"
#include "hearts/7.xpm"
#include "hearts/8.xpm"
#include "hearts/9.xpm"
#include "hearts/icon16.xpm"
#include "hearts/icon32.xpm"
}  // namespace hearts

namespace orvanne {

namespace {

using XpmData = const char* const*;

constexpr std::array<XpmData, HeartPictures::kCount> kHearts = {
    hearts::heart_1, hearts::heart_2, hearts::heart_3, hearts::heart_4, hearts::heart_5,
    hearts::heart_6, hearts::heart_7, hearts::heart_8, hearts::heart_9, hearts::heart_10};

// Pictures kept as straight (not premultiplied) ARGB32, the form X11 takes for a window icon.
// This is what the icon looks like: where Qt scales a picture to a size it was not given (the
// 36-pixel icon at 150 %), premultiplied pictures round the half-transparent edge pixels
// differently. It also spares Qt's X11 layer a conversion at each heart step (86K to 69K-78K
// instructions per icon change, bench/README.md).
QPixmap IconPixmap(const QImage& image) {
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32), Qt::NoFormatConversion);
}

// A drawing on a square of `side` pixels: enlarged by a whole factor, every pixel a block,
// and centred on a see-through square where that falls short.
QPixmap Blocky(const QImage& drawing, int side, int factor) {
    const QImage enlarged = drawing.scaled(drawing.size() * factor);  // nearest pixel
    if (enlarged.width() == side) return IconPixmap(enlarged);
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - enlarged.width()) / 2, (side - enlarged.height()) / 2, enlarged);
    painter.end();
    return IconPixmap(square);
}

// Each drawing at its own size, doubled, and at the screen's scale when that is no whole
// number: Qt smooths a picture it has to resize, which blurs pixel art at 150 % or 200 % and
// in the larger icons a window manager asks for. At 150 % a 32-pixel heart is drawn on a
// 48-pixel square at its own size, as a whole factor keeps every pixel sharp.
QIcon LoadIcon(std::initializer_list<XpmData> xpms) {
    QList<QImage> drawings;
    for (const XpmData xpm : xpms) {
        const QImage drawing(xpm);
        if (!drawing.isNull()) drawings.append(drawing);
    }
    const qreal scale = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QIcon icon;
    for (const QImage& drawing : drawings) icon.addPixmap(IconPixmap(drawing));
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

const QIcon& HeartPictures::Picture(int number) const {
    static const QIcon none;
    if (number < 1 || number > kCount) return none;
    std::optional<QIcon>& slot = pictures_[number - 1];
    if (!slot) slot = LoadIcon({kHearts[number - 1]});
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
        windowIcon_ = LoadIcon({hearts::icon_32, hearts::icon_16});
    }
    return *windowIcon_;
}

}  // namespace orvanne
