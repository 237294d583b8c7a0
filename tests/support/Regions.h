#pragma once

#include <initializer_list>
#include <string>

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
// قبل‌ازظهر and بعدازظهر. The system's own short date writes a two-digit year
// first.
inline RegionalFormat PersianFormat() {
    detail::RegionTexts texts;
    texts.shortDate = "yyyy/M/d";
    texts.time = "H:mm";
    texts.timeWithSeconds = "H:mm:ss (t)";
    texts.am = "\xD9\x82\xD8\xA8\xD9\x84\xE2\x80\x8C\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1";
    texts.pm = "\xD8\xA8\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xB2\xD8\xB8\xD9\x87\xD8\xB1";
    texts.systemDate = "%Oy/%Om/%Od";
    return RegionalFormat(texts);
}
inline const Region kPersian{"fa", PersianFormat()};

// Regions as the window makes them from both sources, Qt's patterns and the system's short
// date (glibc's D_FMT, which `date +%x` writes) with the names its forms use, written out
// here so no installed locale is needed. A builder keeps each one to the parts that matter.
struct RegionBuilder {
    detail::RegionTexts texts;
    RegionBuilder& Qt(const char* shortDate, const char* time = "HH:mm",
                      const char* timeWithSeconds = "HH:mm:ss") {
        texts.shortDate = shortDate;
        texts.time = time;
        texts.timeWithSeconds = timeWithSeconds;
        return *this;
    }
    RegionBuilder& Long(const char* longDate) {
        texts.longDate = longDate;
        return *this;
    }
    RegionBuilder& System(const char* format) {
        texts.systemDate = format;
        return *this;
    }
    RegionBuilder& AmPm(const char* am, const char* pm, const char* otherAm = "",
                        const char* otherPm = "") {
        texts.am = am;
        texts.pm = pm;
        texts.otherAm = {otherAm};
        texts.otherPm = {otherPm};
        return *this;
    }
    RegionBuilder& Month(int month, const char* name) {
        texts.monthNames.push_back({month, name});
        return *this;
    }
    // Names from Sunday on.
    RegionBuilder& Weekdays(std::initializer_list<const char*> names) {
        int day = 0;
        for (const char* name : names) texts.weekdayNames.push_back({day++, name});
        return *this;
    }
    RegionBuilder& Era(int offset, const char* name) {
        texts.eraYearOffset = offset;
        texts.eraName = name;
        return *this;
    }
    operator RegionalFormat() const { return RegionalFormat(texts); }  // NOLINT
};

// The C locale: Qt's C writes month names, so the field keeps ISO; the system writes %m/%d/%y.
inline const Region kSystemC{"c", RegionBuilder().System("%m/%d/%y")};
// quz_PE: a locale Qt does not know; the system's short date alone.
inline const Region kQuechua{"quz", RegionBuilder().Qt("").System("%d/%m/%y")};
// th_TH: Qt's Gregorian d/M/yy; the system writes the Buddhist era's year (2570 for 2027).
inline const Region kThai{
    "th", RegionBuilder().Qt("d/M/yy").System("%d/%m/%Ey").Era(543, "\xE0\xB8\x9E.\xE0\xB8\xA8.")};
// es_PR: Qt writes month first, the system day first.
inline const Region kPuertoRico{
    "es_pr", RegionBuilder()
                 .Qt("MM/dd/yy", "h:mm AP", "h:mm:ss AP")
                 .AmPm("a. m.", "p. m.")
                 .Long("dddd, d 'de' MMMM 'de' yyyy")
                 .System("%d/%m/%y")
                 .Month(3, "marzo")
                 .Month(3, "mar")
                 .Month(4, "abril")
                 .Weekdays({"domingo", "lunes", "martes", "mi\u00E9rcoles", "jueves", "viernes",
                            "s\u00E1bado"})};
// ar_EG: "14 مار, 2027"; RLM marks in Qt's pattern.
inline const Region kEgypt{"ar_eg",
                           RegionBuilder()
                               .Qt("d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm AP", "h:mm:ss AP")
                               .AmPm("\xD8\xB5", "\xD9\x85")
                               .System("%d %b, %Y")
                               .Month(3, "\xD9\x85\xD8\xA7\xD8\xB1")
                               .Month(3, "\xD9\x85\xD8\xA7\xD8\xB1\xD8\xB3")
                               .Month(4, "\xD8\xA3\xD8\xA8\xD8\xB1")};
