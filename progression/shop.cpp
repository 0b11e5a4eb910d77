/*
 * Sells coin packs, lives and boosters. A shop type picks a catalogue, shop_create puts its rows
 * on a sheet, and the sheet's handler script receives the chosen row. Lives and boosters cost
 * coins: the handler asks for confirmation, and the yes button names the script that charges and
 * delivers. Coin packs go through the platform store instead, and shop_store_answer grants them
 * once the answer comes back. in_app_shop_type ties the two paths together: it holds the shop to
 * reopen after a detour to the coin shop, until shop_end_payment consumes it. Catalogues and
 * buttons refer to scripts by name, so those names must match the ones given to
 * shop_scripts_register.
 */
#include "progression/shop.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "engine/data/datetime.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/reward_tab.h"
#include "progression/shop_store_screen.h"
#include "progression/special_offers.h"
#include "progression/star_rewards.h"
#include "puzzle/boosters.h"
#include "puzzle/dots_core.h"
#include "puzzle/sprite_settings.h"
#include "services/ads_rewarded.h"
#include "services/ads_video_state.h"
#include "services/analytics.h"
#include "services/platform_services.h"
#include "services/store.h"
#include "shell/notifications.h"
#include "shell/pop_up_painters.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"
#include "shell/shell_globals.h"

