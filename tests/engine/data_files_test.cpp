#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/data/files.h"

namespace fs = std::filesystem;
using namespace tolvane::engine;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tolvane_files_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        setenv("TOLVANE_SAVE_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        files_inject_fault(FileFault::none);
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
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
    EXPECT_TRUE(files_write_text(FileArea::save, "player", "new content"));  // the fault was one-shot
    EXPECT_EQ(files_read_text(FileArea::save, "player"), "new content");
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderFailsCleanly) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    ASSERT_TRUE(files_write_text(FileArea::save, "player", "old"));
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(files_write_text(FileArea::save, "player", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(files_read_text(FileArea::save, "player"), "old");
}

TEST_F(FilesTest, PathsLeavingTheAreaAreRefused) {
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
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(files_save_dir(), dir_ / "tolvane");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
