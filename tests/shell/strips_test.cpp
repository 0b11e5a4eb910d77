// The strips under the header: when each slides out and back, what the collect-to-continue strip says,
// and which taps the continue-story strip takes. The story runs on the narrative fixture plot; the
// no-internet strip runs on its own.
#include <gtest/gtest.h>

#include <string>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "narrative/plot_blockers.h"
#include "narrative/story_engine_harness.h"
#include "progression/progression_globals.h"
#include "puzzle/sprite_settings.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// Drives the strips frame by frame and reads from move_progress how far each is out, from 0 (in)
// to 1 (fully out). The NoInternetStrip tests need only a bare runtime and the
// is_network_connected global. StripsTest runs a started story engine with the texts built here as
// its interface language, and sets the state in dc that its strips react to before it counts
// frames. ContinueStoryTapTest adds taps and checks whether a fade or an overlay follows. Network,
// debug and progress globals outlive a test, so the tests and TearDown put them back.
InterfaceTable strip_texts() {
    return {{"%menu_collect_stars_to_continue%", "COLLECT {0} {1} TO CONTINUE"},
            {"%menu_collect_data_to_continue%", "COLLECT ALL DATA ({0}%)"},
            {"%menu_add_person%", "ADD PERSON"},
            {"%menu_call_player%", "CALL {0}"},
            {"%plural_star_1%", "star"},
            {"%plural_star_1_accusative%", "star"},
            {"%plural_star_2_4%", "stars"},
            {"%plural_star_n%", "stars"},
            {"%chat_first_user_login%", "Meanwhile, in another part of town"}};
}

TEST(NoInternetStrip, SlidesOutOnlyAfter240OfflineFramesInARow) {
    struct Case {
        int offline_frames;
        bool moves;
    };
    for (const Case c : {Case{239, false}, Case{240, true}, Case{241, true}}) {
        // A new runtime and strip for each case, so the offline count starts from nothing.
        engine::Runtime rt;
        auto* strip = rt.create<o_ui_no_internet>(0, 0, -5);
        is_network_connected = false;
        for (int i = 0; i < c.offline_frames; ++i)
            rt.step_frame();
        EXPECT_EQ(strip->move_progress > 0, c.moves) << c.offline_frames;
        is_network_connected = true;
        // The furthest point is tracked because the strip is back at 0 by the end either way. In
        // the 239-frame case it shows that the strip does not start late, once the network has
        // returned.
        double furthest = strip->move_progress;
        for (int i = 0; i < 100; ++i) {
            rt.step_frame();
            furthest = std::max(furthest, strip->move_progress);
        }
        EXPECT_EQ(furthest > 0, c.moves) << c.offline_frames;
        EXPECT_EQ(strip->move_progress, 0) << "back in once online";
    }
}

TEST(NoInternetStrip, IsFullyOutAbout63FramesAfterItStarts) {
    engine::Runtime rt;
    auto* strip = rt.create<o_ui_no_internet>(0, 0, -5);
    // The strip rests 50 above the header's lower edge, and 50 is also how far it travels, so
    // fully out it starts where the header ends.
    const double start_y = ui_header_height() - 50;
    EXPECT_EQ(strip->start_y, start_y);
    is_network_connected = false;
    // It starts in the 240th offline frame and moves 0.016 a frame.
    for (int i = 0; i < 240 + 61; ++i)
        rt.step_frame();
    // The 240th frame already makes the first step, so 301 frames make 62 steps: 62 * 0.016 =
    // 0.992. The 63rd would give 1.008 and is held at 1.
    EXPECT_LT(strip->move_progress, 1);
    rt.step_frame();
    EXPECT_EQ(strip->move_progress, 1);
    EXPECT_EQ(strip->y, start_y + 50);
    EXPECT_EQ(ui_banner_get_height(), 50);
    is_network_connected = true;
}