namespace tolvane {
namespace {

constexpr const char* coin_piles = "s_ui_shop_coins";
constexpr const char* product_icons = "s_ui_shop_products";
// Key in the player save for the list of transaction ids already granted; goods_write appends to
// it and shop_store_answer checks it before granting.
constexpr const char* granted_key = "player_store_transactions";

// The hours appear in the texts, the seconds drive the timer: 6 * 3600 = 21600, less one second.
// Change both together, or the label promises a different period from the one sold.
constexpr double endless_lives_hours = 6;
constexpr double endless_lives_seconds = 21599;
// Shared by the video for a life and the camera video, each with its own timer.
constexpr double video_life_cooldown_seconds = 7199;

// The coin packs, row by row: frame and coins of the plain catalogue, then of the two sales.
struct pack_row {
    double frame;
    double coins;
    // Read only when on_sale is true; the other rows keep their plain frame and count in a sale.
    double sale_frame;
    bool on_sale;
    // A second label line under the count, or nullptr for a row with a single line.
    const char* sub_label;
};
constexpr pack_row pack_rows[] = {{0, 10, 0, false, nullptr},
                                  {1, 50, 1, false, nullptr},
                                  {2, 110, 4, true, nullptr},
                                  {3, 250, 3, true, "%coins_shop_most_popular%"},
                                  {4, 600, 4, true, nullptr},
                                  {5, 1250, 5, true, "%coins_shop_best_value%"}};

// Builds the store id from the final coin count, after any sale multiplier. The catalogue and
// shop_store_goods both use it, so an id shown in a shop can be turned back into its coins.
std::string coins_id(double coins) {
    return "in_app_" + number_to_text(coins) + "_coins";
}

// Type 0 is the plain shop, and types 1 and 2 multiply the rows on sale by type + 1. With type 2,
// the row of 250 becomes 750 coins with the id of 750, while the row of 50 stays at 50.
shop_catalogue coin_catalogue(int type) {
    shop_catalogue shop{type == 0 ? "%coins_shop_caption%" : type == 1 ? "x2 SALE!" : "x3 SALE!",
                        "shop_handler_coins", "", {}};
    for (const pack_row& row : pack_rows) {
        const bool sale = type != 0 && row.on_sale;
        const double coins = sale ? row.coins * (type + 1) : row.coins;
        const Value label = row.sub_label ? Value::array({"%coins_shop_coins_count%", row.sub_label})
                                          : Value("%coins_shop_coins_count%");
        // A sale row carries both counts, the new one first and the plain one second, such as 750
        // and 250.
        const Value quantity =
            sale ? Value::array({number_to_text(coins), number_to_text(row.coins)}) : Value(number_to_text(coins));
        // The price stays an empty text here: coin rows are paid through the store, and their
        // handler reads just the product id.
        shop.rows.push_back(
            {Value::array({coin_piles, sale ? row.sale_frame : row.frame}), quantity, label, "", coins_id(coins), 0});
    }
    return shop;
}

// One booster's two offers: a single piece for price_1 coins, or count_2 pieces for
// booster_price_2.
struct booster_shop {
    const char* name;  // "shuffle", "shot", "color_hit"
    double price_1;
    double count_2;
};
// The order is a contract: index k is also the booster's slot in player_boosters, its icon index
// and, as 4 + k, its shop type. For "shot", one piece costs 5 coins and eleven cost 50.
constexpr booster_shop booster_shops[] = {{"shuffle", 2, 30}, {"shot", 5, 11}, {"color_hit", 8, 7}};
constexpr double booster_price_2 = 50;

// Product ids are "1_" or "2_" plus the name, where the digit is the number of the offer and not
// the count: "2_shuffle" delivers 30. The handler registered for this booster compares against the
// same two ids.
shop_catalogue booster_catalogue(int k) {
    const booster_shop& b = booster_shops[k];
    const std::string name = b.name;
    const Value icon = Value::array({dots_get_sprite(32), k, 0.75});
    return {"%booster_" + name + "_shop_caption%",
            "shop_handler_booster_" + name,
            "₵",
            {{icon, "", "%booster_" + name + "_shop_product_1%", b.price_1, "1_" + name, 0},
             {icon, "", Value::array({"%booster_" + name + "_shop_product_2%", "%coins_shop_best_value%"}),
              booster_price_2, "2_" + name, 0}}};
}

// The sheet whose script is running, or null when the running instance is of another type or there
// is none.
o_ui_menu_shop* calling_sheet() {
    return dynamic_cast<o_ui_menu_shop*>(engine::runtime().self());
}

void close_calling_sheet() {
    if (o_ui_menu_shop* sheet = calling_sheet())
        sheet->close();
}

// Opens the coin shop in place of a purchase the coins do not cover, noting the shop to reopen.
void coin_shop_instead(double reopen) {
    // The shop to reopen is noted after the coin shop is created; shop_end_payment reads it once
    // the coins are bought.
    shop_create(0);
    in_app_shop_type = reopen;
}

// Asks before coins are spent. Each button's action is an array of a script name followed by its
// arguments: "no" goes back to the shop of type `reopen`, and "yes" runs the given purchase, for
// example shop_buy_n_lives with 5 and 9. No coins are taken here.
void confirmation_show(const std::string& body_key, double price, double reopen, const Value& yes) {
    const Value body = Value::array({pop_up_line_spacer,
                                     Value::array({Value::array({language_interface_get_string(body_key, price), 2})}),
                                     pop_up_line_spacer});
    const Value choices =
        Value::array({Value::array({language_interface_get_string("%pop_up_no%"), 2, Value::array({"shop_create", reopen})}),
                      Value::array({language_interface_get_string("%pop_up_yes%"), 4, yes})});
    ui_show_pop_up(language_interface_get_string("%chat_list_speed_up_pop_up_caption%"), body, choices);
}

// Reads script arguments that may arrive as numbers or as text. The whole text must be a finite
// number: "12" gives 12, while "12x", "inf" and an empty text give the fallback. A value that is
// already a number is returned unchecked, so NaN can pass through, and pay_coins has to refuse it.
double number_of(const Value& value, double fallback = 0) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        if (end && end != text.c_str() && *end == '\0' && std::isfinite(read))
            return read;
    }
    return fallback;
}

// The price of a row as a number; nullopt (logged) for a price that is not one.
std::optional<double> row_price(const Value& row) {
    // Index 3 is the price and index 4 the product id, in the order shop_product_to_value lays out
    // a row. Moving a field there means changing row_price and row_id as well.
    const Value price = row.is_array() && row.size() > 3 ? row[3] : Value();
    if (!price.is_number() || !std::isfinite(price.get<double>())) {
        log_error("shop: a row's price is not a number", price);
        return std::nullopt;
    }
    return price.get<double>();
}

// An empty result stands for a malformed row; the handlers then match no product and sell nothing.
std::string row_id(const Value& row) {
    return row.is_array() && row.size() > 4 && row[4].is_string() ? row[4].get<std::string>() : "";
}

