/*
 * Converts between UTF-16 bytes in either byte order and UTF-8 for IniText. Decoding reads two
 * bytes per unit and joins a high surrogate with a following low one. A surrogate without a
 * partner is written as its own three-byte sequence instead of being dropped. Encoding walks the
 * UTF-8 with TextScanner::CodePointAt and splits code points from U+10000 up into a surrogate
 * pair.
 */
#include "settings/Utf16.h"

#include <cstdint>

#include "entry/TextScanner.h"

namespace orvanne {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char32_t UnitAt(std::string_view units, std::size_t at, ByteOrder order) {
    const auto first = static_cast<unsigned char>(units[at]);
    const auto second = static_cast<unsigned char>(units[at + 1]);
    // In little-endian order the first byte is the low one: bytes 41 00 give 0x0041, while
    // big-endian gives 0x4100.
    return order == ByteOrder::Little ? char32_t(first | second << 8)
                                      : char32_t(first << 8 | second);
}

void AppendUnit(std::string& out, char32_t unit, ByteOrder order) {
    const auto high = static_cast<char>(unit >> 8 & 0xFF);
    const auto low = static_cast<char>(unit & 0xFF);
    if (order == ByteOrder::Little) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

// Any code point up to U+10FFFF, surrogates included.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The code point that starts at `at`, and its length; a byte that starts none gives U+FFFD.
struct Decoded {
    char32_t point;
    std::size_t length;
};

Decoded NextPoint(std::string_view text, std::size_t at) {
    using detail::TextScanner;
    const auto point = TextScanner::CodePointAt(text, at, TextScanner::Surrogates::Keep);
    return point ? Decoded{point->value, point->length} : Decoded{kReplacement, 1};
}

}  // namespace

std::string Utf8FromUtf16(std::string_view units, ByteOrder order) {
    std::string out;
    // Each two-byte unit yields at most three UTF-8 bytes, and a pair yields four, so this reserve
    // is an upper bound.
    out.reserve(units.size() * 3 / 2);
    // A lone final byte is skipped because it cannot form a unit.
    for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
        const char32_t unit = UnitAt(units, at, order);
        // at + 3 < size ensures that a whole second unit follows; a high surrogate at the end
        // falls through and is written alone.
        if (IsHighSurrogate(unit) && at + 3 < units.size()) {
            const char32_t next = UnitAt(units, at + 2, order);
            if (IsLowSurrogate(next)) {
                // Example: units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, unit);
    }
    return out;
}

std::string Utf16FromUtf8(std::string_view text, ByteOrder order) {
    std::string out;
    // No code point takes more UTF-16 bytes than UTF-8 bytes, except one-byte ones, which take
    // two, so twice the input is enough.
    out.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size();) {
        const Decoded next = NextPoint(text, at);
        at += next.length;
        if (next.point >= 0x10000) {
            const char32_t offset = next.point - 0x10000;
            // Example: 0x1F600 leaves offset 0xF600, whose top ten bits 0x3D give 0xD83D and whose
            // low ten bits 0x200 give 0xDE00.
            AppendUnit(out, 0xD800 + (offset >> 10), order);
            AppendUnit(out, 0xDC00 + (offset & 0x3FF), order);
        } else {
            AppendUnit(out, next.point, order);
        }
    }
    return out;
}

}  // namespace orvanne
