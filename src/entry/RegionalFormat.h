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

}  // namespace orvanne
