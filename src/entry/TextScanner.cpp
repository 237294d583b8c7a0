/*
 * Decodes UTF-8 by hand and classifies characters against sorted tables by binary search: decimal
 * digits of any script, and invisible format characters. Normalized and Trim prepare a text once;
 * then a TextScanner moves its position forward through it with SkipBlanks, ReadNumber and
 * Consume. Malformed bytes are never decoded; they count as one byte that is neither a digit nor a
 * blank.
 */
#include "TextScanner.h"

#include <algorithm>

#include "DecimalDigitTable.h"
#include "FormatCharTable.h"

namespace orvanne::detail {

int DecimalDigitValue(char32_t codePoint) {
    // The last zero at or before the code point; the digit is in its run when it is at most
    // nine past it.
    const auto after =
        std::upper_bound(kDecimalDigitZeros.begin(), kDecimalDigitZeros.end(), codePoint);
    // A code point below the first zero in the table belongs to no run.
    if (after == kDecimalDigitZeros.begin()) return -1;
    const char32_t offset = codePoint - *(after - 1);
    return offset <= 9 ? static_cast<int>(offset) : -1;
}

std::optional<TextScanner::CodePoint> TextScanner::CodePointAt(std::string_view text,
                                                               std::size_t pos,
                                                               Surrogates surrogates) {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return CodePoint{lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;  // below it the form is overlong
    // The lead byte gives the length and its payload bits: 0xE2 matches 1110xxxx, so three bytes
    // with the value starting at 0x02.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;  // a continuation byte, or no lead byte UTF-8 has
    }
    // A sequence cut short by the end of the text is refused rather than read past it.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused as overlong.
    if (value < smallest || value > 0x10FFFF || (surrogate && surrogates == Surrogates::Refuse))
        return std::nullopt;
    return CodePoint{value, length};
}

std::optional<TextScanner::Digit> TextScanner::DigitAt(std::string_view text, std::size_t pos) {
    // ASCII digits skip decoding; anything else goes through the digit table.
    if (pos < text.size() && IsDigit(text[pos])) return Digit{text[pos] - '0', 1};
    const auto character = CodePointAt(text, pos);
    if (!character) return std::nullopt;
    const int value = DecimalDigitValue(character->value);
    if (value < 0) return std::nullopt;
    return Digit{value, character->length};
}

bool TextScanner::HasDigit(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (DigitAt(text, pos)) return true;
        const auto character = CodePointAt(text, pos);
        // A malformed byte still advances by one, so the loop always ends.
        pos += character ? character->length : 1;
    }
    return false;
}

// The comparator finds the first run starting after the code point, so the run before it is the
// only one that can hold it: U+200D falls in 200B..200F, U+2010 does not.
bool TextScanner::IsFormatChar(char32_t codePoint) {
    const auto after =
        std::upper_bound(kFormatCharRanges.begin(), kFormatCharRanges.end(), codePoint,
                         [](char32_t value, const std::pair<char32_t, char32_t>& range) {
                             return value < range.first;
                         });
    return after != kFormatCharRanges.begin() && codePoint <= (after - 1)->second;
}

std::string TextScanner::Normalized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto character = CodePointAt(text, pos);
        // A byte that starts no valid character is copied alone and the next byte tried.
        if (!character) {
            out += text[pos++];
            continue;
        }
        const char32_t value = character->value;
        if (value >= 0xFF01 && value <= 0xFF5E) {
            // The full-width block lines up with ASCII 0x21..0x7E: U+FF10 gives 0xFF10 - 0xFF01 +
            // 0x21 = 0x30, '0'.
            out += static_cast<char>(value - 0xFF01 + 0x21);
        } else if (value == 0x3000) {
            out += ' ';
        } else if (!IsFormatChar(value)) {
            out.append(text.substr(pos, character->length));
        }
        pos += character->length;
    }
    return out;
}

std::size_t TextScanner::BlankLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto rest = text.substr(pos);
    if (rest[0] == ' ' || rest[0] == '\t') return 1;
    // U+00A0 no-break space, U+2009 thin space, U+202F narrow no-break space.
    if (rest.starts_with("\xC2\xA0")) return 2;
    if (rest.starts_with("\xE2\x80\x89") || rest.starts_with("\xE2\x80\xAF")) return 3;
    return 0;
}

std::string_view TextScanner::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (const std::size_t n = BlankLength(text, begin)) begin += n;
    text.remove_prefix(begin);
    // Blanks are at most three bytes long, so trailing ones are found by trying each length.
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n) {
            // Requiring a length of exactly n means the blank ends at the text's end: for a
            // trailing C2 A0, n = 1 finds nothing at A0 and n = 2 finds the no-break space.
            if (BlankLength(text, text.size() - n) == n) {
                text.remove_suffix(n);
                trimmed = true;
                break;
            }
        }
    }
    return text;
}

bool TextScanner::SkipBlanks() {
    const std::size_t start = pos_;
    while (const std::size_t n = BlankLength(text_, pos_)) pos_ += n;
    return pos_ != start;
}

std::optional<TextScanner::Number> TextScanner::ReadNumber(int maxDigits) {
    Number number;
    while (const auto digit = DigitAt(text_, pos_)) {
        // A run longer than maxDigits gives none, not a shorter number: with 2 and "123" the third
        // digit fails; the position has already moved past "12".
        if (number.digits == maxDigits) return std::nullopt;
        number.value = number.value * 10 + digit->value;
        ++number.digits;
        pos_ += digit->length;
    }
    if (number.digits == 0) return std::nullopt;
    return number;
}

bool TextScanner::Consume(std::string_view word, bool ignoreCase) {
    // Bytes are compared one by one, so only ASCII letters fold case; an empty word never matches.
    if (word.empty() || text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char a = text_[pos_ + i];
        const char b = word[i];
        if (ignoreCase ? AsciiLower(a) != AsciiLower(b) : a != b) return false;
    }
    pos_ += word.size();
    return true;
}

}  // namespace orvanne::detail
