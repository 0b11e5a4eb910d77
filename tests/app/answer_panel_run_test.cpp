// The answer panel in the real game, run headless by tolvane-run from save folders of the test: the
// story's first choice sent by a tap or swapped by a swipe, a critical choice lifted by its first tap,
// a video offered as the only answer, a wait on real time with and without the time server, and the
// contact renamed under the glitch in the first phone's chat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_run_fixture.h"

namespace {

namespace fs = std::filesystem;

using tolvane::test::Rgb;

class AnswerPanelRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        write("save/settings", R"({"language":0})");
    }

    // Runs tolvane-run for `frames` frames with the input lines and "FRAME:NAME" screenshots (saved in
    // the test's folder); returns its exit status.
    int run(int frames, const std::string& input, const std::vector<std::string>& shots,
            const std::string& extra = "") {
        write("input.jsonl", input);
        std::string arguments = "--clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) + " --input '" +
                                at("input.jsonl").string() + "' " + extra;
        for (const std::string& s : shots) {
            const std::size_t colon = s.find(':');
            arguments += " --screenshot " + s.substr(0, colon + 1) + "'" + shot(s.substr(colon + 1)) + "'";
        }
        return HeadlessRunTest::run(arguments);
    }
    std::string shot(const std::string& name) const { return (dir_ / name).string(); }
    static std::string tap(int frame, int x, int y) {
        return "{\"frame\": " + std::to_string(frame) + ", \"event\": \"tap\", \"x\": " + std::to_string(x) +
               ", \"y\": " + std::to_string(y) + "}\n";
    }
    nlohmann::json main_save() const { return saved("chat.kestel_save"); }
    nlohmann::json row(const std::string& tab) const { return plot_row(tab); }
    static std::vector<Rgb> pixels(const std::string& path, int x0, int y0, int x1, int y1) {
        return tolvane::test::png_pixels(path, x0, y0, x1, y1);
    }
    static Rgb pixel(const std::string& path, int x, int y) {
        const std::vector<Rgb> one = pixels(path, x, y, x + 1, y + 1);
        return one.empty() ? Rgb{} : one.front();
    }
    // Whether some pixel of the region has ink (differs from `background`).
    static bool has_ink(const std::vector<Rgb>& region, Rgb background) {
        for (const Rgb& c : region)
            if (!near(c, background, 60))
                return true;
        return false;
    }
    static bool same(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i], 6))
                return false;
        return true;
    }
    static bool near(Rgb a, Rgb b, int tolerance = 24) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < tolerance;
    }
};

// The panel's background by day, where no card is.
constexpr Rgb panel_bg{242, 242, 242};

// The chats tab's first row, tapped once the fade is clear.
const std::string open_first_row = "{\"frame\": 140, \"event\": \"tap\", \"x\": 210, \"y\": 139}\n";

TEST_F(AnswerPanelRun, TheFirstChoiceSendsTheSelectedCardOnATapAndTheOtherAfterASwipe) {
    // Richard's two lines have landed and the two cards risen by frame 400.
    const struct {
        const char* name;
        std::string input;
        int sent;
        int reputation;
    } cases[] = {
        {"tap", tap(400, 368, 670), 44, 1},
        {"swipe",
         "{\"frame\": 400, \"event\": \"drag\", \"from\": [150, 670], \"to\": [260, 670], "
         "\"frames\": 10}\n" +
             tap(440, 368, 670),
         45, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("save/chat.kestel_save", R"({"current_player":2})");
        ASSERT_EQ(run(600, open_first_row + c.input, {}), 0);
        const nlohmann::json r = row("Sara_Richard");
        ASSERT_TRUE(r.is_object());
        EXPECT_EQ(r["messages"], nlohmann::json::array({43, c.sent}));
        EXPECT_TRUE(r["chat_messages_time"].contains(std::to_string(c.sent)));
        EXPECT_EQ(main_save()["reputation"], nlohmann::json({{"Richard", c.reputation}}));
        fs::remove(dir_ / "save" / "chat.kestel_save");
    }
}

TEST_F(AnswerPanelRun, ACriticalChoiceTakesItsFirstTapToLiftTheBannerAndTheSecondToSend) {
    write("save/chat.kestel_save",
          R"({"current_player":2,"plot":[{"tab":"Sara_Richard","track":703,"last_message_time":45726.8,)"
          R"("messages":[700,701,702,703]}]})");
    // The banner stands by 250; the tap at 300 only lifts it, the one at 360 sends 705, whose key is set
    // 126 frames later.
    ASSERT_EQ(run(520, open_first_row + tap(300, 368, 670) + tap(360, 368, 670), {"299:critical.png"}), 0);
    const Rgb dark = pixel(shot("critical.png"), 380, 700);
    EXPECT_LT(dark.r + dark.g + dark.b, 3 * 60) << "the panel did not turn dark";
    const nlohmann::json r = row("Sara_Richard");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["messages"], nlohmann::json::parse("[700,701,702,703,705]"));
    const nlohmann::json key = main_save()["plotkeys"]["tell_about_kiss"];
    EXPECT_TRUE(key == true || key == 1) << key;
}

