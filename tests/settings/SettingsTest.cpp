#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "InMemorySettings.h"
#include "Printers.h"
#include "settings/IniText.h"

namespace orvanne {
namespace {

using testing::InMemorySettings;

// Counts the reads, and can play a file that is there but cannot be read.
class CountingSettings final : public SettingsStore {
public:
    InMemorySettings inner;
    bool unreadable = false;
    mutable int reads = 0;

    std::string ReadAll() const override { return ReadForUpdate().text.value_or(""); }
    UpdateBase ReadForUpdate() const override {
        ++reads;
        if (unreadable) return {{}, "Permission denied"};
        return {inner.text};
    }
    StoreResult WriteAll(std::string_view text) override { return inner.WriteAll(text); }
};

TEST(SaveSettings, FirstRunCreatesTheFileWithBothKeys) {
    CountingSettings store;
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_EQ(LoadSettings(store.inner), (EntryTexts{.day = "14.03.2024", .time = "18:30"}));
    EXPECT_EQ(store.reads, 1);
    EXPECT_EQ(store.inner.writes, 1);
}

TEST(SaveSettings, MovesTheEntriesToTheEndOfTheSectionKeepingTheRest) {
    CountingSettings store;
    store.inner.text =
        "[General]\r\nTime=09:00\r\nColour=red\r\nDay=1.1.2025\r\n\r\n[Other]\r\nx=1";
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    // The rest of the section first, then the entries in their order; other sections after.
    EXPECT_TRUE(
        store.inner.text.starts_with("[General]\r\nColour=red\r\nDay=14.03.2024\r\nTime=18:30\r\n"))
        << store.inner.text;
    EXPECT_TRUE(store.inner.text.ends_with("\r\n\r\n[Other]\r\nx=1")) << store.inner.text;
}

TEST(SaveSettings, WritesNothingWhenTheFileAlreadyHoldsTheTexts) {
    CountingSettings store;
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_EQ(store.inner.writes, 1);
    // The same texts in another order are not yet where a save puts them.
    store.inner.text = "[General]\nTime=18:30\nDay=14.03.2024\n";
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_EQ(store.inner.writes, 2);
    EXPECT_TRUE(store.inner.text.starts_with("[General]\nDay=14.03.2024\nTime=18:30\n"))
        << store.inner.text;
    SaveSettings({.day = "14.03.2024", .time = "18:31"}, store);
    EXPECT_EQ(store.inner.writes, 3);
}

TEST(SaveSettings, LeavesAFileItCannotReadAloneAndSaysWhy) {
    CountingSettings store;
    store.unreadable = true;
    const StoreResult saved = SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.Reason(), "Permission denied");
    EXPECT_EQ(store.inner.writes, 0);

