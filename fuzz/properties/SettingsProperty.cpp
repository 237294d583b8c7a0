#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "InMemorySettings.h"
#include "Properties.h"
#include "Quote.h"
#include "RecordingSurface.h"
#include "entry/DateText.h"
#include "settings/Settings.h"

namespace orvanne::fuzzing {
namespace {

// The input is the file, then the date field's text, then the time field's text.
constexpr std::string_view kSeparator = "\n~~~\n";
constexpr std::size_t kLongestValue = 1023;

// How a reader of the format sees a line. Kept apart from the program's own reader: the
// rules are those the file format is known by, written again from scratch.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

struct Line {
    std::string_view text;    // without its line ending
    std::string_view ending;  // "\n", "\r\n", or empty for a last line without one
    bool isHeader = false;
    std::string section;  // lower case, of a header line
    std::string key;      // lower case, of an entry line; empty otherwise and for comments
};

struct Layout {
    std::vector<Line> lines;
    std::ptrdiff_t general = -1;  // the first "General" header, -1 when there is none
    std::ptrdiff_t generalEnd = -1;
};

// A line ends at CR LF, LF or a lone CR.
Layout Read(std::string_view text) {
    Layout layout;
    bool first = true;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        Line line;
        line.text = text.substr(0, end);
        if (end != std::string_view::npos) {
            const bool crlf = text.substr(end, 2) == "\r\n";
            line.ending = text.substr(end, crlf ? 2 : 1);
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + line.ending.size());
        std::string_view content = line.text;
        if (first && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
        first = false;
        const std::string_view trimmed = Trim(content);
        const auto close = trimmed.find(']');
        if (!trimmed.empty() && trimmed.front() == '[' && close != std::string_view::npos) {
            line.isHeader = true;
            line.section = Lower(Trim(trimmed.substr(1, close - 1)));
        } else if (const auto equals = content.find('='); equals != std::string_view::npos &&
                                                          !trimmed.starts_with(';') &&
                                                          !trimmed.starts_with('#')) {
            line.key = Lower(Trim(content.substr(0, equals)));
        }
        layout.lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        if (layout.general >= 0 && line.isHeader) {
            layout.generalEnd = static_cast<std::ptrdiff_t>(i);
            break;
        }
        if (layout.general < 0 && line.isHeader && line.section == "general")
            layout.general = static_cast<std::ptrdiff_t>(i);
    }
    if (layout.general >= 0 && layout.generalEnd < 0)
        layout.generalEnd = static_cast<std::ptrdiff_t>(layout.lines.size());
    return layout;
}

bool InGeneral(const Layout& layout, std::size_t i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    return at > layout.general && at < layout.generalEnd;
}

// The keys a save writes, in its order, as the layout holds them (lower case).
std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    keys.reserve(kStoredEntries.size());
    for (const StoredEntry& entry : kStoredEntries) keys.push_back(Lower(entry.key));
    return keys;
}

bool IsStoredEntry(const Layout& layout, std::size_t i) {
    const std::vector<std::string> keys = StoredKeys();
    return InGeneral(layout, i) &&
           std::find(keys.begin(), keys.end(), layout.lines[i].key) != keys.end();
}

// The lines a save must leave alone, in order, with their endings.
std::vector<std::string> OtherLines(const Layout& layout) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        if (!IsStoredEntry(layout, i))
            kept.push_back(std::string(layout.lines[i].text) + std::string(layout.lines[i].ending));
    return kept;
}

// The last line of a file may have had no ending: once a line follows, it gets one. A line
// that ended in a lone CR and now stands right before an empty LF line ends in CR LF, or the
// two would read as one.
bool SameLine(std::string_view before, std::string_view after, bool lastWithoutEnding,
              bool beforeEmptyLfLine) {
    if (before == after) return true;
    if (beforeEmptyLfLine && before.ends_with('\r') && after == std::string(before) + '\n')
        return true;
    if (!lastWithoutEnding || !after.starts_with(before)) return false;
    const std::string_view added = after.substr(before.size());
    return added == "\n" || added == "\r\n" || added == "\r";
}

