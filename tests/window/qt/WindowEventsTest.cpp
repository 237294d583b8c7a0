// The window's events as a person causes them: keys and clicks through the window's
// QWindow, focus checks on leaving a field, Enter as the default button, closing.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

#include "WindowFixture.h"

namespace orvanne::testing {
namespace {

using EventsTest = WindowTest;

// Reads the Active text colour. These tests use black (0,0,0) for a field that is unchecked or
// valid, and red (255,0,0) for one whose check failed.
QColor TextColour(const QLineEdit* field) {
    return field->palette().color(QPalette::Active, QPalette::Text);
}

TEST_F(EventsTest, OpensLoadedWithTheDateFieldFocused) {
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanne  "));
    EXPECT_FALSE(window->Text1[EntryField::Date]->text().isEmpty());  // today's date
    EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral("00:00"));
    EXPECT_EQ(window->btnGo->text(), QStringLiteral("Go"));
    EXPECT_TRUE(window->tmr_lbl.IsRunning());
    EXPECT_FALSE(window->tmrCnt.IsRunning());
}

// The order starts from the date field, which has the focus at opening, and wraps back to it. The
// days result box never appears in the order. After the wrap, Backtab goes back to the minutes
// box.
TEST_F(EventsTest, TabFollowsTheFocusOrderAndPassesOverTheDisabledDaysBox) {
    const std::vector<QWidget*> order{
        window->Text1[EntryField::Time], window->btnGo, window->txtResult[ResultBox::Hours],
        window->txtResult[ResultBox::Minutes], window->Text1[EntryField::Date]};
    for (QWidget* next : order) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    PressKey(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window->txtResult[ResultBox::Minutes]);
}

// A valid "7:5" is written back padded to two digits a part, as "07:05". The focus then moves on
// normally.
TEST_F(EventsTest, LeavingAFieldByTabRewritesAValidEntry) {
    window->Text1[EntryField::Time]->setFocus();
    window->Text1[EntryField::Time]->setText(QStringLiteral("7:5"));
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral("07:05"));
    EXPECT_EQ(TextColour(window->Text1[EntryField::Time]), QColor(0, 0, 0));
    EXPECT_EQ(QApplication::focusWidget(), window->btnGo);
}

// Each pass sets the focus and text again, so both directions start from the same state.
TEST_F(EventsTest, AnInvalidEntryTurnsRedAndKeepsTheFocusOnTabAndShiftTab) {
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        window->Text1[EntryField::Time]->setFocus();
        window->Text1[EntryField::Time]->setText(QStringLiteral("25:00"));
        PressKey(key);
        EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Time]);
        EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral("25:00"));
        EXPECT_EQ(TextColour(window->Text1[EntryField::Time]), QColor(255, 0, 0));
    }
    // The first keystroke into the red field turns it black again.
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(TextColour(window->Text1[EntryField::Time]), QColor(0, 0, 0));
}

// The two spies show that the click was held back before it reached the button. It was not just
// ignored after the button received it.
TEST_F(EventsTest, AClickOnGoFromAnInvalidFieldNeitherMovesTheFocusNorStarts) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("32.13.2024"));
    QSignalSpy pressed(window->btnGo, &QPushButton::pressed);
    QSignalSpy released(window->btnGo, &QPushButton::released);
    ClickOn(window->btnGo);
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
    EXPECT_EQ(TextColour(window->Text1[EntryField::Date]), QColor(255, 0, 0));
    EXPECT_FALSE(Running());
    EXPECT_EQ(window->btnGo->text(), QStringLiteral("Go"));
    // Neither the press nor its release reached the button.
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
}

// The click is refused both for a focusable entry field and for a result box.
TEST_F(EventsTest, AClickOnAnotherFieldFromAnInvalidFieldKeepsTheFocus) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("abc"));
    ClickOn(window->Text1[EntryField::Time]);
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
    ClickOn(window->txtResult[ResultBox::Minutes]);
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Date]);
}

// These three take no focus. The date field therefore keeps it without being checked and stays
// black, even though "abc" is invalid.
TEST_F(EventsTest, AClickOnWhatTakesNoFocusRunsNoCheck) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("abc"));
    for (const QWidget* element : {static_cast<QWidget*>(window->Label2[ResultBox::Days]),
                                   static_cast<QWidget*>(window->lblTimer),
                                   static_cast<QWidget*>(window->txtResult[ResultBox::Days])}) {
        ClickOn(element);
        EXPECT_EQ(TextColour(window->Text1[EntryField::Date]), QColor(0, 0, 0))
            << element->objectName().toStdString();
    }
}

