/*
 * Checks screen effects that unfold over several steps: a fade that covers the screen, runs a
 * named script and uncovers it; a blur whose strength is asked for anew each step; and the screen
 * shown when the owner changes. A last test covers the line position of the credits. fade_out
 * returns 1 when it takes a request and 0 when it refuses; from then on only step_frame moves the
 * fade, so the tests can count steps exactly. The script reports to g_actions, which tells whether
 * it ran and for whom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/file_store.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "core/view/adaptive_view.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "support/fake_worlds.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

std::vector<std::pair<std::int64_t, engine::InstanceId>> g_actions;

struct Asker : engine::Instance {};

class FadeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_actions.clear();
        // A fade knows its action by name only, so the lambda has to be in the script table. It
        // captures this, so TearDown must take it out before the fixture is gone.
        script_register("test_fade_action", [this](const ScriptArguments&) {
            g_actions.push_back({rt.frame(), rt.self() ? rt.self()->id() : noone});
            return undefined;
        });
        fade = rt.create<o_fade_controller>(0, 0, -1000);
        asker = rt.create<Asker>(0, 0, 0);
    }
    void TearDown() override { script_unregister("test_fade_action"); }
    engine::Runtime rt;
    o_fade_controller* fade = nullptr;
    Asker* asker = nullptr;
};

TEST_F(FadeTest, SixtyFramesCoverActAtSixtyOneAndClearAtOneTwentyOne) {
    ASSERT_EQ(fade_out(engine::c_black, 60, "test_fade_action", asker->id()), 1);
    EXPECT_EQ(fade_out(engine::c_white, 10, "test_fade_action", asker->id()), 0);  // same frame: refused
    // Steps 1 to 60 raise the progress to 60 / 60 = 1. Step 61 runs the action and turns the fade
    // round, and steps 62 to 121 lower the progress from 60 to 0.
    for (int step = 1; step <= 60; ++step)
        rt.step_frame();
    EXPECT_EQ(fade->fade_process_frames / fade->fade_duration_frames, 1);
    // Full cover is reached one step before the action runs, so whatever the action changes
    // happens behind a covered screen.
    EXPECT_TRUE(g_actions.empty());
    rt.step_frame();  // step 61
    ASSERT_EQ(g_actions.size(), 1u);
    EXPECT_EQ(g_actions[0].second, asker->id());  // run as the instance that asked
    EXPECT_EQ(fade->fade_state, 1);
    EXPECT_EQ(fade_out(engine::c_black, 60, "test_fade_action", asker->id()), 0);  // uncovering: refused
    for (int step = 62; step <= 120; ++step)
        rt.step_frame();
    EXPECT_GT(fade->fade_process_frames, 0);
    rt.step_frame();  // step 121
    EXPECT_EQ(fade->fade_process_frames, 0);
    EXPECT_EQ(fade->fade_state, 0);
    EXPECT_EQ(fade->fade_color, engine::c_black);
    EXPECT_EQ(fade_out(engine::c_black, 60, "test_fade_action", asker->id()),
              0);  // still busy until its step
    rt.step_frame();
    EXPECT_EQ(fade_out(engine::c_black, 60, "test_fade_action", asker->id()), 1);
    EXPECT_EQ(g_actions.size(), 1u);
}

TEST_F(FadeTest, AGoneAskerRunsNoActionAndTheFadeStillUncovers) {
    ASSERT_EQ(fade_out(engine::c_black, 2, "test_fade_action", asker->id()), 1);
    // The fade is already accepted, so the asker has to be looked up again when the action is due.
    // Two steps to cover, one to act and two to uncover make five, so eight are enough to see the
    // end.
    rt.destroy(asker);
    for (int step = 0; step < 8; ++step)
        rt.step_frame();
    EXPECT_TRUE(g_actions.empty());
    EXPECT_EQ(fade->fade_state, 0);
}

TEST_F(FadeTest, WithoutControllerAFadeIsRefused) {
    rt.destroy(fade);
    rt.step_frame();
    EXPECT_EQ(fade_out(engine::c_black, 60, "test_fade_action", asker->id()), 0);
}

// The blur's requests as its controller holds them.
struct FakeBlur : engine::Instance, BackgroundBlurState {
    // Each step takes the pending request and leaves none behind, which is why a step without a
    // new call falls back to 0.
    void on_step() override { background_blur_take_request(*this); }
};

TEST(BlurRequest, StrongestRequestOfAStepWinsAndAStepWithoutOneTakesZero) {
    engine::Runtime rt;
    background_blur_set_progress(0.5);  // no controller: nothing happens
    auto* blur = rt.create<FakeBlur>(0, 0, -1000);
    EXPECT_DOUBLE_EQ(blur->blur_progress_new, noone);
    background_blur_set_progress(0.3);
    background_blur_set_progress(0.7);
    // The weakest request comes last and still loses to 0.7: requests are compared, not
    // overwritten, so the order of callers within a step does not matter.
    background_blur_set_progress(0.1);
    rt.step_frame();
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0.7);
    // The requester went away without asking for 0: the next step still clears the blur.
    rt.step_frame();
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0);
    background_blur_set_progress(0.4);
    rt.step_frame();
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0.4);
    background_blur_set_progress(0);
    rt.step_frame();
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0);
}

struct FakeMenuLogin : engine::Instance, MenuLoginState {};

class OwnerSwitchTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        color_init();
    }
    engine::Runtime rt;
    engine::Tweener tweener{rt};
    testing::FakeOwnerSwitchWorld<FakeMenuLogin> switch_screen;
};

TEST_F(OwnerSwitchTest, LoginSwitchesThemeAtOnceAndOwnerTwoClearsTheMusic) {
    // The stored track tells the two owners apart: login 1 leaves it as it is, login 2 empties it.
    file_set_value("music", "current_music", "music_story");
    player_login(1);
    auto* screen = rt.first<FakeMenuLogin>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->depth, -9999);
    EXPECT_EQ(screen->login_to_user, 1);
    EXPECT_EQ(color_chat_bg[3], 0);  // night before the first draw
    EXPECT_EQ(file_get_value("music", "current_music", "x"), "music_story");

    // The appear progress waits 1 s, then grows to 1 over 1 s.
    for (int frame = 0; frame < 60; ++frame)
        rt.step_frame();
    // Sixty frames make one second, so the wait has just ended and the scale is still 0. Frame 120
    // ends the growth at 1.
    EXPECT_EQ(screen->image_xscale, 0);
    for (int frame = 0; frame < 60; ++frame)
        rt.step_frame();
    EXPECT_DOUBLE_EQ(screen->image_xscale, 1);

    player_login(2);
    // 16777215 is 0xFFFFFF, so the chat background goes from black to white inside the login call,
    // with no step between.
    EXPECT_EQ(color_chat_bg[3], 16777215);
    EXPECT_EQ(file_get_value("music", "current_music", "x"), "");
}

TEST(CreditLine, LineOutsideTheViewStillAdvances) {
    view_h = 1142;
    double line_y = 100;
    // The first two positions lie outside the view, yet line_y grows by 45 each time: 100 + 3 * 45
    // = 235. Skipping the drawing must not skip the advance, or later lines would move up.
    for (double y : {-50.0, 1142.0, 10.0})
        credit_draw_line(320, y, "Name", 0, engine::c_white, 45, line_y);
    EXPECT_EQ(line_y, 235);
}

}  // namespace
}  // namespace tolvane
