// How the window is laid out and drawn: places, sizes, colours, fonts that fit.
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "WindowFixture.h"
#include "entry/DateText.h"
#include "window/qt/ClockLabel.h"
#include "window/qt/Form1Layout.h"
#include "window/qt/FrameExtents.h"
#include "window/qt/HeartPictures.h"
#include "window/qt/SystemRegion.h"

namespace orvanne::testing {
namespace {

using LookTest = WindowTest;

// The layout in twips, and where it lands at 15 twips a pixel: both edges of each element
// are rounded to the nearest pixel, so elements that touch in twips touch on the screen.
TEST_F(LookTest, ElementsSitWhereTheTwipLayoutPutsThem) {
    EXPECT_EQ(window->size(), QSize(218, 103));               // the client area, 3270 x 1545
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // fixed size
    const std::pair<QWidget*, QRect> places[] = {
        //                                                 left, top, width, height in twips
        {window->Label1[EntryField::Date], {0, 0, 33, 17}},          //    0,    0,  495, 255
        {window->Text1[EntryField::Date], {32, 0, 68, 19}},          //  480,    0, 1020, 285
        {window->Label1[EntryField::Time], {0, 24, 33, 17}},         //    0,  360,  495, 255
        {window->Text1[EntryField::Time], {32, 24, 35, 19}},         //  480,  360,  520, 285
        {window->btnGo, {8, 48, 81, 33}},                            //  120,  720, 1215, 495
        {window->Label2[ResultBox::Days], {112, 8, 50, 17}},         // 1680,  120,  750, 255
        {window->txtResult[ResultBox::Days], {168, 8, 47, 19}},      // 2520,  120,  700, 285
        {window->Label2[ResultBox::Hours], {112, 32, 50, 17}},       // 1680,  480,  750, 255
        {window->txtResult[ResultBox::Hours], {168, 32, 47, 19}},    // 2520,  480,  700, 285
        {window->Label2[ResultBox::Minutes], {112, 56, 50, 17}},     // 1680,  840,  750, 255
        {window->txtResult[ResultBox::Minutes], {168, 56, 47, 19}},  // 2520,  840,  700, 285
        {window->lblTimer, {0, 83, 216, 17}},                        //    0, 1245, 3240, 255
    };
    for (const auto& [element, place] : places) {
        EXPECT_EQ(element->geometry(), place) << element->accessibleName().toStdString() << " "
                                              << element->objectName().toStdString();
    }
}

// Every element the user works with has a place of its own inside the window: a field, box
// or button added to the layout cannot sit on another. (A caption may touch the field it
// names by a pixel, as the design has it: captions are left out of the check.)
TEST_F(LookTest, NoTwoElementsOfTheUserSitOnEachOther) {
    std::vector<QWidget*> elements;
    for (auto* field : window->Text1) elements.push_back(field);
    elements.push_back(window->btnGo);
    for (auto* box : window->txtResult) elements.push_back(box);
    elements.push_back(window->lblTimer);
    const QRect client(QPoint(0, 0), window->size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const QRect place = elements[i]->geometry();
        EXPECT_TRUE(client.contains(place)) << elements[i]->objectName().toStdString();
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            EXPECT_FALSE(place.intersects(elements[j]->geometry()))
                << elements[i]->accessibleName().toStdString() << " and "
                << elements[j]->accessibleName().toStdString() << " overlap";
        }
    }
}

TEST_F(LookTest, TitleBarOffersMinimizeAndCloseButNotMaximize) {
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(LookTest, CaptionsReadAsTheUserExpects) {
    const std::pair<QString, QString> captions[] = {
        {window->Label1[EntryField::Date]->text(), QStringLiteral("Date")},
        {window->Label1[EntryField::Time]->text(), QStringLiteral("Time")},
        {window->Label2[ResultBox::Days]->text(), QStringLiteral("Days")},
        {window->Label2[ResultBox::Hours]->text(), QStringLiteral("Hours")},
        {window->Label2[ResultBox::Minutes]->text(), QStringLiteral("Minutes")},
        {window->btnGo->text(), QStringLiteral("Go")},
        {window->Text1[EntryField::Date]->toolTip(), QStringLiteral("Enter Date DD.MM.YYYY")},
    };
    for (const auto& [shown, wanted] : captions) EXPECT_EQ(shown, wanted);
}

// The colour drawn at a point of the window, as the screen would show it.
QColor DrawnAt(QWidget* window, QPoint point) {
    const QImage image = window->grab().toImage();
    return image.pixelColor((QPointF(point) * image.devicePixelRatio()).toPoint());
}

void ExpectDrawnColours(QWidget* w, const Form1Window& window) {
    const auto inside = [](const QWidget* element) {
        // Just inside the frame, left of any right-aligned text.
        return element->geometry().topLeft() + QPoint(4, element->height() / 2);
    };
    EXPECT_EQ(DrawnAt(w, {105, 2}), QColor(255, 192, 128));  // the window
    EXPECT_EQ(DrawnAt(w, inside(window.Text1[EntryField::Date]) + QPoint(60, 0)),
              QColor(255, 255, 255));
    for (const QWidget* box : window.txtResult) {
        EXPECT_EQ(DrawnAt(w, inside(box)), QColor(204, 192, 192))
            << box->accessibleName().toStdString();
    }
    // The face itself, not a paler gradient or a style's own grey.
    EXPECT_EQ(DrawnAt(w, inside(window.btnGo)), QColor(255, 128, 128));
    EXPECT_EQ(DrawnAt(w, window.btnGo->geometry().center() + QPoint(0, 10)), QColor(255, 128, 128));
    EXPECT_EQ(window.Label1[EntryField::Date]->palette().color(QPalette::WindowText),
              QColor(0, 0, 0));
}

TEST_F(LookTest, DrawsTheWindowsOwnColours) {
    window->Text1[EntryField::Date]->setText(QString());
    ExpectDrawnColours(window.get(), *window);
}

TEST(DarkThemeLookTest, FieldsStayLightUnderADarkDesktopPalette) {
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    {
        Form1Window window(DottedRegion());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Text1[EntryField::Date]->setText(QString());
        ExpectDrawnColours(&window, window);
        EXPECT_EQ(window.Text1[EntryField::Date]->palette().color(QPalette::Text), QColor(0, 0, 0));
        window.SetFieldColour(EntryField::Date, FieldColour::Red);
        EXPECT_EQ(window.Text1[EntryField::Date]->palette().color(QPalette::Text),
                  QColor(255, 0, 0));
    }
    QApplication::setPalette(before);
}

bool Framed(const QWidget* element) {
    return element->contentsRect() != element->rect() ||
           qobject_cast<const QLineEdit*>(element) != nullptr;
}

// Where text may be drawn: inside the frame, if there is one (a frame is dark too). A line
// edit lays its text out in a room the style gives; a pixel either side is still clear of
// any style's frame, and a text too wide runs into it.
QRect InkArea(const QWidget* element) {
    if (const auto* edit = qobject_cast<const FormLineEdit*>(element)) {
        return edit->TextRoom().adjusted(-1, 0, 1, 0);
    }
    return Framed(element) ? element->contentsRect().adjusted(1, 1, -1, -1) : element->rect();
}

// The rectangle in the pixels of an element's picture, which a scaled screen has more of.
QRect InDevicePixels(const QRect& rect, qreal ratio) {
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

bool Dark(const QColor& c) { return std::max({c.red(), c.green(), c.blue()}) < 110; }

// The dark pixels an element draws where text may go, in device pixels.
template <typename Visit>
void ForEachInkPixel(QWidget* element, Visit visit) {
    const QImage image = element->grab().toImage();
    const QRect inside = InDevicePixels(InkArea(element), image.devicePixelRatio());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (Dark(image.pixelColor(x, y))) visit(x);
        }
    }
}

// The columns where a text is drawn, if any.
std::optional<std::pair<int, int>> InkColumns(QWidget* element) {
    std::optional<std::pair<int, int>> span;
    ForEachInkPixel(element, [&span](int x) {
        if (!span) span = std::pair{x, x};
        span->first = std::min(span->first, x);
        span->second = std::max(span->second, x);
    });
    return span;
}

int InkWidth(QWidget* element) {
    const auto span = InkColumns(element);
    return span ? span->second - span->first + 1 : 0;
}

int InkPixels(QWidget* element) {
    int count = 0;
    ForEachInkPixel(element, [&count](int) { ++count; });
    return count;
}

// An element of the same kind, style and colours, drawn on its own with a text and a font.
template <typename Element>
std::unique_ptr<Element> Twin(const Element* like, const QString& text, const QFont& font,
                              int width) {
    auto twin = std::make_unique<Element>();
    twin->setStyle(like->style());
    twin->setFont(font);
    // Every colour pinned: a role left unset would come from the desktop's palette.
    QPalette colours = like->palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    twin->setPalette(colours);
    twin->resize(width, like->height());
    twin->setEnabled(like->isEnabled());  // the days box draws its text greyed
    twin->setText(text);
    return twin;
}

// The same text drawn in an element of the same kind and font with room to spare.
template <typename Element>
int UnclippedInkWidth(const Element* like, const QString& text) {
    return InkWidth(Twin(like, text, like->font(), 400).get());
}

// Drawn whole: as wide as with room to spare, and clear of the contents' edges. A framed
// element keeps a pixel of space inside its frame; a plain label may start at its left edge.
// A centred text lands a fraction of a pixel elsewhere in the wider element and may come out
// a pixel wider or narrower there; clipped, it would touch an edge.
template <typename Element>
void ExpectWholeText(Element* element, const QString& text) {
    element->setText(text);
    const auto span = InkColumns(element);
    ASSERT_TRUE(span.has_value()) << text.toStdString();
    const bool centred = (element->alignment() & Qt::AlignHCenter) != 0;
    EXPECT_NEAR(span->second - span->first + 1, UnclippedInkWidth(element, text), centred ? 1 : 0)
        << element->objectName().toStdString() << ": " << text.toStdString();
    const QRect area = InDevicePixels(InkArea(element), element->devicePixelRatioF());
    if (Framed(element)) {
        EXPECT_GT(span->first, area.left()) << text.toStdString();
    }
    EXPECT_LT(span->second, area.right()) << text.toStdString();
}

// Bold as drawn: the same text in the same font, bold or not, against what the element shows.
template <typename Element>
void ExpectDrawnBold(Element* element, bool bold) {
    QFont plain = element->font();
    plain.setBold(false);
    QFont heavy = plain;
    heavy.setBold(true);
    const int own = InkPixels(element);
    const int asPlain = InkPixels(Twin(element, element->text(), plain, element->width()).get());
    const int asBold = InkPixels(Twin(element, element->text(), heavy, element->width()).get());
    EXPECT_LT(asPlain, asBold) << "no bold face to tell apart";
    if (bold) {
        EXPECT_GT(own, asPlain) << element->text().toStdString();
    } else {
        EXPECT_LT(own, asBold) << element->text().toStdString();
    }
}

TEST_F(LookTest, CaptionsAndBoxesAreDrawnBoldAndTheFieldsPlain) {
    window->setFocus();  // no cursor among the text
    for (auto* label : window->Label1) ExpectDrawnBold(label, true);
    for (auto* label : window->Label2) ExpectDrawnBold(label, true);
    for (auto* box : window->txtResult) {
        box->setText(QStringLiteral("2359"));
        ExpectDrawnBold(box, true);
    }
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.03.2024"));
    ExpectDrawnBold(window->Text1[EntryField::Date], false);
    ExpectDrawnBold(window->Text1[EntryField::Time], false);
}

TEST_F(LookTest, BoxesShowTheirFiguresAtTheRightAndTheClockCentredInItsBorder) {
    window->setFocus();
    for (auto* box : window->txtResult) {
        box->setText(QStringLiteral("7"));
        const auto span = InkColumns(box);
        ASSERT_TRUE(span.has_value());
        const QRect area = InDevicePixels(InkArea(box), box->devicePixelRatioF());
        EXPECT_GT(span->first, area.center().x()) << box->accessibleName().toStdString();
    }

    QLabel* clock = window->lblTimer;
    clock->setText(QStringLiteral("14.03.2024 18:30:00"));
    const auto span = InkColumns(clock);
    ASSERT_TRUE(span.has_value());
    const QRect area = InDevicePixels(InkArea(clock), clock->devicePixelRatioF());
    EXPECT_NEAR(span->first - area.left(), area.right() - span->second, 2);
    // A single dark line all round.
    const QImage image = clock->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    for (const QPoint edge :
         {QPoint(w / 4, 0), QPoint(w / 4, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)}) {
        EXPECT_TRUE(Dark(image.pixelColor(edge))) << edge.x() << "," << edge.y();
    }
    EXPECT_FALSE(Dark(image.pixelColor(area.left(), h / 2)));  // and clear inside it
}

// Every number of so many digits that is widest in some font: one digit repeated.
QStringList RepeatedDigits(int count) {
    QStringList numbers;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        numbers.append(QString(count, QChar(digit)));
    return numbers;
}

// Every text the window can be given, drawn whole: the region's own dates and clock, the
// longest day count and the captions.
void ExpectNothingClipped(Form1Window& window, const RegionalFormat& region) {
    window.setFocus();  // the fields unfocused: no cursor among the text
    const CivilDate lateDate{2024, 12, 28};
    for (const QString& date : {QString::fromStdString(ShortDateText(lateDate, region)),
                                QStringLiteral("14.03.2024"), QStringLiteral("12/31/2024")}) {
        ExpectWholeText(window.Text1[EntryField::Date], date);
    }
    for (const char* time : {"00:00", "23:59"}) {
        ExpectWholeText(window.Text1[EntryField::Time],
                        QString::fromStdString(FormatHhMm(time, region)));
    }
    for (const ResultBox box : kResultBoxes) {
        for (const QString& count : RepeatedDigits(ResultDigits(box))) {
            ExpectWholeText(window.txtResult[box], count);
        }
    }
    ExpectWholeText(window.txtResult[ResultBox::Days], QStringLiteral("2913100"));
    for (auto* label : window.Label1) ExpectWholeText(label, label->text());
    for (auto* label : window.Label2) ExpectWholeText(label, label->text());
    // Compared with a clock label given room, as the clock draws its own glyphs.
    auto* clock = qobject_cast<ClockLabel*>(window.lblTimer);
    ASSERT_NE(clock, nullptr);
    for (const TimeOfDay time : {TimeOfDay{23, 59, 59}, TimeOfDay{12, 59, 59}}) {
        ExpectWholeText(clock, QString::fromStdString(ClockText(lateDate, time, region)));
    }
    ExpectWholeText(clock, QStringLiteral("12/31/2024 12:59:59 PM"));
}

TEST_F(LookTest, NoTextIsClipped) {
    ExpectNothingClipped(*window, DottedRegion());
    // Still readable: no smaller than 9 pixels, the result boxes no smaller than 7.
    EXPECT_GE(QFontInfo(window->Text1[EntryField::Date]->font()).pixelSize(), 9);
    EXPECT_GE(QFontInfo(window->txtResult[ResultBox::Days]->font()).pixelSize(), 7);
}

TEST_F(LookTest, ADayCountOfSevenDigitsShowsWhole) {
    // The last day a date field can name, millions of days away whenever this runs.
    window->Text1[EntryField::Date]->setText(QStringLiteral("31.12.9999"));
    window->Text1[EntryField::Time]->setText(QStringLiteral("23:59"));
    window->btnGo->click();
    ASSERT_TRUE(Running());
    QLineEdit* days = window->txtResult[ResultBox::Days];
    EXPECT_EQ(days->text().size(), 7) << days->text().toStdString();
    window->setFocus();
    ExpectWholeText(days, days->text());
}

// The region as the window makes it for a locale: Qt's data and the system's, where the
// system has the locale.
RegionalFormat RegionOf(const char* name) {
    return RegionFrom(QLocale(QString::fromLatin1(name)), std::string(name) + ".UTF-8");
}

class RegionLookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RegionLookTest, NoTextIsClipped) {
    const RegionalFormat region = RegionOf(GetParam());
    Form1Window window(region);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectNothingClipped(window, region);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionLookTest,
                         ::testing::Values("de_DE", "en_US", "en_GB", "fi_FI", "fr_FR", "hu_HU",
                                           "nl_NL", "pl_PL", "pt_BR", "ru_RU", "sv_SE", "ja_JP",
                                           "zh_CN", "ko_KR", "ar_EG", "hi_IN", "tr_TR"));

