#pragma once

#include <ostream>
#include <string>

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
inline void PrintTo(const DateTimeValue& v, std::ostream* os) {
    *os << '{';
    if (v.date) PrintTo(*v.date, os); else *os << "no date";
    *os << ", ";
    if (v.time) PrintTo(*v.time, os); else *os << "no time";
    *os << '}';
}

}  // namespace orvanne

namespace orvanne::testing {

// Regions as the window would build them from the locale, without any installed locale.
struct Region {
    const char* name;
    RegionalFormat format;
};

inline const Region kGerman{"de", {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kUs{"us", {"M/d/yyyy", "h:mm AP", "h:mm:ss AP", "AM", "PM"}};
inline const Region kBritish{"gb", {"dd/MM/yyyy", "HH:mm", "HH:mm:ss", "am", "pm"}};
inline const Region kIso{"iso", {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kFinnish{"fi", {"d.M.yyyy", "H.mm", "H.mm.ss", "ap.", "ip."}};
inline const Region kHungarian{"hu", {"yyyy. M. d.", "H:mm", "H:mm:ss", "de.", "du."}};
// AM/PM before the hour, in Hangul: 오전 and 오후.
inline const Region kKorean{"ko", {"yyyy. M. d.", "AP h:mm", "AP h:mm:ss",
                                   "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"}};

// Lower-case AM/PM field whose texts hold dots.
inline const Region kCanadian{"ca", {"yyyy-MM-dd", "h:mm a", "h:mm:ss a", "a.m.", "p.m."}};

// A blank between the fields, and a trailer after the year.
inline const Region kSpaced{"spaced", {"dd MM yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kBulgarian{"bg", {"d.MM.yyyy \xD0\xB3.", "H:mm", "H:mm:ss", "AM", "PM"}};

// Right-to-left marks (U+200F) before each slash, and Arabic AM/PM texts.
inline const Region kArabic{"ar", {"d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm AP", "h:mm:ss AP",
                                   "\xD8\xB5", "\xD9\x85"}};

inline const Region* const kAllRegions[] = {&kGerman,    &kUs,     &kBritish,  &kIso,    &kFinnish,
                                            &kHungarian, &kKorean, &kCanadian, &kSpaced, &kBulgarian,
                                            &kArabic};

inline DateTimeValue DateOnly(int y, int m, int d) { return {CivilDate{y, m, d}, std::nullopt}; }
inline DateTimeValue DateAt(int y, int m, int d, int hh, int mm, int ss = 0) {
    return {CivilDate{y, m, d}, TimeOfDay{hh, mm, ss}};
}
inline DateTimeValue TimeOnly(int hh, int mm, int ss = 0) { return {std::nullopt, TimeOfDay{hh, mm, ss}}; }

}  // namespace orvanne::testing
