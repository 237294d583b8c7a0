#include "Form1Window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QShowEvent>
#include <QWindow>

#include <utility>

#include "ClockTrace.h"
#include "Form1Layout.h"
#include "QtText.h"
#include "SystemRegion.h"
#include "entry/DateText.h"

namespace orvanne {

Form1Window::Form1Window(QWidget* parent) : Form1Window(ReadSystemRegion(), parent) {}

Form1Window::Form1Window(RegionalFormat region, QWidget* parent)
    : QWidget(parent),
      settings_(DefaultSettingsPath()),
      region_(std::move(region)),
      form_(*this, clock_, zone_, region_, settings_),
      tmrCnt(QStringLiteral("tmrCnt"), this),
      tmr_lbl(QStringLiteral("tmr_lbl"), this),
      ilX(QStringLiteral("ilX"), this) {
    CreateElements();
    ApplyLook();
    WireEvents();
}

Form1Window::~Form1Window() {
    // The elements go first, while the handlers they are wired to still exist.
    guard_.reset();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void Form1Window::WireEvents() {
    for (const EntryField field : kEntryFields) {
        connect(Text1[field], &QLineEdit::textChanged, this,
                [this, field] { form_.Text1_Change(field); });
    }
    connect(btnGo, &QPushButton::clicked, this, [this] { form_.btnGo_Click(); });
    connect(&tmrCnt, &SecondTimer::timeout, this, [this] { form_.tmrCnt_Timer(); });
    connect(&tmr_lbl, &SecondTimer::timeout, this, [this] { form_.tmr_lbl_Timer(); });

    // The button is the window's default button: Enter anywhere in the window presses it.
    // (A QDialog would give that for free, but it closes on Escape without the close handler.)
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, &Form1Window::PressEnter);
    }

    FieldGroup<QWidget*> fields;
    for (const EntryField field : kEntryFields) fields[field] = Text1[field];
    guard_ = std::make_unique<FocusGuard>(
        *this, fields, [this](EntryField field) { return form_.Text1_Validate(field); });
}

void Form1Window::PressEnter() {
    // Enter in a field checks that field first, as leaving it would; an invalid one keeps
    // the focus and starts nothing.
    if (guard_->CheckFocusedField()) return;
    btnGo->click();
}

void Form1Window::showEvent(QShowEvent* event) {
    if (!loaded_ && !event->spontaneous()) {
        loaded_ = true;
        form_.Form_Load();
        CentreOnScreen();
        // The window's QWindow exists from the first show on; key presses and mouse presses
        // reach it before any widget.
        windowHandle()->installEventFilter(guard_.get());
        Text1[EntryField::Date]->setFocus(Qt::OtherFocusReason);
    }
    QWidget::showEvent(event);
}

void Form1Window::closeEvent(QCloseEvent* event) {
    if (!unloaded_) {
        unloaded_ = true;
        tmrCnt.SetInterval(0);
        tmr_lbl.SetInterval(0);
        if (loaded_) form_.Form_Unload();
    }
    event->accept();  // closing always saves and never asks
}

void Form1Window::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }

void Form1Window::SetIcon(int picture) {
    const QIcon& icon = ilX.Picture(picture);
    if (icon.isNull()) return;  // a picture the list lacks leaves the icon as it was
    setWindowIcon(icon);
    iconPicture_ = picture;
}

void Form1Window::SetIconKey(std::string_view key) {
    if (const auto number = HeartPictures::NumberOfKey(key)) SetIcon(*number);
}

int Form1Window::PictureCount() const { return ilX.Count(); }

void Form1Window::RefreshWindow() { repaint(); }

std::string Form1Window::FieldText(EntryField field) const {
    return Text1[field]->text().toStdString();
}

void Form1Window::SetFieldText(EntryField field, const std::string& text) {
    // A field's limit cuts a longer text to its first characters: five in the time field.
    Text1[field]->setText(Q(text));
}

void Form1Window::SetFieldColour(EntryField field, FieldColour colour) {
    QLineEdit* edit = Text1[field];
    QPalette palette = edit->palette();
    const bool invalid = colour == FieldColour::Red;
    const QColor& text = invalid ? colours::kRed : colours::kBlack;
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    edit->setPalette(palette);

    // Red alone says nothing to a screen reader or to someone who cannot tell red from
    // black: an invalid field also says, in words, what it expects.
    const QString hint = invalid ? Q(InvalidEntryHint(field)) : QString();
    edit->setToolTip(invalid ? hint : UsualToolTip(field));
    edit->setAccessibleDescription(hint);
}

std::string Form1Window::InvalidEntryHint(EntryField field) const {
    if (field == EntryField::Date) {
        return "Not a date. Enter a date like " + ShortDateText(CivilDate{2024, 3, 14}, region_);
    }
    return "Not a time. Enter a time like " + FormatHhMm("18:30", region_);
}

QString Form1Window::UsualToolTip(EntryField field) const {
    return field == EntryField::Date ? Q(DateToolTip(region_)) : QString();
}

void Form1Window::SetFieldEnabled(EntryField field, bool enabled) {
    Text1[field]->setEnabled(enabled);
}

void Form1Window::FocusField(EntryField field) { Text1[field]->setFocus(Qt::OtherFocusReason); }

void Form1Window::SetResultText(ResultBox box, const std::string& text) {
    txtResult[box]->setText(Q(text));
}

void Form1Window::SetButtonCaption(const std::string& text) { btnGo->setText(Q(text)); }

void Form1Window::RefreshButton() { btnGo->repaint(); }

void Form1Window::SetClockText(const std::string& text) {
    lblTimer->setText(Q(text));
    TraceClockText(text);
}

void Form1Window::SetTimerInterval(WindowTimer timer, int milliseconds) {
    if (timer == WindowTimer::Countdown) {
        // A countdown steps through the hearts from now on: they are made ready at the press
        // of Go, not one by one in the ticks of the hours to come.
        if (milliseconds > 0) ilX.Prepare();
        tmrCnt.SetInterval(milliseconds);
    } else {
        tmr_lbl.SetInterval(milliseconds);
    }
}

}  // namespace orvanne
