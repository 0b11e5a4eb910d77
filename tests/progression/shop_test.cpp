// The shop: its catalogue, the gate on opening it, coin-priced lives and boosters with their
// confirmations, the video row, and real-money packs through a fake store (granted once a payment is
// confirmed, once per transaction, also after a restart).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "engine/runtime/clock.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "progression/shop_store_screen.h"
#include "services/ads_video_state.h"
#include "services/store.h"
#include "services/store_desktop.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Drives the shop end to end on a bare runtime: rows are pressed through the open shop's own
// handler script, pop-up choices are fired by index, and the store's answers are queued by hand.
// An answer reaches shop_store_answer only while frames are stepped, so each test alternates an
// action, some frames and a check of the balance, windows and saved values. The fake records
// requested purchases and finished transactions, which lets a test tell a request from a payment.
// The later fixture takes the fake away again to exercise the desktop store and its ledger.
class FakeStore : public Store {
  public:
    std::string price_text(const std::string& id) override { return id == "in_app_250_coins" ? "$3.99" : "$1"; }
    void purchase(const std::string& id) override { purchases.push_back(id); }
    void finish(const std::string& transaction) override { finished.push_back(transaction); }
    std::vector<std::string> purchases;
    std::vector<std::string> finished;
};

class ShopTest : public SaveDirTest {
  protected:
    // The order matters: the save directory comes before player_init, and the fake store and the
    // answer handler are in place before the store controller starts. The paying flag and
    // in_app_shop_type are globals that outlive a test, so they are set here rather than trusted
    // to be fresh.
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        is_network_connected = true;
        language_interface_init(language_interface_locale_en);
        shop_scripts_register();
        store_install(&fake);
        rt.create<o_ui_notification_controller>(0, 0, 0);
        player_init();
        in_app_is_paying_player = false;
        in_app_shop_type = noone;
        store_set_answer_handler(shop_store_answer);
        store_controller_start();
    }
    // Waiting answers are drained while the fake is still installed, because the handler may call
    // finish on it. Leaving them queued would let one test's payment reach the next test's player.
    void TearDown() override {
        while (store_answers_waiting() > 0)
            frames(1);
        store_install(nullptr);
        SaveDirTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // Gives the time controller a control time equal to the device time, then runs a frame so it
    // can act on it. Without this the cooldown has no readable time left and shows as ~~:~~:~~.
    void trust_clock() {
        auto* clock = rt.create<o_time_controller>(0, 0, 0);
        clock->control_time = engine::clock_device_datetime();
        frames(1);
    }
    std::vector<o_ui_menu_shop*> shops() { return rt.all<o_ui_menu_shop>(); }
    // The newest pop-up window, once shown.
    o_ui_pop_up_window* window() {
        // The walk goes from the back, so the latest window in the runtime's list wins, and one
        // that is already closing is passed over. The test is only for closing, not for having
        // appeared, so callers step enough frames first.
        const auto all = rt.all<o_ui_pop_up_window>();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (!(*it)->is_closing())
                return *it;
        return nullptr;
    }
    // Falls back to an empty text when no window is open, so a test can compare headers without
    // checking for null.
    std::string window_header() {
        o_ui_pop_up_window* w = window();
        return w ? value_to_text(w->header) : "";
    }
    // Presses the row of the open shop as its handler receives it.
    void press(const std::string& product_id) {
        // A fatal assertion leaves only this helper, not the test that called it, so the checks
        // after a failed press still run.
        ASSERT_FALSE(shops().empty());
        o_ui_menu_shop* shop = shops().back();
        for (const shop_product& row : shop->list_of_products)
            if (row.product_id == product_id) {
                // The handler script runs with the shop as the current instance, as it would from
                // a real press, and gets the row converted to a script value. The row comes from
                // the open shop's list, not from the catalogue, so it carries whatever price the
                // shop has filled in.
                rt.with_instance(shop->id(), [&](engine::Instance&) {
                    script_execute_array(Value::array({shop->shopping_handler, shop_product_to_value(row)}));
                });
                // Returning on the first match keeps the failure below for ids that no row has. It
                // also stops the loop from going on over a shop the handler has just begun to
                // close.
                return;
            }
        FAIL() << "no row " << product_id;
    }
    // Fires a choice of the newest window once it shows.
    void choose(int index) {
        // Sixty frames let the window appear before the choice is fired, and the forty after it
        // let the choice take effect and the window close. The index counts that window's own
        // choices: 0 is the OK of a grant note, 1 is the Yes of a coin purchase.
        frames(60);
        o_ui_pop_up_window* w = window();
        ASSERT_NE(w, nullptr);
        w->fire(index);
        frames(40);
    }
    // Destroys the objects directly instead of firing a choice, so nothing tied to an OK or a Yes
    // happens. The test of a pack bought from a booster shop depends on this: in_app_shop_type
    // must still be 5 afterwards.
    void close_everything() {
        for (o_ui_menu_shop* s : shops())
            rt.destroy(s);
        for (o_ui_pop_up_window* w : rt.all<o_ui_pop_up_window>())
            rt.destroy(w);
        frames(1);
    }
    // Delivery only queues the answer; the two frames let the store controller hand it to the
    // shop.
    void confirm(const std::string& product, const std::string& transaction) {
        store_deliver({product, "purchased", transaction});
        frames(2);
    }
    // The default of -1 tells a balance that was never saved from a saved balance of 0.
    double saved_coins() { return file_get_value("player", "player_coins", -1).get<double>(); }
    bool saved_paying() { return file_get_value("game_statistic", "in_app_is_paying_player", false) == Value(true); }

    // The runtime must stay declared before the input and the tweener: both take a reference to it
    // when built, and members are destroyed in reverse order, so it outlives them.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    FakeStore fake;
};

