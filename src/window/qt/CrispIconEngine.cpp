#include "CrispIconEngine.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace orvanne {

CrispIconEngine::CrispIconEngine(QList<QPixmap> drawings) : drawings_(std::move(drawings)) {
    drawings_.removeIf([](const QPixmap& drawing) { return drawing.isNull(); });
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
    const QPixmap blocks =
        best->scaled(best->size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (blocks.size() == size) return blocks;
    QPixmap framed(size);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.drawPixmap((size.width() - blocks.width()) / 2, (size.height() - blocks.height()) / 2,
                       blocks);
    return framed;
}

void CrispIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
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
