#pragma once

#include <array>

#include "entry/RegionalFormat.h"

namespace orvanne::fuzzing {

// The regional ways of writing dates and times that the tests use: every numeric order,
// several separators, a trailing separator, a 12-hour clock, a time separator other than
// the colon, and AM/PM texts that are not ASCII and stand before the time.
inline const std::array<RegionalFormat, 7>& TestRegions() {
    static const std::array<RegionalFormat, 7> regions = {{
        {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"},
        {"M/d/yyyy", "h:mm AP", "h:mm:ss AP", "AM", "PM"},
        {"dd/MM/yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"},
        {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"},
        {"d.M.yyyy", "H.mm", "H.mm.ss", "ap.", "ip."},
        {"yyyy. MM. dd.", "H:mm", "H:mm:ss", "de.", "du."},
        {"yyyy. M. d.", "AP h:mm", "AP h:mm:ss", "\xEC\x98\xA4\xEC\xA0\x84", "\xEC\x98\xA4\xED\x9B\x84"},
    }};
    return regions;
}

}  // namespace orvanne::fuzzing
