#pragma once

#include "entry/RegionalFormat.h"

namespace orvanne {

// The user's regional conventions as Qt reads them: QLocale::system(), whose date and time
// formats follow LC_ALL, then LC_TIME, then LANG (Qt carries its own locale data, so no
// generated glibc locale is needed). Read once when the window is made.
RegionalFormat ReadSystemRegion();

}  // namespace orvanne
