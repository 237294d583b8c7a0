#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DateValues.h"

namespace orvanne::testing {
namespace {

// How a region reads the texts its people write: each row names its class, the region, the
// text, and the day it must read or none. The regions mirror real locales (Regions.h).
struct ReadingRow {
    const char* name;
    const Region* region;
    std::string text;
    std::optional<CivilDate> expected;
};

void PrintTo(const ReadingRow& row, std::ostream* os) {
    *os << row.name << ": " << row.region->name << " \"" << row.text << '"';
}

class RegionReadingTest : public ::testing::TestWithParam<ReadingRow> {};

// The check when the focus leaves the field, then the conversion a start makes, as the
// window does with a typed text.
TEST_P(RegionReadingTest, ReadsTheDayThePersonMeans) {
    const auto& row = GetParam();
    const RegionalFormat& region = row.region->format;
    const auto checked = ValidateEntry(EntryField::Date, row.text, region);
    ASSERT_EQ(checked.invalid, !row.expected.has_value()) << '"' << checked.text << '"';
    if (!row.expected) return;
    EXPECT_EQ(TargetDate(checked.text, CivilDate{2026, 12, 13}, region), row.expected)
        << '"' << checked.text << '"';
    EXPECT_EQ(TargetDate(row.text, CivilDate{2026, 12, 13}, region), row.expected);
}

constexpr CivilDate kMar14{2027, 3, 14};
constexpr CivilDate kApr3{2027, 4, 3};
const std::optional<CivilDate> kRefused;

INSTANTIATE_TEST_SUITE_P(
    Classes, RegionReadingTest,
    ::testing::Values(
        // Each region's own short date, as `date +%x` writes it.
        ReadingRow{"SystemForm", &kSystemC, "03/14/27", kMar14},
        ReadingRow{"SystemForm", &kSystemC, "04/03/27", kApr3},
        ReadingRow{"SystemForm", &kQuechua, "14/03/27", kMar14},
        ReadingRow{"SystemForm", &kAfrikaans, "14/03/2027", kMar14},
        ReadingRow{"SystemForm", &kAfrikaans, "03/04/2027", kApr3},
        ReadingRow{"SystemForm", &kFaroese, "14/03-2027", kMar14},
        ReadingRow{"SystemForm", &kNorwegian, "14. mars 2027", kMar14},
        ReadingRow{"SystemForm", &kNorwegian, "03. april 2027", kApr3},
        ReadingRow{"SystemForm", &kEgypt, "14 \xD9\x85\xD8\xA7\xD8\xB1, 2027", kMar14},
        ReadingRow{"SystemForm", &kEgypt, "03 \xD8\xA3\xD8\xA8\xD8\xB1, 2027", kApr3},
        ReadingRow{"SystemForm", &kBasque, "ig., 2027.eko marren 14a", kMar14},
        ReadingRow{"SystemForm", &kBasque, "lr., 2027.eko apiren 03a", kApr3},
        ReadingRow{"SystemForm", &kPersian, "\xDB\xB2\xDB\xB7/\xDB\xB0\xDB\xB3/\xDB\xB1\xDB\xB4",
                   kMar14},
        // A first number of one or two digits is a year only where the region's own forms
        // write a short year first (fa_IR, eu_ES, ko_KR).
        ReadingRow{"ShortYearFirst", &kSystemC, "14/03/27", kRefused},
        ReadingRow{"ShortYearFirst", &kIso, "04/03/27", kRefused},
        ReadingRow{"ShortYearFirst", &kIso, "27-03-14", kRefused},
        ReadingRow{"ShortYearFirst", &kQuechua, "27/03/14", CivilDate{2014, 3, 27}},
        ReadingRow{"ShortYearFirst", &kBasque, "27/3/14", kMar14},
        ReadingRow{"ShortYearFirst", &kKoreanBoth, "27. 3. 14.", kMar14},
        ReadingRow{"ShortYearFirst", &kIso, "2027-03-14", kMar14},
        // The Buddhist era where the system writes it; Gregorian years keep working.
        ReadingRow{"Era", &kThai, "14/03/2570", kMar14},
        ReadingRow{"Era", &kThai, "3/4/2570", kApr3},
        ReadingRow{"Era", &kThai, "14/03/2027", kMar14},
        ReadingRow{"Era", &kThai, "14/3/27", kMar14},
        ReadingRow{"Era", &kThai, "2570-03-14", kMar14},
        ReadingRow{"Era", &kGerman, "14.03.2570", CivilDate{2570, 3, 14}},
        // Sources that disagree on the order: a text that reads both ways is read in the
        // order the field writes, one that reads one way only is read that way.
        ReadingRow{"OrderConflict", &kPuertoRico, "03/04/27", CivilDate{2027, 3, 4}},
        ReadingRow{"OrderConflict", &kPuertoRico, "14/03/27", kMar14},
        ReadingRow{"OrderConflict", &kPuertoRico, "03/14/27", kMar14},
        // Month names of the region and in English, in any case, with weekday names that
        // must agree with the day.
        ReadingRow{"MonthName", &kNorwegian, "14 March 2027", kMar14},
        ReadingRow{"MonthName", &kNorwegian, "3 apr. 2027", kApr3},
        ReadingRow{"MonthName", &kPuertoRico, "14 de marzo de 2027", kMar14},
        ReadingRow{"MonthName", &kPuertoRico, "domingo, 14 de marzo de 2027", kMar14},
        ReadingRow{"MonthName", &kPuertoRico, "lunes, 14 de marzo de 2027", kRefused},
        ReadingRow{"MonthName", &kGerman, "March 14, 2027", kMar14},
        ReadingRow{"MonthName", &kGerman, "14 MAR 2027", kMar14},
        ReadingRow{"MonthName", &kGerman, "Sunday, 14 March 2027", kMar14},
        ReadingRow{"MonthName", &kGerman, "Monday, 14 March 2027", kRefused},
        ReadingRow{"MonthName", &kGerman, "14 Marchy 2027", kRefused},
        ReadingRow{"MonthName", &kGerman, "14 March", kRefused},
        ReadingRow{"MonthName", &kGerman, "14 March April 2027", kRefused},
        ReadingRow{"MonthName", &kUs, "14 March 27", kRefused},
        ReadingRow{"MonthName", &kUs, "March 14 27", kMar14},
        // The markers 年 月 日 and 년 월 일, also when a weekday has the same name.
        ReadingRow{"Markers", &kJapanese,
                   "2027\xE5\xB9\xB4"
                   "03\xE6\x9C\x88"
                   "14\xE6\x97\xA5",
                   kMar14},
        ReadingRow{"Markers", &kJapanese,
                   "2027\xE5\xB9\xB4"
                   "4\xE6\x9C\x88"
                   "3\xE6\x97\xA5",
                   kApr3},
        ReadingRow{"Markers", &kKoreanBoth, "2027\xEB\x85\x84 04\xEC\x9B\x94 03\xEC\x9D\xBC",
                   kApr3},
        ReadingRow{"Markers", &kGerman,
                   "2027\xE5\xB9\xB4"
                   "03\xE5\xB9\xB4"
                   "14\xE6\x97\xA5",
                   kRefused},
        // Numbers in words where the system writes them so (lzh_TW).
        ReadingRow{"NumbersInWords", &kLiteraryChinese,
                   "\xE5\xBB\xBF\xE5\xBB\xBF\xE4\xB8\x83\xE5\xB9\xB4\xE4\xB8\x89\xE6\x9C"
                   "\x88\xE5\x8D\x81\xE5\x9B\x9B\xE6\x97\xA5",
                   kMar14},
        ReadingRow{"NumbersInWords", &kLiteraryChinese,
                   "\xE5\xBB\xBF\xE5\xBB\xBF\xE4\xB8\x83\xE5\xB9\xB4\xE5\x9B\x9B\xE6\x9C"
                   "\x88\xE4\xB8\x89\xE6\x97\xA5",
                   kApr3},
        ReadingRow{"NumbersInWords", &kGerman,
                   "\xE5\xBB\xBF\xE5\xBB\xBF\xE4\xB8\x83\xE5\xB9\xB4\xE4\xB8\x89\xE6\x9C"
                   "\x88\xE5\x8D\x81\xE5\x9B\x9B\xE6\x97\xA5",
                   kRefused},
        // Literal parts and trailing dots.
        ReadingRow{"Literals", &kBulgarian, "14.03.2027 \xD0\xB3.", kMar14},
        ReadingRow{"Literals", &kHungarian, "2027. 03. 14.", kMar14},
        ReadingRow{"Literals", &kGerman, "14.03.2027 x", kRefused},
        // Full-width digits and punctuation from an input method.
        ReadingRow{"FullWidth", &kIso,
                   "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x97\xEF\xBC\x8F\xEF\xBC\x90"
                   "\xEF\xBC\x93\xEF\xBC\x8F\xEF\xBC\x91\xEF\xBC\x94",
                   kMar14},
        ReadingRow{"FullWidth", &kGerman,
                   "\xEF\xBC\x91\xEF\xBC\x94\xEF\xBC\x8E\xEF\xBC\x90\xEF\xBC\x93\xEF\xBC\x8E"
                   "2027",
                   kMar14},
        ReadingRow{"FullWidth", &kIso,
                   "2027\xEF\xBC\x8D"
                   "03\xEF\xBC\x8D"
                   "14",
                   kMar14},
        // Invisible format characters where pasted text carries them.
        ReadingRow{"FormatChars", &kGerman, "14.03.2027\xE2\x80\x8B", kMar14},
        ReadingRow{"FormatChars", &kGerman,
                   "\xE2\x80\x8F"
                   "14/03/2027",
                   kMar14},
        ReadingRow{"FormatChars", &kGerman,
                   "1\xE2\x80\x8D"
                   "4.03.2027",
                   kMar14},
        ReadingRow{"FormatChars", &kEgypt, "14\xE2\x80\x8F/3\xE2\x80\x8F/2027", kMar14}),
    [](const ::testing::TestParamInfo<ReadingRow>& info) {
        return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

// The time field: full-width digits and colon, format characters, and the AM/PM texts of
// both sources.
TEST(RegionReadingTest, TimesFromInputMethodsAndBothSources) {
    EXPECT_EQ(ValidateEntry(EntryField::Time,
                            "\xEF\xBC\x91\xEF\xBC\x98\xEF\xBC\x9A\xEF\xBC\x93"
                            "\xEF\xBC\x90",
                            kGerman.format)
                  .text,
              "18:30");
    EXPECT_EQ(ParseTimeText("18:30\xE2\x80\x8B", kGerman.format), (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(ParseTimeText("\xEC\x98\xA4\xED\x9B\x84 6:30", kKoreanBoth.format),
              (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(ParseTimeText("6:30 NM", kAfrikaans.format), (TimeOfDay{18, 30, 0}));
    EXPECT_EQ(ParseTimeText("6:30 nm.", kAfrikaans.format), (TimeOfDay{18, 30, 0}));
    EXPECT_FALSE(ParseTimeText("18\xEF\xBC\x9B"
                               "30",
                               kGerman.format)
                     .has_value());
}

// The field writes digits in every region, and its tooltip's form, filled in, reads back as
// the day it names.
TEST(RegionReadingTest, TheWrittenFormAndTheTooltipReadBack) {
    struct Expected {
        const Region* region;
        const char* written;
        const char* tooltip;
    };
    for (const auto& [region, written, tooltip] : {
             Expected{&kSystemC, "2027-03-14", "Enter Date YYYY-MM-DD"},
             Expected{&kQuechua, "14/03/2027", "Enter Date DD/MM/YYYY"},
             Expected{&kPuertoRico, "03/14/2027", "Enter Date MM/DD/YYYY"},
             Expected{&kNorwegian, "14.03.2027", "Enter Date DD.MM.YYYY"},
             Expected{&kFaroese, "14.03.2027", "Enter Date DD.MM.YYYY"},
             Expected{&kBasque, "2027/3/14", "Enter Date YYYY/MM/DD"},
         }) {
        EXPECT_EQ(ShortDateText(kMar14, region->format), written) << region->name;
        EXPECT_EQ(DateToolTip(region->format), tooltip) << region->name;
    }
    // Qt's short form spells the month: the system's numeric form is written, and without
    // one the month's number.
    const RegionalFormat spelled = RegionBuilder().Qt("d MMM yyyy").System("%d/%m/%Y");
    EXPECT_EQ(ShortDateText(kMar14, spelled), "14/03/2027");
    const RegionalFormat spelledAlone = RegionBuilder().Qt("d MMM yyyy");
    EXPECT_EQ(ShortDateText(kMar14, spelledAlone), "14 03 2027");
    const RegionalFormat markers = RegionBuilder().Qt(
        "yyyy\xE5\xB9\xB4M\xE6\x9C\x88"
        "d\xE6\x97\xA5");
    EXPECT_EQ(DateToolTip(markers),
              "Enter Date YYYY\xE5\xB9\xB4MM\xE6\x9C\x88"
              "DD\xE6\x97\xA5");

    for (const Region* region : kAllRegions) {
        std::string form = DateToolTip(region->format).substr(std::string("Enter Date ").size());
        for (const auto& [field, value] :
             {std::pair{"YYYY", "2027"}, std::pair{"MM", "03"}, std::pair{"DD", "14"}}) {
            form.replace(form.find(field), std::string(field).size(), value);
        }
        EXPECT_EQ(ParseDateText(form, region->format), DateOnly(2027, 3, 14))
            << region->name << " \"" << form << '"';
    }
}

}  // namespace
}  // namespace orvanne::testing
