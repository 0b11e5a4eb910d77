/*
 * Plays the code-breaking scene on the last unlocked level group: a tap starts it, six digits roll
 * and settle one after another, and a pop-up ends it. Its progress lives in the o_menu_game tab,
 * where the step and advance functions write it and the draw function reads it. Timing is counted
 * in calls of the step, so that has to run once per frame.
 */
#include "progression/level_hack.h"

#include <cmath>
#include <string>

#include "core/audio/sound_table.h"
#include "core/draw/gesture.h"
#include "core/event_bus/pub_sub.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/values.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/level_lists.h"
#include "shell/pop_up_window.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr int sound_row_hack = 27;
// The drawing splits the places into three and three around the centre, so another length needs a
// new layout there too.
constexpr int code_length = 6;
constexpr const char* code_font = "f_sf_ui_display_thin_big";
constexpr const char* label_font = "f_sf_ui_text_regular_mid";

// The bar heights bound the area that accepts a tap, and this one also places the label; the fixed
// numbers serve while no bar exists.
double bottom_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->bottom_height : 100;
}

double header_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->height : 142;
}

// Treats a shown button as a circle around its position: with a size of 80, a tap 30 across and 20
// down is about 36 away, within 40, and hits.
bool near_shown_button(const o_menu_game& tab, double x, double y) {
    for (int index = 0; index < 2; ++index) {
        const level_tab_switch_button& b = tab.list_of_switch_group_buttons[static_cast<std::size_t>(index)];
        if (tab.switch_button_shown(index) && std::hypot(x - b.x, y - b.y) <= tab.switch_group_button_size / 2)
            return true;
    }
    return false;
}

}  // namespace

// Halfway between the bottom bar's top and a point 211.5 below the screen's centre, then 25 up: a
// height of 1000 with a bar of 100 gives 780.75.
double level_hack_label_y() {
    return (view_h - bottom_height() + view_h / 2.0 + 211.5) / 2 - 25;
}

void level_hack_step(o_menu_game& tab) {
    const int last = number_of_unlocked_groups - 1;
    if (last < 0)
        return;
    // The tap is asked for last, after the cheaper conditions on the group and the pop-up hold.
    if (!tab.is_hack_in_process && !tab.is_level_group_was_hacked && tab.current_level_group == last &&
        !is_pop_up_showed() && gesture_check_tap()) {
        const engine::Input* in = engine::Current<engine::Input>::find();
        const engine::InputPoint at = in ? in->world() : engine::InputPoint{};
        if (at.y >= header_height() && at.y <= view_h - bottom_height() && !near_shown_button(tab, at.x, at.y)) {
            // Just an accepted tap is reset; one on a bar or a switch button is left as it was.
            gesture_reset_tap();
            tab.hack_password.clear();
            tab.hack_password_displayed.clear();
            tab.hack_random_symbol.clear();
            tab.hack_tick = 0;
            tab.is_hack_in_process = true;
            sound_arr_play(sound_row_hack);
        }
    }
    // Runs in the frame of the tap as well, so the first tick counted is 1.
    if (tab.is_hack_in_process)
        level_hack_advance(tab);
}

void level_hack_advance(o_menu_game& tab) {
    const int r = static_cast<int>(tab.hack_one_symbol_duration);
    tab.hack_tick = std::fmod(tab.hack_tick + 1, 10000);
    const int tick = static_cast<int>(tab.hack_tick);
    if (static_cast<int>(tab.hack_password.size()) < code_length) {
        if (tick % 5 == 0) {
            std::string digit;
            // Draws again until the digit differs from the last one, so the rolling place visibly
            // changes each time.
            do
                digit = std::to_string(engine::random_int(0, 9));
            while (digit == tab.hack_random_symbol);
            tab.hack_random_symbol = digit;
            tab.hack_password_displayed = tab.hack_password + digit;
        }
        // Comes after the roll, so on a tick that does both, the new digit is the one that
        // settles. The r > 0 test also keeps the remainder from dividing by zero.
        if (r > 0 && tick % r == 0) {
            tab.hack_password += tab.hack_random_symbol;
            tab.hack_password_displayed = tab.hack_password;
            if (static_cast<int>(tab.hack_password.size()) < code_length)
                sound_arr_play(sound_row_hack);
        }
    }
    // Six digits take 6 * r ticks, and the full code then stands for two more durations: with r at
    // 20, the last digit settles at tick 120 and the pop-up comes at 160.
    if (r > 0 && tick % (8 * r) == 0) {
        tab.is_hack_in_process = false;
        const auto caption = tab.map_of_level_groups_names.find(tab.current_level_group);
        ui_show_pop_up(language_interface_get_string(caption == tab.map_of_level_groups_names.end() ? ""
                                                                                                    : caption->second),
                       language_interface_get_string("%net_hack_done_pop_up_body%"),
                       Value::array({Value::array(
                           {language_interface_get_string("%pop_up_ok%"), text_style_bold, noone})}));
        tab.parallax_text_shift = -100;
        // Set before the event goes out, so a subscriber that runs at once finds the new status.
        game_set_hacked_status(true);
        if (o_pub_sub_controller* bus = pub_sub_controller())
            pub_sub_event_perform(bus->event_hack_list, Value::array({number_of_unlocked_groups - 1}));
    }
}

void level_hack_draw(const o_menu_game& tab, double cx) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double cy = view_h / 2.0;
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_font(gfx->font_find(label_font));
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_text(cx, cy - 140, language_interface_get_string("%net_hack_access_code%"));
    gfx->draw_set_font(gfx->font_find(code_font));
    // The shown digits, then en dashes, in two groups of three.
    std::vector<std::string> places;
    for (char c : tab.hack_password_displayed)
        places.emplace_back(1, c);
    // Pads to six places, so "47" is drawn as 4, 7 and four dashes. Places are strings because the
    // dash takes more than one byte.
    while (places.size() < code_length)
        places.emplace_back("\u2013");
    // Five steps of 47 span 235, and starting 117.5 to the left centres them. The shift of 6 each
    // way widens the middle gap from 47 to 59.
    for (int k = 0; k < code_length; ++k)
        gfx->draw_text(cx - 117.5 + k * 47 + (k < 3 ? -6 : 6), cy, places[static_cast<std::size_t>(k)]);
    const double b = level_hack_label_y();
    gfx->draw_set_font(gfx->font_find(label_font));
    gfx->draw_set_colour(tab.is_hack_in_process ? engine::make_colour_rgb(128, 128, 128)
                                                : color_current(color_login_name));
    gfx->draw_text_transformed(cx, b + 2, language_interface_get_string("%net_hack_button%"), 1.1, 1.1, 0);
    // Alignment outlives this call, so it is put back for whatever text is drawn next.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
