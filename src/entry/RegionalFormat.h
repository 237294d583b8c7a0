#pragma once

#include <string>
#include <string_view>

#include "Conventions.h"

namespace orvanne {

// The user's regional way of writing dates and times. It arrives as a value so the logic
// never reads the locale itself and tests can build any region without an installed locale.
//
// It is made from the locale's patterns as the toolkit reports them, in Qt's letters (d, dd,
// M, MM, yy, yyyy; H, HH, h, hh, m, mm, s, ss, AP/ap) with their literal separators, and
// works them out once into the layouts every text is read and written by: a two-digit year
// is widened to four digits, a time zone field is dropped, a missing seconds pattern is
// derived from the short time. A short date that spells the month is written with the
// system's numeric form, or with the month's number; only a pattern with no readable
// fields falls back to ISO (yyyy-MM-dd, HH:mm). Regional and English AM/PM texts are both
// accepted, and so are month and weekday names of the region and in English.
class RegionalFormat {
public:
    RegionalFormat() : RegionalFormat("yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM") {}
    RegionalFormat(std::string_view shortDate, std::string_view time,
                   std::string_view timeWithSeconds, std::string_view am, std::string_view pm)
        : layout_(detail::ConventionsFrom(shortDate, time, timeWithSeconds, am, pm)) {}

    // Everything both sources of the region know: the toolkit's patterns and names, the
    // system's short date, month and weekday names and era.
    explicit RegionalFormat(const detail::RegionTexts& texts)
        : layout_(detail::ConventionsFrom(texts)) {}

    const detail::Conventions& Layout() const { return layout_; }

    // The layouts written back as patterns, for messages and tests.
    std::string ShortDatePattern() const { return detail::DatePatternText(layout_.date); }
    std::string TimePattern() const { return detail::TimePatternText(layout_.time); }
    std::string TimeWithSecondsPattern() const { return detail::TimePatternText(layout_.clock); }

private:
    detail::Conventions layout_;
};

}  // namespace orvanne
