#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvanne {

class WindowSurface;

// Where the settings file's text lives between runs.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The whole text; empty when there is no file or it cannot be read.
    virtual std::string ReadAll() const = 0;
    // Replaces the whole text at once: afterwards the store holds the old or the new text,
    // never a mix. False when it could not.
    virtual bool WriteAll(std::string_view text) = 0;
};

// $XDG_CONFIG_HOME/orvanne/Orvanne.ini, with ~/.config when XDG_CONFIG_HOME is unset or
// not absolute.
std::filesystem::path DefaultSettingsPath();

class FileSettingsStore final : public SettingsStore {
public:
    explicit FileSettingsStore(std::filesystem::path path);
    std::string ReadAll() const override;
    bool WriteAll(std::string_view text) override;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Fills the date and time fields from section "General", keys "Day" and "Time"; a missing
// or empty value leaves its field as it is.
void LoadSettings(WindowSurface& surface, const SettingsStore& store);
// Writes both field texts back; every other line of the file stays as it was.
void SaveSettings(const WindowSurface& surface, SettingsStore& store);

}  // namespace orvanne
