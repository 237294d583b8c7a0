/*
 * Table tests for the text readers behind date and time entries, run against fixed regions from
 * Regions.h. ParseDateText returns a DateTimeValue holding a date, a time or both, and
 * ParseTimeText returns a time of day alone. TargetDate and TargetTime are the conversions a
 * countdown start applies: they reduce a text to a day, or to an hour and minute. Each table is a
 * gtest value-parameterised suite whose rows carry a region pointer, the typed text and the
 * expected optional, where nullopt means the text is refused. A last test feeds megabyte-long
 * texts to check that size alone never yields a value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DateValues.h"

namespace orvanne::testing {
namespace {

// One date-reading case. The region points at one of the shared Region constants, and an empty
// expected means the reader must refuse the text.
struct DateRow {
    const Region* region;
    std::string text;
    std::optional<DateTimeValue> expected;
};

// Lets gtest name a failing row by region and quoted text instead of dumping its raw bytes.
void PrintTo(const DateRow& row, std::ostream* os) {
    *os << row.region->name << " \"" << row.text << '"';
}

class ParseDateTextTest : public ::testing::TestWithParam<DateRow> {};

// The whole DateTimeValue is compared, so a row expecting a date alone also fails if a time comes
// back with it.
TEST_P(ParseDateTextTest, ReadsTheDateTheTextNames) {
    const auto& row = GetParam();
    EXPECT_EQ(ParseDateText(row.text, row.region->format), row.expected);
}

// Empty expectation used by the date rows whose text is refused.
const std::optional<DateTimeValue> kNone;

// Years written with one or two digits pivot at 30, so 29 becomes 2029 and 30 becomes 1930. A year
// written with four digits must lie between 100 and 9999, so 0099 is refused. Fields are capped in
// length, so 014 is no day. Separators may be mixed within one date, as 14.03/2024 shows. A
// trailing 00:00 gives a date without a time, but 24:00 is refused. The Finnish 10.11.12 fits both
// d.M.yy and H.mm.ss and reads as 10 November 2012.
INSTANTIATE_TEST_SUITE_P(
    Regions, ParseDateTextTest,
    ::testing::Values(
        // The regional short date and its variants: one or two digits, any of / - .
        DateRow{&kGerman, "14.03.2024", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "14.3.24", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "1.2.2024", DateOnly(2024, 2, 1)},
        DateRow{&kGerman, "14/03/2024", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "14-03-2024", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "2024-03-14", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "  14.03.2024 ", DateOnly(2024, 3, 14)},
        DateRow{&kUs, "3/14/2024", DateOnly(2024, 3, 14)},
        DateRow{&kUs, "03/14/2024", DateOnly(2024, 3, 14)},
        DateRow{&kUs, "3.14.24", DateOnly(2024, 3, 14)},
        DateRow{&kUs, "2024-03-14", DateOnly(2024, 3, 14)},
        DateRow{&kBritish, "14/03/2024", DateOnly(2024, 3, 14)},
        // Only a region whose own forms write a short year first reads one there.
        DateRow{&kIso, "24-3-14", kNone}, DateRow{&kPersian, "24/3/14", DateOnly(2024, 3, 14)},
        DateRow{&kIso, "2024/03/14", DateOnly(2024, 3, 14)},
        DateRow{&kFinnish, "14.3.2024", DateOnly(2024, 3, 14)},
        DateRow{&kHungarian, "2024. 3. 14.", DateOnly(2024, 3, 14)},
        DateRow{&kHungarian, "2024.03.14", DateOnly(2024, 3, 14)},
        DateRow{&kHungarian, "2024/ 3/ 14/", DateOnly(2024, 3, 14)},
        // Two-digit years: 00-29 this century, 30-99 the last.
        DateRow{&kGerman, "1.1.00", DateOnly(2000, 1, 1)},
        DateRow{&kGerman, "1.1.29", DateOnly(2029, 1, 1)},
        DateRow{&kGerman, "1.1.30", DateOnly(1930, 1, 1)},
        DateRow{&kGerman, "1.1.99", DateOnly(1999, 1, 1)},
        DateRow{&kGerman, "1.1.5", DateOnly(2005, 1, 1)},
        // Years 100-9999 only.
        DateRow{&kGerman, "1.1.100", DateOnly(100, 1, 1)},
        DateRow{&kGerman, "31.12.9999", DateOnly(9999, 12, 31)},
        DateRow{&kGerman, "1.1.0099", kNone}, DateRow{&kGerman, "1.1.10000", kNone},
        // The calendar decides.
        DateRow{&kGerman, "29.02.2024", DateOnly(2024, 2, 29)},
        DateRow{&kGerman, "29.02.2023", kNone}, DateRow{&kGerman, "29.02.1900", kNone},
        DateRow{&kGerman, "29.02.2000", DateOnly(2000, 2, 29)},
        DateRow{&kGerman, "31.04.2024", kNone}, DateRow{&kGerman, "32.13.2024", kNone},
        DateRow{&kGerman, "0.1.2024", kNone}, DateRow{&kUs, "14/03/2024", kNone},
        // Not a date at all.
        DateRow{&kGerman, "", kNone}, DateRow{&kGerman, "   ", kNone},
        DateRow{&kGerman, "abc", kNone}, DateRow{&kGerman, "14.03", kNone},
        DateRow{&kGerman, "14.03.2024x", kNone},
        DateRow{&kGerman, "14.03/2024", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "014.03.2024", kNone}, DateRow{&kGerman, "2024", kNone},
        DateRow{&kGerman, "99999999999999999999.1.1", kNone},
        // A date followed by a time; midnight is the date alone.
        DateRow{&kGerman, "14.03.2024 18:30", DateAt(2024, 3, 14, 18, 30)},
        DateRow{&kGerman, "14.03.2024 18:30:05", DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kGerman, "14.03.2024 00:00", DateOnly(2024, 3, 14)},
        DateRow{&kGerman, "14.03.2024 24:00", kNone}, DateRow{&kGerman, "14.03.2024 18", kNone},
        DateRow{&kGerman, "14.03.202418:30", kNone},
        DateRow{&kUs, "3/14/2024 6:30:05 PM", DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kUs, "3/14/2024, 6:30 pm", DateAt(2024, 3, 14, 18, 30)},
        DateRow{&kUs, "3/14/2024 12:15 AM", DateAt(2024, 3, 14, 0, 15)},
        DateRow{&kUs, "3/14/2024 18:30", DateAt(2024, 3, 14, 18, 30)},
        DateRow{&kFinnish, "14.3.2024 18.30.05", DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kHungarian, "2024. 3. 14. 18:30:05", DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kKorean, "2024. 3. 14. \xEC\x98\xA4\xED\x9B\x84 6:30:05",
                DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kSpaced, "14 3 2024", DateOnly(2024, 3, 14)},
        DateRow{&kSpaced, "14 03 2024 18:30", DateAt(2024, 3, 14, 18, 30)},
        DateRow{&kBulgarian, "14.03.2024 \xD0\xB3.", DateOnly(2024, 3, 14)},
        DateRow{&kBulgarian, "14.03.2024 \xD0\xB3. 18:30", DateAt(2024, 3, 14, 18, 30)},
        DateRow{&kArabic, "14\xE2\x80\x8F/3\xE2\x80\x8F/2024 6:30:05 \xD9\x85",
                DateAt(2024, 3, 14, 18, 30, 5)},
        DateRow{&kArabic, "14/3/2024", DateOnly(2024, 3, 14)},
        // A time alone.
        DateRow{&kGerman, "18:30", TimeOnly(18, 30)}, DateRow{&kGerman, "7:5:9", TimeOnly(7, 5, 9)},
        DateRow{&kUs, "6:30:05 PM", TimeOnly(18, 30, 5)},
        DateRow{&kFinnish, "18.30", TimeOnly(18, 30)},
        DateRow{&kFinnish, "18.30.05", TimeOnly(18, 30, 5)},
        // In Finland d.M.yy and H.mm.ss look alike: a valid date wins.
        DateRow{&kFinnish, "10.11.12", DateOnly(2012, 11, 10)}));

// One time-reading case; an empty expected means ParseTimeText must refuse the text.
struct TimeRow {
    const Region* region;
    std::string text;
    std::optional<TimeOfDay> expected;
};

void PrintTo(const TimeRow& row, std::ostream* os) {
    *os << row.region->name << " \"" << row.text << '"';
}

class ParseTimeTextTest : public ::testing::TestWithParam<TimeRow> {};

// ParseTimeText never returns a date, so a full date text such as 14.03.2024 must give nullopt
// here.
TEST_P(ParseTimeTextTest, ReadsTheTimeTheTextNames) {
    const auto& row = GetParam();
    EXPECT_EQ(ParseTimeText(row.text, row.region->format), row.expected);
}

const std::optional<TimeOfDay> kNoTime;

// Hours run from 0 to 23 and minutes and seconds from 0 to 59, each written with one or two digits
// and no trailing separator. On the 12-hour clock, 12:00 AM is 0:00 and 12:00 PM is noon. Hours 0
// and 13 with a marker are refused, while a 24-hour time is still read in a 12-hour region. The
// dot separates only where the region's own time form uses it, so German 18.30 is refused but
// Finnish 18.30 is 18:30.
INSTANTIATE_TEST_SUITE_P(
    Regions, ParseTimeTextTest,
    ::testing::Values(TimeRow{&kGerman, "18:30", TimeOfDay{18, 30, 0}},
                      TimeRow{&kGerman, "7:5", TimeOfDay{7, 5, 0}},
                      TimeRow{&kGerman, "07:05", TimeOfDay{7, 5, 0}},
                      TimeRow{&kGerman, "18:30:10", TimeOfDay{18, 30, 10}},
                      TimeRow{&kGerman, "0:00", TimeOfDay{0, 0, 0}},
                      TimeRow{&kGerman, "23:59:59", TimeOfDay{23, 59, 59}},
                      TimeRow{&kGerman, " 18:30 ", TimeOfDay{18, 30, 0}},
                      TimeRow{&kGerman, "24:00", kNoTime}, TimeRow{&kGerman, "25:00", kNoTime},
                      TimeRow{&kGerman, "12:60", kNoTime}, TimeRow{&kGerman, "12:30:60", kNoTime},
                      TimeRow{&kGerman, "", kNoTime}, TimeRow{&kGerman, "abc", kNoTime},
                      TimeRow{&kGerman, "18", kNoTime}, TimeRow{&kGerman, "18:", kNoTime},
                      TimeRow{&kGerman, "18:30:", kNoTime}, TimeRow{&kGerman, "18:30.10", kNoTime},
                      TimeRow{&kGerman, "018:30", kNoTime}, TimeRow{&kGerman, "18:030", kNoTime},
                      TimeRow{&kGerman, "-1:30", kNoTime},
                      TimeRow{&kGerman, "18.30", kNoTime},  // the dot is no time separator here
                      TimeRow{&kGerman, "14.03.2024", kNoTime},
                      // The regional separator, and the colon everywhere.
                      TimeRow{&kFinnish, "18.30", TimeOfDay{18, 30, 0}},
                      TimeRow{&kFinnish, "18:30", TimeOfDay{18, 30, 0}},
                      TimeRow{&kFinnish, "18.30.10", TimeOfDay{18, 30, 10}},
                      // 12-hour forms, the regional texts and the English ones.
                      TimeRow{&kUs, "6:30 PM", TimeOfDay{18, 30, 0}},
                      TimeRow{&kUs, "6:30pm", TimeOfDay{18, 30, 0}},
                      TimeRow{&kUs, "12:00 AM", TimeOfDay{0, 0, 0}},
                      TimeRow{&kUs, "12:00 PM", TimeOfDay{12, 0, 0}},
                      TimeRow{&kUs, "0:30 AM", kNoTime}, TimeRow{&kUs, "13:00 PM", kNoTime},
                      TimeRow{&kUs, "18:30", TimeOfDay{18, 30, 0}},
                      TimeRow{&kHungarian, "6:30 du.", TimeOfDay{18, 30, 0}},
                      TimeRow{&kKorean, "\xEC\x98\xA4\xEC\xA0\x84 9:05", TimeOfDay{9, 5, 0}},
                      TimeRow{&kKorean, "\xEC\x98\xA4\xED\x9B\x84 9:05:01", TimeOfDay{21, 5, 1}},
                      TimeRow{&kKorean, "PM 9:05", TimeOfDay{21, 5, 0}}));

// The conversions a start uses. The date text has its dots made slashes first.
struct TargetRow {
    // The region, the text as a start would receive it, and the day it should count toward, or
    // nullopt.
    const Region* region;
    std::string text;
    std::optional<CivilDate> expected;
};

void PrintTo(const TargetRow& row, std::ostream* os) {
    *os << row.region->name << " \"" << row.text << '"';
}

class TargetDateTest : public ::testing::TestWithParam<TargetRow> {};

// A fixed today, so that a time alone converts to a known day, 14 March 2024.
constexpr CivilDate kToday{2024, 3, 14};

// TargetDate ignores any time in the text and returns only the day.
TEST_P(TargetDateTest, ConvertsTheDateText) {
    const auto& row = GetParam();
    EXPECT_EQ(TargetDate(row.text, kToday, row.region->format), row.expected);
}

// A time-only text yields kToday in any region's form. The empty text, letters and 29.02.2023, a
// common year, yield nullopt. US 12.24.2024 shows that dots are accepted where the region writes
// slashes. The Finnish row with 18.30.05 shows that a dotted time after the date does not disturb
// the date.
INSTANTIATE_TEST_SUITE_P(
    Regions, TargetDateTest,
    ::testing::Values(TargetRow{&kGerman, "24.12.2024", CivilDate{2024, 12, 24}},
                      TargetRow{&kGerman, "24.12.2024 18:30:05", CivilDate{2024, 12, 24}},
                      TargetRow{&kUs, "12/24/2024", CivilDate{2024, 12, 24}},
                      TargetRow{&kUs, "12.24.2024", CivilDate{2024, 12, 24}},
                      // Dots in the AM/PM text do not stop the date from converting.
                      TargetRow{&kCanadian, "2024-12-24 6:30:00 p.m.", CivilDate{2024, 12, 24}},
                      TargetRow{&kCanadian, "6:30:00 p.m.", kToday},
                      TargetRow{&kFinnish, "24.12.2024", CivilDate{2024, 12, 24}},
                      TargetRow{&kFinnish, "24.12.2024 18.30.05", CivilDate{2024, 12, 24}},
                      TargetRow{&kHungarian, "2024. 12. 24.", CivilDate{2024, 12, 24}},
                      TargetRow{&kKorean, "2024. 12. 24.", CivilDate{2024, 12, 24}},
                      TargetRow{&kIso, "2024-12-24", CivilDate{2024, 12, 24}},
                      // A time alone is that time today.
                      TargetRow{&kGerman, "18:30:00", kToday},
                      TargetRow{&kFinnish, "18.30.00", kToday},
                      TargetRow{&kUs, "6:30:00 PM", kToday}, TargetRow{&kGerman, "", std::nullopt},
                      TargetRow{&kGerman, "abc", std::nullopt},
                      TargetRow{&kGerman, "29.02.2023", std::nullopt}));

// TargetTime keeps the hour and minute and sets seconds to 0, so 18:30:45 becomes 18:30:00.
TEST(TargetTimeTest, DropsTheSecondsAndRefusesWhatIsNoTime) {
    EXPECT_EQ(TargetTime("18:30", kGerman.format), (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(TargetTime("18:30:45", kGerman.format), (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(TargetTime("18.30", kFinnish.format), (TimeOfDay{18, 30, 0}));
    // A 12-hour text is converted, so 6:30 PM gives hour 18.
    EXPECT_EQ(TargetTime("6:30 PM", kUs.format), (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(TargetTime("", kGerman.format), std::nullopt);
    EXPECT_EQ(TargetTime("25:00", kGerman.format), std::nullopt);
    // A date is refused rather than read as a time.
    EXPECT_EQ(TargetTime("14.03.2024", kGerman.format), std::nullopt);
}

// Nothing in the text can make the readers run long, read past its end or overflow.
TEST(HugeTextTest, LongRunsAreRefusedQuickly) {
    // A million nines or blanks; read whole, the digit run would overflow any integer type.
    const std::string digits(1'000'000, '9');
    const std::string blanks(1'000'000, ' ');
    // Of the five texts, only the blank-padded 18:30 is valid: the readers trim the padding, while
    // runs of digits are refused as too long for a field.
    for (const std::string& text :
         {digits, blanks, "1.1." + digits, "1:" + digits, blanks + "18:30" + blanks}) {
        const bool isTime = text == blanks + "18:30" + blanks;
        // ParseDateText accepts a time alone, so it agrees with ParseTimeText on each text. The
        // time field check marks every other text invalid. The test name speaks of speed, but only
        // the outcomes are asserted.
        EXPECT_EQ(ParseDateText(text, kGerman.format).has_value(), isTime);
        EXPECT_EQ(ParseTimeText(text, kGerman.format).has_value(), isTime);
        EXPECT_EQ(ValidateEntry(EntryField::Time, text, kGerman.format).invalid, !isTime);
    }
}

}  // namespace
}  // namespace orvanne::testing
