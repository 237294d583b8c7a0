#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DateValues.h"

namespace orvanne::testing {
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
        EXPECT_FALSE(ValidateEntry(EntryField::Date, text, Format()).invalid) << '"' << text << '"';
    }
};

TEST_P(RoundTripTest, DatesFromYear100To9999) {
    for (const CivilDate date :
         {CivilDate{100, 1, 1}, CivilDate{9999 - Format().Layout().eraYearOffset, 12, 31},
          CivilDate{2443, 1, 1}, CivilDate{2442, 12, 31}, CivilDate{2024, 2, 29},
          CivilDate{2000, 2, 29}, CivilDate{1999, 12, 31}, CivilDate{2029, 1, 1},
          CivilDate{1930, 1, 1}}) {
        ExpectReadsBack({date, std::nullopt});
    }
    // Every 3001st day, so each year length, month and day count comes up. A region that
    // reads the years of an era writes late Gregorian years as the era's, up to 9999.
    const int last = 9999 - Format().Layout().eraYearOffset;
    for (std::int64_t day = DaysFromCivil({100, 1, 1}); day <= DaysFromCivil({last, 12, 31});
         day += 3001) {
        ExpectReadsBack({CivilFromDays(day), std::nullopt});
    }
}

TEST_P(RoundTripTest, DatesWithTimesAndTimesAlone) {
    const std::vector<TimeOfDay> times{{0, 0, 1},    {0, 1, 0},    {0, 59, 59}, {9, 5, 1},
                                       {10, 11, 12}, {11, 59, 59}, {12, 0, 0},  {12, 30, 0},
                                       {13, 1, 2},   {23, 59, 59}};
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
        const auto entry = ValidateEntry(EntryField::Time, typed, Format());
        ASSERT_FALSE(entry.invalid) << typed;
        ASSERT_EQ(entry.text.size(), 5u) << entry.text;
        EXPECT_EQ(TargetTime(entry.text, Format()), time) << entry.text;
        EXPECT_EQ(ValidateEntry(EntryField::Time, entry.text, Format()).text, entry.text);
    }
}

// Every text the entry check lets through must start: the written text converts at start to
// the date it names, or to today for a time alone.
TEST_P(RoundTripTest, CheckedTextsAlwaysConvertAtStart) {
    const CivilDate today{2024, 3, 14};
    const std::vector<std::string> typed{
        "14.3.24",  "3/14/2024",    "2024-03-14",  "14/03/2024",       "18:30", "18.30", "6:30 PM",
        "10.11.12", "2024. 3. 14.", "1.2.03 4:05", "12/31/99 23:59:59"};
    for (const auto& text : typed) {
        const auto value = ParseDateText(text, Format());
        if (!value) continue;
        const auto entry = ValidateEntry(EntryField::Date, text, Format());
        ASSERT_FALSE(entry.invalid) << text;
        EXPECT_EQ(TargetDate(entry.text, today, Format()), value->date ? *value->date : today)
            << text << " -> " << entry.text;
    }
}

// Texts shaped like dates and times from pieces both good and bad, some with their digits in
// another script, some then damaged by a stray byte or cut short (so inside a character of
// two to four bytes too). Under the sanitizer build this also shows that no input reads out
// of bounds or overflows.
class TextMaker {
public:
    explicit TextMaker(unsigned seed) : random_(seed) {}

    std::string Next() {
        std::string text;
        switch (Below(4)) {
            case 0: text = Date(); break;
            case 1: text = Date() + Pick(kGaps) + Time(); break;
            case 2: text = Time(); break;
            default:
                for (int n = Below(8); n > 0; --n) text += Pick(kNumbers) + Pick(kDateSeparators);
        }
        if (Below(4) == 0) text = InOtherScript(text);
        if (Below(6) == 0 && !text.empty())
            text.insert(Below(static_cast<int>(text.size())), 1, static_cast<char>(Below(256)));
        if (Below(6) == 0 && !text.empty()) text.resize(Below(static_cast<int>(text.size())));
        return text;
    }

private:
    template <std::size_t N>
    using Pieces = std::array<const char*, N>;
    static constexpr Pieces<21> kNumbers{"0",  "1",  "7",   "9",    "10",   "12",    "13",
                                         "14", "23", "24",  "29",   "30",   "31",    "59",
                                         "60", "99", "100", "2024", "0099", "99999", ""};
    static constexpr Pieces<10> kSmallNumbers{"1",  "2",  "7",  "9",  "10",
                                              "11", "12", "05", "28", "08"};
    static constexpr Pieces<9> kYears{"24",  "2024", "1999",  "99",  "0",
                                      "100", "9999", "10000", "2023"};
    static constexpr Pieces<8> kDateSeparators{"/", "-", ".", " ", ". ", "/ ", ":", "x"};
    static constexpr Pieces<4> kTimeSeparators{":", ".", "/", " "};
    static constexpr Pieces<5> kGaps{" ", ", ", "", "  ", "\xC2\xA0"};
    static constexpr Pieces<10> kAmPm{"",
                                      "",
                                      "AM",
                                      "pm",
                                      "a.m.",
                                      "p.m.",
                                      "\xEC\x98\xA4\xED\x9B\x84",
                                      "de.",
                                      "du.",
                                      "\xE2\x80\xAF"
                                      "AM"};
    static constexpr Pieces<4> kTrailers{"", "", ".", "/"};

