/*
 * Works out each frame which bands slide out from behind the header, and paints them. Every
 * strip's on_step reads the story and shell state afresh, changes move_progress and then calls
 * place(), which derives y and is_drawn from it. The no-internet strip has precedence: while its
 * is_drawn is set, the other two want to go in. The continue-story strip also takes the tap that
 * starts the switch to the other owner's phone.
 */
#include "shell/strips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/palette/palette.h"
#include "core/story_names.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/navigation.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "progression/rewards.h"
#include "puzzle/sprite_settings.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/shell_globals.h"
#include "shell/skip_time.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr const char* font_strip = "f_sf_ui_text_regular_mid";
constexpr const char* font_continue = "f_sf_ui_text_regular_mid_2";

int active_tab() {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    // Without a tab bar the result is -1, which matches no tab, so the strips tied to tabs go
    // straight to their hidden place.
    return bar ? bar->active_menu : -1;
}

// The owner whose phone the story waits on, 0 when no switch is pending.
int pending_owner() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc ? dc->is_need_change_player : 0;
}

bool no_internet_is_drawn() {
    const o_ui_no_internet* strip = engine::runtime().first<o_ui_no_internet>();
    return strip && strip->is_drawn;
}

// The keys that force a strip out are for the developer's keyboard only.
bool debug_key_held(int key) {
    if (!debug_is_debug_mode)
        return false;
    const engine::Input* in = engine::Current<engine::Input>::find();
    return in && in->key_held(key);
}

// The field that holds the number also holds the state words "done", "noone" and "wait"; none of
// them is a number to call.
bool is_call_number(const std::string& number) {
    return !number.empty() && number != "done" && number != "noone" && number != "wait";
}

void strip_band(double y, double height, engine::Colour colour) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(1);
    gfx->draw_rectangle(0, y, view_w, y + height, false);
}

void strip_text(const char* font, double y, const std::string& text, double scale, engine::Colour colour,
                double alpha) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || text.empty())
        return;
    gfx->draw_set_font(gfx->font_find(font));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(colour);
    gfx->draw_set_alpha(alpha);
    gfx->draw_text_transformed(view_w / 2.0, y, text, scale, scale, 0);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
}

}  // namespace

double ui_header_height() {
    return 100 + screen_shift_top;
}

void ui_strip::on_create() {
    // Puts the hidden strip's bottom edge level with the header's. With no top inset, a strip 50
    // high starts at 50 and stands at 100 when fully out.
    start_y = ui_header_height() - height;
    y = start_y;
}

void ui_strip::move(bool show) {
    // At 0.016 a frame the whole way takes 63 frames. The clamp makes the ends exactly 0 and 1,
    // and other code here compares against those values with ==.
    move_progress = std::clamp(move_progress + (show ? move_speed : -move_speed), 0.0, 1.0);
}

void ui_strip::place() {
    y = start_y + height * engine::ease(engine::Ease::in_out_quart, move_progress);
    // During a puzzle level only the drawing stops; y and the progress keep following the state.
    is_drawn = y > start_y && !is_in_mini_game();
}

void o_ui_no_internet::on_step() {
    const bool offline = !is_device_online() || debug_key_held(SDLK_u);
    // The count must reach 240 frames without a break, so a short loss of connection shows
    // nothing. One online frame sets it back to 0 and the strip starts to slide in at once. The
    // developer's key goes through the same delay.
    show_delay = offline ? std::min(show_delay + 1, show_delay_seconds) : 0;
    move(offline && show_delay >= show_delay_seconds);
    place();
}

void o_ui_no_internet::on_draw() {
    if (is_drawn)
        ui_draw_no_internet_banner();
}

// Does not look at is_drawn; on_draw tests it before calling, and other callers get the strip
// painted at whatever y it has.
void ui_draw_no_internet_banner() {
    const o_ui_no_internet* strip = engine::runtime().first<o_ui_no_internet>();
    if (!strip)
        return;
    strip_band(strip->y, strip->height, engine::make_colour_rgb(11, 12, 13));
    strip_text(font_strip, strip->y + 28, language_interface_get_string("%menu_no_internet%"), 0.77,
               engine::c_white, 1);
}

