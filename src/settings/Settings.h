#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace orvanne {

// The texts the file carries from one run to the next. Each member has a default, so that a
// call naming some of them (`{.day = ..., .time = ...}`) still compiles when one is added.
struct EntryTexts {
    std::string day = {};   // the date field
    std::string time = {};  // the time field
    friend bool operator==(const EntryTexts&, const EntryTexts&) = default;
};

// One entry of the file's section "General": its key, where its text lives, and what the
// window shows when the file has no text for it. A save writes them in this order, each
// moved to the end of the section.
struct StoredEntry {
    std::string_view key;
    std::string EntryTexts::*text;
    std::string_view fallback;  // empty: the window's own default (today's date for "Day")
};
inline constexpr std::array<StoredEntry, 2> kStoredEntries{{
    {"Day", &EntryTexts::day, ""},
    {"Time", &EntryTexts::time, "00:00"},
}};

// The fallback of the entry kept in `text`.
constexpr std::string_view FallbackOf(std::string EntryTexts::*text) {
    for (const StoredEntry& entry : kStoredEntries) {
        if (entry.text == text) return entry.fallback;
    }
    return {};
}

// Each entry's text from the file; one the file lacks, or leaves empty, reads as the empty text.
EntryTexts LoadSettings(const SettingsStore& store);
// Writes the texts back; every other line of the file stays as it was. The file is read
// once, at the save, and written at most once: not when it already holds the texts in their
// place, and not when it is there but cannot be read (which fails the save).
//
// Several copies of the program may share the file. `synced` then holds the texts the fields
// had when this copy last read or wrote it, and only the entries changed here since are
// written: an entry still at that text keeps what the file holds now, which another copy
// may have saved meanwhile. Such an entry is written only where the file has no text for
// it, so that the texts a window starts with (today's date, 00:00) reach a new file. Without
// `synced` every entry is written.
StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store,
                         const std::optional<EntryTexts>& synced = std::nullopt);

}  // namespace orvanne
