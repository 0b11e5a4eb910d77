// The screen transitions without a drawing layer: captures cannot be made, so a slide runs its action
// and ends without moving; the swipe's gesture, its glide and its hand-off; opening a chat by
// position or tab name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// A caller of a slide that records its user events.
struct Caller : engine::Instance {
    void on_user_event(int number) override { events.push_back(number); }
    std::vector<int> events;
};

class TransitionTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        transition_scripts_register();
        script_register("record", [this](const ScriptArguments&) {
            const engine::Instance* self = engine::runtime().self();
            runners.push_back(self ? self->id() : engine::noone);
            return Value();
        });
        slide = rt.create<o_transition_controller_universal>(0, 0, -100);
        swipe = rt.create<o_transition_controller_swipe>(0, 0, -100);
    }
    void TearDown() override {
        script_unregister("record");
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Arms a slide as the instance.
    void arm_as(engine::InstanceId caller, int direction, const Value& action) {
        rt.with_instance(caller, [&](engine::Instance&) { ui_universal_transition(direction, action); });
    }
    // A drag from one point to another over `steps` frames, held at the end; released when asked.
    void drag(double x1, double y1, double x2, double y2, int steps, bool release) {
        input.press(x1, y1);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
            frames(1);
        }
        if (release) {
            input.release(x2, y2);
            frames(1);
        }
    }
    o_chat_message_list* open_chat() { return rt.create<o_chat_message_list>(0, 0, 0); }

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    o_transition_controller_universal* slide = nullptr;
    o_transition_controller_swipe* swipe = nullptr;
    std::vector<engine::InstanceId> runners;
};

TEST_F(TransitionTest, ASlideWhoseCaptureCannotBeMadeRunsItsActionAndEndsWithoutMoving) {
    auto* caller = rt.create<Caller>(0, 0, 0);
    arm_as(caller->id(), 0, "record");
    EXPECT_TRUE(is_ui_transition_in_progress());
    frames(o_transition_controller_universal::capture_attempts - 1);
    EXPECT_TRUE(runners.empty());
    EXPECT_TRUE(is_ui_transition_in_progress());
    frames(1);
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0], caller->id());
    EXPECT_EQ(slide->state, 0);
    EXPECT_FALSE(is_ui_transition_in_progress());
    frames(5);
    EXPECT_EQ(runners.size(), 1u);
}

TEST_F(TransitionTest, ACallerThatHasGoneLosesItsUserEventAndItsScriptRunsAsTheController) {
    auto* first = rt.create<Caller>(0, 0, 0);
    arm_as(first->id(), 1, 10 + 3);
    rt.destroy(first);
    frames(o_transition_controller_universal::capture_attempts + 1);
    EXPECT_FALSE(is_ui_transition_in_progress());

    auto* second = rt.create<Caller>(0, 0, 0);
    arm_as(second->id(), 1, Value::array({"record"}));
    rt.destroy(second);
    frames(o_transition_controller_universal::capture_attempts + 1);
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0], slide->id());

    // A caller still there takes its user event.
    auto* third = rt.create<Caller>(0, 0, 0);
    arm_as(third->id(), 1, 10 + 3);
    frames(o_transition_controller_universal::capture_attempts + 1);
    EXPECT_EQ(third->events, std::vector<int>{3});
}

TEST_F(TransitionTest, ArmingAgainStartsOverWithTheNewAction) {
    auto* caller = rt.create<Caller>(0, 0, 0);
    arm_as(caller->id(), 0, 10 + 1);
    frames(1);
    arm_as(caller->id(), 1, 10 + 2);
    EXPECT_DOUBLE_EQ(slide->x, 0);
    EXPECT_EQ(slide->dir, 1);
    frames(o_transition_controller_universal::capture_attempts);
    EXPECT_EQ(caller->events, std::vector<int>{2});
}

TEST_F(TransitionTest, AnArmedSlideWaitsForAShownWindowButNotForOneThatWaitsForIt) {
    auto* caller = rt.create<Caller>(0, 0, 0);
    // A window opened with the slide waits for it, and the slide does not wait for the window.
    auto* waiting = ui_show_pop_up("Header", "Body", Value::array());
    arm_as(caller->id(), 0, 10 + 0);
    frames(o_transition_controller_universal::capture_attempts);
    EXPECT_EQ(caller->events, std::vector<int>{0});
    EXPECT_FALSE(waiting->has_appeared());
    frames(2);
    EXPECT_TRUE(waiting->has_appeared());

    // A window already up holds the slide until it has gone; the caller's own window does not.
    frames(30);
    ASSERT_TRUE(waiting->is_showed);
    arm_as(caller->id(), 0, 10 + 1);
    frames(10);
    EXPECT_EQ(caller->events, std::vector<int>{0});
    EXPECT_TRUE(is_ui_transition_in_progress());
    arm_as(waiting->id(), 0, "record");
    frames(o_transition_controller_universal::capture_attempts);
    ASSERT_EQ(runners.size(), 1u);
    EXPECT_EQ(runners[0], waiting->id());
}

TEST_F(TransitionTest, TheDragAngleCountsCounterClockwiseFromPointingRight) {
    struct Case {
        double dx, dy, angle;
    };
    for (const Case c :
         {Case{10, 0, 0}, Case{0, -10, 90}, Case{-10, 0, 180}, Case{0, 10, 270}, Case{10, 10, 315}})
        EXPECT_NEAR(transition_drag_angle(100, 100, 100 + c.dx, 100 + c.dy), c.angle, 1e-9)
            << c.dx << "," << c.dy;
}