TEST(ShopCatalogue, EveryTypeHasItsHeaderRowsIdsIconsAndPrices) {
    struct row_case {
        std::string id;
        std::string sprite;
        double frame;
        Value quantity;
        Value price;
        double coins;  // granted through the store; -1 for a coin-priced row
    };
    struct type_case {
        int type;
        std::string header, handler, currency;
        std::vector<row_case> rows;
    };
    const std::string piles = "s_ui_shop_coins", icons = "s_ui_shop_products", boosters = "s_boosters";
    // A sale row's quantity is an array with the raised amount first and the ordinary one second.
    // For 110 coins that is 220 with 110 in the x2 shop and 330 with 110 in the x3 shop.
    const auto pair = [](const char* fresh, const char* old) { return Value::array({fresh, old}); };
    // Types 0 to 2 sell packs for real money, so their rows hold no price until the store supplies
    // one. Types 3 to 6 carry a number of coins, except the video row, whose price is noone.
    const type_case cases[] = {
        {0, "%coins_shop_caption%", "shop_handler_coins", "",
         {{"in_app_10_coins", piles, 0, "10", "", 10}, {"in_app_50_coins", piles, 1, "50", "", 50},
          {"in_app_110_coins", piles, 2, "110", "", 110}, {"in_app_250_coins", piles, 3, "250", "", 250},
          {"in_app_600_coins", piles, 4, "600", "", 600}, {"in_app_1250_coins", piles, 5, "1250", "", 1250}}},
        {1, "x2 SALE!", "shop_handler_coins", "",
         {{"in_app_10_coins", piles, 0, "10", "", 10}, {"in_app_50_coins", piles, 1, "50", "", 50},
          {"in_app_220_coins", piles, 4, pair("220", "110"), "", 220},
          {"in_app_500_coins", piles, 3, pair("500", "250"), "", 500},
          {"in_app_1200_coins", piles, 4, pair("1200", "600"), "", 1200},
          {"in_app_2500_coins", piles, 5, pair("2500", "1250"), "", 2500}}},
        {2, "x3 SALE!", "shop_handler_coins", "",
         {{"in_app_10_coins", piles, 0, "10", "", 10}, {"in_app_50_coins", piles, 1, "50", "", 50},
          {"in_app_330_coins", piles, 4, pair("330", "110"), "", 330},
          {"in_app_750_coins", piles, 3, pair("750", "250"), "", 750},
          {"in_app_1800_coins", piles, 4, pair("1800", "600"), "", 1800},
          {"in_app_3750_coins", piles, 5, pair("3750", "1250"), "", 3750}}},
        {3, "%lives_shop_caption%", "shop_handler_lives", "₵",
         {{"5_lives", icons, 0, "", 9, -1}, {"endless_lives", icons, 0, "", 69, -1},
          {"watch_video", icons, 0, "", noone, -1}}},
        {4, "%booster_shuffle_shop_caption%", "shop_handler_booster_shuffle", "₵",
         {{"1_shuffle", boosters, 0, "", 2, -1}, {"2_shuffle", boosters, 0, "", 50, -1}}},
        {5, "%booster_shot_shop_caption%", "shop_handler_booster_shot", "₵",
         {{"1_shot", boosters, 1, "", 5, -1}, {"2_shot", boosters, 1, "", 50, -1}}},
        {6, "%booster_color_hit_shop_caption%", "shop_handler_booster_color_hit", "₵",
         {{"1_color_hit", boosters, 2, "", 8, -1}, {"2_color_hit", boosters, 2, "", 50, -1}}},
    };
    for (const type_case& c : cases) {
        const std::optional<shop_catalogue> shop = shop_catalogue_of(c.type);
        // This and the row count below are fatal checks because the code after them dereferences
        // the catalogue and indexes its rows by the expected table.
        ASSERT_TRUE(shop) << c.type;
        EXPECT_EQ(shop->header, c.header);
        EXPECT_EQ(shop->handler, c.handler);
        EXPECT_EQ(shop->currency, c.currency);
        ASSERT_EQ(shop->rows.size(), c.rows.size()) << c.type;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const shop_product& row = shop->rows[i];
            const row_case& want = c.rows[i];
            EXPECT_EQ(row.product_id, want.id) << c.type << " row " << i;
            EXPECT_EQ(row.icon[0], want.sprite) << want.id;
            // The frame is not the row's position: in the two sale shops the third row uses frame
            // 4, the same as the fifth.
            EXPECT_EQ(row.icon[1], want.frame) << want.id;
            EXPECT_EQ(row.quantity, want.quantity) << want.id;
            EXPECT_EQ(row.price, want.price) << want.id;
            // Goods are looked up by product id alone, without the shop type. A confirmed payment
            // can therefore be granted when no shop is open, but an id must mean the same amount
            // in every shop that lists it.
            const std::optional<shop_goods> goods = shop_store_goods(want.id);
            if (want.coins < 0)
                EXPECT_FALSE(goods) << want.id << " is sold for coins, never through the store";
            else
                EXPECT_EQ(goods ? goods->coins : -1, want.coins) << want.id;
        }
    }
    // The sub-labels and the booster icons' scale.
    EXPECT_EQ(shop_catalogue_of(0)->rows[3].label[1], "%coins_shop_most_popular%");
    EXPECT_EQ(shop_catalogue_of(2)->rows[5].label[1], "%coins_shop_best_value%");
    EXPECT_EQ(shop_catalogue_of(5)->rows[1].label[1], "%coins_shop_best_value%");
    EXPECT_EQ(shop_catalogue_of(6)->rows[0].icon[2], 0.75);
    // The whole flags field is compared, so a further flag on the video row would fail here too.
    EXPECT_EQ(shop_catalogue_of(3)->rows[2].flags, shop_product_label_is_script);
    // Valid types run from 0 to 6, so these two probe the first value beyond each end.
    EXPECT_FALSE(shop_catalogue_of(7));
    EXPECT_FALSE(shop_catalogue_of(-1));
}

