// The end of a level: the result pop-ups and their choices, extra turns for coins, the exit, the
// progression event, one result per level, and the per-level statistics.
#include <gtest/gtest.h>

#include <string>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "engine/input/input.h"
#include "localisation/language.h"
#include "play_test_support.h"
#include "progression/level_lists.h"
#include "puzzle/level_end.h"
#include "puzzle/moves.h"
#include "puzzle/statistics.h"
#include "shell/debug_widgets.h"
#include "shell/sheets.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// lose.save, settled, 2 turns and a goal of 50 red:
//   r r r
//   g g b
//   b b g
class LevelEndTest : public PlayBoardTest {
  protected:
    // Nine coins pay for exactly one offer of extra turns. Four lives with is_life_taken set stand
    // for a start that has already taken one, so a win has a life to give back. last_level_result
    // is emptied so that a test sees only what its own level wrote.
    void SetUp() override {
        PlayBoardTest::SetUp();
        puzzle_progression_events.clear();
        puzzle_product_purchases.clear();
        player_coins = 9;
        player_lives = 4;
        player_is_endless_lives = false;
        debug_is_debug_mode = false;
        is_network_connected = true;
        tab().is_life_taken = true;
        tab().last_level_result = engine::noone;
        language_prepare_lang_array();
        language_set_by_language_code("en");
    }
    void TearDown() override {
        debug_is_debug_mode = false;
        PlayBoardTest::TearDown();
    }
    o_menu_game& tab() { return *menu_game_get_or_create(); }
    o_dots_core& core() { return *dots_core(); }
    // A failed ASSERT here returns from this helper only, so the test that called it goes on.
    void begin(const char* level = "lose.save") {
        ASSERT_TRUE(start(level));
        ASSERT_GT(settle(), 0);
        rest();
    }
    // Both turns played: the loss pop-up follows.
    void use_every_turn() {
        // Cells are column,row: the three reds of the top row first, then the two greens at the
        // left of the second row. The second path counts on those greens still standing there
        // after the first turn.
        play(test::cells_parse("0,0 1,0 2,0"));
        play(test::cells_parse("0,1 1,1"));
    }
    std::string header_of(const o_ui_pop_up_window* w) {
        return w->header.is_array() ? w->header[0].get<std::string>() : w->header.get<std::string>();
    }
    void leave_level() {
        // Stops at the first frame outside the level and gives up after 120 without failing, so
        // the caller has to check the outcome itself.
        for (int frame = 0; frame < 120 && is_in_mini_game(); ++frame)
            runtime.step_frame();
    }
};

TEST_F(LevelEndTest, AWinShowsItsRaysAfterTheWaitAndOkLeavesWithTheLifeBack) {
    begin("win_last_turn.save");
    play(test::cells_parse("0,0 1,0 2,0"));
    EXPECT_TRUE(core().is_end_game);
    // The back key during the wait does nothing: the win stands.
    input.key_down(SDLK_ESCAPE);
    runtime.step_frame();
    input.key_up(SDLK_ESCAPE);
    o_ui_pop_up_window* win = wait_pop_up();
    ASSERT_TRUE(win);
    EXPECT_EQ(header_of(win), "Congratulations!");
    EXPECT_NE(static_cast<int>(win->button_style) & pop_up_style_starburst, 0);
    EXPECT_EQ(runtime.count<o_ui_pop_up_window>(), 1);
    answer(0);
    leave_level();
    // Result 0 is a win, 1 a loss and 2 a leave that costs no life; the win turns 4 lives into 5.
    EXPECT_EQ(tab().last_level_result, 0);
    EXPECT_EQ(player_lives, 5);
    ASSERT_EQ(puzzle_progression_events.size(), 1u);
    const Value& event = puzzle_progression_events[0];
    EXPECT_EQ(event[0], "test.1");
    EXPECT_EQ(event[5], 1);     // turns used
    EXPECT_EQ(event[7], true);  // won
    EXPECT_EQ(event[8], 0);     // coins spent
}

