/*
 * Tests Countdown against a recording surface, a manual clock and a fixed-offset zone, so that
 * every caption, box, timer interval, field state and icon it writes can be checked after a
 * scripted run of starts, stops and ticks. Click fills both entry fields and then toggles. Second
 * moves the clock and fires both timers in the window's order, while ClockTicks fires only the
 * clock timer. Parameterized tables cover texts that fail to convert and how the heart animation
 * counts its steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ManualClock.h"
#include "Printers.h"
#include "RecordingSurface.h"
#include "countdown/Countdown.h"
#include "entry/DateText.h"

namespace orvanne {
namespace {

// Heart steps are counted in clock ticks, so the tick strings below are built from this constant
// rather than from a fixed figure.
constexpr int kStep = Countdown::kClockTicksPerHeartStep;

using testing::FixedOffsetZone;
using testing::ManualClock;
using testing::RecordingSurface;

// One window's countdown, idle as the load sequence leaves it (clock timer at 1000 ms),
// on 14 March 2024 at 10:00:00, in a region that writes yyyy-MM-dd and HH:mm.
class CountdownTest : public ::testing::Test {
protected:
    CountdownTest() {
        // The idle countdown is expected to leave the clock timer at 1000 ms, and tests compare
        // against it after stops and failed starts.
        surface.clockInterval = 1000;
        // The idle caption. A running countdown appends " -->  (N min)" to it, for example
        // "Orvanne   -->  (2 min)".
        surface.caption = "Orvanne  ";
    }

    void Click(const std::string& date, const std::string& time) {
        surface.fields[EntryField::Date].text = date;
        surface.fields[EntryField::Time].text = time;
        // The same toggle both starts and stops, so Click starts only when the countdown is idle.
        countdown.ToggleCountdown();
    }
    // One second passes and both timers fire, as they do in the window.
    void Second() {
        clock.MoveOneSecond();
        // The countdown timer fires first, then the clock timer. Tests that must leave out
        // CountdownTick use ClockTicks instead.
        countdown.CountdownTick();
        countdown.ClockTick();
    }
    void ClockTicks(int count) {
        for (int i = 0; i < count; ++i) {
            // Only the clock timer fires here, and it is the one whose ticks the heart steps
            // count.
            clock.MoveOneSecond();
            countdown.ClockTick();
        }
    }

    RecordingSurface surface;
    ManualClock clock;
    FixedOffsetZone zone;
    RegionalFormat region;
    // Built from the four members above, which are declared first so they are constructed before
    // it.
    Countdown countdown{surface, clock, zone, region};
};

TEST_F(CountdownTest, StartAtThePresentMinuteShowsZeroAtOnce) {
    // Targets the present minute, 10:00 on 14 March. The total is 0, so the minutes box shows "0"
    // while the day and hour boxes stay empty.
    Click("2024-03-14", "10:00");

    const CountdownState& state = countdown.State();
    EXPECT_TRUE(state.isRunning);
    EXPECT_EQ(state.target.targetDay, 14);
    EXPECT_EQ(state.target.targetMonth, 3);
    EXPECT_EQ(state.target.targetYear, 2024);
    EXPECT_EQ(state.target.targetHour, 10);
    EXPECT_EQ(state.target.targetMinute, 0);
    EXPECT_EQ(state.iconFrame, 0);

    EXPECT_EQ(surface.caption, "Orvanne   -->  (0 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "", "0"}));
    EXPECT_EQ(surface.buttonCaption, "STOP");
    EXPECT_EQ(surface.countdownInterval, 1000);
    EXPECT_EQ(surface.clockInterval, 1000);
    EXPECT_FALSE(surface.fields[EntryField::Date].enabled);
    EXPECT_FALSE(surface.fields[EntryField::Time].enabled);
    EXPECT_EQ(surface.windowRefreshes, 1);
    EXPECT_EQ(surface.buttonRefreshes, 1);
}

TEST_F(CountdownTest, TicksFollowTheClockPastTheTarget) {
    Click("2024-03-14", "10:02");
    EXPECT_EQ(surface.caption, "Orvanne   -->  (2 min)");
    // Sixty seconds reach 10:01, one minute before the target.
    for (int i = 0; i < 60; ++i) Second();
    EXPECT_EQ(surface.caption, "Orvanne   -->  (1 min)");
    // 150 more seconds reach 10:03:30. Seconds are dropped, so 10:03 minus 10:02 gives -1, the
    // boxes show its magnitude 1, and the countdown keeps running.
    for (int i = 0; i < 150; ++i) Second();  // 10:03:30
    EXPECT_EQ(surface.caption, "Orvanne   -->  (-1 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "", "1"}));
    EXPECT_TRUE(countdown.State().isRunning);
}

TEST_F(CountdownTest, TargetOnAnEarlierDateCountsBackToThatDate) {
    // 12:00 the day before is 22 hours back: -1320 minutes, shown as 22 in the hour box.
    Click("2024-03-13", "12:00");
    EXPECT_EQ(surface.caption, "Orvanne   -->  (-1320 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "22", "0"}));
}

TEST_F(CountdownTest, ADateTextNamingOnlyATimeMeansToday) {
    // A time alone in the date field means 14 March, so 12:30 minus 10:00 gives 150 minutes.
    Click("12:30", "12:30");
    ASSERT_TRUE(countdown.State().isRunning);
    EXPECT_EQ(countdown.State().target.targetDay, 14);
    EXPECT_EQ(countdown.State().target.targetMonth, 3);
    EXPECT_EQ(countdown.State().target.targetYear, 2024);
    EXPECT_EQ(surface.caption, "Orvanne   -->  (150 min)");
}

TEST_F(CountdownTest, TickWhileIdleChangesNothing) {
    // A tick before any start must also do nothing.
    countdown.CountdownTick();
    Click("2024-03-15", "12:30");
    // This second toggle stops the countdown that Click started, so the snapshot below is of the
    // idle window.
    countdown.ToggleCountdown();
    const RecordingSurface before = surface;
    // Ten minutes pass. A running countdown would rewrite its caption, but an idle one must not.
    clock.MoveSeconds(600);
    countdown.CountdownTick();
    EXPECT_EQ(surface.caption, before.caption);
    EXPECT_EQ(surface.captionWrites, before.captionWrites);
    EXPECT_EQ(surface.resultWrites, before.resultWrites);
    EXPECT_FALSE(countdown.State().isRunning);
}

TEST_F(CountdownTest, StopRestoresTheIdleWindowButKeepsTheClockRunning) {
    Click("2024-03-15", "12:30");
    Second();
    countdown.ToggleCountdown();

    EXPECT_FALSE(countdown.State().isRunning);
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(surface.buttonCaption, "GO");
    EXPECT_TRUE(surface.fields[EntryField::Date].enabled);
    EXPECT_TRUE(surface.fields[EntryField::Time].enabled);
    EXPECT_EQ(surface.caption, "Orvanne  ");
    EXPECT_EQ(surface.icon, kPictureX);
    EXPECT_EQ(surface.countdownInterval, 0);
    EXPECT_EQ(surface.clockInterval, 1000);
    // The target stays until the next start overwrites it.
    EXPECT_EQ(countdown.State().target.targetDay, 15);

    const std::string before = surface.clockText;
    // The clock stood at 10:00:01 after the first Second. This call moves it to 10:00:02, and the
    // label must follow even though the countdown is stopped.
    Second();
    EXPECT_NE(surface.clockText, before);
    EXPECT_EQ(surface.clockText, "2024-03-14 10:00:02");
}

TEST_F(CountdownTest, RestartOverwritesTheTargetAndStartsTheHeartsAfresh) {
    Click("2024-03-15", "12:30");
    ClockTicks(kStep);
    ASSERT_EQ(countdown.State().iconFrame, 1);
    countdown.ToggleCountdown();
    // Cleared by hand so that the check below proves the restart sets the countdown interval
    // again.
    surface.countdownInterval = 0;

    Click("2024-03-16", "08:15");
    EXPECT_TRUE(countdown.State().isRunning);
    EXPECT_EQ(countdown.State().target.targetDay, 16);
    EXPECT_EQ(countdown.State().target.targetHour, 8);
    EXPECT_EQ(countdown.State().target.targetMinute, 15);
    EXPECT_EQ(countdown.State().iconFrame, 0);
    EXPECT_EQ(surface.countdownInterval, 1000);
    // 16 March 08:15 seen from 14 March 10:00 is 2880 minus 105, giving 2775 minutes. That is one
    // day (1440) plus 1335, or 22 hours 15 minutes, matching the three boxes below.
    EXPECT_EQ(surface.caption, "Orvanne   -->  (2775 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"1", "22", "15"}));
}

// A start whose text does not convert leaves everything idle; the field at fault shows it.
struct BadStart {
    const char* date;
    const char* time;
    FieldColour dateColour;
    FieldColour timeColour;
    EntryField focused;
};

// Googletest prints a failing parameter through this, naming the two texts tried.
void PrintTo(const BadStart& row, std::ostream* out) {
    *out << "date \"" << row.date << "\", time \"" << row.time << '"';
}

class CountdownBadStart : public CountdownTest, public ::testing::WithParamInterface<BadStart> {};

TEST_P(CountdownBadStart, StaysIdleWithTheFieldRedAndFocused) {
    const BadStart& row = GetParam();
    Click(row.date, row.time);

    EXPECT_FALSE(countdown.State().isRunning);
    // Year 0 shows that the failed start never wrote the target.
    EXPECT_EQ(countdown.State().target.targetYear, 0);
    EXPECT_EQ(surface.fields[EntryField::Date].colour, row.dateColour);
    EXPECT_EQ(surface.fields[EntryField::Time].colour, row.timeColour);
    EXPECT_EQ(surface.focusedField, row.focused);
    EXPECT_TRUE(surface.fields[EntryField::Date].enabled);
    EXPECT_TRUE(surface.fields[EntryField::Time].enabled);
    EXPECT_EQ(surface.countdownInterval, 0);
    EXPECT_EQ(surface.clockInterval, 1000);
    EXPECT_EQ(surface.caption, "Orvanne  ");
    EXPECT_EQ(surface.captionWrites, 0);
    // "Go" rather than the "GO" a stop writes, because the failed start never touched the button.
    EXPECT_EQ(surface.buttonCaption, "Go");
    EXPECT_EQ(surface.resultWrites, 0);
    EXPECT_TRUE(surface.iconHistory.empty());

    // Nothing of the failed start lingers: a tick and a correct start behave as usual.
    countdown.CountdownTick();
    EXPECT_EQ(surface.captionWrites, 0);
    // 12:30 today is 150 minutes out, as any clean start would give.
    Click("2024-03-14", "12:30");
    EXPECT_TRUE(countdown.State().isRunning);
    EXPECT_EQ(surface.caption, "Orvanne   -->  (150 min)");
}

// The rows cover text that is no date, an empty field, 30 February, hour 25 and text that is no
// time. When both fields fail, both turn red, but the date field takes the focus.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountdownBadStart,
    ::testing::Values(
        BadStart{"abc", "12:30", FieldColour::Red, FieldColour::Black, EntryField::Date},
        BadStart{"", "12:30", FieldColour::Red, FieldColour::Black, EntryField::Date},
        BadStart{"2024-02-30", "12:30", FieldColour::Red, FieldColour::Black, EntryField::Date},
        BadStart{"2024-03-14", "25:00", FieldColour::Black, FieldColour::Red, EntryField::Time},
        BadStart{"2024-03-14", "abc", FieldColour::Black, FieldColour::Red, EntryField::Time},
        BadStart{"abc", "", FieldColour::Red, FieldColour::Red, EntryField::Date}),
    [](const auto& info) {
        // Each instance is named from its two texts through NamePart.
        return "Date" + testing::NamePart(info.param.date) + "Time" +
               testing::NamePart(info.param.time);
    });

TEST_F(CountdownTest, AFailedStartAfterAStopKeepsTheOldTarget) {
    Click("2024-03-15", "12:30");
    countdown.ToggleCountdown();
    // 99:99 does not convert, so the target of the stopped countdown stays 15 March 12:30.
    Click("2024-03-16", "99:99");
    EXPECT_FALSE(countdown.State().isRunning);
    EXPECT_EQ(countdown.State().target.targetDay, 15);
    EXPECT_EQ(countdown.State().target.targetMinute, 30);
    EXPECT_EQ(surface.buttonCaption, "GO");
}

// The hearts step on every kStep-th clock tick of a running countdown; ticks while idle do
// not count, and the count runs on across a stop. Steps: 'S' starts, 'X' stops, '.' is one
// clock tick; the pictures are every icon set, the stop's heart "X" (10) included.
struct TickRow {
    const char* name;
    std::string steps;
    std::vector<int> pictures;
};
void PrintTo(const TickRow& row, std::ostream* out) { *out << row.name; }

class CountdownTicks : public CountdownTest, public ::testing::WithParamInterface<TickRow> {};

// So many clock ticks, as steps.
std::string Ticks(int count) { return std::string(static_cast<std::size_t>(count), '.'); }

TEST_P(CountdownTicks, StepTheHeartsEveryFewRunningTicks) {
    for (const char step : GetParam().steps) {
        // Each 'S' clicks the same convertible target, 15 March 12:30, so every start in a row
        // succeeds.
        if (step == 'S') Click("2024-03-15", "12:30");
        if (step == 'X') countdown.ToggleCountdown();
        if (step == '.') ClockTicks(1);
    }
    EXPECT_EQ(surface.iconHistory, GetParam().pictures);
}

// In TheCountSurvivesAStop, kStep-1 running ticks show nothing and the stop shows kPictureX. The
// five idle ticks add nothing, and the one tick after the restart completes kStep running ticks,
// giving picture 1. NineHearts shows the cycle: ten steps run 1 to 9, then wrap back to 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, CountdownTicks,
    ::testing::Values(TickRow{"OneTickShortShowsNothing", "S" + Ticks(kStep - 1), {}},
                      TickRow{"NineHeartsThenTheFirstAgain",
                              "S" + Ticks(10 * kStep),
                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
                      TickRow{"TheCountSurvivesAStop",
                              "S" + Ticks(kStep - 1) + "X" + Ticks(5) + "S.",
                              {kPictureX, 1}},
                      TickRow{"IdleTicksDoNotCount", Ticks(5) + "S" + Ticks(kStep), {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountdownTest, TheAnimationNeverShowsTheStoppedHeart) {
    Click("2024-03-15", "12:30");
    // A hundred steps wrap the cycle of nine many times, yet the stopped heart must never appear.
    ClockTicks(kStep * 100);
    ASSERT_EQ(surface.iconHistory.size(), 100u);
    EXPECT_TRUE(std::all_of(surface.iconHistory.begin(), surface.iconHistory.end(),
                            [](int picture) { return picture >= 1 && picture <= 9; }));
}

// The once-a-second work writes only texts that changed: the caption and boxes move once
// a minute, and then only the boxes whose figure moved.
TEST_F(CountdownTest, TicksWriteOnlyWhatChanged) {
    Click("2024-03-14", "12:30");  // 150 min: "", "2", "30"
    const int captions = surface.captionWrites;
    const int results = surface.resultWrites;
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(results, 3);

    // These 59 seconds stay within 10:00, so neither the caption nor any box is written.
    for (int i = 0; i < 59; ++i) Second();
    EXPECT_EQ(surface.captionWrites, captions);
    EXPECT_EQ(surface.resultWrites, results);

    Second();  // 10:01: 149 min
    EXPECT_EQ(surface.caption, "Orvanne   -->  (149 min)");
    EXPECT_EQ(surface.captionWrites, captions + 1);
    // Going from 2:30 to 2:29 changes only the minutes box, so there is one result write, not
    // three.
    EXPECT_EQ(surface.resultWrites, results + 1);
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "2", "29"}));

    // The clock label once per second, not again within the same second.
    const int clocks = surface.clockWrites;
    // The clock has not moved since the last tick, so the label must not be written again.
    countdown.ClockTick();
    EXPECT_EQ(surface.clockWrites, clocks);
}

// After a stop the caption and boxes were rewritten, so the next start writes its readout in
// full even where the figures equal those of the countdown before.
TEST_F(CountdownTest, ARestartWritesItsFirstReadoutInFull) {
    Click("2024-03-14", "12:30");
    // The stop blanks the three boxes, so the restart's "", "2", "30" all differ from what is
    // shown, and all three are written.
    countdown.ToggleCountdown();
    const int results = surface.resultWrites;
    Click("2024-03-14", "12:30");
    EXPECT_EQ(surface.resultWrites, results + 3);
    EXPECT_EQ(surface.caption, "Orvanne   -->  (150 min)");
    EXPECT_EQ(surface.results, (std::array<std::string, 3>{"", "2", "30"}));
}

}  // namespace
}  // namespace orvanne
