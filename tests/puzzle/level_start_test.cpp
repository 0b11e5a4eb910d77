/*
 * Takes levels from their place in the level lists to a running board and out again.
 * dots_level_start turns a list, a place and a sub-level, chosen from progress if none is given,
 * into a file name, takes a life if there is one to take and starts the board. dots_go_to_editor
 * ends it with result 0, 1 or 2 and settles the life at once, while the board goes with the next
 * frame. The tests follow this through globals such as player_lives and the menu's record of the
 * level being played.
 */
#include "puzzle/level_start.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/player/player.h"
#include "progression/level_lists.h"
#include "puzzle/level_end.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle_test_support.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

class LevelStartTest : public test::PuzzleBoardTest {
  protected:
    void SetUp() override {
        PuzzleBoardTest::SetUp();
        player_lives = 5;
        player_is_endless_lives = false;
        map_of_progress = {};
        // One board under four names, so a started level can be told by its name but not by its
        // cells.
        const std::string level = test::puzzle_fixture("settle_6x6.save");
        for (const char* name : {"levels/sentence_1.1.save", "levels/sentence_1.2.save",
                                 "levels/sentence_1.3.save", "levels/sentence_12.1.save"})
            put(name, level);
    }
    o_menu_game& tab() { return *menu_game_get_or_create(); }
};

TEST_F(LevelStartTest, TheSubLevelFollowsProgressAndNamesTheFile) {
    struct Case {
        int progress;
        const char* level;
    };
    // The sub-level is progress + 1, held at 3: 0 gives 1.1, 2 gives 1.3, and 3 gives 1.3 again.
    for (const Case& c : {Case{0, "1.1"}, Case{2, "1.3"}, Case{3, "1.3"}}) {
        map_of_progress[0][0] = c.progress;
        ASSERT_TRUE(dots_level_start(0, 0));
        EXPECT_EQ(dots_get_current_level_string(), c.level);
        dots_go_to_editor(2);
        runtime.step_frame();
    }
    tab().map_of_levels[1][5].name = "12";
    // The start sets the puzzle's fonts, layout top and level folder.
    font = font_bold = font_small = "f_other";
    // Values the start would not choose, so that each later match shows a write by the start
    // itself. screen_shift_top is its source for screen_shift_y and has to be set beforehand.
    screen_shift_y = -1;
    save_path = "elsewhere/";
    screen_shift_top = 57;
    ASSERT_TRUE(dots_level_start(1, 5, 1));
    EXPECT_EQ(font, "f_sf_ui_text_light");  // the first of data/fonts/fonts.json in its own order
    EXPECT_EQ(font_bold, font);
    EXPECT_EQ(font_small, font);
    EXPECT_EQ(screen_shift_y, 57);
    EXPECT_EQ(save_path, "levels/");
    screen_shift_top = 42;
    EXPECT_EQ(dots_get_current_level_string(), "12.1");
    EXPECT_EQ(dots_level_file_name("12", 1), "levels/sentence_12.1.save");
}

TEST_F(LevelStartTest, ALifeIsTakenAndComesBackOnAWinOrALeave) {
    tab().map_of_levels[0][0].is_new = true;
    ASSERT_TRUE(dots_level_start(0, 0));
    EXPECT_EQ(player_lives, 4);
    EXPECT_EQ(tab().played_level_group, 0);
    EXPECT_EQ(tab().played_level_index, 0);
    EXPECT_FALSE(tab().map_of_levels[0][0].is_new);
    const Value labels = Value::parse(contents("levels_new_label"))["levels_new_label"];
    // The start saves the label table at once: 15 lists of 6 levels make 90 entries, and entry 0,
    // the level just started, is no longer new.
    ASSERT_EQ(labels.size(), 90u);
    EXPECT_EQ(labels[0], 0);
    dots_go_to_editor(2);
    EXPECT_EQ(player_lives, 5);
    EXPECT_EQ(tab().played_level_group, noone);
    runtime.step_frame();
    EXPECT_FALSE(is_in_mini_game());

    ASSERT_TRUE(dots_level_start(0, 0));
    dots_go_to_editor(1);  // lost: the life stays spent
    EXPECT_EQ(player_lives, 4);
    runtime.step_frame();

    // Endless lives make the start take nothing, so the win has nothing to give back and 4 stays 4
    // throughout.
    player_is_endless_lives = true;
    ASSERT_TRUE(dots_level_start(0, 0));
    EXPECT_EQ(player_lives, 4);
    dots_go_to_editor(0);
    EXPECT_EQ(player_lives, 4);
}

TEST_F(LevelStartTest, AStartThatTookNoLifeGivesNoneBack) {
    // Having no lives does not stop this start, but it takes none, so even a win must not raise
    // the count from 0 to 1.
    player_lives = 0;
    ASSERT_TRUE(dots_level_start(0, 0));
    EXPECT_EQ(player_lives, 0);
    dots_go_to_editor(0);
    EXPECT_EQ(player_lives, 0);
}

