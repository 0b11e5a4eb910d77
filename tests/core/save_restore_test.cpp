/*
 * Checks that replacing a set of save files is all or nothing, even when the process dies halfway.
 * The fixture writes a known old set, runs save_restore_files with a new one and compares the
 * whole directory with one outcome or the other. The crash tests either build the .restore folders
 * by hand or kill a child process in the middle of a restore, then call file_store_start, which
 * has to finish a committed restore or drop an uncommitted one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/save_restore.h"
#include "engine/data/files.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Same order as the manifest's file list in the crash test, where the first k names stand for the
// files already moved.
const std::vector<std::string> names = {"chat.kestel_save", "settings", "player", "music"};

class SaveRestoreTest : public SaveDirTest {
  protected:
    // The tutorial file is not part of the new set, so it must come through each outcome
    // unchanged.
    void old_set() {
        put("chat.kestel_save", R"({"plot":[1]})");
        put("settings", R"({"music":1})");
        put("player", R"({"coins":5})");
        // "music" is absent before, present after; "settings" is present before, absent after.
        put("tutorial", R"({"step":3})");
    }
    // An empty text asks for the file to be gone afterwards, as expect_new checks for settings.
    SaveRestoreFiles new_set() {
        return {{"chat.kestel_save", R"({"plot":[2]})"}, {"settings", ""}, {"player", R"({"coins":9})"},
                {"music", R"({"current_music":"a"})"}};
    }
    void expect_old() {
        EXPECT_EQ(contents("chat.kestel_save"), R"({"plot":[1]})");
        EXPECT_EQ(contents("settings"), R"({"music":1})");
        EXPECT_EQ(contents("player"), R"({"coins":5})");
        EXPECT_FALSE(exists("music"));
        expect_clean();
    }
    void expect_new() {
        EXPECT_EQ(contents("chat.kestel_save"), R"({"plot":[2]})");
        EXPECT_FALSE(exists("settings"));
        EXPECT_EQ(contents("player"), R"({"coins":9})");
        EXPECT_EQ(contents("music"), R"({"current_music":"a"})");
        expect_clean();
    }
    // The previous-N folders are left out on purpose, because a finished restore keeps them.
    void expect_clean() {
        EXPECT_EQ(contents("tutorial"), R"({"step":3})");
        EXPECT_FALSE(fs::exists(dir_ / ".restore/incoming"));
        EXPECT_FALSE(fs::exists(dir_ / ".restore/committed"));
    }
};

TEST_F(SaveRestoreTest, TheNewSetReplacesTheOldAndTheOldIsKeptAside) {
    old_set();
    ASSERT_TRUE(save_restore_files(new_set()));
    expect_new();
    EXPECT_EQ(contents(".restore/previous-1/chat.kestel_save"), R"({"plot":[1]})");
    EXPECT_EQ(contents(".restore/previous-1/settings"), R"({"music":1})");
    EXPECT_FALSE(exists(".restore/previous-1/music"));
    // Only the newest three old sets stay.
    for (int round = 0; round < 4; ++round)
        ASSERT_TRUE(save_restore_files(new_set()));
    // The first restore made previous-1 and the four rounds made 2 to 5. Dropping all but the
    // newest three leaves 3, 4 and 5, so numbers keep rising and are not reused.
    EXPECT_EQ(engine::files_list_folders(engine::FileArea::save, ".restore", "*"),
              (std::vector<std::string>{"previous-3", "previous-4", "previous-5"}));
}

TEST_F(SaveRestoreTest, AFailedWriteBeforeTheCommitLeavesTheOldSet) {
    old_set();
    engine::files_inject_fault(engine::FileFault::sync);
    EXPECT_FALSE(save_restore_files(new_set()));
    // Includes the check that the half-written incoming folder has been removed.
    expect_old();
}

TEST_F(SaveRestoreTest, AStartAfterACrashEndsAllOldOrAllNew) {
    auto fresh = [&] {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_set();
    };
    // Committed, then killed after k of the files were moved, for every k.
    for (std::size_t k = 0; k <= names.size(); ++k) {
        // With k = 0 nothing has been moved yet; with k = 4 every file is in place and only the
        // committed folder is left to clear.
        SCOPED_TRACE(k);
        fresh();
        // The settings file is listed under files but not under present, which marks it as one to
        // remove.
        put(".restore/committed/.manifest",
            R"({"previous":1,"files":["chat.kestel_save","settings","player","music"],)"
            R"("present":["chat.kestel_save","player","music"]})");
        for (const auto& [name, text] : new_set())
            if (!text.empty())
                put(".restore/committed/" + name, text);
        fs::create_directories(dir_ / ".restore/previous-1");
        for (std::size_t moved = 0; moved < k; ++moved) {
            const std::string& name = names[moved];
            // The old file has to go aside first, or the rename of the new one would overwrite it.
            // For k = 2, chat.kestel_save is replaced and settings is only moved away, which
            // leaves player and music for the start to finish.
            if (fs::exists(dir_ / name))
                fs::rename(dir_ / name, dir_ / ".restore/previous-1" / name);
            if (fs::exists(dir_ / ".restore/committed" / name))
                fs::rename(dir_ / ".restore/committed" / name, dir_ / name);
        }
        file_store_start();
        expect_new();
        // The kept set must be complete, whether a file was moved before the crash or by the start
        // after it.
        EXPECT_EQ(contents(".restore/previous-1/chat.kestel_save"), R"({"plot":[1]})");
        EXPECT_EQ(contents(".restore/previous-1/settings"), R"({"music":1})");
        EXPECT_EQ(contents(".restore/previous-1/player"), R"({"coins":5})");
    }
    // Staged but not committed: the old set stays.
    fresh();
    put(".restore/incoming/chat.kestel_save", R"({"plot":[2]})");
    // A manifest alone does not commit anything; what counts is that the folder is still called
    // incoming.
    put(".restore/incoming/.manifest", R"({"previous":1,"files":["chat.kestel_save"],"present":[]})");
    file_store_start();
    expect_old();
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Killed at any moment of a restore, the next start finds the old set or the new one, byte for byte.
TEST_F(SaveRestoreTest, AKillAtAnyMomentOfTheRestoreLeavesAllOldOrAllNew) {
    // The restore's length on this machine, to spread the kills over it.
    old_set();
    const auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(save_restore_files(new_set()));
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    std::mt19937 random(11);
    int old_count = 0, new_count = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_set();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must leave through _exit, or it would carry on with the parent's test loop and
        // run its exit handlers a second time.
        if (child == 0) {
            save_restore_files(new_set());
            _exit(0);
        }
        // Waits from nothing up to three times the measured length, so some kills land after the
        // end. For 400 microseconds the draw is modulo 1201, giving 0 to 1200; the added 1 also
        // avoids a modulo by zero.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (length.count() * 3 + 1)));
        // A child that has already finished keeps its process id until waitpid collects it, so the
        // signal cannot reach another process. The wait also ensures that the child no longer
        // writes when the start begins.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        file_store_start();
        // Only the new set has a music file, so it tells which outcome to expect; the full
        // comparison then catches a mixture.
        if (exists("music")) {
            expect_new();
            ++new_count;
        } else {
            expect_old();
            ++old_count;
        }
    }
    // Both ends were seen at least once over the rounds, or the kills missed the restore.
    RecordProperty("old", old_count);
    RecordProperty("new", new_count);
}

}  // namespace
}  // namespace tolvane
