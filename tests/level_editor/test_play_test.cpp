// "Test" plays the editor's level on the real board, and every ending comes back to the editor with
// its board as it was, the panel it was in and nothing of the game's touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals.h"
#include "core/player/player.h"
#include "editor_fixture.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_end.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "support/save_dir.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

class TestPlayTest : public LevelEditorFixture {
  protected:
    // Frames until the play has ended, at most `limit`.
    bool until_back(int limit = 600) {
        for (int i = 0; i < limit && dots_core(); ++i)
            frames(1);
        frames(1);
        return !dots_core();
    }

    engine::Tweener tweener{rt};
};

TEST_F(TestPlayTest, EveryEndingComesBackToTheEditorAsItWas) {
    struct Case {
        const char* ending;
        int result;
        bool from_conditions;
    };
    const Case cases[] = {{"won", 0, false}, {"lost", 1, false}, {"no move", 1, false}, {"back", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        for (int x = 0; x < editor->level_width; ++x)
            editor->grid_of_level_editor.at(x, 2) = *level_cell_from_text(R"({"o":{"c":"r","t":1}})", nullptr);
        rt.find_as<o_text_button>(editor->map_of_conditions_button.at("r")[2])->text = "6";
        const std::string before = dots_level_save(editor->grid_of_level_editor, 0);
        if (c.from_conditions)
            press(editor->conditions_button);
        editor->scroll = -40;
        editor->condition_scroll = -30;
        press(editor->test_button);
        ASSERT_TRUE(dots_core());
        EXPECT_TRUE(editor->is_hidden);
        EXPECT_EQ(editor->current_save.substr(0, 60), before.substr(0, 60));
        EXPECT_EQ(dots_core()->level_number, "-1");
        EXPECT_EQ(dots_get_current_level_string(), "-1.-1");
        EXPECT_EQ(dots_goal_get_progress("r"), 0);  // a new count for every play
        EXPECT_EQ(dots_goal_get("r"), 6);
        EXPECT_FALSE(dots_is_win());
        EXPECT_FALSE(rt.find_as<o_button>(editor->test_button)->visible);
        frames(5);
        const std::string ending = c.ending;
        if (ending == "back") {
            input.key_down(SDLK_ESCAPE);
            frames(1);
            input.key_up(SDLK_ESCAPE);
            EXPECT_FALSE(dots_core());  // at once, no pop-up, no slide
        } else if (ending == "no move") {
            rt.with_instance(dots_core()->id(), [](engine::Instance&) { dots_go_to_editor(1); });
        } else {
            if (c.result == 1) {  // "Yes" first: five turns for nine of the editor's coins, which stay spent
                rt.with_instance(dots_core()->id(), [](engine::Instance&) { dots_additional_turns(); });
                frames(2);
                EXPECT_EQ(player_coins, 991);
            }
            rt.with_instance(dots_core()->id(), [&](engine::Instance&) { dots_leave_backward(c.result); });
        }
        if (ending == "won")  // the row's six red dots count
            for (int i = 0; i < 6; ++i)
                dots_goal_add_progress("r");
        ASSERT_TRUE(until_back());
        EXPECT_EQ(editor->test_result, c.result);
        EXPECT_FALSE(editor->is_hidden);
        EXPECT_EQ(editor->scroll, 0);
        EXPECT_EQ(editor->condition_scroll, 0);
        EXPECT_EQ(editor->is_conditions_setup, c.from_conditions);
        EXPECT_EQ(dots_level_save(editor->grid_of_level_editor, 0), before);
        if (c.from_conditions)
            press(editor->back_editor_button);
    }
    // The coins spent went through the player's file in the editor's area.
    EXPECT_EQ(player_coins, 991);
    EXPECT_NE(contents("player").find("991"), std::string::npos) << contents("player");
}

}  // namespace
}  // namespace tolvane
