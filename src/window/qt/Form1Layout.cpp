/*
 * Turns the window's twip layout into pixel rectangles and builds the fonts and palettes the
 * elements are drawn with. The palettes all start from FormPalette, and the button and result-box
 * palettes change one role on top of it.
 */
#include "Form1Layout.h"

#include <QFontDatabase>

namespace orvanne {

namespace {

// Rounds to the nearest pixel for non-negative counts: 127 twips gives (127 + 7) / 15 = 8.
int TwipsToPixels(int twipCount) { return (twipCount + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// Every colour group gets the same colours, so an inactive window looks as an active one.
void SetAll(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, colour);
}

}  // namespace

// For kBtnGo {120, 720, 1215, 495}, the edges come to 8, 48, 89 and 81, giving QRect(8, 48, 81,
// 33).
QRect ToPixels(const TwipRect& rect) {
    const int left = TwipsToPixels(rect.left);
    const int top = TwipsToPixels(rect.top);
    const int right = TwipsToPixels(rect.left + rect.width);
    const int bottom = TwipsToPixels(rect.top + rect.height);
    return {left, top, right - left, bottom - top};
}

// 3270 × 1545 twips comes to 218 × 103 pixels.
QSize ClientSize() { return ToPixels(twips::kClient).size(); }

QPalette FormPalette() {
    // Bevels and frames are derived from the window colour, as the classic look has them.
    QPalette palette(colours::kButton, colours::kWindow);
    SetAll(palette, QPalette::Window, colours::kWindow);
    SetAll(palette, QPalette::WindowText, colours::kBlack);
    SetAll(palette, QPalette::Base, colours::kFieldBackground);
    SetAll(palette, QPalette::AlternateBase, colours::kFieldBackground);
    SetAll(palette, QPalette::Text, colours::kBlack);
    SetAll(palette, QPalette::Button, colours::kButton);
    SetAll(palette, QPalette::ButtonText, colours::kBlack);
    SetAll(palette, QPalette::PlaceholderText, colours::kDisabledText);
    SetAll(palette, QPalette::ToolTipBase, QColor(255, 255, 225));
    SetAll(palette, QPalette::ToolTipText, colours::kBlack);
    SetAll(palette, QPalette::BrightText, QColor(255, 255, 255));
    // These come after the SetAll calls, which would otherwise overwrite the disabled text colours
    // with black.
    palette.setColor(QPalette::Disabled, QPalette::Text, colours::kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colours::kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colours::kDisabledText);
    // A disabled field keeps its background, as the result boxes' colour asks.
    palette.setColor(QPalette::Disabled, QPalette::Base, colours::kFieldBackground);
    return palette;
}

QPalette ButtonPalette() {
    QPalette palette = FormPalette();
    SetAll(palette, QPalette::Button, colours::kButton);
    return palette;
}

QPalette ResultBoxPalette() {
    QPalette palette = FormPalette();
    // SetAll also replaces the disabled Base that FormPalette gave the field colour, so the
    // disabled Days box keeps the boxes' fill.
    SetAll(palette, QPalette::Base, colours::kResultBox);
    return palette;
}

QFont FormFont(int pixelSize, bool bold) {
    // The pixel size set next replaces the desktop font's own size, keeping only its family and
    // other traits.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace orvanne
