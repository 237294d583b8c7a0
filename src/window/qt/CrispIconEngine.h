#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>

namespace orvanne {

// An icon of pixel art that stays crisp at any size asked for. Qt's own icons smooth a
// picture to the size wanted, which blurs pixel art at 150 % or 200 % and in the larger
// icons a window manager asks for. This one draws the picture at the largest whole multiple
// of one of its drawings that fits, every pixel a square block, centred on a transparent
// square when that multiple falls short; it smooths only sizes below the smallest drawing.
class CrispIconEngine final : public QIconEngine {
public:
    explicit CrispIconEngine(QList<QPixmap> drawings);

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
    QList<QPixmap> drawings_;
};

}  // namespace orvanne
