// The shop as the rest of the game opens it: the seven shop types and their rows, the handlers a
// tapped row runs, the coin-priced purchases of lives and boosters, and the real-money purchases of
// coin packs, which go through the store and are granted only once it has confirmed the payment.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/values.h"

namespace tolvane {

struct store_answer;

// A row of the shop panel.
struct shop_product {
    Value icon = Value::array();  // [sprite, frame, optional scale]
    Value quantity = "";          // a text, or [new quantity, old quantity]
    Value label = "";             // a text, [label, sub-label], or a label script (flag bit 2)
    Value price = noone;          // coins as a number, a price text, "" until filled, -4 for none
    std::string product_id;
    int flags = 0;
};
inline constexpr int shop_product_label_is_script = 2;

// The row as a handler receives it: [icon, quantity, label, price, product id, flags].
Value shop_product_to_value(const shop_product& product);

// One shop type as shop_create builds it.
struct shop_catalogue {
    std::string header;  // a key, or a literal text the lookup leaves as it is
    std::string handler;
    std::string currency;
    std::vector<shop_product> rows;
};
// The catalogue of a type 0..6; nullopt for any other.
std::optional<shop_catalogue> shop_catalogue_of(int type);

// What a product bought from the store gives: coins, lives filled up to a count, boosters and endless
// lives for a duration.
struct shop_goods {
    double coins = 0;
    double lives_fill_to = 0;
    std::array<double, 3> boosters{0, 0, 0};
    double endless_lives_seconds = 0;
};
// The goods of a store product (the coin packs and the three offers); nullopt for an id the shop does
// not sell.
std::optional<shop_goods> shop_store_goods(const std::string& product_id);
bool shop_is_special_offer(const std::string& product_id);

// The shop to reopen once coins have been granted (3 to 6), or -4.
inline double in_app_shop_type = noone;
// Set once a coin pack or an offer has been paid for; saved in "game_statistic".
inline bool in_app_is_paying_player = false;

// Loads the paying flag and the open offer and promo shop; a saved value outside its set reads as -4
// (logged). Makes the store controller, which redelivers any paid purchase not yet granted.
void shop_init();

// Opens the shop panel of the type (0 coin packs; 1 and 2 sale coin packs; 3 lives; 4 shuffle, 5 shot,
// 6 colour-hit boosters); `delayed_shop` and `script_arr` run once the panel has closed. 0 when it is
// refused: the modal gate (not counting `except`, by default the caller) is true without a delayed
// shop, the device is offline, or the type is unknown (logged). Otherwise the panel's id.
double shop_create(double type, double delayed_shop = noone, const Value& script_arr = noone,
                   double except = noone);

// The coin-priced purchases; each takes the price (refusing, and opening the coin shop, when the
// balance no longer covers it) and reports the purchase.
void shop_buy_n_lives(double n, double price);
void shop_buy_endless_lives(double price);
void shop_buy_n_booster_shuffle(double n, double price);
void shop_buy_n_booster_shot(double n, double price);
void shop_buy_n_booster_color_hit(double n, double price);
// Adds n coins with their banner (the social login's reward).
void shop_buy_n_coins(double n);
// The video life: the cooldown, its banner, one life.
void shop_live_reward();
// The video row's text.
std::string shop_script_string_live_ads();
// The OK of a grant's pop-up: the board's check in a level, the noted shop reopened, the counter freed.
void shop_end_payment();

// A real-money purchase: the loading window, then the store.
void shop_purchase_request(const std::string& product_id);
// The store's answer, as the store controller hands it over.
void shop_store_answer(const store_answer& answer);
// Transaction ids already granted, as "player" holds them.
std::vector<std::string> shop_granted_transactions();

// What a granted offer does beyond its goods (the offer's own banners and thanks); set by the offers.
inline void (*shop_offer_granted)(const std::string& product_id) = nullptr;

// Registers the shopping handlers, the buy functions and the video row's text as scripts.
void shop_scripts_register();

}  // namespace tolvane
