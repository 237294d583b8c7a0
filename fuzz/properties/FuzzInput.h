#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvanne::fuzzing {

// Draws numbers from the front of a fuzzer input; past its end every number is 0, so a
// short input is still a whole case.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t Next32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | NextByte();
        return value;
    }
    // A number in [low, high], both included.
    std::int64_t InRange(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(Next32() % span);
    }
    std::uint8_t NextByte() {
        return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_++]) : 0;
    }
    std::string_view Rest() const { return bytes_.substr(pos_); }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Cuts an input into parts at each occurrence of the separator; an input without it is one
// part. Seeds stay readable text this way.
inline std::vector<std::string_view> SplitInput(std::string_view input,
                                                std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = input.find(separator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    parts.push_back(input);
    return parts;
}

}  // namespace orvanne::fuzzing
