// The photo and video viewer in the real game, run headless by tolvane-run: a photo opened from its
// bubble over black and closed by a tap, pinched on a phone, a video that plays once grown and closes
// on a press, and a super video that opens itself and holds the story until its clip ends.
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

struct Rgb : tolvane::test::Rgb {
    int brightness() const { return (r + g + b) / 3; }
};

// The chats tab's first row, tapped once the fade is clear.
constexpr const char* open_first_chat = R"({"frame": 140, "event": "tap", "x": 210, "y": 139})";

class PhotoViewerRun : public tolvane::test::HeadlessRunTest {
  protected:
    void SetUp() override {
        HeadlessRunTest::SetUp();
        write("save/settings", R"({"language":0})");
    }

    void save(const std::string& text) { write("save/chat.kestel_save", text); }
    int run(const std::string& os, int frames, const std::vector<std::string>& events,
            const std::vector<int>& shots = {}) {
        {
            std::ofstream script(dir_ / "input.jsonl");
            for (const std::string& e : events)
                script << e << "\n";
        }
        std::string arguments = "--clock '2025-03-10 20:00:00' --frames " + std::to_string(frames) + " --input '" +
                                at("input.jsonl").string() + "'";
        for (int frame : shots)
            arguments += " --screenshot " + std::to_string(frame) + ":'" + shot(frame) + "'";
        os_ = os;
        return HeadlessRunTest::run(arguments);
    }
    std::string shot(int frame) const { return (dir_ / ("shot_" + std::to_string(frame) + ".png")).string(); }
    static std::string tap(int frame, double x, double y) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "event": "tap", "x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + "}";
    }
    static std::string touch(const char* event, int frame, double x, double y, int pointer) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "event": ")" + event + R"(", "x": )" +
               std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "pointer": )" +
               std::to_string(pointer) + "}";
    }
    // A pixel of a screenshot, in port pixels.
    Rgb pixel(int frame, int x, int y) const { return {tolvane::test::png_pixel(shot(frame), x, y)}; }
    nlohmann::json messages(const std::string& tab) const {
        const nlohmann::json row = plot_row(tab);
        return row.is_object() ? row.value("messages", nlohmann::json()) : nlohmann::json();
    }
    static bool holds(const nlohmann::json& list, double id) {
        if (list.is_array())
            for (const nlohmann::json& v : list)
                if (v.is_number() && v.get<double>() == id)
                    return true;
        return false;
    }
};

constexpr const char* photo_last =
    R"({"current_player":2,"plot":[{"tab":"Vudi_Vuve","track":1738,"last_message_time":45726.8,)"
    R"("messages":[1737,1738]}]})";

TEST_F(PhotoViewerRun, APhotoFillsTheWidthOverBlackAndATapPutsItBackInItsBubble) {
    save(photo_last);
    // The photo bubble, the feed's last, spans about port x 83 to 270 and y 415 to 563.
    ASSERT_EQ(run("other", 333, {open_first_chat, tap(210, 175, 490), tap(270, 210, 400)}, {200, 250, 332}),
              0);
    // 40 frames after the tap: black above and below a picture of the full width with square corners
    // (a 4:3 picture spans port y 217 to 532).
    EXPECT_LT(pixel(250, 210, 150).brightness(), 12);
    EXPECT_LT(pixel(250, 210, 600).brightness(), 12);
    // The story's picture is a night scene: its tape crosses the whole width, and its bottom corners
    // are the boardwalk's grey, where a rounded corner would show the black behind.
    EXPECT_GT(pixel(250, 1, 400).brightness(), 100) << "the tape reaches the left edge";
    EXPECT_GT(pixel(250, 418, 385).brightness(), 100) << "the tape reaches the right edge";
    EXPECT_GT(pixel(250, 1, 529).brightness(), 15) << "the corner is square";
    EXPECT_GT(pixel(250, 418, 529).brightness(), 15) << "the corner is square";
    // 60 frames after the closing tap the bubble is back and the panel at full opacity.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{175, 440}, {20, 700}, {210, 150}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NEAR(pixel(332, x, y).brightness(), pixel(200, x, y).brightness(), 8);
    }
}

TEST_F(PhotoViewerRun, OnAPhoneTwoTouchesMovedApartZoomThePhotoOverTheWholeScreen) {
    save(photo_last);
    std::vector<std::string> events = {open_first_chat, tap(210, 175, 490), touch("press", 260, 150, 375, 0),
                                       touch("press", 260, 270, 375, 1)};
    for (int i = 1; i <= 20; ++i) {
        events.push_back(touch("move", 260 + i, 150 - 6.5 * i, 375, 0));
        events.push_back(touch("move", 260 + i, 270 + 6.5 * i, 375, 1));
    }
    events.push_back(touch("release", 282, 20, 375, 0));
    events.push_back(touch("release", 282, 400, 375, 1));
    ASSERT_EQ(run("android", 341, events, {250, 340}), 0);
    EXPECT_LT(pixel(250, 5, 5).brightness(), 30) << "black above the picture at zoom 1";
    // Sprung back to 2.5 around the pinch's centre, the picture covers the screen from the top of its
    // night sky (dark, but blue, where the backdrop is black) to the boardwalk in the bottom corners.
    EXPECT_GT(pixel(340, 5, 5).b, 10) << "the night sky, not the black behind";
    EXPECT_GT(pixel(340, 415, 5).b, 10);
    EXPECT_GT(pixel(340, 5, 740).brightness(), 30) << "the boardwalk";
    EXPECT_GT(pixel(340, 415, 740).brightness(), 30);
}

TEST_F(PhotoViewerRun, AVideoPlaysOnceGrownAndAPressClosesIt) {
    save(R"({"current_player":2,"plot":[{"tab":"missis_fisher","track":5,"last_message_time":45726.8,)"
         R"("messages":[2,3,4,5]}]})");
    // The video bubble at frame 280 spans about port x 82 to 269 and y 365 to 505.
    ASSERT_EQ(run("other", 461, {open_first_chat, tap(290, 175, 435), tap(400, 210, 400)}, {280, 377, 460}),
              0);
    // The chat's white list behind the clip's dark picture, then the list again.
    EXPECT_GT(pixel(280, 30, 250).brightness(), 200);
    EXPECT_LT(pixel(377, 30, 250).brightness(), 120) << "the clip's picture";
    EXPECT_GT(pixel(460, 30, 250).brightness(), 200);
}

TEST_F(PhotoViewerRun, ASuperVideoOpensItselfIgnoresAPressAndTheChatGoesOnWhenItEnds) {
    const std::string owner_1 =
        R"({"current_player":1,"plot":[{"tab":"Jeremy - cons","track":-7,"last_message_time":45726.8,)"
        R"("messages":[1,3,4,5,6]}]})";
    // The clip of about 5 s opens at about frame 330, with a press on it at 420.
    save(owner_1);
    ASSERT_EQ(run("android", 900, {open_first_chat, tap(420, 210, 400)}), 0);
    EXPECT_TRUE(holds(messages("Jeremy - cons"), 7));
    // Closed by the press, as it is on other systems, it would have let node 8 land by now.
    EXPECT_FALSE(holds(messages("Jeremy - cons"), 8)) << "the story waits for the clip";
    save(owner_1);
    ASSERT_EQ(run("android", 1100, {open_first_chat, tap(420, 210, 400)}), 0);
    EXPECT_TRUE(holds(messages("Jeremy - cons"), 8));
}

}  // namespace