// Takes the price, or opens the coin shop (noting `reopen`) when the coins no longer cover it.
bool pay_coins(double price, double reopen) {
    // A negative price would add coins when it is negated below, and NaN would slip past the
    // comparison with the balance, because every ordered comparison with NaN is false.
    if (!std::isfinite(price) || price < 0) {
        log_error("shop: refused price", price);
        return false;
    }
    // The balance is compared again here although the handlers did so already, because it can
    // change while the confirmation is open. A price equal to the balance is covered: 9 coins buy
    // a 9-coin item and leave 0.
    if (price > player_coins) {
        coin_shop_instead(reopen);
        return false;
    }
    player_coins_change(-price);
    return true;
}

// Endless lives for `seconds` more: a running period is extended, else the clock starts one from the
// saved duration.
void endless_lives_add(double seconds) {
    double duration = seconds;
    // Time left is added only when endless lives are on, their timer exists and the clock is known
    // to be correct. With 600 seconds left, a purchase of 21599 gives 22199.
    if (player_is_endless_lives && time_is_endless_live_timer_exist() && time_is_correct()) {
        const double left = engine::datetime_span_seconds(time_correct_get(), time_endless_live_timer_get());
        // A timer already past its end gives a negative span; clamped to 0, it cannot eat into the
        // period just bought.
        duration = std::max(0.0, left) + seconds;
        time_endless_live_timer_set(duration);
    }
    player_is_endless_lives_change(true, duration);
}

// Adds only the missing lives: with 3 lives a fill to 5 adds 2, and with 7 it adds 0, so a surplus
// is kept.
void lives_fill_to(double count) {
    player_lives_change(std::max(0.0, count - player_lives));
}

// Returns before anything is delivered when the payment is refused. The shop to reopen is 4 + k,
// this booster's own type in shop_catalogue_of.
void booster_buy(int k, double n, double price) {
    if (!pay_coins(price, 4 + k))
        return;
    // The button bounces as its count rolls up to the new number.
    dots_booster_bounce(k);
    player_booster_change(k, n);
    analytics_product_purchase(std::string(booster_shops[k].name) + "_" + number_to_text(n), "boosters", n, price,
                               "coin");
}

// Kept as an id between shop_purchase_request, which opens the window, and shop_store_answer,
// which closes it; noone means that no window is being tracked.
engine::InstanceId loading_window = engine::noone;

void purchase_failed_show() {
    ui_show_pop_up(Value::array({language_interface_get_string("%in_app_failed_pop_up_caption%"), 128}),
                   language_interface_get_string("%in_app_failed_pop_up_body%"),
                   Value::array({Value::array({language_interface_get_string("%pop_up_ok%"), 4, noone})}));
}

// Writes the goods and the transaction id in one write of "player", then sets the globals from what
// was written. False when the write failed: nothing is granted and the store keeps the transaction.
bool goods_write(const std::string& transaction_id, const shop_goods& goods) {
    // The new state is worked out in local copies, so a failed write leaves the globals as they
    // were. It starts from the globals and overwrites the saved values, so the player's data must
    // be loaded before a store answer can arrive.
    double coins = player_coins;
    double lives = player_lives;
    std::array<double, player_booster_count> boosters = player_boosters;
    bool endless = player_is_endless_lives;
    double duration = player_endless_lives_duration;
    coins = std::max(0.0, coins + goods.coins);
    // lives_fill_to is a floor and not an amount: with 5, a player with 2 lives gets 5 and one
    // with 8 keeps 8. Goods without lives carry 0, which changes nothing.
    lives = std::max(lives, goods.lives_fill_to);
    // Each booster stays between 0 and player_booster_max, so goods beyond the maximum are cut
    // off.
    for (std::size_t i = 0; i < boosters.size(); ++i)
        boosters[i] = std::clamp(boosters[i] + goods.boosters[i], 0.0, player_booster_max);
    bool extend_timer = false;
    if (goods.endless_lives_seconds > 0) {
        // Follows the rule of endless_lives_add, but only computes: 7199 seconds bought with 600
        // left give 7799. The timer itself is moved after the save has succeeded.
        duration = goods.endless_lives_seconds;
        if (endless && time_is_endless_live_timer_exist() && time_is_correct()) {
            duration += std::max(0.0, engine::datetime_span_seconds(time_correct_get(), time_endless_live_timer_get()));
            extend_timer = true;
        }
        endless = true;
    }
    const bool written = file_update(save_file_player, [&](Value& root) {
        // A missing list, or a saved value that is not an array, starts as an empty list.
        Value ids = root.contains(granted_key) && root[granted_key].is_array() ? root[granted_key] : Value::array();
        ids.push_back(transaction_id);
        root[granted_key] = ids;
        root["player_coins"] = coins;
        root["player_lives"] = lives;
        root["player_boosters"] = Value(boosters);
        root["player_is_endless_lives"] = endless;
        root["player_endless_lives_duration"] = duration;
        return true;
    });
    if (!written) {
        log_error("shop: the grant could not be saved", transaction_id);
        return false;
    }
    // From here the file already holds these values, so the globals only have to catch up with it.
    player_coins = coins;
    player_lives = lives;
    player_boosters = boosters;
    player_is_endless_lives = endless;
    player_endless_lives_duration = duration;
    if (extend_timer)
        time_endless_live_timer_set(duration);
    return true;
}

