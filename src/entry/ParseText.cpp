#include "ParseText.h"

#include <array>
#include <string>

#include "TextScanner.h"

namespace orvanne::detail {
namespace {

// Years written with one or two digits: 00-29 are this century, 30-99 the last one.
int WidenYear(int year) { return year < 30 ? 2000 + year : 1900 + year; }

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Reads the regional AM/PM text or the English one, in any ASCII case. The longest text
// that matches wins, so an AM text that begins the PM text cannot shadow it.
std::optional<bool> ReadAmPm(TextScanner& scanner, const Conventions& conventions) {
    struct Candidate {
        std::string_view text;
        bool pm;
    };
    const std::array<Candidate, 4> candidates{
        {{conventions.amText, false}, {conventions.pmText, true}, {"AM", false}, {"PM", true}}};
    std::optional<bool> best;
    std::size_t bestEnd = scanner.Position();
    for (const auto& candidate : candidates) {
        TextScanner probe = scanner;
        if (probe.Consume(candidate.text, true) && probe.Position() > bestEnd) {
            best = candidate.pm;
            bestEnd = probe.Position();
        }
    }
    scanner.Rewind(bestEnd);
    return best;
}

bool IsTimeSeparator(char c, const Conventions& conventions) {
    return c == ':' || c == conventions.time.separator || c == conventions.clock.separator;
}

// The whole of the scanner's remaining text as a time of day.
std::optional<TimeOfDay> ReadTime(TextScanner& scanner, const Conventions& conventions) {
    std::optional<bool> pm = ReadAmPm(scanner, conventions);
    if (pm) scanner.SkipBlanks();

    const auto hour = scanner.ReadNumber(2);
    if (!hour || scanner.AtEnd()) return std::nullopt;
    const char separator = scanner.Rest()[0];
    if (!IsTimeSeparator(separator, conventions)) return std::nullopt;
    scanner.Consume(std::string_view(&separator, 1));
    const auto minute = scanner.ReadNumber(2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (scanner.Consume(std::string_view(&separator, 1))) {
        const auto seconds = scanner.ReadNumber(2);
        if (!seconds) return std::nullopt;
        second = seconds->value;
    }
    if (!pm) {
        scanner.SkipBlanks();
        pm = ReadAmPm(scanner, conventions);
    }
    if (!scanner.AtEnd()) return std::nullopt;

    TimeOfDay time{hour->value, minute->value, second};
    if (pm) {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        time.hour = time.hour % 12 + (*pm ? 12 : 0);
    }
    if (!IsValidTime(time)) return std::nullopt;
    return time;
}

// "/", "-" and "." always separate a date, and so does the regional separator; blanks
// around it are allowed ("yyyy. M. d." writes one after each dot). A region that
// separates with a blank alone gets a run of blanks as separator.
std::optional<std::string> ReadDateSeparator(TextScanner& scanner, const Conventions& conventions) {
    const bool blanks = scanner.SkipBlanks();
    const auto regional = TextScanner::Trim(conventions.date.separator);
    for (std::string_view candidate :
         {std::string_view("/"), std::string_view("-"), std::string_view("."), regional}) {
        if (scanner.Consume(candidate)) {
            scanner.SkipBlanks();
            return std::string(candidate);
        }
    }
    if (regional.empty() && blanks) return std::string(" ");
    return std::nullopt;
}

// Three numbers in the regional order, or year first when the first has three or four
// digits (ISO yyyy-mm-dd is read in every region).
std::optional<CivilDate> ReadDate(TextScanner& scanner, const Conventions& conventions) {
    std::array<TextScanner::Number, 3> numbers{};
    std::string separator;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            const auto next = ReadDateSeparator(scanner, conventions);
            if (!next || (i == 2 && *next != separator)) return std::nullopt;
            separator = *next;
        }
        const auto number = scanner.ReadNumber(4);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    // A trailing separator or the regional trailer ends the date ("2024. 3. 14.").
    const std::size_t end = scanner.Position();
    scanner.SkipBlanks();
    const auto trailer = TextScanner::Trim(conventions.date.trailer);
    if (!(!trailer.empty() && scanner.Consume(trailer)) && !scanner.Consume(separator)) {
        scanner.Rewind(end);
    }

    std::array<DatePart, 3> order{DatePart::Year, DatePart::Month, DatePart::Day};
    if (numbers[0].digits < 3) {
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = conventions.date.fields[i].part;
    }
    CivilDate date;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& number = numbers[i];
        switch (order[i]) {
            case DatePart::Day:
                if (number.digits > 2) return std::nullopt;
                date.day = number.value;
                break;
            case DatePart::Month:
                if (number.digits > 2) return std::nullopt;
                date.month = number.value;
                break;
            case DatePart::Year:
                date.year = number.digits <= 2 ? WidenYear(number.value) : number.value;
                break;
        }
    }
    if (date.year < kMinYear || date.year > kMaxYear || !IsValidDate(date)) return std::nullopt;
    return date;
}

std::optional<DateTimeValue> ReadDateAndTime(std::string_view text,
                                             const Conventions& conventions) {
    TextScanner scanner(text);
    const auto date = ReadDate(scanner, conventions);
    if (!date) return std::nullopt;
    if (scanner.AtEnd()) return DateTimeValue{date, std::nullopt};
    const bool blanks = scanner.SkipBlanks();
    if (scanner.Consume(",")) {
        scanner.SkipBlanks();
    } else if (!blanks) {
        return std::nullopt;
    }
    TextScanner rest(scanner.Rest());
    auto time = ReadTime(rest, conventions);
    if (!time) return std::nullopt;
    // Midnight is the date alone, so a date reads the same with or without "00:00".
    if (*time == TimeOfDay{}) time.reset();
    return DateTimeValue{date, time};
}

}  // namespace

std::optional<TimeOfDay> ParseTimeWith(std::string_view text, const Conventions& conventions) {
    TextScanner scanner(TextScanner::Trim(text));
    return ReadTime(scanner, conventions);
}

std::optional<DateTimeValue> ParseDateWith(std::string_view text, const Conventions& conventions) {
    const auto trimmed = TextScanner::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    if (auto value = ReadDateAndTime(trimmed, conventions)) return value;
    if (auto time = ParseTimeWith(trimmed, conventions)) return DateTimeValue{std::nullopt, time};
    return std::nullopt;
}

}  // namespace orvanne::detail