TEST(NoInternetStrip, TheForcingKeyWorksOnlyInDebugMode) {
    engine::Runtime rt;
    engine::Input input(rt);
    auto* strip = rt.create<o_ui_no_internet>(0, 0, -5);
    is_network_connected = true;
    // The key stays down through both loops, so the debug flag is the only difference between
    // them. Each loop is longer than the 240-frame delay.
    input.key_down(SDLK_u);
    for (int i = 0; i < 300; ++i)
        rt.step_frame();
    EXPECT_EQ(strip->move_progress, 0);
    debug_is_debug_mode = true;
    for (int i = 0; i < 300; ++i)
        rt.step_frame();
    debug_is_debug_mode = false;
    EXPECT_GT(strip->move_progress, 0);
}

class StripsTest : public testing::StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        language_interface_init(strip_texts);
        start();
        // With port and GUI at the view's size, tap_strip() can pass a strip's own y as the input
        // position.
        rt->port = {view_w, view_h};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        // The strips come with the started engine and are only looked up here. A null fails an
        // assertion in SetUp, which keeps the test's body from running.
        collect = rt->first<o_ui_collect_to_continue>();
        story = rt->first<o_ui_continue_story>();
        ASSERT_NE(collect, nullptr);
        ASSERT_NE(story, nullptr);
    }
    void TearDown() override {
        StoryEngineTest::TearDown();
        // The English table replaces the test texts, so later tests do not read them.
        language_interface_init(language_interface_locale_en);
        number_of_unlocked_groups = 0;
        map_of_progress = {};
    }
    // The text's count is goal - collected - last_group, so the last group's stars are taken off
    // on top of the collected ones.
    void stars_blocker(double goal, double collected, double last_group) {
        dc->collected_stars_goal = goal;
        dc->collected_stars = collected;
        dc->collected_stars_last_group = last_group;
    }
    // Frames until the strip is fully out, -1 when it is not within the limit.
    int frames_until_out(const ui_strip* strip, int limit = 400) {
        // Counting starts at 1 and each pass runs a frame, so the result is the number of frames
        // spent. The 63 expected throughout fits a pace of 0.016 a frame: 1 / 0.016 = 62.5,
        // rounded up.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (strip->move_progress == 1)
                return n;
        }
        return -1;
    }
    o_ui_collect_to_continue* collect = nullptr;
    o_ui_continue_story* story = nullptr;
};

TEST_F(StripsTest, ShowingTimeIsHeldBackByAPopUpAndRestartedByATabSwitch) {
    stars_blocker(5, 2, 1);
    const engine::InstanceId window = ui_show_pop_up("Notice", "body", Value::array())->id();
    frames(200);
    EXPECT_EQ(collect->move_progress, 0);
    EXPECT_EQ(collect->hide_timer, 300) << "frames under a pop-up do not count";
    ui_close_pop_up(window);
    // The closed window still takes some frames to go. Waiting for its end lets the count of 63
    // start with the strip free to move.
    ASSERT_TRUE(run_until([&] { return !rt->exists(window); }, 60));
    ASSERT_EQ(frames_until_out(collect), 63);
    // Out for the rest of its 300 frames of showing time, then back in.
    frames(300 - 63 - 1);
    // 63 + 236 = 299 frames of showing time are used, so one is left and the strip is still out.
    EXPECT_EQ(collect->move_progress, 1);
    frames(1);
    EXPECT_EQ(collect->hide_timer, 0);
    frames(80);
    EXPECT_EQ(collect->move_progress, 0);
    // Another tab, another 300 frames.
    menu_go_to(1);
    // The switch refills the timer at once, before another frame runs.
    EXPECT_EQ(collect->hide_timer, 300);
    EXPECT_EQ(frames_until_out(collect), 63);
}