TEST_F(ShopTest, OpeningIsRefusedUnderTheGateOfflineAndForAnUnknownTypeButAPopUpsChoiceMayOpenOne) {
    struct Opener : engine::Instance {};
    EXPECT_EQ(shop_create(7), 0);
    // A type between two valid ones is refused, not rounded to a neighbour.
    EXPECT_EQ(shop_create(1.5), 0);
    is_network_connected = false;
    EXPECT_EQ(shop_create(0), 0);
    // The network has to be back before the next check, or the refusal under an open window would
    // pass for the wrong reason.
    is_network_connected = true;

    o_ui_pop_up_window* notice = ui_show_pop_up("Notice", "body", Value::array());
    EXPECT_EQ(shop_create(0), 0) << "another window is open";
    EXPECT_NE(shop_create(0, 3), 0) << "a delayed shop is not held by the gate";
    close_everything();

    // close_everything destroyed the earlier notice, so the pointer has to be taken from a new
    // window.
    notice = ui_show_pop_up("Notice", "body", Value::array());
    double opened = 0;
    // Running as the notice makes the only open window the caller itself, and the gate does not
    // count the caller.
    rt.with_instance(notice->id(), [&](engine::Instance&) { opened = shop_create(3); });
    EXPECT_NE(opened, 0) << "the window's own choice opens a shop";
    close_everything();
    notice = ui_show_pop_up("Notice", "body", Value::array());
    Opener* other = rt.create<Opener>(0, 0, 0);
    // Here the caller is an unrelated instance, so only the fourth argument can exempt the notice.
    rt.with_instance(other->id(), [&](engine::Instance&) { opened = shop_create(3, noone, noone, notice->id()); });
    EXPECT_NE(opened, 0) << "an except names the window that does not count";
}

