// Painting the level tab: background text, page buttons, the pages with their icons and stars, the
// goal and percent of the last list, the offer and camera-advert buttons.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/draw/text_mesh.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/chat_saves.h"
#include "progression/level_hack.h"
#include "progression/level_tab.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "progression/star_rewards.h"
#include "services/ads_video_state.h"
#include "services/services_globals.h"
#include "shell/pop_up_painters.h"
#include "shell/pop_up_window.h"
#include "shell/strips.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr const char* font_caption = "f_sf_ui_text_medium_big";
constexpr const char* font_goal = "f_sf_ui_text_regular_mid";
constexpr const char* font_number = "f_sf_ui_text_medium_mid";
constexpr const char* font_percent = "f_sf_ui_display_medium";

engine::Colour grey(int v) {
    return engine::make_colour_rgb(v, v, v);
}

// The fallback of 142, like the 100 in bottom_height, lets the tab lay itself out when no tab bar
// object exists.
double header_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->height : 142;
}

double bottom_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->bottom_height : 100;
}

// Moves the text from the right edge to past the left one, a step per drawn frame. The caller must
// have ruled out a negative current_level_group, since it is cast to an unsigned index. The modulo
// reuses texts: with 3 of them, list 4 takes text 1.
void draw_background_text(o_menu_game& tab, engine::Graphics& gfx) {
    if (tab.parallax_text_for_level_group.empty())
        return;
    // A pop-up freezes the text. The shift moves before the opacity test below, so the text keeps
    // travelling while a page turn hides it.
    if (!is_pop_up_showed())
        tab.parallax_text_shift += tab.parallax_text_speed;
    const std::string& key = tab.parallax_text_for_level_group[static_cast<std::size_t>(tab.current_level_group) %
                                                                tab.parallax_text_for_level_group.size()];
    const auto mesh = map_of_buffers_text_from_obj.find(key);
    if (mesh == map_of_buffers_text_from_obj.end())
        return;
    // 170 is also the scale the mesh is drawn with below; the two must stay equal or the text
    // restarts too early or too late.
    const double width = mesh->second.width * 170;
    // The right end of the text passes x = 0 when the shift exceeds width + view_w: a text 500
    // wide on a view of 700 restarts past 1200.
    if (tab.parallax_text_shift > width + view_w)
        tab.parallax_text_shift = 0;
    // Full strength with the page at rest, gone a quarter of a page away: on list 2, a scroll of
    // −2.1 views is 0.1 off and gives 1 − 0.4 = 0.6.
    const double opacity =
        1 - std::abs((std::abs(tab.scroll) - tab.current_level_group * static_cast<double>(view_w)) / view_w) * 4;
    if (opacity <= 0 || mesh->second.buffer == engine::no_asset)
        return;
    const engine::ShaderId shader = gfx.shader_find("glsl_colour");
    gfx.shader_set(shader);
    gfx.shader_set_uniform_f(gfx.shader_get_uniform(shader, "u_vColour"), 0.96f, 0.95f, 0.95f,
                             static_cast<float>(opacity));
    gfx.transform_push();
    gfx.transform_translate(view_w - tab.parallax_text_shift, view_h / 2.0 + 50);
    gfx.transform_scale(170, 170);
    gfx.vertex_buffer_submit(mesh->second.buffer);
    // Without the pop and the reset, the buttons and pages drawn next would inherit this transform
    // and shader.
    gfx.transform_pop();
    gfx.shader_reset();
}

void draw_page_buttons(const o_menu_game& tab, engine::Graphics& gfx) {
    const engine::SpriteId disc = gfx.sprite_find("s_ui_game_button");
    const engine::SpriteId arrow = gfx.sprite_find("s_ui_game_arrow");
    for (int index = 0; index < 2; ++index) {
        if (!tab.switch_button_shown(index))
            continue;
        const level_tab_switch_button& b = tab.list_of_switch_group_buttons[static_cast<std::size_t>(index)];
        gfx.draw_sprite_ext(disc, 0, b.x, b.y, 1, 1, 0, color_mix(engine::c_white, grey(180), b.press), 1);
        gfx.draw_sprite_ext(arrow, b.direction < 0 ? 1 : 0, b.x, b.y, 1, 1, 0,
                            color_mix(engine::c_black, engine::c_white, b.press), 1);
    }
}