TEST_F(TransitionTest, ASwipeStartsOnlyInTheLeftStripAboveThePanelAndNotAtASteepAngle) {
    open_chat();
    struct Case {
        double x1, y1, x2, y2;
        bool swipe;
        const char* what;
    };
    const Case cases[] = {
        {30, 300, 400, 320, true, "a drag to the right from the strip"},
        {150, 300, 500, 290, false, "a drag starting right of the strip"},
        {30, 300, 60, 200, false, "a steep drag upward (about 73 degrees)"},
        {30, 300, 60, 400, false, "a steep drag downward (about 287 degrees)"},
        {30, 300, 30 + 3, 340, false, "a drag of 3 px sideways"},
        {30, 300, 400, 300, false, "a drag at exactly 0 degrees"},
    };
    // A swipe let go far enough closes the chat; each case starts on an open one.
    const auto reopen = [this] {
        frames(40);
        if (!chat_message_list())
            open_chat();
    };
    for (const Case& c : cases) {
        drag(c.x1, c.y1, c.x2, c.y2, 6, false);
        EXPECT_EQ(swipe->is_swipe_recongized, c.swipe) << c.what;
        input.release(c.x2, c.y2);
        reopen();
    }
    // On the answer panel no swipe starts; above it one does.
    ASSERT_NE(chat_answers(), nullptr);
    chat_message_list()->list_height_copy = 900;  // the panel follows the list band in its step
    frames(1);
    drag(30, 1000, 400, 990, 6, false);
    EXPECT_FALSE(swipe->is_swipe_recongized);
    input.release(400, 1000);
    reopen();
    drag(30, 800, 400, 790, 6, false);
    EXPECT_TRUE(swipe->is_swipe_recongized);
    input.release(400, 800);
    reopen();
    // Without an answer panel the strip reaches the view's bottom.
    rt.destroy(chat_answers());
    frames(1);
    drag(30, 1100, 400, 1090, 6, false);
    EXPECT_TRUE(swipe->is_swipe_recongized);
    input.release(400, 1090);
    frames(1);
}

TEST_F(TransitionTest, ASwipeLetGoBeyondTwoFifthsClosesTheChatAndShortOfItGlidesBack) {
    const engine::InstanceId chat = open_chat()->id();
    drag(30, 300, 200, 290, 8, true);
    EXPECT_DOUBLE_EQ(swipe->transition_x_target, 0);
    frames(40);
    EXPECT_TRUE(rt.exists(chat));
    EXPECT_FALSE(swipe->is_transition_in_progress);

    drag(30, 300, 300, 290, 8, true);
    EXPECT_DOUBLE_EQ(swipe->transition_x_target, view_w);
    EXPECT_TRUE(is_ui_transition_in_progress());
    // The picture follows its position by 40 % a step, the position its target by 25 %.
    const double before = swipe->transition_x;
    const double smoothed = swipe->transition_x_smoothed;
    frames(1);
    EXPECT_NEAR(swipe->transition_x, before + (view_w - before) * 0.25, 1e-9);
    EXPECT_NEAR(swipe->transition_x_smoothed, smoothed + (swipe->transition_x - smoothed) * 0.4, 1e-9);
    frames(40);
    EXPECT_FALSE(rt.exists(chat));
    EXPECT_FALSE(is_ui_transition_in_progress());

    // The next chat opens at rest, without the last one's pictures gliding over it.
    open_chat();
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_FALSE(is_ui_transition_in_progress()) << "frame " << i;
    }
}

TEST_F(TransitionTest, ASwipeThatLosesItsPermissionGlidesBackAndLetsAWindowComeUp) {
    const engine::InstanceId chat = open_chat()->id();
    drag(30, 300, 400, 290, 8, false);
    ASSERT_TRUE(swipe->is_transition_in_progress);
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    frames(30);
    EXPECT_FALSE(swipe->is_swipe_recongized);
    EXPECT_FALSE(swipe->is_transition_in_progress);
    EXPECT_TRUE(window->has_appeared());
    input.release(400, 300);
    frames(40);
    EXPECT_TRUE(rt.exists(chat));
}

class OpenChatTest : public TransitionTest {
  protected:
    void SetUp() override {
        TransitionTest::SetUp();
        save_key_set(save_key_plot,
                     Value::array({Value::object({{"tab", "Sara"}}), Value::object({{"tab", "Mark"}})}));
        rt.create<o_menu_chat_list>(0, 0, 0);
    }
};

TEST_F(OpenChatTest, APositionOrATabNameOpensThatChat) {
    for (const Value& chat : {Value(1), Value("Mark")}) {
        ui_transition_open_chat(chat);
        ASSERT_NE(chat_message_list(), nullptr) << chat;
        EXPECT_EQ(chat_message_list()->current_tab_name, "Mark");
        EXPECT_FALSE(menu_chat_list()->visible);
    }
    // Opening another chat closes the one open.
    ui_transition_open_chat(0);
    EXPECT_EQ(rt.count<o_chat_message_list>(), 1);
    EXPECT_EQ(chat_message_list()->current_tab_name, "Sara");
}

TEST_F(OpenChatTest, ABadPositionOrATabWithNoChatRoomOpensNothingAndIsLogged) {
    for (const Value& chat : {Value(2), Value(-4), Value("Nobody")}) {
        ui_transition_open_chat(0);
        testing::internal::CaptureStderr();
        ui_transition_open_chat(chat);
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(chat_message_list(), nullptr) << chat;
        ASSERT_NE(menu_chat_list(), nullptr);
        EXPECT_TRUE(menu_chat_list()->visible) << chat;
        EXPECT_NE(logged.find("no chat at"), std::string::npos) << chat;
    }
}

}  // namespace
}  // namespace tolvane
