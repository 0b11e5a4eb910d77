// Special offers and promo shops: the unlock and its delayed pop-up, replacing an open offer, the last
// offer without a time limit, the paying player's rule, the grant through a fake store with its banners,
// and the promo switch-on with the clock's timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "support/analytics_rows.h"
#include "core/clock/timers.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/startup/startup_globals.h"
#include "engine/input/input.h"
#include "engine/data/datetime.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "services/services_globals.h"
#include "services/store.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Exercises limited offers and promo shops by unlocking them directly, stepping frames and moving
// their end times by hand. The active offer and promo are globals mirrored in the "special" save
// group, so tests check both copies. Timers need a trusted clock: until trust_clock has run, an
// offer or promo can be active without one. Purchases go through a fake store that only records
// the request, and the grant follows when a test delivers a confirmed answer and steps frames.
class OfferStore : public Store {
  public:
    std::string price_text(const std::string&) override { return "$0.99"; }
    void purchase(const std::string& id) override { purchases.push_back(id); }
    void finish(const std::string&) override {}
    std::vector<std::string> purchases;
};

class OfferTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        is_network_connected = true;
        is_online_strict = true;
        language_interface_init(language_interface_locale_en);
        shop_scripts_register();
        store_install(&store);
        rt.create<o_ui_notification_controller>(0, 0, 0);
        player_init();
        // Set after player_init so that each test starts as a non-paying player with no offer and
        // no promo, whatever an earlier test left in these globals.
        in_app_is_paying_player = false;
        special_offer_number = noone;
        promo_shop_enabled = noone;
        store_set_answer_handler(shop_store_answer);
        store_controller_start();
    }
    void TearDown() override {
        store_install(nullptr);
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Until this runs, offer and promo timers are not started. The single frame is enough for the
    // controller to start those already due.
    o_time_controller* trust_clock() {
        auto* clock = rt.create<o_time_controller>(0, 0, 0);
        clock->control_time = engine::clock_device_datetime();
        frames(1);
        return clock;
    }
    o_ui_pop_up_window* shown_window() {
        for (o_ui_pop_up_window* w : rt.all<o_ui_pop_up_window>())
            if (w->has_appeared() && !w->is_closing())
                return w;
        return nullptr;
    }
    // Runs a whole purchase: the request, the store's confirmation and the two frames in which it
    // is granted.
    void take(const std::string& id, const std::string& transaction) {
        game_special_offer_buy_handler(id);
        store_deliver({id, "purchased", transaction});
        frames(2);
    }
    std::vector<std::string> banners() {
        std::vector<std::string> texts;
        for (o_ui_reward_notification* b : rt.all<o_ui_reward_notification>())
            texts.push_back(b->text);
        return texts;
    }
    // The default is 0 and not noone, so a test expecting noone proves that it was really written.
    double saved_offer() { return file_get_value("special", "special_offer_number", 0).get<double>(); }

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    OfferStore store;
};

TEST_F(OfferTest, AnUnlockedOfferShowsTwoSecondsLaterAndItsTimerStartsOnceTrusted) {
    game_special_offer_unlock(15);
    EXPECT_EQ(special_offer_number, 15);
    EXPECT_EQ(saved_offer(), 15);
    EXPECT_EQ(testing::analytics_names("custom").back(), "Special Offer 60%");
    // At 60 frames a second the two seconds end at frame 120, between the check at 100 and the one
    // at 160.
    frames(100);
    EXPECT_EQ(shown_window(), nullptr) << "not before two seconds";
    frames(60);
    ASSERT_NE(shown_window(), nullptr);
    EXPECT_EQ(shown_window()->header, language_interface_get_string("%special_offer_caption%"));
    EXPECT_EQ(shown_window()->number_of_choices, 2);
    EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists()) << "the clock is not trusted yet";

    trust_clock();
    ASSERT_TRUE(time_is_special_offer_cooldown_timer_exists());
    const double first = special_offer_cooldown_timer;
    // 86399 is one second under a day; the tolerance of 2 allows for the device clock moving while
    // the test runs.
    EXPECT_NEAR(engine::datetime_span_seconds(engine::clock_device_datetime(), first), 86399, 2);

    // 26 replaces 15 with a timer of its own; 44 has none.
    special_offer_cooldown_timer = engine::clock_device_datetime() + 0.5;  // half a day left
    game_special_offer_unlock(26);
    frames(1);
    EXPECT_EQ(special_offer_number, 26);
    // The old timer was cut to half a day, so an end time close to the first one shows that 26 got
    // a new timer and did not inherit the remainder. The margin of 0.01 day is 864 seconds.
    EXPECT_GT(special_offer_cooldown_timer, first - 0.01);
    game_special_offer_unlock(44);
    frames(2);
    EXPECT_EQ(special_offer_number, 44);
    EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists());
    // Not an offer level.
    game_special_offer_unlock(16);
    EXPECT_EQ(special_offer_number, 44);
}