void draw_icons(const o_menu_game& tab, engine::Graphics& gfx, int list) {
    const engine::SpriteId icon = gfx.sprite_find("s_ui_game_level");
    const engine::SpriteId star = gfx.sprite_find("s_ui_game_star");
    const engine::SpriteId dot = gfx.sprite_find("s_ui_phone_button");
    const int list_stars = game_level_number_of_stars(list);
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    const double dot_scale = bar ? bar->tween_red_dot_scale : 1;
    for (int slot = 0; slot < levels_in_list; ++slot) {
        const double x = tab.icon_x(list, slot);
        const double y = tab.icon_y(slot);
        // Icons leave the view during a page turn. With icon_width 110 an icon reaches 55 from its
        // centre, so the margin of 70 drops it only once it is fully outside.
        if (x < -70 || x > view_w + 70)
            continue;
        const level_entry& entry = tab.map_of_levels[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
        const int stars = map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
        if (slot != tab.hidden_stars_index)
            for (int k = 0; k < stars; ++k)
                gfx.draw_sprite_ext(star, 0, reward_stars_x(x, k, stars, tab.distance_between_stars),
                                    y - tab.icon_height / 2 - 20, 0.81, 0.81, 0, grey(132), 1);
        const bool held = tab.held_icon_list == list && tab.held_icon_slot == slot;
        const engine::Colour tint = held ? grey(245) : engine::c_white;
        // Whether a level is open is worked out from the list's star total at each draw: one that
        // needs 9 stars is locked at 8 and opens at 9. A locked icon has neither name nor new dot.
        if (entry.stars_needed > list_stars) {
            gfx.draw_sprite_ext(icon, 1, x, y, 1, 1, 0, tint, 1);
            continue;
        }
        gfx.draw_sprite_ext(icon, 0, x, y, 1, 1, 0, tint, 1);
        gfx.draw_set_font(gfx.font_find(font_number));
        gfx.draw_set_colour(grey(60));
        gfx.draw_set_halign(engine::HAlign::centre);
        gfx.draw_set_valign(engine::VAlign::middle);
        gfx.draw_text_transformed(x - 21, y + 19, entry.name, 1.2, 1.2, 0);
        if (entry.is_new) {
            // The stretched sprite is placed by its top-left corner, so subtracting r keeps the
            // dot centred on (x − 40, y − 51) while its scale follows the tab bar's red dot.
            const double r = 9 * dot_scale;
            gfx.draw_sprite_stretched_ext(dot, 0, x - 40 - r, y - 51 - r, 2 * r, 2 * r,
                                          engine::make_colour_rgb(255, 59, 48), 1);
        }
    }
}

// The tab is not const here because the last page eases its percent while it is painted.
void draw_page(o_menu_game& tab, engine::Graphics& gfx, int list) {
    // The strip moves left as scroll falls: page 2 is centred when scroll is −2 · view_w.
    const double cx = tab.scroll + list * static_cast<double>(view_w) + view_w / 2.0;
    if (tab.is_hack_page(list)) {
        level_hack_draw(tab, cx);
        return;
    }
    const auto name = tab.map_of_level_groups_names.find(list);
    gfx.draw_set_font(gfx.font_find(font_caption));
    gfx.draw_set_colour(engine::c_black);
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_text_ext(cx, (header_height() + view_h / 2.0 - 211.5) / 2 + 30,
                      language_interface_get_string(name == tab.map_of_level_groups_names.end() ? "" : name->second),
                      -1, view_w - 80);
    draw_icons(tab, gfx, list);

    const bool last = list == number_of_unlocked_groups - 1;
    std::string goal;
    if (last) {
        const auto description = tab.map_of_level_groups_description.find(list);
        goal = description == tab.map_of_level_groups_description.end() ? "" : description->second;
    } else {
        goal = game_level_number_of_stars(list) >= level_list_full_stars ? "%net_collect_all_stars_completed%"
                                                                           : "%net_collect_all_stars_goal%";
    }
    const std::string goal_text = language_interface_get_string(goal);
    const double goal_y = view_h - bottom_height() - 100;
    gfx.draw_set_font(gfx.font_find(font_goal));
    gfx.draw_set_colour(grey(45));
    // Bottom alignment makes a goal of several lines grow upward from goal_y, clear of the percent
    // that hangs from goal_y + 20.
    gfx.draw_set_valign(engine::VAlign::bottom);
    gfx.draw_text_ext(cx, goal_y, goal_text, -1, view_w - 100);
    if (!last)
        return;
    // While the star animation object exists the percent aims at the old count, so it starts to
    // climb only after that object is gone.
    const double stars = engine::runtime().exists_kind<o_ui_reward_stars>() ? tab.number_of_collected_stars_old
                                                                            : game_level_number_of_stars(list);
    // Each draw covers a tenth of the remaining gap: from 0 towards 50 it goes 5, 9.5, 13.55. The
    // rounding below shows 50 once the value is within half a point.
    tab.level_group_complete_percent_lerp +=
        (game_level_list_percent(stars) - tab.level_group_complete_percent_lerp) * 0.1;
    // The pulse is half a sine wave: scale 0.85 at tick 0, 1.05 at tick 20 of 40, 0.85 again at
    // 40. The max keeps a duration of 0 from dividing by zero.
    const double pulse = tab.level_group_complete_percent_scale_effect_tick /
                         std::max(1.0, tab.level_group_complete_percent_scale_effect_duration);
    const double scale = 0.85 + std::sin(pulse * std::numbers::pi) * 0.2;
    gfx.draw_set_font(gfx.font_find(font_percent));
    gfx.draw_set_colour(engine::c_black);
    gfx.draw_set_valign(engine::VAlign::top);
    gfx.draw_text_transformed(
        cx, goal_y + 20,
        language_interface_get_string("%net_goal_completed%", {std::round(tab.level_group_complete_percent_lerp)}),
        scale, scale, 0);
}

void draw_offer_button(const o_menu_game& tab, engine::Graphics& gfx) {
    const int kind = level_tab_offer_button_kind();
    if (kind == noone)
        return;
    const std::string label = kind == 1 ? "200%" : kind == 2 ? "300%" : kind == 15 ? "60%" : kind == 26 ? "80%" : "90%";
    // Kinds 1 and 2 have a countdown only while promo_shop_timer is set; the other kinds show one
    // in every case.
    const bool timer = kind == 1 || kind == 2 ? promo_shop_timer != noone : true;
    const engine::SpriteId badge = gfx.sprite_find("s_ui_game_special_offer");
    const double w = gfx.sprite_get_width(badge) * 0.9;
    // x is the badge's right edge, hence the centre at x − w / 2. The place must keep agreeing
    // with level_tab_offer_button_box, which reports where the button stands.
    const double x = view_w - 5;
    const double y = header_height() + 40 + ui_banner_get_height();
    gfx.draw_sprite_ext(badge, 0, x - w / 2, y, 0.9, 0.9, 0,
                        engine::make_colour_rgb(tab.offer_pressed ? 230 : 255, 0, 0), 1);
    gfx.draw_set_font(gfx.font_find(font_number));
    gfx.draw_set_colour(engine::c_white);
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_text(x - w / 2 - 10, y + 3, label);
    if (!timer)
        return;
    gfx.draw_set_colour(engine::c_black);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_font(gfx.font_find("f_sf_ui_text_regular_small"));
    gfx.draw_text(x - w + 15, y + 28.8, ui_special_offer_countdown_text());
}

void draw_camera_button(const o_menu_game& tab, engine::Graphics& gfx) {
    if (!level_tab_camera_button_shown())
        return;
    const engine::SpriteId camera = gfx.sprite_find("s_ui_game_camera_coins_for_ads");
    const double y = header_height() + 40 + ui_banner_get_height();
    const bool active = level_tab_camera_button_active();
    const engine::Colour tint =
        active ? (tab.camera_pressed ? grey(60) : grey(26)) : grey(192);
    gfx.draw_sprite_ext(camera, 0, 32 + gfx.sprite_get_width(camera) / 2.0, y, 1, 1, 0, tint, active ? 1 : 0.5);
}

}  // namespace

