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
#include <optional>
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

// The same of this test's save folder only: a process whose environment names it.
std::vector<pid_t> processes_of_this_save(const std::string& text, const fs::path& save) {
    std::vector<pid_t> out;
    for (pid_t pid : processes_with(text)) {
        std::string environment = read_all(fs::path("/proc") / std::to_string(pid) / "environ");
        std::replace(environment.begin(), environment.end(), '\0', '\n');
        if (("\n" + environment).find("\nTOLVANE_SAVE_DIR=" + save.string() + "\n") != std::string::npos)
            out.push_back(pid);
    }
    return out;
}

// On the real clock, as a player meets it: a game that schedules a row 12 s ahead and quits leaves the
// agent, which shows it (waiting at most a minute past its time, its longest sleep); the click starts
// the real game with the row, which marks it opened. An agent left with a row an hour away goes once a
// game starting on the save area answers its next ping, a minute after the agent's own start.
// A minute and more of waiting: labelled "slow", it runs beside the others.
TEST_F(SingleGameTest, RealClockAgentShowsARow12sAheadAndLeavesForAStartingGame) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    // A game under way, its lives full and the gift claimed: the saved new-message wait is the only row.
    std::ofstream(dir_ / "settings") << R"({"language":0})";
    std::ofstream(dir_ / "chat.kestel_save")
        << R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":-43.01,"messages":[]}]})";
    std::ofstream(dir_ / "notification") << R"({"notification_new_message":12,"notification_give_coins":true})";
    const fs::path schedule = dir_ / "notifications.sqlite";
    const fs::path log = dir_ / "game.log";
    // Whatever this test leaves running, found by the save folder or the schedule, ends with it.
    struct Leftovers {
        const fs::path& save;
        const fs::path& schedule;
        ~Leftovers() {
            for (pid_t pid : processes_of_this_save("tolvane-game", save))
                ::kill(pid, SIGKILL);
            for (pid_t pid : processes_with(schedule.string()))
                ::kill(pid, SIGKILL);
        }
    } leftovers{dir_, schedule};

    const pid_t game = test::spawn_on_bus(bus, {"/bin/sh", "-c", std::string("exec '") + TOLVANE_GAME_PATH +
                                                                     "' >> '" + log.string() + "' 2>&1"});
    ASSERT_GT(game, 0);
    std::optional<notification_row> row;
    for (int i = 0; i < 600 && !row; ++i) {
        if (fs::exists(schedule))
            for (const notification_row& r : NotificationSchedule(schedule).unshown())
                if (r.identifier == "local_notification_new_message")
                    row = r;
        if (!row)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(row) << read_all(log);
    EXPECT_EQ(row->fire_at - row->scheduled_at, 12);
    ::kill(game, SIGTERM);
    ASSERT_EQ(wait_exit(game, std::chrono::seconds(30)), 0) << read_all(log);

    // One agent, in a session of its own; the game has gone.
    std::vector<pid_t> agents = processes_with(schedule.string());
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_NE(::getsid(agents[0]), ::getsid(0));
    std::optional<nlohmann::json> notify;
    for (int i = 0; i < 72 * 20 + 100 && !notify; ++i) {
        for (const nlohmann::json& call : fake.calls())
            if (call["method"] == "Notify")
                notify = call;
        if (!notify)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(notify) << "nothing shown";
    EXPECT_EQ((*notify)["body"], "You have a new message!");
    const std::optional<notification_row> shown = NotificationSchedule(schedule).find(row->id);
    ASSERT_TRUE(shown && shown->shown_at);
    EXPECT_GE(*shown->shown_at, row->fire_at);  // not before its time

    // The click: the agent starts the game with the row and leaves; the game marks the row opened.
    fake.invoke((*notify)["id"].get<unsigned>(), "default");
    // The agent starts the game program itself, which the desktop's `tolvane` becomes.
    const std::string reopened = (fs::path(TOLVANE_GAME_PATH).parent_path() / "tolvane-game").string() +
                                 " --open-notification " + std::to_string(row->id);
    std::vector<pid_t> games;
    bool opened = false;
    for (int i = 0; i < 600 && !opened; ++i) {
        games = processes_of_this_save(reopened, dir_);
        opened = !games.empty() && NotificationSchedule(schedule).find(row->id)->opened_at.has_value();
        if (!opened)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(opened) << "the clicked row was never opened by a started game (" << games.size() << ")\n"
                        << read_all(log);
    for (int i = 0; i < 200 && !processes_with(schedule.string()).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(processes_with(schedule.string()).empty()) << "the agent stayed after the click";
    for (pid_t started : games)
        ::kill(started, SIGTERM);
    for (int i = 0; i < 600 && !processes_of_this_save(reopened, dir_).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (pid_t left : processes_with(schedule.string()))
        ::kill(left, SIGKILL);  // whatever agent that game left: this test starts its own next

    // An agent with a row an hour away, its ping left at the minute; then a game starts, with nothing of
    // its own to schedule.
    std::ofstream(dir_ / "notification") << R"({"notification_new_message":0,"notification_give_coins":true})";
    ASSERT_TRUE(NotificationSchedule(schedule).replace(
        {"local_notification_new_message"},
        {{"local_notification_coins", 3600, "", "Come and get 20 coins!", "reward_coins"}}, std::time(nullptr)));
    const pid_t agent = test::spawn_on_bus(bus, {TOLVANE_NOTIFIER_PATH, schedule.string(), TOLVANE_GAME_PATH,
                                                 dir_.string(), TOLVANE_SOURCE_DATA_DIR});
    ASSERT_GT(agent, 0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const pid_t next = test::spawn_on_bus(bus, {"/bin/sh", "-c", std::string("exec '") + TOLVANE_GAME_PATH +
                                                                     "' >> '" + log.string() + "' 2>&1"});
    ASSERT_GT(next, 0);
    EXPECT_EQ(test::wait_child(agent, 75), 0) << "the agent stayed beside the game";
    ::kill(next, SIGTERM);
    EXPECT_EQ(wait_exit(next, std::chrono::seconds(30)), 0) << read_all(log);
    for (pid_t left : processes_with(schedule.string()))
        ::kill(left, SIGKILL);
}

}  // namespace
}  // namespace tolvane
