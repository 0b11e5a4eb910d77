// The open chat in the real game, run headless by tolvane-run from save folders of the test: a new
// story's first chat typed and landed with its row saved, and an "EMPTY:" wait that lands no bubble
// before the next line types.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

class ChatFeedRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        write("save/settings", R"({"language":0})");
        // The chats tab's first row, tapped once the fade is clear.
        write("tap.jsonl", "{\"frame\": 140, \"event\": \"tap\", \"x\": 210, \"y\": 139}\n");
    }
    int run(int frames) {
        return HeadlessRunTest::run("--clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) +
                                    " --input '" + at("tap.jsonl").string() + "'");
    }
    nlohmann::json row(const std::string& tab) const { return plot_row(tab); }
};

TEST_F(ChatFeedRun, ANewStorysFirstChatTypesItsSecondPartAndSavesItsRow) {
    write("save/chat.kestel_save", R"({"current_player":2})");
    // Before the tap the chats tab shows the start chat without writing a row.
    ASSERT_EQ(run(130), 0);
    EXPECT_TRUE(row("Sara_Richard").is_null());
    // Opened at 140: "You up?" shows, the second part types and lands well before frame 480.
    ASSERT_EQ(run(480), 0);
    const nlohmann::json r = row("Sara_Richard");
    ASSERT_TRUE(r.is_object()) << "no row after the landing";
    EXPECT_EQ(r["messages"], nlohmann::json::array({43}));
    EXPECT_NEAR(r.value("track", 0.0), 43.02, 1e-9);
    EXPECT_EQ(r["chat_messages_time"], nlohmann::json::object());
    EXPECT_NEAR(r.value("last_message_time", 0.0), 45726.8333, 0.01);
}

TEST_F(ChatFeedRun, AnEmptyWaitLandsNoBubbleAndTheNextLineFollows) {
    write("save/chat.kestel_save",
          R"({"current_player":2,"plot":[{"tab":"oliver","track":6,"last_message_time":45726.8,)"
          R"("messages":[1,2,3,4,6]}]})");
    ASSERT_EQ(run(700), 0);
    const nlohmann::json r = row("oliver");
    ASSERT_TRUE(r.is_object());
    // The wait (node 7) is never saved; the first part of the line after it is.
    EXPECT_EQ(r["messages"], nlohmann::json::parse("[1,2,3,4,6,8.01]"));
}

}  // namespace