TEST_F(LevelEndTest, ExtraTurnsCostNineCoinsAndShortCoinsOpenTheShopThenTheOfferComesBack) {
    // One coin short of the price, so that "Yes" leads to the shop and not to a purchase.
    player_coins = 8;
    begin();
    use_every_turn();
    o_ui_pop_up_window* loss = wait_pop_up();
    ASSERT_TRUE(loss);
    EXPECT_EQ(header_of(loss), "Out of moves!");
    EXPECT_EQ(loss->text, "Buy 5 moves for \u20b59?");
    answer(1);  // "Yes" with 8 coins
    runtime.step_frame();
    EXPECT_TRUE(runtime.exists_kind<o_ui_menu_shop>());
    for (o_ui_menu_shop* shop : runtime.all<o_ui_menu_shop>())
        runtime.destroy(shop);
    player_coins = 9;
    ASSERT_TRUE(wait_pop_up(120)) << "the offer comes back once the shop has gone";
    answer(1);
    // 9 - 9 leaves no coins, and with both turns used up the 5 bought are all that remain. The
    // purchase also clears the end flag, which puts the board back in play.
    EXPECT_EQ(player_coins, 0);
    EXPECT_FALSE(core().is_end_game);
    EXPECT_EQ(core().remain_turns, 5);
    EXPECT_EQ(dots_statistic_get(3), 9);
    // The coins spent sit in the fourth place of the level's saved row, the same slot 3 that
    // dots_statistic_get reads.
    EXPECT_EQ(file_get_value(save_file_game_statistic, "test.1", undefined), Value::array({0, 0, 0, 9}));
    ASSERT_EQ(puzzle_product_purchases.size(), 1u);
    EXPECT_EQ(puzzle_product_purchases[0][0], "add_turns_1");
    // No pop-up while turns are left.
    for (int frame = 0; frame < 120; ++frame)
        runtime.step_frame();
    EXPECT_FALSE(runtime.exists_kind<o_ui_pop_up_window>());
}

TEST_F(LevelEndTest, TheFourthPurchaseIsReportedAsTheThirdAndTheEventKeepsTheFirstPurchasesGoals) {
    player_coins = 100;
    begin();
    use_every_turn();
    // Read before the first purchase, as the play inside the loop collects more red; the event can
    // match this number only if the goals were kept from that purchase.
    const double red_then = dots_goal_get_progress("r");
    for (int purchase = 1; purchase <= 4; ++purchase) {
        // A purchase clears the end flag, so it is set again by hand instead of playing out five
        // turns to the next loss.
        core().is_end_game = true;
        dots_additional_turns();
        if (purchase == 1)
            play(test::cells_parse("1,0 2,0"));  // more red after the goals were recorded
    }
    ASSERT_EQ(puzzle_product_purchases.size(), 4u);
    EXPECT_EQ(puzzle_product_purchases[2][0], "add_turns_3");
    EXPECT_EQ(puzzle_product_purchases[3][0], "add_turns_3");
    // Four purchases at 9 coins take 36 from 100, and at 5 turns apiece they make the 20 extra
    // turns of the event. Only the number in the product's name stops at 3.
    EXPECT_EQ(player_coins, 64);
    dots_go_to_editor(1, true);
    ASSERT_EQ(puzzle_progression_events.size(), 1u);
    const Value& event = puzzle_progression_events[0];
    EXPECT_EQ(event[6], 20);   // extra turns
    EXPECT_EQ(event[8], -1);   // not won
    EXPECT_EQ(event[12][0], red_then);
}