// Returns early once the flag is set, so later purchases do not write the statistics file again.
// The flag gives the free life without a video and changes the label of that row.
void paying_flag_set() {
    if (in_app_is_paying_player)
        return;
    in_app_is_paying_player = true;
    file_set_value(save_file_game_statistic, "in_app_is_paying_player", true);
}

// Shows the result of a pack whose coins goods_write has already added to the balance; nothing is
// granted here. The ok button runs shop_end_payment, which sets the deferred amount back to 0 and
// reopens a noted shop.
void coin_pack_granted(double coins) {
    player_coins_deffered_set(coins);
    sound_arr_play(10);
    screen_blur_surface_is_need_refresh = true;
    ui_show_pop_up(Value::array({language_interface_get_string("%in_app_complete_pop_up_caption%"), 128}),
                   Value::array({pop_up_line_spacer,
                                 Value::array({Value::array({language_interface_get_string(
                                                                 "%in_app_complete_pop_up_body%", coins),
                                                             64})}),
                                 pop_up_line_spacer, pop_up_line_spacer}),
                   Value::array({Value::array(
                       {language_interface_get_string("%pop_up_ok%"), 4, Value::array({"shop_end_payment"})})}),
                   pop_up_style_starburst);
}

// Only a video watched to its end pays; a close, a failure or no answer pays nothing.
void rewarded_video_answer(int kind, const std::string& result) {
    if (kind == 1 && result == "finished")
        shop_live_reward();
    if (kind == 3 && result == "finished") {
        time_camera_ads_cooldown_timer_set(video_life_cooldown_seconds);
        game_reward_n_coins(1);
        analytics_custom_event("ads_camera");
    }
    if (kind != 2)
        return;
    // The wheel is looked up when the answer arrives, since it may be gone by then. Unlike the
    // other kinds it is also told about a closed or failed video.
    o_menu_reward* wheel = engine::runtime().first<o_menu_reward>();
    if (!wheel)
        return;
    if (result == "finished") {
        wheel->video_ended(true);
        analytics_custom_event("ads_reward");
    }
    else if (result == "closed" || result == "failed")
        wheel->video_ended(false);
}

// Reads a number that must be one of `allowed`, compared exactly. A missing key and a saved noone
// both give noone silently; other values, such as 16 where 15, 26 and 44 are allowed, are logged
// and give noone too.
double saved_in_set(std::string_view key, std::initializer_list<double> allowed) {
    const Value value = file_get_value(save_file_special, key, noone);
    if (value.is_number() && std::find(allowed.begin(), allowed.end(), value.get<double>()) != allowed.end())
        return value.get<double>();
    if (value != Value(noone))
        log_error("special: a saved value outside its set reads as none", key, value);
    return noone;
}

}  // namespace

// The order of the fields is the row format that the handlers read by index.
Value shop_product_to_value(const shop_product& product) {
    return Value::array(
        {product.icon, product.quantity, product.label, product.price, product.product_id, product.flags});
}

