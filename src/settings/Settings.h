#pragma once

#include <array>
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
// What one copy of the program last read from or wrote to the settings file.
struct SyncPoint {
    EntryTexts file;    // each entry's text in the file then, as LoadSettings reads it
    EntryTexts fields;  // the field texts then; a field that differs now was changed by its user
};

// Writes the texts back; every other line of the file stays as it was. The file is read
// once, at the save, and written at most once: not when it already holds the texts in their
// place, and not when it is there but cannot be read (which fails the save).
StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store);

// The same for one of several copies of the program that share the file. An entry whose
// field the user changed since `since` is written. An entry they left as it was is written
// only where the file still holds the text this copy read (the window's own texts then
// reach it: today's date and 00:00 where it has none, a date the check rewrote), never over
// a text another copy saved meanwhile. A save that succeeds moves `since` on.
StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store, SyncPoint& since);

}  // namespace orvanne
