// The new-message banner in the real game, run headless by tolvane-run: a pending chat arrives on the
// chats tab, its banner slides down over the header, a tap on it opens the chat, where the first line
// types and is saved; left alone it slides away after its 4 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

using tolvane::test::Rgb;

class NewMessageBannerRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        write("save/settings", R"({"language":0})");
        // "Sara-Lora" is pending and arrives at about frame 302, with its banner.
        write("save/chat.kestel_save",
              R"({"current_player":2,"pending_chat":["Sara-Lora",22],"plot":[{"tab":"Sara_Richard",)"
              R"("track":62,"last_message_time":45724.5,"messages":[43,44,46,47,53,55]}]})");
    }
    int run(int frames, const std::string& input, const std::string& screenshots) {
        write("input.jsonl", input);
        return HeadlessRunTest::run("--clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) +
                                    " --input '" + at("input.jsonl").string() + "' " + screenshots);
    }
    std::string shot(int frame, const std::string& name) {
        return "--screenshot " + std::to_string(frame) + ":'" + (dir_ / name).string() + "'";
    }
    nlohmann::json row(const std::string& tab) const { return plot_row(tab); }
    // A pixel of a screenshot of the test's folder, in port pixels.
    Rgb pixel(const std::string& name, int x, int y) const { return tolvane::test::png_pixel(at(name).string(), x, y); }
};

TEST_F(NewMessageBannerRun, ATapOnTheBannerOpensTheArrivedChatWhereItsFirstLineTypes) {
    ASSERT_EQ(run(800,
                  R"({"frame": 400, "event": "tap", "x": 210, "y": 60})"
                  "\n",
                  ""),
              0);
    const nlohmann::json r = row("Sara-Lora");
    ASSERT_TRUE(r.is_object()) << "the chat never arrived";
    ASSERT_TRUE(r["messages"].is_array());
    ASSERT_FALSE(r["messages"].empty()) << "the chat was not opened";
    EXPECT_EQ(r["messages"][0].get<double>(), 22);
}

TEST_F(NewMessageBannerRun, LeftAloneTheBannerIsGoneBy545AndTheChatStaysUnopened) {
    ASSERT_EQ(
        run(546, "", shot(290, "before.png") + " " + shot(380, "shown.png") + " " + shot(545, "gone.png")),
        0);
    const nlohmann::json r = row("Sara-Lora");
    ASSERT_TRUE(r.is_object()) << "the chat never arrived";
    EXPECT_TRUE(r["messages"].empty());
    // Port (250, 50) lies on the header band's dark grey, and on the banner's light body while it rests.
    const Rgb header = pixel("before.png", 250, 50);
    ASSERT_LT(header.r, 80) << "no header band under the banner's place";
    EXPECT_GT(pixel("shown.png", 250, 50).r, 200) << "no banner at 380";
    EXPECT_EQ(pixel("gone.png", 250, 50), header) << "the banner still shows at 545";
}

}  // namespace
