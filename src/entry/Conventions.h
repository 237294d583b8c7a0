#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanne::detail {

// One piece of a Qt date/time pattern: a run of one pattern letter, or literal text.
struct PatternToken {
    char letter = 0;   // 0 for literal text
    int count = 0;     // length of the letter run
    std::string text;  // the literal, or the run as written ("dd", "AP", "ap")
};

// Splits a pattern the way Qt reads it: runs of one ASCII letter are fields, text in
// single quotes is literal ('' is a quote), and "AP"/"ap" form one AM/PM field.
std::vector<PatternToken> TokenizePattern(std::string_view pattern);

enum class DatePart { Day, Month, Year };

struct DateField {
    DatePart part = DatePart::Year;
    bool padded = true;  // two-digit day or month; the year is always written with four
};

// A numeric short date: three fields with a separator after the first and after the second,
// and an optional trailer ("yyyy. M. d." has the separators ". " and the trailer ".",
// "yyyy年M月d日" the separators 年 and 月 and the trailer 日).
struct DateLayout {
    std::array<DateField, 3> fields{};
    std::array<std::string, 2> separators{"-", "-"};
    std::string trailer;
};

// One order in which a region writes the three fields of a date. A year of one or two digits
// is read in the first place only where one of the region's own forms writes it there.
struct DateOrder {
    std::array<DatePart, 3> parts{};
    bool shortYearFirst = false;
    friend bool operator==(const DateOrder&, const DateOrder&) = default;
};

// A name the texts may hold for a number: a month (1..12) or a weekday (0 Sunday..6).
struct NamedNumber {
    int value = 0;
    std::string text;
};

enum class AmPmPlace { None, Before, After };

// A time of day: hour, minute and maybe second with one single-character separator, and
// for a 12-hour clock the AM/PM text before or after, joined by a blank-only gap.
struct TimeLayout {
    bool twelveHour = false;
    bool paddedHour = true;
    bool withSeconds = false;
    char separator = ':';
    AmPmPlace amPmPlace = AmPmPlace::None;
    std::string amPmField = "AP";  // "AP": upper case, "ap": lower case, else as given
    std::string amPmGap = " ";
};

// Everything the region says about its texts, as plain strings: the toolkit's patterns (in
// Qt's letters), the system's short date (a strftime format), and the names and era both
// sources know. Tests fill it by hand; the window fills it from the locale.
struct RegionTexts {
    std::string shortDate = "yyyy-MM-dd";
    std::string longDate;
    std::string time = "HH:mm";
    std::string timeWithSeconds = "HH:mm:ss";
    std::string am = "AM";
    std::string pm = "PM";
    std::string systemDate;            // strftime, as the system's %x writes; "" if none
    std::vector<std::string> otherAm;  // further texts read as AM or PM
    std::vector<std::string> otherPm;
    std::vector<NamedNumber> monthNames;    // any number of names per month, every form
    std::vector<NamedNumber> weekdayNames;  // 0 Sunday .. 6 Saturday
    // Where the system's short date writes the year of an era (the Buddhist era: 2570 for
    // 2027), the era's year minus the Gregorian year, and the era's name.
    int eraYearOffset = 0;
    std::string eraName;
    // The system's numbers 0, 1, 2 ... 99 as its alternative digits write them, where they
    // are words (lzh_TW's 〇 一 ... 廿七); a list of Unicode digits adds nothing.
    std::vector<std::string> altNumbers;
};

// The regional conventions reduced to what the date and time texts need. Any pattern
// becomes a layout the parser reads back, so written texts always parse again. The texts
// used for reading are kept as TextScanner::Normalized gives them.
struct Conventions {
    DateLayout date;
    TimeLayout time;   // hour and minute
    TimeLayout clock;  // with seconds
    std::string amText;
    std::string pmText;

    // The orders numbers are read in, the written one first.
    std::vector<DateOrder> orders;
    std::vector<NamedNumber> months;    // regional and English names
    std::vector<NamedNumber> weekdays;  // regional and English names
    std::vector<std::string> words;     // literal words of the region's date forms
    std::vector<std::string> marks;     // punctuation of the region's date forms
    std::vector<std::string> amTexts;   // every text read as AM
    std::vector<std::string> pmTexts;
    int eraYearOffset = 0;
    std::vector<NamedNumber> altNumbers;  // numbers in words
};

// The date layout of a pattern whose three fields are all numbers; none when a field is
// missing, repeated or spelled (a month name), or the fields cannot be told apart.
std::optional<DateLayout> NumericDateLayout(std::string_view pattern);
// The same, a spelled month written as its number; ISO when even that fails.
DateLayout DateLayoutFrom(std::string_view pattern);
// A strftime date format in Qt's pattern letters (%d → dd, %-m → M, %Y → yyyy, %b → MMM,
// %A → dddd, the O and E modifiers read as the plain field), literal text quoted.
std::string PatternFromStrftime(std::string_view format);
TimeLayout TimeLayoutFrom(std::string_view pattern, bool withSeconds);
// From the locale's patterns: the short date, the short time, the time with seconds, and the
// AM and PM texts.
Conventions ConventionsFrom(std::string_view shortDate, std::string_view time,
                            std::string_view timeWithSeconds, std::string_view am,
                            std::string_view pm);
Conventions ConventionsFrom(const RegionTexts& texts);

std::string DatePatternText(const DateLayout& layout);
std::string TimePatternText(const TimeLayout& layout);

}  // namespace orvanne::detail
