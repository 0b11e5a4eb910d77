// The hacking screen of a newly opened list: the code's timeline, the tap that starts it, and what
// ends or interrupts it.
#include <gtest/gtest.h>

#include "level_tab_fixture.h"

namespace tolvane::testing {
namespace {

class LevelHackTest : public LevelTabTest {
  protected:
    // The assertion returns from this helper only; a calling test goes on after the failure.
    void start_hack() {
        tap(view_w / 2.0, 400);
        ASSERT_TRUE(tab->is_hack_in_process);
    }
};

// A digit is fixed every 60 ticks: none at tick 59, two at tick 150, all six from tick 360. The
// hack then runs on to about tick 480 before it ends.
TEST_F(LevelHackTest, TheCodeFillsInOneDigitASecondAndTheHackEndsAtEightSeconds) {
    open_tab(1, false);
    ASSERT_TRUE(has_window("%net_hack_pop_up_caption%"));
    close_windows();
    start_hack();
    const double r = tab->hack_one_symbol_duration;
    ASSERT_EQ(r, 60);
    std::string last_flicker = tab->hack_random_symbol;
    int repeats = 0;
    // The bound of 485 ticks ends the loop even if the hack never finishes, and the checks below
    // then fail instead of hanging.
    while (tab->is_hack_in_process && tab->hack_tick < 8 * r + 5) {
        const int tick = static_cast<int>(tab->hack_tick);
        const int fixed = static_cast<int>(tab->hack_password.size());
        EXPECT_EQ(fixed, std::min(6, tick / 60)) << tick;
        if (fixed < 6) {
            // Besides the fixed digits at most one flickering symbol may be shown.
            EXPECT_LE(tab->hack_password_displayed.size(), static_cast<std::size_t>(fixed + 1));
        }
        frames(1);
        // The flicker is sampled on every fifth tick while digits are missing. Tick 0 is skipped
        // because the counter is reset when the hack ends.
        if (tab->hack_tick == 0 || static_cast<int>(tab->hack_tick) % 5 != 0 || tab->hack_password.size() == 6)
            continue;
        repeats += tab->hack_random_symbol == last_flicker;
        last_flicker = tab->hack_random_symbol;
    }
    EXPECT_EQ(repeats, 0);
    EXPECT_FALSE(tab->is_hack_in_process);
    EXPECT_EQ(tab->hack_password.size(), 6u);
    EXPECT_TRUE(tab->is_level_group_was_hacked);
    EXPECT_TRUE(game_get_hacked_status());
    EXPECT_EQ(tab->hack_tick, 0);
    EXPECT_TRUE(has_window("%level_list_1_caption%"));
}

TEST_F(LevelHackTest, ATapOnAShownPageButtonTurnsThePageAndStartsNoHack) {
    open_tab(2, false, 0);
    close_windows();
    ASSERT_EQ(tab->current_level_group, 0);
    // A copy, so the coordinates used for the tap don't depend on what the page turn does to the
    // list.
    const level_tab_switch_button right = tab->list_of_switch_group_buttons[1];
    tap(right.x, right.y);
    EXPECT_EQ(tab->current_level_group, 1);
    EXPECT_FALSE(tab->is_hack_in_process);
    frames(120);
    // On the page turned to, the button is gone and a tap anywhere starts the hack.
    start_hack();
}

TEST_F(LevelHackTest, LeavingDuringAHackLeavesTheListUnhackedAndANewListStartsEmpty) {
    open_tab(1, false);
    close_windows();
    start_hack();
    // At 150 ticks two digits are fixed, so the tab is destroyed with a partly filled code.
    frames(150);
    rt->destroy(tab);
    frames(1);
    EXPECT_FALSE(game_get_hacked_status());
    tab = rt->create<o_menu_game>(0, 0, 0);
    frames(1);
    EXPECT_TRUE(has_window("%net_hack_pop_up_caption%"));
    EXPECT_TRUE(tab->hack_password_displayed.empty());
    close_windows();
    // A second list opened while the tab stays open.
    start_hack();
    while (tab->is_hack_in_process)
        frames(1);
    close_windows();
    // Unlocking takes a count of lists and switching takes an index from 0, so 2 and 1 mean the
    // same list.
    game_level_list_unlock(2);
    game_switch_level_group(1);
    frames(120);
    EXPECT_FALSE(tab->is_level_group_was_hacked);
    start_hack();
    // The first list's hack filled six digits in this same tab object, so starting again has to
    // empty them.
    EXPECT_TRUE(tab->hack_password.empty());
}

}  // namespace
}  // namespace tolvane::testing