// ja_JP: 2027年03月14日; the short weekday names are 日 月 火 水 木 金 土.
inline const Region kJapanese{
    "ja", RegionBuilder()
              .Qt("yyyy/MM/dd", "H:mm", "H:mm:ss")
              .AmPm("\xE5\x8D\x88\xE5\x89\x8D", "\xE5\x8D\x88\xE5\xBE\x8C")
              .System("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5")
              .Weekdays({"\xE6\x97\xA5", "\xE6\x9C\x88", "\xE7\x81\xAB", "\xE6\xB0\xB4",
                         "\xE6\x9C\xA8", "\xE9\x87\x91", "\xE5\x9C\x9F"})};
// ko_KR: Qt's yy. M. d. and the system's 2027년 03월 14일.
inline const Region kKoreanBoth{"ko_both",
                                RegionBuilder()
                                    .Qt("yy. M. d.", "AP h:mm", "AP h:mm:ss")
                                    .AmPm("\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84")
                                    .System("%Y\xEB\x85\x84 %m\xEC\x9B\x94 %d\xEC\x9D\xBC")};
// nb_NO: "14. mars 2027"; Qt's short month name has a dot.
inline const Region kNorwegian{"nb", RegionBuilder()
                                         .Qt("dd.MM.yyyy")
                                         .System("%d. %b %Y")
                                         .Month(3, "mars")
                                         .Month(4, "april")
                                         .Month(4, "apr.")};
// af_ZA: Qt writes ISO, the system 14/03/2027; AM/PM are vm./nm. in Qt and VM/NM in the system.
inline const Region kAfrikaans{
    "af", RegionBuilder().Qt("yyyy-MM-dd").AmPm("vm.", "nm.", "VM", "NM").System("%d/%m/%Y")};
// fo_FO: the system writes 14/03-2027.
inline const Region kFaroese{"fo", RegionBuilder().Qt("dd.MM.yy").System("%d/%m-%Y")};
// eu_ES: Qt's yy/M/d; the system writes "ig., 2027.eko marren 14a" (weekday, and words
// glued to the year, month and day).
inline const Region kBasque{"eu", RegionBuilder()
                                      .Qt("yy/M/d")
                                      .System("%a, %Y.eko %bren %da")
                                      .Month(3, "mar")
                                      .Month(3, "martxoa")
                                      .Month(4, "api")
                                      .Weekdays({"ig.", "al.", "ar.", "az.", "og.", "or.", "lr."})};

// lzh_TW: numbers in words, 2027 as the century and the year (廿廿七年三月十四日).
inline RegionalFormat LiteraryChineseFormat() {
    RegionBuilder region;
    region.Qt("yyyy/M/d").System("%OC%Oy\xE5\xB9\xB4%B%Od\xE6\x97\xA5");
    const char* const units[] = {"",
                                 "\xE4\xB8\x80",  // 一
                                 "\xE4\xBA\x8C",
                                 "\xE4\xB8\x89",
                                 "\xE5\x9B\x9B",
                                 "\xE4\xBA\x94",
                                 "\xE5\x85\xAD",
                                 "\xE4\xB8\x83",
                                 "\xE5\x85\xAB",
                                 "\xE4\xB9\x9D"};
    const char* const tens[] = {"", "\xE5\x8D\x81", "\xE5\xBB\xBF"};  // 十 廿
    for (int n = 0; n < 30; ++n) {
        region.texts.altNumbers.push_back(n == 0 ? "\xE3\x80\x87"  // 〇
                                                 : std::string(tens[n / 10]) + units[n % 10]);
    }
    region.Month(3, "\xE4\xB8\x89\xE6\x9C\x88").Month(4, "\xE5\x9B\x9B\xE6\x9C\x88");
    // The short month names are the numbers, the short weekday names 日 and 一 to 六.
    region.Month(3, units[3]).Month(4, units[4]);
    region.Weekdays({"\xE6\x97\xA5", units[1], units[2], units[3], units[4], units[5], units[6]});
    return region;
}
inline const Region kLiteraryChinese{"lzh", LiteraryChineseFormat()};

// The date-text fuzzer picks a region by its first byte modulo the count, and its seeds
// start with "0" to "6": the first seven keep their places, new regions go at the end.
inline const Region* const kAllRegions[] = {
    &kGerman,          &kUs,        &kBritishCapitals, &kIso,     &kFinnish,
    &kHungarianPadded, &kKorean,    &kCanadian,        &kSpaced,  &kBulgarian,
    &kArabic,          &kBritish,   &kHungarian,       &kPersian, &kSystemC,
    &kQuechua,         &kThai,      &kPuertoRico,      &kEgypt,   &kJapanese,
    &kKoreanBoth,      &kNorwegian, &kAfrikaans,       &kFaroese, &kBasque};

}  // namespace orvanne::testing
