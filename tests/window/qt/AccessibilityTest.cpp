// What assistive technology reads from the window: names, descriptions of invalid entries,
// roles, and the boxes and clock staying quiet while the countdown runs.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "entry/DateText.h"

namespace orvanne::testing {
namespace {

using AccessibilityTest = WindowTest;

QAccessibleInterface* Accessible(QWidget* element) {
    return QAccessible::queryAccessibleInterface(element);
}

QString Name(QWidget* element) { return Accessible(element)->text(QAccessible::Name); }
QString Description(QWidget* element) {
    return Accessible(element)->text(QAccessible::Description);
}

TEST_F(AccessibilityTest, FieldsAndBoxesAreNamedByTheirCaptions) {
    const std::pair<QLabel*, QWidget*> pairs[] = {
        {window->Label1[EntryField::Date], window->Text1[EntryField::Date]},
        {window->Label1[EntryField::Time], window->Text1[EntryField::Time]},
        {window->Label2[ResultBox::Days], window->txtResult[ResultBox::Days]},
        {window->Label2[ResultBox::Hours], window->txtResult[ResultBox::Hours]},
        {window->Label2[ResultBox::Minutes], window->txtResult[ResultBox::Minutes]},
    };
    const char* captions[] = {"Date", "Time", "Days", "Hours", "Minutes"};
    int row = 0;
    for (const auto& [label, element] : pairs) {
        EXPECT_EQ(Name(element), QString::fromLatin1(captions[row])) << captions[row];
        EXPECT_EQ(label->buddy(), element) << captions[row];
        // The caption is announced as the element's label too.
        const auto labelled = Accessible(element)->relations(QAccessible::Label);
        ASSERT_EQ(labelled.size(), 1) << captions[row];
        EXPECT_EQ(labelled.front().first->object(), label) << captions[row];
        ++row;
    }
}

TEST_F(AccessibilityTest, TheButtonIsNamedByItsCaptionAndTheClockByItsRole) {
    EXPECT_EQ(Name(window->btnGo), QStringLiteral("Go"));
    EXPECT_EQ(Accessible(window->btnGo)->role(), QAccessible::Button);
    EXPECT_FALSE(Description(window->btnGo).isEmpty());
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.03.2030"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(Name(window->btnGo), QStringLiteral("STOP"));

    window->SetClockText("14.03.2024 18:30:05");
    QAccessibleInterface* clock = Accessible(window->lblTimer);
    EXPECT_EQ(clock->text(QAccessible::Name), QStringLiteral("Clock"));
    // The date and time are there when asked for.
    EXPECT_EQ(clock->text(QAccessible::Description), QStringLiteral("14.03.2024 18:30:05"));
    EXPECT_EQ(clock->text(QAccessible::Value), QStringLiteral("14.03.2024 18:30:05"));
}

TEST_F(AccessibilityTest, NothingThatChangesEverySecondIsAnAlert) {
    // An alert is read out whenever it changes; the clock and boxes are plain text.
    EXPECT_EQ(Accessible(window->lblTimer)->role(), QAccessible::StaticText);
    for (auto* box : window->txtResult) {
        EXPECT_EQ(Accessible(box)->role(), QAccessible::EditableText);
        EXPECT_TRUE(Accessible(box)->state().readOnly);
    }
    // A QLabel with no accessible name of its own reports each new text as a new name;
    // the clock has one.
    EXPECT_FALSE(window->lblTimer->accessibleName().isEmpty());
}

TEST_F(AccessibilityTest, ATickThatKeepsABoxTextLeavesTheBoxAlone) {
    // Someone reading the hours box with the cursor keeps their place while the countdown
    // ticks every second.
    window->SetFieldText(EntryField::Date, "01.01.2099");
    window->SetFieldText(EntryField::Time, "12:00");
    window->btnGo->click();
    ASSERT_TRUE(Running());
    QLineEdit* hours = window->txtResult[ResultBox::Hours];
    ASSERT_FALSE(hours->text().isEmpty());
    hours->setFocus();
    hours->setCursorPosition(0);
    const QString before = hours->text();
    emit window->tmrCnt.timeout();
    // The hours figure moves only once an hour; a tick that moved it may move the cursor.
    if (hours->text() == before) {
        EXPECT_EQ(hours->cursorPosition(), 0);
    }
}

struct HintRow {
    const char* region;
    RegionalFormat format;
    const char* dateHint;
    const char* timeHint;
};

TEST(InvalidEntryHintTest, AnInvalidFieldSaysInWordsWhatItExpectsInTheRegionsForm) {
    const HintRow rows[] = {
        {"dotted", DottedRegion(), "Not a date. Enter a date like 14.03.2024",
         "Not a time. Enter a time like 18:30"},
        {"US", RegionalFormat("M/d/yy", "h:mm AP", "h:mm:ss AP", "AM", "PM"),
         "Not a date. Enter a date like 3/14/2024", "Not a time. Enter a time like 18:30"},
        {"ISO", RegionalFormat("yyyy-MM-dd", "HH.mm", "HH.mm.ss", "", ""),
         "Not a date. Enter a date like 2024-03-14", "Not a time. Enter a time like 18.30"},
    };
    for (const auto& row : rows) {
        Form1Window window(row.format);
        window.SetFieldColour(EntryField::Date, FieldColour::Red);
        window.SetFieldColour(EntryField::Time, FieldColour::Red);
        EXPECT_EQ(window.Text1[EntryField::Date]->toolTip().toStdString(), row.dateHint)
            << row.region;
        EXPECT_EQ(Description(window.Text1[EntryField::Date]).toStdString(), row.dateHint)
            << row.region;
        EXPECT_EQ(window.Text1[EntryField::Time]->toolTip().toStdString(), row.timeHint)
            << row.region;
        EXPECT_EQ(Description(window.Text1[EntryField::Time]).toStdString(), row.timeHint)
            << row.region;
    }
}

TEST_F(AccessibilityTest, AnInvalidEntrySaysSoUntilTheFieldTurnsBlackAgain) {
    EXPECT_EQ(Description(window->Text1[EntryField::Date]),
              QStringLiteral("Enter Date DD.MM.YYYY"));
    EXPECT_TRUE(Description(window->Text1[EntryField::Time]).isEmpty());

    window->Text1[EntryField::Date]->setText(QStringLiteral("32.13.2024"));
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);  // kept, and red
    EXPECT_EQ(window->Text1[EntryField::Date]->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(Description(window->Text1[EntryField::Date]),
              QStringLiteral("Not a date. Enter a date like 14.03.2024"));
    EXPECT_EQ(window->Text1[EntryField::Date]->toolTip(),
              Description(window->Text1[EntryField::Date]));
    EXPECT_EQ(Name(window->Text1[EntryField::Date]), QStringLiteral("Date"));

    PressKey(Qt::Key_Backspace);  // any change turns it black
    EXPECT_EQ(window->Text1[EntryField::Date]->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(Description(window->Text1[EntryField::Date]),
              QStringLiteral("Enter Date DD.MM.YYYY"));
    EXPECT_EQ(window->Text1[EntryField::Date]->toolTip(), QStringLiteral("Enter Date DD.MM.YYYY"));

    window->Text1[EntryField::Time]->setFocus();
    window->Text1[EntryField::Time]->setText(QStringLiteral("25:00"));
    PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Time]);
    EXPECT_EQ(Description(window->Text1[EntryField::Time]),
              QStringLiteral("Not a time. Enter a time like 18:30"));
    PressKey(Qt::Key_Backspace);
    EXPECT_TRUE(Description(window->Text1[EntryField::Time]).isEmpty());
    EXPECT_TRUE(window->Text1[EntryField::Time]->toolTip().isEmpty());
}

TEST_F(AccessibilityTest, KeyboardAloneEntersStartsAndStops) {
    // Focus in the date field at open; type, Tab, type, Enter starts; Enter stops.
    ASSERT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
    window->Text1[EntryField::Date]->selectAll();
    Type(QStringLiteral("14.3.2030"));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(window->Text1[EntryField::Date]->text(), QStringLiteral("14.03.2030"));
    ASSERT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Time]);
    window->Text1[EntryField::Time]->selectAll();
    Type(QStringLiteral("18:30"));
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(window->txtResult[ResultBox::Minutes]->text().isEmpty());
    // The fields are disabled now: the focus moved on to the button, and Enter stops.
    EXPECT_EQ(QApplication::focusWidget(), window->btnGo);
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(Running());
    // And back to the date field by Tab alone: hours box, minutes box, date field.
    for (int i = 0; i < 3; ++i) PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
}

}  // namespace
}  // namespace orvanne::testing