// On leaving, the date field is rewritten from "14.3.2030" to "14.03.2030". The button reads
// "STOP" while running and "GO" after stopping, not the "Go" it had at opening.
TEST_F(EventsTest, AClickOnGoFromAValidFieldStartsAndASecondClickStops) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.3.2030"));
    window->Text1[EntryField::Time]->setText(QStringLiteral("18:30"));
    ClickOn(window->btnGo);
    EXPECT_TRUE(Running());
    EXPECT_EQ(window->Text1[EntryField::Date]->text(),
              QStringLiteral("14.03.2030"));  // checked on leaving
    EXPECT_EQ(window->btnGo->text(), QStringLiteral("STOP"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Orvanne   -->  (")));
    EXPECT_FALSE(window->Text1[EntryField::Date]->isEnabled());
    EXPECT_TRUE(window->tmrCnt.IsRunning());

    ClickOn(window->btnGo);
    EXPECT_FALSE(Running());
    EXPECT_EQ(window->btnGo->text(), QStringLiteral("GO"));
    EXPECT_TRUE(window->Text1[EntryField::Date]->isEnabled());
    EXPECT_FALSE(window->tmrCnt.IsRunning());
    // Stopping puts the X picture back as the window icon.
    EXPECT_EQ(window->IconPicture(), kPictureX);
}

// Return first checks the field, then acts as the default button. Starting disables the field,
// which pushes the focus onto the button.
TEST_F(EventsTest, EnterInAValidFieldChecksItThenPressesGo) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.3.2030"));
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(Running());
    EXPECT_EQ(window->Text1[EntryField::Date]->text(), QStringLiteral("14.03.2030"));
    // Disabling the focused field moved the focus without a check of its own.
    EXPECT_EQ(TextColour(window->Text1[EntryField::Date]), QColor(0, 0, 0));
    // The keypad Enter key, now pressed on the button, stops the countdown again.
    PressKey(Qt::Key_Enter);  // the keypad's Enter, now on the button
    EXPECT_FALSE(Running());
}

TEST_F(EventsTest, EnterInAnInvalidFieldStartsNothing) {
    window->Text1[EntryField::Time]->setFocus();
    window->Text1[EntryField::Time]->setText(QStringLiteral("abc"));
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(Running());
    EXPECT_EQ(QApplication::focusWidget(), window->Text1[EntryField::Time]);
    EXPECT_EQ(TextColour(window->Text1[EntryField::Time]), QColor(255, 0, 0));
}

TEST_F(EventsTest, SpaceOnTheButtonPressesIt) {
    window->btnGo->setFocus();
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(Running());
}

TEST_F(EventsTest, EscapeDoesNotCloseTheWindow) {
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    // Closing saves the entries, so an empty settings text shows the window was never closed.
    EXPECT_TRUE(SettingsText().isEmpty());
}

// The text is invalid, yet it stays black: only a focus change caused by the person triggers the
// check.
TEST_F(EventsTest, DisablingTheFocusedFieldRunsNoCheck) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("not a date"));
    window->SetFieldEnabled(EntryField::Date, false);
    EXPECT_NE(QApplication::focusWidget(), window->Text1[EntryField::Date]);
    EXPECT_EQ(TextColour(window->Text1[EntryField::Date]), QColor(0, 0, 0));
}

// The sixth typed character of "12:345" is dropped. A character typed at position 2 of the full
// field is refused and leaves the cursor where it was. A text set by the program is cut to five
// characters too.
TEST_F(EventsTest, TheTimeFieldHoldsAtMostFiveCharacters) {
    window->Text1[EntryField::Time]->setFocus();
    window->Text1[EntryField::Time]->clear();
    Type(QStringLiteral("12:345"));
    EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral("12:34"));
    // Typed in the middle of a full field, a character is refused where it stands.
    window->Text1[EntryField::Time]->setCursorPosition(2);
    Type(QStringLiteral("9"));
    EXPECT_EQ(window->Text1[EntryField::Time]->text(), QStringLiteral("12:34"));
    EXPECT_EQ(window->Text1[EntryField::Time]->cursorPosition(), 2);
    window->SetFieldText(EntryField::Time, "18:30:10");
    EXPECT_EQ(window->FieldText(EntryField::Time), "18:30");
}

// The box takes the focus but takes neither typing nor deletion: "12" stays.
TEST_F(EventsTest, TheResultBoxesTakeNoTyping) {
    window->txtResult[ResultBox::Hours]->setText(QStringLiteral("12"));
    ClickOn(window->txtResult[ResultBox::Hours]);
    ASSERT_EQ(QApplication::focusWidget(), window->txtResult[ResultBox::Hours]);
    Type(QStringLiteral("5"));
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(window->txtResult[ResultBox::Hours]->text(), QStringLiteral("12"));
}

// A paste as a person makes it, into the field as it stands.
void Paste(QLineEdit* field, const QString& text) {
    // This replaces whatever the clipboard held, and the paste goes in at the field's cursor.
    QApplication::clipboard()->setText(text);
    field->paste();
}

