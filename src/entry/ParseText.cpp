#include "ParseText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    std::vector<Candidate> candidates{{"AM", false}, {"PM", true}};
    for (const auto& text : conventions.amTexts) candidates.push_back({text, false});
    for (const auto& text : conventions.pmTexts) candidates.push_back({text, true});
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

// One of the three fields of a date as the text gives it: a number, or a month's name.
struct DateItem {
    int value = 0;
    int digits = 0;  // 0 for a name
    std::optional<DatePart> label;
};

// Marks that name the number before them: year, month and day in Chinese and Japanese
// (日 and 號), and in Korean.
struct Marker {
    std::string_view text;
    DatePart part;
};
constexpr std::array<Marker, 8> kMarkers{{{"\xE5\xB9\xB4", DatePart::Year},
                                          {"\xE6\x9C\x88", DatePart::Month},
                                          {"\xE6\x97\xA5", DatePart::Day},
                                          {"\xE8\x99\x9F", DatePart::Day},
                                          {"\xEB\x85\x84", DatePart::Year},
                                          {"\xEC\x9B\x94", DatePart::Month},
                                          {"\xEC\x9D\xBC", DatePart::Day},
                                          {"\xE5\x8F\xB7", DatePart::Day}}};

// "/", "-", "." and "," stand between the parts of a date in every region, beside the
// punctuation of the region's own forms.
constexpr std::array<std::string_view, 4> kDateMarks{"/", "-", ".", ","};

enum class WordKind { Month, Weekday, Marker, Number, Word, Mark };
struct WordMatch {
    WordKind kind = WordKind::Word;
    int value = 0;
    std::size_t end = 0;
};

// The longest of the region's names, markers, words and marks the text continues with.
std::optional<WordMatch> MatchWord(const TextScanner& scanner, const Conventions& conventions,
                                   bool afterNumber) {
    std::optional<WordMatch> best;
    const auto consider = [&](std::string_view text, WordKind kind, int value) {
        TextScanner probe = scanner;
        if (probe.Consume(text, true) && (!best || probe.Position() > best->end)) {
            best = WordMatch{kind, value, probe.Position()};
        }
    };
    // On a tie the first wins: a marker after a number (日 is also Sunday's short name).
    if (afterNumber) {
        for (const auto& marker : kMarkers)
            consider(marker.text, WordKind::Marker, static_cast<int>(marker.part));
    }
    // A number in words before a month's or weekday's name of the same text (三 is also
    // March's short name and Wednesday's in lzh_TW, whose short date spells 三月 whole).
    for (const auto& number : conventions.altNumbers)
        consider(number.text, WordKind::Number, number.value);
    for (const auto& month : conventions.months) consider(month.text, WordKind::Month, month.value);
    for (const auto& day : conventions.weekdays) consider(day.text, WordKind::Weekday, day.value);
    for (const auto& word : conventions.words) consider(word, WordKind::Word, 0);
    for (const auto& mark : conventions.marks) consider(mark, WordKind::Mark, 0);
    for (const auto mark : kDateMarks) consider(mark, WordKind::Mark, 0);
    return best;
}

int WeekdayOf(const CivilDate& date) {
    const std::int64_t days = DaysFromCivil(date);  // 1970-01-01 was a Thursday
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// The date the three items name when read in the order `parts`, or none. A number of three
// or four digits can only be the year, a name only the month, a marked number only what its
// marker says, and a year of one or two digits comes first only where the order allows it.
std::optional<CivilDate> Assign(const std::array<DateItem, 3>& items,
                                const std::array<DatePart, 3>& parts, bool shortYearFirst,
                                const Conventions& conventions) {
    CivilDate date;
    for (std::size_t i = 0; i < 3; ++i) {
        const DateItem& item = items[i];
        const DatePart part = parts[i];
        if (item.label && *item.label != part) return std::nullopt;
        if (item.digits >= 3 && part != DatePart::Year) return std::nullopt;
        switch (part) {
            case DatePart::Day: date.day = item.value; break;
            case DatePart::Month: date.month = item.value; break;
            case DatePart::Year: {
                if (item.digits == 0) return std::nullopt;
                if (item.digits <= 2 && i == 0 && !shortYearFirst && !item.label)
                    return std::nullopt;
                int year = item.digits <= 2 ? WidenYear(item.value) : item.value;
                // A region whose system writes the years of an era reads its years as such;
                // Gregorian years below the era's present ones keep working.
                const int era = conventions.eraYearOffset;
                if (era > 0 && item.digits >= 3 && year >= era + 1900) year -= era;
                date.year = year;
                break;
            }
        }
    }
    if (date.year < kMinYear || date.year > kMaxYear || !IsValidDate(date)) return std::nullopt;
    return date;
}

std::optional<CivilDate> DateOfItems(const std::array<DateItem, 3>& items,
                                     const Conventions& conventions) {
    // Every field marked or named: the order does not matter.
    if (std::all_of(items.begin(), items.end(), [](const DateItem& i) { return i.label; })) {
        return Assign(items, {*items[0].label, *items[1].label, *items[2].label}, true,
                      conventions);
    }
    // The region's orders, the one the field writes first; then ISO's year first.
    for (const auto& order : conventions.orders) {
        if (auto date = Assign(items, order.parts, order.shortYearFirst, conventions)) return date;
    }
    const std::array iso{DatePart::Year, DatePart::Month, DatePart::Day};
    if (auto date = Assign(items, iso, false, conventions)) return date;
    // A month's name beside a year of three or four digits and a day, in any order (the
    // long forms): nothing is left to guess.
    std::array<DatePart, 3> parts{};
    int years = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (items[i].digits == 0) {
            parts[i] = DatePart::Month;
        } else if (items[i].digits >= 3) {
            parts[i] = DatePart::Year;
            ++years;
        } else {
            parts[i] = DatePart::Day;
        }
    }
    const bool named =
        std::any_of(items.begin(), items.end(), [](const DateItem& i) { return i.digits == 0; });
    if (named && years == 1) return Assign(items, parts, true, conventions);
    return std::nullopt;
}

