#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvanne::detail {

// The value 0..9 of a decimal digit of any script (ASCII, Arabic-Indic, Persian, Devanagari,
// full-width and every other run of ten that Unicode counts as decimal digits), or -1.
int DecimalDigitValue(char32_t codePoint);

// A forward-only reader over untrusted bytes. Every read checks the bounds, numbers are
// limited to a few digits so they can never overflow, and character tests avoid the
// <cctype> functions, which are undefined for the negative chars of UTF-8 text.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    struct Number {
        int value = 0;
        int digits = 0;
    };

    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Position() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos <= text_.size() ? pos : text_.size(); }
    std::string_view Rest() const { return text_.substr(pos_); }

    // Skips blanks, including the no-break and narrow no-break spaces that regional time
    // patterns put before AM/PM; returns whether any were skipped.
    bool SkipBlanks();

    // A run of 1..maxDigits decimal digits of any script, mixed as they come ("۱۸" and
    // "18" are both 18); none when there is no digit or the run is longer.
    std::optional<Number> ReadNumber(int maxDigits);

    // Consumes `word` when the text continues with it; ASCII letters match in either case.
    bool Consume(std::string_view word, bool ignoreCase = false);

    struct CodePoint {
        char32_t value = 0;
        std::size_t length = 0;  // in bytes, 1..4
    };
    enum class Surrogates { Refuse, Keep };
    // The character that starts at `pos` when the bytes there are well-formed UTF-8 (no
    // overlong form, nothing past U+10FFFF, no sequence cut by the end, and no surrogate
    // unless kept: a UTF-16 file's lone halves travel through UTF-8 that way).
    static std::optional<CodePoint> CodePointAt(std::string_view text, std::size_t pos,
                                                Surrogates surrogates = Surrogates::Refuse);
    struct Digit {
        int value = 0;
        std::size_t length = 0;  // in bytes
    };
    // The decimal digit of any script that starts at `pos`.
    static std::optional<Digit> DigitAt(std::string_view text, std::size_t pos);
    // Whether the text holds a decimal digit of any script.
    static bool HasDigit(std::string_view text);

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static char AsciiLower(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    static char AsciiUpper(char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    // The text as the readers compare it: invisible format characters (general category Cf:
    // the marks U+200E and U+200F, zero-width spaces and joiners, U+FEFF) are dropped, the
    // full-width forms U+FF01..U+FF5E become their ASCII letters, digits and marks, and the
    // ideographic space a blank. Bytes that are not UTF-8 stay as they are.
    static std::string Normalized(std::string_view text);
    static bool IsFormatChar(char32_t codePoint);

    // The length of the blank that starts at `pos` (0 when there is none).
    static std::size_t BlankLength(std::string_view text, std::size_t pos);
    static std::string_view Trim(std::string_view text);
    static bool IsBlankOnly(std::string_view text) { return Trim(text).empty(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace orvanne::detail