TEST_F(LevelEndTest, TheExitAsksAfterATurnAndLeavesWithTwoBeforeOneOrWithEndlessLives) {
    struct Case {
        const char* name;
        bool play_a_turn;
        bool endless;
        bool asks;
        int result;
    };
    const Case cases[] = {
        {"before a turn", false, false, false, 2},
        {"after a turn", true, false, true, 1},
        {"endless lives", true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_is_endless_lives = c.endless;
        // Emptied for each case, or the result of the case before would still stand if this one
        // wrote none.
        tab().last_level_result = engine::noone;
        begin();
        if (c.play_a_turn)
            play(test::cells_parse("0,1 1,1"));
        dots_try_exit();
        runtime.step_frame();
        if (c.asks) {
            o_ui_pop_up_window* exit = wait_pop_up();
            ASSERT_TRUE(exit);
            EXPECT_EQ(header_of(exit), "Exit?");
            answer(1);
        }
        leave_level();
        EXPECT_FALSE(is_in_mini_game());
        EXPECT_EQ(tab().last_level_result, c.result);
    }
}

TEST_F(LevelEndTest, ALevelIsLeftOnceAndItsWaitingPopUpsGoWithIt) {
    begin();
    use_every_turn();
    ASSERT_TRUE(wait_pop_up());
    dots_go_to_editor(1);
    // The second call claims a win after the loss; it must neither change the result nor add a
    // second event.
    dots_go_to_editor(0);
    runtime.step_frame();
    EXPECT_EQ(tab().last_level_result, 1);
    EXPECT_EQ(puzzle_progression_events.size(), 1u);
    for (int frame = 0; frame < 60; ++frame)
        runtime.step_frame();
    EXPECT_FALSE(runtime.exists_kind<o_ui_pop_up_window>());
    EXPECT_EQ(tab().last_level_result, 1);
}

TEST_F(LevelEndTest, TheDebugWinCountsOnlyInDebugMode) {
    begin();
    auto* win = runtime.find_as<o_radio_button>(core().debug_win_button);
    ASSERT_TRUE(win);
    win->is_true = true;
    input.key_down(SDLK_w);
    // The button is on and the key is down, yet without debug mode neither counts.
    EXPECT_FALSE(dots_is_win());
    debug_is_debug_mode = true;
    EXPECT_TRUE(dots_is_win());
    input.key_up(SDLK_w);
    EXPECT_TRUE(dots_is_win());
    win->is_true = false;
    EXPECT_FALSE(dots_is_win());
}

TEST_F(LevelEndTest, ABoardWithoutMovesEndsInTheNoMovesPopUpAloneAndItsOkIsALoss) {
    begin("no_moves.save");
    // No turn is played: begin alone brings the board to its end.
    EXPECT_TRUE(core().is_end_game);
    o_ui_pop_up_window* none = wait_pop_up();
    ASSERT_TRUE(none);
    // The pending loss shows no second pop-up behind it.
    for (int frame = 0; frame < 120; ++frame)
        runtime.step_frame();
    EXPECT_EQ(runtime.count<o_ui_pop_up_window>(), 1);
    EXPECT_EQ(header_of(none), "No moves");
    // The answer's number is only the button's place: 0 is OK here as on the win pop-up, but this
    // one leaves with result 1.
    answer(0);
    leave_level();
    EXPECT_EQ(tab().last_level_result, 1);
    EXPECT_FALSE(runtime.exists_kind<o_ui_pop_up_window>());
}

TEST_F(LevelEndTest, StatisticsAccumulatePerSubLevelAndTheCleanKeepsTheFilesOwnKeys) {
    file_set_value(save_file_game_statistic, "in_app_is_paying_player", true);
    // A text stands where the level's row of four numbers belongs; it reads as 0, and the first
    // change replaces it with a full row.
    file_set_value(save_file_game_statistic, "test.1", "broken");
    begin();
    EXPECT_EQ(dots_statistic_get(3), 0);
    dots_statistic_change(1, 1);
    // One count in slot 1 also puts 5 into slot 3, the coins, which is why the later 9 brings it
    // to 14.
    EXPECT_EQ(file_get_value(save_file_game_statistic, "test.1", undefined), Value::array({0, 1, 0, 5}));
    dots_statistic_change(3, 9);
    EXPECT_EQ(file_get_value(save_file_game_statistic, "test.1", undefined), Value::array({0, 1, 0, 14}));
    file_set_value(save_file_game_statistic, "test.2", Value::array({1, 2}));
    file_set_value(save_file_game_statistic, "3.1", Value::array({1, 2, 3, 4}));
    dots_statistic_clean();
    EXPECT_TRUE(is_undefined(file_get_value(save_file_game_statistic, "3.1", undefined)));
    EXPECT_EQ(file_get_value(save_file_game_statistic, "in_app_is_paying_player", undefined), true);
}

}  // namespace
}  // namespace tolvane
