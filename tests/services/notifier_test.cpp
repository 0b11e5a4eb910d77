// tolvane-notifier on a private bus with the fake server: it shows a due row once and starts the game on
// a click, leaves when a game answers its ping (closing what it showed) or when the schedule is gone,
// and a second agent on the same save area leaves at once.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "services/notification_schedule.h"
#include "services/single_instance.h"
#include "support/notification_bus.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Each test gets its own run folder, schedule file and game script under dir_, starts the real
// agent as a child process on a private bus, and judges it by the calls the fake server recorded,
// the rows in the schedule and the file the script leaves. schedule() has to come before
// start_agent(), since the agent is given the path of that file.
class NotifierTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
        // Set before any agent is spawned, so that the agent and the test's own InstanceServer
        // look for the socket under the same folder.
        setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        schedule_ = dir_ / "notifications.sqlite";
        // The game the agent starts: it writes down its arguments.
        game_ = dir_ / "game.sh";
        // The script writes to a .tmp name and then renames it, so once "started" exists its text
        // is complete. A test that waits for the file can read it at once without catching a
        // half-written line.
        std::ofstream(game_) << "#!/bin/sh\necho \"$@\" > \"" << (dir_ / "started").string()
                             << ".tmp\"\nmv \"" << (dir_ / "started").string() << ".tmp\" \""
                             << (dir_ / "started").string() << "\"\n";
        fs::permissions(game_, fs::perms::owner_all);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        SaveDirTest::TearDown();
    }
    // The schedule with rows due `delays` seconds from now; their ids.
    std::vector<std::int64_t> schedule(const std::vector<std::int64_t>& delays) {
        std::vector<notification_request> rows;
        for (std::int64_t d : delays)
            rows.push_back({"local_notification_coins", d, "", "Come and get 20 coins!", "reward_coins"});
        NotificationSchedule s(schedule_);
        // With an empty first list only the new rows go in. Their delays count from the time
        // passed here, so a delay of 2 is due two seconds after this call and 0 is due at once.
        EXPECT_TRUE(s.replace({}, rows, std::time(nullptr)));
        std::vector<std::int64_t> ids;
        // The tests take ids[0] as the row due first, so they rely on unshown() giving the rows in
        // the order of their delays.
        for (const notification_row& r : s.unshown())
            ids.push_back(r.id);
        return ids;
    }
    pid_t start_agent(const test::PrivateBus& bus, std::vector<std::string> extra = {}) {
        // The order is positional: program, schedule, game to start, save area, data folder.
        // Options such as --ping-seconds follow in `extra`.
        std::vector<std::string> args{TOLVANE_NOTIFIER_PATH, schedule_.string(), game_.string(),
                                      dir_.string(), TOLVANE_SOURCE_DATA_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::spawn_on_bus(bus, args);
    }
    static std::vector<nlohmann::json> calls_of(const test::FakeNotificationServer& fake,
                                                const std::string& method) {
        std::vector<nlohmann::json> out;
        for (nlohmann::json& call : fake.calls())
            if (call["method"] == method)
                out.push_back(std::move(call));
        return out;
    }
    static bool wait_for(const std::function<bool()>& done, double seconds = 30) {
        // A steady clock keeps the limit right when the system time is changed. The condition is
        // tested before the clock, so it is tried at least once, and a false return means the
        // limit passed.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    std::string started() {
        // When the script has not run, the stream fails to open and the result is an empty string.
        std::ifstream in(dir_ / "started");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path schedule_, game_;
};

TEST_F(NotifierTest, ADueRowIsShownOnceAndAClickStartsTheGame) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    // One row falls due during the test, while the other, an hour away, must stay unshown to the
    // end.
    const std::vector<std::int64_t> ids = schedule({2, 3600});
    const pid_t agent = start_agent(bus, {"--open-label", "Öffnen"});
    ASSERT_GT(agent, 0);
    ASSERT_TRUE(wait_for([&] { return calls_of(fake, "Notify").size() == 1; }));
    const nlohmann::json notify = calls_of(fake, "Notify")[0];
    EXPECT_EQ(notify["body"], "Come and get 20 coins!");
    // A flat list of strings makes a JSON array, here the action's key followed by the label given
    // with --open-label.
    EXPECT_EQ(notify["actions"], (nlohmann::json{"default", "Öffnen"}));
    EXPECT_EQ(notify["app_icon"],
              (fs::path(TOLVANE_SOURCE_DATA_DIR) / "icons" / "tolvane_256.png").lexically_normal().string());
    {
        // The test opens the schedule beside the running agent, in a block of its own so that its
        // handle is closed before the click. A false from mark_shown tells that the row was
        // already marked.
        NotificationSchedule s(schedule_);
        EXPECT_TRUE(s.find(ids[0])->shown_at.has_value());
        EXPECT_FALSE(s.mark_shown(ids[0], std::time(nullptr), "desktop"));  // shown once, by the agent
        EXPECT_FALSE(s.find(ids[1])->shown_at.has_value());
    }
    // The server's own id for the notification goes back with the key "default", as a click on its
    // body would send it.
    fake.invoke(notify["id"], "default");
    EXPECT_EQ(test::wait_child(agent, 30), 0);
    // The agent may exit before the script has finished, so its exit alone does not prove that the
    // file is there.
    ASSERT_TRUE(wait_for([&] { return fs::exists(dir_ / "started"); }));
    EXPECT_EQ(started(), "--open-notification " + std::to_string(ids[0]) + "\n");
}