// The fields are made while the application's font is the first size the fitting measures.
// Afterwards the desktop's font is the application's again, for tooltips and menus, and
// the fonts a desktop theme gives particular widget classes are still there.
TEST_F(LookTest, MakingTheWindowLeavesTheDesktopsFonts) {
    const QFont tipFontBefore = QApplication::font("QTipLabel");
    const QFont themeTipFont(QStringLiteral("Serif"), 14);
    QApplication::setFont(themeTipFont, "QTipLabel");
    const QFont before = QGuiApplication::font();

    const Form1Window another(DottedRegion());

    EXPECT_EQ(QGuiApplication::font(), before);
    EXPECT_EQ(QApplication::font("QTipLabel"), themeTipFont);
    EXPECT_EQ(QFontInfo(another.font()).pixelSize(), another.FontPixelSize());
    QApplication::setFont(tipFontBefore, "QTipLabel");  // for the tests after this one
}

TEST_F(LookTest, EveryElementCarriesTheFontSizeChosenForTheWindow) {
    // The sizes are measured before any font is set, then set once: each element must end
    // up with its size, the captions and result boxes in bold.
    const int size = window->FontPixelSize();
    const int resultSize = window->ResultFontPixelSize();
    ASSERT_NE(std::find(kFontPixelSizes.begin(), kFontPixelSizes.end(), size),
              kFontPixelSizes.end());
    ASSERT_NE(std::find(kResultPixelSizes.begin(), kResultPixelSizes.end(), resultSize),
              kResultPixelSizes.end());
    EXPECT_LE(resultSize, size);
    const auto expect = [](const QWidget* element, int size, bool bold) {
        const QFontInfo info(element->font());
        EXPECT_EQ(info.pixelSize(), size) << element->objectName().toStdString();
        EXPECT_EQ(info.bold(), bold) << element->objectName().toStdString();
    };
    for (const auto* field : window->Text1) expect(field, size, false);
    expect(window->lblTimer, size, false);
    for (const auto* label : window->Label1) expect(label, size, true);
    for (const auto* label : window->Label2) expect(label, size, true);
    for (const auto* box : window->txtResult) expect(box, resultSize, true);
    // The samples the sizes were measured with fit in the fonts the fields really carry.
    EXPECT_TRUE(window->Text1[EntryField::Date]->Fits(QStringLiteral("12/31/2024")));
    for (const QString& count : RepeatedDigits(7)) {
        EXPECT_TRUE(window->txtResult[ResultBox::Days]->Fits(count)) << count.toStdString();
    }
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& c) {
    const auto linear = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double one = Luminance(a);
    const double other = Luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// What a text is drawn on (the commonest colour where it may go) and its strongest ink
// against that: the core of the glyphs, which smoothing leaves in the text's own colour.
struct Ink {
    QColor background;
    QColor strongest;
    double contrast = 1.0;
};

Ink InkOf(QWidget* element) {
    const QImage image = element->grab().toImage();
    const QRect inside = InDevicePixels(InkArea(element), image.devicePixelRatio());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
    }
    Ink ink;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink.background = QColor(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = Contrast(QColor(it.key()), ink.background);
        if (contrast > ink.contrast) {
            ink.contrast = contrast;
            ink.strongest = QColor(it.key());
        }
    }
    return ink;
}