TEST_F(ShopTest, ACoinPackIsGrantedOnlyOnceTheStoreConfirmsAndOncePerTransaction) {
    // player_coins_change takes a difference, so subtracting the current balance brings it to
    // exactly 30 whatever the player started with.
    player_coins_change(30 - player_coins);
    ASSERT_NE(shop_create(0), 0);
    frames(40);
    // Index 3 is in_app_250_coins, the one id for which the fake has a price of its own. Seeing
    // $3.99 and not $1 shows that the price was asked for by this row's id.
    EXPECT_EQ(shops().back()->list_of_products[3].price, "$3.99") << "the store's price shows before buying";
    press("in_app_250_coins");
    EXPECT_TRUE(shops().back()->is_closing());
    EXPECT_EQ(fake.purchases, std::vector<std::string>{"in_app_250_coins"});
    frames(5);
    EXPECT_EQ(player_coins, 30) << "nothing before the payment";
    EXPECT_FALSE(in_app_is_paying_player);

    confirm("in_app_250_coins", "t-1");
    // The balance goes from 30 to 280 and is saved at once, while the 250 stays deferred for the
    // counter on screen. Coins are thus owned before the player presses OK, and a restart in
    // between loses none.
    EXPECT_EQ(player_coins, 280);
    EXPECT_EQ(saved_coins(), 280);
    EXPECT_EQ(player_coins_deffered, 250) << "the counter waits for the OK";
    EXPECT_EQ(shop_granted_transactions(), std::vector<std::string>{"t-1"});
    EXPECT_EQ(fake.finished, std::vector<std::string>{"t-1"});
    EXPECT_TRUE(in_app_is_paying_player);
    EXPECT_TRUE(saved_paying());
    frames(60);
    EXPECT_EQ(window_header(), language_interface_get_string("%in_app_complete_pop_up_caption%"));

    // The transaction id, not the product, decides whether a payment is new. A repeat is still
    // finished, so that a store which missed the first finish can stop delivering it.
    confirm("in_app_250_coins", "t-1");
    EXPECT_EQ(player_coins, 280) << "a second confirmation of the same transaction grants nothing";
    EXPECT_EQ(fake.finished.size(), 2u) << "but it is finished again";

    choose(0);
    EXPECT_EQ(player_coins_deffered, 0);
}

TEST_F(ShopTest, CancelledFailedAndUnknownAnswersGrantNothing) {
    struct answer_case {
        store_answer answer;
        bool failure_shown;
        bool finished;
    };
    const answer_case cases[] = {
        {{"in_app_50_coins", "cancelled", ""}, false, false},
        {{"in_app_50_coins", "failed", ""}, true, false},
        {{"in_app_51_coins", "purchased", "t-9"}, false, true},
        {{"in_app_50_coins", "purchased", ""}, false, false},
    };
    for (const answer_case& c : cases) {
        // All cases share one fixture, so the finished list is emptied here and windows are closed
        // at the end of each pass. Otherwise one case's failure note would be read by the next.
        fake.finished.clear();
        shop_purchase_request(c.answer.product_id);
        store_deliver(c.answer);
        frames(60);
        EXPECT_EQ(player_coins, player_default_coins) << c.answer.result << " " << c.answer.product_id;
        EXPECT_FALSE(in_app_is_paying_player) << c.answer.product_id;
        // Comparing two truth values checks both directions: the failure note must show when
        // expected and must be absent otherwise.
        EXPECT_EQ(window_header() == language_interface_get_string("%in_app_failed_pop_up_caption%"), c.failure_shown)
            << c.answer.result;
        EXPECT_EQ(!fake.finished.empty(), c.finished) << c.answer.product_id;
        close_everything();
    }
    EXPECT_TRUE(shop_granted_transactions().empty());
}

