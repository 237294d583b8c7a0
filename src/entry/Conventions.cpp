/*
 * Turns regional patterns (Qt-style date and time patterns and a strftime date format) into
 * Conventions: the layout in which a date and a time are written, and the orders, words, marks,
 * names and AM/PM texts that are accepted when reading them back. TokenizePattern splits a pattern
 * into letter runs and literal text. FindDateFields and TryTimeLayout pick the fields from those
 * tokens, and LayoutOf keeps a date layout only when its three parts are distinct and readably
 * separated. ConventionsFrom calls these in turn and falls back to ISO dates and a default time
 * layout. DatePatternText and TimePatternText write layouts back out as patterns.
 */
#include "Conventions.h"

#include <algorithm>
#include <optional>

#include "TextScanner.h"

namespace orvanne::detail {
namespace {

// Literal text joins the last token when that token is literal too (letter 0). So in "dd'.' MM"
// the quoted "." and the blank after it become one token ". ".
void AppendLiteral(std::vector<PatternToken>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
    tokens.back().text += text;
}

// Digits of any script count: the texts are read with all of them.
bool HasDigit(std::string_view text) { return TextScanner::HasDigit(text); }

// Year, month and day, all padded, joined by hyphens and with no trailer. This is the layout used
// when a pattern has no three distinct date fields.
DateLayout IsoDateLayout() {
    return DateLayout{
        {{{DatePart::Year, true}, {DatePart::Month, true}, {DatePart::Day, true}}}, {"-", "-"}, ""};
}

// A literal between two fields, written so Qt reads it back as literal text.
std::string QuoteLiteral(std::string_view text) {
    // Only ASCII letters and quotes would be misread, as fields or as quote marks, so "/" goes
    // through bare. " de " becomes "' de '", and "it's" becomes "'it''s'", with the inner quote
    // doubled.
    const bool needsQuotes = std::any_of(text.begin(), text.end(), [](char c) {
        return TextScanner::IsAsciiLetter(c) || c == '\'';
    });
    if (!needsQuotes) return std::string(text);
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// The literal text between two token positions, fields in between ignored.
std::string LiteralBetween(const std::vector<PatternToken>& tokens, std::size_t from,
                           std::size_t to) {
    std::string text;
    // Starts just after from and stops before to or at the end of the list. When from is not
    // before to, the result is empty.
    for (std::size_t i = from + 1; i < to && i < tokens.size(); ++i) {
        if (tokens[i].letter == 0) text += tokens[i].text;
    }
    return text;
}

// Only one ASCII punctuation mark can separate hours and minutes: the time field holds
// five characters, and a letter or digit there would make the text unreadable.
char TimeSeparatorFrom(std::string_view literal) {
    // Blanks around the mark are dropped. An empty text, a multi-byte character or several marks
    // all give ':', while " . " gives '.'.
    const auto trimmed = TextScanner::Trim(literal);
    if (trimmed.size() != 1) return ':';
    const char c = trimmed[0];
    const bool punctuation = c > ' ' && c < 0x7F && !TextScanner::IsDigit(c) &&
                             !TextScanner::IsAsciiLetter(c) && c != '\'';
    return punctuation ? c : ':';
}

std::optional<TimeLayout> TryTimeLayout(std::string_view pattern, bool withSeconds) {
    const auto tokens = TokenizePattern(pattern);
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t hour = kNone, minute = kNone, second = kNone, amPm = kNone;
    // Only the first token of each kind counts. H and h both count as the hour.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const char letter = tokens[i].letter;
        if ((letter == 'H' || letter == 'h') && hour == kNone) hour = i;
        if (letter == 'm' && minute == kNone) minute = i;
        if (letter == 's' && second == kNone) second = i;
        if (letter == 'a' && amPm == kNone) amPm = i;
    }
    // The minutes must follow the hour: "mm:HH" gives no layout, and TimeLayoutFrom then falls
    // back.
    if (hour == kNone || minute == kNone || minute < hour) return std::nullopt;

    TimeLayout layout;
    layout.withSeconds = withSeconds;
    // HH or hh pads the hour; a single letter does not.
    layout.paddedHour = tokens[hour].count >= 2;
    layout.separator = TimeSeparatorFrom(LiteralBetween(tokens, hour, minute));
    // An hour of 1..12 without AM/PM would be ambiguous, and AM/PM after a 24-hour hour is
    // redundant: both fall back to the 24-hour clock.
    layout.twelveHour = tokens[hour].letter == 'h' && amPm != kNone;
    if (layout.twelveHour) {
        layout.amPmField = tokens[amPm].text;
        std::string gap;
        if (amPm < hour) {
            layout.amPmPlace = AmPmPlace::Before;
            gap = LiteralBetween(tokens, amPm, hour);
        } else {
            layout.amPmPlace = AmPmPlace::After;
            // The gap is measured from the last number before AM/PM: the seconds if they come
            // before it, else the minutes. In "h:mm:ss a" that gap is the blank after ss.
            const std::size_t last = second != kNone && second < amPm ? second : minute;
            gap = LiteralBetween(tokens, last, amPm);
        }
        // A gap of blanks is kept as written; a gap holding any other text becomes a single space.
        layout.amPmGap = TextScanner::IsBlankOnly(gap) ? gap : " ";
    }
    return layout;
}

}  // namespace

// Splits a pattern into tokens: a run of one ASCII letter gives a field with its letter and count,
// and all other text gives a literal with letter 0. Adjacent literals merge.
std::vector<PatternToken> TokenizePattern(std::string_view pattern) {
    std::vector<PatternToken> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            std::string literal;
            std::size_t j = i + 1;
            // A doubled quote met outside quoted text stands for one quote mark.
            if (j < pattern.size() && pattern[j] == '\'') {  // '' outside quotes is a quote
                AppendLiteral(tokens, "'");
                i = j + 1;
                continue;
            }
            // Quoted text runs to the next single quote, with '' inside it meaning one quote. When
            // the closing quote is missing, the rest of the pattern is literal.
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        literal += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += pattern[j++];
            }
            AppendLiteral(tokens, literal);
            // Steps past the closing quote, or stays at the end when no closing quote was found.
            i = j < pattern.size() ? j + 1 : j;
        } else if (c == 'a' || c == 'A') {
            const bool pair =
                i + 1 < pattern.size() && (pattern[i + 1] == 'p' || pattern[i + 1] == 'P');
            const std::size_t length = pair ? 2 : 1;
            tokens.push_back(
                {'a', static_cast<int>(length), std::string(pattern.substr(i, length))});
            i += length;
        } else if (TextScanner::IsAsciiLetter(c)) {
            // Any other ASCII letter takes its whole run: "yyyy" gives letter y with count 4.
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), std::string(pattern.substr(i, j - i))});
            i = j;
        } else {
            // Everything else, each byte of a multi-byte character included, becomes literal text.
            AppendLiteral(tokens, pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

namespace {

// fields and before grow together, so before[i] is the literal text in front of fields[i].
struct FoundDate {
    std::vector<DateField> fields;
    std::vector<std::string> before;  // the literal text before each field
    std::string after;                // after the last
    bool spelled = false;             // a month written as a name
    bool shortYear = false;           // a year of one or two digits
};

FoundDate FindDateFields(std::string_view pattern) {
    FoundDate found;
    std::string pending;
    for (const auto& token : TokenizePattern(pattern)) {
        if (token.letter == 0) {
            pending += token.text;
            continue;
        }
        DateField field;
        // d and dd give the day; ddd and longer are weekday names and are skipped. Any run of M
        // gives the month, and three or more letters mean a name. Any run of y gives a padded
        // year, and one or two letters mark it as short.
        if (token.letter == 'd' && token.count <= 2) {
            field = {DatePart::Day, token.count == 2};
        } else if (token.letter == 'M') {
            field = {DatePart::Month, token.count >= 2};
            if (token.count >= 3) found.spelled = true;
        } else if (token.letter == 'y') {
            field = {DatePart::Year, true};
            if (token.count <= 2) found.shortYear = true;
        } else {
            // A skipped token leaves pending as it was. The literals on both sides of it then join
            // the next field's before text: in "dddd, d MMM" the day's before text is ", ".
            continue;  // a weekday name, an era: not one of the three numbers
        }
        found.fields.push_back(field);
        found.before.push_back(pending);
        pending.clear();
    }
    found.after = pending;
    return found;
}

// Needs exactly three fields, one of each part. A pattern with two day fields or with no year
// fails.
bool DistinctParts(const std::vector<DateField>& fields) {
    return fields.size() == 3 && fields[0].part != fields[1].part &&
           fields[1].part != fields[2].part && fields[0].part != fields[2].part;
}

// The text before the first field is dropped; only the two inner separators and the trailer are
// kept.
std::optional<DateLayout> LayoutOf(const FoundDate& found) {
    if (!DistinctParts(found.fields)) return std::nullopt;
    DateLayout layout;
    for (std::size_t i = 0; i < 3; ++i) layout.fields[i] = found.fields[i];
    for (std::size_t i = 0; i < 2; ++i) {
        // before[1] lies between the first and second fields, and before[2] between the second and
        // third.
        const std::string& separator = found.before[i + 1];
        // Digits run together without a separator cannot be split back into fields, and
        // with a colon between them a time such as 10:11:12 would read as a date.
        if (TextScanner::Normalized(separator).empty() || HasDigit(separator) ||
            separator.find(':') != std::string::npos)
            return std::nullopt;
        layout.separators[i] = separator;
    }
    // A trailer that is blank or holds a digit is not kept.
    if (!HasDigit(found.after) && !TextScanner::IsBlankOnly(found.after))
        layout.trailer = found.after;
    return layout;
}

// Unlike LayoutOf, this accepts a spelled month and ignores the separators: only the sequence of
// parts counts.
std::optional<DateOrder> OrderOf(std::string_view pattern) {
    const FoundDate found = FindDateFields(pattern);
    if (!DistinctParts(found.fields)) return std::nullopt;
    DateOrder order;
    for (std::size_t i = 0; i < 3; ++i) order.parts[i] = found.fields[i].part;
    // Set only when the year leads and is written with one or two letters, as in "yy/MM/dd".
    order.shortYearFirst = order.parts[0] == DatePart::Year && found.shortYear;
    return order;
}

// Orders with the same sequence merge, and the short-year flag survives if either had it. The
// first order added keeps its place at the front.
void AddOrder(std::vector<DateOrder>& orders, const DateOrder& order) {
    for (auto& known : orders) {
        if (known.parts == order.parts) {
            known.shortYearFirst = known.shortYearFirst || order.shortYearFirst;
            return;
        }
    }
    orders.push_back(order);
}

// Empty texts are skipped, and a text already listed is not added again, so the list keeps the
// order of first appearance.
void AddUnique(std::vector<std::string>& list, std::string text) {
    if (text.empty()) return;
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

// Punctuation that may stand between the parts of a date, beyond the blanks.
bool IsMarkChar(char32_t c) {
    return (c > ' ' && c < 0x7F && !TextScanner::IsAsciiLetter(static_cast<char>(c)) &&
            !(c >= '0' && c <= '9')) ||
           c == U'\u060C';  // the Arabic comma
}

// The words and marks of a pattern's literal texts: "'г'." gives the word г and the mark ".".
void CollectLiterals(std::string_view pattern, Conventions& conventions) {
    // Each literal is split at blanks, digits and marks, and the characters between them form the
    // words. For example, "' de '" yields the word "de".
    for (const auto& token : TokenizePattern(pattern)) {
        if (token.letter != 0) continue;
        const std::string text = TextScanner::Normalized(token.text);
        std::string word;
        for (std::size_t pos = 0; pos < text.size();) {
            const auto character = TextScanner::CodePointAt(text, pos);
            // A byte that does not start a whole code point counts as one byte and goes into the
            // word.
            const std::size_t length = character ? character->length : 1;
            const bool blank = TextScanner::BlankLength(text, pos) > 0;
            const bool digit = TextScanner::DigitAt(text, pos).has_value();
            const bool mark = character && IsMarkChar(character->value);
            if (blank || digit || mark) {
                // word is cleared after the move because a moved-from string has no guaranteed
                // contents. An empty word from two separators in a row is skipped by AddUnique.
                AddUnique(conventions.words, std::move(word));
                word.clear();
                if (mark) AddUnique(conventions.marks, text.substr(pos, length));
            } else {
                word += text.substr(pos, length);
            }
            pos += length;
        }
        AddUnique(conventions.words, std::move(word));
    }
}

constexpr std::array<const char*, 12> kEnglishMonths{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// Names with a digit (the "3月" of some regions) are read as a number and its marker.
void AddNames(std::vector<NamedNumber>& list, const std::vector<NamedNumber>& names) {
    // Names are trimmed and normalized first. A duplicate is one with both the same value and the
    // same text, so one text may stand for two values.
    for (const auto& name : names) {
        std::string text(TextScanner::Trim(TextScanner::Normalized(name.text)));
        if (text.empty() || HasDigit(text)) continue;
        const bool known = std::any_of(list.begin(), list.end(), [&](const NamedNumber& n) {
            return n.value == name.value && n.text == text;
        });
        if (!known) list.push_back({name.value, std::move(text)});
    }
}

// Each name is added in full and as its first three letters, numbered from first: with first 1,
// "March" and "Mar" both give 3.
template <std::size_t N>
std::vector<NamedNumber> EnglishNames(const std::array<const char*, N>& names, int first) {
    std::vector<NamedNumber> list;
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name = names[i];
        list.push_back({first + static_cast<int>(i), name});
        list.push_back({first + static_cast<int>(i), name.substr(0, 3)});
    }
    // "Sept" is appended for September and then removed again when first is 0, so weekdays get
    // only their full and three-letter forms.
    list.push_back({9, "Sept"});
    if (first == 0) list.pop_back();  // weekdays have no such form
    return list;
}

}  // namespace

// A month written as a name rules the pattern out, even when its three parts are distinct.
std::optional<DateLayout> NumericDateLayout(std::string_view pattern) {
    const FoundDate found = FindDateFields(pattern);
    if (found.spelled) return std::nullopt;
    return LayoutOf(found);
}

// A spelled month is accepted here, and DatePatternText writes it back as a number. A pattern
// without three distinct parts gives the ISO layout.
DateLayout DateLayoutFrom(std::string_view pattern) {
    if (auto layout = LayoutOf(FindDateFields(pattern))) return *layout;
    return IsoDateLayout();
}

// Known conversions become field letters. Other text is collected and written quoted, with quotes
// doubled. flush runs before each field and at the end, so literals keep their places.
std::string PatternFromStrftime(std::string_view format) {
    std::string pattern;
    std::string literal;
    const auto flush = [&] {
        if (literal.empty()) return;
        pattern += '\'';
        for (char c : literal) {
            pattern += c;
            if (c == '\'') pattern += '\'';
        }
        pattern += '\'';
        literal.clear();
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A % at the very end is kept as literal text.
        if (format[i] != '%' || i + 1 == format.size()) {
            literal += format[i];
            continue;
        }
        std::size_t j = i + 1;
        bool unpadded = false;
        // Flags are skipped, and only '-' drops the padding: %-d gives d, while %d gives dd.
        while (j < format.size() && (format[j] == '-' || format[j] == '_' || format[j] == '0' ||
                                     format[j] == '^' || format[j] == '#')) {
            unpadded = unpadded || format[j] == '-';
            ++j;
        }
        // The E and O modifiers are skipped, so %Od reads as %d.
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O')) ++j;
        // A format that ends inside a conversion stops there, and that last conversion is dropped.
        if (j >= format.size()) break;
        const char conversion = format[j];
        i = j;
        std::string field;
        switch (conversion) {
            case 'd': field = unpadded ? "d" : "dd"; break;
            case 'e': field = "d"; break;
            case 'm': field = unpadded ? "M" : "MM"; break;
            // yy is what FindDateFields marks as a short year.
            case 'y': field = "yy"; break;
            case 'Y': field = "yyyy"; break;
            // The century and the year after it are one number of four digits.
            case 'C':
                // %C followed by %y or %Oy becomes yyyy, and i jumps over that second conversion.
                // A lone %C gives no field.
                if (format.substr(i + 1, 2) == "%y" || format.substr(i + 1, 3) == "%Oy") {
                    i += format[i + 2] == 'O' ? 3 : 2;
                    field = "yyyy";
                }
                break;
            case 'b':
            case 'h': field = "MMM"; break;
            case 'B': field = "MMMM"; break;
            case 'a': field = "ddd"; break;
            case 'A': field = "dddd"; break;
            // %D and %F carry their own separators, already quoted.
            case 'D': field = "MM'/'dd'/'yy"; break;
            case 'F': field = "yyyy'-'MM'-'dd"; break;
            case 'n':
            // A newline or tab becomes a blank, and %% becomes a percent sign; both stay literal.
            case 't': literal += ' '; break;
            case '%': literal += '%'; break;
            default: break;  // an era's name, a time: no part of the numbers
        }
        if (!field.empty()) {
            flush();
            pattern += field;
        }
    }
    flush();
    return pattern;
}

// A pattern with no hour before its minutes gives a default TimeLayout, with only withSeconds set.
TimeLayout TimeLayoutFrom(std::string_view pattern, bool withSeconds) {
    if (auto layout = TryTimeLayout(pattern, withSeconds)) return *layout;
    TimeLayout fallback;
    fallback.withSeconds = withSeconds;
    return fallback;
}

Conventions ConventionsFrom(std::string_view shortDate, std::string_view time,
                            std::string_view timeWithSeconds, std::string_view amText,
                            std::string_view pmText) {
    // The remaining RegionTexts fields keep their defaults.
    RegionTexts texts;
    texts.shortDate = shortDate;
    texts.time = time;
    texts.timeWithSeconds = timeWithSeconds;
    texts.am = amText;
    texts.pm = pmText;
    return ConventionsFrom(texts);
}

Conventions ConventionsFrom(const RegionTexts& texts) {
    Conventions conventions;
    // The system format arrives in strftime form and is converted once, for the layout choice and
    // for the orders and literals below.
    const std::string systemPattern = PatternFromStrftime(texts.systemDate);
    // The toolkit's short date where it is all numbers, else the system's, else the
    // toolkit's with the month as a number.
    if (auto layout = NumericDateLayout(texts.shortDate)) {
        conventions.date = *layout;
    } else if (auto system = NumericDateLayout(systemPattern)) {
        conventions.date = *system;
    } else {
        conventions.date = DateLayoutFrom(texts.shortDate);
    }

    // The order actually written comes first in orders. The short date's order and the system's
    // order follow only when they differ, so a date can be read in each of them.
    DateOrder written;
    for (std::size_t i = 0; i < 3; ++i) written.parts[i] = conventions.date.fields[i].part;
    AddOrder(conventions.orders, written);
    for (const std::string_view pattern :
         {std::string_view(texts.shortDate), std::string_view(systemPattern)}) {
        if (auto order = OrderOf(pattern)) AddOrder(conventions.orders, *order);
    }
    // The written layout's own pattern is scanned too, so its separators and trailer are always
    // among the accepted words and marks.
    const std::string writtenPattern = DatePatternText(conventions.date);
    for (const std::string_view pattern :
         {std::string_view(texts.shortDate), std::string_view(texts.longDate),
          std::string_view(systemPattern), std::string_view(writtenPattern)}) {
        CollectLiterals(pattern, conventions);
    }
    // The era name becomes one more accepted word.
    AddUnique(conventions.words,
              std::string(TextScanner::Trim(TextScanner::Normalized(texts.eraName))));
    conventions.eraYearOffset = texts.eraYearOffset;
    // At most 100 alternative numerals are taken, each standing for its index. Entries that are
    // empty or hold a digit are skipped but still use up their index, so the values stay aligned.
    for (std::size_t i = 0; i < texts.altNumbers.size() && i < 100; ++i) {
        std::string text(TextScanner::Trim(TextScanner::Normalized(texts.altNumbers[i])));
        if (!text.empty() && !HasDigit(text))
            conventions.altNumbers.push_back({static_cast<int>(i), std::move(text)});
    }
    // Regional names are listed before the English ones. An English name with the same value and
    // text as a regional one is not added again.
    AddNames(conventions.months, texts.monthNames);
    AddNames(conventions.months, EnglishNames(kEnglishMonths, 1));
    AddNames(conventions.weekdays, texts.weekdayNames);
    AddNames(conventions.weekdays, EnglishNames(kEnglishWeekdays, 0));

    // The short time, without seconds, is the layout of the entry field; the clock gets a separate
    // layout with seconds.
    conventions.time = TimeLayoutFrom(texts.time, false);
    // A seconds pattern without hour and minute is of no use; the clock then adds seconds
    // to the short time instead.
    if (auto clock = TryTimeLayout(texts.timeWithSeconds, true)) {
        conventions.clock = *clock;
    } else {
        conventions.clock = TimeLayoutFrom(texts.time, true);
    }
    const auto am = TextScanner::Trim(texts.am);
    const auto pm = TextScanner::Trim(texts.pm);
    // Texts that are empty, equal or hold digits could not tell morning from afternoon.
    const bool usable = !am.empty() && !pm.empty() && am != pm && !HasDigit(am) && !HasDigit(pm);
    // AM "vorm." and PM "nachm." are kept as they are, while an empty AM text makes both fall back
    // to AM and PM.
    conventions.amText = usable ? std::string(am) : "AM";
    conventions.pmText = usable ? std::string(pm) : "PM";
    // The chosen text comes first in each list, followed by the other known forms. Each is trimmed
    // and normalized, and dropped if it holds a digit.
    std::vector<std::string> am_all{conventions.amText}, pm_all{conventions.pmText};
    am_all.insert(am_all.end(), texts.otherAm.begin(), texts.otherAm.end());
    pm_all.insert(pm_all.end(), texts.otherPm.begin(), texts.otherPm.end());
    for (auto [from, to] :
         {std::pair{&am_all, &conventions.amTexts}, std::pair{&pm_all, &conventions.pmTexts}}) {
        for (const auto& text : *from) {
            std::string normal(TextScanner::Trim(TextScanner::Normalized(text)));
            if (!HasDigit(normal)) AddUnique(*to, std::move(normal));
        }
    }
    // A text that is both (a region whose AM and PM texts agree) tells nothing.
    for (auto* list : {&conventions.amTexts, &conventions.pmTexts}) {
        auto* other = list == &conventions.amTexts ? &conventions.pmTexts : &conventions.amTexts;
        std::erase_if(*list, [&](const std::string& t) {
            return std::find(other->begin(), other->end(), t) != other->end();
        });
    }
    return conventions;
}

// A year is always written yyyy, and the day and month padded or not. Separators and trailer are
// quoted where needed, so the ISO layout gives "yyyy-MM-dd".
std::string DatePatternText(const DateLayout& layout) {
    std::string pattern;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i > 0) pattern += QuoteLiteral(layout.separators[i - 1]);
        const auto& field = layout.fields[i];
        switch (field.part) {
            case DatePart::Day: pattern += field.padded ? "dd" : "d"; break;
            case DatePart::Month: pattern += field.padded ? "MM" : "M"; break;
            case DatePart::Year: pattern += "yyyy"; break;
        }
    }
    return pattern + QuoteLiteral(layout.trailer);
}

// A padded 12-hour layout with ':' as separator, seconds, and "AP" after a one-space gap gives
// "hh:mm:ss AP". The separator goes in unquoted, since TimeSeparatorFrom admits only marks that
// need no quotes.
std::string TimePatternText(const TimeLayout& layout) {
    std::string pattern;
    if (layout.twelveHour && layout.amPmPlace == AmPmPlace::Before) {
        pattern += layout.amPmField + layout.amPmGap;
    }
    if (layout.twelveHour) {
        pattern += layout.paddedHour ? "hh" : "h";
    } else {
        pattern += layout.paddedHour ? "HH" : "H";
    }
    pattern += layout.separator;
    pattern += "mm";
    if (layout.withSeconds) {
        pattern += layout.separator;
        pattern += "ss";
    }
    if (layout.twelveHour && layout.amPmPlace == AmPmPlace::After) {
        pattern += layout.amPmGap + layout.amPmField;
    }
    return pattern;
}

}  // namespace orvanne::detail
