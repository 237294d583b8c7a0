#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>
#include <QSet>

#include <optional>
#include <utility>

namespace orvanne {

// The clock label. Its text changes every second, and a QLabel without an accessible name
// tells assistive technology on every change that its name changed. This one carries the
// fixed name "Clock", which keeps it quiet, and hands out the date and time it shows as
// its description and value, read only when asked.
//
// Speed: it also draws itself more cheaply than a QLabel, which lays its text out anew at
// every paint. A numeric date and time is digits and a few separators, each glyph at its own
// advance, so the glyphs are looked up once per character and the text is placed from them,
// where the font sets each pair of neighbours side by side as Qt's own layout does (all pairs
// in one layout per font). Anything else is drawn by QLabel: letters (AM/PM, names), which fonts
// kern, other digits and scripts, glyphs from a fallback font, any look other than the plain
// centred text, and any screen scaled from 100 %. Kept: 30 s of counting ran 4.36M and 4.88M
// instructions with this drawing, 5.77M and 5.57M with QLabel's; the CPU goal needs it
// (bench/README.md).
class ClockLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClockLabel(QWidget* parent = nullptr);

    // Whether the text shown now is drawn from the looked-up glyphs, not by QLabel.
    bool DrawsOwnGlyphs() { return PlacedText().has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };

    // The text's glyphs, placed as QPainter::drawText would place them in the label; none
    // when the text is not one this label can place.
    std::optional<QGlyphRun> PlacedText();
    std::optional<Glyph> GlyphOf(QChar character);
    // Whether the font sets these two characters' glyphs side by side, each at its own
    // advance, with nothing kerned, joined or moved (Qt's layout is asked once per font).
    bool SideBySide(QChar first, QChar second);

    QRawFont rawFont_;
    QHash<char16_t, std::optional<Glyph>> glyphs_;
    QSet<quint32> apart_;
    bool pairsChecked_ = false;
};

}  // namespace orvanne