void ExpectReadable(QWidget* element) {
    const Ink ink = InkOf(element);
    EXPECT_GE(ink.contrast, 4.5) << element->objectName().toStdString() << " "
                                 << element->property("index").toInt() << ": "
                                 << ink.strongest.name().toStdString() << " on "
                                 << ink.background.name().toStdString();
}

// Figures that end in the same digit end at the same column when they are right-aligned,
// and a single one sits in the right half.
void ExpectFiguresAtTheRight(QLineEdit* box) {
    const qreal ratio = box->devicePixelRatioF();
    const QRect area = InDevicePixels(InkArea(box), ratio);
    std::optional<int> end;
    for (const char* figures : {"7", "47", "2947"}) {
        box->setText(QString::fromLatin1(figures));
        const auto span = InkColumns(box);
        ASSERT_TRUE(span.has_value()) << figures;
        if (!end) {
            end = span->second;
            EXPECT_GT(span->first, area.center().x()) << box->accessibleName().toStdString();
        }
        EXPECT_NEAR(span->second, *end, 1)
            << box->accessibleName().toStdString() << ": " << figures;
    }
    // The room's edge, less the cursor's pixel and a digit's side bearing.
    EXPECT_GE(*end, area.right() - qCeil(4 * ratio)) << box->accessibleName().toStdString();
}

