/*
 * Keeps an initialization file as a vector of lines, each with its own ending, so that reading a
 * value, removing a key or writing one touches only the lines involved and Text() rebuilds every
 * other byte unchanged. The constructor decodes a UTF-16 file into UTF-8 once and records the
 * encoding, and Text() encodes back to it; all searching and editing work on the UTF-8 lines in
 * between. FindSection and FindKey turn names into line indices, which Value, Remove and Write
 * use. Write and InsertAfter take endings from the file, and every insertion or removal ends with
 * a pass that keeps a lone CR from merging with a following empty line.
 */
#include "settings/IniText.h"

#include <algorithm>

#include "entry/TextScanner.h"
#include "settings/Utf16.h"

namespace orvanne {
namespace {

using detail::TextScanner;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// The format's own blanks, not the regional ones of the date texts: a carriage return left
// by a CR LF file counts, a no-break space does not.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Texts of different lengths never match; otherwise each byte pair is compared after AsciiLower.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return TextScanner::AsciiLower(x) == TextScanner::AsciiLower(y);
           });
}

// The name of a "[name]" line; anything after the closing bracket is ignored.
std::optional<std::string_view> SectionName(std::string_view content) {
    const std::string_view line = Trim(content);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // The first ']' closes the name: "[ General ] x" gives "General", "[]" gives the empty name,
    // and a line with no ']' is no header at all.
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;  // untrimmed, as it stands after the "="
};

std::optional<Entry> AsEntry(std::string_view content) {
    // The first "=" splits the line, so a value may itself contain "="; a line without one is not
    // an entry and lookups pass over it.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Entry{Trim(content.substr(0, equals)), content.substr(equals + 1)};
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsWrappedInQuotes(std::string_view text) {
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

// Lines that hold neither an entry nor anything else a reader would look at; a key added to
// a section goes before trailing ones, which usually introduce what follows.
bool IsBlankOrComment(std::string_view content) {
    const std::string_view line = Trim(content);
    return line.empty() || line.front() == ';' || line.front() == '#';
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Cuts to at most `limit` bytes without splitting a UTF-8 character; bytes that are not
// UTF-8 at all are cut where the limit falls.
std::string_view CutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    // Example: limit 1023 with a three-byte character starting at 1022: text[1023] is a
    // continuation byte, so cut moves to 1022, which is the lead byte, and the character is
    // dropped whole.
    for (int back = 0; back < 3 && cut > 0 && IsUtf8Continuation(text[cut]); ++back) --cut;
    // Still on a continuation byte after three steps, or at the start, means the bytes are not
    // UTF-8 there, so the plain byte limit applies.
    if (IsUtf8Continuation(text[cut])) cut = limit;
    return text.substr(0, cut);
}

std::string ReadableValue(std::string_view raw) {
    std::string_view value = Trim(raw);
    // Only one matching pair is removed, so a single-quoted text inside double quotes reads back
    // with its single quotes.
    if (IsWrappedInQuotes(value)) value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    return std::string(CutToBytes(value, kMaxValueBytes));
}

std::string StorableValue(std::string_view value) {
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    // Example: " a" is stored as "\" a\"" and reads back as " a"; "'x'" is stored as "\"'x'\"" and
    // reads back as "'x'". An empty value is stored empty.
    const bool wouldChange =
        !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || IsWrappedInQuotes(text));
    return wouldChange ? '"' + text + '"' : text;
}

}  // namespace

IniText::IniText(std::string_view bytes) {
    std::string decoded;
    std::string_view text = bytes;
    if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        encoding_ = bytes.starts_with(kUtf16LeBom) ? Encoding::Utf16Le : Encoding::Utf16Be;
        std::string_view units = bytes.substr(2);
        // An odd count leaves a byte that no unit can use; it is set aside and appended again by
        // Text(), so the file's length and last byte survive a save.
        if (units.size() % 2 != 0) {
            oddByte_ = units.back();
            units.remove_suffix(1);
        }
        decoded = Utf8FromUtf16(
            units, encoding_ == Encoding::Utf16Le ? ByteOrder::Little : ByteOrder::Big);
        text = decoded;
    }
    // One line per LF plus an unterminated last one; lines that end in a lone CR can push the
    // count past this, which only costs a reallocation.
    lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        // Example: "a\r\nb\rc\n" gives "a" CrLf, "b" Cr and "c" Lf, with no empty line after the
        // final LF. An unterminated last line gets None, so Text() reproduces the input exactly;
        // an empty input gives no lines.
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines_.push_back({std::string(text), Ending::None});
            break;
        }
        Ending ending = text[end] == '\n' ? Ending::Lf : Ending::Cr;
        std::size_t next = end + 1;
        if (ending == Ending::Cr && next < text.size() && text[next] == '\n') {
            ending = Ending::CrLf;
            ++next;
        }
        lines_.push_back({std::string(text.substr(0, end)), ending});
        text.remove_prefix(next);
    }
}