// The map of shop types: 0 to 2 coins, 3 lives, 4 to 6 boosters. The `reopen` arguments use the
// same numbers, so renumbering a case means changing those calls too. Other types give nullopt,
// which shop_create reports.
std::optional<shop_catalogue> shop_catalogue_of(int type) {
    switch (type) {
        case 0:
        case 1:
        case 2:
            return coin_catalogue(type);
        case 3: {
            const Value heart = Value::array({product_icons, 0});
            // The video row has noone for a price, so its handler must deal with "watch_video"
            // before it reads a price. Its flag marks the label as the name of a script, because
            // the text changes with the cooldown and the ad's state.
            return shop_catalogue{
                "%lives_shop_caption%",
                "shop_handler_lives",
                "₵",
                {{heart, "", "%lives_shop_product_x5%", 9, "5_lives", 0},
                 {heart, "", language_interface_get_string("%lives_shop_product_unlimited%", endless_lives_hours), 69,
                  "endless_lives", 0},
                 {heart, "", Value::array({"shop_script_string_live_ads"}), noone, "watch_video",
                  shop_product_label_is_script}}};
        }
        case 4:
        case 5:
        case 6:
            return booster_catalogue(type - 4);
        default:
            return std::nullopt;
    }
}

// Derives the goods from the product id alone, without looking at which shop is open. All three
// coin catalogues are searched, so a pack bought in a sale still pays its sale amount if the
// answer comes after the sale: the id built from 750 matches 250 * 3 under type 2.
std::optional<shop_goods> shop_store_goods(const std::string& product_id) {
    for (int type = 0; type <= 2; ++type)
        for (const pack_row& row : pack_rows) {
            const double coins = type != 0 && row.on_sale ? row.coins * (type + 1) : row.coins;
            if (coins_id(coins) == product_id)
                return shop_goods{coins, 0, {0, 0, 0}, 0};
        }
    // The fields are coins, the floor for lives, the pieces for each booster slot and seconds of
    // endless lives. The third offer thus gives 110 coins, at least 5 lives, 2 of "color_hit" and
    // 7199 seconds.
    if (product_id == "special_offer_1.kestel")
        return shop_goods{50, 0, {0, 0, 0}, 0};
    if (product_id == "special_offer_2.kestel")
        return shop_goods{50, 5, {0, 0, 0}, 3599};
    if (product_id == "special_offer_3.kestel")
        return shop_goods{110, 5, {0, 0, 2}, 7199};
    return std::nullopt;
}

// Tests the prefix alone, so a true result does not prove that the offer exists; shop_store_goods
// decides that.
bool shop_is_special_offer(const std::string& product_id) {
    return product_id.starts_with("special_offer_");
}

void shop_init() {
    in_app_shop_type = noone;
    in_app_is_paying_player = file_get_value(save_file_game_statistic, "in_app_is_paying_player", false) == Value(true);
    special_offer_number = saved_in_set("special_offer_number", {15, 26, 44});
    promo_shop_enabled = saved_in_set("promo_shop_enabled", {1, 2});
    ads_set_video_handler(rewarded_video_answer);
    // The handler is set before the store controller starts, so an answer that arrives during the
    // start already has a receiver.
    store_set_answer_handler(shop_store_answer);
    store_controller_start();
}

// Returns the new sheet's id, or 0 when nothing was opened: another pop-up is showing, the device
// is offline or the type is unknown.
double shop_create(double type, double delayed_shop, const Value& script_arr, double except) {
    const engine::Instance* caller = engine::runtime().self();
    const engine::InstanceId opener = caller ? caller->id() : engine::noone;
    // The window that asks for the shop does not count as a blocking pop-up unless the caller
    // names another one to exempt; otherwise a shop could not be opened from a pop-up's own
    // button. Passing a delayed_shop skips the pop-up check altogether.
    const engine::InstanceId exempt = except == noone ? opener : static_cast<engine::InstanceId>(except);
    if (is_pop_up_showed(exempt) && delayed_shop == noone)
        return 0;
    if (!is_device_online())
        return 0;
    const int kind = static_cast<int>(type);
    // A fractional type such as 1.5 would be cut to 1 by the cast; the comparison rejects it
    // instead.
    std::optional<shop_catalogue> shop = type == kind ? shop_catalogue_of(kind) : std::nullopt;
    if (!shop) {
        log_error("no shop of type", type);
        return 0;
    }
    // 120 for each row plus 160 around them: six coin packs give 880, two booster rows give 400.
    // It is read before the rows are moved into the panel.
    const double height = static_cast<double>(shop->rows.size()) * 120 + 120 + 40;
    auto* panel = ui_modal_create<o_ui_menu_shop>(height, language_interface_get_string(shop->header), opener);
    panel->list_of_products = std::move(shop->rows);
    panel->shopping_handler = shop->handler;
    panel->currency = shop->currency;
    panel->delayed_shop = delayed_shop;
    panel->script_arr = script_arr;
    // Sent only for the coin shops, and only after the panel's fields are filled, so the event
    // finds the rows in place.
    if (kind <= 2)
        engine::runtime().perform_user_event(panel->id(), 1);
    return static_cast<double>(panel->id());
}

