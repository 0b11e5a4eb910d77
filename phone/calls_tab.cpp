/*
 * Runs the dial pad: presses build up a number, and the call button hands it to calls_dispatch.
 * Each step first updates the debug buttons and the fades, then handles a release, and takes
 * further input only while no pop-up shows. Input, drawing and the rectangles given to callers
 * share the same position helpers, so a control that moves there moves for all three. The debug
 * prompts are answered later through on_async, matched by the id kept when the prompt was opened.
 */
#include "phone/calls_tab.h"

#include <algorithm>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "services/platform_services.h"
#include "shell/debug_widgets.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

// False for a button that is gone or hidden, so outside debug mode a click on one opens no prompt.
bool debug_button_clicked(engine::InstanceId id) {
    const auto* button = engine::runtime().find_as<o_button>(id);
    return button && button->visible && button->is_clicked;
}

o_menu_calls* open_tab() {
    return engine::runtime().first<o_menu_calls>();
}

}  // namespace

void o_menu_calls::on_create() {
    list_of_buttons = phone_keys_create();
    const double left = 20;
    const double top = phone_header_height() + 20;
    tmp_plot_jump_button = ui_button_create(left, top, "Прыгнуть по сюжету");
    tmp_dialog_plot_jump_button = ui_button_create(left, top + 70, "Прыгнуть по номеру диалога");
    // Both buttons exist in every mode and are merely hidden; debug_buttons_step sets their
    // visibility again each step, so a change of mode shows while the tab is open.
    for (engine::InstanceId button : {tmp_plot_jump_button, tmp_dialog_plot_jump_button})
        if (engine::Instance* b = engine::runtime().find(button))
            b->visible = debug_is_debug_mode;
}

// The jump buttons are instances of their own and would outlive the tab if not destroyed here.
void o_menu_calls::on_destroy() {
    engine::runtime().destroy(tmp_plot_jump_button);
    engine::runtime().destroy(tmp_dialog_plot_jump_button);
    phone_keys_tones_stop(list_of_buttons);
}

// Three columns centred on the view, keys numbered row by row from 0. Key 7 has 7 % 3 = 1, the
// middle column: (view_w - 300) / 2 + 150 = view_w / 2.
double o_menu_calls::key_x(int key) const {
    return (view_w - 2 * distance_between_buttons) / 2 + (key % 3) * distance_between_buttons;
}

// Integer division picks the row: key 7 is in row 2, 300 below y0. With a spacing of 150, y0 lies
// 770 - 75 = 695 above the tab bar.
double o_menu_calls::key_y(int key) const {
    const double y0 = view_h - (phone_tab_bar_height() + 5 * distance_between_buttons + 20) + 75;
    return y0 + (key / 3) * distance_between_buttons;
}

double o_menu_calls::call_button_x() const {
    return view_w / 2.0;
}

// One row below the last keys, which are in row 3: 600 under y0 and so 95 above the tab bar; the
// radius of 60 leaves 35 between them.
double o_menu_calls::call_button_y() const {
    return key_y(0) + 4 * distance_between_buttons;
}

double o_menu_calls::delete_button_x() const {
    return view_w - 80.0;
}

double o_menu_calls::delete_button_y() const {
    return phone_header_height() + 80;
}

void o_menu_calls::debug_buttons_step() {
    for (engine::InstanceId button : {tmp_plot_jump_button, tmp_dialog_plot_jump_button})
        if (engine::Instance* b = engine::runtime().find(button))
            b->visible = debug_is_debug_mode;
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    if (debug_button_clicked(tmp_plot_jump_button))
        tmp_plot_jump_async = in->prompt().open(
            "Введите имя диалога и айди сообщения через запятую без пробела", "T_Michael,1", id());
    if (debug_button_clicked(tmp_dialog_plot_jump_button))
        tmp_dialog_plot_jump_async = in->prompt().open("Введите номер диалога", "0-5", id());
}

void o_menu_calls::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "dialog" || !event.data.is_object())
        return;
    const double answer_id = event.data.value("id", -1.0);
    const bool confirmed = event.data.value("status", 0.0) == 1;
    const std::string result = event.data.value("result", std::string());
    // Idle fields hold -1 and an event without an id also reads as -1, so the >= 0 test keeps the
    // two from matching. The field is cleared for a cancelled prompt as well, before any jump
    // runs.
    if (answer_id == tmp_plot_jump_async && tmp_plot_jump_async >= 0) {
        tmp_plot_jump_async = -1;
        if (confirmed)
            calls_plot_jump(result);
    } else if (answer_id == tmp_dialog_plot_jump_async && tmp_dialog_plot_jump_async >= 0) {
        tmp_dialog_plot_jump_async = -1;
        if (confirmed && !result.empty())
            calls_dialog_jump(result);
    }
}

void o_menu_calls::on_step() {
    debug_buttons_step();
    phone_keys_step(list_of_buttons, pressed_button);
    if (!call_button_is_pressed)
        phone_press_fade(call_button_pressing_progress);
    // Closes 35% of the gap each step: from 0 the alpha goes to 0.35, then to about 0.58. It fades
    // out the same way once the number is empty.
    delete_button_alpha += ((dialed_number.empty() ? 0 : 1) - delete_button_alpha) * 0.35;
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    // Comes before the pop-up check, so a key or call button held when a pop-up appears is still
    // let go.
    if (in->released()) {
        pressed_button = -1;
        call_button_is_pressed = false;
    }
    const bool gated = is_pop_up_showed();
    if (gated) {
        // Forgets a held delete button, so a release after the pop-up closes removes no digit.
        delete_button_is_pressed = false;
        return;
    }
    take_input();
}