TEST_F(OfferTest, AnExpiredOfferClosesAndAPayingPlayerGetsNoNewOneButTakesAnOpenOne) {
    trust_clock();
    game_special_offer_unlock(15);
    frames(1);
    // Date values count in days, so this puts the end 8.64 seconds in the past, and the next frame
    // closes the offer.
    special_offer_cooldown_timer = engine::clock_device_datetime() - 0.0001;
    frames(1);
    EXPECT_EQ(special_offer_number, noone);
    EXPECT_EQ(saved_offer(), noone);

    game_special_offer_unlock(26);
    // The flag is set only after 26 has opened, since it blocks new offers; the open one can still
    // be bought.
    in_app_is_paying_player = true;
    game_special_offer_unlock(44);
    EXPECT_EQ(special_offer_number, 26) << "a paying player opens no new offer";
    // Starting from a single life makes the refill to 5 visible.
    player_lives_change(1 - player_lives);
    const double coins = player_coins;
    take("special_offer_2.kestel", "t-26");
    EXPECT_EQ(player_lives, 5);
    EXPECT_EQ(player_coins, coins + 50);
    EXPECT_TRUE(player_is_endless_lives);
    // One second under an hour.
    EXPECT_EQ(player_endless_lives_duration, 3599);
    EXPECT_EQ(special_offer_number, noone) << "the badge goes";
    EXPECT_EQ(saved_offer(), noone);
    EXPECT_FALSE(time_is_special_offer_cooldown_timer_exists());
}

TEST_F(OfferTest, TheLastOfferIsPaidForBeforeAnythingAndQueuesItsThreeBannersInOrder) {
    game_special_offer_unlock(44);
    const double coins = player_coins;
    game_special_offer_buy_handler("special_offer_3.kestel");
    EXPECT_EQ(store.purchases, std::vector<std::string>{"special_offer_3.kestel"});
    frames(5);
    EXPECT_FALSE(in_app_is_paying_player) << "Buy alone pays nothing";
    EXPECT_EQ(player_coins, coins);
    store_deliver({"special_offer_3.kestel", "purchased", "t-44"});
    frames(2);
    EXPECT_TRUE(in_app_is_paying_player);
    EXPECT_EQ(player_coins, coins + 110);
    // Index 2 is the colour hit booster, as the second banner expected below confirms.
    EXPECT_EQ(player_boosters[2], 2);
    EXPECT_EQ(player_endless_lives_duration, 7199);
    // The order is part of the expectation: coins, then the booster, then endless lives. The coin
    // text also needs the plural word that fits 110.
    const std::vector<std::string> want = {
        language_interface_get_string("%coins_shop_reward_string%",
                                      {LanguageValue(110), LanguageValue(language_interface_get_plural_word(1, 110, 1))}),
        language_interface_get_string("%booster_color_hit_shop_reward_string%", 2),
        language_interface_get_string("%lives_shop_product_unlimited_reward_string%", 2)};
    EXPECT_EQ(banners(), want);
    frames(60);
    ASSERT_NE(shown_window(), nullptr);
    EXPECT_EQ(shown_window()->text, language_interface_get_string("%in_app_thanks%"));
}

TEST_F(OfferTest, EndlessLivesGrantedWhileTheyRunExtendThePeriod) {
    trust_clock();
    player_is_endless_lives_change(true, 3600);
    frames(1);
    ASSERT_TRUE(time_is_endless_live_timer_exist());
    const double before = endless_live_timer;
    take("special_offer_2.kestel", "t-ext");
    frames(1);
    // The span runs from the old end to the new one, so it measures only what the offer added. The
    // total is then about 3600 + 3599 = 7199 seconds, where a restarted period would give just
    // 3599.
    const double added = engine::datetime_span_seconds(before, endless_live_timer);
    EXPECT_NEAR(added, 3599, 2);
    EXPECT_NEAR(player_endless_lives_duration, 3600 + 3599, 2);
}

TEST_F(OfferTest, APromoReplacesTheOtherAndGetsItsTimerOnceTheClockIsTrusted) {
    // The second argument decides whether the shop opens at once. Only the second call passes
    // true, so exactly one shop is expected, with the x3 header.
    game_promo_shop_enable(1, false);
    game_promo_shop_enable(2, true);
    EXPECT_EQ(promo_shop_enabled, 2);
    EXPECT_EQ(file_get_value("special", "promo_shop_enabled", 0), Value(2));
    frames(2);
    ASSERT_EQ(rt.all<o_ui_menu_shop>().size(), 1u);
    EXPECT_EQ(rt.all<o_ui_menu_shop>()[0]->header, "x3 SALE!");
    // Passes the moment the timer was due while the clock is still untrusted. The promo must then
    // get its timer as soon as trust arrives, or it would never end.
    frames(promo_timer_delay_frames + 5);
    EXPECT_FALSE(time_is_promo_shop_timer_exists()) << "the clock was untrusted when it was due";
    trust_clock();
    EXPECT_TRUE(time_is_promo_shop_timer_exists()) << "not on for ever";
    promo_shop_timer = engine::clock_device_datetime() - 0.0001;
    frames(1);
    EXPECT_EQ(promo_shop_enabled, noone);
    EXPECT_EQ(file_get_value("special", "promo_shop_enabled", 0), Value(noone));
    // 5 is not a promo, so the call leaves everything off.
    game_promo_shop_enable(5, false);
    EXPECT_EQ(promo_shop_enabled, noone);
}

}  // namespace
}  // namespace tolvane