QPalette DarkDesktopPalette() {
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

// A colour scheme of qt6ct, the palette it gives every program when a user picks it: one
// colour per role, in the order of QPalette's roles, for each colour group.
std::optional<QPalette> Qt6ctPalette(const QString& scheme) {
    const QString path = QStringLiteral("/usr/share/qt6ct/colors/%1.conf").arg(scheme);
    if (!QFile::exists(path)) return std::nullopt;
    const QSettings file(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char*> groups[] = {
        {QPalette::Active, "ColorScheme/active_colors"},
        {QPalette::Inactive, "ColorScheme/inactive_colors"},
        {QPalette::Disabled, "ColorScheme/disabled_colors"},
    };
    for (const auto& [group, key] : groups) {
        const QStringList colours = file.value(QString::fromLatin1(key)).toStringList();
        const qsizetype roles = std::min<qsizetype>(colours.size(), QPalette::NColorRoles);
        for (qsizetype role = 0; role < roles; ++role) {
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
        }
    }
    return palette;
}

// The colour of the device pixel that covers a point given in the window's own pixels.
QColor PixelAt(const QImage& image, QPointF point) {
    const QPointF device = point * image.devicePixelRatio();
    return image.pixelColor(qFloor(device.x()), qFloor(device.y()));
}

// Where the keyboard is shows on every element that takes the focus: a ring along the
// element's edge, at least 3:1 against the same pixels without the focus, against the window
// just outside and against the element's own face or fill just inside. Nothing outside the
// element changes, nor its size or place.
void ExpectFocusRings(Form1Window& window) {
    window.SetTimerInterval(WindowTimer::Clock, 0);  // no tick between two pictures
    window.Text1[EntryField::Date]->setText(QStringLiteral("14.03.2024"));
    window.Text1[EntryField::Time]->setText(QStringLiteral("18:30"));
    for (auto* box : window.txtResult) box->clear();
    std::vector<QWidget*> focusable{window.Text1[EntryField::Date], window.Text1[EntryField::Time],
                                    window.btnGo};
    for (const ResultBox box : {ResultBox::Hours, ResultBox::Minutes}) {
        focusable.push_back(window.txtResult[box]);
    }
    const QRect client(QPoint(0, 0), window.size());
    for (QWidget* element : focusable) {
        const std::string name =
            element->objectName().toStdString() + " " + element->accessibleName().toStdString();
        window.setFocus();
        ASSERT_FALSE(element->hasFocus()) << name;
        const QRect place = element->geometry();
        const QImage before = window.grab().toImage();
        element->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(element->hasFocus()) << name;
        const QImage after = window.grab().toImage();
        EXPECT_EQ(element->geometry(), place) << name;

        // Both pixels of the ring at the middle of each side, from its edge inwards; the
        // pixel just outside the element and the first one inside the ring.
        const QPointF centre = QRectF(place).center();
        const QPointF left(place.left(), centre.y());
        const QPointF right(place.left() + place.width(), centre.y());
        const QPointF top(centre.x(), place.top());
        const QPointF bottom(centre.x(), place.top() + place.height());
        const std::pair<QPointF, QPointF> sides[] = {
            {left, {1, 0}}, {right, {-1, 0}}, {top, {0, 1}}, {bottom, {0, -1}}};
        for (const auto& [edge, inwards] : sides) {
            for (const qreal depth : {0.5, 1.5}) {
                const QPointF at = edge + inwards * depth;
                const QColor ring = PixelAt(after, at);
                EXPECT_GE(Contrast(ring, PixelAt(before, at)), 3.0)
                    << name << " at " << at.x() << "," << at.y() << ": "
                    << ring.name().toStdString() << " with the focus, "
                    << PixelAt(before, at).name().toStdString() << " without";
                const QPointF outside = edge - inwards * 0.5;
                if (QRectF(client).contains(outside)) {
                    EXPECT_GE(Contrast(ring, PixelAt(after, outside)), 3.0)
                        << name << " against the window at " << outside.x() << "," << outside.y();
                }
                if (inwards.y() != 0) {  // above and below the text
                    const QPointF inside = edge + inwards * 2.5;
                    EXPECT_GE(Contrast(ring, PixelAt(after, inside)), 3.0)
                        << name << " against its fill "
                        << PixelAt(after, inside).name().toStdString();
                }
            }
        }

        // Every pixel the element does not cover is as it was.
        const QRect covered = InDevicePixels(place, after.devicePixelRatio());
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (!covered.contains(x, y) && after.pixel(x, y) != before.pixel(x, y)) ++changed;
            }
        }
        EXPECT_EQ(changed, 0) << name << ": pixels outside it changed with its focus";
    }
}

