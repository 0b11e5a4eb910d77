// The shop as the rest of the game opens it: the shop types, their rows and the handlers that a tapped
// row runs. The rows here are the coin packs, lives and the three boosters with fixed prices; buying
// goes no further than the handler's log line.
#pragma once

#include <string>
#include <vector>

#include "core/values.h"

namespace tolvane {

// A row of the shop panel.
struct shop_product {
    Value icon = Value::array();  // [sprite, frame, optional scale]
    Value quantity = "";          // a text, or [new quantity, old quantity]
    Value label = "";             // a text, [label, sub-label], or a label script (flag bit 2)
    Value price = noone;          // coins as a number, a price text, "" until filled, -4 for none
    std::string product_id;
    int flags = 0;
};
inline constexpr int shop_product_label_is_script = 4;

// The row as a handler receives it: [icon, quantity, label, price, product id, flags].
Value shop_product_to_value(const shop_product& product);

// Opens the shop panel of the type (0 coin packs; 1 and 2 sale coin packs; 3 lives; 4 shuffle, 5 shot,
// 6 colour-hit boosters); `next_shop` and `action_after_close` run once the panel has closed. 0 when
// it is refused: the modal gate is true without a next shop, the device is offline, or the type is
// unknown. Otherwise the panel's id.
double shop_create(double type, double next_shop = noone, const Value& action_after_close = noone);

// The store's price text of a product id; "" for an id it does not sell.
std::string shop_product_price_text(const std::string& product_id);

// Times a shopping handler ran in this run.
inline int shop_handler_calls = 0;

// Registers the shopping handlers ("shop_handler_coins", ...).
void shop_scripts_register();

}  // namespace tolvane
