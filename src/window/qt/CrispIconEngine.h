#pragma once

#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPixmap>

#include <utility>

namespace orvanne {

// An icon of pixel art that stays crisp at any size asked for. Qt's own icons smooth a
// picture to the size wanted, which blurs pixel art at 150 % or 200 % and in the larger
// icons a window manager asks for. This one draws the picture at the largest whole multiple
// of one of its drawings that fits, every pixel a square block, centred on a transparent
// square when that multiple falls short; it smooths only sizes below the smallest drawing.
//
// The drawings are kept in the format X takes window icons in (32-bit ARGB, not
// premultiplied), so handing one to the window copies no pixels and converts none: a
// running countdown changes its icon every third second, in every size offered.
class CrispIconEngine final : public QIconEngine {
public:
    // Drawings of pixel art: every pixel opaque or fully see-through.
    explicit CrispIconEngine(const QList<QImage>& drawings);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The drawings' own sizes and those sizes doubled.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    explicit CrispIconEngine(QList<QPixmap> drawings) : drawings_(std::move(drawings)) {}

    QList<QPixmap> drawings_;
};

}  // namespace orvanne
