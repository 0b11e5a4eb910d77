/*
 * Draws the booster badge, the special-offer body and the loading animation, and opens the windows
 * that use the badge and the animation. The painters are registered as scripts so that a pop-up
 * body can name them; the window calls them with x, y, scale and two values and keeps the returned
 * number as the height used. They take their opacity from the running instance, so they fade with
 * the window around them. Registration has to come before such a window is laid out, because an
 * element whose script does not exist is skipped.
 */
#include "shell/pop_up_painters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "services/store.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

constexpr const char* font_regular = "f_sf_ui_text_regular_mid";
constexpr const char* font_medium = "f_sf_ui_text_medium_mid";

// The opacity of the window the painter runs in; 1 outside one.
double painter_alpha() {
    const engine::Instance* self = engine::runtime().self();
    return self ? self->image_alpha : 1;
}

// The unscaled width in which the offer lays out its columns: that of the running pop-up window,
// or 500 when the running instance is not one.
double painter_window_width() {
    const auto* window = dynamic_cast<const o_ui_pop_up_window*>(engine::runtime().self());
    return window ? window->static_width : 500;
}

// Script arguments are untyped; one that is not a number gives the fallback instead of being
// converted.
double number_or(const Value& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

// Closes its loading window when the limit runs out, and goes with the window.
class o_ui_loading_limit : public engine::Instance {
  public:
    // A window that is fading out still exists, so the limit stays until the window is really
    // destroyed.
    void on_step() override {
        if (!engine::runtime().exists(window))
            engine::runtime().destroy(this);
    }
    void on_alarm(int index) override {
        if (index != 0)
            return;
        // This does nothing for a window that is already closing or gone.
        ui_close_pop_up(window);
        engine::runtime().destroy(this);
    }
    // Held as an id and not a pointer, since the window can be destroyed before the limit is.
    engine::InstanceId window = engine::noone;
};

// One row of an offer: the amount is put into the localised text, and icon_frame picks the frame
// of the shop icon sprite.
struct offer_item {
    const char* text;
    double amount;
    double icon_frame;
};

// The price of reference_pack is shown struck through above the offer's own price; countdown puts
// the time left above the rows.
struct offer_layout {
    std::vector<offer_item> items;
    const char* reference_pack;
    bool countdown;
};

std::optional<offer_layout> offer_of(int offer) {
    switch (offer) {
        case 15:
            return offer_layout{{{"%special_offer_coins%", 50, 7}}, "50coins.kestel", true};
        case 26:
            return offer_layout{{{"%special_offer_coins%", 50, 7}, {"%lives_shop_product_unlimited%", 1, 8}},
                                "50coins.kestel",
                                true};
        case 44:
            return offer_layout{{{"%special_offer_coins%", 110, 7},
                                 {"%lives_shop_product_unlimited%", 2, 8},
                                 {"%special_offer_boosters%", 2, 3}},
                                "110coins.kestel",
                                false};
        default:
            return std::nullopt;
    }
}

}  // namespace

const char* ui_booster_icon_sprite(int type) {
    // The range test has to come first, because type is used as an index straight after it.
    const bool owned =
        type >= 0 && type < player_booster_count && player_boosters[static_cast<std::size_t>(type)] > 0;
    return owned ? booster_sprite : booster_grey_sprite;
}

int ui_booster_stamp_frame(double count) {
    return count <= 9 ? 0 : count <= 99 ? 1 : 2;
}

std::string ui_booster_count_text(double count, bool plus) {
    if (count > 0)
        return number_to_text(count);
    return plus ? "+" : "0";
}