TEST_F(LevelStartTest, ABrokenOrRefusedLevelDoesNotStart) {
    struct Case {
        const char* name;
        int group, index, sub;
        std::string file_text;
        std::string level_name;
        // What the error line says besides "level not started".
        std::string logged = "";
    };
    // A 2 x 1 board whose second cell holds the record under test.
    const auto one_record = [](const std::string& record) {
        // The level array holds texts, so the quotes inside a record must arrive already escaped.
        // The board is 2 wide and 1 high, which gives the second cell index 1, seen in the error
        // line as 1.000000.
        return R"({"level":["{\"o\":{\"t\":1,\"c\":\"r\"}}",")" + record +
               R"("],"level_w":2,"level_h":1,"goals":{"max_turns":5},"chance":{},"pile":{},"enable":{}})";
    };
    const std::vector<Case> cases = {
        {"not JSON", 0, 0, 1, "{", "1"},
        {"no max_turns", 0, 0, 1,
         R"({"level":["{}"],"level_w":1,"level_h":1,"goals":{},"chance":{},"pile":{},"enable":{}})", "1"},
        {"a list past the last", 15, 0, 1, "", "1"},
        {"a place past the last", 0, 6, 1, "", "1"},
        {"sub-level 4", 0, 0, 4, "", "1"},
        {"a path in the name", 0, 0, 1, "", "../settings"},
        {"a dot in the name", 0, 0, 1, "", "1.1"},
        // Counts out of range never reach the pieces: the error line names the field and the cell.
        {"a gate's n at 1e300", 0, 0, 1, one_record(R"({\"s\":{\"24\":{\"t\":24,\"n\":1e300,\"h\":true}}})"),
         "1", "\"n\" is 1e+300, not a whole number from 0 to 999::1.000000::"},
        {"a stone's h at 0.5", 0, 0, 1, one_record(R"({\"o\":{\"t\":14,\"h\":0.5}})"), "1",
         "\"h\" is 0.5, not a whole number from 0 to 999::1.000000::"},
    };
    for (const Case& c : cases) {
        if (!c.file_text.empty())
            put("levels/sentence_1.1.save", c.file_text);
        tab().map_of_levels[0][0].name = c.level_name;
        tab().map_of_levels[0][0].is_new = true;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(dots_level_start(c.group, c.index, c.sub)) << c.name;
        const std::string error_line = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(error_line.find("level not started"), std::string::npos) << c.name;
        // An empty logged text is found at position 0, so cases without one pass this line.
        EXPECT_NE(error_line.find(c.logged), std::string::npos) << c.name << ": " << error_line;
        EXPECT_FALSE(is_in_mini_game()) << c.name;
        EXPECT_EQ(player_lives, 5) << c.name;
        EXPECT_EQ(tab().played_level_group, noone) << c.name;
        EXPECT_TRUE(tab().map_of_levels[0][0].is_new) << c.name;
        EXPECT_TRUE(runtime.exists_kind<o_ui_pop_up_window>()) << c.name;
        EXPECT_FALSE(exists("levels_new_label")) << c.name;
        for (o_ui_pop_up_window* window : runtime.all<o_ui_pop_up_window>())
            runtime.destroy(window);
        runtime.step_frame();
    }
}

TEST_F(LevelStartTest, TheBoardIsCentredInTheView) {
    view_w = 720;
    dots_level_set_geometry(6);
    // Six columns of 76 are 456 wide, which leaves 132 on each side of 720. The first centre is
    // half a cell in, 132 + 38 = 170, and the last is five cells on, 170 + 380 = 550.
    EXPECT_EQ(dots_grid_x_in_px(0), 170);
    EXPECT_EQ(dots_grid_x_in_px(5), 550);
    std::optional<LevelFile> level = dots_level_parse(test::puzzle_fixture("settle_6x6.save"));
    ASSERT_TRUE(level);
    // The file gives only its settings here; a seventh row makes the height differ from the width,
    // so that mixing them up would show.
    level->grid = BoardGrid(6, 7);
    dots_goal_init();
    dots_level_settings_apply(level->settings);
    dots_new_game(std::move(level->grid), "t", 1);
    // Seven rows have six steps of 76 between their first and last centres: (1280 - 456) / 2 =
    // 412.
    EXPECT_EQ(game_field_room_pos_y, (1280 - 6 * 76) / 2);
    EXPECT_EQ(dots_level_get_top_pos(), dots_grid_y_in_px(0) - 38);
    EXPECT_EQ(dots_level_get_bottom_pos(), dots_grid_y_in_px(6) + 38);
}

}  // namespace
}  // namespace tolvane