void o_ui_collect_to_continue::on_step() {
    engine::Runtime& rt = engine::runtime();
    const o_dialogue_controller* dc = dialogue_controller();
    const std::string asked = dc ? dc->need_to_call_number : "noone";
    const bool call_asked = is_call_number(asked);
    // The number is remembered while the strip slides back in, so its text does not vanish on the
    // way; it is dropped only once the strip is fully hidden.
    if (call_asked)
        temp_call_number = asked;
    else if (move_progress == 0)
        temp_call_number.clear();

    const int tab = active_tab();
    // Being out of place and being unable to move differ: a wrong tab, an open chat on tab 0 or a
    // pending switch hides the strip at once, while a screen transition or another current player
    // freezes it where it is.
    const bool placed = ((tab == 0 && !rt.exists_kind<o_chat_message_list>()) || tab == 1 || tab == 2) &&
                        pending_owner() == 0;
    const bool moves = !is_ui_transition_in_progress() && chat_current_player_get() == 2;
    const bool encounter = dc && dc->add_character_active_encounter_index != noone;
    const bool held_back =
        rt.exists_kind<o_ui_reward_stars>() || is_ui_reward_string_showed() || is_pop_up_showed();
    // A requested call shows for as long as it is asked for, even over rewards and pop-ups. The
    // blocker and encounter reminders need showing time left and give way to both.
    const bool show =
        !no_internet_is_drawn() &&
        (call_asked || (hide_timer > 0 && (plot_blocker_is_exists() || encounter) && !held_back) ||
         debug_key_held(SDLK_x));
    if (!placed)
        move_progress = 0;
    else if (moves)
        move(show);
    place();
    // Counts the frames in which the strip wants to be out, including those in which it is frozen
    // or out of place. ui_info_banner_show refills it.
    if (show)
        hide_timer -= 1;
}

// The order of the tests is the priority: missing stars, then an incomplete list, then a person to
// add, and the call last. A call made during a star blocker therefore shows the star line.
std::string ui_collect_to_continue_text(const std::string& call_number) {
    const o_dialogue_controller* dc = dialogue_controller();
    if (dc && plot_blocker_stars_is_exists()) {
        // The blocker lifts up to 2 s after the last star lands, so the count may already be reached.
        const double r = plot_blocker_stars_missing();
        return language_interface_get_string(
            "%menu_collect_stars_to_continue%",
            {r, language_interface_get_plural_word(language_word_star, r, language_style_upper, true)});
    }
    if (plot_blocker_list_complete_is_exists()) {
        const double s = game_level_number_of_stars(number_of_unlocked_groups - 1);
        const double p = game_level_list_percent(s);
        return language_interface_get_string("%menu_collect_data_to_continue%", {p});
    }
    if (dc && dc->add_character_active_encounter_index != noone)
        return language_interface_get_string("%menu_add_person%");
    if (is_call_number(call_number))
        return language_interface_get_string("%menu_call_player%", {call_number});
    return "";
}

void o_ui_collect_to_continue::on_draw() {
    if (!is_drawn)
        return;
    strip_band(y, height, color_current(color_collect_to_continue_banner_bg));
    strip_text(font_strip, y + 28, ui_collect_to_continue_text(temp_call_number), 0.77, engine::c_white, 1);
}

void o_ui_continue_story::on_step() {
    const int tab = active_tab();
    const bool placed = tab == 0 || tab == 2;
    const bool moves = !is_ui_transition_in_progress();
    const bool show = !no_internet_is_drawn() && (pending_owner() != 0 || debug_key_held(SDLK_c));
    // A pending owner is enough to bring the strip out; unlike the collect strip it has no time
    // limit and stays until the switch is made.
    if (!placed)
        move_progress = 0;
    else if (moves)
        move(show);
    place();
    // Resetting while hidden makes the pulse start near full brightness each time the strip
    // appears.
    if (!is_drawn)
        animation_progress = 0;
    else
        animation_progress += animation_speed;
    // Comes after place(), so the tap is tested against the y of this frame.
    tap();
}

