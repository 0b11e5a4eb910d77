// Two real games on one save folder: the second hands its link over and leaves without a window, or,
// started without one, brings the first to the front; with nobody answering it gives up.
#include "app/single_game.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/notification_schedule.h"
#include "support/notification_bus.h"
#include "support/save_dir.h"

extern char** environ;

namespace tolvane {
namespace {

namespace fs = std::filesystem;

pid_t spawn_game(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<std::string> all{TOLVANE_GAME_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when the program has not ended within the bound (it is then killed).
int wait_exit(pid_t pid, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SingleGameTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        SaveDirTest::TearDown();
    }
    // Waits until `text` is in the file, within a generous bound.
    bool wait_for_text(const fs::path& path, const std::string& text) {
        for (int i = 0; i < 600; ++i) {
            if (read_all(path).find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

TEST_F(SingleGameTest, ASecondStartHandsItsLinkToTheFirst) {
    const fs::path first_log = dir_ / "first.log";
    const pid_t first = spawn_game({}, first_log);
    ASSERT_GT(first, 0);
    // The first game is up once its socket answers.
    bool up = false;
    for (int i = 0; i < 300 && !up; ++i) {
        up = instance_send(dir_, {{"ping", true}}, 200);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(up) << read_all(first_log);

    const fs::path second_log = dir_ / "second.log";
    EXPECT_EQ(wait_exit(spawn_game({"kestel://phone"}, second_log), std::chrono::seconds(30)), 0)
        << read_all(second_log);
    EXPECT_TRUE(wait_for_text(first_log, "link handed over: kestel://phone")) << read_all(first_log);
    // Without a link: the first comes to the front; the second leaves all the same.
    EXPECT_EQ(wait_exit(spawn_game({}, second_log), std::chrono::seconds(30)), 0) << read_all(second_log);
    EXPECT_EQ(read_all(second_log), "");

    ::kill(first, SIGTERM);
    EXPECT_EQ(wait_exit(first, std::chrono::seconds(30)), 0) << read_all(first_log);
    EXPECT_FALSE(fs::exists(*instance_socket_path(dir_)));
}

TEST_F(SingleGameTest, WithNobodyAnsweringTheSecondGivesUp) {
    // The lock held, no socket: as while a first game is still starting.
    SaveAreaLock lock;
    ASSERT_EQ(lock.acquire(dir_), SaveAreaLock::result::acquired);
    const fs::path log = dir_ / "second.log";
    EXPECT_EQ(wait_exit(spawn_game({"kestel://phone"}, log), std::chrono::seconds(30)), 1);
    EXPECT_NE(read_all(log).find("another Tolvane is using " + dir_.string()), std::string::npos)
        << read_all(log);
    // It wrote nothing of the game's.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
        EXPECT_TRUE(entry.path().filename() == ".lock" || entry.path().filename() == "run" ||
                    entry.path() == log)
            << entry.path();
}

// The processes whose command line holds `text`, by PID, read from /proc.
std::vector<pid_t> processes_with(const std::string& text) {
    std::vector<pid_t> out;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string line = read_all(entry.path() / "cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(text) != std::string::npos)
            out.push_back(std::stoi(name));
    }
    return out;
}

TEST_F(SingleGameTest, AGameQuittingWithNotificationsToComeLeavesTheAgentBehind) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    const fs::path schedule = dir_ / "notifications.sqlite";
    ASSERT_TRUE(NotificationSchedule(schedule).replace(
        {}, {{"local_notification_coins", 3, "", "Come and get 20 coins!", "reward_coins"}},
        std::time(nullptr)));

    const pid_t game = test::spawn_on_bus(bus, {TOLVANE_GAME_PATH});
    ASSERT_GT(game, 0);
    bool up = false;
    for (int i = 0; i < 300 && !up; ++i) {
        up = instance_send(dir_, {{"ping", true}}, 200);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(up);
    ::kill(game, SIGTERM);
    ASSERT_EQ(wait_exit(game, std::chrono::seconds(30)), 0);

    // One agent left, in a session of its own, shows the row.
    const std::vector<pid_t> agents = processes_with(schedule.string());
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_NE(::getsid(agents[0]), ::getsid(0));
    bool shown = false;
    for (int i = 0; i < 600 && !shown; ++i) {
        for (const nlohmann::json& call : fake.calls())
            shown = shown || call["method"] == "Notify";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(shown);
    // Without its schedule it leaves.
    fs::remove(schedule);
    for (int i = 0; i < 200 && !processes_with(schedule.string()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (pid_t left : processes_with(schedule.string())) {
        ADD_FAILURE() << "the agent stayed";
        ::kill(left, SIGKILL);
    }
}

}  // namespace
}  // namespace tolvane
