#pragma once

#include <string>

namespace orvanne {

// The user's regional way of writing dates and times, as patterns in Qt's
// letters (d, dd, M, MM, yyyy; H, HH, h, hh, m, mm, s, ss, AP/ap) with their
// literal separators. It arrives as a value so the logic never reads the
// locale itself and tests can build any region without an installed locale.
struct RegionalFormat {
    std::string shortDatePattern = "yyyy-MM-dd";   // always a four-digit year
    std::string timePattern = "HH:mm";             // hour and minute
    std::string timeWithSecondsPattern = "HH:mm:ss";
    std::string amText = "AM";
    std::string pmText = "PM";
};

// Builds the value from the locale's patterns as the toolkit reports them: a two-digit year
// ("dd.MM.yy") is widened to four digits, a time zone field is dropped, a missing seconds
// pattern is derived from the short time, and a pattern that cannot be read back falls
// back to ISO (yyyy-MM-dd, HH:mm). Regional and English AM/PM texts are both accepted.
RegionalFormat MakeRegionalFormat(std::string shortDate, std::string time, std::string timeWithSeconds,
                                  std::string am, std::string pm);

}  // namespace orvanne
