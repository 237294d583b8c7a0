#pragma once

#include "entry/RegionalFormat.h"

namespace orvanne::testing {

// Regions as the window would build them from the locale, without any installed locale:
// every numeric order, several separators, trailing separators and trailers, 12-hour
// clocks, a time separator other than the colon, and AM/PM texts that are not ASCII or
// stand before the time.
struct Region {
    const char* name;
    RegionalFormat format;
};

inline const Region kGerman{"de", {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kUs{"us", {"M/d/yyyy", "h:mm AP", "h:mm:ss AP", "AM", "PM"}};
inline const Region kBritish{"gb", {"dd/MM/yyyy", "HH:mm", "HH:mm:ss", "am", "pm"}};
inline const Region kBritishCapitals{"gb_caps", {"dd/MM/yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kIso{"iso", {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kFinnish{"fi", {"d.M.yyyy", "H.mm", "H.mm.ss", "ap.", "ip."}};
inline const Region kHungarian{"hu", {"yyyy. M. d.", "H:mm", "H:mm:ss", "de.", "du."}};
inline const Region kHungarianPadded{"hu_padded",
                                     {"yyyy. MM. dd.", "H:mm", "H:mm:ss", "de.", "du."}};
// AM/PM before the hour, in Hangul: 오전 and 오후.
inline const Region kKorean{"ko",
                            {"yyyy. M. d.", "AP h:mm", "AP h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84",
                             "\xEC\x98\xA4\xED\x9B\x84"}};

// Lower-case AM/PM field whose texts hold dots.
inline const Region kCanadian{"ca", {"yyyy-MM-dd", "h:mm a", "h:mm:ss a", "a.m.", "p.m."}};

// A blank between the fields, and a trailer after the year.
inline const Region kSpaced{"spaced", {"dd MM yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}};
inline const Region kBulgarian{"bg", {"d.MM.yyyy \xD0\xB3.", "H:mm", "H:mm:ss", "AM", "PM"}};

// Right-to-left marks (U+200F) before each slash, and Arabic AM/PM texts.
inline const Region kArabic{
    "ar", {"d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm AP", "h:mm:ss AP", "\xD8\xB5", "\xD9\x85"}};

// Year first with slashes, and AM/PM texts with a zero-width non-joiner (U+200C):
// قبل‌ازظهر and بعدازظهر.
inline const Region kPersian{
    "fa",
    {"yyyy/M/d", "H:mm", "H:mm:ss (t)",
     "\xD9\x82\xD8\xA8\xD9\x84\xE2\x80\x8C\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1",
     "\xD8\xA8\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1"}};

// The date-text fuzzer picks a region by its first byte modulo the count, and its seeds
// start with "0" to "6": the first seven keep their places, new regions go at the end.
inline const Region* const kAllRegions[] = {
    &kGerman,   &kUs,     &kBritishCapitals, &kIso,    &kFinnish, &kHungarianPadded, &kKorean,
    &kCanadian, &kSpaced, &kBulgarian,       &kArabic, &kBritish, &kHungarian,       &kPersian};

}  // namespace orvanne::testing