    // Arabic-Indic, Persian, Devanagari, full-width and Adlam digits: two, three and four bytes.
    static constexpr std::array<char32_t, 5> kOtherZeros{U'\u0660', U'\u06F0', U'\u0966', U'\uFF10',
                                                         U'\U0001E950'};

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    static void AppendUtf8(std::string& text, char32_t c) {
        if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    // Each ASCII digit as the same digit of another script, the script drawn for each.
    std::string InOtherScript(const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c < '0' || c > '9' || Below(5) == 0) {
                out += c;
                continue;
            }
            AppendUtf8(out, kOtherZeros[static_cast<std::size_t>(Below(5))] +
                                static_cast<char32_t>(c - '0'));
        }
        return out;
    }
    template <std::size_t N>
    std::string Pick(const Pieces<N>& pieces) {
        return pieces[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    // Mostly numbers that fit a day, month, hour or minute, now and then one that does not.
    std::string Number() { return Below(4) ? Pick(kSmallNumbers) : Pick(kNumbers); }

    std::string Date() {
        const std::string separator =
            Below(2) ? Pick(kDateSeparators) : "./-"[Below(3)] + std::string();
        if (Below(3) == 0)
            return Pick(kYears) + separator + Number() + separator + Number() + Pick(kTrailers);
        return Number() + separator + Number() + (Below(8) ? separator : Pick(kDateSeparators)) +
               Pick(kYears) + Pick(kTrailers);
    }
    std::string Time() {
        const std::string separator = Below(2) ? ":" : Pick(kTimeSeparators);
        std::string time = Number() + separator + Number();
        if (Below(2)) time += separator + Number();
        const std::string amPm = Pick(kAmPm);
        return Below(4) ? time + (Below(2) ? " " : "") + amPm : amPm + " " + time;
    }

    std::mt19937 random_;
};

TEST_P(RoundTripTest, ArbitraryTextsNeverBreakTheRules) {
    TextMaker maker(20240314u + static_cast<unsigned>(GetParam()->name[0]));
    const CivilDate today{2024, 3, 14};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = maker.Next();
        const auto date = ValidateEntry(EntryField::Date, text, Format());
        if (!date.invalid) {
            ++accepted;
            const auto value = ParseDateText(text, Format());
            ASSERT_TRUE(value.has_value()) << text;
            EXPECT_EQ(ParseDateText(date.text, Format()), value) << text << " -> " << date.text;
            EXPECT_EQ(ShortDateText(*value, Format()), date.text) << text;
            EXPECT_EQ(TargetDate(date.text, today, Format()), value->date ? *value->date : today)
                << text;
        } else {
            EXPECT_EQ(date.text, text);
        }
        const auto time = ValidateEntry(EntryField::Time, text, Format());
        if (!time.invalid) {
            EXPECT_EQ(time.text.size(), 5u) << text;
            EXPECT_EQ(TargetTime(time.text, Format()), TargetTime(text, Format())) << text;
        } else {
            EXPECT_EQ(time.text, text);
            EXPECT_EQ(TargetTime(text, Format()), std::nullopt) << text;
        }
    }
    // The texts must reach the accepting paths, or the checks above prove little.
    EXPECT_GT(accepted, 150);
}

INSTANTIATE_TEST_SUITE_P(Regions, RoundTripTest, ::testing::ValuesIn(kAllRegions),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace orvanne::testing
