/*
 * Checks the frame timing figures in three parts: the summary worked out from hand-fed durations,
 * the choice of the screen a frame is put down to, and both together on a running engine. The
 * first part calls record directly, so its numbers are exact. The last attaches to a runtime and
 * makes one frame burn CPU, so it can assert only order, counts and names.
 */
#include "tools/playbot/frame_stats.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// The type names matter here: frame_stats_top_screen returns them as text, so renaming one breaks
// the expectations below.
struct o_ui_sheet : engine::Instance {};
struct o_ui_banner : engine::Instance {};
struct o_chat_message_list : engine::Instance {};
struct o_menu_top_and_bottom : engine::Instance {};
struct o_time_controller : engine::Instance {};
struct o_dots_dot : engine::Instance {};

// Spends `seconds` of CPU in the step of the frame numbered `busy_frame`.
struct o_ui_busy_screen : engine::Instance {
    std::int64_t busy_frame = -1;
    double seconds = 0;
    void on_step() override {
        if (engine::runtime().frame() != busy_frame)
            return;
        // A spin on the CPU clock rather than a sleep, so the frame costs processor time as well
        // as elapsed time.
        const std::clock_t until = std::clock() + static_cast<std::clock_t>(seconds * CLOCKS_PER_SEC);
        while (std::clock() < until) {
        }
    }
};

TEST(FrameStats, SummaryGivesMedianNearestRankP99AndTheFirstBusiestFrame) {
    struct Case {
        std::vector<double> ms;
        double median, p99, busiest;
        std::int64_t busiest_frame;
    };
    std::vector<double> hundred, two_hundred;
    for (int i = 1; i <= 100; ++i)
        hundred.push_back(i);
    // Fed in descending order, so the summary cannot rely on sorted input, and the busiest frame
    // is the first, 0.
    for (int i = 200; i >= 1; --i)
        two_hundred.push_back(i);
    // Nearest rank takes the value at position ceil(0.99 * n): the 99th of 100, the 198th of 200,
    // and the largest of 4. An even count averages the middle two, so 5, 1, 2, 9 gives (2 + 5) / 2
    // = 3.5.
    const Case cases[] = {
        {{4}, 4, 4, 4, 0},
        {{1, 3, 2}, 2, 3, 3, 1},
        {{5, 1, 2, 9}, 3.5, 9, 9, 3},
        {{2, 7, 7, 1}, 4.5, 7, 7, 1},  // a later frame as busy does not take the place
        {hundred, 50.5, 99, 100, 99},
        {two_hundred, 100.5, 198, 200, 0},
    };
    for (const Case& c : cases) {
        FrameStats stats;
        // Durations go in as seconds and come out as milliseconds.
        for (std::size_t i = 0; i < c.ms.size(); ++i)
            stats.record(c.ms[i] / 1000, static_cast<std::int64_t>(i), "screen " + std::to_string(i));
        const FrameStatsSummary s = stats.summary();
        const std::string at = "case of " + std::to_string(c.ms.size()) + " frames";
        EXPECT_EQ(s.frames, static_cast<std::int64_t>(c.ms.size())) << at;
        EXPECT_DOUBLE_EQ(s.median_ms, c.median) << at;
        EXPECT_DOUBLE_EQ(s.p99_ms, c.p99) << at;
        EXPECT_DOUBLE_EQ(s.busiest_ms, c.busiest) << at;
        EXPECT_EQ(s.busiest_frame, c.busiest_frame) << at;
        EXPECT_EQ(s.busiest_screen, "screen " + std::to_string(c.busiest_frame)) << at;
        EXPECT_EQ(s.frames_per_second, 0) << at;
    }
    const FrameStatsSummary none = FrameStats().summary();
    EXPECT_EQ(none.frames, 0);
    // With no frames the number is -1, since 0 is a real frame.
    EXPECT_EQ(none.busiest_frame, -1);
}

TEST(FrameStats, TheTopScreenIsTheNearestVisibleScreenKindLaterOnATie) {
    engine::Runtime rt;
    EXPECT_EQ(frame_stats_top_screen(rt), "none");
    rt.create<o_time_controller>(0, 0, -1000);
    rt.create<o_dots_dot>(0, 0, -500);
    EXPECT_EQ(frame_stats_top_screen(rt), "none");
    // A lower depth is nearer, yet the two instances at -1000 and -500 are passed over for this
    // one at -1.
    rt.create<o_chat_message_list>(0, 0, -1);
    EXPECT_EQ(frame_stats_top_screen(rt), "o_chat_message_list");
    rt.create<o_menu_top_and_bottom>(0, 0, -6);  // the tab bar frames every tab: no screen
    rt.create<o_ui_sheet>(0, 0, -20);
    rt.create<o_ui_banner>(0, 0, -20);
    EXPECT_EQ(frame_stats_top_screen(rt), "o_ui_banner");
    auto* hidden = rt.create<o_ui_sheet>(0, 0, -300);
    hidden->visible = false;
    EXPECT_EQ(frame_stats_top_screen(rt), "o_ui_banner");
    hidden->visible = true;
    EXPECT_EQ(frame_stats_top_screen(rt), "o_ui_sheet");
    rt.destroy(hidden);
    EXPECT_EQ(frame_stats_top_screen(rt), "o_ui_banner");
}

TEST(FrameStats, TimedFramesNameTheBusiestFrameAndTheScreenShowingThen) {
    engine::Runtime rt;
    rt.create<o_chat_message_list>(0, 0, -1);
    auto* busy = rt.create<o_ui_busy_screen>(0, 0, -10);
    busy->busy_frame = 6;
    busy->seconds = 0.05;
    FrameStats stats;
    rt.step_frame();  // before the attachment: not timed
    stats.attach(rt);
    for (int i = 1; i < 10; ++i) {
        // Frame 6 has run by now. With its screen gone before the summary, the name must have been
        // kept when the frame was timed.
        if (i == 7)
            rt.destroy(busy);
        rt.step_frame();
    }
    stats.detach();
    rt.step_frame();
    const FrameStatsSummary s = stats.summary();
    // Frames 1 to 9 count; frame 0 and the one after detach do not.
    EXPECT_EQ(s.frames, 9);
    EXPECT_EQ(s.busiest_frame, 6);
    EXPECT_EQ(s.busiest_screen, "o_ui_busy_screen");
    EXPECT_GE(s.busiest_ms, s.p99_ms);
    EXPECT_GE(s.p99_ms, s.median_ms);
    EXPECT_GT(s.frames_per_second, 0);
    const std::string report = frame_stats_report(s);
    EXPECT_NE(report.find("at frame 6 (o_ui_busy_screen)"), std::string::npos) << report;
    EXPECT_NE(report.find("frames per second: "), std::string::npos) << report;
}

}  // namespace
}  // namespace tolvane
