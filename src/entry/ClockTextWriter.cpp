/*
 * Caches the conventions read from a regional format and reads them again only when a later call
 * passes a region whose five pattern and AM/PM texts differ.
 */
#include "ClockTextWriter.h"

#include "DateText.h"

namespace orvanne {

namespace {

bool SameRegion(const RegionalFormat& a, const RegionalFormat& b) {
    return a.shortDatePattern == b.shortDatePattern && a.timePattern == b.timePattern &&
           a.timeWithSecondsPattern == b.timeWithSecondsPattern && a.amText == b.amText &&
           a.pmText == b.pmText;
}

}  // namespace

std::string ClockTextWriter::Write(const CivilDate& date, const TimeOfDay& time,
                                   const RegionalFormat& region) {
    // The first call has no cache yet, so it always reads.
    if (!conventions_ || !SameRegion(readFrom_, region)) {
        conventions_ = detail::ConventionsFrom(region);
        readFrom_ = region;
    }
    return detail::ClockTextWith(date, time, *conventions_);
}

}  // namespace orvanne