// Runs from the yes button. Type 3 is noted for reopening if the coins no longer cover the price.
void shop_buy_n_lives(double n, double price) {
    if (!pay_coins(price, 3))
        return;
    player_lives_change(n);
    ui_show_reward_string(
        language_interface_get_string("%lives_shop_product_reward_string%",
                                      {LanguageValue(n), LanguageValue(language_interface_get_plural_word(2, n, 1))}),
        1);
    analytics_product_purchase("5_lives", "buy lives", 1, price, "coin");
}

void shop_buy_endless_lives(double price) {
    if (!pay_coins(price, 3))
        return;
    // Ordinary lives are filled up as well, so the player has at least 5 when the endless period
    // ends, if none are lost during it.
    lives_fill_to(5);
    endless_lives_add(endless_lives_seconds);
    ui_show_reward_string(
        language_interface_get_string("%lives_shop_product_unlimited_reward_string%", endless_lives_hours), 1);
    analytics_product_purchase("unlimited_lives", "buy lives", 1, price, "coin");
}

void shop_buy_n_booster_shuffle(double n, double price) {
    booster_buy(0, n, price);
}
void shop_buy_n_booster_shot(double n, double price) {
    booster_buy(1, n, price);
}
void shop_buy_n_booster_color_hit(double n, double price) {
    booster_buy(2, n, price);
}

// Adds coins without a charge; the store's packs do not come through here but through goods_write.
void shop_buy_n_coins(double n) {
    player_coins_change(n);
    ui_show_reward_string(
        language_interface_get_string("%coins_shop_reward_string%",
                                      {LanguageValue(n), LanguageValue(language_interface_get_plural_word(1, n, 1))}),
        0);
}

// Gives one life and starts the cooldown that blocks the next one. It is reached after a finished
// video, or straight from the lives handler for a paying player, so both share the same wait.
void shop_live_reward() {
    time_live_ads_cooldown_timer_set(video_life_cooldown_seconds);
    ui_show_reward_string(
        language_interface_get_string("%lives_shop_product_reward_string%",
                                      {LanguageValue(1), LanguageValue(language_interface_get_plural_word(2, 1, 1))}),
        1);
    player_lives_change(1);
    analytics_custom_event("ads_life");
}

// The cooldown is tested first because it also applies to paying players. After it, a paying
// player sees the offer without a video, and the others see whether an ad is ready.
std::string shop_script_string_live_ads() {
    if (time_is_live_ads_cooldown_timer_exists()) {
        // Placeholder shown while the clock is not known to be correct, when the time left cannot
        // be worked out.
        std::string left = "~~:~~:~~";
        if (time_is_correct()) {
            const double end = time_live_ads_cooldown_timer_get();
            left = date_string_hh_mm_ss(std::max(0.0, date_calc_span(time_correct_get(), end)));
        }
        return language_interface_get_string("%lives_shop_product_for_video_cooldown%", left);
    }
    if (in_app_is_paying_player)
        return language_interface_get_string("%lives_shop_product_for_video_paying%");
    if (is_ads_loaded)
        return language_interface_get_string("%lives_shop_product_for_video%");
    return language_interface_get_string("%ads_not_loaded%");
}

void shop_end_payment() {
    if (is_in_mini_game())
        if (o_dots_core* core = engine::runtime().first<o_dots_core>())
            engine::runtime().perform_user_event(core->id(), 1);
    if (in_app_shop_type != noone) {
        // The noted type is copied and cleared before the shop opens, so one detour reopens its
        // shop only once.
        const double reopen = in_app_shop_type;
        in_app_shop_type = noone;
        shop_create(reopen);
    }
    player_coins_deffered_set(0);
}