TEST_F(LookTest, TheElementWithTheFocusHasARingThatStandsOut) { ExpectFocusRings(*window); }

// Under an X11 window manager (the gtk3 desktop session runs this under openbox): the frame
// it announces before the window is shown is the frame it then draws.
TEST(FrameLookTest, TheFrameAnnouncedBeforeShowingIsTheFrameDrawn) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "not on X11";
    Form1Window window(DottedRegion());
    window.winId();  // the native window, not mapped yet
    const std::optional<QMargins> announced = AnnouncedFrame(window);
    ASSERT_TRUE(announced.has_value()) << "the window manager announced no frame";
    EXPECT_GT(announced->top(), 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.frameGeometry() != window.geometry());
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(*announced,
              QMargins(client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom()));
    // Framed in the middle of the work area from the first show on.
    const QPoint middle = window.screen()->availableGeometry().center();
    EXPECT_LE((frame.center() - middle).manhattanLength(), 1);
}

// A desktop that makes the window larger than the form (a maximized or fullscreen window)
// gets the form in the middle, drawn as at the window's own size: every element moved by the
// same amount, none resized.
TEST_F(LookTest, AWindowLargerThanTheFormShowsTheFormWholeInItsMiddle) {
    window->SetTimerInterval(WindowTimer::Clock, 0);
    window->SetClockText("14.03.2024 10:00:00");
    window->setFocus();
    const QSize own = window->size();
    std::vector<std::pair<QWidget*, QRect>> places;
    for (auto* element : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        places.emplace_back(element, element->geometry());
    }
    ASSERT_GE(places.size(), 12U);
    const QImage form = window->grab().toImage();
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    // The room left over, split evenly; an odd pixel goes to the right and the bottom.
    const std::pair<QSize, QPoint> cases[] = {
        {own + QSize(280, 200), {140, 100}},
        {own + QSize(141, 99), {70, 49}},
        {own + QSize(1, 0), {0, 0}},
        {own, {0, 0}},
    };
    for (const auto& [size, offset] : cases) {
        window->resize(size);
        ASSERT_EQ(window->size(), size);
        for (const auto& [element, place] : places) {
            EXPECT_EQ(element->geometry(), place.translated(offset))
                << size.width() << "x" << size.height() << ": "
                << element->objectName().toStdString();
        }
    }

    // The same pixels, in the middle of the larger window.
    window->resize(own + QSize(280, 200));
    const QImage large = window->grab().toImage();
    const qreal ratio = large.devicePixelRatio();
    const QRect middle = InDevicePixels(QRect(QPoint(140, 100), own), ratio);
    EXPECT_EQ(large.copy(middle), form.copy(InDevicePixels(QRect(QPoint(0, 0), own), ratio)));
    // The rest is the window's background.
    EXPECT_EQ(large.pixelColor(2, 2), QColor(255, 192, 128));
    EXPECT_EQ(large.pixelColor(large.width() - 3, large.height() - 3), QColor(255, 192, 128));
    window->resize(own);
}