TEST_F(StripsTest, AnAskedCallKeepsTheStripOutWithTheBlockersText) {
    stars_blocker(5, 2, 1);
    dc->need_to_call_number = "103094";
    ASSERT_EQ(frames_until_out(collect), 63);
    // More than the 300 frames of showing time, so it is the asked call that holds the strip out.
    frames(400);
    EXPECT_EQ(collect->move_progress, 1);
    // The star blocker's text wins over the call's, although the call is what keeps the strip
    // there.
    EXPECT_EQ(ui_collect_to_continue_text(collect->temp_call_number), "COLLECT 2 STARS TO CONTINUE");
}

TEST_F(StripsTest, TheCallNumberIsKeptUntilTheStripIsFullyIn) {
    dc->need_to_call_number = "103094";
    ASSERT_EQ(frames_until_out(collect), 63);
    EXPECT_EQ(ui_collect_to_continue_text(collect->temp_call_number), "CALL 103094");
    // "done" counts as no call asked, so the strip starts back in. It stays visible for about 63
    // frames and needs the old number for its text until then.
    dc->need_to_call_number = "done";
    frames(30);
    EXPECT_GT(collect->move_progress, 0);
    EXPECT_EQ(collect->temp_call_number, "103094");
    frames(40);
    EXPECT_EQ(collect->move_progress, 0);
    EXPECT_EQ(collect->temp_call_number, "");
}

TEST_F(StripsTest, CollectTextsInTheirOrder) {
    struct Case {
        double goal, collected, last_group;
        std::string text;
    };
    // With a goal of 5: 5 - 2 - 1 = 2 and 5 - 3 - 1 = 1, which takes the singular, while 5 - 4 - 1
    // = 0 takes the plural again. The last case would be 5 - 4 - 3 = -2 and is held at 0.
    for (const Case& c :
         {Case{5, 2, 1, "COLLECT 2 STARS TO CONTINUE"}, Case{5, 3, 1, "COLLECT 1 STAR TO CONTINUE"},
          Case{5, 4, 1, "COLLECT 0 STARS TO CONTINUE"},
          // Stars landed before the blocker lifts: never a negative count.
          Case{5, 4, 3, "COLLECT 0 STARS TO CONTINUE"}}) {
        stars_blocker(c.goal, c.collected, c.last_group);
        EXPECT_EQ(ui_collect_to_continue_text(""), c.text);
    }
    // A goal of 0 lifts the star blocker; its text would otherwise hide the ones tested next.
    stars_blocker(0, 0, 0);
    dc->pending_plot_blocker_list_complete = {"Sara_Richard", 59};
    number_of_unlocked_groups = 1;
    // The percentage is taken of 16 stars, not of the 18 that six entries of 3 add up to. 5 of 16
    // is 31.25, shown as 31; 16 gives 100, and 18 is held at 100.
    for (const auto& [stars, text] : std::vector<std::pair<std::array<int, 6>, std::string>>{
             {{3, 2, 0, 0, 0, 0}, "COLLECT ALL DATA (31%)"},
             {{3, 3, 3, 3, 3, 1}, "COLLECT ALL DATA (100%)"},
             {{3, 3, 3, 3, 3, 3}, "COLLECT ALL DATA (100%)"}}) {
        map_of_progress[0] = stars;
        EXPECT_EQ(ui_collect_to_continue_text(""), text);
    }
    dc->pending_plot_blocker_list_complete = message_ref_none;
    // Index 0 is a valid encounter and noone means there is none. While one is active, its text
    // comes before the call number.
    dc->add_character_active_encounter_index = 0;
    EXPECT_EQ(ui_collect_to_continue_text("751850"), "ADD PERSON");
    dc->add_character_active_encounter_index = noone;
    EXPECT_EQ(ui_collect_to_continue_text("751850"), "CALL 751850");
    EXPECT_EQ(ui_collect_to_continue_text("done"), "");
}

TEST_F(StripsTest, TheCollectStripMovesOnlyOnOwnerTwosPhone) {
    dc->need_to_call_number = "103094";
    // The asked call would bring the strip out in 63 frames, so after 100 only the current player
    // can be holding it in.
    dc->current_player = 1;
    frames(100);
    EXPECT_EQ(collect->move_progress, 0);
}