// Starts the payment and returns; the outcome arrives later in shop_store_answer, which also
// closes the loading window.
void shop_purchase_request(const std::string& product_id) {
    // The store's own screen comes first; the loading window waits behind it and covers the payment.
    store_purchase(product_id);
    if (o_ui_pop_up_window* window = ui_pop_up_loading())
        loading_window = window->id();
}

// Entries that are not text are skipped, so a damaged entry cannot match a transaction id.
std::vector<std::string> shop_granted_transactions() {
    std::vector<std::string> ids;
    const Value saved = file_get_value(save_file_player, granted_key, Value::array(), true);
    for (const Value& id : saved)
        if (id.is_string())
            ids.push_back(id.get<std::string>());
    return ids;
}

// Grants a purchase at most once. The order matters: look for the id among those granted, save
// goods and id together, and only then finish the transaction. Finishing first would lose the
// purchase if the save then failed.
void shop_store_answer(const store_answer& answer) {
    ui_close_pop_up(loading_window);
    loading_window = engine::noone;
    if (answer.result == "cancelled")
        return;
    if (answer.result != "purchased") {
        // An unknown result is logged and then shown to the player as a failure, like "failed"
        // itself. A cancelled purchase shows nothing.
        if (answer.result != "failed")
            log_error("store: an answer of no known kind", answer.result);
        purchase_failed_show();
        return;
    }
    // Without an id the purchase could be neither recorded as granted nor finished.
    if (answer.transaction_id.empty()) {
        log_error("store: a purchase without a transaction id", answer.product_id);
        return;
    }
    const std::optional<shop_goods> goods = shop_store_goods(answer.product_id);
    if (!goods) {
        log_error("store: a purchase of a product the shop does not sell", answer.product_id);
        store_finish(answer.transaction_id);
        return;
    }
    const std::vector<std::string> granted = shop_granted_transactions();
    // This happens when the goods were saved but the app stopped before the transaction was
    // finished. Finishing it now adds nothing to the balance.
    if (std::find(granted.begin(), granted.end(), answer.transaction_id) != granted.end()) {
        log("store: the transaction was granted already", answer.transaction_id);
        store_finish(answer.transaction_id);
        return;
    }
    // The transaction is left unfinished on purpose, so that it can still be granted when the
    // store reports it again.
    if (!goods_write(answer.transaction_id, *goods))
        return;
    store_finish(answer.transaction_id);
    paying_flag_set();
    // Special offers report through their own callback, if one is set, and skip the coin pack's
    // pop-up.
    if (shop_is_special_offer(answer.product_id)) {
        if (shop_offer_granted)
            shop_offer_granted(answer.product_id);
        return;
    }
    coin_pack_granted(goods->coins);
}