TEST_F(ShopTest, AConfirmationAfterTheLoadingWindowHasGoneIsStillGranted) {
    shop_purchase_request("in_app_50_coins");
    // At 60 frames a second this runs two seconds beyond the loading window's limit, so the window
    // has given up before the payment arrives. The grant therefore cannot depend on that window
    // still being there.
    frames(static_cast<int>((loading_pop_up_limit_seconds + 2) * 60));
    EXPECT_TRUE(rt.all<o_ui_pop_up_window>().empty());
    confirm("in_app_50_coins", "t-late");
    EXPECT_EQ(player_coins, player_default_coins + 50);
}

TEST_F(ShopTest, ACoinPriceYesTestsTheBalanceAgainAndTheNoteReopensTheShopAfterAPack) {
    struct buy_case {
        int shop;
        std::string row;
        double lives, coins, coins_at_yes;
        // The shop type expected in in_app_shop_type after Yes; noone means the purchase went
        // through and there is no shop to go back to.
        double lives_after, coins_after, reopened;
    };
    // Five lives for 9 coins take 3 lives and 30 coins to 8 and 21; endless lives for 69 take 100
    // coins to 31 and raise 2 lives to 5. In the other two the price is covered at the press but
    // not at Yes: 50 coins drop to 49, or 9 drop to 0, so nothing is bought and the shop type is
    // kept.
    const buy_case cases[] = {
        {3, "5_lives", 3, 30, 30, 8, 21, noone},
        {3, "endless_lives", 2, 100, 100, 5, 31, noone},
        {4, "2_shuffle", 3, 50, 49, 3, 49, 4},
        {3, "5_lives", 3, 9, 0, 3, 0, 3},
    };
    for (const buy_case& c : cases) {
        player_lives_change(c.lives - player_lives);
        player_coins_change(c.coins - player_coins);
        // A refused case leaves its type here, so it is cleared before the next shop opens.
        in_app_shop_type = noone;
        ASSERT_NE(shop_create(c.shop), 0);
        frames(40);
        press(c.row);
        frames(40);
        // The balance changes while the confirmation is open, so a handler relying on the check
        // made at the press would overspend.
        player_coins_change(c.coins_at_yes - player_coins);
        choose(1);
        EXPECT_EQ(player_lives, c.lives_after) << c.row;
        EXPECT_EQ(player_coins, c.coins_after) << c.row;
        EXPECT_EQ(in_app_shop_type, c.reopened) << c.row;
        if (c.row == "endless_lives") {
            EXPECT_TRUE(player_is_endless_lives);
            // 21599 is one second under six hours.
            EXPECT_EQ(player_endless_lives_duration, 21599);
        }
        if (c.reopened != noone) {
            // After a refused Yes the shop on top is the coin shop, not the one the player came
            // from; that one is only remembered.
            EXPECT_EQ(shops().back()->header, language_interface_get_string("%coins_shop_caption%"));
        }
        close_everything();
    }
}

TEST_F(ShopTest, ARowTheCoinsDoNotCoverOpensTheCoinShopAndThePacksOkReopensIt) {
    // One coin short of the 50 that 2_shot costs, so the press goes straight to the coin shop
    // without asking for a confirmation.
    player_coins_change(49 - player_coins);
    ASSERT_NE(shop_create(5), 0);
    frames(40);
    press("2_shot");
    EXPECT_EQ(in_app_shop_type, 5);
    ASSERT_EQ(shops().back()->shopping_handler, "shop_handler_coins");
    frames(60);
    confirm("in_app_10_coins", "t-2");
    close_everything();
    EXPECT_EQ(in_app_shop_type, 5) << "kept until the grant's OK";
    frames(60);
    // Called directly in place of the OK, since the grant's window was destroyed above. It opens
    // the remembered shop and clears the type, so a later pack does not bring the booster shop
    // back again.
    shop_end_payment();
    ASSERT_FALSE(shops().empty());
    EXPECT_EQ(shops().back()->shopping_handler, "shop_handler_booster_shot");
    EXPECT_EQ(in_app_shop_type, noone);
}

