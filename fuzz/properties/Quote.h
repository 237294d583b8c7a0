#pragma once

#include <string>
#include <string_view>

namespace orvanne::fuzzing {

// A text as a failure message shows it: in quotes, control and non-ASCII bytes as \xNN,
// cut after 200 bytes so a large input cannot flood the log.
inline std::string Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + (text.size() > 200 ? "\"..." : "\"");
}

}  // namespace orvanne::fuzzing
