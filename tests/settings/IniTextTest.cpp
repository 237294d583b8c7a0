/*
 * Tests IniText, the in-memory INI editor. Parametrized tables check what Value reads (names in
 * any case, surrounding blanks, each line-ending style, UTF-16 files with a byte-order mark,
 * quoting, truncation), what a save made of Remove then Write does to the rest of the text, and
 * how stored values are altered so they stay on one line and read back. Save repeats the settings
 * save order, removing each key before writing it, which is why rewritten entries land in Day,
 * Time order. Utf16File builds UTF-16 input so the same cases run in both encodings.
 */
#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace orvanne {
namespace {

using namespace std::string_literals;

// A file as a Windows editor saves "Unicode" text: a byte-order mark, then the UTF-16 units.
std::string Utf16File(std::u16string_view text, bool bigEndian = false) {
    // FF FE is the little-endian byte-order mark and FE FF the big-endian one. Each unit is then
    // split into two bytes, low byte first for little-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

struct ReadRow {
    const char* name;
    std::string text;
    // nullopt means no entry was found, which is distinct from an empty value.
    std::optional<std::string> day;  // what a read of General/Day gives
};
void PrintTo(const ReadRow& row, std::ostream* out) { *out << row.name; }

class IniRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(IniRead, FindsTheValueAReaderSees) {
    EXPECT_EQ(IniText(GetParam().text).Value("General", "Day"), GetParam().day);
}

// 1023 is the longest value a read returns, and 2000-byte values exercise the cut.
const std::string k2000(2000, 'a');
const std::string kCut(1023, 'a');

// Among these rows, only one pair of matching surrounding quotes is removed, a NUL or a lone CR
// ends the value, and the cut applies after unquoting. The first duplicate key wins, and so does
// the first section with a matching name, even when that section lacks the key.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniRead,
    ::testing::Values(
        ReadRow{"Plain", "[General]\nDay=14.03.2024\nTime=18:30\n", "14.03.2024"},
        ReadRow{"NamesIgnoreCase", "[gENERAL]\nDAY=1.1.2025\n", "1.1.2025"},
        ReadRow{"BlanksAroundNamesAndValue", "  [ General ]  \n \t Day \t=  1.1.2025 \t\n",
                "1.1.2025"},
        ReadRow{"HeaderWithTrailingComment", "[General] ; the entries\nDay=x\n", "x"},
        ReadRow{"Crlf", "[General]\r\nDay=x\r\nTime=y\r\n", "x"},
        ReadRow{"CrOnly", "[General]\rDay=01.02.2030\rTime=07:30\r", "01.02.2030"},
        ReadRow{"Utf16", Utf16File(u"[General]\r\nDay=14. M\u00e4rz\r\n"), "14. M\xC3\xA4rz"},
        ReadRow{"Utf16BigEndian", Utf16File(u"[General]\nDay=01.02.2030\n", true), "01.02.2030"},
        ReadRow{"NoFinalLineBreak", "[General]\nDay=x", "x"},
        ReadRow{"ByteOrderMark", "\xEF\xBB\xBF[General]\nDay=x\n", "x"},
        ReadRow{"EqualsInValue", "[General]\nDay=a=b\n", "a=b"},
        ReadRow{"EmptyValue", "[General]\nDay=\nTime=y\n", ""},
        ReadRow{"DoubleQuotes", "[General]\nDay= \"a b \" \n", "a b "},
        ReadRow{"SingleQuotes", "[General]\nDay='a'\n", "a"},
        ReadRow{"OnlyOnePairOfQuotes", "[General]\nDay=\"\"a\"\"\n", "\"a\""},
        ReadRow{"UnmatchedQuotes", "[General]\nDay=\"a'\n", "\"a'"},
        ReadRow{"LoneQuote", "[General]\nDay=\"\n", "\""},
        ReadRow{"NulEndsTheValue", "[General]\nDay=ab\0cd\n"s, "ab"},
        ReadRow{"LoneCrEndsTheValue", "[General]\nDay=ab\rcd\n", "ab"},
        ReadRow{"CutTo1023", "[General]\nDay=" + k2000 + "\n", kCut},
        ReadRow{"CutAfterUnquoting", "[General]\nDay=\"" + k2000 + "\"\n", kCut},
        ReadRow{"No section", "Day=x\n", std::nullopt},
        ReadRow{"KeyOnlyInAnotherSection", "[Other]\nDay=x\n[General]\nTime=y\n", std::nullopt},
        ReadRow{"SectionEndsAtTheNext", "[General]\n[Other]\nDay=x\n", std::nullopt},
        ReadRow{"FirstDuplicateCounts", "[General]\nDay=a\nDay=b\n", "a"},
        ReadRow{"FirstSectionOfTheNameCounts", "[General]\nTime=1\n[general]\nDay=2\n",
                std::nullopt},
        ReadRow{"CommentIsNoEntry", "[General]\n;Day=a\n# Day=b\nDay=c\n", "c"},
        ReadRow{"LineWithoutEqualsIsNoEntry", "[General]\nDay\nDay=c\n", "c"},
        ReadRow{"UnclosedBracketIsNoHeader", "[General\nDay=x\n", std::nullopt},
        ReadRow{"Empty", "", std::nullopt}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the blanks in names like
        // "No section" are removed.
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

// The cut backs up to a character boundary. A two-byte character fits 511 times into 1023, giving
// 1022; a three-byte one fits exactly 341 times, giving 1023; a four-byte one fits 255 times,
// giving 1020.
TEST(IniReadCut, NeverSplitsAUtf8Character) {
    struct Row {
        std::string character;
        std::size_t expectedBytes;
    };
    for (const Row& row :
         {Row{"\xC3\xA9", 1022}, Row{"\xE2\x82\xAC", 1023}, Row{"\xF0\x9F\x92\x96", 1020}}) {
        std::string value;
        while (value.size() < 2000) value += row.character;
        const auto read = IniText("[General]\nDay=" + value + "\n").Value("General", "Day");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->size(), row.expectedBytes) << row.character;
        EXPECT_EQ(*read, value.substr(0, row.expectedBytes));
    }
}

// With no valid UTF-8 there is no boundary to look for, so the value is cut at exactly 1023 bytes.
TEST(IniReadCut, BytesThatAreNotUtf8AreCutAtTheLimit) {
    const std::string junk(2000, '\x80');
    const auto read = IniText("[General]\nDay=" + junk + "\n").Value("General", "Day");
    EXPECT_EQ(read, junk.substr(0, 1023));
}

// What a save does to the text: remove "Day" and write it, then the same for "Time".
std::string Save(const std::string& text, const std::string& day = "D",
                 const std::string& time = "T") {
    // Removing before writing means Write never finds an existing key, so both entries are added
    // in Day, Time order wherever they stood before, as in "OrderRestored".
    IniText ini(text);
    ini.Remove("General", "Day");
    ini.Write("General", "Day", day);
    ini.Remove("General", "Time");
    ini.Write("General", "Time", time);
    return ini.Text();
}

struct SaveRow {
    const char* name;
    std::string before;
    std::string after;
};
void PrintTo(const SaveRow& row, std::ostream* out) { *out << row.name; }

class IniSave : public ::testing::TestWithParam<SaveRow> {};

TEST_P(IniSave, ChangesOnlyTheTwoEntries) { EXPECT_EQ(Save(GetParam().before), GetParam().after); }

// As the rows show, the new entries go after the section's last key line, above trailing blank and
// comment lines. A missing final line ending is added first, new lines follow the ending style
// already in the file, and every duplicate is removed. Bytes outside the changed lines, including
// junk and odd UTF-16 units, are kept exactly.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniSave,
    ::testing::Values(
        SaveRow{"NoFile", "", "[General]\nDay=D\nTime=T\n"},
        SaveRow{"AlreadyAsSaved", "[General]\nDay=D\nTime=T\n", "[General]\nDay=D\nTime=T\n"},
        SaveRow{"OrderRestored", "[General]\nTime=old\nDay=old\n", "[General]\nDay=D\nTime=T\n"},
        SaveRow{"EmptyTimeEntry", "[General]\nTime=\nDay=1.1.2025\n", "[General]\nDay=D\nTime=T\n"},
        SaveRow{"ExtraKeysAndSectionsKept",
                "; settings\n[Other]\nx = 1\n\n[General]\nDay=old\nColour=red\nTime=old\n\n"
                "; last one\n[Last]\ny=2",
                "; settings\n[Other]\nx = 1\n\n[General]\nColour=red\nDay=D\nTime=T\n\n"
                "; last one\n[Last]\ny=2"},
        SaveRow{"CrlfKept", "[General]\r\nDay=old\r\nTime=old\r\n",
                "[General]\r\nDay=D\r\nTime=T\r\n"},
        SaveRow{"NewLinesTakeTheEndingOfTheLineBefore",
                "[Other]\nx=1\n[General]\r\nColour=red\r\n[Last]\n",
                "[Other]\nx=1\n[General]\r\nColour=red\r\nDay=D\r\nTime=T\r\n[Last]\n"},
        SaveRow{"LastLineGetsAnEnding", "[General]\r\nColour=red",
                "[General]\r\nColour=red\r\nDay=D\r\nTime=T\r\n"},
        SaveRow{"HeaderAloneAtTheEnd", "[General]", "[General]\nDay=D\nTime=T\n"},
        SaveRow{"SectionAddedAtTheEnd", "[Other]\nx=1", "[Other]\nx=1\n[General]\nDay=D\nTime=T\n"},
        SaveRow{"SectionAddedWithTheFilesEnding", "[Other]\r\nx=1\r\n",
                "[Other]\r\nx=1\r\n[General]\r\nDay=D\r\nTime=T\r\n"},
        SaveRow{"EntriesBeforeAnySectionKept", "Day=top\n", "Day=top\n[General]\nDay=D\nTime=T\n"},
        SaveRow{"NamesIgnoreCase", "[general]\nDAY = old\n time=old\n",
                "[general]\nDay=D\nTime=T\n"},
        SaveRow{"DuplicatesAllRemoved", "[General]\nDay=a\nDay=b\nx=1\nTime=c\ny=2\nTime=d\n",
                "[General]\nx=1\ny=2\nDay=D\nTime=T\n"},
        SaveRow{"OnlyTheFirstSectionOfTheNameChanges",
                "[General]\nx=1\n[Other]\n[GENERAL]\nDay=old\n",
                "[General]\nx=1\nDay=D\nTime=T\n[Other]\n[GENERAL]\nDay=old\n"},
        SaveRow{"TrailingBlanksAndCommentsStayBelow", "[General]\nx=1\n\n; about Other\n[Other]\n",
                "[General]\nx=1\nDay=D\nTime=T\n\n; about Other\n[Other]\n"},
        SaveRow{"CommentedKeysKept", "[General]\n;Day=note\n",
                "[General]\nDay=D\nTime=T\n;Day=note\n"},
        SaveRow{"ByteOrderMarkKept", "\xEF\xBB\xBF[General]\nDay=old\n",
                "\xEF\xBB\xBF[General]\nDay=D\nTime=T\n"},
        SaveRow{"JunkKeptByteForByte", "\x80\xFE\0\x01junk\r\r\n\n[x"s,
                "\x80\xFE\0\x01junk\r\r\n\n[x\r[General]\rDay=D\rTime=T\r"s},
        SaveRow{"CrOnlyKept", "[General]\rDay=01.02.2030\rTime=07:30\r",
                "[General]\rDay=D\rTime=T\r"},
        SaveRow{"LoneCrNeverJoinsTheBlankLineAfterARemovedEntry",
                "[General]\rx=1\rDay=old\n\n[Other]\n",
                "[General]\rx=1\r\nDay=D\r\nTime=T\r\n\n[Other]\n"},
        SaveRow{"CrOnlySectionAdded", "[Other]\rx=1", "[Other]\rx=1\r[General]\rDay=D\rTime=T\r"},
        SaveRow{
            "Utf16Kept",
            Utf16File(u"; \u00fc \U0001F496\r\n[General]\r\nDay=old\r\n[Other]\r\nx=\xD800!\r\n"),
            Utf16File(u"; \u00fc "
                      u"\U0001F496\r\n[General]\r\nDay=D\r\nTime=T\r\n[Other]\r\nx=\xD800!\r\n")},
        SaveRow{"Utf16BigEndianKept", Utf16File(u"[Other]\nx=\xDC00", true),
                Utf16File(u"[Other]\nx=\xDC00\n[General]\nDay=D\nTime=T\n", true)},
        SaveRow{"Utf16OddLastByteKept", Utf16File(u"[General]\r\n") + "\x01",
                Utf16File(u"[General]\r\nDay=D\r\nTime=T\r\n") + "\x01"},
        SaveRow{"Utf16EmptyFile", Utf16File(u""), Utf16File(u"[General]\nDay=D\nTime=T\n")}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueRow {
    const char* name;
    std::string value;
    std::string line;      // the entry line as written
    std::string readBack;  // what the next load sees
};
void PrintTo(const ValueRow& row, std::ostream* out) { *out << row.name; }

class IniStoredValue : public ::testing::TestWithParam<ValueRow> {};

// Day is written with the row's value into an empty General section. Comparing the whole text
// makes any line break left in the value show up as an extra line.
TEST_P(IniStoredValue, StaysOnItsLineAndReadsBack) {
    const std::string text = Save("[General]\n", GetParam().value, "T");
    EXPECT_EQ(text, "[General]\n" + GetParam().line + "\nTime=T\n");
    EXPECT_EQ(IniText(text).Value("General", "Day"), GetParam().readBack);
}

// Line breaks and NUL become blanks, so a pasted "[Evil]" stays inside the value. A value with
// surrounding blanks, or one already wrapped in quotes, is wrapped in double quotes, because a
// read strips one pair of quotes and surrounding blanks. "x\n" first becomes "x " and is quoted
// for that reason.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniStoredValue,
    ::testing::Values(ValueRow{"Plain", "14.03.2024", "Day=14.03.2024", "14.03.2024"},
                      ValueRow{"Empty", "", "Day=", ""},
                      ValueRow{"LineBreaksBecomeBlanks", "a\nb\r\nc", "Day=a b  c", "a b  c"},
                      ValueRow{"NulBecomesBlank", "a\0b"s, "Day=a b", "a b"},
                      ValueRow{"PastedSectionStaysInTheValue", "x\n[Evil]\nTime=1",
                               "Day=x [Evil] Time=1", "x [Evil] Time=1"},
                      ValueRow{"SurroundingBlanksQuoted", " x\t", "Day=\" x\t\"", " x\t"},
                      ValueRow{"BreakAtTheEndQuoted", "x\n", "Day=\"x \"", "x "},
                      ValueRow{"QuotedValueQuotedAgain", "\"x\"", "Day=\"\"x\"\"", "\"x\""},
                      ValueRow{"SingleQuotedValueQuoted", "'x'", "Day=\"'x'\"", "'x'"},
                      ValueRow{"InnerQuotesAsTheyAre", "a \"b\" c", "Day=a \"b\" c", "a \"b\" c"},
                      ValueRow{"Utf8", "14. März", "Day=14. März", "14. März"}),
    [](const auto& info) { return std::string(info.param.name); });

// Write takes UTF-8 and stores it as UTF-16 units in the file's byte order, using a surrogate pair
// for the four-byte character. Value turns it back into the same UTF-8 bytes.
TEST(IniStoredValue, ReachesAUtf16FileAsUtf16) {
    const std::string text =
        Save(Utf16File(u"[General]\r\n"), "14. M\xC3\xA4rz \xF0\x9F\x92\x96", "T");
    EXPECT_EQ(text, Utf16File(u"[General]\r\nDay=14. M\u00e4rz \U0001F496\r\nTime=T\r\n"));
    EXPECT_EQ(IniText(text).Value("General", "Day"), "14. M\xC3\xA4rz \xF0\x9F\x92\x96");
}

// Writing an existing key replaces only the text after '=', keeping the key's spelling, its
// indentation, the blank before '=' and the CRLF ending, while the blank after '=' is dropped.
TEST(IniWrite, AnExistingKeyChangesInPlaceKeepingItsSpelling) {
    IniText ini("[General]\n  day = old\r\nTime=t\n");
    ini.Write("General", "Day", "new");
    EXPECT_EQ(ini.Text(), "[General]\n  day =new\r\nTime=t\n");
}

TEST(IniRemove, TouchesNothingWhenThereIsNothingToRemove) {
    // Remove with no match must leave the text byte-identical, including a missing final line
    // break and a key inside a comment.
    for (const std::string text : {"", "[Other]\nDay=1", "[General]\r\nTime=2\r\n; Day=3"}) {
        IniText ini(text);
        ini.Remove("General", "Day");
        EXPECT_EQ(ini.Text(), text);
    }
}

}  // namespace
}  // namespace orvanne