// A file that starts with a UTF-16 mark is a sequence of 16-bit units. The layout is read from
// them spelled as bytes: ASCII units as themselves, any other as four bytes of 0x80 and above
// that keep its value, so nothing but an ASCII unit can look like a bracket, "=" or a break.
struct Spelled {
    std::string mark;     // the byte-order mark, empty for an 8-bit file
    std::string text;     // the units spelled as bytes, or the 8-bit text as it is
    std::string oddByte;  // a last byte without a partner
};

Spelled Spell(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) return {"", std::string(bytes), ""};
    Spelled spelled{std::string(bytes.substr(0, 2)), "", ""};
    bytes.remove_prefix(2);
    if (bytes.size() % 2 != 0) {
        spelled.oddByte = bytes.back();
        bytes.remove_suffix(1);
    }
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        const unsigned unit = little ? (first | second << 8) : (first << 8 | second);
        if (unit < 0x80) {
            spelled.text += static_cast<char>(unit);
        } else {
            spelled.text += '\xF8';
            spelled.text += static_cast<char>(0x80 | unit >> 12);
            spelled.text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            spelled.text += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return spelled;
}

// Whether a text is well-formed UTF-8, as every text the real window's fields hand out is.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t size = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) size = 1, point = lead;
        else if ((lead & 0xE0) == 0xC0) size = 2, point = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) size = 3, point = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) size = 4, point = lead & 0x07;
        else return false;
        if (at + size > text.size()) return false;
        for (std::size_t i = 1; i < size; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            point = point << 6 | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[size] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += size;
    }
    return true;
}

// A value as the file can hold it: no line break and no NUL, which would end or split its
// line, and no more than the longest value a read hands back.
Failure CheckReadBack(const std::string& saved, const std::string& loaded, const char* field) {
    std::string storable = saved;
    std::replace_if(
        storable.begin(), storable.end(),
        [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    const std::string what = std::string(" the ") + field + " field saved as " + Quote(saved);
    if (storable.empty()) {
        if (!loaded.empty()) return "an empty value reads back as " + Quote(loaded) + what;
        return std::nullopt;
    }
    if (storable.size() <= kLongestValue) {
        if (loaded != storable) return "reads back as " + Quote(loaded) + what;
        return std::nullopt;
    }
    // A long value is cut, never inside a UTF-8 character: at most three bytes shorter.
    if (loaded.size() > kLongestValue || loaded.size() + 3 < kLongestValue ||
        storable.compare(0, loaded.size(), loaded) != 0)
        return "a long value reads back as " + Quote(loaded) + " (" +
               std::to_string(loaded.size()) + " bytes)" + what;
    return std::nullopt;
}

Failure CheckLayoutAfterSave(const Layout& before, const Layout& after, std::string_view newText) {
    const auto kept = OtherLines(before);
    auto keptAfter = OtherLines(after);
    if (before.general < 0) {
        // The section is made at the end of the file, holding just the two entries.
        std::string_view header = keptAfter.empty() ? "" : std::string_view(keptAfter.back());
        while (header.ends_with('\n') || header.ends_with('\r')) header.remove_suffix(1);
        if (Lower(Trim(header)) != "[general]")
            return "no [General] section was added to a file without one: " + Quote(newText);
        keptAfter.pop_back();
    }
    const std::size_t last = before.lines.size() - 1;
    const bool lastWithoutEnding =
        !before.lines.empty() && before.lines[last].ending.empty() && !IsStoredEntry(before, last);
    std::size_t at = 0;
    while (at < kept.size() && at < keptAfter.size() &&
           SameLine(kept[at], keptAfter[at], lastWithoutEnding && at + 1 == kept.size(),
                    at + 1 < keptAfter.size() && keptAfter[at + 1] == "\n"))
        ++at;
    if (at != kept.size() || at != keptAfter.size()) {
        return "line " + std::to_string(at + 1) + " of the other lines changed: before " +
               (at < kept.size() ? Quote(kept[at]) : "none") + ", after " +
               (at < keptAfter.size() ? Quote(keptAfter[at]) : "none");
    }
    if (after.general < 0) return "the saved file has no [General] section: " + Quote(newText);
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < after.lines.size(); ++i)
        if (InGeneral(after, i) && !after.lines[i].key.empty())
            entries.push_back(after.lines[i].key);
    // Each stored key once, together at the end of the section in the save's order.
    const std::vector<std::string> keys = StoredKeys();
    const bool once = std::all_of(keys.begin(), keys.end(), [&entries](const std::string& key) {
        return std::count(entries.begin(), entries.end(), key) == 1;
    });
    if (!once || entries.size() < keys.size() ||
        !std::equal(keys.begin(), keys.end(),
                    entries.end() - static_cast<std::ptrdiff_t>(keys.size())))
        return "the section does not end with each stored entry once, in order: " + Quote(newText);
    return std::nullopt;
}

}  // namespace

