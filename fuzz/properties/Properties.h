#pragma once

#include <optional>
#include <string>
#include <string_view>

// The properties the fuzzers check, one entry point per target. Each takes the raw fuzzer
// input and returns a description of the first broken property, or none. They are plain
// functions so that the normal test build can replay the kept corpus through them too.
namespace orvanne::fuzzing {

using Failure = std::optional<std::string>;

// Any bytes as the settings file, then a load, then a save of two arbitrary field texts.
Failure CheckSettingsInput(std::string_view input);

// Any text under each of the regional formats of the tests.
Failure CheckDateTextInput(std::string_view input);

// A target and a clock reading drawn from the bytes, years 100 to 9999, a fixed offset.
Failure CheckReadoutInput(std::string_view input);

}  // namespace orvanne::fuzzing