namespace orvanne::testing {
namespace {

// The events assistive technology would get, by the element they come from.
std::vector<std::pair<QObject*, QAccessible::Event>>* g_events = nullptr;
void Record(QAccessibleEvent* event) {
    if (g_events != nullptr) g_events->emplace_back(event->object(), event->type());
}

// Needs a live accessibility bridge, which Qt only starts on an X display with an AT-SPI bus
// already running: desktop-session.sh atspi sets one up. Elsewhere Qt sends no accessibility
// events at all, and the test is skipped.
TEST_F(AccessibilityTest, TicksRaiseNoEventsOverTheBridge) {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
        GTEST_SKIP() << "no accessibility bridge";
    }
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.03.2030"));
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(Running());
    std::vector<std::pair<QObject*, QAccessible::Event>> events;
    g_events = &events;
    const auto previous = QAccessible::installUpdateHandler(Record);
    for (int second = 0; second < 6; ++second) {
        emit window->tmrCnt.timeout();
        emit window->tmr_lbl.timeout();
        // The ticks above run within one second of the real clock; a second apart, the
        // clock label gets a new text each time.
        window->SetClockText("14.03.2030 18:30:0" + std::to_string(second));
    }
    QAccessible::installUpdateHandler(previous);
    g_events = nullptr;
    const auto from = [&events](QObject* element) {
        return std::count_if(events.begin(), events.end(),
                             [element](const auto& e) { return e.first == element; });
    };
    // The clock changed its text at least six times, silently; a box or the title changes at most
    // once, when a minute passes during the loop.
    EXPECT_FALSE(window->lblTimer->text().isEmpty());
    EXPECT_EQ(from(window->lblTimer), 0);
    for (auto* box : window->txtResult) EXPECT_LE(from(box), 1);
    EXPECT_LE(from(window.get()), 2);
}

}  // namespace
}  // namespace orvanne::testing
