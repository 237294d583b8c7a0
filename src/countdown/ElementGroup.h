#pragma once

#include <array>
#include <cstddef>

#include "countdown/ResultBox.h"
#include "entry/EntryField.h"

namespace orvanne {

// The elements of one group (the entry fields, the result boxes), one item each, reached by
// the element's name: its size comes from the group's definition, so an element added there
// has a place here too.
template <typename Element, typename Item, std::size_t Count>
struct ElementGroup {
    std::array<Item, Count> items{};

    Item& operator[](Element element) { return items.at(Index(element)); }
    const Item& operator[](Element element) const { return items.at(Index(element)); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    static constexpr std::size_t size() { return Count; }
};

template <typename Item>
using FieldGroup = ElementGroup<EntryField, Item, kEntryFields.size()>;
template <typename Item>
using BoxGroup = ElementGroup<ResultBox, Item, kResultBoxes.size()>;

}  // namespace orvanne
