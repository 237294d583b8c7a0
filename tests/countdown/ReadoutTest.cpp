#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "ManualClock.h"
#include "Printers.h"
#include "TzGuard.h"
#include "countdown/Readout.h"

namespace orvanne {
namespace {

using testing::FixedOffsetZone;
using testing::TzGuard;

CountdownTarget Target(int year, int month, int day, int hour, int minute) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(year), static_cast<std::int16_t>(hour),
            static_cast<std::int16_t>(minute)};
}

struct ReadoutRow {
    CountdownTarget target;
    CivilDate today;
    TimeOfDay now;
    std::int64_t total;
    const char* days;
    const char* hours;
    const char* minutes;
};

void PrintTo(const ReadoutRow& row, std::ostream* out) {
    *out << "to " << Text(row.target) << " from " << Text(row.today) << ' ' << Text(row.now) << ": "
         << row.total << " min [" << row.days << '|' << row.hours << '|' << row.minutes << ']';
}

// "To20240314T1230From20240314T100000": the target and the reading, as a name can hold them.
std::string RowName(const ::testing::TestParamInfo<ReadoutRow>& info) {
    const ReadoutRow& row = info.param;
    std::string name = "To" + Text(row.target) + "From" + Text(row.today) + "T" + Text(row.now);
    std::erase_if(name, [](char c) { return c == '-' || c == ':'; });
    std::replace(name.begin(), name.end(), ' ', 'T');
    return name;
}

class ReadoutTable : public ::testing::TestWithParam<ReadoutRow> {};

// A zone with one offset all year: the rows then count plain calendar minutes.
TEST_P(ReadoutTable, ShowsTotalInCaptionAndMagnitudeInBoxes) {
    const ReadoutRow& row = GetParam();
    const FixedOffsetZone zone(3600);
    const ClockReading reading{row.today, row.now, 3600};

    EXPECT_EQ(MinutesToGo(row.target, reading, zone), row.total);
    const CountdownReadout expected{"Orvanne   -->  (" + std::to_string(row.total) + " min)",
                                    row.days, row.hours, row.minutes};
    EXPECT_EQ(ComputeReadout(row.target, reading, zone), expected);
}

constexpr CivilDate k14March{2024, 3, 14};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutTable,
    ::testing::Values(
        ReadoutRow{Target(2024, 3, 14, 12, 30), k14March, {10, 0, 0}, 150, "", "2", "30"},
        ReadoutRow{Target(2024, 3, 14, 10, 0), k14March, {10, 0, 0}, 0, "", "", "0"},
        ReadoutRow{Target(2024, 3, 14, 10, 0), k14March, {10, 30, 0}, -30, "", "", "30"},
        ReadoutRow{Target(2024, 3, 14, 8, 0), k14March, {10, 30, 0}, -150, "", "2", "30"},
        ReadoutRow{Target(2024, 3, 14, 23, 59), k14March, {0, 0, 0}, 1439, "", "23", "59"},
        ReadoutRow{Target(2024, 3, 13, 12, 0), k14March, {10, 0, 0}, -1320, "", "22", "0"},
        ReadoutRow{Target(2024, 3, 15, 0, 30), k14March, {22, 0, 0}, 150, "", "2", "30"},
        ReadoutRow{Target(2024, 3, 15, 0, 0), k14March, {22, 0, 0}, 120, "", "2", "0"},
        ReadoutRow{Target(2024, 3, 15, 12, 30), k14March, {10, 0, 0}, 1590, "1", "2", "30"},
        ReadoutRow{Target(2024, 3, 16, 0, 15), k14March, {10, 0, 0}, 2295, "1", "14", "15"},
        ReadoutRow{Target(2024, 3, 17, 0, 30), k14March, {10, 0, 0}, 3750, "2", "14", "30"},
        ReadoutRow{Target(2024, 3, 13, 12, 0), {2024, 3, 15}, {10, 0, 0}, -2760, "1", "22", "0"},
        // Seconds of the reading play no part: 10:00:59 is still the minute 10:00.
        ReadoutRow{Target(2024, 3, 14, 12, 30), k14March, {10, 0, 59}, 150, "", "2", "30"},
        // Whole days with nothing left over still show the hours box as 0.
        ReadoutRow{Target(2024, 3, 16, 10, 0), k14March, {10, 0, 0}, 2880, "2", "0", "0"},
        // Over a year end and a leap day.
        ReadoutRow{Target(2025, 1, 1, 0, 0), {2024, 12, 31}, {23, 59, 0}, 1, "", "", "1"},
        ReadoutRow{Target(2024, 3, 1, 0, 0), {2024, 2, 28}, {0, 0, 0}, 2880, "2", "0", "0"},
        // The ends of the years a date text can name, counted exactly.
        ReadoutRow{
            Target(9999, 12, 31, 23, 59), k14March, {10, 0, 0}, 4194864839, "2913100", "13", "59"},
        ReadoutRow{Target(100, 3, 1, 12, 0), {100, 2, 28}, {12, 0, 0}, 1440, "1", "0", "0"},
        ReadoutRow{
            Target(100, 1, 1, 0, 0), k14March, {10, 0, 0}, -1012031160, "702799", "10", "0"}),
    RowName);

