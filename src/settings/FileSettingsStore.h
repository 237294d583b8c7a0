#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace orvanne {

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
    UpdateBase ReadForUpdate() const override;
    StoreResult WriteAll(std::string_view text) override;
    std::string Name() const override;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    SettingsFileIo io_;
};

}  // namespace orvanne
