#include "ClockLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <string_view>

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

// The characters this label places itself: the digits and separators of a numeric date and
// time. Letters (AM/PM texts, month and weekday names) are left to QLabel, whose layout
// kerns them.
constexpr std::u16string_view kPlaceable = u"0123456789 :./-,";

bool Placeable(QChar character) { return kPlaceable.find(character.unicode()) != kPlaceable.npos; }

// Each ordered pair of the characters given, once, as one text (a de Bruijn sequence).
QString EveryPair(const QString& characters) {
    QString text;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        text += characters[i];
        for (qsizetype j = i + 1; j < characters.size(); ++j) {
            text += characters[i];
            text += characters[j];
        }
    }
    if (!characters.isEmpty()) text += characters[0];
    return text;
}

quint32 PairKey(QChar first, QChar second) {
    return (quint32{first.unicode()} << 16U) | second.unicode();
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
        apart_.clear();
        pairsChecked_ = false;
    }
    QLabel::changeEvent(event);
}

std::optional<ClockLabel::Glyph> ClockLabel::GlyphOf(QChar character) {
    const auto known = glyphs_.constFind(character.unicode());
    if (known != glyphs_.constEnd()) return *known;

    std::optional<Glyph> glyph;
    if (Placeable(character) && rawFont_.supportsCharacter(character)) {
        const QList<quint32> indexes = rawFont_.glyphIndexesForString(QString(character));
        if (indexes.size() == 1) {
            const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(indexes);
            glyph = Glyph{indexes.front(), advances.front().x()};
        }
    }
    glyphs_.insert(character.unicode(), glyph);
    return glyph;
}

bool ClockLabel::SideBySide(QChar first, QChar second) {
    if (!pairsChecked_) {
        pairsChecked_ = true;
        // Every pair of the placeable characters this font has, as Qt's own text layout
        // shapes them in one line: a pair stands side by side where its two glyphs are the
        // looked-up ones, the second one advance to the right of the first, on one baseline.
        // One layout at the first placement, instead of one whenever a new pair shows up.
        QString characters;
        QList<Glyph> glyphs;
        for (const char16_t character : kPlaceable) {
            if (const std::optional<Glyph> glyph = GlyphOf(QChar(character))) {
                characters += QChar(character);
                glyphs.append(*glyph);
            }
        }
        const QString pairs = EveryPair(characters);
        QTextLayout layout(pairs, font(), this);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1) return false;  // no pair is known to stand apart
        const QList<quint32> indexes = runs.front().glyphIndexes();
        const QList<QPointF> positions = runs.front().positions();
        if (indexes.size() != pairs.size() || positions.size() != pairs.size()) return false;
        for (qsizetype at = 0; at < pairs.size(); ++at) {
            if (indexes[at] != glyphs[characters.indexOf(pairs[at])].index) return false;
        }
        for (qsizetype at = 0; at + 1 < pairs.size(); ++at) {
            const Glyph& glyph = glyphs[characters.indexOf(pairs[at])];
            if (positions[at + 1].y() == positions[at].y() &&
                positions[at + 1].x() - positions[at].x() == glyph.advance) {
                apart_.insert(PairKey(pairs[at], pairs[at + 1]));
            }
        }
    }
    return apart_.contains(PairKey(first, second));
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
    QChar before;
    for (const QChar character : shown) {
        const std::optional<Glyph> glyph = GlyphOf(character);
        if (!glyph) return std::nullopt;
        // A pair the font kerns or joins would stand differently in QLabel's layout.
        if (!indexes.isEmpty() && !SideBySide(before, character)) return std::nullopt;
        before = character;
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