// A style the user may have set and the palette that comes with it: the style's own, a dark
// one, or a colour scheme of qt6ct.
struct DesktopLook {
    const char* style;
    const char* palette;  // "own", "dark" or a qt6ct scheme
};

void PrintTo(const DesktopLook& look, std::ostream* out) {
    *out << look.style << " with the palette " << look.palette;
}

std::string LookName(const ::testing::TestParamInfo<DesktopLook>& info) {
    std::string name = std::string(info.param.style) + "_" + info.param.palette;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class StyleLookTest : public ::testing::TestWithParam<DesktopLook> {
protected:
    void SetUp() override {
        before_ = QApplication::style()->name();
        const DesktopLook look = GetParam();
        QStyle* style = QStyleFactory::create(QString::fromLatin1(look.style));
        if (style == nullptr) GTEST_SKIP() << "the style " << look.style << " is not installed";
        QApplication::setStyle(style);  // resets the palette to the style's own
        const QString palette = QString::fromLatin1(look.palette);
        if (palette == u"dark") {
            QApplication::setPalette(DarkDesktopPalette());
        } else if (palette != u"own") {
            const auto scheme = Qt6ctPalette(palette);
            if (!scheme) GTEST_SKIP() << "qt6ct's scheme " << look.palette << " is not installed";
            QApplication::setPalette(*scheme);
        }
        window = std::make_unique<Form1Window>(DottedRegion());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        window.reset();
        if (!before_.isEmpty()) QApplication::setStyle(QStyleFactory::create(before_));
    }

    QString before_;
    std::unique_ptr<Form1Window> window;
};

// Run by the desktop session that gives Qt the dark colours of GNOME's GTK theme: the look
// tests there mean something only if those colours really are the application's.
TEST(DesktopLookTest, TheDesktopsDarkPaletteArrived) {
    if (qEnvironmentVariableIsEmpty("ORVANNE_DARK_DESKTOP")) GTEST_SKIP() << "no dark desktop";
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 128);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 128);
}

