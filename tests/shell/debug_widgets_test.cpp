// The debug widgets: what a hidden widget ignores, the one-frame click, the long press and the text
// field's prompt answers.
#include "shell/debug_widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/globals.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

// Reads a button's click in its own step, as owners do, and whether a release is left to act on.
struct ClickReader : engine::Instance {
    // The button is looked up by id in each step, so a reader whose button_id is still noone
    // records no clicks and can serve as a plain release counter.
    void on_step() override {
        if (const auto* button = engine::runtime().find_as<o_button>(button_id); button && button->is_clicked)
            clicked_frames.push_back(engine::runtime().frame());
        if (engine::input().released())
            releases_seen += 1;
    }
    engine::InstanceId button_id = engine::noone;
    std::vector<std::int64_t> clicked_frames;
    int releases_seen = 0;
};

class DebugWidgetsTest : public ::testing::Test {
  protected:
    // Port, view and GUI share one size with the view at 0, 0, so touch coordinates are world
    // coordinates too: a press at (20, 110) lands inside a button created at (10, 100).
    DebugWidgetsTest() {
        rt.port = {view_w, view_h};
        rt.view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Press and release each get a frame of their own, so the widgets step once with the touch
    // held and once with it lifted; a tap moves the runtime on by two frames.
    void tap(double x, double y) {
        input.press(x, y);
        frames(1);
        input.release(x, y);
        frames(1);
    }
    // Must stay above input, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    engine::Runtime rt;
    engine::Input input{rt};
};

TEST_F(DebugWidgetsTest, SizesFollowTheirTexts) {
    auto* button = rt.find_as<o_button>(ui_button_create(10, 100, "SKIP"));
    const DebugWidgetSize size = debug_widget_size("SKIP");
    EXPECT_EQ(button->depth, -20);
    EXPECT_EQ(button->width, size.width);
    EXPECT_EQ(button->height, size.height);
    EXPECT_EQ(size.width, engine::text_measure(-1, "SKIP").width + 20);

    auto* field = rt.find_as<o_text_button>(ui_text_button_create(0, 0, "a=", "12", ";"));
    EXPECT_EQ(field->depth, -2);
    // Prefix, text and suffix are measured as one string: "a=" + "12" + ";".
    EXPECT_EQ(field->width, debug_widget_size("a=12;").width);

    auto* toggle = rt.find_as<o_radio_button>(ui_radio_button_create(0, 0, "grid", true));
    EXPECT_EQ(toggle->width, 30 + engine::text_measure(-1, "grid").width);
    EXPECT_EQ(toggle->height, 30);
    EXPECT_TRUE(toggle->is_true);
}

TEST_F(DebugWidgetsTest, AClickIsSeenInTheStepOfOneFrameOnlyAndTakesTheRelease) {
    const engine::InstanceId id = ui_button_create(10, 100, "SKIP");
    auto* reader = rt.create<ClickReader>(0, 0, 0);
    reader->button_id = id;
    input.press(20, 110);
    frames(1);
    input.release(20, 110);
    // Read before the next step, the counter still names the frame that will handle the release,
    // so the click must come without delay. The four frames after it give a repeated click time to
    // show up in the list.
    const std::int64_t release_frame = rt.frame();
    frames(4);
    EXPECT_EQ(reader->releases_seen, 0);  // consumed, so nothing under the button acts on it
    EXPECT_EQ(reader->clicked_frames, std::vector<std::int64_t>{release_frame});
}

TEST_F(DebugWidgetsTest, AHiddenWidgetNeitherClicksNorResizes) {
    auto* button = rt.find_as<o_button>(ui_button_create(10, 100, "SKIP"));
    auto* reader = rt.create<ClickReader>(0, 0, 0);
    reader->button_id = button->id();
    auto* toggle = rt.find_as<o_radio_button>(ui_radio_button_create(10, 300, "on", false));
    const double width = button->width;
    button->visible = false;
    toggle->visible = false;
    // The longer label would widen the button if its step still measured the text, so an unchanged
    // width shows that hidden widgets skip that too.
    button->text = "A MUCH LONGER LABEL";
    tap(20, 110);
    tap(20, 310);
    EXPECT_EQ(button->width, width);
    EXPECT_TRUE(reader->clicked_frames.empty());
    EXPECT_FALSE(toggle->is_true);
}

TEST_F(DebugWidgetsTest, ALongPressOfOneHundredFramesClicksTwice) {
    auto* button = rt.find_as<o_button>(ui_button_create(10, 100, "HOLD"));
    button->is_long_press = true;
    auto* reader = rt.create<ClickReader>(0, 0, 0);
    reader->button_id = button->id();
    input.press(20, 110);
    // The count starts again at each click: 100 frames are 45 + 45 + 10, which gives two clicks 45
    // frames apart and a press_progress of 10.
    frames(100);
    EXPECT_EQ(reader->clicked_frames.size(), 2u);
    EXPECT_EQ(reader->clicked_frames[1] - reader->clicked_frames[0], 45);
    EXPECT_EQ(button->press_progress, 10);
    input.move(600, 900);  // leaving the box starts the count again
    frames(1);
    EXPECT_EQ(button->press_progress, 0);
}

TEST_F(DebugWidgetsTest, TheRadioButtonFlipsAndLeavesTheReleaseForOthers) {
    auto* toggle = rt.find_as<o_radio_button>(ui_radio_button_create(10, 300, "on", false));
    auto* reader = rt.create<ClickReader>(0, 0, 0);
    input.press(15, 310);
    frames(1);
    input.release(15, 310);
    frames(1);
    EXPECT_TRUE(toggle->is_true);
    // Unlike o_button, the toggle does not consume the release, so the reader still finds it.
    EXPECT_EQ(reader->releases_seen, 1);
    frames(1);
    EXPECT_FALSE(toggle->is_clicked);
}

TEST_F(DebugWidgetsTest, NoWidgetTakesATouchWhileThePromptIsOpen) {
    auto* reader = rt.create<ClickReader>(0, 0, 0);
    reader->button_id = ui_button_create(10, 100, "SKIP");
    auto* toggle = rt.find_as<o_radio_button>(ui_radio_button_create(10, 300, "Gray", false));
    input.prompt().open("Input save name", "");
    tap(20, 110);
    tap(15, 310);
    EXPECT_TRUE(reader->clicked_frames.empty());
    EXPECT_FALSE(toggle->is_true);
    // The same tap on the same toggle works once the prompt is closed, which shows that the prompt
    // alone held it back.
    input.prompt().cancel();
    frames(1);
    tap(15, 310);
    EXPECT_TRUE(toggle->is_true);
}

TEST_F(DebugWidgetsTest, TheTextFieldTakesOnlyAConfirmedNonEmptyAnswerToItsOwnPrompt) {
    auto* field = rt.find_as<o_text_button>(ui_text_button_create(10, 100, "level ", "12", ""));
    const auto ask = [&] {
        tap(20, 110);
        EXPECT_TRUE(input.prompt().is_open());
        EXPECT_EQ(field->input, input.prompt().id());
    };
    ask();
    input.prompt().cancel();
    frames(1);
    EXPECT_EQ(field->text, "12");
    ask();
    input.prompt().answer("");
    frames(1);
    EXPECT_EQ(field->text, "12");
    ask();
    const double open = field->input;
    // Status and result are those of a confirmed answer, so only the foreign id can make the field
    // refuse it. The field must also go on waiting, since its own prompt is answered next.
    rt.post_async(field->id(), {"dialog", {{"id", open + 7}, {"status", 1}, {"result", "99"}}});
    frames(1);
    EXPECT_EQ(field->text, "12");  // another prompt's answer
    input.prompt().answer("34");
    frames(1);
    EXPECT_EQ(field->text, "34");
    EXPECT_EQ(field->input, engine::noone);
}

}  // namespace
}  // namespace tolvane
