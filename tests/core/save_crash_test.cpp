// A child process writing the main save through the store is killed (SIGKILL) at random moments. After
// each kill the save parses and holds the value of the last write that finished or of the one under
// way, and the next start of the store leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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

// Forks a child that runs `body` with the pipe's write end (it reports its progress there and never
// returns), waits for its first report, kills it 0-20 ms later, reaps it and answers the last value it
// reported. False when the child ended on its own.
template <class Body>
bool kill_after_first_report(std::mt19937& random, Body body, std::int64_t& reported) {
    std::uniform_int_distribution<int> delay_us(0, 20000);
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        ::close(pipe_fds[0]);
        body(pipe_fds[1]);
    }
    ::close(pipe_fds[1]);
    // The first report starts the clock, so that every kill falls among the writes.
    const bool started = ::read(pipe_fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported);
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (std::int64_t next; ::read(pipe_fds[0], &next, sizeof next) == sizeof next;)
        reported = next;
    ::close(pipe_fds[0]);
    return started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SaveCrash, AKilledWriterLeavesTheOldOrTheNewValueAndStartCleansUp) {
    // A main save of a realistic size, so that a kill often lands inside a write.
    json plot = json::array();
    for (int row = 0; row < 200; ++row)
        plot.push_back(
            {{"tab", "tab_" + std::to_string(row)}, {"track", row}, {"messages", {1, 2, 3, 4, 5}}});
    put(std::string(save_file_main), json{{"plot", plot}, {key, 0}}.dump());

    std::mt19937 random(2027);
    int unreadable = 0;
    int left_temporaries = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const std::int64_t before = saved_value();
        ASSERT_GE(before, 0);
        std::int64_t written = before;
        ASSERT_TRUE(kill_after_first_report(
            random, [before](int report) { write_until_killed(report, before); }, written))
            << "the writer ended on its own";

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

// The game's mode: three files written in each frame (in this order), handed to the writer thread at
// the frame's end, until killed.
constexpr std::array<std::string_view, 3> frame_files{"chat.kestel_save", "player", "settings"};

[[noreturn]] void write_frames_until_killed(int report, std::int64_t frame) {
    file_store_coalesce_writes(true);
    for (;;) {
        ++frame;
        for (const std::string_view file : frame_files)
            file_set_value(file, key, frame);
        file_store_end_frame();
        if (frame % 8 == 0 && ::write(report, &frame, sizeof frame) != sizeof frame)
            ::_exit(1);
    }
}

TEST_F(SaveCrash, AKilledGameLeavesEachFileWholeAtTheEndOfAFrameAndTheFramesInOrder) {
    json plot = json::array();
    for (int row = 0; row < 200; ++row)
        plot.push_back(
            {{"tab", "tab_" + std::to_string(row)}, {"track", row}, {"messages", {1, 2, 3, 4, 5}}});
    for (const std::string_view file : frame_files)
        put(std::string(file), json{{"plot", plot}, {key, 0}}.dump());
    auto frame_of = [&](std::string_view file) {
        const json root = json::parse(contents(std::string(file)), nullptr, false);
        if (!root.is_object() || !root.contains(key) || !root[key].is_number_integer())
            return std::int64_t{-1};
        return root[key].get<std::int64_t>();
    };

    std::mt19937 random(2028);
    for (int kill = 0; kill < kills; ++kill) {
        // The files after the first may be a frame behind it: the next run goes on from theirs.
        const std::int64_t oldest = frame_of(frame_files.back());
        ASSERT_GE(oldest, 0);
        std::int64_t reported = oldest;
        ASSERT_TRUE(kill_after_first_report(
            random, [oldest](int report) { write_frames_until_killed(report, oldest); }, reported))
            << "the game ended on its own";

        // The writes went to disk one at a time in the frames' order, so the disk holds a prefix of them:
        // the files written earlier in a frame are at that frame or one later than the files after them.
        std::array<std::int64_t, frame_files.size()> frames{};
        for (std::size_t i = 0; i < frame_files.size(); ++i) {
            frames[i] = frame_of(frame_files[i]);
            ASSERT_GE(frames[i], oldest) << "kill " << kill << ": " << frame_files[i] << " is not whole";
        }
        for (std::size_t i = 1; i < frame_files.size(); ++i)
            EXPECT_TRUE(frames[i] == frames[0] || frames[i] + 1 == frames[0])
                << "kill " << kill << ": " << frame_files[0] << " at frame " << frames[0] << ", "
                << frame_files[i] << " at " << frames[i];
        EXPECT_TRUE(frames[1] >= frames[2]) << "kill " << kill;
        file_store_start();
        EXPECT_EQ(temporaries(), 0) << "kill " << kill;
    }
}

}  // namespace