double ui_draw_booster(double x, double y, double scale, int type, double count, bool plus) {
    if (type < 0 || type >= player_booster_count)
        return 0;
    // At scale 1 the circle is 88 wide and the result is 120. The 32 added for the stamp does not
    // scale: at scale 0.5 the result is 44 + 32 = 76.
    const double c = 88 * scale;
    engine::Graphics* gfx = engine::Graphics::find();
    // Without a drawing layer the height is still reported, so the layout around the badge keeps
    // its size.
    if (!gfx)
        return c + 32;
    const double alpha = painter_alpha();
    const double cy = y + c / 2;
    // Centres a square of the given side on x and at_y. Stretching makes the sprite's own size
    // irrelevant, and a missing sprite is left out.
    const auto centred = [&](const char* name, double frame, double side, double at_y) {
        const engine::SpriteId sprite = gfx->sprite_find(name);
        if (gfx->sprite_exists(sprite))
            gfx->draw_sprite_stretched_ext(sprite, frame, x - side / 2, at_y - side / 2, side, side,
                                           engine::c_white, alpha);
    };
    centred(booster_circle_sprite, 0, c, cy);
    centred(ui_booster_icon_sprite(type), type, 66 * scale, cy);
    const engine::SpriteId stamp = gfx->sprite_find(booster_stamp_sprite);
    if (gfx->sprite_exists(stamp))
        gfx->draw_sprite_ext(stamp, ui_booster_stamp_frame(count), x, cy + 32, scale, scale, 0,
                             engine::c_white, alpha);
    gfx->draw_set_font(gfx->font_find("f_work_sans"));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(engine::make_colour_rgb(64, 64, 64));
    gfx->draw_set_alpha(alpha);
    gfx->draw_text_transformed(x, cy + 32 + 17.5, ui_booster_count_text(count, plus), 1.3 * scale,
                               1.3 * scale, 0);
    // Alignment and alpha are shared drawing state, so they are put back for whatever draws next.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
    return c + 32;
}

std::string ui_special_offer_countdown_text() {
    const double expiry = time_special_offer_cooldown_timer_get();
    if (expiry == noone)
        return "~~:~~:~~";
    // An expiry equal to the present moment already counts as passed, and so does a clock that
    // gives noone, so the span below always runs from an earlier time to a later one.
    const double now = time_correct_get();
    if (now == noone || expiry <= now)
        return "00:00:00";
    return date_string_hh_mm_ss(date_calc_span(now, expiry));
}

