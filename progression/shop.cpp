#include "progression/shop.h"

#include <map>

#include "core/log.h"
#include "core/network/online_status.h"
#include "core/scripts.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"

namespace tolvane {
namespace {

constexpr const char* product_icons = "s_ui_shop_products";

struct shop_type {
    const char* header;
    const char* handler;
    const char* currency;
    std::vector<shop_product> rows;
};

shop_product coin_pack(double frame, const Value& quantity, const char* sub_label, const char* id) {
    const Value label =
        sub_label ? Value::array({"%coins_shop_coins_count%", sub_label}) : Value("%coins_shop_coins_count%");
    return {Value::array({product_icons, frame}), quantity, label, "", id, 0};
}

shop_product goods(double frame, const char* label, double price, const char* id) {
    return {Value::array({product_icons, frame}), "", label, price, id, 0};
}

shop_type shop_type_of(int type) {
    switch (type) {
        case 0:
            return {"%coins_shop_caption%",
                    "shop_handler_coins",
                    "",
                    {coin_pack(0, "50", nullptr, "50coins.kestel"),
                     coin_pack(1, "110", "%coins_shop_most_popular%", "110coins.kestel"),
                     coin_pack(2, "250", nullptr, "250coins.kestel"),
                     coin_pack(3, "600", "%coins_shop_best_value%", "600coins.kestel")}};
        case 1:
        case 2: {
            const double factor = type == 1 ? 2 : 3;
            shop_type sale{type == 1 ? "x2 SALE!" : "x3 SALE!", "shop_handler_coins", "", {}};
            const double amounts[] = {50, 110, 250, 600};
            const char* ids[] = {"50coins.kestel", "110coins.kestel", "250coins.kestel", "600coins.kestel"};
            for (int i = 0; i < 4; ++i)
                sale.rows.push_back(
                    coin_pack(i, Value::array({amounts[i] * factor, amounts[i]}), nullptr, ids[i]));
            return sale;
        }
        case 3:
            return {"%lives_shop_caption%",
                    "shop_handler_lives",
                    "₵",
                    {goods(4, "%lives_shop_product_x5%", 50, "lives_x5"),
                     goods(8, "%lives_shop_product_unlimited%", 150, "lives_unlimited")}};
        case 4:
            return {"%booster_shuffle_shop_caption%",
                    "shop_handler_booster_shuffle",
                    "₵",
                    {goods(5, "%booster_shuffle_shop_product_1%", 30, "shuffle_1"),
                     goods(5, "%booster_shuffle_shop_product_2%", 600, "shuffle_30")}};
        case 5:
            return {"%booster_shot_shop_caption%",
                    "shop_handler_booster_shot",
                    "₵",
                    {goods(5, "%booster_shot_shop_product_1%", 30, "shot_1"),
                     goods(5, "%booster_shot_shop_product_2%", 250, "shot_11")}};
        case 6:
            return {"%booster_color_hit_shop_caption%",
                    "shop_handler_booster_color_hit",
                    "₵",
                    {goods(5, "%booster_color_hit_shop_product_1%", 30, "color_hit_1"),
                     goods(5, "%booster_color_hit_shop_product_2%", 150, "color_hit_7")}};
        default:
            return {nullptr, nullptr, "", {}};
    }
}

}  // namespace

Value shop_product_to_value(const shop_product& product) {
    return Value::array(
        {product.icon, product.quantity, product.label, product.price, product.product_id, product.flags});
}

std::string shop_product_price_text(const std::string& product_id) {
    static const std::map<std::string, std::string> prices = {
        {"50coins.kestel", "$0.99"},         {"110coins.kestel", "$1.99"},
        {"250coins.kestel", "$3.99"},        {"600coins.kestel", "$7.99"},
        {"special_offer_1.kestel", "$0.99"}, {"special_offer_2.kestel", "$1.99"},
        {"special_offer_3.kestel", "$2.99"}};
    const auto found = prices.find(product_id);
    return found == prices.end() ? "" : found->second;
}

double shop_create(double type, double next_shop, const Value& action_after_close) {
    if (is_pop_up_showed() && next_shop == noone)
        return 0;
    if (!is_device_online())
        return 0;
    const int kind = static_cast<int>(type);
    shop_type shop = shop_type_of(kind);
    if (!shop.header) {
        log_error("no shop of type", type);
        return 0;
    }
    const engine::Instance* caller = engine::runtime().self();
    const double height = static_cast<double>(shop.rows.size()) * 120 + 120 + 40;
    auto* panel = ui_modal_create<o_ui_menu_shop>(height, language_interface_get_string(shop.header),
                                                  caller ? caller->id() : engine::noone);
    panel->list_of_products = std::move(shop.rows);
    panel->shopping_handler = shop.handler;
    panel->currency = shop.currency;
    panel->delayed_shop = next_shop;
    panel->script_arr = action_after_close;
    if (kind <= 2)
        engine::runtime().perform_user_event(panel->id(), 1);
    return static_cast<double>(panel->id());
}

void shop_scripts_register() {
    for (const char* name : {"shop_handler_coins", "shop_handler_lives", "shop_handler_booster_shuffle",
                             "shop_handler_booster_shot", "shop_handler_booster_color_hit"}) {
        const std::string handler = name;
        script_register(handler, [handler](const ScriptArguments& arguments) {
            ++shop_handler_calls;
            const Value row = arguments.empty() ? Value() : arguments[0];
            log(handler, row.is_array() && row.size() > 4 ? row[4] : Value());
            return Value();
        });
    }
}

}  // namespace tolvane
