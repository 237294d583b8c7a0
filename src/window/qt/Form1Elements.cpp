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
#include "entry/DateText.h"
#include "window/WindowSurface.h"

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

QString Q(const std::string& text) { return QString::fromStdString(text); }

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

}  // namespace

void Form1Window::CreateElements() {
    setObjectName(QStringLiteral("Form1"));
    // A fixed window with a minimize and a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(ClientSize());

    // Made in the order of their tab positions.
    CreateEntryFields();
    btnGo = new QPushButton(QStringLiteral("Go"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnGo->setGeometry(ToPixels(twips::kBtnGo));
    CreateResultBoxes();
    CreateClockLabel();
    NameForAssistiveTechnology();

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], btnGo);
    setTabOrder(btnGo, txtResult[0]);
    setTabOrder(txtResult[0], txtResult[1]);
    setTabOrder(txtResult[1], txtResult[2]);

    setWindowIcon(ilX.WindowIcon());
}

void Form1Window::CreateEntryFields() {
    Label1[0] = MakeLabel(this, "Label1", 0, "Date", twips::kLabel1[0]);
    Text1[0] = MakeLineEdit(this, "Text1", 0, twips::kText1[0]);
    Text1[0]->setToolTip(UsualToolTip(EntryField::Date));
    Text1[0]->SetTextLimit(MaxLength(EntryField::Date));
    Label1[1] = MakeLabel(this, "Label1", 1, "Time", twips::kLabel1[1]);
    Text1[1] = MakeLineEdit(this, "Text1", 1, twips::kText1[1]);
    Text1[1]->SetTextLimit(MaxLength(EntryField::Time));
    Text1[1]->setText(QStringLiteral("00:00"));
}

void Form1Window::CreateResultBoxes() {
    static constexpr const char* kResultCaptions[] = {"Days", "Hours", "Minutes"};
    for (int i = 0; i < static_cast<int>(txtResult.size()); ++i) {
        Label2[i] = MakeLabel(this, "Label2", i, kResultCaptions[i], twips::kLabel2[i]);
        txtResult[i] = MakeLineEdit(this, "txtResult", i, twips::kTxtResult[i]);
        txtResult[i]->setReadOnly(true);
        txtResult[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    txtResult[Index(ResultBox::Days)]->setEnabled(false);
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
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
        Label1[i]->setBuddy(Text1[i]);
        Text1[i]->setAccessibleName(Label1[i]->text());
    }
    for (int i = 0; i < static_cast<int>(txtResult.size()); ++i) {
        Label2[i]->setBuddy(txtResult[i]);
        txtResult[i]->setAccessibleName(Label2[i]->text());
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
    const QFont plain = FormFont(size).resolve(QApplication::font(this));
    const QFont bold = FormFont(size, true).resolve(plain);
    const FitSamples samples = SamplesToFit(region_);
    if (!AllFit(Text1[0], samples.dates, plain) || !AllFit(Text1[1], samples.times, plain)) {
        return false;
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
    const QFont bold = FormFont(size, true).resolve(QApplication::font(this));
    for (int box = 0; box < static_cast<int>(txtResult.size()); ++box) {
        if (!txtResult[box]->Fits(WidestNumber(bold, kResultDigits[box]), bold)) return false;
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
