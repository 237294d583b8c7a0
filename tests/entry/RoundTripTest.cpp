#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Regions.h"

namespace orvanne::test {
namespace {

class RoundTripTest : public ::testing::TestWithParam<const Region*> {
protected:
    const RegionalFormat& Format() const { return GetParam()->format; }

    // A written text reads back as the value, and writing that again gives the same text.
    void ExpectReadsBack(const DateTimeValue& value) const {
        const std::string text = ShortDateText(value, Format());
        const auto parsed = ParseDateText(text, Format());
        ASSERT_TRUE(parsed.has_value()) << '"' << text << '"';
        EXPECT_EQ(*parsed, value) << '"' << text << '"';
        EXPECT_EQ(ShortDateText(*parsed, Format()), text);
        EXPECT_FALSE(ValidateEntry(kDateField, text, Format()).invalid) << '"' << text << '"';
    }
};

TEST_P(RoundTripTest, DatesFromYear100To9999) {
    for (const CivilDate date : {CivilDate{100, 1, 1}, CivilDate{9999, 12, 31}, CivilDate{2024, 2, 29},
                                 CivilDate{2000, 2, 29}, CivilDate{1999, 12, 31}, CivilDate{2029, 1, 1},
                                 CivilDate{1930, 1, 1}}) {
        ExpectReadsBack({date, std::nullopt});
    }
    // Every 997th day, so each year length, month and day count comes up.
    for (std::int64_t day = DaysFromCivil({100, 1, 1}); day <= DaysFromCivil({9999, 12, 31}); day += 997) {
        ExpectReadsBack({CivilFromDays(day), std::nullopt});
    }
}

TEST_P(RoundTripTest, DatesWithTimesAndTimesAlone) {
    const std::vector<TimeOfDay> times{{0, 0, 1}, {0, 1, 0},  {0, 59, 59}, {9, 5, 1}, {10, 11, 12},
                                       {11, 59, 59}, {12, 0, 0}, {12, 30, 0}, {13, 1, 2}, {23, 59, 59}};
    for (const auto& time : times) {
        ExpectReadsBack({CivilDate{2024, 3, 14}, time});
        ExpectReadsBack({CivilDate{100, 1, 1}, time});
        ExpectReadsBack({std::nullopt, time});
    }
    ExpectReadsBack({std::nullopt, TimeOfDay{0, 0, 0}});
}

TEST_P(RoundTripTest, TimeFieldNormalFormIsFiveCharactersAndStable) {
    for (int minuteOfDay = 0; minuteOfDay < 24 * 60; ++minuteOfDay) {
        const TimeOfDay time{minuteOfDay / 60, minuteOfDay % 60, 0};
        const std::string typed = std::to_string(time.hour) + ":" + std::to_string(time.minute);
        const auto entry = ValidateEntry(kTimeField, typed, Format());
        ASSERT_FALSE(entry.invalid) << typed;
        ASSERT_EQ(entry.text.size(), 5u) << entry.text;
        EXPECT_EQ(TargetTime(entry.text, Format()), time) << entry.text;
        EXPECT_EQ(ValidateEntry(kTimeField, entry.text, Format()).text, entry.text);
    }
}

// Every text the entry check lets through must start: the written text converts at start to
// the date it names, or to today for a time alone.
TEST_P(RoundTripTest, CheckedTextsAlwaysConvertAtStart) {
    const CivilDate today{2024, 3, 14};
    const std::vector<std::string> typed{"14.3.24",     "3/14/2024",    "2024-03-14",  "14/03/2024",
                                         "18:30",       "18.30",        "6:30 PM",     "10.11.12",
                                         "2024. 3. 14.", "1.2.03 4:05", "12/31/99 23:59:59"};
    for (const auto& text : typed) {
        const auto value = ParseDateText(text, Format());
        if (!value) continue;
        const auto entry = ValidateEntry(kDateField, text, Format());
        ASSERT_FALSE(entry.invalid) << text;
        EXPECT_EQ(TargetDate(entry.text, today, Format()), value->date ? *value->date : today)
            << text << " -> " << entry.text;
    }
}

// Random bytes drawn mostly from what dates are made of. Under the sanitizer build this
// also shows that no input reads out of bounds or overflows.
TEST_P(RoundTripTest, ArbitraryBytesNeverBreakTheRules) {
    static constexpr const char* kPieces[] = {
        "0", "1", "2", "9", "12", "29", "2024", "99999", "/", "-", ".", ":", " ", ", ", "AM", "pm",
        "a.m.", "\xC2\xA0", "\xE2\x80\xAF", "\xEC\x98\xA4\xED\x9B\x84", "\xE2\x80", "\xFF", "x", "'", "\0"};
    std::mt19937 random(20240314u + static_cast<unsigned>(GetParam()->name[0]));
    std::uniform_int_distribution<std::size_t> pieceIndex(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    const CivilDate today{2024, 3, 14};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            const char* piece = kPieces[pieceIndex(random)];
            text += *piece ? std::string(piece) : std::string(1, '\0');
        }
        const auto date = ValidateEntry(kDateField, text, Format());
        if (!date.invalid) {
            const auto value = ParseDateText(text, Format());
            ASSERT_TRUE(value.has_value()) << text;
            EXPECT_EQ(ParseDateText(date.text, Format()), value) << text << " -> " << date.text;
            EXPECT_EQ(TargetDate(date.text, today, Format()), value->date ? *value->date : today) << text;
        } else {
            EXPECT_EQ(date.text, text);
            EXPECT_EQ(TargetDate(text, today, Format()), std::nullopt) << text;
        }
        const auto time = ValidateEntry(kTimeField, text, Format());
        if (!time.invalid) {
            EXPECT_EQ(time.text.size(), 5u) << text;
            EXPECT_EQ(TargetTime(time.text, Format()), TargetTime(text, Format())) << text;
        } else {
            EXPECT_EQ(time.text, text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, RoundTripTest, ::testing::ValuesIn(kAllRegions),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace orvanne::test
