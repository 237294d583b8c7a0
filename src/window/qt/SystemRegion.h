#pragma once

#include <string>

#include "entry/RegionalFormat.h"

class QLocale;

namespace orvanne {

// The region both sources describe: Qt's own locale data (its date and time patterns, month
// and weekday names, AM/PM texts) and the system's (glibc's LC_TIME of `systemLocale`: the
// short date %x writes, its names, AM/PM texts and era), all as plain texts. The system side
// is left out when `systemLocale` is empty or not installed; Qt's C locale gives ISO patterns.
RegionalFormat RegionFrom(const QLocale& locale, const std::string& systemLocale);

// The user's regional conventions: QLocale::system(), whose date and time formats follow
// LC_ALL, then LC_TIME, then LANG, and the system locale of the same name. Read once when
// the window is made.
RegionalFormat ReadSystemRegion();

}  // namespace orvanne
