#pragma once

#include <optional>
#include <string_view>

#include "Conventions.h"
#include "DateText.h"

namespace orvanne::detail {

// The readers behind ParseDateText and ParseTimeText, for callers that already hold the
// conventions (writing a text checks that it reads back without deriving them again).
std::optional<DateTimeValue> ParseDateWith(std::string_view text, const Conventions& conventions);
std::optional<TimeOfDay> ParseTimeWith(std::string_view text, const Conventions& conventions);

}  // namespace orvanne::detail