Failure CheckSettingsInput(std::string_view input) {
    const auto parts = SplitInput(input, kSeparator);
    const std::string oldText(parts[0]);
    const std::string dayText(parts.size() > 1 ? parts[1] : "");
    const std::string timeText(parts.size() > 2 ? parts[2] : "");

    testing::InMemorySettings store;
    store.text = oldText;

    // Whatever the file holds, a load gives texts a field can take.
    const EntryTexts loaded = LoadSettings(store);
    if (loaded.day.size() > kLongestValue)
        return "a load gives the date field " + std::to_string(loaded.day.size()) + " bytes";

    testing::RecordingSurface window;
    window.SetFieldText(EntryField::Date, dayText);
    window.SetFieldText(EntryField::Time, timeText);  // cut to five as the real field does
    const EntryTexts saved{.day = window.FieldText(EntryField::Date),
                           .time = window.FieldText(EntryField::Time)};
    SaveSettings(saved, store);
    // One write at most: none when the file already holds the texts as a save puts them,
    // which the checks below then find in the unchanged text.
    if (store.writes > 1) return "a save wrote " + std::to_string(store.writes) + " times";
    const std::string newText = store.text;

    const Spelled before = Spell(oldText);
    const Spelled after = Spell(newText);
    if (after.mark != before.mark || after.oddByte != before.oddByte)
        return "a save changed the file's encoding: " + Quote(oldText) + " became " +
               Quote(newText);
    if (auto failure = CheckLayoutAfterSave(Read(before.text), Read(after.text), newText))
        return failure;

    const EntryTexts reread = LoadSettings(store);
    // A UTF-16 file holds characters: a text that is no UTF-8, which the real fields never
    // hand out, cannot come back as the same bytes.
    const bool characters = !before.mark.empty();
    if (!characters || IsUtf8(saved.day)) {
        if (auto failure = CheckReadBack(saved.day, reread.day, "date")) return failure;
    }
    if (!characters || IsUtf8(saved.time)) {
        if (auto failure = CheckReadBack(saved.time, reread.time, "time")) return failure;
    }

    // Saving the same texts again changes nothing.
    SaveSettings(saved, store);
    if (store.text != newText)
        return "a second save of the same texts changes the file from " + Quote(newText) + " to " +
               Quote(store.text);

    // A copy whose user changed nothing since it read a file that another copy has saved
    // over since (no read gives back so long a text) leaves the file as it is.
    store.text = oldText;
    const std::string gone(kLongestValue + 1, 'x');
    SyncPoint since{.file = {.day = gone, .time = gone}, .fields = saved};
    SaveSettings(saved, store, since);
    if (store.text != oldText)
        return "an untouched copy's save rewrites " + Quote(oldText) + " as " + Quote(store.text);
    return std::nullopt;
}

}  // namespace orvanne::fuzzing
