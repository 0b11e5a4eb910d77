// The real game headless on a private session bus with the stand-in notification service: a saved
// new-message wait of 12 s becomes one desktop notification 12 s after the refresh, and its click comes
// back to the game, which marks the row opened.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_run_fixture.h"
#include "support/notification_bus.h"

namespace tolvane {
namespace {

using nlohmann::json;

class NotificationBusRun : public test::HeadlessRunTest {
  protected:
    // The rows of a query of the run's schedule, "|" between values, a line each.
    std::string query(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir_ / "save" / "notifications.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* text, int columns, char** values, char**) {
                auto& out = *static_cast<std::string*>(text);
                for (int i = 0; i < columns; ++i)
                    out += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
                out += "\n";
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(NotificationBusRun, ASavedNewMessageIsShownOnTheBusAndItsClickOpensIt) {
    // A game under way with its lives full and the gift claimed: the new message is the only row.
    write("save/chat.kestel_save",
          json{{"plot", json::array({{{"tab", "Sara_Richard"}, {"track", -43.01}, {"messages", json::array()}}})}}
              .dump());
    write("save/notification", json{{"notification_new_message", 12}, {"notification_give_coins", true}}.dump());
    test::PrivateBus bus(dir_);
    ASSERT_FALSE(bus.address().empty());
    test::FakeNotificationServer server(bus, dir_ / "calls.jsonl", {"--click"});
    ASSERT_TRUE(server.ready());

    const std::string command = std::string("'") + TOLVANE_RUN_PATH + "' --save '" + (dir_ / "save").string() +
                                "' --os other --notifications desktop --frames 1500 > '" +
                                (dir_ / "run.log").string() + "' 2>&1";
    const pid_t run = test::spawn_on_bus(bus, {"/bin/sh", "-c", command});
    ASSERT_GT(run, 0);
    ASSERT_EQ(test::wait_child(run, 120), 0) << log();

    std::vector<json> notifies;
    for (const json& call : server.calls())
        if (call["method"] == "Notify")
            notifies.push_back(call);
    ASSERT_EQ(notifies.size(), 1u) << log();
    const json& n = notifies.front();
    EXPECT_EQ(n["app_name"], "Tolvane");
    EXPECT_EQ(n["summary"], "Tolvane");
    EXPECT_EQ(n["body"], "You have a new message!");
    EXPECT_EQ(n["actions"], json::array({"default", "Open"}));
    EXPECT_EQ(n["hints"]["desktop-entry"], "tolvane");
    EXPECT_EQ(n["expire_timeout"], -1);

    // Shown by the desktop 12 s of the run's clock after it was scheduled, and opened by the click.
    EXPECT_EQ(query("SELECT identifier, fire_at - scheduled_at, shown_at - fire_at <= 1, shown_by, "
                    "opened_at IS NOT NULL FROM scheduled"),
              "local_notification_new_message|12|1|desktop|1\n");
}

}  // namespace
}  // namespace tolvane
