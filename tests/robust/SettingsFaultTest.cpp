// The settings file when the system works against it: folders and files the user may not
// touch, a disk that fills up, a process killed in the middle of a save, a link to another
// file system, and files far larger than any the program writes. Each test says what the
// user keeps afterwards.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileHelpers.h"
#include "InMemorySettings.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

namespace orvanne {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;
using testing::DropRoot;
using testing::InMemorySettings;
using testing::kChildCannotSetUp;
using testing::NamesIn;
using testing::Put;
using testing::RunInChild;
using testing::Slurp;

constexpr const char* kUntouched = "(untouched)";

// Why the save failed, or "saved".
std::string Save(const fs::path& path, const std::string& day, const std::string& time) {
    FileSettingsStore store(path);
    const StoreResult saved = SaveSettings({.day = day, .time = time}, store);
    return saved ? "saved" : saved.Reason();
}

// What a load puts in the two fields, as "day|time"; an empty entry leaves its field as it is.
std::string Load(const fs::path& path) {
    const EntryTexts loaded = LoadSettings(FileSettingsStore(path));
    auto shown = [](const std::string& text) {
        return text.empty() ? std::string(kUntouched) : text;
    };
    return shown(loaded.day) + "|" + shown(loaded.time);
}

// The text a save of these fields makes of `old`, worked out without any file.
std::string Saved(const std::string& old, const std::string& day, const std::string& time) {
    InMemorySettings store;
    store.text = old;
    SaveSettings({.day = day, .time = time}, store);
    return store.text;
}

// A file of the user's, with notes and another section around the two entries.
const std::string kOld =
    "; kept by hand\n[General]\nDay=1.1.2025\nTime=10:00\n[Other]\nkey=value\n";

class SettingsFaults : public ::testing::Test {
protected:
    SettingsFaults()
        : root_(temp_.Path()), folder_(root_ / "orvanne"), file_(folder_ / "Orvanne.ini") {
        // Open to the unprivileged user that root tests drop to.
        ::chmod(root_.c_str(), 0755);
        fs::create_directory(folder_);
    }

    testing::TemporaryFolder temp_{"orvanne-faults"};
    fs::path root_;
    fs::path folder_;
    fs::path file_;
};

// Root reads and writes every file, so the cases run in a child that gave up root first.
struct PermissionCase {
    const char* name;
    void (*arrange)(const fs::path& folder, const fs::path& file);
    const char* loaded;  // what a load gives afterwards
    const char* reason;  // why the save failed
};

const PermissionCase kPermissionCases[] = {
    {"the config folder is read-only",
     [](const fs::path& folder, const fs::path& file) {
         Put(file, kOld);
         ::chmod(file.c_str(), 0666);
         ::chmod(folder.c_str(), 0555);
     },
     "1.1.2025|10:00", "Permission denied"},
    {"the file is read-only in a folder the user may write",
     [](const fs::path& folder, const fs::path& file) {
         Put(file, kOld);
         ::chmod(file.c_str(), 0444);
         ::chmod(folder.c_str(), 0777);
     },
     "1.1.2025|10:00", "Permission denied"},
    {"the file cannot be read",
     [](const fs::path& folder, const fs::path& file) {
         Put(file, kOld);
         ::chmod(file.c_str(), 0);
         ::chmod(folder.c_str(), 0777);
     },
     "(untouched)|(untouched)", "Permission denied"},
    {"a folder stands in the file's place",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_directory(file);
         Put(file / "keep", kOld);
         ::chmod(folder.c_str(), 0777);
     },
     "(untouched)|(untouched)", "Is a directory"},
};

TEST_F(SettingsFaults, WhatCannotBeWrittenIsLeftAsItWas) {
    for (const PermissionCase& row : kPermissionCases) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        row.arrange(folder_, file_);
        const auto namesBefore = NamesIn(folder_);
        const std::string textBefore = fs::is_regular_file(file_) ? Slurp(file_) : "";

        const ChildOutcome outcome = RunInChild(
            [&] {
                const std::string saved = Save(file_, "14.03.2024", "18:30");
                return Load(file_) + " " + saved;
            },
            DropRoot);
        if (outcome.exitCode == kChildCannotSetUp)
            GTEST_SKIP() << "cannot drop root to nobody here";
        ASSERT_EQ(outcome.exitCode, 0) << "the child crashed";

        EXPECT_EQ(outcome.report, std::string(row.loaded) + " " + row.reason);
        EXPECT_EQ(NamesIn(folder_), namesBefore) << "a temporary file was left, or the file went";
        if (fs::is_regular_file(file_)) {
            EXPECT_EQ(Slurp(file_), textBefore);
        } else {
            EXPECT_EQ(Slurp(file_ / "keep"), kOld);
        }
    }
}

