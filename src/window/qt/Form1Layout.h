#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

#include "countdown/ResultBox.h"
#include "entry/EntryField.h"

namespace orvanne {

// Where each element of the window sits, in twips from the top left of the client area
// (1440 to the inch, 15 to a pixel at 96 dots per inch), and how the window is coloured.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kTwipsPerPixel = 15;

namespace twips {
inline constexpr TwipRect kClient{0, 0, 3270, 1545};
inline constexpr TwipRect kBtnGo{120, 720, 1215, 495};
inline constexpr TwipRect kLblTimer{0, 1245, 3240, 255};

// Label1: the caption beside each entry field.
constexpr TwipRect CaptionPlace(EntryField field) {
    switch (field) {
        case EntryField::Date: return {0, 0, 495, 255};
        case EntryField::Time: return {0, 360, 495, 255};
    }
    return {};
}

// Text1: the entry fields.
constexpr TwipRect FieldPlace(EntryField field) {
    switch (field) {
        case EntryField::Date: return {480, 0, 1020, 285};
        case EntryField::Time: return {480, 360, 520, 285};
    }
    return {};
}

// Label2: the caption beside each result box.
constexpr TwipRect CaptionPlace(ResultBox box) {
    switch (box) {
        case ResultBox::Days: return {1680, 120, 750, 255};
        case ResultBox::Hours: return {1680, 480, 750, 255};
        case ResultBox::Minutes: return {1680, 840, 750, 255};
    }
    return {};
}

// txtResult: the result boxes.
constexpr TwipRect BoxPlace(ResultBox box) {
    switch (box) {
        case ResultBox::Days: return {2520, 120, 700, 285};
        case ResultBox::Hours: return {2520, 480, 700, 285};
        case ResultBox::Minutes: return {2520, 840, 700, 285};
    }
    return {};
}
}  // namespace twips

// Device-independent pixels. Both edges are rounded, so neighbours that touch in twips touch
// in pixels too.
QRect ToPixels(const TwipRect& rect);
QSize ClientSize();

namespace colours {
inline const QColor kWindow{255, 192, 128};
inline const QColor kButton{255, 128, 128};
inline const QColor kResultBox{204, 192, 192};
inline const QColor kFieldBackground{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kRed{255, 0, 0};
// Dark enough for a contrast of 4.5:1 on the result boxes' fill (5.8:1), as on white.
inline const QColor kDisabledText{64, 64, 64};
// The ring round the element that has the keyboard focus: the window's orange, darkened,
// for a contrast of at least 3:1 on the window, the button face, the boxes' fill, white and
// the outline an element has without the focus.
inline const QColor kFocusRing{80, 40, 0};
}  // namespace colours

// A light palette built from the window's own colours, whatever the desktop's theme: the
// black and red field texts must stay readable in a dark theme too.
QPalette FormPalette();
QPalette ButtonPalette();
QPalette ResultBoxPalette();

// The texts that must fit without clipping, in the window's font at the chosen size.
struct FitSamples {
    QStringList dates;   // the date field
    QStringList times;   // the time field
    QStringList clocks;  // the clock label

    const QStringList& Of(EntryField field) const {
        switch (field) {
            case EntryField::Date: return dates;
            case EntryField::Time: return times;
        }
        return dates;
    }
};

// The captions of the fields and boxes.
constexpr const char* CaptionText(EntryField field) {
    switch (field) {
        case EntryField::Date: return "Date";
        case EntryField::Time: return "Time";
    }
    return "";
}
constexpr const char* CaptionText(ResultBox box) {
    switch (box) {
        case ResultBox::Days: return "Days";
        case ResultBox::Hours: return "Hours";
        case ResultBox::Minutes: return "Minutes";
    }
    return "";
}

// The most digits each result box is given. The boxes show the size of the remaining time
// (its sign is in the caption): a target in the year 9999 is close to three million days
// away, seven digits, and one in the year 100 some seven hundred thousand days back; hours
// and minutes take two.
constexpr int ResultDigits(ResultBox box) {
    switch (box) {
        case ResultBox::Days: return 7;
        case ResultBox::Hours:
        case ResultBox::Minutes: return 2;
    }
    return 0;
}

// The font of the window: the desktop's sans at the given pixel size, bold for the captions
// and the result boxes. Pixel sizes keep it in step with the layout at any screen density.
QFont FormFont(int pixelSize, bool bold = false);
// The pixel sizes tried, largest first; the smallest is taken when nothing fits.
inline constexpr std::array<int, 4> kFontPixelSizes{11, 10, 9, 8};
// The same for the result boxes, which may go a size further down for seven digits.
inline constexpr std::array<int, 5> kResultPixelSizes{11, 10, 9, 8, 7};

}  // namespace orvanne
