// Making, placing and drawing the window's elements.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "ClockLabel.h"
#include "Form1Layout.h"
#include "Form1Window.h"
#include "FormStyle.h"
#include "QtText.h"
#include "countdown/WindowSurface.h"
#include "entry/DateText.h"

namespace orvanne {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, int index, const char* text,
                  const TwipRect& place) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("index", index);
    label->setGeometry(ToPixels(place));
    return label;
}

FormLineEdit* MakeLineEdit(QWidget* parent, const char* name, int index, const TwipRect& place) {
    auto* edit = new FormLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setProperty("index", index);
    edit->setGeometry(ToPixels(place));
    return edit;
}

bool LabelFits(const QLabel* label, const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect room = label->contentsRect();
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

bool AllFit(const FormLineEdit* edit, const QStringList& texts, const QFont& font) {
    return std::all_of(texts.begin(), texts.end(),
                       [edit, &font](const QString& text) { return edit->Fits(text, font); });
}

FitSamples SamplesToFit(const RegionalFormat& region) {
    // Late in the year, late in the day: the widest dates and times most regions write.
    const CivilDate lateDate{2024, 12, 28};
    return {
        .dates = {Q(ShortDateText(lateDate, region)), QStringLiteral("12/31/2024"),
                  QStringLiteral("14.03.2024")},
        .times = {Q(FormatHhMm("23:59", region)), QStringLiteral("00:00")},
        .clocks = {Q(ClockText(lateDate, {23, 59, 59}, region)),
                   Q(ClockText(lateDate, {12, 59, 59}, region)),
                   QStringLiteral("12/31/2024 12:59:59 PM")},
    };
}

// The widest number of so many digits in a font: its widest digit, repeated.
QString WidestNumber(const QFont& font, int digits) {
    const QFontMetrics metrics(font);
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    return QString(digits, widest);
}

// The font the size fitting measures at a size: the window's, or bold for the captions and
// the result boxes, with what the font leaves open taken from the font Qt gives the window.
QFont FitFont(const QWidget& window, int size, bool bold = false) {
    return FormFont(size, bold).resolve(QApplication::font(&window));
}

// A new QLineEdit lays out its empty text twice, in the application's font and then in its
// parent's, before it is given its own; every font Qt meets costs a font engine (about 2M
// instructions of fontconfig matching). While the fields are made, both are the first font
// the size fitting measures, which loads that engine in any case; the window's font is set
// again once a size is chosen, and the desktop's font is the application's again before
// anything else is made. The static QGuiApplication::setFont is meant: QApplication's would
// also drop the fonts the desktop theme gives particular widget classes. Qt counts a font
// set this way as the program's own, so a desktop font changed while the window is open
// reaches its tooltips at the next start; the window's elements carry fonts of their own.
// Kept: 5 font engines and 81.7M instructions to the first window, 6 and 83.9M without.
class FieldsMadeInFirstFitFont {
public:
    explicit FieldsMadeInFirstFitFont(QWidget& window) : desktop_(QGuiApplication::font()) {
        const QFont first = FitFont(window, kFontPixelSizes.front());
        QGuiApplication::setFont(first);
        window.setFont(first);
    }
    ~FieldsMadeInFirstFitFont() { QGuiApplication::setFont(desktop_); }
    FieldsMadeInFirstFitFont(const FieldsMadeInFirstFitFont&) = delete;
    FieldsMadeInFirstFitFont& operator=(const FieldsMadeInFirstFitFont&) = delete;

private:
    const QFont desktop_;
};

}  // namespace

void Form1Window::CreateElements() {
    setObjectName(QStringLiteral("Form1"));
    // A fixed window with a minimize and a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientSize());

    // Made in the order of their tab positions.
    {
        const FieldsMadeInFirstFitFont fieldFont(*this);
        CreateEntryFields();
        btnGo = new QPushButton(QStringLiteral("Go"), this);
        btnGo->setObjectName(QStringLiteral("btnGo"));
        btnGo->setGeometry(ToPixels(twips::kBtnGo));
        CreateResultBoxes();
    }
    CreateClockLabel();
    NameForAssistiveTechnology();

    // Fields, button, boxes: each in the order its group lists it.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (auto* field : Text1) chain(field);
    chain(btnGo);
    for (auto* box : txtResult) chain(box);

    setWindowIcon(ilX.WindowIcon());
}

void Form1Window::CreateEntryFields() {
    for (const EntryField field : kEntryFields) {
        const int index = static_cast<int>(Index(field));
        Label1[field] =
            MakeLabel(this, "Label1", index, CaptionText(field), twips::CaptionPlace(field));
        Text1[field] = MakeLineEdit(this, "Text1", index, twips::FieldPlace(field));
        Text1[field]->setToolTip(UsualToolTip(field));
        Text1[field]->SetTextLimit(MaxLength(field));
    }
    Text1[EntryField::Time]->setText(QString::fromUtf8(FallbackOf(&EntryTexts::time)));
}

