// The booster bar and the HUD: targeting by booster and cell, what a firing spends and counts, the
// stamp, the rings' pulse, the free unlocks, the goal strip's places and fading, the turn counter's
// warning.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/globals.h"
#include "play_test_support.h"
#include "progression/shop.h"
#include "puzzle/boosters.h"
#include "puzzle/hud.h"
#include "puzzle/statistics.h"
#include "shell/pop_up_painters.h"

namespace tolvane {
namespace {

using test::PlayBoardTest;

// flow_boosters, settled:
//   r g b r
//   g S g b      S stone
//   L r Q b      L red dot under a lock, Q red dot under a chain
//   b _ g r      _ space
class BoostersTest : public PlayBoardTest {
  protected:
    // The booster counts and unlock flags are globals, so they are set once per test, after the
    // base set-up. One shot of each booster makes a single firing visible as 1 going to 0.
    void SetUp() override {
        PlayBoardTest::SetUp();
        player_boosters = {1, 1, 1};
        player_is_booster_unlocked = {true, true, true};
    }
    // Globals outlive the fixture: without this reset the next test in the same process would
    // start with these shots and unlocks.
    void TearDown() override {
        player_is_booster_unlocked = {false, false, false};
        player_boosters = {0, 0, 0};
        PlayBoardTest::TearDown();
    }
    // A failed ASSERT returns from this helper only, not from the test that called it, so the test
    // body still runs on after a board that did not start.
    void begin() {
        ASSERT_TRUE(start("flow_boosters.save"));
        ASSERT_GT(settle(), 0);
        rest();
    }
    // Destroying the controller is followed by one step, so its clean-up is done before a test
    // counts what is left or calls begin() again for its next case.
    void end() {
        runtime.destroy(dots_core());
        runtime.step_frame();
    }
    // Dereferences without a check, so it may be called only between begin() and end().
    o_dots_core& core() { return *dots_core(); }
};

TEST_F(BoostersTest, EachBoosterFiresOnlyWhereItQualifiesAndNeverCountsATurn) {
    struct Case {
        int booster;
        int x, y;
        bool fires;
    };
    // Cells are column, then row from the top: 0,0 is a plain dot, 0,2 the locked one, 2,2 the
    // chained one, 1,1 the stone and 1,3 the space. Booster 0 takes plain and chained dots,
    // booster 1 the stone as well, booster 2 only the plain dot.
    const Case cases[] = {
        {0, 0, 0, true},  {0, 0, 2, false}, {0, 2, 2, true},  {0, 1, 1, false}, {0, 1, 3, false},
        {1, 0, 0, true},  {1, 0, 2, false}, {1, 2, 2, true},  {1, 1, 1, true},  {1, 1, 3, false},
        {2, 0, 0, true},  {2, 0, 2, false}, {2, 2, 2, false}, {2, 1, 1, false}, {2, 1, 3, false},
    };
    for (const Case& c : cases) {
        const std::string where = "booster " + std::to_string(c.booster) + " on " + std::to_string(c.x) + "," +
                                  std::to_string(c.y);
        begin();
        const double turns = dots_current_turn();
        // The entry accumulates over attempts: its growth is what this firing counted.
        const double uses = dots_statistic_get(c.booster), coins = dots_statistic_get(3);
        core().selected_booster = c.booster;
        EXPECT_EQ(dots_booster_fire(core(), c.x, c.y), c.fires) << where;
        const size_t b = static_cast<size_t>(c.booster);
        EXPECT_EQ(player_boosters[b], c.fires ? 0 : 1) << where;
        // -4 stands for no selection. A refused firing leaves the booster selected, so the player
        // can aim again.
        EXPECT_EQ(core().selected_booster, c.fires ? -4 : c.booster) << where;
        EXPECT_EQ(dots_statistic_get(c.booster) - uses, c.fires ? 1 : 0) << where;
        if (c.fires) {
            // Entry 3 of the statistics grows by the fired booster's own amount: firing booster 1
            // adds 5 to it and 1 to entry 1.
            constexpr std::array<double, 3> prices = {2, 5, 8};
            EXPECT_EQ(dots_statistic_get(3) - coins, prices[b]) << where;
            // The turn is compared only after the board has settled, so a turn counted late,
            // during the falling, would show up too.
            ASSERT_GT(settle(), 0) << where;
            EXPECT_EQ(dots_current_turn(), turns) << where;
        }
        // SetUp runs once per test, not once per case, and a case that fired has left its count at
        // 0.
        player_boosters = {1, 1, 1};
        end();
    }
}

TEST_F(BoostersTest, APointOutsideTheBoardTargetsNoCell) {
    begin();
    const double x0 = dots_grid_x_in_px(0), y0 = dots_grid_y_in_px(0);
    struct Case {
        double dx, dy;
        std::optional<std::pair<int, int>> cell;
    };
    // A cell reaches from 38 pixels before its centre up to, but not including, 38 after it: 4 *
    // 76 - 39 = 265 is still column 3, while 266 is off the board. The points at -39, -60 and -75
    // lie less than one cell outside, where a division that truncates toward zero would wrongly
    // give column or row 0.
    const Case cases[] = {
        {0, 0, std::pair{0, 0}},   {-38, -38, std::pair{0, 0}}, {-39, 0, std::nullopt}, {-75, 0, std::nullopt},
        {0, -39, std::nullopt},    {0, -60, std::nullopt},      {4 * 76 - 39, 0, std::pair{3, 0}},
        {4 * 76 - 38, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dots_booster_target_cell(core(), x0 + c.dx, y0 + c.dy), c.cell) << c.dx << "," << c.dy;
    end();
}

TEST_F(BoostersTest, TheRingsPulseInTheirRangeAndSettleWhenSwitchedOff) {
    begin();
    // The count below is the 16 cells less the locked dot, the chained dot, the stone and the
    // space.
    dots_booster_select_effect_enable(true);
    // Active, unchained dots and keys: every dot but the locked and the chained ones.
    EXPECT_EQ(runtime.count<o_effect_booster_select>(), 16 - 4);
    double low = 1, high = 0;
    for (int frame = 0; frame < 600; ++frame) {
        runtime.step_frame();
        // The first 121 frames are left out, so the rings' way up to their range does not lower
        // the measured minimum.
        if (frame > 120) {
            low = std::min(low, core().effect_booster_scale);
            high = std::max(high, core().effect_booster_scale);
        }
    }
    EXPECT_NEAR(low, 0.5225, 0.003);
    EXPECT_NEAR(high, 0.59375, 0.003);
    dots_booster_select_effect_enable(false);
    for (int frame = 0; frame < 120; ++frame)
        runtime.step_frame();
    EXPECT_NEAR(core().effect_booster_scale, 0.2, 0.003);
    EXPECT_EQ(runtime.count<o_effect_booster_select>(), 0);
    end();
}

TEST_F(BoostersTest, ThePressedShuffleWobblesTheUnlockedDotsUntilItIsPressedAgain) {
    begin();
    runtime.step_frame();
    const auto button = port_of(core().booster_pos_x[0], core().booster_pos_y);
    // Press and release each get a frame of their own, so the game sees both edges of the tap.
    const auto tap = [&] {
        input.press(button.first, button.second);
        runtime.step_frame();
        input.release(button.first, button.second);
        runtime.step_frame();
    };
    // Every dot trembles but the one under the lock.
    const auto trembling = [&] {
        size_t n = 0;
        for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
            n += dot->is_booster_shuffle_effect ? 1 : 0;
        return n;
    };
    const size_t dots = runtime.count<o_dots_dot>();
    tap();
    EXPECT_EQ(core().selected_booster, 0);
    EXPECT_EQ(trembling(), dots - 1);
    // The chained dot at 2,2 does wobble, unlike in the rings' test: the shuffle accepts a chained
    // dot and refuses only the locked one.
    for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
        EXPECT_EQ(dot->is_booster_shuffle_effect, !(dot->X == 0 && dot->Y == 2)) << dot->X << "," << dot->Y;
    for (int frame = 0; frame < 30; ++frame)
        runtime.step_frame();
    double strongest = 0;
    for (const o_dots_dot* dot : runtime.all<o_dots_dot>())
        strongest = std::max(strongest, dot->booster_shuffle_effect_strength);
    EXPECT_GT(strongest, 0.9);
    tap();
    EXPECT_EQ(core().selected_booster, -4);
    EXPECT_EQ(trembling(), 0u);
    // Selecting the shuffle and firing it stops the wobble too.
    tap();
    EXPECT_TRUE(dots_booster_fire(core(), 0, 0));
    EXPECT_EQ(trembling(), 0u);
    end();
}

TEST_F(BoostersTest, ABoughtBoosterBouncesItsButtonAndRollsItsCountUp) {
    begin();
    player_coins = 100;
    shop_buy_n_booster_shot(5, 11);
    // The one shot from SetUp plus the five bought.
    EXPECT_EQ(player_boosters[1], 6);
    EXPECT_EQ(core().booster_bounce_type, 1);
    // Here image_yscale carries the progress of the count's roll, from 0 at the purchase to 1 at
    // its end.
    EXPECT_EQ(core().image_yscale, 0);
    double peak = 0;
    std::vector<double> rolls;
    for (int frame = 0; frame < 120; ++frame) {
        runtime.step_frame();
        peak = std::max(peak, core().tween_booster_bounce_scale);
        rolls.push_back(core().image_yscale);
    }
    EXPECT_NEAR(peak, 0.92, 0.01);
    EXPECT_EQ(core().tween_booster_bounce_scale, 0);
    // A sorted record means the roll never steps back, even for one frame.
    EXPECT_TRUE(std::is_sorted(rolls.begin(), rolls.end()));
    EXPECT_EQ(rolls.back(), 1);
    end();
}

TEST_F(BoostersTest, ANewButtonStartsAtNothingAndTheGreetingsChoiceGrowsIt) {
    player_is_booster_unlocked = {true, false, true};
    begin();
    // Level "11" at turn 0 is the pairing that unlocks booster 1, the one left locked above.
    core().level_number = "11";
    dots_goal_set_progress("max_turns", 0);
    // A value other than 0 is planted first, so the 0 expected below proves that the unlock resets
    // the scale.
    core().tween_booster_shot_scale = 0.5;
    dots_booster_unlock_controller();
    EXPECT_TRUE(core().unlocked_boosters[1]);
    EXPECT_EQ(core().tween_booster_shot_scale, 0);
    o_ui_pop_up_window* window = ui_booster_unlock_pop_up(1);
    ASSERT_NE(window, nullptr);
    window->fire(0);
    double peak = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.step_frame();
        peak = std::max(peak, core().tween_booster_shot_scale);
    }
    // The growth overshoots full size before it rests at exactly 1.
    EXPECT_GT(peak, 1);
    EXPECT_EQ(core().tween_booster_shot_scale, 1);
    end();
}

TEST_F(BoostersTest, AShotBurstGrowsAndFadesThenGoesAndTheControllerTakesTheRingsWithIt) {
    begin();
    auto* burst = runtime.create<o_effect_booster_shot>(100, 100, -4);
    // The id is kept because the burst is destroyed later in the test, after which the pointer
    // must not be read.
    const engine::InstanceId id = burst->id();
    EXPECT_EQ(burst->image_xscale, 0.35);
    EXPECT_EQ(burst->image_alpha, 1);
    for (int frame = 0; frame < 24; ++frame)
        runtime.step_frame();
    EXPECT_GT(burst->image_xscale, 0.35);
    EXPECT_LT(burst->image_alpha, 1);
    for (int frame = 0; frame < 30; ++frame)
        runtime.step_frame();
    EXPECT_FALSE(runtime.exists(id));
    dots_booster_select_effect_enable(true);
    runtime.create<o_effect_booster_shot>(100, 100, -4);
    // Rings must exist before the controller goes, or the zero count after end() would prove
    // nothing.
    ASSERT_GT(runtime.count<o_effect_booster_select>(), 0);
    end();
    EXPECT_EQ(runtime.count<o_effect_booster_select>(), 0);
    EXPECT_EQ(runtime.count<o_effect_booster_shot>(), 0);
}

TEST_F(BoostersTest, TheStampWidensForTwoAndThreeFigures) {
    for (const auto& [count, frame] : {std::pair{0.0, 0}, {9.0, 0}, {10.0, 1}, {99.0, 1}, {100.0, 2}, {999.0, 2}})
        EXPECT_EQ(dots_booster_stamp_frame(count), frame) << count;
}

TEST_F(BoostersTest, AFreeUnlockComesOnItsLevelAtItsTurnAndOnlyOnce) {
    player_is_booster_unlocked = {false, false, false};
    player_boosters = {0, 0, 0};
    begin();
    struct Case {
        const char* level;
        double turns;
        std::array<bool, 3> unlocked;
    };
    // The cases share one board and their unlocks add up, so their order matters: each expected
    // row includes the boosters gained by the rows before it. Levels "9" and "12" are also tried
    // one turn early.
    const Case cases[] = {
        {"9", 1, {false, false, false}}, {"9", 2, {true, false, false}}, {"12", 4, {true, false, false}},
        {"12", 5, {true, false, true}},  {"11", 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        core().level_number = c.level;
        dots_goal_set_progress("max_turns", c.turns);
        dots_booster_unlock_controller();
        EXPECT_EQ(player_is_booster_unlocked, c.unlocked) << c.level << " at " << c.turns;
    }
    // Each unlock brings three shots, counted from the zeros set at the start.
    EXPECT_EQ(player_boosters, (std::array<double, 3>{3, 3, 3}));
    // A replay of a level whose booster is unlocked gives nothing more.
    core().level_number = "9";
    dots_goal_set_progress("max_turns", 2);
    dots_booster_unlock_controller();
    EXPECT_EQ(player_boosters[0], 3);
    EXPECT_EQ(core().unlocked_boosters, (std::array<bool, 3>{true, true, true}));
    end();
}

TEST_F(BoostersTest, AReachedGoalFadesInFourFramesAndTheCounterWarnsFromFiveTurnsLeft) {
    begin();
    // Each call moves the alpha 0.3 toward its target, and the last step stops at 0 instead of
    // passing it: 1, 0.7, 0.4, 0.1, 0. Rounding to one decimal hides the binary remainder.
    core().map_of_goal_alpha_target["r"] = 0;
    std::vector<double> alphas;
    for (int frame = 0; frame < 5; ++frame) {
        dots_goal_strip_fade(core());
        alphas.push_back(std::round(core().map_of_goal_alpha["r"] * 10) / 10);
    }
    EXPECT_EQ(alphas, (std::vector<double>{0.7, 0.4, 0.1, 0, 0}));

    // 20 turns: the warning comes on with 5 left, and goes when extra turns lift it above 5.
    for (int used = 1; used <= 15; ++used) {
        dots_next_turn(core());
        // The edge is exact: 14 turns used leave 6 and no warning, 15 leave 5 and switch it on.
        EXPECT_EQ(core().is_turns_counter_enabled, 20 - used <= 5) << used;
    }
    // One pulse every 2 s: up to 1.3 a second after the last, then back.
    double peak = 0;
    for (int frame = 0; frame < 120; ++frame) {
        runtime.step_frame();
        peak = std::max(peak, core().tween_turns_counter_scale);
    }
    EXPECT_NEAR(peak, 1.3, 0.01);
    // The limit becomes 25 and the next call uses the 16th turn, which leaves 9. The scale must be
    // back at 1 at once, as no frame is stepped in between.
    dots_goal_add("max_turns", 5);
    dots_next_turn(core());
    EXPECT_FALSE(core().is_turns_counter_enabled);
    EXPECT_EQ(core().tween_turns_counter_scale, 1);
    end();
}

TEST(GoalStrip, GoalsShareFourHundredPixelsCentredOnTheView) {
    view_w = 720;
    EXPECT_EQ(dots_goal_strip_x(0, 1), 360);
    // Four goals get 400 / 4 = 100 pixels each, and each sits in the middle of its share: the
    // strip starts at 360 - 200 = 160, so the first is at 210.
    const double four[] = {210, 310, 410, 510};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dots_goal_strip_x(i, 4), four[i]) << i;
}

}  // namespace
}  // namespace tolvane