// Binds the script names used in catalogue handlers, button actions and script labels to their
// functions. Run it before a shop is opened.
void shop_scripts_register() {
    script_register("shop_handler_coins", [](const ScriptArguments& a) {
        const Value row = a.empty() ? Value() : a[0];
        close_calling_sheet();
        const std::string id = row_id(row);
        // The row comes from the sheet, so its id is checked against the sold goods. Special
        // offers are turned away too, although shop_store_goods knows them, because they are no
        // part of the coin shop.
        if (!shop_store_goods(id) || shop_is_special_offer(id)) {
            log_error("shop: a coin row the shop does not sell", id);
            return Value();
        }
        shop_purchase_request(id);
        return Value();
    });
    script_register("shop_handler_lives", [](const ScriptArguments& a) {
        const Value row = a.empty() ? Value() : a[0];
        const std::string id = row_id(row);
        if (id == "watch_video") {
            // Leaves the sheet open and does nothing. With an incorrect clock the cooldown could
            // not be measured, so no life is given then either.
            if (time_is_live_ads_cooldown_timer_exists() || !time_is_correct())
                return Value();
            if (in_app_is_paying_player)
                shop_live_reward();
            else if (is_ads_loaded)
                ads_show_video(1);
            close_calling_sheet();
            return Value();
        }
        if (id != "5_lives" && id != "endless_lives")
            return Value();
        const std::optional<double> price = row_price(row);
        if (!price)
            return Value();
        // When the coins fall short, the coin shop opens at once and no confirmation is shown; 3
        // brings the player back to the lives shop afterwards.
        if (*price > player_coins) {
            close_calling_sheet();
            coin_shop_instead(3);
            return Value();
        }
        if (id == "5_lives")
            confirmation_show("%lives_shop_product_x5_pop_up_body%", *price, 3,
                              Value::array({"shop_buy_n_lives", 5, *price}));
        else
            confirmation_show("%lives_shop_product_unlimited_pop_up_body%", *price, 3,
                              Value::array({"shop_buy_endless_lives", *price}));
        close_calling_sheet();
        return Value();
    });
    for (int k = 0; k < 3; ++k) {
        const std::string name = booster_shops[k].name;
        // k and name are captured by value because the script runs long after this loop has ended.
        script_register("shop_handler_booster_" + name, [k, name](const ScriptArguments& a) {
            const Value row = a.empty() ? Value() : a[0];
            const std::string id = row_id(row);
            const bool one = id == "1_" + name;
            if (!one && id != "2_" + name)
                return Value();
            const std::optional<double> price = row_price(row);
            if (!price)
                return Value();
            close_calling_sheet();
            if (*price > player_coins) {
                coin_shop_instead(4 + k);
                return Value();
            }
            // The offer's digit selects the text, and the yes button's script name is built from
            // the booster's name. For "2_shot" the button runs shop_buy_n_booster_shot with 11 and
            // 50.
            const std::string body = "%booster_" + name + "_shop_product_" + (one ? "1" : "2") + "_pop_up_body%";
            confirmation_show(body, *price, 4 + k,
                              Value::array({"shop_buy_n_booster_" + name, one ? 1 : booster_shops[k].count_2, *price}));
            return Value();
        });
    }
    // Arguments left out become noone: without a type no catalogue is found and the result is 0.
    // `except` cannot be passed from a script, so the calling instance is the one exempted.
    script_register("shop_create", [](const ScriptArguments& a) {
        return Value(shop_create(a.empty() ? noone : number_of(a[0], noone), a.size() > 1 ? number_of(a[1], noone) : noone,
                                 a.size() > 2 ? a[2] : Value(noone)));
    });
    // A missing or unreadable price becomes NaN, which pay_coins refuses; a default of 0 would
    // hand out the lives for free. The other purchase scripts use the same default.
    script_register("shop_buy_n_lives", [](const ScriptArguments& a) {
        shop_buy_n_lives(a.size() > 0 ? number_of(a[0]) : 0, a.size() > 1 ? number_of(a[1], NAN) : NAN);
        return Value();
    });
    script_register("shop_buy_endless_lives", [](const ScriptArguments& a) {
        shop_buy_endless_lives(a.size() > 0 ? number_of(a[0], NAN) : NAN);
        return Value();
    });
    script_register("shop_buy_n_booster_shuffle", [](const ScriptArguments& a) {
        shop_buy_n_booster_shuffle(a.size() > 0 ? number_of(a[0]) : 0, a.size() > 1 ? number_of(a[1], NAN) : NAN);
        return Value();
    });
    script_register("shop_buy_n_booster_shot", [](const ScriptArguments& a) {
        shop_buy_n_booster_shot(a.size() > 0 ? number_of(a[0]) : 0, a.size() > 1 ? number_of(a[1], NAN) : NAN);
        return Value();
    });
    script_register("shop_buy_n_booster_color_hit", [](const ScriptArguments& a) {
        shop_buy_n_booster_color_hit(a.size() > 0 ? number_of(a[0]) : 0, a.size() > 1 ? number_of(a[1], NAN) : NAN);
        return Value();
    });
    script_register("shop_buy_n_coins", [](const ScriptArguments& a) {
        shop_buy_n_coins(a.size() > 0 ? number_of(a[0]) : 0);
        return Value();
    });
    script_register("shop_live_reward", [](const ScriptArguments&) {
        shop_live_reward();
        return Value();
    });
    script_register("shop_end_payment", [](const ScriptArguments&) {
        shop_end_payment();
        return Value();
    });
    script_register("shop_script_string_live_ads",
                    [](const ScriptArguments&) { return Value(shop_script_string_live_ads()); });
    shop_store_screen_scripts_register();
    special_offers_register();
}

}  // namespace tolvane