void Form1Window::CreateResultBoxes() {
    for (const ResultBox box : kResultBoxes) {
        const int index = static_cast<int>(Index(box));
        Label2[box] = MakeLabel(this, "Label2", index, CaptionText(box), twips::CaptionPlace(box));
        txtResult[box] = MakeLineEdit(this, "txtResult", index, twips::BoxPlace(box));
        txtResult[box]->setReadOnly(true);
        txtResult[box]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    txtResult[ResultBox::Days]->setEnabled(false);
}

void Form1Window::CreateClockLabel() {
    lblTimer = new ClockLabel(this);
    lblTimer->setObjectName(QStringLiteral("lblTimer"));
    lblTimer->setGeometry(ToPixels(twips::kLblTimer));
    lblTimer->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTimer->setLineWidth(1);
    lblTimer->setAlignment(Qt::AlignCenter);
}

void Form1Window::NameForAssistiveTechnology() {
    // Each caption names the element beside it; the names are set as well, so a screen
    // reader has them whatever it makes of the buddies.
    for (const EntryField field : kEntryFields) {
        Label1[field]->setBuddy(Text1[field]);
        Text1[field]->setAccessibleName(Label1[field]->text());
    }
    for (const ResultBox box : kResultBoxes) {
        Label2[box]->setBuddy(txtResult[box]);
        txtResult[box]->setAccessibleName(Label2[box]->text());
    }
    // The button's name is its caption, which says what a press does next.
    btnGo->setAccessibleDescription(QStringLiteral("Starts or stops the countdown"));
}

void Form1Window::ApplyLook() {
    // The elements are drawn in the window's own style and every colour is set here, so a
    // dark desktop theme or another widget style cannot turn the fields dark under their
    // black and red text, grey the button or eat the narrow fields' text with its padding.
    for (auto* element : findChildren<QWidget*>()) element->setStyle(FormStyle::Shared());
    setPalette(FormPalette());
    setAutoFillBackground(true);
    btnGo->setPalette(ButtonPalette());
    for (auto* box : txtResult) box->setPalette(ResultBoxPalette());
    ChooseFontSize();
}

bool Form1Window::EverythingFits(int size) const {
    // The fonts the elements would carry at this size: the window's for the fields and the
    // clock, bold for the captions. The result boxes have a size of their own.
    const QFont plain = FitFont(*this, size);
    const QFont bold = FitFont(*this, size, true);
    const FitSamples samples = SamplesToFit(region_);
    for (const EntryField field : kEntryFields) {
        if (!AllFit(Text1[field], samples.Of(field), plain)) return false;
    }
    for (const auto* label : Label1) {
        if (!LabelFits(label, label->text(), bold)) return false;
    }
    for (const auto* label : Label2) {
        if (!LabelFits(label, label->text(), bold)) return false;
    }
    return std::all_of(
        samples.clocks.begin(), samples.clocks.end(),
        [this, &plain](const QString& text) { return LabelFits(lblTimer, text, plain); });
}

bool Form1Window::ResultsFit(int size) const {
    const QFont bold = FitFont(*this, size, true);
    for (const ResultBox box : kResultBoxes) {
        if (!txtResult[box]->Fits(WidestNumber(bold, ResultDigits(box)), bold)) return false;
    }
    return true;
}

void Form1Window::ChooseFontSize() {
    // The classic 8-point sans is not on Linux, and the desktop's sans at its usual size is
    // too wide for these fields: take the largest size at which every text fits. The sizes
    // are measured, not tried on the widgets: each font set on the window travels to every
    // element and costs a relayout, so the fonts are set once, at the size chosen.
    const auto fitting = std::find_if(kFontPixelSizes.begin(), kFontPixelSizes.end(),
                                      [this](int size) { return EverythingFits(size); });
    fontPixelSize_ = fitting != kFontPixelSizes.end() ? *fitting : kFontPixelSizes.back();

    // A day count of seven digits needs a smaller size than anything else in the window.
    // Such counts are rare (a target thousands of years away), so only the boxes take that
    // size, and the captions and fields keep the larger one; never larger than the window's,
    // so the boxes' figures do not outgrow their captions.
    const auto resultFitting =
        std::find_if(kResultPixelSizes.begin(), kResultPixelSizes.end(),
                     [this](int size) { return size <= fontPixelSize_ && ResultsFit(size); });
    resultFontPixelSize_ =
        resultFitting != kResultPixelSizes.end() ? *resultFitting : kResultPixelSizes.back();

    setFont(FormFont(fontPixelSize_));
    for (auto* label : Label1) label->setFont(FormFont(fontPixelSize_, true));
    for (auto* label : Label2) label->setFont(FormFont(fontPixelSize_, true));
    for (auto* box : txtResult) box->setFont(FormFont(resultFontPixelSize_, true));
}

void Form1Window::CentreOnScreen() {
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

}  // namespace orvanne