TEST_P(StyleLookTest, TheWindowsOwnColours) {
    window->Text1[EntryField::Date]->setText(QString());
    ExpectDrawnColours(window.get(), *window);
    // The button's caption in black, whatever the desktop's button text.
    EXPECT_EQ(window->btnGo->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
}

TEST_P(StyleLookTest, TheElementWithTheFocusHasARingThatStandsOut) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ExpectFocusRings(*window);
}

TEST_P(StyleLookTest, EveryTextWholeAndAtTheRightForFigures) {
    window->setFocus();  // no cursor among the text
    // "24.12.2026" and "18:30" lost their first digit to Adwaita's padding.
    for (const char* date : {"24.12.2026", "12/13/2026", "28.12.2024"}) {
        ExpectWholeText(window->Text1[EntryField::Date], QString::fromLatin1(date));
    }
    for (const char* time : {"18:30", "23:59"}) {
        ExpectWholeText(window->Text1[EntryField::Time], QString::fromLatin1(time));
    }
    ExpectWholeText(window->txtResult[ResultBox::Days], QStringLiteral("8888888"));
    for (auto* label : window->Label2) ExpectWholeText(label, label->text());
    ExpectWholeText(window->lblTimer, QStringLiteral("12/31/2024 12:59:59 PM"));
    for (auto* box : window->txtResult) ExpectFiguresAtTheRight(box);
}

