#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "settings/FileSettingsStore.h"

namespace orvanne {
namespace fs = std::filesystem;

namespace {

// Owns one open descriptor and closes it on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now, because a failing close can be the first sign of a failed write.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::optional<fs::path> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return fs::path(home);
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return fs::path(entry->pw_dir);
    }
    return std::nullopt;
}

constexpr const char* kNoHome = "no home folder to keep the settings in";

// The system's words for an error number ("No space left on device").
std::string Words(int error) { return std::generic_category().message(error); }

StoreResult Failed(int error) { return StoreResult::Failed(Words(error)); }

// Why a folder, a pipe or a device in the file's place is neither read nor replaced.
StoreResult NotAPlainFile(mode_t mode) {
    return S_ISDIR(mode) ? Failed(EISDIR) : StoreResult::Failed("not a plain file");
}

// Like `mkdir -p`, with the new folders private to the user as the XDG layout asks.
StoreResult MakeFolders(const fs::path& folder) {
    if (folder.empty()) return {};
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return {};
        return StoreResult::Failed(folder.string() + ": " + Words(ENOTDIR));
    }
    const fs::path parent = folder.parent_path();
    if (parent != folder) {
        if (StoreResult made = MakeFolders(parent); !made) return made;
    }
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return {};
    return Failed(errno);
}

// Follows a chain of symlinks to the file a save must replace; that file may not exist yet.
// Sets `error` when it cannot.
std::optional<fs::path> FinalTarget(fs::path path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::error_code link;
        const fs::path target = fs::read_symlink(path, link);
        if (link) {
            error = link.value();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return std::nullopt;
}

// Creates a new file beside `target`, under a name nobody else uses; none, with errno set,
// when it cannot.
std::optional<std::pair<fs::path, int>> CreateTemporary(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = target;
        temp.replace_filename("." + target.filename().string() + ".tmp-" +
                              std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) return std::make_pair(std::move(temp), fd);
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// The name of a temporary made by CreateTemporary for `target`, and the process it was for.
std::optional<pid_t> TemporaryOwner(const std::string& name, const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    pid_t pid = 0;
    std::size_t at = prefix.size();
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000; ++at) {
        pid = pid * 10 + (name[at] - '0');
    }
    if (at == prefix.size() || at >= name.size() || name[at] != '-' || pid <= 0)
        return std::nullopt;
    return pid;
}

// A save cut short by a crash or a kill leaves its temporary behind; the next save clears
// those of processes that are gone, so they never pile up beside the settings file.
void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const auto owner = TemporaryOwner(name, target);
        if (!owner || *owner == ::getpid()) continue;
        if (::kill(*owner, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

StoreResult WriteFully(const SettingsFileIo& io, int fd, std::string_view text) {
    while (!text.empty()) {
        const long written = io.write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Failed(errno);
        // A write that takes nothing and names no error: the disk has no room left for it.
        if (written == 0) return Failed(ENOSPC);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Makes the rename itself survive a crash; the new text is complete either way.
void SyncFolder(const fs::path& folder) {
    const Descriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) ::fsync(fd.Get());
}

StoreResult Replace(const SettingsFileIo& io, const fs::path& target, std::string_view text) {
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Failed(errno);
    // Only a plain file is ever replaced: never a folder, a device or a pipe.
    if (exists && !S_ISREG(old.st_mode)) return NotAPlainFile(old.st_mode);
    // Nor one the user made read-only: a rename needs only the folder's permission and would
    // overrule the file's, which a plain write could not.
    if (exists && ::access(target.c_str(), W_OK) != 0) return Failed(errno);

    auto created = CreateTemporary(target);
    if (!created) return Failed(errno);
    const fs::path temp = std::move(created->first);
    Descriptor fd(created->second);

    if (exists) {
        // Best effort: a file system without permissions refuses, and then nothing is lost.
        (void)::fchmod(fd.Get(), old.st_mode & 07777);
        struct stat mine {};
        if (::fstat(fd.Get(), &mine) == 0 &&
            (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)) {
            // Best effort as well; glibc's checked build refuses a (void) cast here.
            [[maybe_unused]] const int owned = ::fchown(fd.Get(), old.st_uid, old.st_gid);
        }
    }
    StoreResult result = WriteFully(io, fd.Get(), text);
    if (result && io.fsync(fd.Get()) != 0) result = Failed(errno);
    // Closed either way; a failing close can be the first sign of a failed write.
    if (!fd.Close() && result) result = Failed(errno);
    if (result && io.rename(temp.c_str(), target.c_str()) != 0) result = Failed(errno);
    if (!result) {
        ::unlink(temp.c_str());
        return result;
    }
    SyncFolder(target.parent_path());
    RemoveStaleTemporaries(target);
    return {};
}

}  // namespace

SettingsFileIo SettingsFileIo::System() {
    return {
        [](int fd, const void* data, std::size_t size) -> long { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
}

fs::path DefaultSettingsPath() {
    fs::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else if (const auto home = HomeFolder()) {
        base = *home / ".config";
    } else {
        return {};  // nowhere sensible to keep it: reads find nothing, saves fail
    }
    return base / "orvanne" / "Orvanne.ini";
}

FileSettingsStore::FileSettingsStore(fs::path path, SettingsFileIo io)
    : path_(std::move(path)), io_(std::move(io)) {}

std::string FileSettingsStore::ReadAll() const { return ReadForUpdate().text.value_or(""); }

UpdateBase FileSettingsStore::ReadForUpdate() const try {
    const auto unreadable = [](std::string reason) { return UpdateBase{{}, std::move(reason)}; };
    if (path_.empty()) return unreadable(kNoHome);
    // Non-blocking, so that a pipe in the file's place cannot hang the window.
    const Descriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid()) {
        if (errno == ENOENT) return {std::string()};
        return unreadable(Words(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return unreadable(Words(errno));
    if (!S_ISREG(info.st_mode)) return unreadable(NotAPlainFile(info.st_mode).Reason());
    if (static_cast<std::size_t>(info.st_size) > kMaxSettingsFileBytes)
        return unreadable(Words(EFBIG));

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unreadable(Words(errno));
        if (got == 0) return {std::move(text)};
        if (text.size() + static_cast<std::size_t>(got) > kMaxSettingsFileBytes)
            return unreadable(Words(EFBIG));
        text.append(buffer, static_cast<std::size_t>(got));
    }
} catch (const std::exception& error) {
    return {{}, error.what()};
} catch (...) {
    return {{}, "unknown error"};
}

StoreResult FileSettingsStore::WriteAll(std::string_view text) try {
    if (path_.empty()) return StoreResult::Failed(kNoHome);
    if (StoreResult made = MakeFolders(path_.parent_path()); !made) return made;
    int error = 0;
    const auto target = FinalTarget(path_, error);
    if (!target) return Failed(error);
    return Replace(io_, *target, text);
} catch (const std::exception& error) {
    return StoreResult::Failed(error.what());
} catch (...) {
    return StoreResult::Failed("unknown error");
}

std::string FileSettingsStore::Name() const { return path_.empty() ? kNoHome : path_.string(); }

}  // namespace orvanne
