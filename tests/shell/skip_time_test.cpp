// The skip-time overlay: when it takes a tap, its 240-frame countdown, its action run once, and the
// wait it ends released and saved.
#include <gtest/gtest.h>

#include "core/save_files.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "narrative/story_engine_harness.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// Steps a bare runtime frame by frame and watches one overlay through its opacity, its going flag,
// its tween's direction and a counter raised by the count_action script. Frames are counted from
// the constructor, which creates the overlay, so the frames() calls of a test add up from there,
// and tap() costs two of them. The story fixture further down runs the overlay inside the story
// engine with no action set, and reads the outcome from the message timer and its saved copy.
class SkipTimeTest : public ::testing::Test {
  protected:
    SkipTimeTest() {
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        // The lambda captures this, so the destructor unregisters it before the fixture goes.
        script_register("count_action", [this](const ScriptArguments&) {
            ++actions;
            return Value();
        });
        overlay = rt.create<o_ui_skip_time>(0, 0, -1000);
        overlay->execute_script = Value::array({"count_action"});
        id = overlay->id();
    }
    ~SkipTimeTest() override { script_unregister("count_action"); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Presses now, releases in the next frame; the release's frame is the last one run.
    void tap() {
        input.press(320, 500);
        frames(1);
        input.release(320, 500);
        frames(1);
    }

    engine::Runtime rt;
    // Input and tweener hold on to rt, so they are declared after it: built later, destroyed
    // earlier. All three exist before the constructor's body creates the overlay.
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    o_ui_skip_time* overlay = nullptr;
    // Kept beside the pointer because the overlay destroys itself after its fade; from then on
    // only the id may be asked about.
    engine::InstanceId id = engine::noone;
    int actions = 0;
};

TEST_F(SkipTimeTest, ATapBeforeFullOpacityDoesNothing) {
    frames(30);
    // Runs in frames 31 and 32, with opacity still below 1. The next tap comes after frame 62.
    tap();
    EXPECT_FALSE(overlay->is_going());
    EXPECT_EQ(actions, 0);
    frames(30);
    ASSERT_EQ(overlay->opacity, 1);
    tap();
    EXPECT_TRUE(overlay->is_going());
    EXPECT_EQ(actions, 1);
}

TEST_F(SkipTimeTest, WithoutATapItGoesAfter240FramesAndIsGoneASecondLater) {
    frames(239);
    EXPECT_FALSE(overlay->is_going());
    frames(1);
    EXPECT_TRUE(overlay->is_going());
    EXPECT_EQ(actions, 1);
    int n = 0;
    // The cap of 200 makes an overlay that never goes fail the count instead of hanging the test.
    while (rt.exists(id) && n < 200) {
        frames(1);
        ++n;
    }
    // The fade runs back from the countdown's frame on, 60 frames in all.
    EXPECT_EQ(n, 59);
}

TEST_F(SkipTimeTest, ATapInTheCountdownsLastFrameRunsTheActionOnce) {
    // The press falls in frame 239, so the release and the end of the countdown ask for the same
    // thing in one frame.
    frames(238);
    tap();  // released in frame 240, the countdown's last
    EXPECT_TRUE(overlay->is_going());
    frames(2);
    EXPECT_LT(engine::tween_direction(overlay->move_tween), 0) << "the fade is not turned round again";
    // User event 0 and one more tap reach an overlay that is already going; neither may raise the
    // count above 1.
    rt.perform_user_event(id, 0);
    tap();
    frames(80);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(rt.exists(id));
}

TEST_F(SkipTimeTest, ATapWhileGoingDoesNothing) {
    frames(60);
    tap();
    ASSERT_TRUE(overlay->is_going());
    frames(10);
    const double opacity = overlay->opacity;
    tap();
    EXPECT_LT(overlay->opacity, opacity);
    EXPECT_EQ(actions, 1);
}

class SkipTimeStoryTest : public testing::StoryEngineTest {};

TEST_F(SkipTimeStoryTest, TheEndOfTheOverlayReleasesTheWaitAndSavesIt) {
    start();
    const double due = start_time + 1;  // a day on
    message_timer_set({86400, due}, {"Sara_Richard", 55});
    auto* overlay = rt->create<o_ui_skip_time>(0, 0, -1000);
    const engine::InstanceId id = overlay->id();
    // 400 frames leave room for the 240 of the countdown and the fade after it.
    ASSERT_TRUE(run_until([&] { return !rt->exists(id); }, 400));
    EXPECT_EQ(dc->message_timer[1], 0);
    const Value saved_timer = save_key_get(save_key_message_timer);
    ASSERT_TRUE(saved_timer.is_array());
    EXPECT_EQ(saved_timer[1], 0) << "a quit now keeps the skip";
    // Only the wait ends: the message it held back is still pending in the save.
    EXPECT_EQ(message_ref_from_value(save_key_get(save_key_message_timer_pending_message)),
              (message_ref{"Sara_Richard", 55}));
}

TEST_F(SkipTimeStoryTest, WithNoWaitPendingTheOverlayOnlyGoes) {
    start();
    const Value before = save_key_get(save_key_message_timer);
    auto* overlay = rt->create<o_ui_skip_time>(0, 0, -1000);
    const engine::InstanceId id = overlay->id();
    ASSERT_TRUE(run_until([&] { return !rt->exists(id); }, 400));
    EXPECT_EQ(save_key_get(save_key_message_timer), before);
}

}  // namespace
}  // namespace tolvane
