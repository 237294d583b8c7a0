/*
 * Tests the file store behind settings saving against a real directory tree. Each test runs with
 * XDG_CONFIG_HOME and HOME pointed into a temporary folder by the EnvGuard members of the
 * SettingsFile fixture, then drives FileSettingsStore directly or through LoadSettings and
 * SaveSettings. The checks cover where the default path resolves, folder and file modes,
 * byte-exact reads, whole-file replacement, clearing of leftover temporaries, symlinks, non-plain
 * files, oversized files, and I/O failures injected through SettingsFileIo. Member order in the
 * fixture matters: the temporary folder is built before the paths derived from it, and because
 * members are destroyed in reverse order the guards restore the environment before the folder goes
 * away.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileHelpers.h"
#include "Printers.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

namespace orvanne {
namespace {

namespace fs = std::filesystem;
using testing::NamesIn;
using testing::Put;
using testing::Slurp;

// Sets an environment variable for one test and puts the old value back afterwards.
class EnvGuard {
public:
    // Records the current value before overwriting it, so the destructor can restore it. A
    // variable that was unset is remembered as nullopt and is unset again, not set to an empty
    // string.
    EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        Set(value);
    }
    ~EnvGuard() { Set(previous_); }
    // Copying is deleted so that only one object ever restores a given variable.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // An empty optional unsets the variable, and setenv's third argument 1 overwrites any existing
    // value.
    void Set(const std::optional<std::string>& value) {
        if (value) ::setenv(name_, value->c_str(), 1);
        else ::unsetenv(name_);
    }
    // Holds the caller's pointer, not a copy, so the name must outlive the guard; every use here
    // passes a string literal.
    const char* name_;
    std::optional<std::string> previous_;
};

// Masking with 07777 drops the file-type bits and keeps the permission and special bits, so
// results compare directly with octal modes like 0700. A failed stat is reported as a test
// failure, and the zero-initialized mode then yields 0.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A private XDG_CONFIG_HOME for each test, removed afterwards.
class SettingsFile : public ::testing::Test {
protected:
    // Initializers run in declaration order: temp_ first so root_ can take its path, then config_
    // from root_, then the guards. HOME points at root_/home, which is never created.
    SettingsFile()
        : root_(temp_.Path()),
          config_(root_ / "config"),
          xdg_("XDG_CONFIG_HOME", config_.string()),
          home_("HOME", (root_ / "home").string()) {
        // Only config_ is created; the orvanne folder beneath it is left to the store or to
        // PutFile.
        fs::create_directory(config_);
    }
    fs::path Folder() const { return config_ / "orvanne"; }
    fs::path File() const { return Folder() / "Orvanne.ini"; }
    void PutFile(const std::string& text) {
        fs::create_directories(Folder());
        Put(File(), text);
    }

    testing::TemporaryFolder temp_{"orvanne-settings"};
    fs::path root_;
    fs::path config_;
    EnvGuard xdg_;
    EnvGuard home_;
};

// An absolute XDG_CONFIG_HOME puts the file under it. A relative value and an unset variable both
// fall back to HOME/.config.
TEST_F(SettingsFile, PathFollowsXdgConfigHomeWhenItIsAbsolute) {
    EXPECT_EQ(DefaultSettingsPath(), config_ / "orvanne" / "Orvanne.ini");
    const fs::path inHome = root_ / "home" / ".config" / "orvanne" / "Orvanne.ini";
    {
        EnvGuard relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(DefaultSettingsPath(), inHome);
    }
    {
        EnvGuard unset("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(DefaultSettingsPath(), inHome);
    }
}

// Neither level of root_/new/config exists yet, so the store must create both, and both end up
// 0700. Before any file exists, ReadAll gives "" and ReadForUpdate gives an empty string rather
// than nullopt, unlike the directory case further down.
TEST_F(SettingsFile, FirstSaveMakesThePrivateFolderAndTheFile) {
    EnvGuard deeper("XDG_CONFIG_HOME", (root_ / "new" / "config").string());
    FileSettingsStore store(DefaultSettingsPath());
    EXPECT_EQ(store.ReadAll(), "");
    EXPECT_EQ(store.ReadForUpdate().text, std::string());

    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_EQ(LoadSettings(store), (EntryTexts{.day = "14.03.2024", .time = "18:30"}));
    EXPECT_EQ(ModeOf(store.Path().parent_path()), 0700u);
    EXPECT_EQ(ModeOf(root_ / "new" / "config"), 0700u);
}

// With umask 022 the new file is expected at 0644. The old mask is restored right after the write
// so it cannot affect later tests.
TEST_F(SettingsFile, NewFileGetsTheUsualModeForTheUmask) {
    const mode_t previous = ::umask(022);
    FileSettingsStore store(File());
    EXPECT_TRUE(store.WriteAll("x"));
    ::umask(previous);
    EXPECT_EQ(ModeOf(File()), 0644u);
}

TEST_F(SettingsFile, LoadReadsTheFile) {
    // CRLF line endings are accepted on load.
    PutFile("[General]\r\nDay=14.03.2024\r\nTime=18:30\r\n");
    EXPECT_EQ(LoadSettings(FileSettingsStore(DefaultSettingsPath())),
              (EntryTexts{.day = "14.03.2024", .time = "18:30"}));
}

TEST_F(SettingsFile, ReadGivesTheBytesAsTheyAre) {
    // The length counts the bytes written out, the last NUL included.
    const std::string junk("\0\xFF\r\n[General]\nDay=\x80\n\0", 21);
    PutFile(junk);
    EXPECT_EQ(FileSettingsStore(File()).ReadAll(), junk);
}

TEST_F(SettingsFile, ReplacesTheFileAsAWholeAndLeavesNoTemporaryFile) {
    PutFile("old text\n");
    // A reader that opened the old file keeps seeing it whole: the new text is a new file.
    const int reader = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    FileSettingsStore store(File());
    EXPECT_TRUE(store.WriteAll("the new text\n"));
    EXPECT_EQ(Slurp(File()), "the new text\n");
    char buffer[64] = {};
    EXPECT_EQ(::pread(reader, buffer, sizeof buffer, 0), 9);
    EXPECT_EQ(std::string(buffer), "old text\n");
    ::close(reader);
    // Only the final file remains, so no temporary from the replace is left behind.
    EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"Orvanne.ini"});
}

TEST_F(SettingsFile, ASaveClearsTheTemporariesOfSavesThatWereKilled) {
    // A process that has ended: its pid names no process until the system reuses it.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".Orvanne.ini.tmp-" + std::to_string(gone) + "-0";
    const std::string live = ".Orvanne.ini.tmp-1-0";  // pid 1 always runs
    const std::string other = ".other.tmp-" + std::to_string(gone) + "-0";
    PutFile("old text\n");
    // Only the temporary named after this file and a dead pid may be removed. The one naming pid 1
    // and the one belonging to another file name must stay.
    for (const auto& name : {stale, live, other}) Put(Folder() / name, "half a save");

    FileSettingsStore store(File());
    ASSERT_TRUE(store.WriteAll("the new text\n"));
    // The expected names are listed in byte order: '.' before 'O', and 'O' before 'o'.
    EXPECT_EQ(NamesIn(Folder()), (std::vector<std::string>{live, other, "Orvanne.ini"}));
}

TEST_F(SettingsFile, KeepsThePermissionBits) {
    // Each mode, including an unusual one like 0604, must survive the replace unchanged.
    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        PutFile("old");
        ASSERT_EQ(::chmod(File().c_str(), mode), 0);
        EXPECT_TRUE(FileSettingsStore(File()).WriteAll("new"));
        EXPECT_EQ(ModeOf(File()), mode);
        EXPECT_EQ(Slurp(File()), "new");
    }
}

TEST_F(SettingsFile, ASymlinkStaysALinkAndItsTargetGetsTheText) {
    const fs::path elsewhere = root_ / "dotfiles";
    fs::create_directories(elsewhere);
    Put(elsewhere / "orvanne.ini", "[General]\nDay=1.1.2025\n; mine\n");
    fs::create_directories(Folder());
    // The relative target resolves from Folder(): two levels up reaches root_, then
    // dotfiles/orvanne.ini.
    fs::create_symlink("../../dotfiles/orvanne.ini", File());  // relative to the link's folder

    FileSettingsStore store(File());
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);

    // The link keeps its exact text, the target gets the new entries while keeping its own comment
    // line, and no temporary is left in either folder.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(fs::read_symlink(File()), "../../dotfiles/orvanne.ini");
    const std::string saved = Slurp(elsewhere / "orvanne.ini");
    EXPECT_EQ(LoadSettings(store), (EntryTexts{.day = "14.03.2024", .time = "18:30"}));
    EXPECT_NE(saved.find("; mine\n"), std::string::npos) << saved;
    EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"Orvanne.ini"});
    EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{"orvanne.ini"});
}

TEST_F(SettingsFile, ADanglingSymlinkGetsItsTargetCreated) {
    fs::create_directories(Folder());
    // The absolute target does not exist. ReadForUpdate treats it like a missing file (empty text,
    // not nullopt), and the write creates root_/target.ini through the link.
    fs::create_symlink(root_ / "target.ini", File());
    EXPECT_EQ(FileSettingsStore(File()).ReadForUpdate().text, std::string());
    EXPECT_TRUE(FileSettingsStore(File()).WriteAll("new"));
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(Slurp(root_ / "target.ini"), "new");
}

// With a directory at the file path, ReadAll gives "" but ReadForUpdate gives nullopt, so a save
// refuses with the EISDIR message instead of replacing the directory.
TEST_F(SettingsFile, AFolderInThePlaceOfTheFileIsLeftAlone) {
    fs::create_directories(File());
    FileSettingsStore store(File());
    EXPECT_EQ(store.ReadAll(), "");
    EXPECT_EQ(store.ReadForUpdate().text, std::nullopt);
    EXPECT_EQ(store.WriteAll("x").Reason(), "Is a directory");

    const EntryTexts loaded = LoadSettings(store);
    EXPECT_EQ(SaveSettings({.day = "14.03.2024", .time = "18:30"}, store).Reason(),
              "Is a directory");
    EXPECT_EQ(loaded, EntryTexts{});
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"Orvanne.ini"});
}

// A FIFO, and /dev/full reached through a symlink, each give nullopt from ReadForUpdate and a
// failed write, and each stays what it was.
TEST_F(SettingsFile, APipeOrDeviceInThePlaceOfTheFileNeitherHangsNorIsWritten) {
    fs::create_directories(Folder());
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    FileSettingsStore pipe(File());
    EXPECT_EQ(pipe.ReadForUpdate().text, std::nullopt);  // returns at once with no writer
    EXPECT_EQ(pipe.WriteAll("x").Reason(), "not a plain file");
    EXPECT_EQ(fs::status(File()).type(), fs::file_type::fifo);

    const fs::path link = Folder() / "full.ini";
    fs::create_symlink("/dev/full", link);
    EXPECT_EQ(FileSettingsStore(link).ReadForUpdate().text, std::nullopt);
    EXPECT_FALSE(FileSettingsStore(link).WriteAll("x"));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(SettingsFile, AFileFarTooBigIsNeitherReadNorReplaced) {
    PutFile("[General]\nDay=1.1.2025\n");
    // kMaxSettingsFileBytes + 1 is the smallest size over the limit.
    fs::resize_file(File(), kMaxSettingsFileBytes + 1);  // sparse: costs no disk
    FileSettingsStore store(File());
    // Loading falls back to empty entries, and the save leaves the file at its oversized length
    // without replacing it.
    EXPECT_EQ(store.ReadForUpdate().text, std::nullopt);
    const EntryTexts loaded = LoadSettings(store);
    SaveSettings({.day = "14.03.2024", .time = "18:30"}, store);
    EXPECT_EQ(loaded, EntryTexts{});
    EXPECT_EQ(fs::file_size(File()), kMaxSettingsFileBytes + 1);
}

// The ways a save can fail after it has started writing; each must leave the old file whole,
// say why, leave no temporary file behind, and stand in the way of no later save.
TEST_F(SettingsFile, AFailingSaveKeepsTheOldFile) {
    // Each fault pairs an I/O table with the reason text expected from both WriteAll and
    // SaveSettings.
    struct Fault {
        const char* name;
        SettingsFileIo io;
        const char* reason;
    };
    // fails(e) builds a replacement for a call of any signature that sets errno to e and returns
    // -1, the POSIX failure convention.
    auto fails = [](int error) {
        return [error](auto&&...) {
            errno = error;
            return -1;
        };
    };
    const SettingsFileIo system = SettingsFileIo::System();
    SettingsFileIo diskFull = system;
    diskFull.write = [](int, const void*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    SettingsFileIo halfWay = system;
    // The first call writes only half the bytes, a short write the store must continue after; the
    // second call fails with ENOSPC. The mutable capture keeps the count between calls.
    halfWay.write = [calls = 0](int fd, const void* data, std::size_t size) mutable -> long {
        if (++calls > 1) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size / 2);
    };
    SettingsFileIo nothingWritten = system;
    // A write that returns 0 makes no progress, and the test expects it reported as "No space left
    // on device".
    nothingWritten.write = [](int, const void*, std::size_t) -> long { return 0; };
    SettingsFileIo syncFails = system;
    syncFails.fsync = fails(EIO);
    SettingsFileIo renameFails = system;
    // EXDEV from rename means the new text was written but could not take the old file's place.
    renameFails.rename = fails(EXDEV);

    constexpr const char* kFull = "No space left on device";
    for (const Fault& fault :
         {Fault{"disk full", diskFull, kFull}, Fault{"full half-way", halfWay, kFull},
          Fault{"no progress", nothingWritten, kFull},
          Fault{"sync", syncFails, "Input/output error"},
          Fault{"rename", renameFails, "Invalid cross-device link"}}) {
        SCOPED_TRACE(fault.name);
        PutFile("[General]\nDay=1.1.2025\n");
        FileSettingsStore store(File(), fault.io);
        EXPECT_EQ(store.WriteAll("[General]\nDay=14.03.2024\nTime=18:30\n").Reason(), fault.reason);
        EXPECT_EQ(SaveSettings({.day = "14.03.2024", .time = "18:30"}, store).Reason(),
                  fault.reason);
        // After every fault the original bytes, and only the original file, remain.
        EXPECT_EQ(Slurp(File()), "[General]\nDay=1.1.2025\n");
        EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"Orvanne.ini"});

        // A store with the real I/O then saves normally, showing that the failure left nothing in
        // the way.
        FileSettingsStore working(File());
        SaveSettings({.day = "14.03.2024", .time = "18:30"}, working);
        EXPECT_EQ(LoadSettings(working), (EntryTexts{.day = "14.03.2024", .time = "18:30"}));
    }
}

}  // namespace
}  // namespace orvanne
