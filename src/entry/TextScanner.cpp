#include "TextScanner.h"

namespace orvanne::detail {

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
    while (!AtEnd() && IsDigit(text_[pos_])) {
        if (number.digits == maxDigits) return std::nullopt;
        number.value = number.value * 10 + (text_[pos_] - '0');
        ++number.digits;
        ++pos_;
    }
    if (number.digits == 0) return std::nullopt;
    return number;
}

bool TextScanner::Consume(std::string_view word, bool ignoreCase) {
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
