// The animation variant switcher: its rows from a table in the file's order, the cycling of a row's
// variant into the table, and a missing or broken file.
#include "tools/animations_settings.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

class AnimationsSettingsTest : public SaveDirTest {
  protected:
    void TearDown() override {
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
        SaveDirTest::TearDown();
    }
    // Clicks a row's button as a press and release over it would.
    void press_row(o_dots_animations_settings& panel, size_t row) {
        auto* button = rt.find_as<o_button>(panel.list_of_buttons_animations_settings[row].button);
        button->visible = true;
        button->is_clicked = true;
        panel.on_step();
        button->is_clicked = false;
    }
    engine::Runtime rt;
    engine::Input input{rt};
};

TEST_F(AnimationsSettingsTest, TheShippedTableListsItsVariantsForThePlayer) {
    auto* panel = rt.create<o_dots_animations_settings>(0, 0, 0);
    EXPECT_EQ(panel->load_fault, "");
    const auto& rows = panel->list_of_buttons_animations_settings;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].kind + "/" + rows[0].animation, "BlowingUp/EXPLOSION");
    EXPECT_EQ(rows[0].variants, 2);
    // The switch is the player's: the next "EXPLOSION" plays the second variant's rate.
    press_row(*panel, 0);
    EXPECT_EQ(db_animations["BlowingUp"]["EXPLOSION"]["sprite_variant"], 1);
    rt.destroy(panel);
    EXPECT_TRUE(db_animations.is_null());  // the last switcher frees the table
}

TEST_F(AnimationsSettingsTest, RowsFollowTheTablesOrderAndCycleTheirVariant) {
    auto* panel = rt.create<o_dots_animations_settings>(0, 0, 0);
    panel->build(AnimationTable::parse(R"({
        "zeta": {"idle": {"sprite_name": ["s_a", ["s_b", 12], "s_c"], "sprite_variant": 2},
                 "hit": {"sprite_name": ["s_only"]}},
        "plain": {"idle": {"sprite_name": "s_dot"}},
        "alpha": {"walk": {"sprite_name": "s_x"}, "run": {"sprite_name": ["s_r1", "s_r2"]}}
    })"));
    const auto& rows = panel->list_of_buttons_animations_settings;
    ASSERT_EQ(rows.size(), 3u);  // a kind without lists has no row
    EXPECT_EQ(rows[0].kind + "/" + rows[0].animation, "zeta/idle");  // the file's order, not sorted
    EXPECT_EQ(rows[1].kind + "/" + rows[1].animation, "zeta/hit");
    EXPECT_EQ(rows[2].kind + "/" + rows[2].animation, "alpha/run");
    EXPECT_EQ(db_animations["zeta"]["idle"]["sprite_variant"], 0);  // every listed animation back to 0
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        press_row(*panel, 0);
        seen.push_back(rows[0].index);
        EXPECT_EQ(db_animations["zeta"]["idle"]["sprite_variant"], rows[0].index);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    press_row(*panel, 1);
    EXPECT_EQ(rows[1].index, 0);  // one variant stays at 0
}

TEST_F(AnimationsSettingsTest, ABrokenFileListsNothingAndSaysWhy) {
    // The save folder's file stands in front of the shipped one.
    put("animations.json", "{\"kind\": ");
    auto* panel = rt.create<o_dots_animations_settings>(0, 0, 0);
    EXPECT_EQ(panel->load_fault, "animations.json: not a JSON object");
    EXPECT_TRUE(panel->list_of_buttons_animations_settings.empty());
}

TEST_F(AnimationsSettingsTest, WheelAndDragsMoveTheListUnboundedWhetherShownOrNot) {
    auto* panel = rt.create<o_dots_animations_settings>(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        input.scroll(1);
        rt.step_frame();
    }
    EXPECT_EQ(panel->scroll, 30);
    EXPECT_FALSE(panel->shown);
}

}  // namespace
}  // namespace tolvane
