// How the window is laid out and drawn: places, sizes, colours, fonts that fit.
#include <QFontInfo>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "WindowFixture.h"
#include "window/qt/Form1Layout.h"
#include "window/qt/HeartPictures.h"

namespace orvanne::testing {
namespace {

using LookTest = WindowTest;

TEST_F(LookTest, ElementsSitWhereTheTwipLayoutPutsThemAtFifteenTwipsAPixel) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->size(), QSize(218, 103));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());  // fixed size
    const std::pair<QWidget*, QRect> places[] = {
        {window->Label1[0], {0, 0, 33, 17}},       {window->Text1[0], {32, 0, 68, 19}},
        {window->Label1[1], {0, 24, 33, 17}},      {window->Text1[1], {32, 24, 35, 19}},
        {window->btnGo, {8, 48, 81, 33}},          {window->Label2[0], {112, 8, 50, 17}},
        {window->txtResult[0], {168, 8, 47, 19}},  {window->Label2[1], {112, 32, 50, 17}},
        {window->txtResult[1], {168, 32, 47, 19}}, {window->Label2[2], {112, 56, 50, 17}},
        {window->txtResult[2], {168, 56, 47, 19}}, {window->lblTimer, {0, 83, 216, 17}},
    };
    for (const auto& [element, place] : places) {
        EXPECT_EQ(element->geometry(), place)
            << element->objectName().toStdString() << " " << element->property("index").toInt();
    }
}

TEST_F(LookTest, TitleBarOffersMinimizeAndCloseButNotMaximize) {
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(LookTest, ElementsCarryTheirNamesCaptionsAndKinds) {
    EXPECT_EQ(window->Label1[0]->text(), QStringLiteral("Date"));
    EXPECT_EQ(window->Label1[1]->text(), QStringLiteral("Time"));
    EXPECT_EQ(window->Label2[2]->text(), QStringLiteral("Minutes"));
    EXPECT_EQ(window->Text1[0]->toolTip(), QStringLiteral("Enter Date MM/DD/YYYY"));
    EXPECT_EQ(window->Text1[1]->objectName(), QStringLiteral("Text1"));
    EXPECT_EQ(window->Text1[1]->property("index").toInt(), 1);
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("tmrCnt")), &window->tmrCnt);
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("tmr_lbl")), &window->tmr_lbl);
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("ilX")), &window->ilX);
    for (const auto* box : window->txtResult) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(box->alignment() & Qt::AlignRight);
        EXPECT_TRUE(box->font().bold());
    }
    EXPECT_FALSE(window->txtResult[0]->isEnabled());
    EXPECT_TRUE(window->txtResult[1]->isEnabled());
    EXPECT_TRUE(window->Label2[0]->font().bold());
    EXPECT_FALSE(window->Text1[0]->font().bold());
    EXPECT_EQ(window->lblTimer->frameShape(), QFrame::Box);
    EXPECT_EQ(window->lblTimer->alignment(), Qt::AlignCenter);
}

// The colour drawn at a point of the window, as the screen would show it.
QColor DrawnAt(QWidget* window, QPoint point) { return window->grab().toImage().pixelColor(point); }

void ExpectDrawnColours(QWidget* w, const Form1Window& window) {
    const auto inside = [&window](const QWidget* element) {
        // Just inside the frame, left of any right-aligned text.
        return element->geometry().topLeft() + QPoint(4, element->height() / 2);
    };
    EXPECT_EQ(DrawnAt(w, {105, 2}), QColor(255, 192, 128));  // the window
    EXPECT_EQ(DrawnAt(w, inside(window.Text1[0]) + QPoint(60, 0)), QColor(255, 255, 255));
    EXPECT_EQ(DrawnAt(w, inside(window.txtResult[1])), QColor(204, 192, 192));
    EXPECT_EQ(DrawnAt(w, inside(window.txtResult[0])), QColor(204, 192, 192));
    EXPECT_EQ(window.btnGo->palette().color(QPalette::Button), QColor(255, 128, 128));
    EXPECT_EQ(window.Label1[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(LookTest, DrawsTheWindowsOwnColours) {
    window->Text1[0]->setText(QString());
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
        window.Text1[0]->setText(QString());
        ExpectDrawnColours(&window, window);
        EXPECT_EQ(window.Text1[0]->palette().color(QPalette::Text), QColor(0, 0, 0));
        window.SetFieldColour(0, FieldColour::Red);
        EXPECT_EQ(window.Text1[0]->palette().color(QPalette::Text), QColor(255, 0, 0));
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

// The columns where a text is drawn (dark pixels), if any.
std::optional<std::pair<int, int>> InkColumns(QWidget* element) {
    const QImage image = element->grab().toImage();
    const QRect inside = InkArea(element);
    std::optional<std::pair<int, int>> span;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) >= 110) continue;
            if (!span) span = std::pair{x, x};
            span->first = std::min(span->first, x);
            span->second = std::max(span->second, x);
        }
    }
    return span;
}

int InkWidth(QWidget* element) {
    const auto span = InkColumns(element);
    return span ? span->second - span->first + 1 : 0;
}

