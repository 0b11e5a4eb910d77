// A child process writing the main save through the store is killed (SIGKILL) at random moments. After
// each kill the save parses and holds the value of the last write that finished or of the one under
// way, and the next start of the store leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "core/file_store.h"
#include "support/save_dir.h"
#include "core/save_files.h"

using namespace tolvane;
using nlohmann::json;

namespace {

constexpr int kills = 50;
constexpr std::string_view key = "crash_value";

class SaveCrash : public SaveDirTest {
  protected:
    // The value of the key in the main save, or -1 when the save does not parse or lacks it.
    std::int64_t saved_value() {
        const json root = json::parse(contents(std::string(save_file_main)), nullptr, false);
        if (!root.is_object() || !root.contains(key) || !root[key].is_number_integer())
            return -1;
        return root[key].get<std::int64_t>();
    }
    int temporaries() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                ++count;
        return count;
    }
};

// Writes value + 1, value + 2, ... until killed, telling the parent each value once it is written.
[[noreturn]] void write_until_killed(int report, std::int64_t value) {
    for (;;) {
        ++value;
        file_set_value(save_file_main, key, value);
        if (::write(report, &value, sizeof value) != sizeof value)
            ::_exit(1);
    }
}

TEST_F(SaveCrash, AKilledWriterLeavesTheOldOrTheNewValueAndStartCleansUp) {
    // A main save of a realistic size, so that a kill often lands inside a write.
    json plot = json::array();
    for (int row = 0; row < 200; ++row)
        plot.push_back(
            {{"tab", "tab_" + std::to_string(row)}, {"track", row}, {"messages", {1, 2, 3, 4, 5}}});
    put(std::string(save_file_main), json{{"plot", plot}, {key, 0}}.dump());

    std::mt19937 random(2027);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    int unreadable = 0;
    int left_temporaries = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const std::int64_t before = saved_value();
        ASSERT_GE(before, 0);
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            write_until_killed(pipe_fds[1], before);
        }
        ::close(pipe_fds[1]);
        std::int64_t written = before;
        // The first finished write starts the clock, so that every kill falls among the writes.
        ASSERT_EQ(::read(pipe_fds[0], &written, sizeof written), static_cast<ssize_t>(sizeof written));
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
        for (std::int64_t next; ::read(pipe_fds[0], &next, sizeof next) == sizeof next;)
            written = next;
        ::close(pipe_fds[0]);

        const std::int64_t after = saved_value();
        if (after < 0)
            ++unreadable;
        EXPECT_TRUE(after == written || after == written + 1)
            << "kill " << kill << ": the save holds " << after << " after the write of " << written;
        left_temporaries += temporaries();
        file_store_start();
        EXPECT_EQ(temporaries(), 0) << "kill " << kill;
    }
    EXPECT_EQ(unreadable, 0);
    std::printf("%d kills, %d unreadable saves, %d temporary files left for the next start\n", kills,
                unreadable, left_temporaries);
}

}  // namespace
