#include "Conventions.h"

#include <algorithm>
#include <optional>

#include "TextScanner.h"

namespace orvanne::detail {
namespace {

void AppendLiteral(std::vector<PatternToken>& tokens, std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
    tokens.back().text += text;
}

// Digits of any script count: the texts are read with all of them.
bool HasDigit(std::string_view text) { return TextScanner::HasDigit(text); }

DateLayout IsoDateLayout() {
    return DateLayout{
        {{{DatePart::Year, true}, {DatePart::Month, true}, {DatePart::Day, true}}}, "-", ""};
}

// A literal between two fields, written so Qt reads it back as literal text.
std::string QuoteLiteral(std::string_view text) {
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
    for (std::size_t i = from + 1; i < to && i < tokens.size(); ++i) {
        if (tokens[i].letter == 0) text += tokens[i].text;
    }
    return text;
}

// Only one ASCII punctuation mark can separate hours and minutes: the time field holds
// five characters, and a letter or digit there would make the text unreadable.
char TimeSeparatorFrom(std::string_view literal) {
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
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const char letter = tokens[i].letter;
        if ((letter == 'H' || letter == 'h') && hour == kNone) hour = i;
        if (letter == 'm' && minute == kNone) minute = i;
        if (letter == 's' && second == kNone) second = i;
        if (letter == 'a' && amPm == kNone) amPm = i;
    }
    if (hour == kNone || minute == kNone || minute < hour) return std::nullopt;

    TimeLayout layout;
    layout.withSeconds = withSeconds;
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
            const std::size_t last = second != kNone && second < amPm ? second : minute;
            gap = LiteralBetween(tokens, last, amPm);
        }
        layout.amPmGap = TextScanner::IsBlankOnly(gap) ? gap : " ";
    }
    return layout;
}

}  // namespace

std::vector<PatternToken> TokenizePattern(std::string_view pattern) {
    std::vector<PatternToken> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            std::string literal;
            std::size_t j = i + 1;
            if (j < pattern.size() && pattern[j] == '\'') {  // '' outside quotes is a quote
                AppendLiteral(tokens, "'");
                i = j + 1;
                continue;
            }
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
            i = j < pattern.size() ? j + 1 : j;
        } else if (c == 'a' || c == 'A') {
            const bool pair =
                i + 1 < pattern.size() && (pattern[i + 1] == 'p' || pattern[i + 1] == 'P');
            const std::size_t length = pair ? 2 : 1;
            tokens.push_back(
                {'a', static_cast<int>(length), std::string(pattern.substr(i, length))});
            i += length;
        } else if (TextScanner::IsAsciiLetter(c)) {
            std::size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            tokens.push_back({c, static_cast<int>(j - i), std::string(pattern.substr(i, j - i))});
            i = j;
        } else {
            AppendLiteral(tokens, pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

DateLayout DateLayoutFrom(std::string_view pattern) {
    struct Found {
        DateField field;
        std::string before;
    };
    std::vector<Found> found;
    std::string pending;
    for (const auto& token : TokenizePattern(pattern)) {
        if (token.letter == 0) {
            pending += token.text;
        } else if (token.letter == 'd' && token.count <= 2) {
            found.push_back({{DatePart::Day, token.count == 2}, pending});
            pending.clear();
        } else if (token.letter == 'M') {
            // Month names are not written: three or more M become the two-digit month.
            found.push_back({{DatePart::Month, token.count >= 2}, pending});
            pending.clear();
        } else if (token.letter == 'y') {
            found.push_back({{DatePart::Year, true}, pending});
            pending.clear();
        }
        // Any other field (a weekday name, an era) is left out of the numeric date.
    }
    if (found.size() != 3) return IsoDateLayout();
    const auto p0 = found[0].field.part, p1 = found[1].field.part, p2 = found[2].field.part;
    if (p0 == p1 || p1 == p2 || p0 == p2) return IsoDateLayout();

    DateLayout layout;
    for (std::size_t i = 0; i < 3; ++i) layout.fields[i] = found[i].field;
    // Digits run together without a separator cannot be split back into fields.
    layout.separator = found[1].before;
    if (layout.separator.empty() || HasDigit(layout.separator)) return IsoDateLayout();
    // With a colon between the fields a time such as 10:11:12 would read as a date.
    if (layout.separator.find(':') != std::string::npos) return IsoDateLayout();
    // One separator serves both gaps, so a text is read with the same one it was written with.
    if (!HasDigit(pending) && !TextScanner::IsBlankOnly(pending)) layout.trailer = pending;
    return layout;
}

TimeLayout TimeLayoutFrom(std::string_view pattern, bool withSeconds) {
    if (auto layout = TryTimeLayout(pattern, withSeconds)) return *layout;
    TimeLayout fallback;
    fallback.withSeconds = withSeconds;
    return fallback;
}

Conventions ConventionsFrom(std::string_view shortDate, std::string_view time,
                            std::string_view timeWithSeconds, std::string_view amText,
                            std::string_view pmText) {
    Conventions conventions;
    conventions.date = DateLayoutFrom(shortDate);
    conventions.time = TimeLayoutFrom(time, false);
    // A seconds pattern without hour and minute is of no use; the clock then adds seconds
    // to the short time instead.
    if (auto clock = TryTimeLayout(timeWithSeconds, true)) {
        conventions.clock = *clock;
    } else {
        conventions.clock = TimeLayoutFrom(time, true);
    }
    const auto am = TextScanner::Trim(amText);
    const auto pm = TextScanner::Trim(pmText);
    // Texts that are empty, equal or hold digits could not tell morning from afternoon.
    const bool usable = !am.empty() && !pm.empty() && am != pm && !HasDigit(am) && !HasDigit(pm);
    conventions.amText = usable ? std::string(am) : "AM";
    conventions.pmText = usable ? std::string(pm) : "PM";
    return conventions;
}

std::string DatePatternText(const DateLayout& layout) {
    std::string pattern;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i > 0) pattern += QuoteLiteral(layout.separator);
        const auto& field = layout.fields[i];
        switch (field.part) {
            case DatePart::Day: pattern += field.padded ? "dd" : "d"; break;
            case DatePart::Month: pattern += field.padded ? "MM" : "M"; break;
            case DatePart::Year: pattern += "yyyy"; break;
        }
    }
    return pattern + QuoteLiteral(layout.trailer);
}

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