// A date from the start of the text: three fields (numbers, or a month's name and two
// numbers) with marks, blanks, the region's words, markers and weekday names between and
// after them. The scanner stops where a time may follow.
std::optional<CivilDate> ReadDate(TextScanner& scanner, const Conventions& conventions) {
    std::vector<DateItem> items;
    std::vector<int> weekdays;
    bool afterNumber = false;
    bool afterWords = false;  // right after a number in words
    while (!scanner.AtEnd()) {
        if (scanner.SkipBlanks()) {
            afterNumber = afterWords = false;
            continue;
        }
        if (TextScanner::DigitAt(scanner.Rest(), 0)) {
            if (items.size() == 3) break;  // a time follows
            const auto number = scanner.ReadNumber(4);
            if (!number) return std::nullopt;
            items.push_back({number->value, number->digits, std::nullopt});
            afterNumber = true;
            afterWords = false;
            continue;
        }
        const std::size_t start = scanner.Position();
        const auto match = MatchWord(scanner, conventions, afterNumber);
        const bool century = match && match->kind == WordKind::Number && afterWords;
        const bool field = match && (match->kind == WordKind::Month ||
                                     (match->kind == WordKind::Number && !century));
        if (!match || (field && items.size() == 3)) {
            if (items.size() < 3) return std::nullopt;
            scanner.Rewind(start);
            break;  // an AM/PM text may follow
        }
        scanner.Rewind(match->end);
        switch (match->kind) {
            case WordKind::Month: items.push_back({match->value, 0, DatePart::Month}); break;
            case WordKind::Weekday: weekdays.push_back(match->value); break;
            case WordKind::Marker:
                if (items.back().label) return std::nullopt;
                items.back().label = static_cast<DatePart>(match->value);
                break;
            case WordKind::Number:
                // A century and its year, written one after the other (廿 廿七: 2027).
                if (century) {
                    items.back().value = items.back().value * 100 + match->value;
                    items.back().digits = 4;
                } else {
                    items.push_back({match->value, 2, std::nullopt});
                }
                afterNumber = afterWords = true;
                continue;
            case WordKind::Word:
            case WordKind::Mark: break;
        }
        afterNumber = afterWords = false;
    }
    if (items.size() != 3) return std::nullopt;
    const auto date = DateOfItems({items[0], items[1], items[2]}, conventions);
    if (!date) return std::nullopt;
    // A weekday named beside the date must be the date's own.
    const int weekday = WeekdayOf(*date);
    if (std::any_of(weekdays.begin(), weekdays.end(), [&](int d) { return d != weekday; }))
        return std::nullopt;
    return date;
}

std::optional<DateTimeValue> ReadDateAndTime(std::string_view text,
                                             const Conventions& conventions) {
    TextScanner scanner(text);
    const auto date = ReadDate(scanner, conventions);
    if (!date) return std::nullopt;
    if (scanner.AtEnd()) return DateTimeValue{date, std::nullopt};
    TextScanner rest(scanner.Rest());
    auto time = ReadTime(rest, conventions);
    if (!time) return std::nullopt;
    // Midnight is the date alone, so a date reads the same with or without "00:00".
    if (*time == TimeOfDay{}) time.reset();
    return DateTimeValue{date, time};
}

}  // namespace

std::optional<TimeOfDay> ParseTimeWith(std::string_view text, const Conventions& conventions) {
    const std::string normal = TextScanner::Normalized(text);
    TextScanner scanner(TextScanner::Trim(normal));
    return ReadTime(scanner, conventions);
}

std::optional<DateTimeValue> ParseDateWith(std::string_view text, const Conventions& conventions) {
    const std::string normal = TextScanner::Normalized(text);
    const auto trimmed = TextScanner::Trim(normal);
    if (trimmed.empty()) return std::nullopt;
    if (auto value = ReadDateAndTime(trimmed, conventions)) return value;
    if (auto time = ParseTimeWith(trimmed, conventions)) return DateTimeValue{std::nullopt, time};
    return std::nullopt;
}

}  // namespace orvanne::detail
