// A year of the window's life in one test: the two timers fire as the window fires them,
// the clock passes every midnight and both daylight-saving changes of Europe/Berlin, is set
// back an hour and forward a day now and then, and countdowns are started and stopped with
// targets near and far. After every tick the readout is compared with a reference worked
// out apart from the program, and the window's state must agree with itself.
//
// Every second of the year through the program costs about a minute (1.4 us a tick, more
// under the sanitizers), so by default the seconds are ticked one by one only where
// something happens: ten minutes around each midnight, the nights of the two changes, and
// ten minutes after each jump of the clock, start and stop. In between the clock moves 61
// seconds a tick, which lands on every second of the minute in turn. Set
// ORVANNE_SOAK_EVERY_SECOND=1 to tick all 31,622,400 seconds. Under the sanitizers, which
// slow each tick twentyfold and are there to catch memory and arithmetic faults rather
// than to count more ticks, the windows are two minutes and the step 601 seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "InMemorySettings.h"
#include "ManualClock.h"
#include "RecordingSurface.h"
#include "TzGuard.h"
#include "countdown/Clock.h"
#include "window/Form1.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVANNE_SOAK_LIGHT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANNE_SOAK_LIGHT 1
#endif
#endif

namespace orvanne {
namespace {

#ifdef ORVANNE_SOAK_LIGHT
constexpr std::int64_t kWindow = 120;  // seconds ticked one by one around each event
constexpr std::int64_t kStep = 601;    // between them
#else
constexpr std::int64_t kWindow = 600;
constexpr std::int64_t kStep = 61;
#endif

using testing::InMemorySettings;
using testing::ManualClock;
using testing::RecordingSurface;
using testing::TzGuard;

// --- The reference: Berlin's offset by the European rule, on days counted from scratch. ---

std::int64_t DayNumber(std::int64_t year, int month, int day) {
    // Days from 1970-01-01, by the shifted-year formula (March first, so the leap day is last).
    if (month <= 2) {
        --year;
        month += 12;
    }
    return 365 * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day - 1 -
           719468;
}

// The last Sunday of a month, as a day number (1970-01-01 was a Thursday).
std::int64_t LastSunday(int year, int month, int days) {
    const std::int64_t last = DayNumber(year, month, days);
    const std::int64_t weekday = ((last + 4) % 7 + 7) % 7;  // 0 is Sunday
    return last - weekday;
}

// Summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of
// October, as the European Union has had it since 1996.
std::int64_t BerlinOffset(std::int64_t utc, int year) {
    const std::int64_t start = LastSunday(year, 3, 31) * 86400 + 3600;
    const std::int64_t end = LastSunday(year, 10, 31) * 86400 + 3600;
    return utc >= start && utc < end ? 7200 : 3600;
}

struct Wall {
    int year, month, day, hour, minute, second;
};

Wall WallOf(std::int64_t seconds) {
    const std::int64_t dayNumber = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t rest = seconds - dayNumber * 86400;
    // The date by stepping whole years and months; the last one is kept, as most ticks
    // fall on the same day as the one before.
    static std::int64_t lastDay = -1;
    static int year = 1970, month = 1, day = 1;
    if (dayNumber != lastDay) {
        lastDay = dayNumber;
        std::int64_t days = dayNumber;
        year = 1970;
        while (days >= DayNumber(year + 1, 1, 1) - DayNumber(year, 1, 1)) {
            days -= DayNumber(year + 1, 1, 1) - DayNumber(year, 1, 1);
            ++year;
        }
        month = 1;
        for (;; ++month) {
            const std::int64_t length =
                DayNumber(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
                DayNumber(year, month, 1);
            if (days < length) break;
            days -= length;
        }
        day = static_cast<int>(days) + 1;
    }
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

// The instant of a Berlin wall-clock minute that is neither skipped nor repeated.
std::int64_t BerlinInstant(const Wall& wall) {
    const std::int64_t asUtc =
        DayNumber(wall.year, wall.month, wall.day) * 86400 + wall.hour * 3600 + wall.minute * 60;
    for (const std::int64_t offset : {3600, 7200}) {
        if (BerlinOffset(asUtc - offset, wall.year) == offset) return asUtc - offset;
    }
    ADD_FAILURE() << "a target in a skipped hour was drawn";
    return asUtc;
}

std::string Two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string DateText(const Wall& w) {
    return std::to_string(w.year) + "-" + Two(w.month) + "-" + Two(w.day);
}

CountdownReadout ExpectedReadout(std::int64_t targetInstant, std::int64_t now) {
    // Berlin's offsets are whole hours, so the local minute starts on a UTC minute.
    const std::int64_t nowMinute = now >= 0 ? now / 60 : (now - 59) / 60;
    const std::int64_t total = targetInstant / 60 - nowMinute;
    const std::int64_t size = total < 0 ? -total : total;
    CountdownReadout readout;
    readout.captionText = "Orvanne   -->  (" + std::to_string(total) + " min)";
    if (size >= 1440) readout.daysText = std::to_string(size / 1440);
    if (size >= 60) readout.hoursText = std::to_string(size % 1440 / 60);
    readout.minutesText = std::to_string(size % 60);
    return readout;
}

// --- The simulation. ---

class Year {
public:
    Year()
        : form_(surface_, clock_, zone_, RegionalFormat{}, settings_,
                [](const std::string& line) { ADD_FAILURE() << line; }) {}

    void Run(bool everySecond);

    std::int64_t ticks = 0;
    int starts = 0, refusedStarts = 0, stops = 0, jumpsBack = 0, jumpsForward = 0;

private:
    void SetClock(std::int64_t utc);
    void Tick();
    void Check(const char* when);
    void StartOrStop(const Wall* forced = nullptr);
    bool Dense() const;

    TzGuard berlin_{"Europe/Berlin"};
    SystemTimeZone zone_;
    ManualClock clock_;
    RecordingSurface surface_;
    InMemorySettings settings_;
    Form1 form_;
    std::mt19937_64 random_{20240101};

    std::int64_t utc_ = 0;
    Wall wall_{};
    std::int64_t denseUntil_ = 0;
    std::int64_t targetInstant_ = 0;
    bool everStarted_ = false;
    std::int64_t countedTicks_ = 0;  // clock ticks while running, over all countdowns
    int frame_ = 0;  // the picture the animation should show; 0 before its first step
    int failures_ = 0;
};

void Year::SetClock(std::int64_t utc) {
    utc_ = utc;
    const std::time_t instant = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&instant, &local);
    clock_.reading = {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                      {local.tm_hour, local.tm_min, local.tm_sec},
                      local.tm_gmtoff};
    wall_ = WallOf(utc + BerlinOffset(utc, WallOf(utc).year));
}

bool Year::Dense() const {
    if (utc_ < denseUntil_) return true;
    const int minuteOfDay = wall_.hour * 60 + wall_.minute;
    const int around = static_cast<int>(kWindow / 60);
    if (minuteOfDay < around || minuteOfDay >= 1440 - around) return true;
    const std::int64_t day = DayNumber(wall_.year, wall_.month, wall_.day);
    const bool changeDay =
        day == LastSunday(wall_.year, 3, 31) || day == LastSunday(wall_.year, 10, 31);
    return changeDay && wall_.hour >= 1 && wall_.hour < 4;
}

void Year::Tick() {
    ++ticks;
    // The timers fire as the window would fire them: only those that are set.
    if (surface_.clockInterval > 0) {
        const int writes = surface_.clockWrites;
        form_.tmr_lbl_Timer();
        if (surface_.clockWrites != writes + 1 && failures_ < 5) {
            ++failures_;
            ADD_FAILURE() << "the clock label was written " << surface_.clockWrites - writes
                          << " times in one tick at " << DateText(wall_);
        }
        if (form_.Counter().State().isRunning &&
            ++countedTicks_ % Countdown::kClockTicksPerHeartStep == 0) {
            frame_ = frame_ + 1 == surface_.PictureCount() ? 1 : frame_ + 1;
        }
    }
    if (surface_.countdownInterval > 0) form_.tmrCnt_Timer();
    Check("tick");
}

// Compares one thing the window shows with what it should show; a difference is noted.
template <typename T, typename U>
void Compare(std::string& wrong, const char* what, const T& shown, const U& expected) {
    if (shown == expected) return;
    std::ostringstream note;
    note << "\n  " << what << ": shown " << shown << ", expected " << expected;
    wrong += note.str();
}

void Year::Check(const char* when) {
    if (failures_ >= 5) return;  // one broken rule would otherwise repeat a million times
    const bool running = form_.Counter().State().isRunning;
    std::string wrong;
    Compare(wrong, "offset", clock_.reading.utcOffsetSeconds, BerlinOffset(utc_, wall_.year));
    if (ticks > 0) {  // the label stays empty until the first clock tick
        Compare(wrong, "clock label", surface_.clockText,
                DateText(wall_) + " " + Two(wall_.hour) + ":" + Two(wall_.minute) + ":" +
                    Two(wall_.second));
    }
    Compare(wrong, "clock timer", surface_.clockInterval, 1000);
    Compare(wrong, "countdown timer", surface_.countdownInterval, running ? 1000 : 0);
    Compare(wrong, "date field enabled", surface_.fields[EntryField::Date].enabled, !running);
    Compare(wrong, "time field enabled", surface_.fields[EntryField::Time].enabled, !running);
    Compare(wrong, "button", surface_.buttonCaption, running ? "STOP" : everStarted_ ? "GO" : "Go");
    if (running) {
        const CountdownReadout expected = ExpectedReadout(targetInstant_, utc_);
        Compare(wrong, "caption", surface_.caption, expected.captionText);
        for (const ResultBox box : kResultBoxes) {
            const std::string name = "box " + std::to_string(Index(box));
            Compare(wrong, name.c_str(), surface_.results[Index(box)], expected.Box(box));
        }
        // Before its first step the animation leaves the icon as the stop left it.
        if (frame_ != 0) Compare(wrong, "icon", surface_.icon, frame_);
    } else {
        Compare(wrong, "caption", surface_.caption, "Orvanne  ");
        for (const auto& box : surface_.results) Compare(wrong, "box", box, "");
        if (everStarted_) Compare(wrong, "icon", surface_.icon, kPictureX);
    }
    if (wrong.empty()) return;
    ++failures_;
    ADD_FAILURE() << when << " at " << DateText(wall_) << " " << Two(wall_.hour) << ":"
                  << Two(wall_.minute) << ":" << Two(wall_.second) << " (Berlin), target "
                  << targetInstant_ << " UTC s:" << wrong;
}

void Year::StartOrStop(const Wall* forced) {
    denseUntil_ = utc_ + kWindow;
    if (forced && form_.Counter().State().isRunning) StartOrStop();
    if (form_.Counter().State().isRunning) {
        form_.btnGo_Click();
        ++stops;
        Check("stop");
        return;
    }
    // Targets near and far, behind and ahead, at midnight, at the present minute, and across
    // the changes; never inside the hour that a change skips or repeats.
    std::int64_t target = 0;
    switch (random_() % 4) {
        case 0: target = utc_ + static_cast<std::int64_t>(random_() % (3 * 86400)) - 86400; break;
        case 1: target = utc_ + static_cast<std::int64_t>(random_() % (400LL * 86400)); break;
        case 2: target = utc_; break;
        default: target = utc_ + static_cast<std::int64_t>(random_() % 40) * 86400; break;
    }
    Wall wall = WallOf(target + BerlinOffset(target, WallOf(target).year));
    if (random_() % 4 == 0) wall.hour = wall.minute = 0;
    if (forced) wall = *forced;
    const std::int64_t day = DayNumber(wall.year, wall.month, wall.day);
    if (wall.hour == 2 &&
        (day == LastSunday(wall.year, 3, 31) || day == LastSunday(wall.year, 10, 31)))
        wall.hour = 4;

    // Now and then the time is mistyped first: that start must be refused and change nothing.
    surface_.fields[EntryField::Date].text = DateText(wall);
    if (random_() % 8 == 0) {
        surface_.fields[EntryField::Time].text = "25:00";
        form_.btnGo_Click();
        ++refusedStarts;
        Check("refused start");
    }
    surface_.fields[EntryField::Time].text = Two(wall.hour) + ":" + Two(wall.minute);
    surface_.fields[EntryField::Time].colour = FieldColour::Black;
    targetInstant_ = BerlinInstant(wall);
    everStarted_ = true;
    frame_ = 0;
    form_.btnGo_Click();
    ++starts;
    Check("start");
}

void Year::Run(bool everySecond) {
    const std::int64_t begin = DayNumber(2024, 1, 1) * 86400 - 3600;  // midnight in Berlin
    const std::int64_t end = begin + 366 * 86400;
    SetClock(begin);
    form_.Form_Load();
    Check("load");

    // A countdown is sure to run through each change, to a target two days on.
    struct Forced {
        std::int64_t at;
        Wall target;
    };
    const Forced forced[] = {
        {DayNumber(2024, 3, 30) * 86400 + 11 * 3600, {2024, 4, 1, 12, 0, 0}},
        {DayNumber(2024, 10, 26) * 86400 + 10 * 3600, {2024, 10, 28, 12, 0, 0}}};
    std::size_t nextForced = 0;
    std::int64_t nextEvent = begin + 3600;
    std::int64_t nextJump = begin + 20 * 86400;
    std::int64_t utc = begin;
    while (utc < end && failures_ < 5) {
        utc += everySecond || Dense() ? 1 : kStep;
        if (utc >= nextJump) {
            // Someone sets the clock: back an hour, or on by a day.
            nextJump = utc + static_cast<std::int64_t>(15 + random_() % 30) * 86400;
            if (random_() % 2 == 0) {
                utc -= 3600;
                ++jumpsBack;
            } else {
                utc += 86400;
                ++jumpsForward;
            }
            denseUntil_ = utc + kWindow;
        }
        SetClock(utc);
        Tick();
        if (nextForced < std::size(forced) && utc >= forced[nextForced].at) {
            StartOrStop(&forced[nextForced].target);
            ++nextForced;
            nextEvent = utc + 3 * 86400;
        } else if (utc >= nextEvent) {
            StartOrStop();
            nextEvent = utc + static_cast<std::int64_t>(random_() % (3 * 86400));
        }
    }
    EXPECT_GE(utc, end) << "stopped early after " << failures_ << " broken checks";
    EXPECT_EQ(nextForced, std::size(forced)) << "a change was not crossed by a countdown";
}

TEST(CoreSoak, AYearOfTicksKeepsTheReadoutRightAndTheStateConsistent) {
    const char* every = std::getenv("ORVANNE_SOAK_EVERY_SECOND");
    const bool everySecond = every != nullptr && std::string(every) == "1";
    Year year;
    const auto start = std::chrono::steady_clock::now();
    year.Run(everySecond);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << "[ soak     ] " << year.ticks << " ticks" << (everySecond ? " (every second)" : "")
              << " in " << seconds << " s; " << year.starts << " starts, " << year.refusedStarts
              << " refused, " << year.stops << " stops, " << year.jumpsBack << " clock set back, "
              << year.jumpsForward << " set forward\n";
    RecordProperty("ticks", std::to_string(year.ticks));
    EXPECT_GT(year.starts, 50);
    EXPECT_GT(year.jumpsBack + year.jumpsForward, 4);
}

}  // namespace
}  // namespace orvanne
