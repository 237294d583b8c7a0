#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanne {

// The longest value a read hands back, in bytes; a longer one is cut at a character boundary.
inline constexpr std::size_t kMaxValueBytes = 1023;

// The text of an initialization file, read and changed the way the classic private-profile
// functions do, but touching only the lines a change is about: every other line, comment,
// blank and line ending stays byte for byte as it was. It does no file access.
//
// A line ends at CR LF, LF or a lone CR; a line added takes the ending the file uses. A file
// that starts with a UTF-16 byte-order mark is read as UTF-16 and written back in it; any
// other is taken as 8-bit text, UTF-8 or not, and its bytes are kept as they are.
//
// Names of sections and keys match without regard to ASCII case and surrounding blanks.
// Only the first section of a name counts, and in it only the first line of a key; lines
// before the first section belong to none.
class IniText {
public:
    // The file's bytes.
    explicit IniText(std::string_view bytes);

    // The value as a reader sees it: trimmed, one pair of matching quotes stripped, cut at a
    // control break (CR, LF, NUL) and to kMaxValueBytes. None when there is no such entry.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Deletes every line of the key in the section, so that no stale duplicate can shadow a
    // value written afterwards.
    void Remove(std::string_view section, std::string_view key);

    // Sets the key's first line in place when there is one; otherwise adds the line after the
    // section's last entry, creating the section at the end of the text when it is missing.
    // CR, LF and NUL in the value become blanks, so a value stays on its one line; a value
    // that a reader would trim or unquote is written in quotes so that it reads back as is.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes, in the file's own encoding.
    std::string Text() const;

private:
    enum class Ending { None, Lf, CrLf, Cr };
    enum class Encoding { Bytes, Utf16Le, Utf16Be };
    struct Line {
        std::string text;  // without its line ending
        Ending ending;
    };
    struct Range {
        std::size_t header;  // index of the section's own line
        std::size_t end;     // one past its last line
    };

    std::string_view Content(std::size_t index) const;
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    Ending UsualEnding() const;
    void KeepLoneCrsApart();
    void InsertAfter(std::size_t index, std::string text);

    std::vector<Line> lines_;
    Encoding encoding_ = Encoding::Bytes;
    std::string oddByte_;  // a UTF-16 file's last byte when it has no partner
};

}  // namespace orvanne
