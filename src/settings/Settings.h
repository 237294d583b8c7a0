#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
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

// $XDG_CONFIG_HOME/orvanne/Orvanne.ini, with ~/.config when XDG_CONFIG_HOME is unset or
// not absolute.
std::filesystem::path DefaultSettingsPath();

// The system calls a save makes on the file's data; a test puts in one that fails the way a
// full disk or a failing device does.
struct SettingsFileIo {
    std::function<long(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(const char* from, const char* to)> rename;
    static SettingsFileIo System();
};

// A file larger than this is not read: nothing a settings file holds comes near it.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 20;

// The settings file. A save writes a temporary file in the folder of the real file, flushes
// it to disk and renames it over the old one, so that afterwards the complete old or the
// complete new text is there. A symlinked file stays a link; its target gets the new text.
// The old file's permission bits are kept; the folder is made (mode 0700) when missing.
class FileSettingsStore final : public SettingsStore {
public:
    explicit FileSettingsStore(std::filesystem::path path,
                               SettingsFileIo io = SettingsFileIo::System());
    std::string ReadAll() const override;
    std::optional<std::string> ReadForUpdate() const override;
    bool WriteAll(std::string_view text) override;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    SettingsFileIo io_;
};

// The texts of the two entry fields, as the file carries them from one run to the next.
struct EntryTexts {
    std::string day;   // key "Day": the date field
    std::string time;  // key "Time": the time field
    friend bool operator==(const EntryTexts&, const EntryTexts&) = default;
};

// Section "General", keys "Day" and "Time"; a missing entry reads as the empty text.
EntryTexts LoadSettings(const SettingsStore& store);
// Writes both texts back; every other line of the file stays as it was. The file is read
// once and written at most once: not when it already holds both texts in their place, and not
// when it is there but cannot be read.
void SaveSettings(const EntryTexts& entries, SettingsStore& store);

}  // namespace orvanne
