/*
 * Checks the countdown readout against a reference built from the bytes of the fuzzer input.
 * CheckReadoutInput reads a mode, a clock reading with a fixed UTC offset and a target from a
 * ByteReader. It computes the expected signed minutes and box texts with Reference, and requires
 * MinutesToGo and ComputeReadout to match them. It also requires the readout to ignore the
 * reading's seconds and the program's day conversion to give the reading's date back. The reader
 * yields zeros past the input's end, so even an empty input is a full case.
 */
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "ManualClock.h"
#include "Properties.h"
#include "countdown/Readout.h"
#include "entry/CivilTime.h"

namespace orvanne::fuzzing {
namespace {

// The reference is written apart from the code under test on purpose: days are counted from
// 1 January of year 1 by whole years and a table of month starts, not by the era formula
// the program uses, so that a slip in either shows as a difference.
bool ReferenceLeap(std::int64_t year) {
    if (year % 400 == 0) return true;
    if (year % 100 == 0) return false;
    return year % 4 == 0;
}

int ReferenceMonthLength(std::int64_t year, int month) {
    static constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && ReferenceLeap(year) ? 29 : kLength[month - 1];
}

std::int64_t ReferenceDayNumber(std::int64_t year, int month, int day) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const std::int64_t past = year - 1;
    // Days in the whole years before this one: 365 each, plus one per leap year counted by the 4,
    // 100 and 400 rules; for year 2 that is 365.
    std::int64_t days = past * 365 + past / 4 - past / 100 + past / 400;
    days += kBefore[month - 1];
    // kBefore counts a common year, so dates after February in a leap year gain a day: 1 March
    // 2024 is day 60 of its year, counting from 0.
    if (month > 2 && ReferenceLeap(year)) ++days;
    return days + day - 1;
}

struct Expected {
    std::int64_t total;
    CountdownReadout readout;
};

Expected Reference(const CountdownTarget& target, const ClockReading& reading) {
    const std::int64_t days =
        ReferenceDayNumber(target.targetYear, target.targetMonth, target.targetDay) -
        ReferenceDayNumber(reading.today.year, reading.today.month, reading.today.day);
    // The difference keeps its sign, and the reading's seconds and UTC offset never enter it. A
    // target two days later at 18:30 with the reading at 15:25 gives 2 × 1440 + 1110 − 925 = 3065
    // minutes.
    const std::int64_t total = days * 1440 + (target.targetHour * 60 + target.targetMinute) -
                               (reading.time.hour * 60 + reading.time.minute);
    // The boxes take the magnitude: 3065 gives 2 days, 3 hours and 5 minutes, and −3065 gives the
    // same boxes.
    const std::int64_t size = total < 0 ? -total : total;
    const std::int64_t wholeDays = size / 1440;
    const std::int64_t hours = size % 1440 / 60;
    const std::int64_t minutes = size % 60;
    CountdownReadout readout;
    readout.captionText =
        std::string(kProgramCaption) + " -->  (" + std::to_string(total) + " min)";
    readout.daysText = wholeDays != 0 ? std::to_string(wholeDays) : "";
    // The days box is empty when there are no whole days, and the hours box only when days and
    // hours are both zero; minutes always show, even 0.
    readout.hoursText = wholeDays != 0 || hours != 0 ? std::to_string(hours) : "";
    readout.minutesText = std::to_string(minutes);
    return {total, readout};
}

CivilDate DrawDate(ByteReader& in) {
    CivilDate date;
    date.year = static_cast<int>(in.InRange(100, 9999));
    date.month = static_cast<int>(in.InRange(1, 12));
    // The upper bound is the month's reference length, so every drawn date exists.
    date.day = static_cast<int>(in.InRange(1, ReferenceMonthLength(date.year, date.month)));
    return date;
}

// A date a few days from another, in the reference's own day numbers.
CivilDate NearDate(const CivilDate& from, std::int64_t delta) {
    CivilDate date = from;
    // Steps one day at a time, rolling days into months and months into years by the reference
    // lengths; a delta of at most 3 keeps this short.
    for (; delta > 0; --delta) {
        if (++date.day > ReferenceMonthLength(date.year, date.month)) {
            date.day = 1;
            if (++date.month > 12) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    for (; delta < 0; ++delta) {
        if (--date.day < 1) {
            if (--date.month < 1) {
                date.month = 12;
                --date.year;
            }
            date.day = ReferenceMonthLength(date.year, date.month);
        }
    }
    return date;
}

std::string Show(const CountdownTarget& t, const ClockReading& r) {
    // Pads to two digits: 7 becomes "07".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return "target " + std::to_string(t.targetYear) + "-" + two(t.targetMonth) + "-" +
           two(t.targetDay) + " " + two(t.targetHour) + ":" + two(t.targetMinute) + ", now " +
           std::to_string(r.today.year) + "-" + two(r.today.month) + "-" + two(r.today.day) + " " +
           two(r.time.hour) + ":" + two(r.time.minute) + ":" + two(r.time.second) + " offset " +
           std::to_string(r.utcOffsetSeconds) + " s";
}

// The caption and every box: "caption" [days|hours|minutes].
std::string Show(const CountdownReadout& r) {
    std::string boxes;
    for (const ResultBox box : kResultBoxes) boxes += (boxes.empty() ? "" : "|") + r.Box(box);
    return "\"" + r.captionText + "\" [" + boxes + "]";
}

}  // namespace

Failure CheckReadoutInput(std::string_view input) {
    ByteReader in(input);
    // Mode 0 draws the target anywhere; the other three values place it near the reading.
    const int mode = in.NextByte() % 4;

    ClockReading reading;
    reading.today = DrawDate(in);
    reading.time = {static_cast<int>(in.InRange(0, 23)), static_cast<int>(in.InRange(0, 59)),
                    static_cast<int>(in.InRange(0, 59))};
    // Whole minutes from −14 h to +14 h, stored in seconds.
    reading.utcOffsetSeconds = in.InRange(-14 * 60, 14 * 60) * 60;

    // Most inputs put the target within a few days of the reading, where the boxes change
    // shape; the rest anywhere in the years the program takes.
    const CivilDate targetDate =
        mode == 0 ? DrawDate(in) : NearDate(reading.today, in.InRange(-3, 3));
    // NearDate can step from year 100 into 99 or from 9999 into 10000; such cases are dropped.
    if (targetDate.year < 100 || targetDate.year > 9999) return std::nullopt;
    CountdownTarget target;
    target.targetYear = static_cast<std::int16_t>(targetDate.year);
    target.targetMonth = static_cast<std::int16_t>(targetDate.month);
    target.targetDay = static_cast<std::int16_t>(targetDate.day);
    target.targetHour = static_cast<std::int16_t>(in.InRange(0, 23));
    target.targetMinute = static_cast<std::int16_t>(in.InRange(0, 59));

    const testing::FixedOffsetZone zone(reading.utcOffsetSeconds);
    const Expected expected = Reference(target, reading);

    const std::int64_t minutes = MinutesToGo(target, reading, zone);
    if (minutes != expected.total)
        return "MinutesToGo gives " + std::to_string(minutes) + ", the reference " +
               std::to_string(expected.total) + " for " + Show(target, reading);

    const CountdownReadout readout = ComputeReadout(target, reading, zone);
    if (readout != expected.readout)
        return "ComputeReadout gives " + Show(readout) + ", the reference " +
               Show(expected.readout) + " for " + Show(target, reading);

    // Seconds play no part.
    ClockReading onTheMinute = reading;
    onTheMinute.time.second = 0;
    if (ComputeReadout(target, onTheMinute, zone) != readout)
        return "the seconds of the reading change the readout for " + Show(target, reading);

    // The program's own day arithmetic must agree with the reference both ways.
    const CivilDate& d = reading.today;
    // Only the round trip is checked here, not the day count itself against ReferenceDayNumber.
    if (CivilFromDays(DaysFromCivil(d)) != d)
        return "CivilFromDays(DaysFromCivil) does not give the date back for " +
               Show(target, reading);
    return std::nullopt;
}

}  // namespace orvanne::fuzzing