TEST_F(NotifierTest, ItLeavesWhenAGameAnswersItsPing) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    // The row due at once gives the agent something on screen to close later, and the one an hour
    // away keeps work pending, so the agent does not leave merely for want of rows.
    schedule({0, 3600});
    const pid_t agent = start_agent(bus, {"--ping-seconds", "1"});
    ASSERT_GT(agent, 0);
    ASSERT_TRUE(wait_for([&] { return calls_of(fake, "Notify").size() == 1; }));
    // A game starts on the save area.
    SaveAreaLock lock;
    // The test plays the game: it takes the lock and listens on the same save area the agent was
    // given.
    ASSERT_EQ(lock.acquire(dir_), SaveAreaLock::result::acquired);
    InstanceServer game;
    ASSERT_TRUE(game.listen(dir_));
    std::vector<nlohmann::json> got;
    // Polling both takes the ping and lets it be answered. With a ping each second, the 30 s limit
    // leaves ample room.
    ASSERT_TRUE(wait_for([&] {
        for (nlohmann::json& m : game.poll())
            got.push_back(std::move(m));
        return !got.empty();
    }));
    EXPECT_EQ(got[0], (nlohmann::json{{"ping", true}}));
    EXPECT_EQ(test::wait_child(agent, 30), 0);
    // One close matches the one notification shown, and the missing "started" file tells that no
    // second game was launched.
    EXPECT_EQ(calls_of(fake, "CloseNotification").size(), 1u);
    EXPECT_FALSE(fs::exists(dir_ / "started"));
}

TEST_F(NotifierTest, OneAgentASaveAreaAndNoneWithoutASchedule) {
    test::PrivateBus bus(dir_);
    test::FakeNotificationServer fake(bus, dir_ / "calls.jsonl");
    ASSERT_TRUE(fake.ready());
    schedule({3600});
    const pid_t first = start_agent(bus);
    ASSERT_GT(first, 0);
    // The capabilities call is the sign that the first agent is up. Without this wait the second
    // could win the save area, and the two exits below would be swapped.
    ASSERT_TRUE(wait_for([&] { return calls_of(fake, "GetCapabilities").size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(test::wait_child(start_agent(bus), 30), 0);
    EXPECT_EQ(calls_of(fake, "GetCapabilities").size(), 1u);  // the second never asked the service
    // The row is still an hour away, so the missing file is the only reason for the first agent to
    // leave.
    fs::remove(schedule_);
    EXPECT_EQ(test::wait_child(first, 30), 0);
    EXPECT_TRUE(calls_of(fake, "Notify").empty());
}

}  // namespace
}  // namespace tolvane
