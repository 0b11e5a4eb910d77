// The tab bar on the real dialogue controller (the story engine's fixture plot): the header's dress by
// tab and owner, the red dots, the coin counter, tab taps and the bar's arming, hiding, bad tabs and the
// exit question of the back key. Frames run without a drawing layer; the GUI is the port, 720 × 1280.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/scripts.h"
#include "localisation/language_interface.h"
#include "narrative/plot_blockers.h"
#include "narrative/story_engine_harness.h"
#include "phone/calls.h"
#include "progression/level_lists.h"
#include "progression/reward_tab.h"
#include "puzzle/sprite_settings.h"
#include "services/services_globals.h"
#include "shell/shell.h"

namespace tolvane::testing {
namespace {

class TabBarTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        if (HasFatalFailure())
            return;
        start();
        bar = rt->first<o_menu_top_and_bottom>();
        ASSERT_NE(bar, nullptr);
        vibration_tap_count = 0;
    }
    // The centre of tab i's touch column, on the bar.
    double tab_x(int tab) const { return (tab + 0.5) * bar->button_width; }
    double bar_y() const { return view_h - 50.0; }
    void tap(double x, double y) {
        input->press(x, y);
        frames(1);
        input->release(x, y);
        frames(1);
    }
    const header_button_record& lives() const {
        return ui_header_button_list(bar->id())->at(static_cast<std::size_t>(bar->header_button_demi_right));
    }
    const header_button_record& right() const {
        return ui_header_button_list(bar->id())->at(static_cast<std::size_t>(bar->header_button_right));
    }

    o_menu_top_and_bottom* bar = nullptr;
};

// Endless lives with fewer than five: both timers show, and the hh:mm:ss one ends a gap before the
// mm:ss one whatever its width; alone, each keeps its own place.
TEST(LifeTimerLefts, TheTwoTimersNeverOverlap) {
    struct Case {
        double coins;
        bool restore;
        double endless_width;
    };
    for (const Case& c : {Case{40, true, 70}, Case{40, true, 20}, Case{90, true, 110}, Case{40, false, 70}}) {
        const LifeTimerLefts lefts = ui_life_timer_lefts(c.coins, c.restore, c.endless_width);
        EXPECT_DOUBLE_EQ(lefts.restore, 640 - 127 - c.coins);
        if (c.restore) {
            EXPECT_LE(lefts.endless + c.endless_width + 12, lefts.restore) << c.endless_width;
        }
        EXPECT_LE(lefts.endless, 640 - 163 - c.coins);
        if (!c.restore || c.endless_width <= 24) {
            EXPECT_DOUBLE_EQ(lefts.endless, 640 - 163 - c.coins) << "moved without need";
        }
    }
}

TEST_F(TabBarTest, ItsFieldsAndTheMessagesTabAreThereFromItsCreation) {
    EXPECT_EQ(bar->active_menu, 0);
    EXPECT_EQ(bar->active_menu_label, "%menu_chats%");
    EXPECT_DOUBLE_EQ(bar->height, 100 + screen_shift_top);
    EXPECT_DOUBLE_EQ(bar->bottom_height, 100 + screen_shift_bottom);
    EXPECT_DOUBLE_EQ(bar->button_width, view_w / 5.0);
    EXPECT_DOUBLE_EQ(bar->icon_padding, (view_w / 5.0 - 55) / 2);
    EXPECT_NE(menu_chat_list(), nullptr);
    EXPECT_EQ(menu_get_label(3), "%menu_reward_full%");
    EXPECT_EQ(menu_get_label(7), "");
    frames(1);
    EXPECT_EQ(bar->player_coins_string, "\u20b530 +");
    EXPECT_EQ(bar->player_lives_string, "5/5 +");
    // Endless lives last while their timer runs.
    player_is_endless_lives = true;
    endless_live_timer = start_time + 1;
    frames(1);
    EXPECT_EQ(bar->player_lives_string, " \u221e   ");
    player_is_endless_lives = false;
    endless_live_timer = noone;
}

TEST_F(TabBarTest, TheHeaderIsDressedByTabAndOwner) {
    // The add button's label as the texts in force read it (a switch of owner may load them again).
    const Value add = "%chat_list_add_new_contact%";
    struct Case {
        int owner, tab;
        bool lives_visible;
        bool right_visible;
        int right_style;
        Value right_label;
        Value right_action;
    };
    const Value coins = "player_coins_string";
    const Value add_contact = Value::array({"ui_add_contact_create"});
    const Case cases[] = {
        {2, 0, false, true, 4, add, add_contact}, {2, 1, false, true, 132, coins, 10},
        {2, 2, true, true, 132, coins, 10},       {2, 3, true, true, 132, coins, 10},
        {2, 4, false, false, 132, coins, 10},     {1, 0, false, true, 4, add, add_contact},
        {1, 1, false, true, 132, coins, 10},      {1, 2, false, false, 132, coins, 10},
        {1, 3, true, true, 132, coins, 10},       {1, 4, false, false, 132, coins, 10},
    };
    for (const Case& c : cases) {
        dc->current_player = c.owner;
        // From another tab, so that the switch is made.
        menu_go_to(c.tab == 1 ? 0 : 1);
        ASSERT_TRUE(menu_go_to(c.tab));
        const std::string where = "owner " + std::to_string(c.owner) + ", tab " + std::to_string(c.tab);
        EXPECT_EQ(lives().visible, c.lives_visible) << where;
        if (c.lives_visible) {
            EXPECT_EQ(lives().style, 896) << where;
            EXPECT_EQ(lives().label, "player_lives_string") << where;
            EXPECT_EQ(lives().action, 11) << where;
        }
        EXPECT_EQ(right().visible, c.right_visible) << where;
        EXPECT_EQ(right().style, c.right_style) << where;
        EXPECT_EQ(right().label, c.right_label == add
                                     ? Value(language_interface_get_string("%chat_list_add_new_contact%"))
                                     : c.right_label)
            << where;
        EXPECT_EQ(right().action, c.right_action) << where;
        EXPECT_EQ(bar->active_menu_label, menu_get_label(c.tab)) << where;
    }
}

