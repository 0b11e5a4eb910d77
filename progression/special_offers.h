// The three one-off special offers (opened by levels 15, 26 and 44) and the two promo coin shops
// switched on from outside. Offers are paid for through the store; their goods are granted with the
// store's confirmation (progression/shop.h), and this adds their banners and thanks.
#pragma once

#include <string>

#include "engine/runtime/instance.h"

namespace tolvane {

inline constexpr double promo_shop_seconds = 86399;
inline constexpr int promo_timer_delay_frames = 300;

// A level just unlocked: opens its offer for a player who has never paid.
void game_special_offer_unlock(double level_number);
// Shows the offer's pop-up `delay_s` seconds later, while strictly online.
void game_special_offer_show(double offer_number, double delay_s);
// "Buy": the store.
void game_special_offer_buy_handler(const std::string& offer_id);
// After the store has confirmed and the goods are written: the banners, the thanks, the offer closed.
void game_special_offer_reward(const std::string& offer_id);
// The offer's store id, "" for a number that is no offer.
std::string game_special_offer_id(double offer_number);

// Switches promo shop 1 or 2 on, replacing the other, and opens it when asked (a deeplink does). Its
// timer starts 300 frames later.
void game_promo_shop_enable(double promo, bool open_shop);

// Starts the promo timer once its delay has run.
class o_promo_shop_timer_start : public engine::Instance {
  public:
    void on_create() override;
    void on_alarm(int index) override;
};

// Registers the offers' scripts and hooks the offers' grant into the store's.
void special_offers_register();

}  // namespace tolvane