void o_menu_calls::take_input() {
    engine::Input* in = engine::Current<engine::Input>::find();
    const engine::InputPoint at = in->world();
    for (int key = 0; key < phone_key_count; ++key) {
        phone_key& k = list_of_buttons[static_cast<std::size_t>(key)];
        const bool inside = phone_point_in_circle(at.x, at.y, key_x(key), key_y(key), button_radius);
        // A key counts once per press: pressed_button stays set until the release, and other keys
        // are ignored meanwhile.
        if (in->pressed() && inside && pressed_button < 0) {
            pressed_button = key;
            phone_key_tone_play(k);
            dialed_number += k.label;
        }
        if (key == pressed_button && inside)
            phone_press_grow(k.press);
    }
    const bool on_call = phone_point_in_circle(at.x, at.y, call_button_x(), call_button_y(), button_radius);
    if (call_button_is_pressed && on_call)
        phone_press_grow(call_button_pressing_progress);
    // Acts on the press, unlike the delete button. The number is read again below, since
    // calls_dispatch may have emptied it.
    if (in->pressed() && on_call) {
        call_button_is_pressed = true;
        vibration_tap();
        calls_dispatch(*this, calls_service_codes_enabled());
    }
    // The delete button acts on its release, and only while it shows.
    const bool shown = !dialed_number.empty() || delete_button_alpha > 0.01;
    const bool on_delete = shown && phone_point_in_circle(at.x, at.y, delete_button_x(), delete_button_y(),
                                                          delete_button_radius);
    if (in->pressed())
        delete_button_is_pressed = on_delete;
    if (in->released()) {
        // The press must have begun on the button and end on it. The number is tested again
        // because the button still reacts while it fades out, when pop_back would have nothing to
        // remove.
        if (delete_button_is_pressed && on_delete && !dialed_number.empty()) {
            dialed_number.pop_back();
            vibration_tap();
        }
        delete_button_is_pressed = false;
    }
}

void o_menu_calls::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(color_current(color_chat_bg));
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const double header = phone_header_height();
    // A long number shows its last digits; the whole number stays typed.
    const double number_width = 2 * (delete_button_x() - delete_button_radius - 20 - view_w / 2.0);
    if (dialed_number.empty())
        phone_draw_text(phone_font_display, view_w / 2.0, header + 50,
                        language_interface_get_string("%calls_enter_number%"), 1,
                        color_current(color_icons_text), 1);
    else
        phone_draw_text(phone_font_display, view_w / 2.0, header + 50,
                        phone_text_tail_fitting(phone_font_display, dialed_number, number_width, 1), 1,
                        color_current(color_chat_room_caption), 1);
    if (!dialed_number.empty() || delete_button_alpha > 0.01) {
        double scale = 1;
        if (engine::Input* in = engine::Current<engine::Input>::find();
            in && !is_pop_up_showed() &&
            phone_point_in_circle(in->world().x, in->world().y, delete_button_x(), delete_button_y(),
                                  delete_button_radius))
            scale = in->held() ? 0.75 : 0.8;
        phone_draw_sprite("s_ui_calls_delete_button", delete_button_x(), delete_button_y(), scale,
                          color_current(color_chat_info_description),
                          std::clamp(delete_button_alpha, 0.0, 1.0));
    }
    for (int key = 0; key < phone_key_count; ++key) {
        const phone_key& k = list_of_buttons[static_cast<std::size_t>(key)];
        const engine::Colour colour =
            phone_colour_mix(color_current(color_chat_room_caption),
                             color_current(color_chat_room_offline_icon), k.press / phone_press_max);
        // Only the star's glyph moves and grows; its press circle stays at key_y.
        const bool star = k.label == "*";
        phone_draw_text(phone_font_display_thin, key_x(key), key_y(key) + (star ? 16 : 0), k.label,
                        star ? 1.3 : 1, colour, 1);
    }
    const engine::Colour disc = phone_colour_mix(color_current(color_shop_product_description),
                                                 color_current(color_chat_room_offline_icon),
                                                 call_button_pressing_progress / phone_press_max);
    phone_draw_disc(call_button_x(), call_button_y(), 0.95, disc, 1);
    phone_draw_icon(4, call_button_x(), call_button_y(), 1, engine::c_white, 1);
}

PhoneRect calls_pad_key_rect(int key) {
    const o_menu_calls* tab = open_tab();
    if (!tab || key < 0 || key >= phone_key_count)
        return {};
    return phone_rect_to_port(phone_circle_box(tab->key_x(key), tab->key_y(key), tab->button_radius));
}

PhoneRect calls_pad_call_rect() {
    const o_menu_calls* tab = open_tab();
    if (!tab)
        return {};
    return phone_rect_to_port(
        phone_circle_box(tab->call_button_x(), tab->call_button_y(), tab->button_radius));
}

PhoneRect calls_pad_delete_rect() {
    // Goes by the number alone, so the rectangle is empty as soon as the last digit is deleted,
    // while the drawn button is still fading.
    const o_menu_calls* tab = open_tab();
    if (!tab || tab->dialed_number.empty())
        return {};
    return phone_rect_to_port(
        phone_circle_box(tab->delete_button_x(), tab->delete_button_y(), o_menu_calls::delete_button_radius));
}

}  // namespace tolvane
