/*
 * Announces one chat: it sizes and paints the banner, plays its sound and turns a tap into opening
 * that chat. Each step looks for a tap first and runs the base banner's step only while the banner
 * still exists. Painting and clipping both measure from text_left(), so the line is cut to the
 * place where it is drawn. tab_name chooses the portrait, the name and the chat to open, so it
 * must be filled in before a tap arrives.
 */
#include "messenger/new_message_banner.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/strings.h"
#include "core/values.h"
#include "engine/audio/audio.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/characters.h"
#include "messenger/chat_screen.h"
#include "puzzle/dots_core.h"
#include "shell/avatar.h"
#include "shell/screen_transitions.h"

namespace tolvane {
namespace {

constexpr const char* text_font = "f_sf_ui_text_regular_mid";
constexpr const char* name_font = "f_sf_ui_text_medium_mid";
// Space kept free right of the line.
constexpr double text_right_margin = 24;

engine::FontId font_of(const char* name) {
    engine::Graphics* gfx = engine::Graphics::find();
    return gfx ? gfx->font_find(name) : -1;
}

}  // namespace

void o_ui_new_message_notification::on_create() {
    ui_notification_banner::on_create();
    hide_time = 3;
    height = 125;
    slide_create();
}

void o_ui_new_message_notification::play_sound() {
    engine::Audio::current().sound_play("snd_new_chat_notification_01", 5, false);
}

double o_ui_new_message_notification::left() const {
    return view_w / 2.0 - banner_width / 2;
}

// With a height of 125 and an avatar_padding of 20 the portrait is 85 wide, and the text starts 20
// past its right edge.
double o_ui_new_message_notification::text_left() const {
    const double avatar_side = height - 2 * avatar_padding;
    return left() + padding + 2 * avatar_padding + avatar_side;
}

// False from take_tap means the banner has just been destroyed, so the base step must not run on
// it.
void o_ui_new_message_notification::on_step() {
    if (take_tap())
        ui_notification_banner::on_step();
}

bool o_ui_new_message_notification::take_tap() {
    // True here only means that the banner lives on; the release is left untouched for others.
    if (!visible || is_in_mini_game())
        return true;
    engine::Input* in = engine::Current<engine::Input>::find();
    // The band runs from the top of the screen, so the status bar above the banner counts as the banner.
    if (!in || !in->released() || in->gui().y > y + height)
        return true;
    // Consumed before the name is checked, so a tap that fails on an empty tab_name is used up
    // too.
    in->consume_release();
    if (tab_name.empty()) {
        log_error("tab_name empty!");
        engine::runtime().destroy(this);
        return false;
    }
    const o_chat_message_list* open = chat_message_list();
    // No message list counts as no open chat. If the announced chat is already open, the tap only
    // sends the banner away.
    if (!open || open->current_tab_name != tab_name)
        ui_universal_transition(0, Value::array({"ui_transition_open_chat", tab_name}));
    leave();
    return true;
}

std::string o_ui_new_message_notification::shown_line() const {
    const std::string line = string_one_line(text);
    const double width = engine::text_measure(font_of(text_font), line).width;
    const double room = view_w - text_left() - text_right_margin;
    if (width <= room)
        return line;
    const double length = static_cast<double>(utf8_length(line));
    // Estimates the fit from the average character width: 40 characters measuring 500 in a room of
    // 300 give 24. A negative room counts as 0, which the minimum of 3 then lifts.
    const int fit = static_cast<int>(std::floor(length * std::max(0.0, room) / width));
    return string_clipper(line, std::max(3, fit));
}

void o_ui_new_message_notification::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double x0 = left();
    const engine::Colour background = color_current(color_notification_bg);
    gfx->draw_sprite_ext(gfx->sprite_find("s_ui_notification"), 1, x0, y, 1, 1, 0, background, 0.95);

    const double avatar_side = height - 2 * avatar_padding;
    const double avatar_inset = padding + avatar_padding;
    ui_draw_avatar(chat_room_get_avatar(tab_name), 0, x0 + avatar_inset, y + avatar_inset, avatar_side,
                   avatar_side, engine::c_white, background, 1, true);

    const std::string line = shown_line();
    const double text_x = text_left();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(color_current(color_notification_text));
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_font(gfx->font_find(name_font));
    gfx->draw_text(text_x, y + avatar_inset, chat_room_get_name(tab_name));
    gfx->draw_set_valign(engine::VAlign::bottom);
    gfx->draw_set_font(gfx->font_find(text_font));
    gfx->draw_text(text_x, y + height - 4, line);
    // Puts the alignment back to top, so that later drawing does not inherit the bottom alignment
    // used for the line.
    gfx->draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
