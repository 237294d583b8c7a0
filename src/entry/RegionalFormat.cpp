/*
 * Works the five raw patterns and AM/PM texts out into conventions once, then returns a
 * RegionalFormat built from the date, time and seconds patterns and AM/PM texts those conventions
 * write back, so callers see the patterns as worked out.
 */
#include "RegionalFormat.h"

#include <utility>

#include "Conventions.h"

namespace orvanne {

RegionalFormat MakeRegionalFormat(std::string shortDate, std::string time, std::string timeWithSeconds,
                                  std::string am, std::string pm) {
    const RegionalFormat raw{std::move(shortDate), std::move(time), std::move(timeWithSeconds),
                             std::move(am), std::move(pm)};
    const auto conventions = detail::ConventionsFrom(raw);
    return RegionalFormat{detail::DatePatternText(conventions.date),
                          detail::TimePatternText(conventions.time),
                          detail::TimePatternText(conventions.clock), conventions.amText,
                          conventions.pmText};
}

}  // namespace orvanne