// The same text drawn in an element of the same kind and font with room to spare.
template <typename Element>
int UnclippedInkWidth(const Element* like, const QString& text) {
    Element roomy;
    roomy.setStyle(like->style());
    roomy.setFont(like->font());
    // Every colour pinned: a role left unset would come from the desktop's palette.
    QPalette colours = like->palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    roomy.setPalette(colours);
    roomy.resize(400, like->height());
    roomy.setText(text);
    return InkWidth(&roomy);
}

// Drawn whole: as wide as with room to spare, and clear of the contents' edges. A framed
// element keeps a pixel of space inside its frame; a plain label may start at its left edge.
template <typename Element>
void ExpectWholeText(Element* element, const QString& text) {
    element->setText(text);
    const auto span = InkColumns(element);
    ASSERT_TRUE(span.has_value()) << text.toStdString();
    EXPECT_EQ(span->second - span->first + 1, UnclippedInkWidth(element, text))
        << element->objectName().toStdString() << ": " << text.toStdString();
    const QRect area = InkArea(element);
    if (Framed(element)) {
        EXPECT_GT(span->first, area.left()) << text.toStdString();
    }
    EXPECT_LT(span->second, area.right()) << text.toStdString();
}

TEST_F(LookTest, NoTextIsClipped) {
    window->setFocus();  // the fields unfocused: no cursor among the text
    for (const char* date : {"14.03.2024", "12/31/2024", "28.12.2024"}) {
        ExpectWholeText(window->Text1[0], QString::fromLatin1(date));
    }
    for (const char* time : {"00:00", "23:59"})
        ExpectWholeText(window->Text1[1], QString::fromLatin1(time));
    for (auto* box : window->txtResult) {
        for (const char* count : {"9999", "-59"}) ExpectWholeText(box, QString::fromLatin1(count));
    }
    for (auto* label : window->Label1) ExpectWholeText(label, label->text());
    for (auto* label : window->Label2) ExpectWholeText(label, label->text());
    ExpectWholeText(window->lblTimer, QStringLiteral("12/31/2024 12:59:59 PM"));
    ExpectWholeText(window->lblTimer, QStringLiteral("14.03.2024 18:30:05"));
    // Still readable: no smaller than 9 pixels.
    EXPECT_GE(QFontInfo(window->Text1[0]->font()).pixelSize(), 9);
}

TEST_F(LookTest, EveryElementCarriesTheFontSizeChosenForTheWindow) {
    // The size is measured before any font is set, then set once: each element must end up
    // with that size, the captions and result boxes in bold.
    const int size = window->FontPixelSize();
    ASSERT_NE(std::find(kFontPixelSizes.begin(), kFontPixelSizes.end(), size),
              kFontPixelSizes.end());
    const auto expect = [size](const QWidget* element, bool bold) {
        const QFontInfo info(element->font());
        EXPECT_EQ(info.pixelSize(), size) << element->objectName().toStdString();
        EXPECT_EQ(info.bold(), bold) << element->objectName().toStdString();
    };
    for (const auto* field : window->Text1) expect(field, false);
    expect(window->lblTimer, false);
    for (const auto* label : window->Label1) expect(label, true);
    for (const auto* label : window->Label2) expect(label, true);
    for (const auto* box : window->txtResult) expect(box, true);
    // The samples the size was measured with fit in the fonts the fields really carry.
    EXPECT_TRUE(window->Text1[0]->Fits(QStringLiteral("12/31/2024")));
    for (const auto* box : window->txtResult) EXPECT_TRUE(box->Fits(QStringLiteral("9999")));
}

QPalette DarkDesktopPalette() {
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(20, 20, 20));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return dark;
}

TEST(StyleLookTest, OwnColoursAndWholeTextsUnderEachStyleLightOrDark) {
    const QString before = QApplication::style()->name();
    for (const char* styleName : {"Fusion", "Windows"}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(styleName) + (dark ? " dark" : " light"));
            QStyle* style = QStyleFactory::create(QString::fromLatin1(styleName));
            ASSERT_NE(style, nullptr);
            QApplication::setStyle(style);  // resets the palette to the style's own
            if (dark) QApplication::setPalette(DarkDesktopPalette());
            Form1Window window(DottedRegion());
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            window.Text1[0]->setText(QString());
            ExpectDrawnColours(&window, window);
            window.setFocus();
            ExpectWholeText(window.Text1[0], QStringLiteral("28.12.2024"));
            ExpectWholeText(window.Text1[1], QStringLiteral("23:59"));
            ExpectWholeText(window.txtResult[kMinutesBox], QStringLiteral("9999"));
            ExpectWholeText(window.lblTimer, QStringLiteral("12/31/2024 12:59:59 PM"));
            // The button's caption in black on its own red.
            EXPECT_EQ(window.btnGo->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
            EXPECT_EQ(window.btnGo->palette().color(QPalette::Button), QColor(255, 128, 128));
        }
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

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

}  // namespace
}  // namespace orvanne::testing
