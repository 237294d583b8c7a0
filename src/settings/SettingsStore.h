#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvanne {

// What a change of the store came to: done, or why not, in a few words for a person
// ("No space left on device"). True when done.
class StoreResult {
public:
    StoreResult() = default;
    static StoreResult Failed(std::string reason) {
        StoreResult result;
        result.reason_ = reason.empty() ? std::string("unknown error") : std::move(reason);
        return result;
    }
    explicit operator bool() const { return reason_.empty(); }
    // Empty when done.
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The text a change starts from, or why there is none.
struct UpdateBase {
    std::optional<std::string> text;  // none when something is there that cannot be read
    std::string reason = {};          // then why, as StoreResult says it
};

// Where the settings file's text lives between runs.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The whole text; empty when there is no file or it cannot be read.
    virtual std::string ReadAll() const = 0;
    // The whole text as the base of a change: empty when there is no file yet, none when
    // something is there that cannot be read (a folder, no permission, far too big), so
    // that a save leaves it alone instead of replacing what it could not see.
    virtual UpdateBase ReadForUpdate() const { return {ReadAll()}; }
    // Replaces the whole text at once: afterwards the store holds the old or the new text,
    // never a mix.
    virtual StoreResult WriteAll(std::string_view text) = 0;
    // What a message about the store calls it: the file's path.
    virtual std::string Name() const { return "the settings"; }
};

}  // namespace orvanne
