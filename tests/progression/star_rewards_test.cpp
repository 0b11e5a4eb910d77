// The claim of a won level: the star, the coins and when the header shows them, the level it opens,
// the review request, a completed list's reward and the pop-ups of the last list, the falling stars.
#include <gtest/gtest.h>

#include "core/file_store.h"
#include "level_tab_fixture.h"
#include "support/analytics_rows.h"
#include "services/services_globals.h"
#include "shell/notifications.h"

namespace tolvane::testing {
namespace {

class StarRewardsTest : public LevelTabTest {
  protected:
    bool label(int place) {
        const Value labels = file_get_value(save_file_levels_new_label, "levels_new_label", undefined);
        return labels.is_array() && labels[static_cast<std::size_t>(place)] == Value(true);
    }
    void claim(int list, int slot, int coins) {
        rt->with_instance(tab->id(), [&](engine::Instance&) { game_reward_star(list, slot, coins); });
    }
};

TEST_F(StarRewardsTest, AClaimOpensTheLevelWhoseThresholdTheListReaches) {
    open_tab(1);
    const std::size_t earlier = analytics_payloads("next_level").size();
    auto opened = [&] {
        const std::vector<std::string> all = analytics_payloads("next_level");
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(earlier), all.end());
    };
    claim(0, 0, 1);  // the first star of the game opens level 2
    EXPECT_TRUE(label(1));
    EXPECT_TRUE(tab->map_of_levels[0][1].is_new);
    EXPECT_EQ(opened(), std::vector<std::string>{"[2]"});
    EXPECT_FALSE(has_window("%ask_review_caption%"));
    claim(0, 1, 1);
    claim(0, 0, 1);  // the third star of the list opens level 3, won in level 1
    EXPECT_TRUE(label(2));
    EXPECT_EQ(opened(), (std::vector<std::string>{"[2]", "[3]"}));
    // A claim on a full level books nothing and opens nothing again.
    map_of_progress[0][5] = 3;
    save_key_set(save_key_pending_claim, Value::array({0, 5, 1}));
    const double coins = player_coins;
    claim(0, 5, 1);
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_EQ(player_coins, coins);
    EXPECT_EQ(save_key_get(save_key_pending_claim, noone), noone);
}

TEST_F(StarRewardsTest, OnlyTheFirstStarOfLevelThreeAsksForAReview) {
    open_tab(1);
    map_of_progress[0] = {2, 1, 0, 0, 0, 0};
    for (const auto& [asks, step] : {std::pair{true, 0}, std::pair{false, 1}}) {
        claim(0, 2, 1);
        frames(200);
        EXPECT_EQ(has_window("%ask_review_caption%"), asks) << step;
        close_windows();
    }
}

TEST_F(StarRewardsTest, CoinsAreCreditedAtTheClaimAndShownWhenTheStarsLand) {
    open_tab(1);
    player_coins = 30;
    player_coins_deffered = 0;
    claim(0, 0, 2);
    EXPECT_EQ(player_coins, 32);
    EXPECT_EQ(player_coins_deffered, 2);
    EXPECT_EQ(tab->hidden_stars_index, 0);
    EXPECT_EQ(tab->number_of_collected_stars_old, 0);
    ASSERT_TRUE(rt->exists_kind<o_ui_reward_stars>());
    frames(o_ui_reward_stars::duration + 2);
    EXPECT_FALSE(rt->exists_kind<o_ui_reward_stars>());
    EXPECT_EQ(player_coins_deffered, 0);
    EXPECT_EQ(player_coins, 32);
    EXPECT_EQ(tab->hidden_stars_index, noone);
    EXPECT_TRUE(tab->is_level_group_complete_percent_scale_effect);
    // Leaving the tab during the fall still releases the held coins.
    claim(0, 0, 1);
    rt->destroy(tab);
    frames(2);
    EXPECT_FALSE(rt->exists_kind<o_ui_reward_stars>());
    EXPECT_EQ(player_coins_deffered, 0);
    EXPECT_EQ(player_coins, 33);
}

TEST_F(StarRewardsTest, AClaimWithoutTheTabStillBooksAndPaysOnce) {
    game_level_list_unlock(1);
    player_coins = 30;
    save_key_set(save_key_pending_claim, Value::array({0, 0, 1}));
    level_tab_pending_claim_run();
    level_tab_pending_claim_run();
    EXPECT_EQ(map_of_progress[0][0], 1);
    EXPECT_EQ(player_coins, 31);
    EXPECT_EQ(save_key_get(save_key_pending_claim, noone), noone);
}

TEST_F(StarRewardsTest, AStandingWinPopUpIsClaimedHoweverItGoes) {
    open_tab(1);
    player_coins = 30;
    tab->played_level_group = 0;
    tab->played_level_index = 0;
    menu_game_level_result(0);
    frames(2);
    ASSERT_TRUE(has_window("%net_level_reward_pop_up_caption%"));
    // The game is killed here: the next tab shows the pop-up again.
    restart();
    rt->port = {view_w, view_h};
    rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
    tab = rt->create<o_menu_game>(0, 0, 0);
    frames(2);
    ASSERT_TRUE(has_window("%net_level_reward_pop_up_caption%"));
    EXPECT_EQ(map_of_progress[0][0], 0);
    // Closed without its button (the back key): booked all the same, once.
    ui_close_pop_up(pop_up_every_window);
    frames(40);
    EXPECT_EQ(map_of_progress[0][0], 1);
    EXPECT_EQ(player_coins, 31);
    EXPECT_EQ(save_key_get(save_key_pending_claim, noone), noone);
    frames(100);
    EXPECT_EQ(map_of_progress[0][0], 1);
}

TEST_F(StarRewardsTest, AFullListPaysAtTheClaimAndTheLastListAnnouncesItsSixteenthStar) {
    struct Case {
        int list, open;
        int coins;
        double shots;
    };
    for (const Case c : {Case{0, 1, 10, 0}, Case{4, 5, 5, 1}}) {
        SCOPED_TRACE(c.list);
        open_tab(c.open);
        map_of_progress[static_cast<std::size_t>(c.list)] = {3, 3, 3, 3, 3, 2};
        player_coins = 30;
        player_boosters = {0, 0, 0};
        claim(c.list, 5, 2);
        EXPECT_EQ(player_coins, 30 + 2 + c.coins);
        EXPECT_EQ(player_boosters[1], c.shots);
        frames(200);
        EXPECT_TRUE(has_window("%net_collect_all_stars_completed_caption%"));
        close_windows();
        // Its button only shows the banners.
        EXPECT_EQ(player_coins, 30 + 2 + c.coins);
        rt->destroy(tab);
        frames(1);
    }
    // The last list at exactly 16, also for a star won in another list; a 17th does not.
    open_tab(6);
    map_of_progress[5] = {3, 3, 3, 3, 3, 0};
    claim(5, 5, 1);
    frames(100);
    EXPECT_TRUE(has_window("%net_level_collect_all_data_pop_up_caption%"));
    close_windows();
    claim(1, 0, 1);
    frames(100);
    EXPECT_TRUE(has_window("%net_level_collect_all_data_pop_up_caption%"));
    close_windows();
    claim(5, 5, 1);
    frames(100);
    EXPECT_FALSE(has_window("%net_level_collect_all_data_pop_up_caption%"));
}

TEST(RewardStars, FallFromFourAndLandAtOneAfterOnePointTwoSeconds) {
    EXPECT_DOUBLE_EQ(reward_stars_scale(0), 4);
    EXPECT_LT(reward_stars_scale(36), 4);
    EXPECT_GT(reward_stars_scale(36), 1);
    EXPECT_DOUBLE_EQ(reward_stars_scale(72), 1);
    EXPECT_DOUBLE_EQ(reward_stars_scale(100), 1);
}

}  // namespace
}  // namespace tolvane::testing
