/*
 * Tests what a field does to its entry when it loses focus, and the helpers that write dates and
 * times for a region. ValidateEntry takes a field kind, the typed text and a RegionalFormat. It
 * returns the text to show and an invalid flag: valid text is rewritten in the region's own form,
 * and invalid text is left as typed. The script-digit suite also checks that TargetDate and
 * TargetTime give the same result for the typed text as for its rewrite. The remaining tests cover
 * DateToolTip, IsDateText, ClockText and ShortDateText.
 */
#include <gtest/gtest.h>

#include <string>

#include "DateValues.h"

namespace orvanne::testing {
namespace {

// What the focus leaving a field does to its text.
struct EntryRow {
    const Region* region;
    // kDateField or kTimeField. The date field accepts a date, a time or both; the time field
    // accepts only a time.
    int field;
    std::string typed;
    // What the field shows afterwards; it equals typed whenever the entry is refused.
    std::string expectedText;
    bool expectedInvalid;
};

void PrintTo(const EntryRow& row, std::ostream* os) {
    *os << row.region->name << (row.field == kDateField ? " date \"" : " time \"") << row.typed
        << '"';
}

class ValidateEntryTest : public ::testing::TestWithParam<EntryRow> {};

TEST_P(ValidateEntryTest, RewritesOrRejectsTheText) {
    const auto& row = GetParam();
    // Both the rewritten text and the flag are compared for each row.
    const auto result = ValidateEntry(row.field, row.typed, row.region->format);
    EXPECT_EQ(result.text, row.expectedText);
    EXPECT_EQ(result.invalid, row.expectedInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    DateField, ValidateEntryTest,
    ::testing::Values(
        EntryRow{&kGerman, kDateField, "14.3.24", "14.03.2024", false},
        EntryRow{&kGerman, kDateField, "14/03/2024", "14.03.2024", false},
        EntryRow{&kGerman, kDateField, "2024-03-14", "14.03.2024", false},
        EntryRow{&kGerman, kDateField, "14.03.2024 18:30", "14.03.2024 18:30:00", false},
        EntryRow{&kGerman, kDateField, "14.03.2024 0:00", "14.03.2024", false},
        EntryRow{&kGerman, kDateField, "18:30", "18:30:00", false},
        EntryRow{&kGerman, kDateField, "1.1.100", "01.01.0100", false},
        EntryRow{&kGerman, kDateField, "32.13.2024", "32.13.2024", true},
        EntryRow{&kGerman, kDateField, "29.02.2023", "29.02.2023", true},
        EntryRow{&kGerman, kDateField, "", "", true},
        EntryRow{&kGerman, kDateField, "abc", "abc", true},
        EntryRow{&kUs, kDateField, "03/14/2024", "3/14/2024", false},
        EntryRow{&kUs, kDateField, "3.14.24", "3/14/2024", false},
        EntryRow{&kUs, kDateField, "14/03/2024", "14/03/2024", true},
        EntryRow{&kUs, kDateField, "3/14/2024 18:30", "3/14/2024 6:30:00 PM", false},
        EntryRow{&kUs, kDateField, "18:30", "6:30:00 PM", false},
        EntryRow{&kBritish, kDateField, "14.3.24", "14/03/2024", false},
        EntryRow{&kIso, kDateField, "14", "14", true},
        EntryRow{&kFinnish, kDateField, "14.03.2024", "14.3.2024", false},
        EntryRow{&kFinnish, kDateField, "18.30", "18.30.00", false},
        // Written as H.mm.ss this time would read back as 10 November 2012.
        EntryRow{&kFinnish, kDateField, "10:11:12", "10:11:12", false},
        EntryRow{&kHungarian, kDateField, "2024-03-14", "2024. 3. 14.", false},
        EntryRow{&kHungarian, kDateField, "2024.3.14 6:05", "2024. 3. 14. 6:05:00", false}));

// In the time field, the result is the hour and minute, two digits each, joined by the region's
// separator. German 7:5 gives 07:05, 18:30:10 loses its seconds, and Finnish 18:30 becomes 18.30.
// The US and Korean rows turn a 12-hour text into 18:30. 24:00, 25:00, 12:60 and any date are
// refused.
INSTANTIATE_TEST_SUITE_P(
    TimeField, ValidateEntryTest,
    ::testing::Values(EntryRow{&kGerman, kTimeField, "7:5", "07:05", false},
                      EntryRow{&kGerman, kTimeField, "18:30:10", "18:30", false},
                      EntryRow{&kGerman, kTimeField, "0:0", "00:00", false},
                      EntryRow{&kGerman, kTimeField, "abc", "abc", true},
                      EntryRow{&kGerman, kTimeField, "", "", true},
                      EntryRow{&kGerman, kTimeField, "24:00", "24:00", true},
                      EntryRow{&kGerman, kTimeField, "25:00", "25:00", true},
                      EntryRow{&kGerman, kTimeField, "12:60", "12:60", true},
                      // A date is no time: it could never start a countdown.
                      EntryRow{&kGerman, kTimeField, "14.03.2024", "14.03.2024", true},
                      EntryRow{&kUs, kTimeField, "6:30 PM", "18:30", false},
                      EntryRow{&kUs, kTimeField, "3/14/2024", "3/14/2024", true},
                      EntryRow{&kFinnish, kTimeField, "18:30", "18.30", false},
                      EntryRow{&kFinnish, kTimeField, "7.5", "07.05", false},
                      EntryRow{&kKorean, kTimeField, "\xEC\x98\xA4\xED\x9B\x84 6:30", "18:30",
                               false}));

// Digits of other scripts, as a Persian, Arabic, Hindi or Japanese keyboard types them (or a
// settings file holds them): read as digits, and the entry rewritten in the form the region
// writes, with ASCII digits. A start reads the typed text as it reads the rewritten one.
struct ScriptRow {
    // Test name handed to gtest by the lambda below, so it must be a valid identifier and unique
    // among the rows.
    const char* name;
    const Region* region;
    int field;
    std::string typed;
    std::string expectedText;  // what a valid entry becomes; an invalid one stays as typed
    bool expectedInvalid;
};

void PrintTo(const ScriptRow& row, std::ostream* os) {
    *os << row.name << " \"" << row.typed << '"';
}

class OtherScriptsTest : public ::testing::TestWithParam<ScriptRow> {};

// For an invalid row, the result is checked against the typed text, since a refused entry keeps
// its spelling.
TEST_P(OtherScriptsTest, ReadsEveryScriptsDigits) {
    const auto& row = GetParam();
    const auto& region = row.region->format;
    const auto result = ValidateEntry(row.field, row.typed, region);
    EXPECT_EQ(result.text, row.expectedInvalid ? row.typed : row.expectedText);
    EXPECT_EQ(result.invalid, row.expectedInvalid);

    // Any fixed day works here; it matters only for a time alone in the date field.
    const CivilDate today{2024, 3, 14};
    if (row.field == kDateField) {
        // The typed text, with its digits of other scripts, is converted directly and must give
        // the same day as the ASCII rewrite; for an invalid row it must give nullopt.
        const auto fromTyped = TargetDate(row.typed, today, region);
        EXPECT_EQ(fromTyped.has_value(), !row.expectedInvalid);
        if (!row.expectedInvalid) {
            EXPECT_EQ(fromTyped, TargetDate(row.expectedText, today, region));
        }
    } else {
        // The same check for the time field, made with TargetTime.
        const auto fromTyped = TargetTime(row.typed, region);
        EXPECT_EQ(fromTyped.has_value(), !row.expectedInvalid);
        if (!row.expectedInvalid) {
            EXPECT_EQ(fromTyped, TargetTime(row.expectedText, region));
        }
    }
}

// Right-to-left mark, as Egypt's short date carries it before each slash.
#define RLM "\xE2\x80\x8F"

// Each decimal digit of another script reads as its ASCII value, even when scripts mix inside one
// number. Egyptian dates are rewritten with the marks before each slash whether or not they were
// typed, and ISO input becomes the regional form there. Length and calendar rules apply after
// conversion, so 018 is too long and 31 April does not exist. Characters that are numbers but not
// decimal digits, and letters shaped like digits, are refused. So are malformed UTF-8 bytes, such
// as a truncated sequence or an overlong encoding.
INSTANTIATE_TEST_SUITE_P(
    Digits, OtherScriptsTest,
    ::testing::Values(
        // Extended Arabic-Indic digits from a Persian keyboard.
        ScriptRow{"PersianTime", &kPersian, kTimeField, "۱۸:۳۰", "18:30", false},
        ScriptRow{"PersianShortTime", &kPersian, kTimeField, "۷:۵", "07:05", false},
        ScriptRow{"PersianDate", &kPersian, kDateField, "۲۰۲۶/۱۲/۲۴", "2026/12/24", false},
        ScriptRow{"PersianDateAndTime", &kPersian, kDateField, "۲۰۲۶/۱۲/۲۴ ۱۸:۳۰",
                  "2026/12/24 18:30:00", false},
        ScriptRow{"PersianTwoDigitYear", &kPersian, kDateField, "۲۶/۱۲/۲۴", "2026/12/24", false},
        // Arabic-Indic digits in Egypt, with or without the marks the region writes.
        ScriptRow{"ArabicDate", &kArabic, kDateField, "٢٤/١٢/٢٠٢٦", "24" RLM "/12" RLM "/2026",
                  false},
        ScriptRow{"ArabicDateWithMarks", &kArabic, kDateField, "٢٤" RLM "/١٢" RLM "/٢٠٢٦",
                  "24" RLM "/12" RLM "/2026", false},
        ScriptRow{"ArabicDateAndTime", &kArabic, kDateField, "٢٤/١٢/٢٠٢٦ ٦:٣٠ م",
                  "24" RLM "/12" RLM "/2026 6:30:00 م", false},
        ScriptRow{"ArabicTimePm", &kArabic, kTimeField, "٦:٣٠ م", "18:30", false},
        ScriptRow{"ArabicIsoDate", &kArabic, kDateField, "٢٠٢٦-١٢-٢٤", "24" RLM "/12" RLM "/2026",
                  false},
        // Devanagari, Bengali and Thai.
        ScriptRow{"DevanagariDate", &kGerman, kDateField, "२४.१२.२०२६", "24.12.2026", false},
        ScriptRow{"DevanagariTime", &kGerman, kTimeField, "१८:३०", "18:30", false},
        ScriptRow{"BengaliDate", &kUs, kDateField, "১২/২৪/২০২৬", "12/24/2026", false},
        ScriptRow{"ThaiTime", &kIso, kTimeField, "๑๘:๓๐", "18:30", false},
        // Full-width digits from an East Asian input method.
        ScriptRow{"FullWidthDate", &kIso, kDateField, "２０２６-１２-２４", "2026-12-24", false},
        ScriptRow{"FullWidthTime", &kIso, kTimeField, "１８:３０", "18:30", false},
        ScriptRow{"FullWidthKoreanDate", &kKorean, kDateField, "２０２６. １２. ２４.",
                  "2026. 12. 24.", false},
        // Four-byte characters: mathematical bold digits and Adlam digits.
        ScriptRow{"MathematicalBoldTime", &kGerman, kTimeField, "𝟏𝟖:𝟑𝟎", "18:30", false},
        ScriptRow{"AdlamDate", &kIso, kDateField, "𞥒𞥐𞥒𞥖-𞥑𞥒-𞥒𞥔",
                  "2026-12-24", false},
        // Scripts mixed between the numbers and within one.
        ScriptRow{"MixedTime", &kPersian, kTimeField, "۱۸:30", "18:30", false},
        ScriptRow{"MixedWithinANumber", &kPersian, kTimeField, "1۸:٣0", "18:30", false},
        ScriptRow{"MixedDate", &kArabic, kDateField, "24/١٢/۲۰۲۶", "24" RLM "/12" RLM "/2026",
                  false},
        // The calendar and the clock still decide, and numbers keep their length limits.
        ScriptRow{"PersianHourTooLarge", &kPersian, kTimeField, "۲۵:۰۰", "", true},
        ScriptRow{"ArabicNoSuchDay", &kArabic, kDateField, "٣١/٠٤/٢٠٢٦", "", true},
        ScriptRow{"PersianHourTooLong", &kPersian, kTimeField, "۰۱۸:۳۰", "", true},
        // Lookalikes that are no decimal digits: superscripts and circled numbers (numbers,
        // but not decimal digits), the Arabic letter alef beside the digit one, the letter O.
        ScriptRow{"Superscripts", &kGerman, kTimeField, "¹⁸:³⁰", "", true},
        ScriptRow{"CircledNumbers", &kGerman, kTimeField, "①⑧:③⓪", "", true},
        ScriptRow{"AlefForOne", &kArabic, kDateField, "٢٤/ا٢/٢٠٢٦", "", true},
        ScriptRow{"LetterOForZero", &kIso, kTimeField, "1O:3O", "", true},
        // Bytes that are no UTF-8: a digit cut short, and an overlong form of "1".
        ScriptRow{"CutDigit", &kPersian, kTimeField, "۱۸:۳\xDB", "", true},
        ScriptRow{"OverlongOne", &kGerman, kTimeField,
                  "\xC0\xB1"
                  "8:30",
                  "", true}),
    [](const ::testing::TestParamInfo<ScriptRow>& info) { return std::string(info.param.name); });

#undef RLM

// DateToolTip spells the region's short date pattern with YYYY, MM and DD after the fixed prefix,
// keeping the region's separators and any trailing text. One- and two-letter fields also come out
// as MM, DD and YYYY, as the M/d/yy case shows.
TEST(DateToolTipTest, NamesTheRegionsOwnShortDateForm) {
    const struct {
        const Region* region;
        const char* tip;
    } rows[] = {
        {&kUs, "Enter Date MM/DD/YYYY"},      {&kGerman, "Enter Date DD.MM.YYYY"},
        {&kIso, "Enter Date YYYY-MM-DD"},     {&kHungarian, "Enter Date YYYY. MM. DD."},
        {&kFinnish, "Enter Date DD.MM.YYYY"}, {&kBulgarian, "Enter Date DD.MM.YYYY \xD0\xB3."},
    };
    for (const auto& row : rows) {
        // Streams the region name so that a failing row says which region it was.
        EXPECT_EQ(DateToolTip(row.region->format), row.tip) << row.region->name;
    }
    // A region read from a two-digit-year locale is widened to four digits first.
    EXPECT_EQ(DateToolTip(RegionalFormat("M/d/yy", "h:mm AP", "h:mm:ss AP", "AM", "PM")),
              "Enter Date MM/DD/YYYY");
}

// IsDateText accepts what the date field accepts, either a date or a time, and refuses blank text.
TEST(IsDateTextTest, AcceptsDatesAndTimesButNeverTheEmptyText) {
    EXPECT_TRUE(IsDateText("14.03.2024", kGerman.format));
    EXPECT_TRUE(IsDateText("18:30", kGerman.format));
    EXPECT_FALSE(IsDateText("", kGerman.format));
    EXPECT_FALSE(IsDateText(" ", kGerman.format));
    EXPECT_FALSE(IsDateText("32.13.2024", kGerman.format));
}

// One clock-line case: the region and the text ClockText must write for 14 March 2024, 18:30:05.
struct ClockRow {
    const Region* region;
    std::string expected;
};

void PrintTo(const ClockRow& row, std::ostream* os) {
    *os << row.region->name << " \"" << row.expected << '"';
}

class ClockTextTest : public ::testing::TestWithParam<ClockRow> {};

// ClockText joins the region's short date and its time form with seconds, separated by a space.
// The US row shows the month and day without leading zeros and a 12-hour time.
TEST_P(ClockTextTest, WritesShortDateAndTimeWithSeconds) {
    const auto& row = GetParam();
    EXPECT_EQ(ClockText(CivilDate{2024, 3, 14}, TimeOfDay{18, 30, 5}, row.region->format),
              row.expected);
}

// Test names come from the region name, so each must be a valid and unique gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Regions, ClockTextTest,
    ::testing::Values(ClockRow{&kGerman, "14.03.2024 18:30:05"},
                      ClockRow{&kUs, "3/14/2024 6:30:05 PM"},
                      ClockRow{&kIso, "2024-03-14 18:30:05"},
                      ClockRow{&kFinnish, "14.3.2024 18.30.05"},
                      ClockRow{&kHungarian, "2024. 3. 14. 18:30:05"},
                      ClockRow{&kKorean, "2024. 3. 14. \xEC\x98\xA4\xED\x9B\x84 6:30:05"},
                      ClockRow{&kCanadian, "2024-03-14 6:30:05 p.m."}),
    [](const auto& info) { return std::string(info.param.region->name); });

// Hour 0 is written as 12 AM and hour 12 as 12 PM, never as 0 or 24.
TEST(ClockTextTest, WritesMidnightAndNoonOnTheTwelveHourClock) {
    EXPECT_EQ(ClockText(CivilDate{2024, 1, 2}, TimeOfDay{0, 0, 0}, kUs.format),
              "1/2/2024 12:00:00 AM");
    EXPECT_EQ(ClockText(CivilDate{2024, 1, 2}, TimeOfDay{12, 0, 9}, kUs.format),
              "1/2/2024 12:00:09 PM");
}

// A two-digit-year region still writes the full year, 1999 rather than 99, and year 100 is
// zero-padded to 0100. An empty DateTimeValue holds no date and gives empty text.
TEST(ShortDateTextTest, AlwaysWritesFourDigitYears) {
    const RegionalFormat twoDigitYear{"dd.MM.yy", "HH:mm", "HH:mm:ss", "AM", "PM"};
    EXPECT_EQ(ShortDateText(CivilDate{1999, 12, 31}, twoDigitYear), "31.12.1999");
    EXPECT_EQ(ShortDateText(CivilDate{100, 1, 1}, kUs.format), "1/1/0100");
    EXPECT_EQ(ShortDateText(DateTimeValue{}, kUs.format), "");
}

}  // namespace
}  // namespace orvanne::testing
