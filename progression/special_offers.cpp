/*
 * Opens, shows, sells and closes the special offers, and switches the promo coin shops on. An
 * offer is saved as open when its level unlocks, then shown; its buy button runs a script that
 * hands the offer id to the shop. After the grant the shop calls back through shop_offer_granted,
 * which shows the banners and thanks and marks no offer as open. The open offer and promo shop are
 * held in globals and written to save_file_special with each change made here.
 */
#include "progression/special_offers.h"

#include "core/audio/sound_table.h"
#include "core/clock/timers.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "services/platform_services.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/shell_globals.h"

namespace tolvane {
namespace {

// The number does double duty: it is the level that opens the offer and the value saved as the
// open offer, so changing one also changes how saved games are read.
struct offer_entry {
    double number;
    const char* id;
    const char* event;
    const char* caption;
};
constexpr offer_entry offers[] = {
    {15, "special_offer_1.kestel", "Special Offer 60%", "%special_offer_caption%"},
    {26, "special_offer_2.kestel", "Special Offer 80%", "%special_offer_caption%"},
    {44, "special_offer_3.kestel", "Special Offer 90%", "%last_offer_caption%"},
};

// Matches exactly: 15 finds the first offer, while 16 or noone finds nothing and gives nullptr,
// which callers must check.
const offer_entry* offer_of(double number) {
    for (const offer_entry& o : offers)
        if (o.number == number)
            return &o;
    return nullptr;
}

// Global and file are written together, so the open offer is the same after a restart; noone
// stands for no open offer.
void special_offer_save(double number) {
    special_offer_number = number;
    file_set_value(save_file_special, "special_offer_number", number);
}

std::string coins_banner(double n) {
    return language_interface_get_string(
        "%coins_shop_reward_string%", {LanguageValue(n), LanguageValue(language_interface_get_plural_word(1, n, 1))});
}

}  // namespace

std::string game_special_offer_id(double offer_number) {
    const offer_entry* o = offer_of(offer_number);
    return o ? o->id : "";
}

// The offer is saved and its cooldown reset before the pop-up is asked for. When the device is
// offline the pop-up is skipped, yet the offer is already open and the event still goes out.
void game_special_offer_unlock(double level_number) {
    if (in_app_is_paying_player)
        return;
    const offer_entry* o = offer_of(level_number);
    if (!o)
        return;
    special_offer_save(o->number);
    time_special_offer_cooldown_timer_reset();
    game_special_offer_show(o->number, 2);
    analytics_custom_event(o->event);
}

void game_special_offer_show(double offer_number, double delay_s) {
    if (!is_device_online_strict())
        return;
    const offer_entry* o = offer_of(offer_number);
    if (!o)
        return;
    const Value body = Value::array(
        {Value::array({Value::array({Value::array({"sprite_script", "ui_pop_up_draw_last_offer", o->number, o->id})})})});
    // Buy passes the store id, not the offer number, because the handler and the shop look goods
    // up by id. Cancel runs no script and leaves the offer open.
    const Value choices = Value::array(
        {Value::array({language_interface_get_string("%pop_up_buy%"), 4,
                       Value::array({"game_special_offer_buy_handler", o->id})}),
         Value::array({language_interface_get_string("%pop_up_cancel%"), 2, noone})});
    ui_show_pop_up(Value::array({language_interface_get_string(o->caption), 128}), body, choices,
                   pop_up_style_stacked, delay_s);
}

// The id arrives as a script argument, so it must be a special offer and have goods before a
// purchase starts; otherwise it is logged and dropped.
void game_special_offer_buy_handler(const std::string& offer_id) {
    if (!shop_is_special_offer(offer_id) || !shop_store_goods(offer_id)) {
        log_error("no special offer", offer_id);
        return;
    }
    shop_purchase_request(offer_id);
}

// Credits nothing itself: the goods are read again only to word the banners. An id without goods
// returns early and leaves the open offer as it was.
void game_special_offer_reward(const std::string& offer_id) {
    const std::optional<shop_goods> goods = shop_store_goods(offer_id);
    if (!goods)
        return;
    ui_show_reward_string(coins_banner(goods->coins), 0);
    if (goods->boosters[2] > 0)
        ui_show_reward_string(language_interface_get_string("%booster_color_hit_shop_reward_string%", goods->boosters[2]),
                              4);
    // Adding one second before dividing gives whole hours for durations stored a second short:
    // 7199 becomes 7200 / 3600 = 2.
    if (goods->endless_lives_seconds > 0)
        ui_show_reward_string(language_interface_get_string("%lives_shop_product_unlimited_reward_string%",
                                                            (goods->endless_lives_seconds + 1) / 3600),
                              1);
    sound_arr_play(10);
    screen_blur_surface_is_need_refresh = true;
    ui_show_pop_up(Value::array({language_interface_get_string("%in_app_complete_pop_up_caption%"), 128}),
                   language_interface_get_string("%in_app_thanks%"),
                   Value::array({Value::array(
                       {language_interface_get_string("%pop_up_ok%"), 4, Value::array({"shop_end_payment"})})}),
                   pop_up_style_starburst);
    time_special_offer_cooldown_timer_reset();
    special_offer_save(noone);
}

// The promo number is also the shop type given to shop_create, so only 1 and 2 pass.
void game_promo_shop_enable(double promo, bool open_shop) {
    if (promo != 1 && promo != 2) {
        log_error("no promo shop", promo);
        return;
    }
    promo_shop_enabled = promo;
    file_set_value(save_file_special, "promo_shop_enabled", promo);
    if (open_shop)
        shop_create(promo);
    engine::Runtime& rt = engine::runtime();
    // Drops starters still waiting, so a second call within the delay restarts the wait instead of
    // setting the timer twice.
    for (o_promo_shop_timer_start* pending : rt.all<o_promo_shop_timer_start>())
        rt.destroy(pending);
    rt.create<o_promo_shop_timer_start>(0, 0, 0);
}

void o_promo_shop_timer_start::on_create() {
    persistent = true;
    alarm[0] = promo_timer_delay_frames;
}

void o_promo_shop_timer_start::on_alarm(int) {
    time_promo_shop_timer_set(promo_shop_seconds);
    engine::runtime().destroy(this);
}

// Run this before any offer is granted or shown: the hook is null until then, and the buy button
// finds its handler by script name.
void special_offers_register() {
    shop_offer_granted = game_special_offer_reward;
    script_register("game_special_offer_buy_handler", [](const ScriptArguments& a) {
        if (!a.empty() && a[0].is_string())
            game_special_offer_buy_handler(a[0].get<std::string>());
        return Value();
    });
    script_register("game_special_offer_show", [](const ScriptArguments& a) {
        // A missing or non-numeric delay counts as 0, so the script may be called with the offer
        // number alone.
        if (!a.empty() && a[0].is_number())
            game_special_offer_show(a[0].get<double>(), a.size() > 1 && a[1].is_number() ? a[1].get<double>() : 0);
        return Value();
    });
    script_register("game_special_offer_unlock", [](const ScriptArguments& a) {
        if (!a.empty() && a[0].is_number())
            game_special_offer_unlock(a[0].get<double>());
        return Value();
    });
}

}  // namespace tolvane
