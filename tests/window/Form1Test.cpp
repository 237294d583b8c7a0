#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InMemorySettings.h"
#include "ManualClock.h"
#include "Printers.h"
#include "RecordingSurface.h"
#include "entry/DateText.h"
#include "window/Form1.h"

namespace orvanne {
namespace {

using testing::FixedOffsetZone;
using testing::InMemorySettings;
using testing::ManualClock;
using testing::RecordingSurface;

// The window's handlers on 14 March 2024 at 10:00:00, in a region that writes yyyy-MM-dd.
class Form1Test : public ::testing::Test {
protected:
    // The fields that a fresh window would load from what was saved.
    EntryTexts Reopened() const { return LoadSettings(settings); }

    RecordingSurface surface;
    ManualClock clock;
    FixedOffsetZone zone;
    InMemorySettings settings;
    std::vector<std::string> notices;
    Form1 form{surface,  clock,
               zone,     RegionalFormat{},
               settings, [this](const std::string& line) { notices.push_back(line); }};

    // Another copy of the program on the same settings file.
    struct Copy {
        explicit Copy(Form1Test& test)
            : form{surface,
                   test.clock,
                   test.zone,
                   RegionalFormat{},
                   test.settings,
                   [&test](const std::string& line) { test.notices.push_back(line); }} {}
        RecordingSurface surface;
        Form1 form;
    };
};

TEST_F(Form1Test, LoadStartTicksStopAndCloseSavesTheEntries) {
    settings.text = "[General]\nDay=2024-03-15\nTime=12:30\n";

    form.Form_Load();
    EXPECT_EQ(surface.caption, "Orvanne  ");
    EXPECT_EQ(surface.fields[EntryField::Date].text, "2024-03-15");
    EXPECT_EQ(surface.fields[EntryField::Time].text, "12:30");
    EXPECT_EQ(surface.countdownInterval, 0);
    EXPECT_EQ(surface.clockInterval, 1000);
    EXPECT_EQ(surface.buttonCaption, "Go");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "", ""}));

    // The clock label runs from the first second, before any start.
    clock.MoveOneSecond();
    form.tmr_lbl_Timer();
    EXPECT_EQ(surface.clockText, "2024-03-14 10:00:01");

    form.btnGo_Click();
    EXPECT_TRUE(form.Counter().State().isRunning);
    EXPECT_EQ(surface.caption, "Orvanne   -->  (1590 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"1", "2", "30"}));
    EXPECT_EQ(surface.buttonCaption, "STOP");
    EXPECT_EQ(surface.countdownInterval, 1000);

    for (int second = 0; second < 90; ++second) {
        clock.MoveOneSecond();
        form.tmrCnt_Timer();
        form.tmr_lbl_Timer();
    }
    EXPECT_EQ(surface.caption, "Orvanne   -->  (1589 min)");  // 10:01:31
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"1", "2", "29"}));
    EXPECT_EQ(surface.clockText, "2024-03-14 10:01:31");
    // One step of the heart every few seconds, through pictures 1 to 9 and round again.
    const int steps = 90 / Countdown::kClockTicksPerHeartStep;
    EXPECT_EQ(surface.icon, (steps - 1) % 9 + 1);

    form.btnGo_Click();
    EXPECT_FALSE(form.Counter().State().isRunning);
    EXPECT_EQ(surface.caption, "Orvanne  ");
    EXPECT_EQ(surface.icon, kPictureX);
    EXPECT_EQ(surface.buttonCaption, "GO");
    EXPECT_EQ(surface.clockInterval, 1000);

    surface.fields[EntryField::Time].text = "18:45";
    form.Form_Unload();
    const EntryTexts next = Reopened();
    EXPECT_EQ(next.day, "2024-03-15");
    EXPECT_EQ(next.time, "18:45");
}

TEST_F(Form1Test, LoadFillsEmptyFieldsWithTodayAndMidnight) {
    form.Form_Load();
    EXPECT_EQ(surface.fields[EntryField::Date].text, "2024-03-14");
    EXPECT_EQ(surface.fields[EntryField::Time].text, "00:00");

    settings.text = "[General]\nTime=07:15\n";
    form.Form_Load();
    EXPECT_EQ(surface.fields[EntryField::Date].text, "2024-03-14");
    EXPECT_EQ(surface.fields[EntryField::Time].text, "07:15");

    // A saved time longer than the field holds shows its first five characters.
    settings.text = "[General]\nTime=18:30:45 and more\n";
    form.Form_Load();
    EXPECT_EQ(surface.fields[EntryField::Time].text, "18:30");
}

