/*
 * Tests how RegionalFormat turns the patterns and AM/PM texts a locale reports into the patterns
 * the date and time texts are written and read with. Each row builds a format from raw patterns,
 * reads the result back through PatternsOf and compares it field by field, then builds a second
 * time from that result to show the rules settle after one pass. The rows require, among other
 * things, two-digit years to widen to four, the trailing `t` field to drop, missing seconds
 * patterns to be derived from the time pattern, and unreadable input to fall back to ISO with
 * English AM/PM. Two further tests check the clock text of two locales and a date whose gaps use
 * different separators.
 */
#include <gtest/gtest.h>

#include <string>

#include "DateValues.h"

namespace orvanne::testing {
namespace {

// The locale's patterns and AM/PM texts, as the toolkit reports them or as the layouts write
// them back.
struct Patterns {
    // The fields follow the constructor's argument order, so Made passes them straight through:
    // short date, time, time with seconds, AM, PM.
    std::string shortDate, time, timeWithSeconds, am, pm;
    RegionalFormat Made() const { return RegionalFormat(shortDate, time, timeWithSeconds, am, pm); }
};

// Reads what the format kept rather than what it was given, so the comparison sees the built
// patterns and the AM/PM texts as stored in Layout.
Patterns PatternsOf(const RegionalFormat& format) {
    return {format.ShortDatePattern(), format.TimePattern(), format.TimeWithSecondsPattern(),
            format.Layout().amText, format.Layout().pmText};
}

// `raw` is what a locale hands in; `expected` is what the built format must report.
struct MakeRow {
    const char* name;
    Patterns raw;
    Patterns expected;
};

// Prints only the name, so a failing row is named by its locale instead of by its ten pattern
// strings.
void PrintTo(const MakeRow& row, std::ostream* os) { *os << row.name; }

class RegionalFormatTest : public ::testing::TestWithParam<MakeRow> {};

TEST_P(RegionalFormatTest, BuildsPatternsThatTheTextsCanUse) {
    const auto& row = GetParam();
    // The raw texts are passed to the constructor and read back through the accessors.
    const Patterns made = PatternsOf(row.raw.Made());
    EXPECT_EQ(made.shortDate, row.expected.shortDate);
    EXPECT_EQ(made.time, row.expected.time);
    EXPECT_EQ(made.timeWithSeconds, row.expected.timeWithSeconds);
    // AM/PM are checked on the first pass only: rows with empty texts, or with two equal texts
    // such as "x" and "x", must come back as "AM" and "PM".
    EXPECT_EQ(made.am, row.expected.am);
    EXPECT_EQ(made.pm, row.expected.pm);

    // Building again from what was built changes nothing.
    const Patterns again = PatternsOf(made.Made());
    // Only the patterns are compared on the second pass. For de_DE, "dd.MM.yy" becomes
    // "dd.MM.yyyy" on the first build and must stay "dd.MM.yyyy" on the second.
    EXPECT_EQ(again.shortDate, made.shortDate);
    EXPECT_EQ(again.time, made.time);
    EXPECT_EQ(again.timeWithSeconds, made.timeWithSeconds);
}

// The bytes the en_US_nnbsp row puts before the AP field; its expected patterns keep them where
// they were.
#define NNBSP "\xE2\x80\xAF"

// In fi_FI the empty seconds pattern comes back as "H.mm.ss", taking the separator of "H.mm"; in
// seconds_derived, a seconds pattern equal to the time pattern gains ":ss".
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalFormatTest,
    ::testing::Values(
        MakeRow{"de_DE",
                {"dd.MM.yy", "HH:mm", "HH:mm:ss t", "AM", "PM"},
                {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"en_US",
                {"M/d/yy", "h:mm AP", "h:mm:ss AP t", "AM", "PM"},
                {"M/d/yyyy", "h:mm AP", "h:mm:ss AP", "AM", "PM"}},
        MakeRow{"en_US_nnbsp",
                {"M/d/yy", "h:mm" NNBSP "AP", "h:mm:ss" NNBSP "AP t", "AM", "PM"},
                {"M/d/yyyy", "h:mm" NNBSP "AP", "h:mm:ss" NNBSP "AP", "AM", "PM"}},
        MakeRow{"seconds_derived",
                {"dd.MM.yy", "HH:mm", "HH:mm", "", ""},
                {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"fi_FI",
                {"d.M.yyyy", "H.mm", "", "ap.", "ip."},
                {"d.M.yyyy", "H.mm", "H.mm.ss", "ap.", "ip."}},
        MakeRow{"hu_HU",
                {"yyyy. MM. dd.", "H:mm", "H:mm:ss", "de.", "du."},
                {"yyyy. MM. dd.", "H:mm", "H:mm:ss", "de.", "du."}},
        MakeRow{"ko_KR",
                {"yy. M. d.", "AP h:mm", "AP h:mm:ss t", "AM", "PM"},
                {"yyyy. M. d.", "AP h:mm", "AP h:mm:ss", "AM", "PM"}},
        MakeRow{
            "ar_EG",
            {"d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm AP", "h:mm:ss AP t", "\xD8\xB5", "\xD9\x85"},
            {"d\xE2\x80\x8F/M\xE2\x80\x8F/yyyy", "h:mm AP", "h:mm:ss AP", "\xD8\xB5", "\xD9\x85"}},
        // Words between the fields (Thai) and a day period field Qt does not write ("B"):
        // the time becomes plain digits with a colon.
        MakeRow{"th_TH",
                {"d/M/yy", "HH:mm",
                 "H \xE0\xB8\x99\xE0\xB8\xB2\xE0\xB8\xAC\xE0\xB8\xB4\xE0\xB8\x81\xE0\xB8\xB2 mm "
                 "\xE0\xB8\x99\xE0\xB8\xB2\xE0\xB8\x97\xE0\xB8\xB5 ss t",
                 "AM", "PM"},
                {"d/M/yyyy", "HH:mm", "H:mm:ss", "AM", "PM"}},
        MakeRow{"zh_TW",
                {"yyyy/M/d", "Bh:mm", "Bh:mm:ss [t]", "\xE4\xB8\x8A\xE5\x8D\x88",
                 "\xE4\xB8\x8B\xE5\x8D\x88"},
                {"yyyy/M/d", "H:mm", "H:mm:ss", "\xE4\xB8\x8A\xE5\x8D\x88",
                 "\xE4\xB8\x8B\xE5\x8D\x88"}},
        MakeRow{"hr_HR",
                {"dd. MM. yyyy.", "HH:mm", "HH:mm:ss (t)", "AM", "PM"},
                {"dd. MM. yyyy.", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        // A letter between hour and minute would not fit the five-character time field.
        MakeRow{"fr_CA",
                {"yyyy-MM-dd", "HH 'h' mm", "HH 'h' mm 'min' ss 's'", "a.m.", "p.m."},
                {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "a.m.", "p.m."}},
        MakeRow{"bg_BG",
                {"d.MM.yy 'г.'", "H:mm", "H:mm:ss", "AM", "PM"},
                {"d.MM.yyyy г.", "H:mm", "H:mm:ss", "AM", "PM"}},
        MakeRow{"quoted_letters",
                {"dd/MM/yyyy' r'", "HH:mm", "HH:mm:ss", "AM", "PM"},
                {"dd/MM/yyyy' r'", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"month_and_weekday_names",
                {"ddd d MMM yy", "HH:mm", "HH:mm:ss", "AM", "PM"},
                {"d MM yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        // An hour of 1..12 needs AM/PM, and AM/PM after a 24-hour hour says nothing.
        MakeRow{"twelve_without_ampm",
                {"dd.MM.yyyy", "h:mm", "hh:mm:ss", "AM", "PM"},
                {"dd.MM.yyyy", "H:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"ampm_with_24_hours",
                {"dd.MM.yyyy", "HH:mm AP", "HH:mm:ss AP", "AM", "PM"},
                {"dd.MM.yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        // What cannot be read falls back to ISO, and texts that cannot tell AM from PM to English.
        MakeRow{"empty", {"", "", "", "", ""}, {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"no_separator",
                {"yyyyMMdd", "HHmm", "HHmmss", "x", "x"},
                {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"colon_between_date_fields",
                {"dd:MM:yyyy", "HH:mm", "HH:mm:ss", "AM", "PM"},
                {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"unclosed_quote",
                {"dd.MM.yyyy 'x", "HH:mm 'Uhr", "'", "AM", "PM"},
                {"dd.MM.yyyy' x'", "HH:mm", "HH:mm:ss", "AM", "PM"}},
        MakeRow{"two_days",
                {"dd.dd.yyyy", "mm:HH", "ss", "AM", "PM"},
                {"yyyy-MM-dd", "HH:mm", "HH:mm:ss", "AM", "PM"}}));

TEST(RegionalFormatTest, ClockTextsOfTheLocales) {
    // Built from raw patterns, so "yy" and the `t` field go through the same rules as in the rows
    // above.
    const auto de = RegionalFormat("dd.MM.yy", "HH:mm", "HH:mm:ss t", "AM", "PM");
    const auto us = RegionalFormat("M/d/yy", "h:mm AP", "h:mm:ss AP t", "AM", "PM");
    const CivilDate date{2024, 3, 14};
    const TimeOfDay time{18, 30, 5};
    // The two-digit year of "dd.MM.yy" is written with four digits, 2024, and the seconds come
    // from "HH:mm:ss".
    EXPECT_EQ(ClockText(date, time, de), "14.03.2024 18:30:05");
    // With "h" and AP, hour 18 is written as 6 with the PM text, and month and day drop their
    // leading zeros.
    EXPECT_EQ(ClockText(date, time, us), "3/14/2024 6:30:05 PM");
}

// fo_FO's system form writes 14/03-2027: each gap keeps its own separator, and the text
// reads back.
TEST(RegionalFormatTest, MixedSeparatorsAreWrittenAsTheRegionWritesThem) {
    const auto format = RegionalFormat("dd/MM-yyyy", "HH:mm", "HH:mm:ss", "AM", "PM");
    // The pattern keeps the slash in the first gap and the dash in the second rather than settling
    // on one separator.
    EXPECT_EQ(format.ShortDatePattern(), "dd/MM-yyyy");
    EXPECT_EQ(ShortDateText(CivilDate{2024, 3, 14}, format), "14/03-2024");
    // The text carries no time, so the reading is a date alone.
    EXPECT_EQ(ParseDateText("14/03-2024", format), DateOnly(2024, 3, 14));
}

}  // namespace
}  // namespace orvanne::testing
