#pragma once

#include <cstdint>

namespace orvanne {

// A day of the proleptic Gregorian calendar, with no time zone attached.
struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(const CivilDate& date);
bool IsValidTime(const TimeOfDay& time);

// Days since 1970-01-01; negative before it. Exact for any year an int holds.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

// Seconds from 1970-01-01 00:00 to a wall-clock time read as if it were UTC.
std::int64_t WallSeconds(const CivilDate& date, const TimeOfDay& time);

}  // namespace orvanne