// Line breaks are removed before the five-character cut. "18:\r\n30\n" therefore becomes "18:30",
// and the limit is not used up by the break characters. After a "1" already in the field, only
// four pasted characters fit. For Adlam digits the cut counts characters, not UTF-16 units, so it
// never splits a surrogate pair.
TEST_F(EventsTest, PastedLineBreaksGoBeforeTheLimitCuts) {
    struct Case {
        EntryField field;
        const char* before;
        const char* arriving;
        const char* after;
    };
    const Case cases[] = {
        {EntryField::Time, "", "\n18:30", "18:30"},
        {EntryField::Time, "", "18:\r\n30\n", "18:30"},
        {EntryField::Time, "", "18:30:10", "18:30"},  // a paste too long is cut
        {EntryField::Time, "1", "8:30:10", "18:30"},
        {EntryField::Date, "", "14.03.\r\n2024\n", "14.03.2024"},
        // Adlam digits lie beyond the first plane: five characters in nine UTF-16 units.
        {EntryField::Time, "", "𞥑𞥘:𞥓𞥐", "𞥑𞥘:𞥓𞥐"},
        {EntryField::Time, "", "𞥑𞥘:𞥓𞥐𞥐", "𞥑𞥘:𞥓𞥐"},
        {EntryField::Time, "1", "𞥘:𞥓0𞥐", "1𞥘:𞥓0"},
    };
    for (const Case& c : cases) {
        QLineEdit* field = window->Text1[c.field];
        field->setText(QString::fromUtf8(c.before));
        // The cursor goes to the end with nothing selected, so the paste appends to the text
        // already there.
        field->end(false);
        Paste(field, QString::fromUtf8(c.arriving));
        EXPECT_EQ(field->text().toStdString(), c.after) << c.arriving;
    }
    // A text the program sets is cut between characters too.
    window->SetFieldText(EntryField::Time, "1𞥘:𞥓𞥐𞥐");
    EXPECT_EQ(window->FieldText(EntryField::Time), "1𞥘:𞥓𞥐");
    // A line break in a text set by the program is removed as well: "1\n2" becomes "12".
    window->Text1[EntryField::Date]->setText(QStringLiteral("1\n2"));
    EXPECT_EQ(window->FieldText(EntryField::Date), "12");
}

// A paste of 100000 sevens is cut to 1023. With 1000 sevens plus "end" (1003 characters), only 20
// of the 5000 pasted x's fit at position 10. The text after the cursor is kept, which gives 10 +
// 20 + 990 + 3 = 1023 characters with the cursor at 30.
TEST_F(EventsTest, TheDateFieldHoldsAtMost1023Characters) {
    QLineEdit* field = window->Text1[EntryField::Date];
    field->clear();
    Paste(field, QString(100000, u'7'));
    EXPECT_EQ(field->text(), QString(1023, u'7'));
    // Full, it takes no more keys, and a paste in the middle keeps what follows it.
    field->setFocus();
    Type(QStringLiteral("89"));
    EXPECT_EQ(field->text(), QString(1023, u'7'));
    field->setText(QString(1000, u'7') + QStringLiteral("end"));
    field->setCursorPosition(10);
    Paste(field, QString(5000, u'x'));
    EXPECT_EQ(field->text(),
              QString(10, u'7') + QString(20, u'x') + QString(990, u'7') + QStringLiteral("end"));
    EXPECT_EQ(field->cursorPosition(), 30);
}

TEST_F(EventsTest, ClosingSavesTheEntriesEvenWhileRunningAndNeverAsks) {
    window->Text1[EntryField::Date]->setText(QStringLiteral("14.03.2030"));
    window->Text1[EntryField::Time]->setText(QStringLiteral("18:30"));
    window->btnGo->click();
    ASSERT_TRUE(Running());
    // close returns true at once, with no question asked, even while the countdown runs.
    EXPECT_TRUE(window->close());
    const QString saved = SettingsText();
    EXPECT_TRUE(saved.contains(QStringLiteral("Day=14.03.2030"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Time=18:30"))) << saved.toStdString();
    // Closing stops both the countdown timer and the clock timer.
    EXPECT_FALSE(window->tmrCnt.IsRunning());
    EXPECT_FALSE(window->tmr_lbl.IsRunning());
}

TEST_F(EventsTest, TheIconShowsTheAskedPicture) {
    EXPECT_EQ(window->IconPicture(), 0);
    window->SetIcon(3);
    EXPECT_EQ(window->IconPicture(), 3);
    EXPECT_EQ(window->windowIcon().cacheKey(), window->ilX.Picture(3).cacheKey());
    // The key "X" selects picture 10, the same number that PictureCount reports.
    window->SetIconKey("X");
    EXPECT_EQ(window->IconPicture(), 10);
    EXPECT_EQ(window->PictureCount(), 10);
}

}  // namespace
}  // namespace orvanne::testing