// Daylight saving: the hour skipped or repeated counts as it really passes. The reading
// carries the offset in force at the present moment, as the system clock gives it.
class DaylightSaving : public ::testing::Test {
protected:
    static std::int64_t Minutes(const CountdownTarget& target, const CivilDate& today,
                                const TimeOfDay& now) {
        const SystemTimeZone zone;
        const ClockReading reading{today, now, zone.UtcOffsetSeconds(today, now)};
        return MinutesToGo(target, reading, zone);
    }
};

TEST_F(DaylightSaving, BerlinSpringDayHas23HoursAndAutumnDay25) {
    const TzGuard tz("Europe/Berlin");
    EXPECT_EQ(Minutes(Target(2024, 3, 31, 12, 0), {2024, 3, 30}, {12, 0, 0}), 1380);
    EXPECT_EQ(Minutes(Target(2024, 10, 27, 12, 0), {2024, 10, 26}, {12, 0, 0}), 1500);
    // Backwards over the change as well.
    EXPECT_EQ(Minutes(Target(2024, 3, 30, 12, 0), {2024, 3, 31}, {12, 0, 0}), -1380);
    // Days with no change in between are still whole 1440s.
    EXPECT_EQ(Minutes(Target(2024, 7, 2, 12, 0), {2024, 7, 1}, {12, 0, 0}), 1440);
}

TEST_F(DaylightSaving, NewYorkChangesOnItsOwnDates) {
    const TzGuard tz("America/New_York");
    EXPECT_EQ(Minutes(Target(2024, 3, 10, 12, 0), {2024, 3, 9}, {12, 0, 0}), 1380);
    EXPECT_EQ(Minutes(Target(2024, 3, 31, 12, 0), {2024, 3, 30}, {12, 0, 0}), 1440);
    EXPECT_EQ(Minutes(Target(2024, 11, 3, 12, 0), {2024, 11, 2}, {12, 0, 0}), 1500);
}

TEST_F(DaylightSaving, TargetInsideTheSkippedHourCountsOnFromTheOldOffset) {
    const TzGuard tz("Europe/Berlin");
    // 02:30 does not exist on 31 March 2024; it means 03:30 summer time, 90 real minutes
    // after 01:00 winter time.
    EXPECT_EQ(Minutes(Target(2024, 3, 31, 2, 30), {2024, 3, 31}, {1, 0, 0}), 90);
}

TEST_F(DaylightSaving, TargetInsideTheRepeatedHourIsOneOfItsTwoPasses) {
    const TzGuard tz("Europe/Berlin");
    // From 01:00 summer time, 02:30 comes round after 90 minutes and again after 150.
    const std::int64_t total = Minutes(Target(2024, 10, 27, 2, 30), {2024, 10, 27}, {1, 0, 0});
    EXPECT_TRUE(total == 90 || total == 150) << total;
}

// Local mean time before the zones were standardised has offsets with seconds (Berlin
// +0:53:28); the minutes are floored, never a crash or a wild figure.
TEST_F(DaylightSaving, OffsetWithSecondsFloorsTheMinutes) {
    const TzGuard tz("Europe/Berlin");
    // 392 seconds of offset difference: 6 whole minutes on top of the wall-clock minutes.
    EXPECT_EQ(Minutes(Target(100, 1, 1, 0, 0), k14March, {10, 0, 0}), -1012031160 + 6);
    const CountdownReadout readout = ComputeReadout(Target(9999, 12, 31, 23, 59),
                                                    {k14March, {10, 0, 0}, 3600}, SystemTimeZone());
    EXPECT_EQ(readout.captionText, "Orvanne   -->  (4194864839 min)");
}

}  // namespace
}  // namespace orvanne