TEST_P(StyleLookTest, EveryTextReadableOnWhatIsBehindIt) {
    window->setFocus();
    window->Text1[EntryField::Date]->setText(QStringLiteral("24.12.2026"));
    for (auto* box : window->txtResult) box->setText(QStringLiteral("2359"));
    window->SetClockText("14.03.2024 18:30:00");
    for (auto* label : window->Label1) ExpectReadable(label);
    for (auto* label : window->Label2) ExpectReadable(label);
    for (auto* field : window->Text1) ExpectReadable(field);
    for (auto* box : window->txtResult) ExpectReadable(box);  // the days box disabled
    ExpectReadable(window->btnGo);
    ExpectReadable(window->lblTimer);
    // Fields disabled while a countdown runs.
    for (const EntryField field : kEntryFields) window->SetFieldEnabled(field, false);
    for (auto* field : window->Text1) ExpectReadable(field);
    // An invalid entry is drawn in the window's red.
    window->SetFieldEnabled(EntryField::Date, true);
    window->SetFieldColour(EntryField::Date, FieldColour::Red);
    EXPECT_EQ(InkOf(window->Text1[EntryField::Date]).strongest, QColor(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleLookTest,
    ::testing::Values(DesktopLook{"Fusion", "own"}, DesktopLook{"Fusion", "dark"},
                      DesktopLook{"Windows", "own"}, DesktopLook{"Windows", "dark"},
                      DesktopLook{"Adwaita", "own"}, DesktopLook{"Adwaita", "dark"},
                      DesktopLook{"Adwaita-Dark", "own"},
                      DesktopLook{"Adwaita-HighContrast", "own"},
                      DesktopLook{"Adwaita-HighContrastInverse", "own"},
                      DesktopLook{"HighContrastInverse", "own"}, DesktopLook{"qt6ct-style", "own"},
                      DesktopLook{"Fusion", "darker"}, DesktopLook{"Fusion", "dusk"},
                      DesktopLook{"Fusion", "waves"}, DesktopLook{"Adwaita-Dark", "darker"},
                      DesktopLook{"Fusion", "sand"}, DesktopLook{"Fusion", "ia_ora"}),
    LookName);

QImage Drawn(const QIcon& icon, QSize size, qreal devicePixelRatio) {
    return icon.pixmap(size, devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every pixel of the larger image is the pixel of the smaller one it covers.
bool IsBlockCopy(const QImage& large, const QImage& small, int factor) {
    if (large.size() != small.size() * factor) return false;
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            if (large.pixel(x, y) != small.pixel(x / factor, y / factor)) return false;
        }
    }
    return true;
}

TEST_F(LookTest, TheWindowIconAndThePicturesAreBuiltIn) {
    const QIcon& own = window->windowIcon();
    const QList<QSize> sizes = own.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    for (int n = 1; n <= HeartPictures::kCount; ++n) {
        const QIcon& picture = window->ilX.Picture(n);
        const QSize drawn = n == 9 ? QSize(42, 42) : QSize(32, 32);
        EXPECT_EQ(picture.availableSizes(), (QList<QSize>{drawn, drawn * 2})) << "picture " << n;
    }
    EXPECT_TRUE(window->ilX.Picture(0).isNull());
    EXPECT_TRUE(window->ilX.Picture(11).isNull());
    // Decoded once: asking again gives the same picture.
    EXPECT_EQ(window->ilX.Picture(4).cacheKey(), window->ilX.Picture(4).cacheKey());
}

TEST_F(LookTest, HeartsShownAtTwiceTheirSizeStayCrisp) {
    // At 200 % every pixel of a picture is a 2×2 block, and the window icon offers X a
    // 64-pixel heart drawn the same way.
    for (int n = 1; n <= HeartPictures::kCount; ++n) {
        const QIcon& picture = window->ilX.Picture(n);
        const QSize drawn = picture.availableSizes().front();
        EXPECT_TRUE(IsBlockCopy(Drawn(picture, drawn, 2.0), Drawn(picture, drawn, 1.0), 2))
            << "picture " << n;
    }
    const QIcon& own = window->windowIcon();
    ASSERT_TRUE(own.availableSizes().contains(QSize(64, 64)));
    EXPECT_TRUE(IsBlockCopy(Drawn(own, {64, 64}, 1.0), Drawn(own, {32, 32}, 1.0), 2));
    // The 32-pixel icon is the one drawn at 32, not the 16-pixel one doubled.
    EXPECT_FALSE(IsBlockCopy(Drawn(own, {32, 32}, 1.0), Drawn(own, {16, 16}, 1.0), 2));
}

TEST_F(LookTest, HeartsOnAScreenScaledByNoWholeFactorStayCrisp) {
    // At 150 % a picture is shown at its own size on a larger square, never smoothed: every
    // colour shown is one of the drawing's.
    const qreal scale = qApp->devicePixelRatio();
    if (scale == std::floor(scale)) GTEST_SKIP() << "the screen is scaled by a whole factor";
    for (int n = 1; n <= HeartPictures::kCount; ++n) {
        const QIcon& picture = window->ilX.Picture(n);
        const QSize drawn = picture.availableSizes().front();
        const QImage plain = Drawn(picture, drawn, 1.0);
        const QImage scaled = Drawn(picture, drawn, scale);
        ASSERT_EQ(scaled.width(), qRound(drawn.width() * scale)) << "picture " << n;
        QSet<QRgb> colours;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) colours.insert(plain.pixel(x, y));
        }
        int foreign = 0;
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                const QRgb pixel = scaled.pixel(x, y);
                if (qAlpha(pixel) != 0 && !colours.contains(pixel)) ++foreign;
            }
        }
        EXPECT_EQ(foreign, 0) << "picture " << n << " is smoothed at " << scale;
    }
}

}  // namespace
}  // namespace orvanne::testing