void o_ui_continue_story::tap() {
    const engine::Input* in = engine::Current<engine::Input>::find();
    if (!in || !in->released())
        return;
    const engine::InputPoint at = in->gui();
    if (at.x < 0 || at.x > view_w || at.y < y || at.y > y + height)
        return;
    engine::Runtime& rt = engine::runtime();
    // A strip still sliding ignores taps, and so does one with a pop-up or an o_dots_core present.
    if (!gesture_check_tap() || move_progress != 1 || is_pop_up_showed() || rt.exists_kind<o_dots_core>())
        return;
    const int owner = pending_owner();
    if (owner == 0)
        return;
    // The tap is used up only after every test has passed; a release that fails one is not
    // consumed here.
    gesture_reset_tap();
    // This one message leads to owner 1 through the skip-time overlay instead of directly: the
    // login is handed over as the overlay's action and runs when it starts to go. The text and
    // action can be set after creation because they are first read in drawing and in go().
    if (continue_message == message_ref{jeremy_cons_tab, 1} && owner == 1) {
        screen_blur_surface_is_need_refresh = true;
        auto* overlay = rt.create<o_ui_skip_time>(0, 0, -1000);
        overlay->overwrite_text = language_interface_get_string("%chat_first_user_login%");
        overlay->execute_script = Value::array({"player_login", 1});
    } else {
        go_to_login(owner);
    }
}

void o_ui_continue_story::on_draw() {
    if (is_drawn)
        ui_draw_continue_story_banner();
}

void ui_draw_continue_story_banner() {
    const o_ui_continue_story* strip = engine::runtime().first<o_ui_continue_story>();
    if (!strip)
        return;
    strip_band(strip->y, strip->height, color_current(color_banner_continue_story_bg));
    // The label's opacity swings between 1 and 0.6: progress 0 gives 1, 0.25 gives 0.8 and 0.5
    // gives 0.6. At 0.008 a frame one swing lasts 125 frames.
    const double pulse = 0.6 + 0.4 * (1 + std::cos(2 * std::numbers::pi * strip->animation_progress)) / 2;
    strip_text(font_continue, strip->y + 43, language_interface_get_string("%chat_continue_story%"), 1,
               color_current(color_banner_continue_story_text), pulse);
}

std::optional<StripLabelPlace> ui_continue_story_label_place() {
    const o_ui_continue_story* strip = engine::runtime().first<o_ui_continue_story>();
    if (!strip)
        return std::nullopt;
    engine::Graphics* gfx = engine::Graphics::find();
    const double width = engine::text_measure(gfx ? gfx->font_find(font_continue) : engine::no_asset,
                                              language_interface_get_string("%chat_continue_story%"))
                             .width;
    // The offset 43, the font and the text have to match ui_draw_continue_story_banner, or the
    // place drifts off the label. The label is centred, so one 200 wide ends 100 right of the
    // middle.
    return StripLabelPlace{strip->y + 43, view_w / 2.0 + width / 2};
}

double ui_banner_get_height() {
    double covered = 0;
    // The strips overlap instead of stacking, so the greatest counts, not the sum: with 50 and 80
    // both out, 80 is covered.
    for (const ui_strip* strip : engine::runtime().all<ui_strip>())
        covered = std::max(covered, strip->y - strip->start_y);
    return covered;
}

void ui_info_banner_show() {
    if (auto* strip = engine::runtime().first<o_ui_collect_to_continue>()) {
        strip->hide_timer = strip->hide_time;
        strip->move_progress = 0;
        // Set by hand because place() runs only in the next step; until then the strip would be
        // drawn at its old position.
        strip->y = strip->start_y;
    }
}

}  // namespace tolvane