TEST_F(TabBarTest, EachTabMakesItsOwnScreenAndOnlyThat) {
    const auto screens = [this] {
        return std::vector<int>{rt->count<o_menu_chat_list>(), rt->count<o_menu_calls>(),
                                rt->count<o_menu_game>(), rt->count<o_menu_reward>(),
                                rt->count<o_menu_settings>()};
    };
    for (int tab : {1, 2, 3, 4, 0}) {
        ASSERT_TRUE(menu_go_to(tab));
        std::vector<int> expected(5, 0);
        expected[static_cast<std::size_t>(tab)] = 1;
        EXPECT_EQ(screens(), expected) << tab;
    }
    // Tabs outside the five, as a deeplink might carry them, change nothing.
    for (int tab : {-4, -1, 5, 99}) {
        EXPECT_FALSE(menu_go_to(tab)) << tab;
        EXPECT_EQ(bar->active_menu, 0);
        EXPECT_EQ(rt->count<o_menu_chat_list>(), 1);
    }
    EXPECT_FALSE(menu_go_to(0));  // already active
}

TEST_F(TabBarTest, RedDotsFollowTheBlockersAndTheRewardButNeverTheActiveTab) {
    struct Case {
        bool blocked, reward_free;
        int active;
        std::vector<bool> dots;  // messages, calls, Internet, reward, settings
    };
    const Case cases[] = {
        {true, true, 0, {false, false, true, true, false}},
        {true, true, 2, {false, false, false, true, false}},
        {true, true, 3, {false, false, true, false, false}},
        {false, true, 0, {false, false, false, true, false}},
        {false, true, 1, {true, false, false, true, false}},
        {false, false, 1, {true, false, false, false, false}},
        {true, false, 4, {false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        dc->collected_stars_goal = c.blocked ? 5 : 0;
        reward_cooldown_timer = c.reward_free ? noone : 46001.0;
        for (int owner : {2, 1}) {
            dc->current_player = owner;
            for (int tab = 0; tab < menu_tab_count; ++tab) {
                const bool expected = owner == 2 && c.dots[static_cast<std::size_t>(tab)];
                EXPECT_EQ(menu_red_dot_is_shown(tab, c.active), expected)
                    << "owner " << owner << ", active " << c.active << ", tab " << tab;
            }
        }
    }
    dc->collected_stars_goal = 0;
    reward_cooldown_timer = noone;
}

TEST_F(TabBarTest, TheRedDotsPulseBetweenOneAndOnePointFourSevenTenthsOfASecondEachWay) {
    // The pulse starts with the bar; the harness's first frames have run none of it yet.
    EXPECT_DOUBLE_EQ(bar->tween_red_dot_scale, 1);
    frames(42);
    EXPECT_NEAR(bar->tween_red_dot_scale, 1.4, 1e-9);
    frames(21);
    EXPECT_NEAR(bar->tween_red_dot_scale, 1.2, 1e-9);  // quintic in-out is half way at half time
    frames(21);
    EXPECT_NEAR(bar->tween_red_dot_scale, 1, 1e-9);
    frames(42);
    EXPECT_NEAR(bar->tween_red_dot_scale, 1.4, 1e-9);
}

TEST_F(TabBarTest, TheCoinCounterRollsNinetyPercentInTwentyTwoStepsAndArrivesAfterFiftyOne) {
    frames(1);
    ASSERT_DOUBLE_EQ(bar->player_coins_smooth, 30);
    player_coins = 130;
    int steps = 0;
    while (bar->player_coins_smooth - 30 < 90) {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 22);
    while (bar->player_coins_string != "\u20b5130 +") {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 51);
    // Coins held back stay off the counter until the next tab switch lets them go.
    player_coins_deffered = 50;
    frames(120);
    EXPECT_EQ(bar->player_coins_string, "\u20b580 +");
    menu_go_to(1);
    EXPECT_DOUBLE_EQ(player_coins_deffered, 0);
    player_coins = 30;
}

TEST_F(TabBarTest, ATapOnTheActiveTabDoesNothingAndOneOnAnotherSwitchesWithAHaptic) {
    const engine::InstanceId chats = menu_chat_list()->id();
    tap(tab_x(0), bar_y());
    EXPECT_EQ(vibration_tap_count, 0);
    EXPECT_TRUE(rt->exists(chats)) << "the active tab's screen was made again";
    tap(tab_x(3), bar_y());
    EXPECT_EQ(vibration_tap_count, 1);
    EXPECT_EQ(bar->active_menu, 3);
    EXPECT_EQ(rt->count<o_menu_reward>(), 1);

    // A press on one tab released on another takes the tab of the release.
    input->press(tab_x(1), bar_y());
    frames(1);
    EXPECT_EQ(bar->hovered_menu, 1);
    input->move(tab_x(4), bar_y());
    frames(1);
    EXPECT_EQ(bar->hovered_menu, 4);
    input->release(tab_x(4), bar_y());
    frames(1);
    EXPECT_EQ(bar->active_menu, 4);
    EXPECT_EQ(bar->hovered_menu, noone);
}

TEST_F(TabBarTest, AReleaseAnywhereDisarmsSoALaterDragOntoTheBarSwitchesNothing) {
    // Pressed on the bar, lifted above it.
    input->press(tab_x(2), bar_y());
    frames(1);
    EXPECT_TRUE(bar->is_mouse_pressed);
    input->move(tab_x(2), 600);
    frames(1);
    input->release(tab_x(2), 600);
    frames(1);
    EXPECT_FALSE(bar->is_mouse_pressed);
    // A scroll of the list that ends on the bar.
    input->press(tab_x(2), 600);
    frames(1);
    input->move(tab_x(2), bar_y());
    frames(1);
    input->release(tab_x(2), bar_y());
    frames(1);
    EXPECT_EQ(bar->active_menu, 0);
    EXPECT_EQ(vibration_tap_count, 0);
}

TEST_F(TabBarTest, UnderAModalScreenOrARewardedAdvertTheBarTakesNoTouchAndShowsNoHover) {
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    input->press(tab_x(2), bar_y());
    frames(1);
    EXPECT_EQ(bar->hovered_menu, noone);
    input->release(tab_x(2), bar_y());
    frames(1);
    EXPECT_EQ(bar->active_menu, 0);
    rt->destroy(window);

    is_ads_control_lock = true;
    tap(tab_x(2), bar_y());
    EXPECT_EQ(bar->active_menu, 0);
    is_ads_control_lock = false;
    tap(tab_x(2), bar_y());
    EXPECT_EQ(bar->active_menu, 2);
}

TEST_F(TabBarTest, AVisibleChatScreenOrALevelHidesTheBarAndItsBackKey) {
    setenv("TOLVANE_OS", "other", 1);
    auto* chat = rt->create<o_chat_message_list>(0, 0, 0);
    frames(1);
    EXPECT_FALSE(bar->visible);
    tap(tab_x(1), bar_y());
    EXPECT_EQ(bar->active_menu, 0);
    input->key_down(SDLK_ESCAPE);
    frames(1);
    input->key_up(SDLK_ESCAPE);
    EXPECT_FALSE(rt->exists_kind<o_ui_pop_up_window>());
    // The chat screen may take the back key itself and go back to the list: a fresh one, hidden, leaves
    // the bar showing.
    for (o_chat_message_list* open : rt->all<o_chat_message_list>())
        rt->destroy(open);
    frames(1);
    chat = rt->create<o_chat_message_list>(0, 0, 0);
    chat->visible = false;
    frames(1);
    EXPECT_TRUE(bar->visible);
    rt->destroy(chat);

    auto* level = rt->create<o_dots_core>(0, 0, 0);
    frames(1);
    EXPECT_FALSE(bar->visible);
    rt->destroy(level);
    frames(1);
    EXPECT_TRUE(bar->visible);
    unsetenv("TOLVANE_OS");
}

TEST_F(TabBarTest, TheBackKeyAsksWhetherToQuitAndYesEndsTheGame) {
    setenv("TOLVANE_OS", "other", 1);
    input->key_down(SDLK_ESCAPE);
    frames(1);
    input->key_up(SDLK_ESCAPE);
    const o_ui_pop_up_window* window = rt->first<o_ui_pop_up_window>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->header, language_interface_get_string("%exit_game_caption%"));
    EXPECT_EQ(window->text, language_interface_get_string("%exit_game_body%"));
    ASSERT_EQ(window->number_of_choices, 2);
    EXPECT_EQ(window->choices_array[0][0], language_interface_get_string("%pop_up_no%"));
    EXPECT_EQ(window->choices_array[0][1], 2);
    EXPECT_EQ(window->choices_array[1][1], 4);
    EXPECT_TRUE(script_exists(window->choices_array[1][2]));
    ASSERT_TRUE(run_until([&] { return window->is_showed; }, 60));
    rt->with_instance(window->id(),
                      [](engine::Instance& self) { static_cast<o_ui_pop_up_window&>(self).fire(1); });
    EXPECT_TRUE(rt->quit_requested());
    unsetenv("TOLVANE_OS");
}

}  // namespace
}  // namespace tolvane::testing
