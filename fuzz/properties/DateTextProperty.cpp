/*
 * Checks that date and time entry agree with each other for any text under one of the test
 * regions. Text a parser rejects must be marked invalid by validation and left untouched. Text it
 * accepts must be turned into a normal form that parses back to the same value, is written the
 * same way again, and is read by a start as the same target. CheckDateTextInput takes the region
 * from the first byte and the text from the rest, and draws a date from the input's hash to check
 * that the region's short date reads back.
 */
#include <cstdint>
#include <iterator>
#include <string>

#include "FuzzInput.h"
#include "Properties.h"
#include "Quote.h"
#include "Regions.h"
#include "entry/CivilTime.h"
#include "entry/DateText.h"

namespace orvanne::fuzzing {
namespace {

// Renders an optional value for a message: "none" when absent, the date as year-month-day and the
// time as hour:minute:second, unpadded, joined by a space.
std::string Show(const std::optional<DateTimeValue>& value) {
    if (!value) return "none";
    std::string out;
    if (value->date)
        out += std::to_string(value->date->year) + "-" + std::to_string(value->date->month) + "-" +
               std::to_string(value->date->day);
    if (value->time)
        out += (out.empty() ? "" : " ") + std::to_string(value->time->hour) + ":" +
               std::to_string(value->time->minute) + ":" + std::to_string(value->time->second);
    return out.empty() ? "empty value" : out;
}

std::string Show(const std::optional<CivilDate>& date) {
    return date ? Show(DateTimeValue{date, std::nullopt}) : "none";
}

// Characters, not bytes: a field's limit counts what the user sees.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// What survives the short-date form: with a date, the time loses its seconds unless the
// region writes them, and a time of exactly midnight is not written at all.
DateTimeValue Normal(DateTimeValue value, const RegionalFormat& region) {
    if (value.date && value.time) {
        // Without an 's' in the region's time pattern the written form cannot carry seconds, so
        // 18:30:45 compares as 18:30:00.
        if (region.TimePattern().find('s') == std::string::npos) value.time->second = 0;
        // This runs after the seconds are cleared, so 00:00:59 in a region without seconds also
        // loses its time.
        if (*value.time == TimeOfDay{}) value.time.reset();
    }
    return value;
}

std::uint64_t Hash(std::string_view bytes) {
    // Each byte is xored in and the hash multiplied, so the result depends on every byte and its
    // order, the region byte included.
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

Failure CheckDateField(std::string_view text, const RegionalFormat& region,
                       const CivilDate& today) {
    const auto value = ParseDateText(text, region);
    const ValidatedEntry entry = ValidateEntry(EntryField::Date, text, region);
    const std::string where =
        " for the date text " + Quote(text) + " in " + region.ShortDatePattern();
    // A text that does not parse as a date must be marked invalid and kept exactly as typed.
    if (!value) {
        if (!entry.invalid || entry.text != text)
            return "an unparsed date text is accepted or changed to " + Quote(entry.text) + where;
        return std::nullopt;
    }
    const std::string normal = ShortDateText(*value, region);
    if (entry.invalid || entry.text != normal)
        return "ValidateEntry gives " + Quote(entry.text) + (entry.invalid ? " (invalid)" : "") +
               ", not the normal form " + Quote(normal) + where;
    const auto again = ParseDateText(normal, region);
    // Both sides go through Normal, since the written form may drop seconds or a midnight time
    // that the typed text held.
    if (!again || Normal(*again, region) != Normal(*value, region))
        return "the normal form " + Quote(normal) + " parses to " + Show(again) + ", not " +
               Show(value) + where;
    if (ShortDateText(*again, region) != normal)
        return "the normal form " + Quote(normal) + " is written again as " +
               Quote(ShortDateText(*again, region)) + where;
    // A start must take every date the check accepted.
    const auto target = TargetDate(normal, today, region);
    // A text that parses to a time alone has no date, so a start must land on today.
    const CivilDate wanted = value->date ? *value->date : today;
    if (!target || *target != wanted)
        return "a start reads the normal form " + Quote(normal) + " as " + Show(target) + ", not " +
               Show(wanted) + where;
    return std::nullopt;
}

Failure CheckTimeField(std::string_view text, const RegionalFormat& region) {
    const auto time = ParseTimeText(text, region);
    const ValidatedEntry entry = ValidateEntry(EntryField::Time, text, region);
    const std::string formatted = FormatHhMm(text, region);
    const std::string where = " for the time text " + Quote(text) + " in " + region.TimePattern();
    if (!time) {
        if (!entry.invalid || entry.text != text || formatted != text)
            return "an unparsed time text is accepted or changed to " + Quote(entry.text) + where;
        return std::nullopt;
    }
    if (entry.invalid || entry.text != formatted)
        return "ValidateEntry gives " + Quote(entry.text) + (entry.invalid ? " (invalid)" : "") +
               ", not " + Quote(formatted) + where;
    // The normal time is hours, a separator and minutes: five characters, however many bytes the
    // separator takes.
    if (CharacterCount(formatted) != 5)
        return "the normal form " + Quote(formatted) + " is not five characters" + where;
    const auto again = ParseTimeText(formatted, region);
    // The normal form carries no seconds, so it must parse to the same hour and minute with second
    // 0.
    if (!again || *again != TimeOfDay{time->hour, time->minute, 0})
        return "the normal form " + Quote(formatted) + " does not parse back to " +
               std::to_string(time->hour) + ":" + std::to_string(time->minute) + where;
    if (FormatHhMm(formatted, region) != formatted)
        return "the normal form " + Quote(formatted) + " changes again" + where;
    const auto target = TargetTime(formatted, region);
    if (!target || target->hour != time->hour || target->minute != time->minute)
        return "a start does not read the normal form " + Quote(formatted) + where;
    return std::nullopt;
}

// Every date the program can hold is written so that it reads back as itself. A region that
// reads the years of an era writes late Gregorian years as the era's, which four digits hold
// up to 9999 less the era's offset.
Failure CheckWrittenDate(const CivilDate& date, const RegionalFormat& region,
                         const CivilDate& today) {
    // With an era offset of 0 every year up to 9999 is checked; a larger offset skips the top
    // years, whose era year would need a fifth digit.
    if (date.year > 9999 - region.Layout().eraYearOffset) return std::nullopt;
    const std::string text = ShortDateText(date, region);
    const auto value = ParseDateText(text, region);
    if (!value || value->date != date || value->time)
        return "the short date " + Quote(text) + " of " + Show(date) + " parses to " + Show(value) +
               " in " + region.ShortDatePattern();
    if (TargetDate(text, today, region) != date)
        return "a start does not read the short date " + Quote(text) + " in " +
               region.ShortDatePattern();
    return std::nullopt;
}

}  // namespace

Failure CheckDateTextInput(std::string_view input) {
    if (input.empty()) return std::nullopt;
    const auto& regions = testing::kAllRegions;
    // The first byte picks the region: "0" to "6" in the seeds.
    const auto pick = static_cast<unsigned char>(input[0] - '0');
    const RegionalFormat& region = regions[pick % std::size(regions)]->format;
    const std::string_view text = input.substr(1);

    // A date drawn from the input's hash: no search needed to reach every year.
    const std::uint64_t hash = Hash(input);
    // The hash spreads the date over years 100 to 9999, months 1 to 12 and the days of that month,
    // so every drawn date exists.
    const int year = 100 + static_cast<int>(hash % 9900);
    const int month = 1 + static_cast<int>(hash / 9900 % 12);
    const int day = 1 + static_cast<int>(hash / 9900 / 12 % DaysInMonth(year, month));
    const CivilDate drawn{year, month, day};
    const CivilDate today{2024, 3, 14};

    if (auto failure = CheckDateField(text, region, today)) return failure;
    if (auto failure = CheckTimeField(text, region)) return failure;
    if (auto failure = CheckWrittenDate(drawn, region, today)) return failure;
    return std::nullopt;
}

}  // namespace orvanne::fuzzing
