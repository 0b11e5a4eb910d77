// The level tab: page turns by drag and button, what a tap on a level does, and the results of a
// played level.
#include <gtest/gtest.h>

#include "core/network/online_status.h"
#include "engine/platform/network.h"
#include "level_tab_fixture.h"
#include <filesystem>
#include <fstream>
#include <iterator>

#include "progression/shop.h"
#include "progression/level_tab.h"
#include "progression/special_offers.h"
#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/startup/startup_globals.h"
#include "localisation/language_interface.h"
#include "shell/strips.h"
#include "shell/tab_bar.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_end.h"
#include "puzzle/sprite_settings.h"
#include "shell/debug_widgets.h"
#include "shell/sheets.h"
#include "services/ads_video_state.h"
#include "services/services_globals.h"
#include "shell/screen_transitions.h"

namespace tolvane::testing {
namespace {

// The drag runs in ten steps, so 103 px is 10.3 px a frame, and the distance the tab measures ends
// 12.36 px short of the finger's travel. The cases sit on either side of the 90 px limit for that
// step count, so changing the steps means working out new distances.
TEST_F(LevelTabTest, ADragTurnsThePageOnlyBeyondNinetyPixelsAfterTheLastEasing) {
    struct Case {
        double move;
        int page;
    };
    // 103 px left measures 90.64 on release and turns; 102 measures 89.76 and eases back; a drag right
    // on page 0 has no page to go to.
    for (const Case c : {Case{-103, 1}, Case{-102, 0}, Case{200, 0}}) {
        SCOPED_TRACE(c.move);
        open_tab(3, true, 0);
        ASSERT_EQ(tab->current_level_group, 0);
        drag(400, 400, c.move, 10);
        EXPECT_EQ(tab->current_level_group, c.page);
        // 120 frames let the strip come to rest. Page n then lies at scroll -n * view_w, so page 1
        // is one view width to the left.
        frames(120);
        EXPECT_NEAR(tab->scroll, -c.page * view_w, 1);
        // Each case opens its own tab, and leaving this one alive would put two tabs under the
        // same finger.
        rt->destroy(tab);
    }
}

// The boundary is pinned in the finger's travel: 5 px still counts as a tap and 6 px does not. The
// single step makes the whole move in one frame between press and release.
TEST_F(LevelTabTest, ATapOnALevelAllowsLessThanFivePixelsOfDrag) {
    struct Case {
        double move;
        bool tapped;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.move);
        open_tab(1);
        map_of_progress[0][0] = 3;  // a full level answers with a pop-up
        drag(tab->icon_x(0, 0), tab->icon_y(0), c.move, 1);
        EXPECT_EQ(has_window("%net_level_compete_pop_up_caption%"), c.tapped);
        close_windows();
        rt->destroy(tab);
    }
}

TEST_F(LevelTabTest, PageButtonsShowOnlyWhereAPageLiesAndActOnceTheStripHasSettled) {
    open_tab(3, true, 0);
    EXPECT_FALSE(tab->switch_button_shown(0));
    EXPECT_TRUE(tab->switch_button_shown(1));
    // This is a copy, so the three taps below land on the same point whatever the tab does to its
    // own buttons. The first tap turns to page 1, the second is ignored and the third turns to
    // page 2.
    const level_tab_switch_button right = tab->list_of_switch_group_buttons[1];
    tap(right.x, right.y);
    EXPECT_EQ(tab->current_level_group, 1);
    // Mid-turn the buttons do not act.
    frames(3);
    // Guards the next check: if the strip had already settled after three frames, a tap that
    // changes nothing would prove nothing about turning.
    ASSERT_LT(tab->page_progress(), 0.9);
    tap(right.x, right.y);
    EXPECT_EQ(tab->current_level_group, 1);
    frames(120);
    tap(right.x, right.y);
    EXPECT_EQ(tab->current_level_group, 2);
    frames(120);
    // Page 2 is the last of three, so the buttons are now the reverse of page 0: left shown, right
    // hidden.
    EXPECT_TRUE(tab->switch_button_shown(0));
    EXPECT_FALSE(tab->switch_button_shown(1));
}

TEST_F(LevelTabTest, ALevelTapOpensWhatTheLevelAndThePlayerAllow) {
    struct Case {
        const char* name;
        bool debug, online;
        int slot, stars;
        std::array<int, 6> progress;
        double lives;
        bool endless;
        const char* window;  // "" none
        bool starts;
        bool lives_shop;
    };
    // Two pairs show what decides. With 0 lives the tap opens the shop sheet and no pop-up, while
    // the same 0 lives with the endless flag start the level. In "locked" only the first level has
    // a star, so slot 2, the third level, is still shut.
    const Case cases[] = {
        {"debug", true, true, 0, 0, {}, 5, false, "Debug", false, false},
        {"offline", false, false, 0, 0, {}, 5, false, "%menu_no_internet_pop_up_header%", false, false},
        {"locked", false, true, 2, 0, {1, 0, 0, 0, 0, 0}, 5, false, "%net_level_locked_pop_up_caption%", false, false},
        {"starts", false, true, 0, 0, {}, 5, false, "%net_level_goals_pop_up_caption_goal%", true, false},
        {"no lives", false, true, 0, 0, {}, 0, false, "", false, true},
        {"endless, 0 lives", false, true, 0, 0, {}, 0, true, "%net_level_goals_pop_up_caption_goal%", true, false},
        {"full, last list", false, true, 0, 3, {3, 0, 0, 0, 0, 0}, 5, false, "%net_level_compete_pop_up_caption%",
         false, false},
    };
    // The cases that start a level need one to load, so the bytes of a puzzle fixture are stored
    // as level 1.1 in the save directory. Binary mode keeps them unchanged.
    std::ifstream fixture(TOLVANE_TEST_FIXTURES_DIR "/puzzle/settle_6x6.save", std::ios::binary);
    std::filesystem::create_directories(std::filesystem::path(save_dir) / "levels");
    put("levels/sentence_1.1.save", std::string(std::istreambuf_iterator<char>(fixture), {}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_tab(1);
        // The case's state goes in after open_tab, which itself unlocks lists, sets the hacked
        // status and runs frames.
        map_of_progress[0] = c.progress;
        debug_is_debug_mode = c.debug;
        is_online_strict = c.online;
        player_lives = c.lives;
        player_is_endless_lives = c.endless;
        // The endless flag is paired with a timer that ends after start_time. The other cases
        // clear it, so one case's timer does not reach the next.
        endless_live_timer = c.endless ? start_time + 1000 : noone;
        // Calls the tab's handler directly, with the tab as the current instance, so the case
        // tests the decision alone and not the finger or the position of the icon.
        rt->with_instance(tab->id(), [&](engine::Instance&) { tab->level_tap(0, c.slot); });
        // A named window only has to be among those standing, but an empty name demands that none
        // stands. The windows()[0] in the failure message is evaluated only when the check fails,
        // when the list has an entry.
        if (*c.window)
            EXPECT_TRUE(has_window(c.window)) << (windows().empty() ? "none" : windows()[0]);
        else
            EXPECT_TRUE(windows().empty()) << windows()[0];
        EXPECT_EQ(is_in_mini_game(), c.starts);
        EXPECT_EQ(rt->exists_kind<o_ui_menu_shop>(), c.lives_shop);
        // A level that was started must be left again, since the next case expects
        // is_in_mini_game() to be false unless it starts one itself.
        if (is_in_mini_game())
            dots_go_to_editor(2);
        // close_windows closes pop-ups, but the shop is a sheet of its own kind and is destroyed
        // by hand.
        for (auto* sheet : rt->all<o_ui_menu_shop>())
            rt->destroy(sheet);
        debug_is_debug_mode = false;
        close_windows();
        rt->destroy(tab);
        frames(60);
    }
    is_online_strict = true;
}

// Result 0 gives the life back (4 to 5), stores a claim and shows the reward pop-up. Result 1
// keeps the life (4 stays 4) and refreshes the notifications once, but with endless lives it does
// neither and stays silent. Result 2 gives the life back without a pop-up.
TEST_F(LevelTabTest, AResultIsHandledWithItsLifeAndPopUp) {
    struct Case {
        int result;
        bool endless, life_taken;
        int lives_after;
        const char* window;
        int refreshes;
    };
    const Case cases[] = {
        {0, false, true, 5, "%net_level_reward_pop_up_caption%", 0},
        {1, false, true, 4, "%net_level_loose_pop_up_caption%", 1},
        {1, true, false, 5, "", 0},
        {2, false, true, 5, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        open_tab(1);
        player_is_endless_lives = c.endless;
        endless_live_timer = c.endless ? start_time + 1000 : noone;
        // A taken life means the level has already cost one of five, so the count starts at 4.
        player_lives = c.life_taken ? 4 : 5;
        tab->is_life_taken = c.life_taken;
        tab->played_level_group = 0;
        tab->played_level_index = 0;
        // The counter is global, so it is zeroed to count only this case's refreshes.
        notification_queue_refresh_count = 0;
        menu_game_level_result(c.result);
        // Lives are settled inside the call and checked before a frame runs. The pop-up gets two
        // frames to appear.
        EXPECT_EQ(player_lives, c.lives_after);
        frames(2);
        if (*c.window)
            EXPECT_TRUE(has_window(c.window)) << (windows().empty() ? "none" : windows()[0]);
        else
            EXPECT_TRUE(windows().empty()) << windows()[0];
        EXPECT_EQ(notification_queue_refresh_count, c.refreshes);
        EXPECT_EQ(tab->result, noone);
        EXPECT_EQ(save_key_get(save_key_pending_claim, noone).is_array(), c.result == 0);
        // A claim lives in the save, not in the tab, so it would outlast the destroyed tab and
        // fail the next case's is_array check.
        save_key_set(save_key_pending_claim, noone);
        tab->win_window = noone;
        close_windows();
        rt->destroy(tab);
        frames(1);
    }
}

// Result 0 would normally store a claim and show the reward, but here played_level_group and
// played_level_index are left as a new tab has them. Only the life comes back.
TEST_F(LevelTabTest, AResultWithNoPlayedLevelOnlyGivesTheLifeBack) {
    open_tab(1);
    player_lives = 4;
    tab->is_life_taken = true;
    menu_game_level_result(0);
    frames(2);
    EXPECT_EQ(player_lives, 5);
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(save_key_get(save_key_pending_claim, noone).is_array());
}

TEST_F(LevelTabTest, TheThirdStarOffersTwoCoins) {
    // The stars are those held before the win: 0 or 1 bring one coin, and 2, where the win adds
    // the third star, brings two. The claim is read straight after the call, before any frame.
    for (const auto& [stars, coins] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
        open_tab(1);
        map_of_progress[0][0] = stars;
        tab->played_level_group = 0;
        tab->played_level_index = 0;
        menu_game_level_result(0);
        EXPECT_EQ(save_key_get(save_key_pending_claim, noone), Value::array({0, 0, coins})) << stars;
        save_key_set(save_key_pending_claim, noone);
        frames(2);
        tab->win_window = noone;
        close_windows();
        rt->destroy(tab);
        frames(1);
    }
}

// In debug mode the tab's "Sprites" opens the sprite settings over it; their "Back" gives the tab back.
TEST_F(LevelTabTest, TheSpritesDebugButtonOpensTheSpriteSettingsOverTheTab) {
    // Set before open_tab, so the tab is created and runs its first frame in debug mode.
    debug_is_debug_mode = true;
    o_menu_game& t = open_tab(1);
    auto* panel = rt->first<o_dots_sprite_settings>();
    ASSERT_TRUE(panel);
    // Buttons are placed by their corner, so half the size is added to reach the middle. A missing
    // button fails the check and yields (0, 0) instead of a null dereference.
    const auto centre = [&](engine::InstanceId id) {
        const auto* b = rt->find_as<o_button>(id);
        EXPECT_TRUE(b && b->visible);
        return b ? std::pair{b->x + b->width / 2, b->y + b->height / 2} : std::pair{0.0, 0.0};
    };
    // A scroll left over from earlier use. Without it the later check for 0 could pass on a panel
    // that never resets its scroll.
    panel->scroll = -30;
    const auto [sx, sy] = centre(t.tmp_sprite_settings);
    tap(sx, sy);
    frames(1);
    EXPECT_TRUE(panel->visible);
    EXPECT_EQ(panel->scroll, 0);
    EXPECT_FALSE(t.visible);
    EXPECT_FALSE(rt->find(t.tmp_sprite_settings)->visible);
    // Looked up only now because centre expects a visible button, and the panel has just been
    // opened.
    const auto [bx, by] = centre(panel->back_button);
    tap(bx, by);
    frames(1);
    EXPECT_FALSE(panel->visible);
    EXPECT_TRUE(t.visible);
    debug_is_debug_mode = false;
}

TEST_F(LevelTabTest, OwnerOnesTabIsBlankAndTakesNoInput) {
    open_tab(1);
    // The owner changes after the tab exists, so an open tab has to notice it. The level is set
    // full because a tap on it would otherwise answer with a pop-up, which makes the silence
    // meaningful.
    dc->current_player = 1;
    map_of_progress[0][0] = 3;
    const double scroll = tab->scroll;
    tap(tab->icon_x(0, 0), tab->icon_y(0));
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(tab->scroll, scroll);
}

// The corner buttons are tapped where a player's finger lands: the offer badge at the right edge, the
// camera at x 32, both on the line under the header.
double corner_y() {
    // With no bar the height falls back to 142, so without a banner the line is at 142 + 40 = 182.
    // A banner pushes it down by its own height.
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return (bar ? bar->height : 142) + 40 + ui_banner_get_height();
}

// An open promo wins over an offer: promo 1 with offer 15 opens the shop and no pop-up. Numbers
// outside the known ones, such as promo 5 and offer 16, open nothing.
TEST_F(LevelTabTest, TheOfferButtonOpensAPromoShopBeforeAnOpenOffer) {
    struct Case {
        const char* name;
        double promo;
        double offer;
        int shop;             // the promo shop it opens, or -1
        const char* caption;  // the offer pop-up's caption key, or ""
    };
    const Case cases[] = {
        {"promo 1 before offer 15", 1, 15, 1, ""},
        {"promo 2 before offer 44", 2, 44, 2, ""},
        {"offer 15", noone, 15, -1, "%special_offer_caption%"},
        {"offer 26", noone, 26, -1, "%special_offer_caption%"},
        {"offer 44", noone, 44, -1, "%last_offer_caption%"},
        {"nothing open", noone, noone, -1, ""},
        {"an unknown promo and offer", 5, 16, -1, ""},
    };
    engine::network_simulate(engine::NetworkSimulation::online);
    is_online_strict = is_online = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        promo_shop_enabled = c.promo;
        special_offer_number = c.offer;
        open_tab(1);
        tap(view_w - 40, corner_y());
        frames(5);
        const std::vector<o_ui_menu_shop*> shops = rt->all<o_ui_menu_shop>();
        if (c.shop >= 0) {
            ASSERT_EQ(shops.size(), 1u);
            // Both promo shops are the same kind of sheet, so the first product tells which
            // catalogue was opened.
            const std::optional<shop_catalogue> promo = shop_catalogue_of(c.shop);
            ASSERT_TRUE(promo && !promo->rows.empty() && !shops[0]->list_of_products.empty());
            EXPECT_EQ(shops[0]->list_of_products[0].product_id, promo->rows[0].product_id);
        } else {
            EXPECT_TRUE(shops.empty());
        }
        const std::vector<std::string> captions = windows();
        // Compares the whole list, so exactly one pop-up may stand. Its header is the looked-up
        // text, not the key, hence the call to language_interface_get_string.
        if (*c.caption)
            EXPECT_EQ(captions, std::vector<std::string>{language_interface_get_string(c.caption)});
        else
            EXPECT_TRUE(captions.empty());
        for (auto* sheet : shops)
            rt->destroy(sheet);
        close_windows();
        rt->destroy(tab);
        frames(60);
    }
    // Promo, offer and the simulated network are global, so they are put back for the tests that
    // follow.
    promo_shop_enabled = noone;
    special_offer_number = noone;
    engine::network_simulate(engine::NetworkSimulation::none);
}

// Being shown and being active are separate. Lists, payment and cooldown decide the first, a
// trusted clock and a loaded video the second, and a tap asks for the video only when both hold.
// The paying player's button is active but hidden, so the tap does nothing.
TEST_F(LevelTabTest, TheCameraButtonShowsFromFourListsForAPlayerWhoNeverPaid) {
    struct Case {
        const char* name;
        int lists;
        bool paying;
        bool cooldown;
        bool trusted;
        bool loaded;
        bool shown;
        bool asks;  // a tap asks for the camera's video
    };
    const Case cases[] = {
        {"three lists", 3, false, false, true, true, false, false},
        {"four lists", 4, false, false, true, true, true, true},
        {"a paying player", 4, true, false, true, true, false, false},
        {"in its cooldown", 4, false, true, true, true, false, false},
        {"no video loaded", 4, false, false, true, false, true, false},
        {"an untrusted clock", 4, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in_app_is_paying_player = c.paying;
        // Both branches act, so the cooldown case does not leave its timer running for the cases
        // after it.
        if (c.cooldown)
            time_camera_ads_cooldown_timer_set(600);
        else
            time_camera_ads_cooldown_timer_reset();
        // The loop never sets the clock back, so the untrusted case has to stay last in the table.
        if (!c.trusted)
            engine::clock_set_fixed(start_time + 3600);  // the device clock jumped: not trusted
        is_ads_loaded = c.loaded;
        // Zeroed for each case, so a 3 afterwards can only come from this case's tap.
        last_ads_type = 0;
        open_tab(c.lists);
        EXPECT_EQ(level_tab_camera_button_shown(), c.shown);
        EXPECT_EQ(level_tab_camera_button_active(), c.trusted && c.loaded);
        tap(60, corner_y());
        EXPECT_EQ(last_ads_type, c.asks ? 3 : 0);
        close_windows();
        rt->destroy(tab);
        frames(1);
    }
    in_app_is_paying_player = false;
    time_camera_ads_cooldown_timer_reset();
    is_ads_loaded = false;
}

}  // namespace
}  // namespace tolvane::testing
