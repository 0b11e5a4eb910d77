// The story map panel: its roll down and back, the map without a picture, what its destroy clears, and
// the entities' paths and fading.
#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/chat_screen.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "phone/story_map.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// Opens the panel over a started story engine and follows it down, back up and through its
// destruction, reading the results from the runtime and from dc->map. What becomes of the map
// depends on state set beforehand: the chat list's tab name, given by open_map_chat(), and the
// current map and queued actions, filled by queue_map(). The MapEntity tests at the end need no
// engine and call the opacity and path functions directly.
class MapPanelTest : public testing::StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        start();
    }
    void open_map_chat(const std::string& tab = story_map_chat) {
        rt->create<o_chat_message_list>(0, 0, 0)->current_tab_name = tab;
    }
    void queue_map(bool with_action) {
        dc->map.current_map = "city";
        // One entity is enough to tell a cleared map_of_entity from a kept one.
        dc->map.map_of_entity["jeremy"] = Value::array(
            {true, false, undefined, 0, 16777215, "%jeremy%", Value::array({Value::array({0, 0})}), 0});
        if (with_action)
            dc->map.list_of_actions.push_back(Value::array({"walk"}));
    }
};

TEST_F(MapPanelTest, RollsDownFromUnderTheHeaderAndBackUp) {
    open_map_chat();
    queue_map(false);
    // It rolls out from under the chat screen's own bar, wherever that bar ends.
    ASSERT_NE(chat_message_list(), nullptr);
    // Set before the panel is created, since the panel takes its starting y from the bar.
    chat_message_list()->bar_height = 151;
    o_ui_map* panel = ui_map_panel_create(noone, 320, 200);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->scale, view_w / 320.0);
    // The height is scaled like the width: 200 becomes 400, a factor of 2.
    EXPECT_EQ(panel->height, 400);
    const double bar = ui_map_bar_height();
    EXPECT_EQ(bar, 151);
    // y is the panel's bottom edge, so it starts level with the bar and ends 400 below it.
    EXPECT_EQ(panel->y, bar);
    frames(36);
    EXPECT_EQ(panel->y, bar + 400);
    const engine::InstanceId id = panel->id();
    ui_map_close();
    frames(10);
    ui_map_close();  // already rolling up: it goes on as it is
    // A negative direction means the tween runs back; a second close must not turn it forward
    // again.
    EXPECT_LT(engine::tween_direction(panel->move_tween), 0);
    ASSERT_TRUE(run_until([&] { return !rt->exists(id); }, 40));
}

TEST_F(MapPanelTest, AMapWithoutAPictureOpensNoPanel) {
    dc->map.map_sprite = noone;
    EXPECT_EQ(ui_map_show("city"), nullptr);
    EXPECT_FALSE(rt->exists_kind<o_ui_map>());
    EXPECT_TRUE(has_error_with("city"));
    // A width of 0 gives no panel; the scale divides the view's width by it.
    EXPECT_EQ(ui_map_panel_create(noone, 0, 200), nullptr);
}

TEST_F(MapPanelTest, DestroyedInTheMapChatWithNoActionLeftItClearsTheMap) {
    open_map_chat();
    queue_map(false);
    // Destroyed without a roll, so what follows comes from the destruction alone.
    rt->destroy(ui_map_panel_create(noone, 320, 200));
    EXPECT_TRUE(is_undefined(dc->map.current_map));
    EXPECT_TRUE(dc->map.map_of_entity.empty());
}

TEST_F(MapPanelTest, DestroyedWithAnActionQueuedItMakesThatActionCurrent) {
    open_map_chat();
    queue_map(true);
    rt->destroy(ui_map_panel_create(noone, 320, 200));
    // The queued action becomes the current one, and the map and its entities stay for it.
    EXPECT_EQ(dc->map.current_action, Value::array({"walk"}));
    EXPECT_EQ(dc->map.current_map, "city");
    EXPECT_FALSE(dc->map.map_of_entity.empty());
}

TEST_F(MapPanelTest, DestroyedInAnotherChatItLeavesTheMapAlone) {
    open_map_chat("Sara_Richard");
    queue_map(false);
    rt->destroy(ui_map_panel_create(noone, 320, 200));
    EXPECT_EQ(dc->map.current_map, "city");
    EXPECT_FALSE(dc->map.map_of_entity.empty());
}

TEST_F(MapPanelTest, TheMapStepClosesThePanelInTheMapChatAndTakesItAwayElsewhere) {
    open_map_chat();
    queue_map(false);
    const engine::InstanceId kept = ui_map_panel_create(noone, 320, 200)->id();
    frames(40);
    EXPECT_TRUE(rt->exists(kept)) << "a current map keeps its panel";
    // No close is called here: the next frame's map step finds no current map and turns the roll
    // round.
    dc->map.current_map = undefined;
    frames(1);
    EXPECT_LT(engine::tween_direction(rt->find_as<o_ui_map>(kept)->move_tween), 0) << "rolls up";
    ASSERT_TRUE(run_until([&] { return !rt->exists(kept); }, 40));

    // The first half left the map without a current one, so it is queued again; otherwise the
    // missing map, not the change of chat, could explain the panel's end.
    queue_map(false);
    const engine::InstanceId taken = ui_map_panel_create(noone, 320, 200)->id();
    rt->first<o_chat_message_list>()->current_tab_name = "Sara_Richard";
    frames(1);
    EXPECT_FALSE(rt->exists(taken)) << "gone at once, without the roll";
    EXPECT_EQ(dc->map.current_map, "city");
}

TEST(MapEntity, OpacityEasesEightPercentOfTheWayAFrame) {
    EXPECT_DOUBLE_EQ(ui_map_entity_opacity_step(0, true), 0.08);
    // Each step covers 0.08 of what is left: from 0.5 towards 1 that is 0.5 + 0.5 * 0.08 = 0.54.
    EXPECT_DOUBLE_EQ(ui_map_entity_opacity_step(0.5, true), 0.54);
    EXPECT_DOUBLE_EQ(ui_map_entity_opacity_step(1, false), 0.92);
    double opacity = 1;
    for (int i = 0; i < 60; ++i)
        opacity = ui_map_entity_opacity_step(opacity, false);
    // Each step leaves 0.92 of the opacity, and 0.92 to the power of 60 is about 0.0067.
    EXPECT_LT(opacity, 0.01);
    EXPECT_GT(opacity, 0) << "a hidden entity keeps fading, never quite gone";
}

TEST(MapEntity, PathPointsByLengthAlongThePath) {
    // The legs are 100 and 300 long, 400 together. So t = 0.25 is 100 along, right at the corner,
    // and t = 0.5 is 200 along, 100 into the second leg. A t above 1 stays at the last point.
    const Value path = Value::array({Value::array({0, 0}), Value::array({100, 0}), Value::array({100, 300})});
    struct Case {
        double t, x, y;
    };
    for (const Case c :
         {Case{0, 0, 0}, Case{0.25, 100, 0}, Case{0.5, 100, 100}, Case{1, 100, 300}, Case{1.5, 100, 300}}) {
        const map_point p = ui_map_path_point(path, c.t);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.t;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.t;
    }
    // A path with no points gives the origin.
    const map_point none = ui_map_path_point(Value::array(), 0.5);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

}  // namespace
}  // namespace tolvane