bool level_tab_camera_button_shown() {
    return number_of_unlocked_groups >= 4 && !in_app_is_paying_player && !time_is_camera_ads_cooldown_timer_exists();
}

bool level_tab_camera_button_active() {
    return time_is_correct() && is_ads_loaded;
}

// Paints back to front, ending with the offer and camera buttons over the pages. The alpha found
// at entry is put back on both ways out after it is read, because the drawing state is shared.
void o_menu_game::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(color_current(color_chat_bg));
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    if (chat_current_player_get() == 1) {
        gfx->draw_set_alpha(alpha);
        return;
    }
    if (current_level_group >= 0 && !is_hack_page(current_level_group))
        draw_background_text(*this, *gfx);
    if (number_of_unlocked_groups > 0)
        draw_page_buttons(*this, *gfx);
    // Only the current page and its neighbours are considered, within the open lists: list 3 with
    // 5 open gives 2, 3 and 4, with 4 open 2 and 3. At current_level_group −1 the range is page 0
    // alone, or empty when nothing is open.
    const int first = std::max(current_level_group - 1, 0);
    const int last = std::min(current_level_group + 2, number_of_unlocked_groups);
    for (int list = first; list < last; ++list) {
        const double left = scroll + list * static_cast<double>(view_w);
        if (left > -view_w && left < view_w)
            draw_page(*this, *gfx, list);
    }
    draw_offer_button(*this, *gfx);
    draw_camera_button(*this, *gfx);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(alpha);
}

}  // namespace tolvane
