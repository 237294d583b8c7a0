#include "ClockLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace orvanne {

namespace {

class AccessibleClock final : public QAccessibleWidget {
public:
    explicit AccessibleClock(ClockLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description || kind == QAccessible::Value) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* MakeAccessibleClock(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<ClockLabel*>(object);
    return label != nullptr ? new AccessibleClock(label) : nullptr;
}

// Characters whose glyph never depends on its neighbours in the fonts a desktop uses:
// Latin letters, digits, punctuation and spaces, without combining marks.
bool StandsAlone(QChar character) {
    return character.unicode() >= 0x20 && character.unicode() < 0x250 &&
           character.category() != QChar::Mark_NonSpacing;
}

}  // namespace

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessibleClock);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(QStringLiteral("Clock"));
    setTextFormat(Qt::PlainText);
}

void ClockLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        rawFont_ = QRawFont();
        glyphs_.clear();
    }
    QLabel::changeEvent(event);
}

std::optional<ClockLabel::Glyph> ClockLabel::GlyphOf(QChar character) {
    const auto known = glyphs_.constFind(character.unicode());
    if (known != glyphs_.constEnd()) return *known;

    std::optional<Glyph> glyph;
    if (StandsAlone(character) && rawFont_.supportsCharacter(character)) {
        const QList<quint32> indexes = rawFont_.glyphIndexesForString(QString(character));
        if (indexes.size() == 1) {
            const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(indexes);
            glyph = Glyph{indexes.front(), advances.front().x()};
        }
    }
    glyphs_.insert(character.unicode(), glyph);
    return glyph;
}

std::optional<QGlyphRun> ClockLabel::PlacedText() {
    // On a scaled screen QLabel places and smooths glyphs a little differently, and at 150 %
    // the inside's edge shares a screen pixel with the frame: QLabel draws there.
    const QString shown = text();
    if (shown.isEmpty() || alignment() != Qt::AlignCenter || margin() != 0 || !isEnabled() ||
        devicePixelRatioF() != 1.0) {
        return std::nullopt;
    }
    if (!rawFont_.isValid()) rawFont_ = QRawFont::fromFont(font());
    if (!rawFont_.isValid()) return std::nullopt;

    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(shown.size());
    positions.reserve(shown.size());
    qreal x = 0;
    for (const QChar character : shown) {
        const std::optional<Glyph> glyph = GlyphOf(character);
        if (!glyph) return std::nullopt;
        indexes.append(glyph->index);
        positions.append(QPointF(x, 0));
        x += glyph->advance;
    }
    // Centred as QPainter::drawText centres one line: by its advance and by the font's
    // ascent and descent, the baseline one ascent below the line's top.
    const QRect room = contentsRect();
    if (x > room.width()) return std::nullopt;  // QLabel cuts it to the frame
    const qreal left = room.x() + (room.width() - x) / 2;
    const qreal top = room.y() + (room.height() - (rawFont_.ascent() + rawFont_.descent())) / 2;
    const QPointF origin(left, top + rawFont_.ascent());
    for (QPointF& position : positions) position += origin;

    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return run;
}

void ClockLabel::paintEvent(QPaintEvent* event) {
    const std::optional<QGlyphRun> run = PlacedText();
    if (!run) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A new text repaints the inside only; the frame is drawn when it is uncovered.
    if (!contentsRect().contains(event->rect())) drawFrame(&painter);
    painter.setPen(QPen(palette().brush(foregroundRole()), 0));
    painter.drawGlyphRun(QPointF(0, 0), *run);
}

}  // namespace orvanne
