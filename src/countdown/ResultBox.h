#pragma once

#include <array>
#include <cstddef>

namespace orvanne {

// The boxes the readout fills. Every box is listed in kResultBoxes, in tab order; code that
// treats each box its own way switches over the enum without a default, so that a box added
// here is a compile error wherever it still needs a text, a place or a name.
enum class ResultBox { Days, Hours, Minutes };
inline constexpr std::array kResultBoxes{ResultBox::Days, ResultBox::Hours, ResultBox::Minutes};

constexpr std::size_t Index(ResultBox box) { return static_cast<std::size_t>(box); }

}  // namespace orvanne
