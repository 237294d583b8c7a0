/*
 * Gives gtest printers for the date types so that failures show readable values. Also gives short
 * builders for the DateTimeValue a parser returns: a date alone, a date with a time, or a time
 * alone.
 */
#pragma once

#include <ostream>
#include <string>

#include "Regions.h"
#include "entry/DateText.h"
#include "entry/RegionalFormat.h"

namespace orvanne {

// gtest prints these in failure messages.
inline void PrintTo(const CivilDate& d, std::ostream* os) {
    *os << d.year << '-' << d.month << '-' << d.day;
}
inline void PrintTo(const TimeOfDay& t, std::ostream* os) {
    *os << t.hour << ':' << t.minute << ':' << t.second;
}
// Names a missing part in the output, so a date-only value and a time-only value print
// differently.
inline void PrintTo(const DateTimeValue& v, std::ostream* os) {
    *os << '{';
    if (v.date) PrintTo(*v.date, os);
    else *os << "no date";
    *os << ", ";
    if (v.time) PrintTo(*v.time, os);
    else *os << "no time";
    *os << '}';
}

}  // namespace orvanne

namespace orvanne::testing {

// Date and time values as the parsers give them.
inline DateTimeValue DateOnly(int y, int m, int d) { return {CivilDate{y, m, d}, std::nullopt}; }
// Seconds default to 0, so DateAt(2024, 3, 14, 18, 30) is 18:30:00.
inline DateTimeValue DateAt(int y, int m, int d, int hh, int mm, int ss = 0) {
    return {CivilDate{y, m, d}, TimeOfDay{hh, mm, ss}};
}
inline DateTimeValue TimeOnly(int hh, int mm, int ss = 0) {
    return {std::nullopt, TimeOfDay{hh, mm, ss}};
}

}  // namespace orvanne::testing