TEST_F(Form1Test, AnInvalidSavedEntryCannotStartACountdown) {
    settings.text = "[General]\nDay=not a date\nTime=12:30\n";
    form.Form_Load();
    form.btnGo_Click();
    EXPECT_FALSE(form.Counter().State().isRunning);
    EXPECT_EQ(surface.fields[EntryField::Date].colour, FieldColour::Red);
    EXPECT_EQ(surface.focusedField, EntryField::Date);
    EXPECT_EQ(surface.caption, "Orvanne  ");
}

TEST_F(Form1Test, ClosingDuringACountdownSavesTheFieldsAsTheyStand) {
    form.Form_Load();
    surface.fields[EntryField::Date].text = "2024-03-20";
    surface.fields[EntryField::Time].text = "09:00";
    form.btnGo_Click();
    ASSERT_FALSE(surface.fields[EntryField::Date].enabled);

    form.Form_Unload();
    const EntryTexts next = Reopened();
    EXPECT_EQ(next.day, "2024-03-20");
    EXPECT_EQ(next.time, "09:00");
}

TEST_F(Form1Test, ACloseThatCannotSaveStillCloses) {
    settings.text = "[General]\nDay=2024-03-15\nTime=12:30\n";
    settings.failWrites = true;
    form.Form_Load();
    surface.fields[EntryField::Time].text = "18:45";
    EXPECT_NO_THROW(form.Form_Unload());
    EXPECT_GE(settings.writes, 1);
    EXPECT_EQ(settings.text, "[General]\nDay=2024-03-15\nTime=12:30\n");
}

TEST_F(Form1Test, ValidateRewritesAGoodEntryAndKeepsTheFocusOnABadOne) {
    form.Form_Load();

    surface.fields[EntryField::Time].text = "7:5";
    EXPECT_FALSE(form.Text1_Validate(EntryField::Time));
    EXPECT_EQ(surface.fields[EntryField::Time].text, "07:05");
    EXPECT_EQ(surface.fields[EntryField::Time].colour, FieldColour::Black);

    surface.fields[EntryField::Time].text = "25:00";
    EXPECT_TRUE(form.Text1_Validate(EntryField::Time));
    EXPECT_EQ(surface.fields[EntryField::Time].text, "25:00");
    EXPECT_EQ(surface.fields[EntryField::Time].colour, FieldColour::Red);

    form.Text1_Change(EntryField::Time);
    EXPECT_EQ(surface.fields[EntryField::Time].colour, FieldColour::Black);

    surface.fields[EntryField::Date].text = "";
    EXPECT_TRUE(form.Text1_Validate(EntryField::Date));
    EXPECT_EQ(surface.fields[EntryField::Date].colour, FieldColour::Red);

    surface.fields[EntryField::Date].text = "2024-3-9";
    EXPECT_FALSE(form.Text1_Validate(EntryField::Date));
    EXPECT_EQ(surface.fields[EntryField::Date].text, "2024-03-09");
}

// The program can end without a close (the display dies and takes it along), so what the user
// committed is in the file before that: a checked entry and every press of the button.
TEST_F(Form1Test, CommittedEntriesAreSavedBeforeAnyClose) {
    settings.text = "[Other]\nx=1\n[General]\nDay=2024-03-15\nTime=12:30\n";
    form.Form_Load();
    const int loaded = settings.writes;

    surface.fields[EntryField::Date].text = "2024-3-20";
    ASSERT_FALSE(form.Text1_Validate(EntryField::Date));
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "12:30"}));

    // An invalid entry keeps the focus and is not yet the user's.
    surface.fields[EntryField::Time].text = "25:00";
    ASSERT_TRUE(form.Text1_Validate(EntryField::Time));
    EXPECT_EQ(Reopened().time, "12:30");

    surface.fields[EntryField::Time].text = "18:30";
    form.btnGo_Click();
    ASSERT_TRUE(form.Counter().State().isRunning);
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "18:30"}));
    EXPECT_EQ(settings.writes, loaded + 2);

    // STOP with nothing changed, and a field checked again as it stands, write nothing.
    form.btnGo_Click();
    EXPECT_FALSE(form.Text1_Validate(EntryField::Date));
    form.Form_Unload();
    EXPECT_EQ(settings.writes, loaded + 2);
    EXPECT_TRUE(settings.text.starts_with("[Other]\nx=1\n[General]\n")) << settings.text;
}

