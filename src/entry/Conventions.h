#pragma once

#include <array>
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

// A numeric short date: three fields with one separator between them and an optional
// trailer ("yyyy. M. d." has the separator ". " and the trailer ".").
struct DateLayout {
    std::array<DateField, 3> fields{};
    std::string separator = "-";
    std::string trailer;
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

// The regional conventions reduced to what the date and time texts need. Any pattern
// becomes a layout the parser reads back, so written texts always parse again.
struct Conventions {
    DateLayout date;
    TimeLayout time;   // hour and minute
    TimeLayout clock;  // with seconds
    std::string amText;
    std::string pmText;
};

DateLayout DateLayoutFrom(std::string_view pattern);
TimeLayout TimeLayoutFrom(std::string_view pattern, bool withSeconds);
// From the locale's patterns: the short date, the short time, the time with seconds, and the
// AM and PM texts.
Conventions ConventionsFrom(std::string_view shortDate, std::string_view time,
                            std::string_view timeWithSeconds, std::string_view am,
                            std::string_view pm);

std::string DatePatternText(const DateLayout& layout);
std::string TimePatternText(const TimeLayout& layout);

}  // namespace orvanne::detail