std::optional<double> ui_pop_up_draw_last_offer(double x, double y, double scale, int offer,
                                                const std::string& product_id) {
    const std::optional<offer_layout> layout = offer_of(offer);
    if (!layout)
        return std::nullopt;
    engine::Graphics* gfx = engine::Graphics::find();
    const double alpha = painter_alpha();
    const double W = painter_window_width();
    // The offset below y of the next thing drawn. Without a countdown, at scale 1 and with icons
    // 64 high, offer 44 starts its rows at -10, moves 96 for each of the three, reaches 278 and
    // returns 246.
    double s = -20;

    const auto text_height = [&](const char* font, const std::string& text, double wrap) {
        // Without a drawing layer a line counts as 20 high, so the countdown still moves s by 20 ×
        // 0.85 + 20 = 37.
        if (!gfx)
            return 20.0;
        gfx->draw_set_font(gfx->font_find(font));
        return gfx->string_height_ext(text, -1, wrap);
    };
    const auto text = [&](const char* font, double tx, double ty, const std::string& words,
                          engine::Colour colour, engine::HAlign h, double wrap, double text_scale) {
        if (!gfx)
            return;
        gfx->draw_set_font(gfx->font_find(font));
        gfx->draw_set_halign(h);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_set_colour(colour);
        gfx->draw_set_alpha(alpha);
        gfx->draw_text_ext_transformed(tx, ty, words, -1, wrap, text_scale, text_scale, 0);
    };

    if (layout->countdown) {
        const std::string left = ui_special_offer_countdown_text();
        text(font_medium, x, y + s, left, engine::c_black, engine::HAlign::centre, -1, 0.85);
        s += text_height(font_medium, left, -1) * 0.85 + 20;
    } else {
        s += 10;
    }

    const double t1 = y + s;
    const engine::SpriteId icons = gfx ? gfx->sprite_find(shop_product_icons_sprite) : engine::no_asset;
    const bool has_icons = gfx && gfx->sprite_exists(icons);
    // Rows keep a spacing of 64 × scale plus the gap when the icon sprite is missing, and the
    // texts are still drawn.
    const double icon_w = has_icons ? gfx->sprite_get_width(icons) * scale : 64 * scale;
    const double icon_h = has_icons ? gfx->sprite_get_height(icons) * scale : 64 * scale;
    for (const offer_item& item : layout->items) {
        const double left = x - W / 2 + 16;
        // Adding the sprite's origin offset puts the icon's top left corner at (left, y + s)
        // wherever that origin lies.
        if (has_icons)
            gfx->draw_sprite_ext(icons, item.icon_frame, left + gfx->sprite_get_xoffset(icons) * scale,
                                 y + s + gfx->sprite_get_yoffset(icons) * scale, scale, scale, 0,
                                 engine::c_white, alpha);
        text(font_regular, left + icon_w + 10, y + s + icon_h / 2,
             language_interface_get_string(item.text, {item.amount}), engine::c_black, engine::HAlign::left,
             W / 2.3, 1);
        s += icon_h + 32;
    }
    // Takes off the gap added after the last row, so that the bracket ends level with the bottom
    // of the last icon.
    const double t2 = y + s - 32;

    if (gfx) {
        // A bracket open to the left ties the rows to the prices: an upright at x + 80 with an arm
        // 16 long at each end.
        gfx->draw_set_colour(engine::make_colour_rgb(192, 192, 192));
        gfx->draw_set_alpha(alpha);
        gfx->draw_line(x + 80, t1, x + 80, t2);
        gfx->draw_line(x + 80 - 16, t1, x + 80, t1);
        gfx->draw_line(x + 80 - 16, t2, x + 80, t2);
    }
    // The prices sit midway between the bracket and the window's right edge: at W = 500 that is
    // between 80 and 250, so at x + 165.
    const double px = (x + 80 + x + W / 2) / 2;
    const double py = (t1 + t2) / 2;
    text(font_medium, px, py - 22, store_price_text(layout->reference_pack), engine::c_black,
         engine::HAlign::centre, -1, 1);
    if (gfx) {
        gfx->draw_set_colour(engine::c_black);
        // The reference price is centred vertically on py - 22, so a line at that height strikes
        // it through.
        gfx->draw_line_width(px - 50, py - 22, px + 50, py - 22, 2);
    }
    text(font_medium, px, py + 22, store_price_text(product_id), engine::make_colour_rgb(220, 40, 40),
         engine::HAlign::centre, -1, 1);
    if (gfx) {
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_valign(engine::VAlign::top);
        gfx->draw_set_alpha(1);
    }
    return s - 32;
}

double ui_pop_up_draw_loading(double x, double y, double) {
    // The phase moves 0.02 a call, so a loop takes about 314 calls. Wrapping at 2π makes no jump,
    // because the curves below use whole multiples of the phase, 2 and 3. It advances even when
    // nothing can be drawn.
    in_app_loading_pop_up_time = std::fmod(in_app_loading_pop_up_time + 0.02, 2 * std::numbers::pi);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return 70;
    const engine::SpriteId dot = gfx->sprite_find("s_ui_circle");
    if (!gfx->sprite_exists(dot))
        return 70;
    const double phi = in_app_loading_pop_up_time;
    const double alpha = 0.8 * painter_alpha();
    const double pi = std::numbers::pi;
    // The dots' centres stay within 30 of y + 40, so between y + 10 and y + 70.
    gfx->draw_sprite_ext(dot, 0, x + 30 * std::sin(3 * phi + pi / 2), y + 40 + 30 * std::sin(2 * phi), 0.15,
                         0.15, 0, engine::make_colour_rgb(192, 192, 192), alpha);
    // The extra half turn changes the sign of both sines, which keeps this dot opposite the first
    // one through the centre.
    gfx->draw_sprite_ext(dot, 0, x + 30 * std::sin(3 * phi + 3 * pi / 2),
                         y + 40 + 30 * std::sin(2 * phi + pi), 0.15, 0.15, 0,
                         static_cast<engine::Colour>(color_light_fang), alpha);
    return 70;
}

