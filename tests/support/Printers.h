#pragma once

// How the core's values read in a failing test's message and in a parameterised test's name,
// instead of GoogleTest's dump of their bytes.

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "countdown/Readout.h"
#include "entry/CivilTime.h"
#include "settings/Settings.h"

namespace orvanne {

inline std::string Text(const CivilDate& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

inline std::string Text(const TimeOfDay& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

inline std::string Text(const CountdownTarget& target) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", target.targetYear,
                  target.targetMonth, target.targetDay, target.targetHour, target.targetMinute);
    return text;
}

inline void PrintTo(const CivilDate& date, std::ostream* out) { *out << Text(date); }
inline void PrintTo(const TimeOfDay& time, std::ostream* out) { *out << Text(time); }
inline void PrintTo(const CountdownTarget& target, std::ostream* out) { *out << Text(target); }
inline void PrintTo(const CountdownReadout& readout, std::ostream* out) {
    *out << '"' << readout.captionText << "\" [";
    for (const ResultBox box : kResultBoxes) {
        *out << (box == kResultBoxes.front() ? "" : "|") << readout.Box(box);
    }
    *out << ']';
}

inline void PrintTo(const EntryTexts& entries, std::ostream* out) {
    const char* separator = "";
    for (const StoredEntry& entry : kStoredEntries) {
        *out << separator << entry.key << "=\"" << entries.*entry.text << '"';
        separator = ", ";
    }
}

namespace testing {

// A text as a test name may carry it: letters and digits as they are, anything else as '_',
// and the empty text as "Empty".
inline std::string NamePart(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name;
}

}  // namespace testing
}  // namespace orvanne
