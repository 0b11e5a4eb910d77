/*
 * Exercises the file layer on a real folder: whole writes, refused paths, listings and the choice
 * of the save folder. The fixture gives each test its own temporary folder and points
 * TOLVANE_SAVE_DIR at it, which is where FileArea::save then leads. Failures are provoked by
 * injected faults, by permissions and by using up the file descriptors. These settings, like the
 * environment, outlast a single call, so they are undone before the next test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include <vector>

#include "engine/data/files.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;
using namespace tolvane::engine;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random suffix keeps test runs that share the temporary directory out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("tolvane_files_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        // A test that stops early can leave a fault armed, which would then hit the next test's
        // first write.
        files_inject_fault(FileFault::none);
        // Without write permission on the folder its entries could not be removed, so the owner's
        // rights come back before remove_all.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
        unsetenv("TOLVANE_SAVE_DIR");
    }
    fs::path dir_;
};

TEST_F(FilesTest, ReadsBackWhatWasWrittenAndAbsentIsNullopt) {
    EXPECT_FALSE(files_read_text(FileArea::save, "settings").has_value());
    EXPECT_FALSE(files_exists(FileArea::save, "settings"));
    ASSERT_TRUE(files_write_text(FileArea::save, "settings", "{\"sound\":1}"));
    EXPECT_EQ(files_read_text(FileArea::save, "settings"), "{\"sound\":1}");
    // The missing parent folders are made by the write, and an empty file reads as an empty
    // string, not as nullopt.
    ASSERT_TRUE(files_write_text(FileArea::save, "nested/deeper/f", ""));
    EXPECT_EQ(files_read_text(FileArea::save, "nested/deeper/f"), "");
    EXPECT_TRUE(files_delete(FileArea::save, "settings"));
    EXPECT_FALSE(files_exists(FileArea::save, "settings"));
    EXPECT_TRUE(files_delete(FileArea::save, "settings"));  // already gone counts as deleted
}

TEST_F(FilesTest, FailedWriteLeavesOldFileWholeAndNoTemporaryBehind) {
    ASSERT_TRUE(files_write_text(FileArea::save, "player", "old content"));
    for (FileFault fault : {FileFault::write, FileFault::sync, FileFault::rename}) {
        files_inject_fault(fault);
        std::string error;
        EXPECT_FALSE(files_write_text(FileArea::save, "player", "new content", &error));
        EXPECT_NE(error.find("player"), std::string::npos) << error;
        EXPECT_EQ(files_read_text(FileArea::save, "player"), "old content");
        // Only "player" may be in the folder; a temporary file left by the failed write would make
        // the count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(files_write_text(FileArea::save, "player", "new content"));  // the fault was one-shot
    EXPECT_EQ(files_read_text(FileArea::save, "player"), "new content");
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderFailsCleanly) {
    // Permission bits do not stop root, so the refusal below could not be seen from a root
    // process.
    if (rerun_unprivileged_if_root())
        return;
    ASSERT_TRUE(files_write_text(FileArea::save, "player", "old"));
    // Without the write bit no file can be created or renamed in the folder, while the old one can
    // still be opened and read.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(files_write_text(FileArea::save, "player", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files_read_text(FileArea::save, "player"), "old");
}

// A file that is there but out of reach must never pass for a missing one: the store would write a
// fresh file over the player's save.
TEST_F(FilesTest, AFileThatCannotBeReadIsToldFromAMissingOne) {
    if (rerun_unprivileged_if_root())
        return;
    std::string text, error;
    EXPECT_EQ(files_read(FileArea::save, "absent", text, &error), FileRead::missing);
    EXPECT_EQ(files_read(FileArea::save, "absent/deeper", text), FileRead::missing);
    // A path out of the area counts as missing, not as unreadable.
    EXPECT_EQ(files_read(FileArea::save, "../escape", text), FileRead::missing);

    ASSERT_TRUE(files_write_text(FileArea::save, "locked", "the story so far"));
    fs::permissions(dir_ / "locked", fs::perms::none);
    ASSERT_TRUE(files_write_text(FileArea::save, "folder/inner", "x"));
    FileStamp stamp;
    // "folder" is a directory: something exists under that name, so it must not count as missing
    // either.
    for (const char* name : {"locked", "folder"}) {
        error.clear();
        EXPECT_EQ(files_read(FileArea::save, name, text, &error), FileRead::unreadable) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_TRUE(text.empty()) << name;
        EXPECT_FALSE(files_read_text(FileArea::save, name).has_value()) << name;
    }
    EXPECT_EQ(files_stamp(FileArea::save, "folder", stamp), FileRead::unreadable);
    EXPECT_EQ(files_stamp(FileArea::save, "absent", stamp), FileRead::missing);

    // No descriptor left: the open fails for want of one, not for want of the file.
    ASSERT_TRUE(files_write_text(FileArea::save, "player", "kept"));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    // Only the soft limit drops, to keep the loop below short. The hard limit stays, because a
    // process without privileges could not raise it again.
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
        held.push_back(fd);
    // The result is only stored here and checked once the descriptors and the limit are back, so
    // the shortage covers this one call.
    const FileRead starved = files_read(FileArea::save, "player", text, &error);
    for (const int fd : held)
        ::close(fd);
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(starved, FileRead::unreadable) << error;
    EXPECT_EQ(files_read(FileArea::save, "player", text), FileRead::read);
    EXPECT_EQ(text, "kept");
}

TEST_F(FilesTest, PathsLeavingTheAreaAreRefused) {
    // "a/../../escape" leaves the area only once its dots are worked out, and "a/.." comes back to
    // the area itself, which is no file.
    for (const char* bad : {"../escape", "a/../../escape", "/etc/passwd", "", "a/.."}) {
        std::string error;
        EXPECT_FALSE(files_resolve(FileArea::save, bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_FALSE(files_write_text(FileArea::save, bad, "x")) << bad;
        EXPECT_FALSE(files_read_text(FileArea::save, bad).has_value()) << bad;
    }
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escape"));
    EXPECT_TRUE(files_resolve(FileArea::save, "levels/sentence_1.1.save").has_value());
}

TEST_F(FilesTest, ListsPlainFilesByPatternSorted) {
    // Two names fail the pattern, and the one under "sub" is a level too deep. The folder made
    // below matches the pattern but is no plain file.
    for (const char* name : {"levels/sentence_2.1.save", "levels/sentence_1.3.save",
                             "levels/sentence_1.3.bak", "levels/other.save", "levels/sub/sentence_9.9.save"})
        ASSERT_TRUE(files_write_text(FileArea::save, name, "{}"));
    fs::create_directories(dir_ / "levels" / "sentence_dir.save");
    EXPECT_EQ(files_list(FileArea::save, "levels", "sentence_*.save"),
              (std::vector<std::string>{"sentence_1.3.save", "sentence_2.1.save"}));
    EXPECT_TRUE(files_list(FileArea::save, "missing", "*").empty());
    EXPECT_TRUE(files_list(FileArea::save, "../", "*").empty());
}

TEST_F(FilesTest, SaveDirFollowsEnvironmentAndIsCreated) {
    const fs::path inner = dir_ / "made" / "on" / "demand";
    setenv("TOLVANE_SAVE_DIR", inner.c_str(), 1);
    EXPECT_EQ(files_save_dir(), inner);
    EXPECT_TRUE(fs::is_directory(inner));
    unsetenv("TOLVANE_SAVE_DIR");
    // With TOLVANE_SAVE_DIR unset, the save folder is "tolvane" under XDG_DATA_HOME.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(files_save_dir(), dir_ / "tolvane");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
