// The pop-up window's queue, timings, buttons and closing, the modal gate, and the blur's strength as
// the windows ask for it. Frames run without a drawing layer: the windows still ask for their blur.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "phone/calls.h"
#include "services/services_globals.h"
#include "shell/shell.h"
#include "shell/shell_globals.h"

namespace tolvane {
namespace {

// An opener that records its user events.
struct Opener : engine::Instance {
    void on_user_event(int number) override { events.push_back(number); }
    std::vector<int> events;
};

// A screen of a level above the shell that counts in the gate, as the start-up controller does.
struct Startup : engine::Instance, ModalGateScreen {};

// A bottom-sheet-like screen of its own kind that asks the gate about everything but itself.
struct Asker : engine::Instance {};

class PopUpTest : public ::testing::Test {
  protected:
    PopUpTest() {
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        script_register("record", [this](const ScriptArguments& args) {
            const engine::Instance* self = engine::runtime().self();
            ran.push_back(args.empty() ? "" : args[0].get<std::string>());
            runners.push_back(self ? self->id() : engine::noone);
            return Value();
        });
        vibration_tap_count = 0;
        screen_blur_surface_is_need_refresh = false;
    }
    ~PopUpTest() override { script_unregister("record"); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Frames until the window is shown; how many it took.
    int frames_until_shown(const o_ui_pop_up_window* window, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            rt.step_frame();
            if (window->is_showed)
                return n;
        }
        return -1;
    }
    // Frames until the instance has gone; how many it took.
    int frames_until_gone(engine::InstanceId id, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            rt.step_frame();
            if (!rt.exists(id))
                return n;
        }
        return -1;
    }
    static Value choice(const std::string& label, const Value& action) {
        return Value::array({label, 2, action});
    }
    void tap(double x, double y) {
        input.press(x, y);
        frames(1);
        input.release(x, y);
        frames(1);
    }

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    std::vector<std::string> ran;
    std::vector<engine::InstanceId> runners;
};

TEST_F(PopUpTest, AppearsOverFourTenthsOfASecondAndClosesWithinThirtyThreeFrames) {
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    EXPECT_FALSE(window->is_showed);
    EXPECT_DOUBLE_EQ(window->image_alpha, 0);
    EXPECT_DOUBLE_EQ(window->image_xscale, 1.4);
    // It starts in its first step; 0.4 s is 24 frames more, and is_showed comes with the opacity's end.
    EXPECT_EQ(frames_until_shown(window), 1 + 24);
    EXPECT_DOUBLE_EQ(window->image_alpha, 1);
    EXPECT_DOUBLE_EQ(window->image_xscale, 1);

    const engine::InstanceId id = window->id();
    ui_close_pop_up(id);
    EXPECT_FALSE(window->is_showed);
    ui_close_pop_up(id);  // a second close changes nothing
    // The opacity's 0.5 s ends it on frame 30, inside the 33-frame countdown.
    EXPECT_EQ(frames_until_gone(id), 30);
    // Closing a window that has gone, or one never set, does nothing.
    ui_close_pop_up(id);
    ui_close_pop_up(engine::noone);
}

TEST_F(PopUpTest, ADelayedWindowComesUpAfterItsDelayAndAfterTheWindowBeforeIt) {
    auto* first = ui_show_pop_up("First", "Body", Value::array());
    auto* delayed = ui_show_pop_up("Later", "Body", Value::array(), 16, 2);
    EXPECT_EQ(frames_until_shown(first), 1 + 24);
    frames(150);
    // Its delay ran out long ago; it still waits for the first window to go.
    EXPECT_FALSE(delayed->has_appeared());
    ui_close_pop_up(first->id());
    EXPECT_EQ(frames_until_gone(first->id()), 30);
    // It starts in the step in which the first window goes, which steps before it.
    EXPECT_EQ(frames_until_shown(delayed), 24);

    // Alone, a 2 s delay brings it up 120 frames later, however long the last window took to go.
    const engine::InstanceId later = delayed->id();
    auto* alone = ui_show_pop_up("Alone", "Body", Value::array(), 16, 2);
    ui_close_pop_up(later);
    EXPECT_EQ(frames_until_gone(later), 30);
    EXPECT_EQ(frames_until_shown(alone), 120 + 24 - 30);
}

TEST_F(PopUpTest, WindowsOpenedTogetherComeUpOneAtATimeInCreationOrder) {
    // The last is made first in time but waits longest; the middle's delay makes it yield to the third.
    std::vector<o_ui_pop_up_window*> windows = {
        ui_show_pop_up("A", "Body", Value::array()),
        ui_show_pop_up("B", "Body", Value::array(), 16, 1),
        ui_show_pop_up("C", "Body", Value::array()),
    };
    std::vector<std::string> order;
    for (int n = 0; n < 600 && order.size() < windows.size(); ++n) {
        rt.step_frame();
        int shown = 0;
        for (o_ui_pop_up_window* window : rt.all<o_ui_pop_up_window>()) {
            shown += window->has_appeared() ? 1 : 0;
            if (window->is_showed) {
                order.push_back(window->header.get<std::string>());
                ui_close_pop_up(window->id());
            }
        }
        ASSERT_LE(shown, 1) << "two windows on screen at frame " << n;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
    frames(40);
    EXPECT_FALSE(is_pop_up_showed(engine::noone));
}

TEST_F(PopUpTest, AButtonFiresOnReleaseWhenTheFingerWasOnItAndItsActionRunsBeforeTheClose) {
    auto* opener = rt.create<Opener>(0, 0, 0);
    o_ui_pop_up_window* window = nullptr;
    rt.with_instance(opener->id(), [&](engine::Instance&) {
        window = ui_show_pop_up(
            "Header", "Body",
            Value::array({choice("Event", 12), choice("Script", Value::array({"record", "b"}))}));
    });
    frames_until_shown(window);
    window->static_height = 300;  // what the draw measures; these frames have no drawing layer
    const std::vector<o_ui_pop_up_window::ButtonRect> rects = window->button_rects();
    ASSERT_EQ(rects.size(), 2u);
    const double cy = (rects[0].y1 + rects[0].y2) / 2;
    const double left = (rects[0].x1 + rects[0].x2) / 2;
    const double right = (rects[1].x1 + rects[1].x2) / 2;
    EXPECT_LT(rects[0].x2, right);

    // Pressed on the left button, slid off before release: nothing fires.
    input.press(left, cy);
    frames(1);
    input.move(left, cy - 400);
    frames(1);
    input.release(left, cy - 400);
    frames(1);
    EXPECT_TRUE(opener->events.empty());
    EXPECT_FALSE(window->is_closing());

    // Pressed outside, ended on the right button: it fires, as the opener, then the window closes.
    input.press(right, cy - 400);
    frames(1);
    input.move(right, cy);
    frames(1);
    input.release(right, cy);
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    EXPECT_EQ(runners, (std::vector<engine::InstanceId>{opener->id()}));
    EXPECT_EQ(vibration_tap_count, 1);
    EXPECT_TRUE(window->is_closing());
    EXPECT_EQ(window->button_activated_ind, 1);
}

// A quick tap, press and release within one frame, is a tap on the button under it, as in the chats;
// outside the buttons it fires nothing.
TEST_F(PopUpTest, APressAndReleaseInTheSameFrameFireTheButtonUnderThem) {
    auto* window = ui_show_pop_up("Header", "Body",
                                  Value::array({choice("No", Value::array({"record", "no"})),
                                                choice("Yes", Value::array({"record", "yes"}))}));
    frames_until_shown(window);
    window->static_height = 300;
    const std::vector<o_ui_pop_up_window::ButtonRect> rects = window->button_rects();
    ASSERT_EQ(rects.size(), 2u);
    const double cy = (rects[1].y1 + rects[1].y2) / 2;
    auto quick_tap = [&](double x, double y) {
        input.press(x, y);
        input.release(x, y);
        frames(1);
    };
    quick_tap((rects[1].x1 + rects[1].x2) / 2, rects[1].y1 - 100);  // on the body
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(window->is_closing());
    quick_tap((rects[1].x1 + rects[1].x2) / 2, cy);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes"}));
    EXPECT_TRUE(window->is_closing());
    EXPECT_EQ(vibration_tap_count, 1);
}

TEST_F(PopUpTest, AnOpenerThatHasGoneTakesNoEventAndItsScriptRunsAsTheWindow) {
    auto* opener = rt.create<Opener>(0, 0, 0);
    o_ui_pop_up_window* window = nullptr;
    rt.with_instance(opener->id(), [&](engine::Instance&) {
        window =
            ui_show_pop_up("Header", "Body",
                           Value::array({choice("Event", 10), choice("Script", Value::array({"record", "s"})),
                                         choice("Unknown", "no_such_script")}));
    });
    rt.destroy(opener);
    frames(1);
    window->fire(0);
    EXPECT_TRUE(window->is_closing());
    window->fire(1);
    EXPECT_EQ(runners, (std::vector<engine::InstanceId>{window->id()}));
    window->fire(2);  // skipped with a debug line; the window is closing all the same
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PopUpTest, AnActionThatOpensAWindowAndClosesEveryWindowLeavesOnlyTheNewOne) {
    script_register("reopen", [](const ScriptArguments&) {
        ui_close_pop_up(pop_up_every_window);
        ui_show_pop_up("Next", "Body", Value::array());
        return Value();
    });
    auto* window = ui_show_pop_up("Header", "Body", Value::array({choice("Go", "reopen")}));
    frames_until_shown(window);
    window->fire(0);
    EXPECT_TRUE(window->is_closing());
    std::vector<o_ui_pop_up_window*> windows = rt.all<o_ui_pop_up_window>();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(frames_until_shown(windows[1]), 30 + 24);  // gone on frame 30, in the same step it starts
    script_unregister("reopen");
}

TEST_F(PopUpTest, AnActionThatRestartsTheGameTakesEffectAfterTheWindowIsDone) {
    int restarts = 0;
    rt.set_restart_hook([&] { ++restarts; });
    script_register("restart", [](const ScriptArguments&) {
        engine::runtime().game_restart();
        return Value();
    });
    auto* window = ui_show_pop_up("Header", "Body", Value::array({choice("Start over", "restart")}));
    frames_until_shown(window);
    window->static_height = 300;
    const o_ui_pop_up_window::ButtonRect r = window->button_rects().at(0);
    bool closing_in_its_step = false;
    const engine::InstanceId id = window->id();
    rt.add_hook(engine::FrameStage::after_step, [&] {
        if (auto* w = rt.find_as<o_ui_pop_up_window>(id))
            closing_in_its_step = closing_in_its_step || w->is_closing();
    });
    tap((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
    EXPECT_TRUE(closing_in_its_step);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(rt.exists(id));
    script_unregister("restart");
}

TEST_F(PopUpTest, ACallerClosesItselfWithNoArgument) {
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    auto* other = ui_show_pop_up("Other", "Body", Value::array());
    rt.with_instance(window->id(), [](engine::Instance&) { ui_close_pop_up(); });
    EXPECT_TRUE(window->is_closing());
    EXPECT_FALSE(other->is_closing());
    // Asked by something that is no window, the argument-less close touches no window.
    ui_close_pop_up();
    EXPECT_FALSE(other->is_closing());
}

TEST_F(PopUpTest, TheGateLeavesOutItsAskerOnlyWhereTheTableSays) {
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    const engine::InstanceId asker = rt.create<Asker>(0, 0, 0)->id();
    EXPECT_TRUE(is_pop_up_showed(engine::noone));
    EXPECT_TRUE(is_pop_up_showed(asker));
    EXPECT_FALSE(is_pop_up_showed(window->id()));
    // Asked from inside, the window itself is the default exception.
    bool inside = true;
    rt.with_instance(window->id(), [&](engine::Instance&) { inside = is_pop_up_showed(); });
    EXPECT_FALSE(inside);
    auto* second = ui_show_pop_up("Second", "Body", Value::array());
    EXPECT_TRUE(is_pop_up_showed(window->id()));
    rt.destroy(second);
    rt.destroy(window);

    auto* card = rt.create<o_menu_login>(0, 0, 0);
    EXPECT_TRUE(is_pop_up_showed(asker));
    EXPECT_FALSE(is_pop_up_showed(card->id()));
    rt.destroy(card);
    EXPECT_FALSE(is_pop_up_showed(asker));

    // Screens that count even when they ask about themselves.
    using Make = engine::Instance* (*)(engine::Runtime&);
    const Make always[] = {
        [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_incoming_call>(0, 0, 0); },
        [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_outcoming_call>(0, 0, 0); },
        [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_credits>(0, 0, 0); },
        [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_game_final_result>(0, 0, 0); },
        [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_skip_time>(0, 0, 0); },
        [](engine::Runtime& r) -> engine::Instance* { return r.create<Startup>(0, 0, 0); },
    };
    for (Make make : always) {
        engine::Instance* screen = make(rt);
        EXPECT_TRUE(is_pop_up_showed(screen->id()));
        rt.destroy(screen);
        EXPECT_FALSE(is_pop_up_showed(asker));
    }
    // The photo viewer, strips and banners do not count.
    rt.create<o_ui_continue_story>(0, 0, 0);
    EXPECT_FALSE(is_pop_up_showed(engine::noone));
}

TEST_F(PopUpTest, TheBlurFollowsTheWindowsOpacityAndGoesOffWhenTheWindowIsRemoved) {
    auto* blur = rt.create<o_background_blur_controller>(0, 0, -1000);
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    frames_until_shown(window);
    frames(1);
    EXPECT_DOUBLE_EQ(blur->blur_progress, 1);
    ui_close_pop_up(window->id());
    frames(10);
    EXPECT_GT(blur->blur_progress, 0);
    EXPECT_LT(blur->blur_progress, 1);
    // Removed outright, as a restart would: no one asks for 0, and the blur still goes off.
    rt.destroy(window);
    frames(2);
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0);
}

TEST_F(PopUpTest, TheRefreshFlagIsClearedOnlyWithNoBlurAndNoModalScreen) {
    auto* blur = rt.create<o_background_blur_controller>(0, 0, -1000);
    screen_blur_surface_is_need_refresh = true;
    // A window still waiting for its delay asks for a blur of 0 but is a modal screen.
    auto* window = ui_show_pop_up("Header", "Body", Value::array(), 16, 5);
    frames(3);
    EXPECT_DOUBLE_EQ(blur->blur_progress, 0);
    EXPECT_TRUE(screen_blur_surface_is_need_refresh);
    rt.destroy(window);
    frames(1);
    EXPECT_FALSE(screen_blur_surface_is_need_refresh);
}

}  // namespace
}  // namespace tolvane