TEST_F(AnswerPanelRun, AVideoAnswerShowsItsPictureInThePanelAndLandsAsTheBubbleWithItsTimeSaved) {
    write("save/chat.kestel_save",
          R"({"current_player":2,"plot":[{"tab":"Vudi_Vuve","track":1708,"last_message_time":45726.8,)"
          R"("messages":[1706,1707,1708]}]})");
    // The chat opens at 140 on "Send it to me"; the video is the only card by frame 200.
    ASSERT_EQ(run(340, open_first_row + tap(260, 306, 670), {"259:offered.png", "339:landed.png"}), 0);
    EXPECT_FALSE(near(pixel(shot("offered.png"), 306, 670), panel_bg)) << "no picture in the panel";
    EXPECT_TRUE(near(pixel(shot("landed.png"), 306, 670), panel_bg)) << "the card stayed in the panel";
    const nlohmann::json r = row("Vudi_Vuve");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["messages"], nlohmann::json::parse("[1706,1707,1708,1709]"));
    EXPECT_NEAR(r.value("track", 0.0), 1709, 1e-9);
    ASSERT_TRUE(r["chat_messages_time"].contains("1709"));
    EXPECT_NEAR(r["chat_messages_time"]["1709"].get<double>(), 45726.8334, 0.001);
}

TEST_F(AnswerPanelRun, ARealTimeWaitOffersTapToSkipTimeWithTheTimeServerAndAsksToWaitWithout) {
    const std::string waiting =
        R"({"current_player":2,"plot":[{"tab":"Bot","track":34,"last_message_time":45726.8,)"
        R"("messages":[3,4,5,6,7,8,9,30,31,32,33,34]}]})";
    // The run's own time server trusts the clock: the four hours' wait is kept, "Tap To Skip Time"
    // shows, and a tap on it brings the skip-time overlay over the whole screen, the header too.
    write("save/chat.kestel_save", waiting);
    ASSERT_EQ(run(470, open_first_row + tap(420, 210, 670), {"400:skip.png", "469:overlay.png"}), 0);
    const nlohmann::json timer = main_save()["message_timer"];
    ASSERT_TRUE(timer.is_array() && timer.size() == 2) << timer;
    EXPECT_EQ(timer[0], 14400);
    EXPECT_TRUE(has_ink(pixels(shot("skip.png"), 120, 660, 300, 680), panel_bg));
    const Rgb header = pixel(shot("overlay.png"), 100, 20);
    EXPECT_GT(header.r + header.g + header.b, 3 * 200) << "no overlay over the header";

    // A server that does not answer leaves the clock untrusted: the wait is not kept and the panel
    // asks to wait, its dots changing every half second beside a still "Please wait".
    fs::remove_all(dir_ / "save");
    fs::create_directories(dir_ / "save");
    write("save/settings", R"({"language":0})");
    write("save/chat.kestel_save", waiting);
    ASSERT_EQ(
        run(440, open_first_row, {"400:wait_a.png", "430:wait_b.png"}, "--time-server http://127.0.0.1:1"),
        0);
    EXPECT_EQ(main_save()["message_timer"], nlohmann::json::parse("[0,0]"));
    const std::vector<Rgb> words_a = pixels(shot("wait_a.png"), 140, 655, 258, 685);
    EXPECT_TRUE(has_ink(words_a, panel_bg));
    EXPECT_TRUE(same(words_a, pixels(shot("wait_b.png"), 140, 655, 258, 685)));
    EXPECT_FALSE(
        same(pixels(shot("wait_a.png"), 259, 655, 300, 685), pixels(shot("wait_b.png"), 259, 655, 300, 685)));
}

TEST_F(AnswerPanelRun, TheGlitchRenamesTheContactInTheFirstPhonesChatAndSavesIt) {
    write("save/chat.kestel_save",
          R"({"current_player":1,"plot":[{"tab":"Jeremy - cons","track":12,"last_message_time":45726.8,)"
          R"("messages":[1,3,4,5,6,7,8,9,10,12]}]})");
    // Node 44's fourth part lands at about 1,290; the rename is saved 318 frames after it.
    ASSERT_EQ(run(1750, open_first_row, {}), 0);
    EXPECT_EQ(main_save().value("is_unknown_changed_name", false), true);
    const nlohmann::json r = row("Jeremy - cons");
    ASSERT_TRUE(r.is_object());
    EXPECT_NEAR(r.value("track", 0.0), 44.04, 1e-9);
}

}  // namespace