o_ui_pop_up_window* ui_pop_up_loading() {
    // The nesting is body, line, element, head; the head names the painter and the two values
    // passed on to it.
    const Value body = Value::array({Value::array(
        {Value::array({Value::array({"sprite_script", "ui_pop_up_draw_loading", noone, noone})})})});
    o_ui_pop_up_window* window =
        ui_show_pop_up(language_interface_get_string("%in_app_loading_pop_up_caption%"), body, Value::array(),
                       pop_up_style_narrow | pop_up_style_stacked);
    auto* limit = engine::runtime().create<o_ui_loading_limit>(0, 0, 0);
    limit->window = window->id();
    // The count starts when the window is made, so time it spends waiting behind another window is
    // part of the limit.
    limit->alarm[0] = loading_pop_up_limit_seconds * engine::frames_per_second;
    return window;
}

o_ui_pop_up_window* ui_booster_unlock_pop_up(int type) {
    static const char* const bodies[] = {"%game_new_booster_pop_up_body_shuffle%",
                                         "%game_new_booster_pop_up_body_shot%",
                                         "%game_new_booster_pop_up_body_color_hit%"};
    // The type indexes bodies below, so it is checked before anything is built.
    if (type < 0 || type >= player_booster_count)
        return nullptr;
    // The painter is given a count of 3, so the stamp reads 3 whatever the player owns, while the
    // icon's colour still follows player_boosters.
    const Value body = Value::array(
        {Value::array({Value::array({language_interface_get_string(bodies[type]), 64})}),
         Value::array({Value::array({Value::array({"sprite_script", "ui_draw_booster", type, 3})})})});
    // The choice takes the player back to the board, where the new button grows in.
    const Value choices =
        Value::array({Value::array({language_interface_get_string("%game_new_booster_pop_up_button%"), 4,
                                    Value::array({"dots_booster_unlock_grow", type})})});
    return ui_show_pop_up(
        Value::array({language_interface_get_string("%game_new_booster_pop_up_caption%"), 128}), body,
        choices, pop_up_style_narrow, 0.3);
}

void pop_up_painters_scripts_register() {
    // Fewer than five arguments draw nothing and take no height. A type that is not a number
    // becomes -1, which the painter turns away. The sixth may be a boolean or a number and counts
    // as true when left out, as it is when a window makes the call.
    script_register("ui_draw_booster", [](const ScriptArguments& a) -> Value {
        if (a.size() < 5)
            return 0;
        return ui_draw_booster(
            number_or(a[0], 0), number_or(a[1], 0), number_or(a[2], 1), static_cast<int>(number_or(a[3], -1)),
            number_or(a[4], 0),
            a.size() > 5 ? a[5].is_boolean() ? a[5].get<bool>() : number_or(a[5], 1) != 0 : true);
    });
    script_register("ui_pop_up_draw_last_offer", [](const ScriptArguments& a) -> Value {
        if (a.size() < 5)
            return false;
        const std::optional<double> used =
            ui_pop_up_draw_last_offer(number_or(a[0], 0), number_or(a[1], 0), number_or(a[2], 1),
                                      static_cast<int>(number_or(a[3], noone)), value_to_text(a[4]));
        // The window reads false, which is not a number, as a height of 0.
        return used ? Value(*used) : Value(false);
    });
    script_register("ui_pop_up_draw_loading", [](const ScriptArguments& a) -> Value {
        return ui_pop_up_draw_loading(a.size() > 0 ? number_or(a[0], 0) : 0,
                                      a.size() > 1 ? number_or(a[1], 0) : 0,
                                      a.size() > 2 ? number_or(a[2], 1) : 1);
    });
}

}  // namespace tolvane