TEST_F(StripsTest, BannerHeightIsTheFurthestStripOut) {
    EXPECT_EQ(ui_banner_get_height(), 0);
    auto* offline = rt->first<o_ui_no_internet>();
    // Only the continue-story strip is out (80), the no-internet strip on its way (50 at most).
    dc->is_need_change_player = 1;
    ASSERT_EQ(frames_until_out(story), 63);
    EXPECT_EQ(ui_banner_get_height(), 80);
    // The no-internet strip forced out by its debug key: both strips count while it slides.
    debug_is_debug_mode = true;
    input->key_down(SDLK_u);
    // One short of the 240-frame delay, so a single frame with the key down starts the slide.
    offline->show_delay = 239;
    frames(1);
    debug_is_debug_mode = false;
    EXPECT_GT(offline->move_progress, 0);
    // A strip's share is its distance from its own start_y, and the larger one counts; the two are
    // not added up.
    EXPECT_DOUBLE_EQ(ui_banner_get_height(),
                     std::max(offline->y - offline->start_y, story->y - story->start_y));
}

class ContinueStoryTapTest : public StripsTest {
  protected:
    void SetUp() override {
        StripsTest::SetUp();
        // This is what sends the continue-story strip out; each test then chooses how far it gets
        // before the tap.
        dc->is_need_change_player = 1;
    }
    void tap_strip() {
        // 40 is half of the 80 the strip travels. y is read once, so press and release land on the
        // same spot even if the strip moves in between.
        const double y = story->y + 40;
        input->press(320, y);
        frames(1);
        input->release(320, y);
        frames(1);
    }
    bool fade_started() {
        const o_fade_controller* fade = rt->first<o_fade_controller>();
        // No fade controller at all counts as no fade started.
        return fade && fade->is_fade_in_process;
    }
};

TEST_F(ContinueStoryTapTest, ATapWhileSlidingIsRefused) {
    // About half of the 63 frames, so the strip is still on its way when the tap's two frames are
    // over.
    frames(30);
    ASSERT_GT(story->move_progress, 0);
    tap_strip();
    EXPECT_FALSE(fade_started());
}

TEST_F(ContinueStoryTapTest, ATapUnderAPopUpIsRefused) {
    ASSERT_EQ(frames_until_out(story), 63);
    // Opened only once the strip is fully out, so the pop-up is the one reason left to refuse the
    // tap.
    ui_show_pop_up("Notice", "body", Value::array());
    tap_strip();
    EXPECT_FALSE(fade_started());
}

TEST_F(ContinueStoryTapTest, ATapDuringALevelIsRefused) {
    ASSERT_EQ(frames_until_out(story), 63);
    // The object's presence is enough to count as a level under way; nothing else about a level is
    // set up.
    rt->create<o_dots_core>(0, 0, 0);
    tap_strip();
    EXPECT_FALSE(fade_started());
}

TEST_F(ContinueStoryTapTest, ATapOnTheOutStripStartsTheSwitch) {
    ASSERT_EQ(frames_until_out(story), 63);
    tap_strip();
    EXPECT_TRUE(fade_started());
}

TEST_F(ContinueStoryTapTest, TheFirstMoveToOwnerOneShowsTheInterstitial) {
    // The message the strip is to continue with makes the difference from the plain switch above,
    // where the same tap starts the fade.
    story->continue_message = {"Jeremy - cons", 1};
    ASSERT_EQ(frames_until_out(story), 63);
    tap_strip();
    EXPECT_FALSE(fade_started());
    const o_ui_skip_time* overlay = rt->first<o_ui_skip_time>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->overwrite_text, "Meanwhile, in another part of town");
    // The login is handed to the overlay as its action, so the switch to player 1 waits until the
    // overlay is tapped or its countdown ends.
    EXPECT_EQ(overlay->execute_script, Value::array({"player_login", 1}));
    EXPECT_TRUE(screen_blur_surface_is_need_refresh);
}

}  // namespace
}  // namespace tolvane
