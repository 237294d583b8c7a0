#pragma once

#include <optional>
#include <string>

#include "CivilTime.h"
#include "Conventions.h"
#include "RegionalFormat.h"

namespace orvanne {

namespace detail {
// ClockText with the conventions already read.
std::string ClockTextWith(const CivilDate& date, const TimeOfDay& time,
                          const Conventions& conventions);
}  // namespace detail

// Writes the clock label's text as ClockText does, for a caller that writes it every
// second: reading the regional patterns costs many times more than writing the text, so
// they are read once and read again only when the region given differs from the last one.
class ClockTextWriter {
public:
    std::string Write(const CivilDate& date, const TimeOfDay& time, const RegionalFormat& region);

private:
    RegionalFormat readFrom_;  // the region the conventions were read from
    std::optional<detail::Conventions> conventions_;
};

}  // namespace orvanne