TEST_F(SettingsFaults, AConfigHomeThatCannotBeWrittenGetsNoFolderAndNoCrash) {
    fs::remove_all(folder_);
    ::chmod(root_.c_str(), 0555);
    const ChildOutcome outcome = RunInChild(
        [&] {
            const std::string saved = Save(file_, "14.03.2024", "18:30");
            return Load(file_) + " " + saved;
        },
        DropRoot);
    ::chmod(root_.c_str(), 0755);
    if (outcome.exitCode == kChildCannotSetUp) GTEST_SKIP() << "cannot drop root to nobody here";
    ASSERT_EQ(outcome.exitCode, 0) << "the child crashed";
    EXPECT_EQ(outcome.report, "(untouched)|(untouched) Permission denied");
    EXPECT_TRUE(NamesIn(root_).empty());
}

// Enters a mount namespace of its own (as root, or through a user namespace) and mounts a
// small tmpfs there, so a real disk can run full without touching the machine's.
bool MountSmallDisk(const fs::path& where, std::size_t bytes) {
    if (::geteuid() != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            return static_cast<bool>(out.flush());
        };
        put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    fs::create_directories(where);
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Fills the disk until `room` bytes are left, or to the brim.
void FillDisk(const fs::path& filler, std::size_t room) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    for (;;) {
        const auto space = fs::space(filler.parent_path());
        if (space.available <= room) break;
        if (::write(fd, block.data(), block.size()) <= 0) break;
    }
    ::close(fd);
}

TEST_F(SettingsFaults, AFullDiskKeepsTheOldFileAndAFreedOneTakesTheSave) {
    const fs::path disk = root_ / "disk";
    const fs::path folder = disk / "orvanne";
    const fs::path file = folder / "Orvanne.ini";
    std::string old = kOld;
    for (int i = 0; i < 400; ++i)
        old += "line" + std::to_string(i) + "=some text to make it long\n";
    const std::string wanted = Saved(old, "14.03.2024", "18:30");

    const ChildOutcome outcome = RunInChild(
        [&] {
            std::ostringstream report;
            fs::create_directories(folder);
            Put(file, old);
            // Nothing left at all, then room for about half of the new text.
            for (const std::size_t room : {std::size_t{0}, wanted.size() / 2}) {
                FillDisk(disk / "filler", room);
                report << "room " << room << ": " << Save(file, "14.03.2024", "18:30") << ", "
                       << (Slurp(file) == old ? "old kept" : "old lost") << ", "
                       << NamesIn(folder).size() << " file(s)\n";
                fs::remove(disk / "filler");
            }
            Save(file, "14.03.2024", "18:30");
            report << "freed: " << (Slurp(file) == wanted ? "saved" : "not saved") << "\n";
            return report.str();
        },
        [&] { return MountSmallDisk(disk, 64 * 1024); });
    if (outcome.exitCode == kChildCannotSetUp)
        GTEST_SKIP() << "no small tmpfs here: needs root or unprivileged user namespaces";
    ASSERT_EQ(outcome.exitCode, 0) << "the child crashed";
    EXPECT_EQ(outcome.report, "room 0: No space left on device, old kept, 1 file(s)\nroom " +
                                  std::to_string(wanted.size() / 2) +
                                  ": No space left on device, old kept, 1 file(s)\nfreed: saved\n");
}

TEST_F(SettingsFaults, ALinkToAnotherFileSystemStaysALinkAndItsTargetGetsTheSave) {
    const fs::path disk = root_ / "disk";
    const fs::path target = disk / "elsewhere" / "settings.ini";
    const ChildOutcome outcome = RunInChild(
        [&] {
            fs::create_directories(target.parent_path());
            Put(target, kOld);
            fs::create_symlink(target, file_);
            Save(file_, "14.03.2024", "18:30");
            std::string report = fs::is_symlink(file_) && fs::read_symlink(file_) == target
                                     ? "link kept"
                                     : "link lost";
            report += Slurp(target) == Saved(kOld, "14.03.2024", "18:30") ? ", target saved"
                                                                          : ", target not saved";
            report +=
                ", " + std::to_string(NamesIn(target.parent_path()).size()) + " file(s) there";
            return report;
        },
        [&] { return MountSmallDisk(disk, 1024 * 1024); });
    if (outcome.exitCode == kChildCannotSetUp)
        GTEST_SKIP() << "no tmpfs here: needs root or unprivileged user namespaces";
    ASSERT_EQ(outcome.exitCode, 0) << "the child crashed";
    EXPECT_EQ(outcome.report, "link kept, target saved, 1 file(s) there");
}

