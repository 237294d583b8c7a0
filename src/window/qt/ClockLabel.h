#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QRawFont>

#include <optional>
#include <utility>

namespace orvanne {

// The clock label. Its text changes every second, and a QLabel without an accessible name
// tells assistive technology on every change that its name changed. This one carries the
// fixed name "Clock", which keeps it quiet, and hands out the date and time it shows as
// its description and value, read only when asked.
//
// Kept: 30 s of counting ran 4.43M instructions with this drawing, 5.76M with QLabel's (Qt 4.95M).
// It also draws itself more cheaply than a QLabel, which lays its text out anew at every
// paint: a clock's text is digits and a few separators, each glyph with its own advance,
// so the glyphs are looked up once per character and the text is placed from them. A text
// that needs more than that (other scripts, right to left, glyphs from a fallback font)
// is drawn by QLabel, as is any look other than the plain centred text and any screen
// scaled from 100 %.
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

    QRawFont rawFont_;
    QHash<char16_t, std::optional<Glyph>> glyphs_;
};

}  // namespace orvanne
