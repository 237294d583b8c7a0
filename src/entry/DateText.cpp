#include "DateText.h"

#include <string>

#include "Conventions.h"
#include "ParseText.h"
#include "TextScanner.h"

namespace orvanne {
namespace {

using detail::Conventions;
using detail::TextScanner;
using detail::TimeLayout;

std::string Padded(int value, std::size_t width) {
    if (value < 0) return std::to_string(value);
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string RenderDate(const Conventions& conventions, const CivilDate& date) {
    const detail::DateLayout& layout = conventions.date;
    // A region whose system writes an era's years reads years from its present ones on as
    // the era's; a later Gregorian year is written as the era's year so it reads back.
    int year = date.year;
    const int era = conventions.eraYearOffset;
    if (era > 0 && year >= era + 1900 && year + era <= 9999) year += era;
    std::string text;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i > 0) text += layout.separators[i - 1];
        const auto& field = layout.fields[i];
        switch (field.part) {
            case detail::DatePart::Day: text += Padded(date.day, field.padded ? 2 : 1); break;
            case detail::DatePart::Month: text += Padded(date.month, field.padded ? 2 : 1); break;
            // Always four digits: a two-digit year would read back in the wrong century.
            case detail::DatePart::Year: text += Padded(year, 4); break;
        }
    }
    return text + layout.trailer;
}

std::string AmPmText(const TimeLayout& layout, const Conventions& conventions, int hour) {
    std::string text = hour < 12 ? conventions.amText : conventions.pmText;
    const auto& field = layout.amPmField;
    const bool upper = field == "AP" || field == "A";
    const bool lower = field == "ap" || field == "a";
    for (char& c : text) {
        if (upper) c = TextScanner::AsciiUpper(c);
        if (lower) c = TextScanner::AsciiLower(c);
    }
    return text;
}

std::string RenderTime(const TimeLayout& layout, const TimeOfDay& time,
                       const Conventions& conventions) {
    int hour = time.hour;
    if (layout.twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
    std::string text = Padded(hour, layout.paddedHour ? 2 : 1);
    text += layout.separator;
    text += Padded(time.minute, 2);
    if (layout.withSeconds) {
        text += layout.separator;
        text += Padded(time.second, 2);
    }
    if (!layout.twelveHour) return text;
    const std::string amPm = AmPmText(layout, conventions, time.hour);
    if (layout.amPmPlace == detail::AmPmPlace::Before) return amPm + layout.amPmGap + text;
    return text + layout.amPmGap + amPm;
}

std::string Compose(const DateTimeValue& value, const TimeLayout& clock,
                    const Conventions& conventions) {
    if (!value.date)
        return value.time ? RenderTime(clock, *value.time, conventions) : std::string();
    std::string text = RenderDate(conventions, *value.date);
    if (value.time) text += " " + RenderTime(clock, *value.time, conventions);
    return text;
}

}  // namespace

std::optional<DateTimeValue> ParseDateText(std::string_view text, const RegionalFormat& region) {
    return detail::ParseDateWith(text, region.Layout());
}

std::optional<TimeOfDay> ParseTimeText(std::string_view text, const RegionalFormat& region) {
    return detail::ParseTimeWith(text, region.Layout());
}

bool IsDateText(std::string_view text, const RegionalFormat& region) {
    return ParseDateText(text, region).has_value() || ParseTimeText(text, region).has_value();
}

std::string ShortDateText(const DateTimeValue& value, const RegionalFormat& region) {
    const Conventions& conventions = region.Layout();
    DateTimeValue written = value;
    if (written.date && written.time && *written.time == TimeOfDay{}) written.time.reset();

    std::string text = Compose(written, conventions.clock, conventions);
    if (detail::ParseDateWith(text, conventions) == written) return text;
    // Where the regional time looks like a date (H.mm.ss beside d.M.yy), the time is
    // written with colons on the 24-hour clock, which always reads back as a time.
    TimeLayout plain;
    plain.withSeconds = true;
    std::string fallback = Compose(written, plain, conventions);
    if (detail::ParseDateWith(fallback, conventions) == written) return fallback;
    return text;  // a value no text can carry (a date outside years 100-9999)
}

std::string ShortDateText(const CivilDate& date, const RegionalFormat& region) {
    return RenderDate(region.Layout(), date);
}

std::string DateToolTip(const RegionalFormat& region) {
    const detail::DateLayout& layout = region.Layout().date;
    std::string form;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i > 0) form += layout.separators[i - 1];
        switch (layout.fields[i].part) {
            case detail::DatePart::Day: form += "DD"; break;
            case detail::DatePart::Month: form += "MM"; break;
            case detail::DatePart::Year: form += "YYYY"; break;
        }
    }
    return "Enter Date " + form + layout.trailer;
}

std::string FormatHhMm(std::string_view text, const RegionalFormat& region) {
    const Conventions& conventions = region.Layout();
    const auto time = detail::ParseTimeWith(text, conventions);
    if (!time) return std::string(text);
    return Padded(time->hour, 2) + conventions.time.separator + Padded(time->minute, 2);
}

std::string ClockText(const CivilDate& date, const TimeOfDay& time, const RegionalFormat& region) {
    const Conventions& conventions = region.Layout();
    return RenderDate(conventions, date) + " " + RenderTime(conventions.clock, time, conventions);
}

ValidatedEntry ValidateEntry(EntryField field, std::string_view text,
                             const RegionalFormat& region) {
    switch (field) {
        case EntryField::Date:
            if (const auto value = ParseDateText(text, region))
                return {ShortDateText(*value, region), false};
            return {std::string(text), true};
        case EntryField::Time: {
            // Only a time makes the time field valid: a date there could never start a
            // countdown.
            std::string formatted = FormatHhMm(text, region);
            const bool invalid = !ParseTimeText(formatted, region).has_value();
            return {std::move(formatted), invalid};
        }
    }
    return {std::string(text), false};
}

std::optional<CivilDate> TargetDate(std::string_view dateText, const CivilDate& today,
                                    const RegionalFormat& region) {
    std::string slashed(dateText);
    for (char& c : slashed) {
        if (c == '.') c = '/';
    }
    auto value = ParseDateText(slashed, region);
    // A dot can also be part of the time (H.mm) or the AM/PM text ("p.m."); every text the
    // entry check accepted must start, so the text as typed is read when the slashed one fails.
    if (!value) value = ParseDateText(dateText, region);
    if (!value) return std::nullopt;
    // A text naming only a time of day counts as that time today.
    return value->date ? *value->date : today;
}

std::optional<TimeOfDay> TargetTime(std::string_view timeText, const RegionalFormat& region) {
    auto time = ParseTimeText(timeText, region);
    if (time) time->second = 0;
    return time;
}

}  // namespace orvanne