// Copy B, untouched since it opened, must not undo what copy A saved meanwhile: whatever
// the file held when B opened, and whatever B does that saves.
TEST_F(Form1Test, AnUntouchedCopyLeavesWhatAnotherCopySaved) {
    struct Untouched {
        const char* name;
        std::function<void(Copy&)> act;
    };
    const std::vector<Untouched> untouched = {
        {"Go", [](Copy& b) { b.form.btnGo_Click(); }},
        {"Go and STOP",
         [](Copy& b) {
             b.form.btnGo_Click();
             b.form.btnGo_Click();
         }},
        {"leaving the fields as they were",
         [](Copy& b) {
             for (const EntryField field : kEntryFields) b.form.Text1_Validate(field);
         }},
        {"closing", [](Copy& b) { b.form.Form_Unload(); }},
    };
    // The date as B's region writes it differs from the file's: B's check rewrites it.
    for (const std::string opened : {"", "[General]\nDay=2024-3-15\nTime=00:00\n"}) {
        for (const Untouched& action : untouched) {
            SCOPED_TRACE(std::string(action.name) + (opened.empty() ? ", no file" : ", a file"));
            settings.text = opened;
            Copy a(*this);
            Copy b(*this);
            a.form.Form_Load();
            b.form.Form_Load();

            a.surface.fields[EntryField::Date].text = "2024-03-20";
            a.surface.fields[EntryField::Time].text = "18:30";
            ASSERT_FALSE(a.form.Text1_Validate(EntryField::Time));
            ASSERT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "18:30"}));
            const std::string saved = settings.text;

            action.act(b);
            EXPECT_EQ(settings.text, saved);
        }
    }
    EXPECT_EQ(notices, std::vector<std::string>{});
}

TEST_F(Form1Test, EachCopyWritesOnlyTheEntriesItsUserChangedAndTheLaterSaveWins) {
    settings.text = "[General]\nDay=2024-03-15\nTime=12:30\n";
    Copy a(*this);
    Copy b(*this);
    a.form.Form_Load();
    b.form.Form_Load();

    a.surface.fields[EntryField::Time].text = "18:30";
    a.form.btnGo_Click();
    b.surface.fields[EntryField::Date].text = "2024-03-20";
    ASSERT_FALSE(b.form.Text1_Validate(EntryField::Date));
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "18:30"}));

    // Both changed the time: the later save counts, and the earlier copy, untouched since
    // its own save, leaves it.
    b.surface.fields[EntryField::Time].text = "19:00";
    b.form.Form_Unload();
    a.form.btnGo_Click();
    a.form.Form_Unload();
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "19:00"}));

    // A change in the earlier copy after that is a change again.
    a.surface.fields[EntryField::Time].text = "20:15";
    a.form.Form_Unload();
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-20", .time = "20:15"}));
}

// The texts the window starts with reach a file that has none for them, untouched or not.
TEST_F(Form1Test, ClosingFillsTheEntriesTheFileLacks) {
    form.Form_Load();
    form.Form_Unload();
    EXPECT_EQ(settings.text, "[General]\nDay=2024-03-14\nTime=00:00\n");

    settings.text = "[General]\nTime=\nDay=1.1.2025\n";
    form.Form_Load();
    form.Form_Unload();
    EXPECT_EQ(settings.text, "[General]\nDay=1.1.2025\nTime=00:00\n");
}

// A save that fails says so in one notice, and the next save tries again; the ticks in
// between say nothing.
TEST_F(Form1Test, AFailedSaveSaysSoOnceAndTheNextSaveTriesAgain) {
    settings.text = "[General]\nDay=2024-03-15\nTime=12:30\n";
    form.Form_Load();
    settings.failWrites = true;

    surface.fields[EntryField::Time].text = "18:45";
    ASSERT_FALSE(form.Text1_Validate(EntryField::Time));
    EXPECT_EQ(notices,
              std::vector<std::string>{"cannot save the settings: No space left on device"});
    for (int second = 0; second < 120; ++second) {
        clock.MoveOneSecond();
        form.tmr_lbl_Timer();
    }
    EXPECT_EQ(notices.size(), 1u);

    form.btnGo_Click();
    ASSERT_TRUE(form.Counter().State().isRunning);
    for (int second = 0; second < 120; ++second) {
        clock.MoveOneSecond();
        form.tmrCnt_Timer();
        form.tmr_lbl_Timer();
    }
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(Reopened().time, "12:30");

    // Room again: STOP saves the change that the failed saves lost.
    settings.failWrites = false;
    form.btnGo_Click();
    EXPECT_EQ(Reopened(), (EntryTexts{.day = "2024-03-15", .time = "18:45"}));
    EXPECT_EQ(notices.size(), 2u);
}

}  // namespace
}  // namespace orvanne