std::string_view IniText::Content(std::size_t index) const {
    std::string_view content = lines_[index].text;
    // Only the first line can carry a UTF-8 mark; hiding it lets a leading "[General]" match,
    // while the bytes stay in lines_ for Text().
    if (index == 0 && content.starts_with(kUtf8Bom)) content.remove_prefix(kUtf8Bom.size());
    return content;
}

std::optional<IniText::Range> IniText::FindSection(std::string_view section) const {
    section = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(Content(i));
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(Content(end))) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::FindKey(const Range& range, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto entry = AsEntry(Content(i));
        if (entry && SameName(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto index = FindKey(*range, key);
    if (!index) return std::nullopt;
    return ReadableValue(AsEntry(Content(*index))->value);
}

void IniText::Remove(std::string_view section, std::string_view key) {
    const auto range = FindSection(section);
    if (!range) return;
    const std::string_view name = Trim(key);
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(range->header + 1);
    const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(range->end);
    // The section's lines never start with the text's byte-order mark, so the raw text is
    // the content here.
    lines_.erase(std::remove_if(first, last,
                                [&](const Line& line) {
                                    const auto entry = AsEntry(line.text);
                                    return entry && SameName(entry->key, name);
                                }),
                 last);
    // Removal makes lines adjacent that were not before, so the lone-CR check has to run again.
    KeepLoneCrsApart();
}

void IniText::Write(std::string_view section, std::string_view key, std::string_view value) {
    // The value is prepared once, before any branch, so each of the three ways of writing stores
    // the same text.
    const std::string stored = StorableValue(value);
    const auto range = FindSection(section);
    if (!range) {
        // The ending is chosen before the last line is changed. A final line without an ending
        // receives it so that the new header starts a line of its own: "[Other]\r\nx=1" becomes
        // "[Other]\r\nx=1\r\n[General]\r\nKey=v\r\n".
        const Ending ending = UsualEnding();
        if (!lines_.empty() && lines_.back().ending == Ending::None) lines_.back().ending = ending;
        lines_.push_back({'[' + std::string(Trim(section)) + ']', ending});
        lines_.push_back({std::string(Trim(key)) + '=' + stored, ending});
        return;
    }
    if (const auto index = FindKey(*range, key)) {
        // Keep the key as it was spelled, and the blanks around it, up to the "=".
        std::string& text = lines_[*index].text;
        // FindKey matched this line through AsEntry, so it holds an "=" and find never returns
        // npos here.
        text.erase(text.find('=') + 1);
        text += stored;
        return;
    }
    // Example: lines "[General]", "Day=1", "", ";note", "[Other]" give header 0 and end 4; the
    // scan skips the comment and the blank line and stops at "Day=1", so the new key goes in at
    // index 2, above the blank line. A section with no other lines inserts right after its header.
    std::size_t after = range->header;
    for (std::size_t i = range->end; i > range->header + 1; --i) {
        if (!IsBlankOrComment(Content(i - 1))) {
            after = i - 1;
            break;
        }
    }
    InsertAfter(after, std::string(Trim(key)) + '=' + stored);
}

void IniText::KeepLoneCrsApart() {
    // Read back, a lone CR right before an empty LF line is one CR LF, and the blank line
    // would be gone. A file never reads that way; a removed or added line can leave it so.
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
        const Line& next = lines_[i + 1];
        if (lines_[i].ending == Ending::Cr && next.text.empty() && next.ending == Ending::Lf) {
            lines_[i].ending = Ending::CrLf;
        }
    }
}

// The first line that has an ending sets the file's style; a file with no lines, or a single
// unterminated one, falls back to LF.
IniText::Ending IniText::UsualEnding() const {
    for (const Line& line : lines_) {
        if (line.ending != Ending::None) return line.ending;
    }
    return Ending::Lf;
}

void IniText::InsertAfter(std::size_t index, std::string text) {
    // At the end of the file the line has no ending; giving it the usual one ends it, and the new
    // line, which copies it, ends the same way.
    if (lines_[index].ending == Ending::None) lines_[index].ending = UsualEnding();
    const Ending ending = lines_[index].ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index + 1),
                  {std::move(text), ending});
    KeepLoneCrsApart();
}

std::string IniText::Text() const {
    std::size_t size = 0;
    // Two bytes per line cover the longest ending, CR LF, so the reserve is an upper bound for the
    // 8-bit text.
    for (const Line& line : lines_) size += line.text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const Line& line : lines_) {
        text += line.text;
        switch (line.ending) {
            case Ending::None: break;
            case Ending::Lf: text += '\n'; break;
            case Ending::CrLf: text += "\r\n"; break;
            case Ending::Cr: text += '\r'; break;
        }
    }
    // For UTF-16, the rebuilt UTF-8 is converted back and framed by the mark read at construction
    // and by any odd trailing byte.
    if (encoding_ == Encoding::Bytes) return text;
    const bool little = encoding_ == Encoding::Utf16Le;
    return std::string(little ? kUtf16LeBom : kUtf16BeBom) +
           Utf16FromUtf8(text, little ? ByteOrder::Little : ByteOrder::Big) + oddByte_;
}

}  // namespace orvanne
