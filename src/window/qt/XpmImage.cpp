#include "XpmImage.h"

#include <QFile>
#include <QResource>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvanne {

namespace {

// Above this a picture is not one of ours; it also keeps width * height far from overflow.
constexpr int kMaxSide = 4096;

// Walks the C source of an XPM and hands out its quoted strings in order, skipping comments.
class QuotedStrings {
public:
    explicit QuotedStrings(std::string_view text) : text_(text) {}

    std::optional<std::string_view> Next() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '/' && text_.substr(at_, 2) == "/*") {
                const std::size_t end = text_.find("*/", at_ + 2);
                if (end == std::string_view::npos) return std::nullopt;
                at_ = end + 2;
            } else if (c == '"') {
                const std::size_t begin = at_ + 1;
                const std::size_t end = text_.find('"', begin);
                if (end == std::string_view::npos) return std::nullopt;
                const std::string_view body = text_.substr(begin, end - begin);
                // Our pictures have no escapes; a backslash means some other kind of file.
                if (body.find('\\') != std::string_view::npos) return std::nullopt;
                at_ = end + 1;
                return body;
            } else {
                ++at_;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The next whitespace-separated word of `text` from `at`, or an empty view at the end.
std::string_view NextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t begin = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    return text.substr(begin, at - begin);
}

std::optional<int> ParseCount(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// "None" as transparent, "#RRGGBB" as an opaque colour.
std::optional<QRgb> ParseColour(std::string_view word) {
    if (word == "None") return 0u;
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data() + 1, word.data() + 7, value, 16);
    if (error != std::errc() || end != word.data() + 7) return std::nullopt;
    return 0xFF000000u | value;
}

}  // namespace

QImage DecodeXpm(QByteArrayView data) {
    QuotedStrings strings(std::string_view(data.data(), static_cast<std::size_t>(data.size())));

    const std::optional<std::string_view> header = strings.Next();
    if (!header) return {};
    std::size_t at = 0;
    const std::optional<int> width = ParseCount(NextWord(*header, at));
    const std::optional<int> height = ParseCount(NextWord(*header, at));
    const std::optional<int> colours = ParseCount(NextWord(*header, at));
    const std::optional<int> perPixel = ParseCount(NextWord(*header, at));
    if (!width || !height || !colours || !perPixel || *perPixel != 1) return {};
    if (*width < 1 || *width > kMaxSide || *height < 1 || *height > kMaxSide) return {};
    if (*colours < 1 || *colours > 256) return {};

    // Every byte maps to a colour or to nothing yet.
    std::array<std::optional<QRgb>, 256> table;
    for (int i = 0; i < *colours; ++i) {
        const std::optional<std::string_view> entry = strings.Next();
        if (!entry || entry->empty()) return {};
        std::size_t pos = 1;
        if (NextWord(*entry, pos) != "c") return {};
        const std::optional<QRgb> colour = ParseColour(NextWord(*entry, pos));
        if (!colour || !NextWord(*entry, pos).empty()) return {};
        table[static_cast<unsigned char>((*entry)[0])] = *colour;
    }

    QImage image(*width, *height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    for (int y = 0; y < *height; ++y) {
        const std::optional<std::string_view> row = strings.Next();
        if (!row || row->size() != static_cast<std::size_t>(*width)) return {};
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < *width; ++x) {
            const std::optional<QRgb>& colour = table[static_cast<unsigned char>((*row)[x])];
            if (!colour) return {};
            // Opaque or fully clear, so the colour is already premultiplied.
            line[x] = *colour;
        }
    }
    return image;
}

QImage LoadXpm(const QString& path) {
    // A built-in picture is read in place, without opening it as a file; it is stored
    // uncompressed, so nothing is unpacked either.
    const QResource resource(path);
    if (resource.isValid()) {
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            return DecodeXpm(QByteArrayView(resource.data(), resource.size()));
        }
        return DecodeXpm(resource.uncompressedData());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return DecodeXpm(file.readAll());
}

}  // namespace orvanne
