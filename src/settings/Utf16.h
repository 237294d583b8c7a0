#pragma once

#include <string>
#include <string_view>

namespace orvanne {

enum class ByteOrder { Little, Big };

// UTF-16 code units to UTF-8 and back, without loss either way: a surrogate that has no
// partner is carried as its own three-byte sequence (as WTF-8 does), so a file that is not
// quite UTF-16 still comes back byte for byte. `units` holds whole code units, no mark.
std::string Utf8FromUtf16(std::string_view units, ByteOrder order);
// Bytes that are not UTF-8 (nor such a carried surrogate) each become U+FFFD.
std::string Utf16FromUtf8(std::string_view text, ByteOrder order);

}  // namespace orvanne
