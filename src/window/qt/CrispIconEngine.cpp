/*
 * Serves pixel-art icons at any requested size without blurring. The constructor stores each
 * non-null drawing as a 32-bit ARGB pixmap. pixmap picks the drawing whose largest whole multiple
 * fills most of the request's shorter side, enlarges it with Blocks and centres it on a
 * transparent pixmap of the exact size; it smooths only when every drawing is too big. paint turns
 * a logical rectangle into device pixels before asking pixmap, and clone passes the stored pixmaps
 * through the private constructor.
 */
#include "CrispIconEngine.h"

#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace orvanne {

namespace {

// The drawing with every pixel a factor × factor block.
QImage Blocks(const QImage& drawing, int factor) {
    const int width = drawing.width();
    const int height = drawing.height();
    QImage blocks(width * factor, height * factor, drawing.format());
    const auto rowBytes = static_cast<std::size_t>(blocks.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        // Fills the first of each factor rows pixel by pixel, writing each source pixel factor
        // times, then rewinds and copies that row into the factor − 1 rows below it; reading
        // pixels as QRgb holds because every stored drawing is ARGB32.
        auto* first = reinterpret_cast<QRgb*>(blocks.scanLine(y * factor));
        for (int x = 0; x < width; ++x) {
            for (int copy = 0; copy < factor; ++copy) *first++ = from[x];
        }
        first -= width * factor;
        for (int repeat = 1; repeat < factor; ++repeat) {
            std::memcpy(blocks.scanLine(y * factor + repeat), first, rowBytes);
        }
    }
    return blocks;
}

}  // namespace

CrispIconEngine::CrispIconEngine(const QList<QImage>& drawings) {
    for (const QImage& drawing : drawings) {
        if (drawing.isNull()) continue;
        // Premultiplied and plain ARGB differ only in partly see-through pixels, which
        // pixel art has none of: the conversion changes no colour.
        drawings_.append(QPixmap::fromImage(drawing.convertToFormat(QImage::Format_ARGB32),
                                            Qt::NoFormatConversion));
    }
}

QPixmap CrispIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
    if (drawings_.isEmpty() || size.isEmpty()) return {};
    const int room = std::min(size.width(), size.height());
    // The drawing that fills the most of the room at a whole multiple; the finer one of two
    // that fill the same.
    const QPixmap* best = nullptr;
    int bestSide = 0;
    for (const QPixmap& drawing : drawings_) {
        const int side = std::max(drawing.width(), drawing.height());
        const int filled = room / side * side;
        // bestSide starts at 0 and filled is positive, so best is always set before the tie test
        // reads it. Example: drawings of 16 and 32 in a room of 48 fill 48 and 32, so the 16 wins
        // at factor 3; in a room of 64 both fill 64 and the 32 wins.
        if (filled > 0 && (filled > bestSide || (filled == bestSide && side > best->width()))) {
            best = &drawing;
            bestSide = filled;
        }
    }
    if (best == nullptr) {
        // Smaller than every drawing: only smoothing keeps something of each pixel.
        const auto smallest = std::min_element(
            drawings_.begin(), drawings_.end(),
            [](const QPixmap& a, const QPixmap& b) { return a.width() < b.width(); });
        return smallest->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const int factor = bestSide / std::max(best->width(), best->height());
    // The stored pixmap is returned as it is, with no new image built.
    if (factor == 1 && best->size() == size) return *best;
    QPixmap blocks =
        QPixmap::fromImage(Blocks(best->toImage(), factor), Qt::NoFormatConversion);
    if (blocks.size() == size) return blocks;
    QPixmap framed(size);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    // Integer halving puts an odd leftover pixel on the right or bottom; 32 pixels of blocks in a
    // room of 40 sit 4 from the left.
    painter.drawPixmap((size.width() - blocks.width()) / 2, (size.height() - blocks.height()) / 2,
                       blocks);
    return framed;
}

void CrispIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    // At a ratio of 1.5, a 16 × 16 rect asks for 24 × 24; setting the ratio back on the result
    // keeps it drawn at 16 logical pixels.
    QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
}

QSize CrispIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return drawings_.isEmpty() ? QSize() : size;
}

QList<QSize> CrispIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const QPixmap& drawing : drawings_) sizes.append(drawing.size());
    for (const QPixmap& drawing : drawings_) {
        if (!sizes.contains(drawing.size() * 2)) sizes.append(drawing.size() * 2);
    }
    return sizes;
}

QIconEngine* CrispIconEngine::clone() const { return new CrispIconEngine(drawings_); }

QString CrispIconEngine::key() const { return QStringLiteral("orvanne-crisp"); }

bool CrispIconEngine::isNull() { return drawings_.isEmpty(); }

}  // namespace orvanne
