#pragma once

#include <array>
#include <cstddef>

namespace orvanne {

// The window's two entry fields. Every field is listed in kEntryFields, in tab order; code
// that treats each field its own way switches over the enum without a default, so that a
// field added here is a compile error wherever it still needs a place.
enum class EntryField { Date, Time };
inline constexpr std::array kEntryFields{EntryField::Date, EntryField::Time};

constexpr std::size_t Index(EntryField field) { return static_cast<std::size_t>(field); }

// The most characters a field holds: the date field what the settings file can give back of
// it, the time field "hh:mm". Typing stops there, and a longer text set is cut.
constexpr int MaxLength(EntryField field) {
    switch (field) {
        case EntryField::Date: return 1023;
        case EntryField::Time: return 5;
    }
    return 0;
}

}  // namespace orvanne