TEST_F(ShopTest, TheVideoRowReadsItsCaseAndWaitsOutItsCooldown) {
    trust_clock();
    struct text_case {
        bool cooldown, trusted, paying, loaded;
        std::string want;
    };
    // The first row sets every condition at once, which shows that the cooldown comes before the
    // others; its 3600 seconds read as 01:00:00 because no frame passes in between. The second
    // shows that a paying player's text does not depend on a loaded video.
    const text_case cases[] = {
        {true, true, true, true, language_interface_get_string("%lives_shop_product_for_video_cooldown%", "01:00:00")},
        {false, true, true, false, language_interface_get_string("%lives_shop_product_for_video_paying%")},
        {false, true, false, true, language_interface_get_string("%lives_shop_product_for_video%")},
        {false, true, false, false, language_interface_get_string("%ads_not_loaded%")},
    };
    for (const text_case& c : cases) {
        time_live_ads_cooldown_timer_reset();
        if (c.cooldown)
            time_live_ads_cooldown_timer_set(3600);
        in_app_is_paying_player = c.paying;
        is_ads_loaded = c.loaded;
        EXPECT_EQ(shop_script_string_live_ads(), c.want);
    }
    // The flag is a global, so it is put back; the presses below then run with no video loaded.
    is_ads_loaded = false;

    // A press during the cooldown does nothing; a paying player's press once it is over pays a life.
    time_live_ads_cooldown_timer_set(3600);
    ASSERT_NE(shop_create(3), 0);
    frames(40);
    const double lives = player_lives;
    press("watch_video");
    // The refused press must leave this shop open, because the second press goes to the same one.
    EXPECT_FALSE(shops().back()->is_closing());
    EXPECT_EQ(player_lives, lives);
    time_live_ads_cooldown_timer_reset();
    in_app_is_paying_player = true;
    press("watch_video");
    EXPECT_TRUE(shops().back()->is_closing());
    // The life arrives with no video loaded, and the same press starts a new cooldown, so a paying
    // player is held to the wait as well.
    EXPECT_EQ(player_lives, lives + 1);
    EXPECT_TRUE(time_is_live_ads_cooldown_timer_exists());
}

TEST_F(ShopTest, UntrustedCooldownShowsNoTime) {
    time_live_ads_cooldown_timer_reset();
    // The timer is written directly with no time controller present. Date values count in days, so
    // this is 100 days ahead, and the text still names the cooldown but cannot give a time.
    live_ads_cooldown_timer = engine::clock_device_datetime() + 100;
    EXPECT_EQ(shop_script_string_live_ads(),
              language_interface_get_string("%lives_shop_product_for_video_cooldown%", "~~:~~:~~"));
}

// The desktop store itself: the ledger it keeps and what it delivers again at start.
class DesktopStoreTest : public ShopTest {
  protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The base has just installed the fake; installing null takes it out, and prices and
        // purchases then go through the desktop store.
        store_install(nullptr);
    }
    // Reads the ledger anew on each call, so a test sees what has been written and not an earlier
    // copy.
    std::vector<store_ledger_entry> ledger() { return store_ledger_read(); }
};

TEST_F(DesktopStoreTest, AConfirmedPurchaseCutShortByAKillIsDeliveredAgainAndGrantedOnce) {
    EXPECT_EQ(store_price_text("in_app_250_coins"), "$3.99");
    EXPECT_EQ(store_price_text("no_such_pack"), "");
    store_desktop_answer("in_app_250_coins", true);
    // The entry exists, unfinished, before the answer has been handled. That order is what lets a
    // purchase survive a kill.
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_FALSE(ledger()[0].finished);
    // The kill: the answer never reaches the game.
    while (store_answers_waiting() > 0)
        store_set_answer_handler(nullptr), frames(1);
    // The handler must be back before redelivery, or the repeated answer would be dropped like the
    // first.
    store_set_answer_handler(shop_store_answer);
    EXPECT_EQ(player_coins, player_default_coins);

    // A new store object knows nothing of the earlier purchase, as after a restart, so what it
    // delivers can come only from the ledger.
    StoreDesktop().redeliver_unfinished();
    frames(2);
    EXPECT_EQ(player_coins, player_default_coins + 250);
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_TRUE(ledger()[0].finished);
    StoreDesktop().redeliver_unfinished();
    EXPECT_EQ(store_answers_waiting(), 0u);

    // A kill after the grant's write and before the finish: delivered again, granted no more.
    std::vector<store_ledger_entry> entries = ledger();
    // Only the store's side is wound back. The game's record of granted transactions still holds
    // the id, so the balance stays at the default plus 250 and the entry is merely finished once
    // more.
    entries[0].finished = false;
    put("store_ledger.json", store_ledger_text(entries));
    StoreDesktop().redeliver_unfinished();
    frames(2);
    EXPECT_EQ(player_coins, player_default_coins + 250);
    EXPECT_TRUE(ledger()[0].finished);
}