// A save is killed before each of its system calls in turn, from the first to the last, so
// every point where a kill can stop it is tried once, whatever the machine's load: over the
// user's file, over a saved one, and a shorter text over a longer one. The file is always one
// of the complete texts, the one before or the one saved.
TEST_F(SettingsFaults, AProcessKilledWhileSavingLeavesACompleteFile) {
    std::string old = kOld;
    for (int i = 0; i < 3000; ++i)
        old += "line" + std::to_string(i) + "=some text to make it long\n";
    old = Saved(old, "1.1.2025", "10:00");
    const std::string longDay(900, 'x');
    const std::string first = Saved(old, "14.03.2024", "18:30");
    const std::string second = Saved(old, longDay, "07:05");

    struct Step {
        const char* name;
        const std::string& before;
        std::string day;
        std::string time;
        const std::string& after;
    };
    int kills = 0;
    for (const Step& step :
         {Step{"over the user's file", old, "14.03.2024", "18:30", first},
          Step{"a longer text over a saved one", first, longDay, "07:05", second},
          Step{"a shorter text over a longer one", second, "14.03.2024", "18:30", first}}) {
        SCOPED_TRACE(step.name);
        int keptBefore = 0;
        int keptAfter = 0;
        for (int call = 1;; ++call) {
            Put(file_, step.before);
            const testing::TracedEnd end =
                testing::KillAtSystemCall([&] { Save(file_, step.day, step.time); }, call);
            if (end == testing::TracedEnd::CannotTrace)
                GTEST_SKIP() << "this machine does not let a test trace its child";
            const std::string now = Slurp(file_);
            if (end == testing::TracedEnd::Finished) {
                EXPECT_EQ(now, step.after) << "the save did not finish";
                break;
            }
            ++kills;
            if (now == step.before) ++keptBefore;
            else if (now == step.after) ++keptAfter;
            else ADD_FAILURE() << "a kill before system call " << call << " tore the file";
        }
        // Both sides of the rename were reached, or the kills missed the save.
        EXPECT_GT(keptBefore, 0);
        EXPECT_GT(keptAfter, 0);
    }
    // Left-over temporary files do no harm to the settings but are counted for the record.
    const auto names = NamesIn(folder_);
    RecordProperty("leftover_temporary_files", static_cast<int>(names.size()) - 1);
    std::cout << "[ kills    ] " << kills << " kills, one before each system call of three saves; "
              << names.size() - 1 << " temporary file(s) left behind\n";

    // The survivor loads and saves as usual.
    EXPECT_EQ(Load(file_), "14.03.2024|18:30");
    Save(file_, "2.2.2026", "11:00");
    EXPECT_EQ(Load(file_), "2.2.2026|11:00");
}

// Shapes of large files that the program never writes but may be handed: 10 MB of other
// sections around its own with CRLF line ends, one enormous line, and a section of its own
// with a hundred thousand entries, stale duplicates among them.
TEST_F(SettingsFaults, LargeFilesLoadAndKeepEveryLine) {
    // The file after a save must start and end with the lines around the entries, as they
    // were, and be exactly what the same save makes of the text without any file.
    struct Shape {
        const char* name;
        std::string text;
        std::string loaded;
        std::string keptBefore;
        std::string keptAfter;
    };
    const std::string filler(95, 'x');
    std::string head = "[First]\n";
    for (int i = 0; i < 50000; ++i) head += "key" + std::to_string(i) + "=" + filler + "\n";
    std::string tail = "[Last]\n";
    for (int i = 0; i < 50000; ++i) tail += "more" + std::to_string(i) + "=" + filler + "\n";
    const std::string hugeLine = "[Notes]\nall=" + std::string(10 * 1024 * 1024, 'n') + "\n";
    std::string otherKeys;
    for (int i = 0; i < 100000; ++i) otherKeys += "key" + std::to_string(i) + "=value\n";
    std::string duplicates;
    for (int i = 0; i < 100000; ++i)
        duplicates += "Day=" + std::to_string(i) + "\nTime=1" + std::to_string(i % 10) + ":00\n";
    ASSERT_GT(head.size() + tail.size(), 10'000'000u);

    for (const Shape& shape :
         {Shape{"10 MB with a CRLF section in the middle",
                head + "[General]\r\nTime=09:00\r\nDay=1.1.2025\r\nColour=red\r\n" + tail,
                "1.1.2025|09:00", head + "[General]\r\nColour=red\r\n", "\r\n" + tail},
          Shape{"one 10 MB line", hugeLine + kOld, "1.1.2025|10:00",
                hugeLine + "; kept by hand\n[General]\n", "\n[Other]\nkey=value\n"},
          Shape{"100,000 entries in the section",
                "[General]\nDay=1.1.2025\nTime=10:00\n" + otherKeys, "1.1.2025|10:00",
                "[General]\n" + otherKeys, "\n"},
          Shape{"100,000 duplicates of the two keys", "[General]\n" + duplicates, "0|10:00",
                "[General]\n", "\n"}}) {
        SCOPED_TRACE(shape.name);
        Put(file_, shape.text);
        EXPECT_EQ(Load(file_), shape.loaded);
        Save(file_, "14.03.2024", "18:30");

        const std::string saved = Slurp(file_);
        EXPECT_TRUE(saved.starts_with(shape.keptBefore)) << "the lines before did not stay";
        EXPECT_TRUE(saved.ends_with(shape.keptAfter)) << "the lines after did not stay";
        EXPECT_TRUE(saved == Saved(shape.text, "14.03.2024", "18:30"))
            << "the file is not the text the save made";
        EXPECT_EQ(Load(file_), "14.03.2024|18:30");
    }
}

}  // namespace
}  // namespace orvanne