    store.unreadable = false;
    store.inner.failWrites = true;
    EXPECT_EQ(SaveSettings({.day = "14.03.2024", .time = "18:30"}, store).Reason(),
              "No space left on device");
    store.inner.failWrites = false;
    EXPECT_TRUE(SaveSettings({.day = "14.03.2024", .time = "18:30"}, store));
    // Nothing to write is no failure.
    EXPECT_TRUE(SaveSettings({.day = "14.03.2024", .time = "18:30"}, store));
}

// A copy that read Day=1.1.2025 and no time, and shows 01.01.2025 (its check's form) and
// 00:00 (its default), saves into the file as it finds it then: what its user changed, and
// its own texts only where the file still holds what it read.
struct SinceRow {
    const char* name;
    std::string file;
    EntryTexts fields;
    std::string written;  // the file afterwards; empty: not written at all
};
void PrintTo(const SinceRow& row, std::ostream* out) { *out << row.name; }

class SaveSinceRows : public ::testing::TestWithParam<SinceRow> {};

TEST_P(SaveSinceRows, WritesWhatChangedHereAndKeepsWhatOthersSaved) {
    SyncPoint since{.file = {.day = "1.1.2025", .time = ""},
                    .fields = {.day = "01.01.2025", .time = "00:00"}};
    CountingSettings store;
    store.inner.text = GetParam().file;
    EXPECT_TRUE(SaveSettings(GetParam().fields, store, since));
    EXPECT_EQ(store.reads, 1);
    if (GetParam().written.empty()) {
        EXPECT_EQ(store.inner.writes, 0);
        EXPECT_EQ(store.inner.text, GetParam().file);
    } else {
        EXPECT_EQ(store.inner.writes, 1);
        EXPECT_EQ(store.inner.text, GetParam().written);
    }
    // The save moved `since` on: the same fields again write nothing.
    const std::string once = store.inner.text;
    EXPECT_TRUE(SaveSettings(GetParam().fields, store, since));
    EXPECT_EQ(store.inner.text, once);
    EXPECT_LE(store.inner.writes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveSinceRows,
    ::testing::Values(SinceRow{"AnotherCopySavedBoth",
                               "[General]\r\nTime=18:30\r\nDay=2.2.2025\r\nx=1\r\n",
                               {.day = "01.01.2025", .time = "00:00"},
                               ""},
                      SinceRow{"TheCopysOwnTextsReachTheFileAsItWasRead",
                               "[General]\nDay=1.1.2025\nx=1\n",
                               {.day = "01.01.2025", .time = "00:00"},
                               "[General]\nx=1\nDay=01.01.2025\nTime=00:00\n"},
                      SinceRow{"AFileThatHoldsTheFieldsAlready",
                               "[General]\nTime=00:00\nDay=01.01.2025\n",
                               {.day = "01.01.2025", .time = "00:00"},
                               ""},
                      SinceRow{"AnEntryRemovedSinceStaysRemoved",
                               "",
                               {.day = "01.01.2025", .time = "00:00"},
                               "[General]\nTime=00:00\n"},
                      SinceRow{"OnlyTheChangedEntryMoves",
                               "[General]\nTime=18:30\nDay=2.2.2025\nx=1\n",
                               {.day = "3.3.2025", .time = "00:00"},
                               "[General]\nTime=18:30\nx=1\nDay=3.3.2025\n"},
                      SinceRow{"BothChangedHere",
                               "[General]\nTime=18:30\nDay=2.2.2025\nx=1\n",
                               {.day = "3.3.2025", .time = "07:00"},
                               "[General]\nx=1\nDay=3.3.2025\nTime=07:00\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadRow {
    const char* name;
    std::string text;
    std::string day;
    std::string time;
};
void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.name; }

class LoadSettingsRows : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadSettingsRows, ReadsBothEntries) {
    CountingSettings store;
    store.inner.text = GetParam().text;
    EXPECT_EQ(LoadSettings(store), (EntryTexts{.day = GetParam().day, .time = GetParam().time}));
    EXPECT_EQ(store.reads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LoadSettingsRows,
    ::testing::Values(
        LoadRow{"NoFile", "", "", ""},
        LoadRow{"Both", "[General]\nDay=14.03.2024\nTime=18:30\n", "14.03.2024", "18:30"},
        LoadRow{"EmptyTimeEntry", "[General]\nTime=\nDay=1.1.2025\n", "1.1.2025", ""},
        LoadRow{"NoSection", "Day=14.03.2024\nTime=18:30\n", "", ""},
        LoadRow{"InvalidTextsAsTheyStand", "[General]\nDay=abc\nTime=25:99\n", "abc", "25:99"},
        // The time field cuts a long text to five; the file gives it whole.
        LoadRow{"LongTimeAsItStands", "[General]\nTime=18:30:45 and more\n", "",
                "18:30:45 and more"},
        LoadRow{"LongDayReadsItsFirst1023", "[General]\nDay=" + std::string(2000, '7') + "\n",
                std::string(1023, '7'), ""},
        LoadRow{"Binary", std::string("\0\xFF[General]\n\0Day=x\n", 17), "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Any field texts saved into any mix of lines that matter to the format read back as they
// were saved (line breaks and NULs turned into blanks, cut to what a read gives), and a
// second save of the same texts changes nothing.
TEST(SettingsRoundTrip, SavedTextsLoadBackFromAnyFile) {
    const std::vector<std::string> pieces = {
        "[General]", "[general ]", "[Other]",  "Day",  "time",
        " = ",       "=",          "\n",       "\r\n", "\r",
        "\"",        "'",          " ",        "\t",   std::string(1, '\0'),
        ";",         "#",          "\xC3\xA9", "\xFF", "14.03.2024",
        "18:30",     "[",          "]"};
    std::mt19937 random(20240314);
    auto pick = [&](int most) {
        std::string text;
        const int count = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < count; ++i) {
            text +=
                pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        return text;
    };
    auto expected = [](std::string text) {
        for (char& c : text) {
            if (c == '\r' || c == '\n' || c == '\0') c = ' ';
        }
        return text;
    };
    for (int round = 0; round < 500; ++round) {
        InMemorySettings store;
        store.text = pick(30);
        const std::string before = store.text;
        const std::string day = pick(6);
        const std::string time = pick(3);
        // The time field holds at most five characters.
        const EntryTexts saved{.day = day, .time = time.substr(0, 5)};
        SaveSettings(saved, store);
        const std::string once = store.text;

        const IniText ini(once);
        EXPECT_EQ(ini.Value("General", "Day"), expected(saved.day)) << before;
        EXPECT_EQ(ini.Value("General", "Time"), expected(saved.time)) << before;
        SaveSettings(saved, store);
        EXPECT_EQ(store.text, once) << before;
    }
}

}  // namespace
}  // namespace orvanne