TEST_F(DesktopStoreTest, ACancelGrantsNothingAndADamagedLedgerIsRefused) {
    store_desktop_answer("in_app_250_coins", false);
    frames(2);
    EXPECT_TRUE(ledger().empty());
    EXPECT_EQ(player_coins, player_default_coins);

    // The samples cover text cut off midway, text that is not JSON, an object where the list
    // belongs, an id that is a number, a finished flag that is a word, and an array at the top
    // level. One wrongly typed field is enough to refuse the whole ledger.
    const char* damaged[] = {
        R"({"transactions":[{"id":"a","product":"in_app_50_coins","fini)",
        "not json",
        R"({"transactions":{"id":"a"}})",
        R"({"transactions":[{"id":7,"product":"in_app_50_coins","finished":false}]})",
        R"({"transactions":[{"id":"a","product":"in_app_50_coins","finished":"no"}]})",
        "[]",
    };
    for (const char* text : damaged) {
        EXPECT_FALSE(store_ledger_parse(text)) << text;
        put("store_ledger.json", text);
        StoreDesktop().redeliver_unfinished();
        EXPECT_EQ(store_answers_waiting(), 0u) << text;
    }
    EXPECT_EQ(player_coins, player_default_coins);
    // A written ledger must read back; without this, a parser that refused everything would pass
    // the loop above.
    const std::vector<store_ledger_entry> one{{"a", "in_app_50_coins", false}};
    const auto read = store_ledger_parse(store_ledger_text(one));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at(0).transaction_id, "a");
}

TEST_F(ShopTest, SavedValuesOutsideTheirSetsReadAsNone) {
    struct special_case {
        std::string text;
        double offer, promo;
    };
    // Both the type and the value must fit: 16 is a number but no offer, and "15" is refused as
    // text although 15 is an offer. Missing entries also read as noone.
    const special_case cases[] = {
        {R"({"special_offer_number":26,"promo_shop_enabled":2})", 26, 2},
        {R"({"special_offer_number":16,"promo_shop_enabled":5})", noone, noone},
        {R"({"special_offer_number":"15","promo_shop_enabled":true})", noone, noone},
        {"{}", noone, noone},
    };
    for (const special_case& c : cases) {
        put("special", c.text);
        // Written for each case to show that a bad value in the other group does not keep the
        // paying flag from loading.
        put("game_statistic", R"({"in_app_is_paying_player":true})");
        shop_init();
        EXPECT_EQ(special_offer_number, c.offer) << c.text;
        EXPECT_EQ(promo_shop_enabled, c.promo) << c.text;
        EXPECT_TRUE(in_app_is_paying_player);
    }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST_F(DesktopStoreTest, TheConfirmScreenNamesTheProductAndItsBackKeyCancels) {
    shop_store_screen_install();
    shop_purchase_request("in_app_50_coins");
    frames(40);
    // The store's screen shows first; the loading window waits behind it.
    const auto shown = [&]() -> o_ui_pop_up_window* {
        // Takes the window that has appeared, unlike the fixture's window(), which could return
        // the loading window still waiting its turn.
        for (o_ui_pop_up_window* w : rt.all<o_ui_pop_up_window>())
            if (w->has_appeared() && !w->is_closing())
                return w;
        return nullptr;
    };
    o_ui_pop_up_window* screen = shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->header, "50 Coins");
    ui_close_pop_up(screen->id());  // what the back key does
    // Long enough for the screen to close, the cancel to travel back as an answer and the loading
    // window to go in turn.
    frames(80);
    EXPECT_TRUE(rt.all<o_ui_pop_up_window>().empty()) << "the loading window goes with the cancel";
    EXPECT_TRUE(ledger().empty());

    shop_purchase_request("in_app_50_coins");
    frames(40);
    ASSERT_NE(shown(), nullptr);
    shown()->fire(0);
    // The desktop store holds its answer back for a set number of frames; the five more leave time
    // for delivery and the grant.
    frames(store_desktop_answer_frames + 5);
    EXPECT_EQ(player_coins, player_default_coins + 50);
    // A single entry also proves that the cancelled attempt before it left nothing behind.
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_TRUE(ledger()[0].finished);
}

}  // namespace
}  // namespace tolvane
