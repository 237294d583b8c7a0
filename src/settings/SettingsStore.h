#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvanne {

// Where the settings file's text lives between runs.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The whole text; empty when there is no file or it cannot be read.
    virtual std::string ReadAll() const = 0;
    // The whole text as the base of a change: empty when there is no file yet, none when
    // something is there that cannot be read (a folder, no permission, far too big), so
    // that a save leaves it alone instead of replacing what it could not see.
    virtual std::optional<std::string> ReadForUpdate() const { return ReadAll(); }
    // Replaces the whole text at once: afterwards the store holds the old or the new text,
    // never a mix. False when it could not.
    virtual bool WriteAll(std::string_view text) = 0;
};

}  // namespace orvanne
