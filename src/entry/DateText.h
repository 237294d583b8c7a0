#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CivilTime.h"
#include "EntryField.h"
#include "RegionalFormat.h"

namespace orvanne {

// What a date text names: a date, a date with a time of day, or a time of day alone.
struct DateTimeValue {
    std::optional<CivilDate> date;
    std::optional<TimeOfDay> time;
    friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

std::optional<DateTimeValue> ParseDateText(std::string_view text, const RegionalFormat& region);
std::optional<TimeOfDay> ParseTimeText(std::string_view text, const RegionalFormat& region);
// Whether the text is a date or a time; the empty text never is.
bool IsDateText(std::string_view text, const RegionalFormat& region);

// The regional short date (four-digit year); a time other than midnight follows after a
// blank, with seconds; a value with a time alone is written as the time with seconds. The
// text always parses back to the same value (for dates in years 100-9999; a midnight
// time beside a date reads back as the date alone).
std::string ShortDateText(const DateTimeValue& value, const RegionalFormat& region);
std::string ShortDateText(const CivilDate& date, const RegionalFormat& region);

// The date field's tooltip: "Enter Date " and the region's short-date form, with DD, MM and
// YYYY for its fields ("Enter Date DD.MM.YYYY"), so it shows what the field takes.
std::string DateToolTip(const RegionalFormat& region);

// "hh:mm" with the regional time separator when the text is a time, else the text unchanged.
std::string FormatHhMm(std::string_view text, const RegionalFormat& region);

// The clock label: short date, one blank, the regional time with seconds.
std::string ClockText(const CivilDate& date, const TimeOfDay& time, const RegionalFormat& region);

struct ValidatedEntry {
    std::string text;  // the field's new text
    bool invalid = false;
};

// The check run when the focus leaves a field: the date field is rewritten as its short
// date, the time field as "hh:mm"; an entry that is neither stays as typed and is invalid.
ValidatedEntry ValidateEntry(EntryField field, std::string_view text, const RegionalFormat& region);

// The conversions a start uses; none when the text does not convert.
std::optional<CivilDate> TargetDate(std::string_view dateText, const CivilDate& today,
                                    const RegionalFormat& region);
std::optional<TimeOfDay> TargetTime(std::string_view timeText, const RegionalFormat& region);

}  // namespace orvanne
