// Small painters shared by several screens: the booster badge, and the bodies a pop-up window draws
// through a painter element (the special offer, the loading animation), with the loading window and
// the new-booster window that use them.
//
// A painter is called with (x, y, scale, first value, second value): x the screen's horizontal centre,
// y the top of its body line, scale the window's scale; it draws at the opacity of the window it runs
// in (its image_alpha) and returns the height it took.
#pragma once

#include <optional>
#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

class o_ui_pop_up_window;

// The sprites these painters and the reward banner draw.
inline constexpr const char* booster_sprite = "s_boosters";
inline constexpr const char* booster_grey_sprite = "s_boosters_grey";
inline constexpr const char* booster_circle_sprite = "s_ui_booster_circle";
inline constexpr const char* booster_stamp_sprite = "s_ui_booster_stamp";
inline constexpr const char* reward_sprite_coin = "s_ui_coin";
inline constexpr const char* reward_sprite_life = "s_ui_life";
inline constexpr const char* placeholder_sprite = "s_ui_placeholder";
inline constexpr const char* shop_product_icons_sprite = "s_ui_shop_products";

// The badge's icon sprite: the coloured one while the player owns at least one of the type, else grey.
const char* ui_booster_icon_sprite(int type);
// The stamp frame for a count: 0 up to 9, 1 up to 99, 2 above.
int ui_booster_stamp_frame(double count);
// The count's text: the count above 0, else "+" (or "0" without `plus`).
std::string ui_booster_count_text(double count, bool plus);

// Draws a booster badge (0 shuffle, 1 shot, 2 colour hit) centred on x from y down, grey while the
// player owns none of it; returns 88 × scale + 32. A type outside 0..2 draws nothing and returns 0.
double ui_draw_booster(double x, double y, double scale, int type, double count, bool plus = true);

// The special-offer body of offers 15, 26 and 44; nothing and nullopt for any other offer.
std::optional<double> ui_pop_up_draw_last_offer(double x, double y, double scale, int offer,
                                                const std::string& product_id);
// The countdown of the special-offer timer: "~~:~~:~~" while it reads none (no expiry, or the clock is
// not trusted), 00:00:00 once it has passed.
std::string ui_special_offer_countdown_text();

// The loading animation: two dots on a figure-of-eight; returns 70.
double ui_pop_up_draw_loading(double x, double y, double scale);
// The phase of the loading animation, kept for the whole run (radians).
inline double in_app_loading_pop_up_time = 0;

// Seconds after which the loading window closes itself when its caller has not closed it.
inline constexpr double loading_pop_up_limit_seconds = 30;
// Opens the loading window: a header, the animation, no buttons. It closes when its caller closes it
// or after 30 s, so that an answer that never comes cannot hold the game; a caller whose window has
// gone takes that as a failure.
o_ui_pop_up_window* ui_pop_up_loading();

// Greets a booster the player has just been given: its badge with 3, one bold choice.
o_ui_pop_up_window* ui_booster_unlock_pop_up(int type);

// Registers the painters as scripts ("ui_draw_booster", "ui_pop_up_draw_last_offer",
// "ui_pop_up_draw_loading") and the loading window's time limit.
void pop_up_painters_scripts_register();

}  // namespace tolvane
