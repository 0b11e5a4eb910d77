/*
 * Runs the overlay on a single tween of opacity, which plays from 0 to 1 and is reversed to leave.
 * The alarm, a tap and user event 0 all end in go(), which turns the fade round and runs the
 * action; on_step then waits for the fade-out before it calls speed_up_message_timer. The tween's
 * direction tells arriving from leaving.
 */
#include "shell/skip_time.h"

#include "core/fade/fade.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/scripts.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/plot_blockers.h"

namespace tolvane {

void o_ui_skip_time::on_create() {
    opacity = 0;
    move_tween = engine::tween(*this)
                     .from_to(&o_ui_skip_time::opacity, 0, 1)
                     .over(1)
                     .ease(engine::Ease::out_quad)
                     .start();
    // The countdown starts together with the fade-in, so its 240 frames include the time the fade
    // takes.
    alarm[alarm_countdown] = countdown_frames;
}

bool o_ui_skip_time::runs_forward() const {
    return engine::tween_direction(move_tween) > 0;
}

void o_ui_skip_time::go() {
    if (is_going_)
        return;
    // Set before the action runs: an action that reaches go() again returns at once instead of
    // reversing the tween a second time.
    is_going_ = true;
    engine::tween_reverse(move_tween);
    if (!is_undefined(execute_script))
        script_execute_array(execute_script);
}

void o_ui_skip_time::on_user_event(int number) {
    if (number == 0)
        go();
}

void o_ui_skip_time::on_alarm(int index) {
    if (index == alarm_countdown && !is_going_ && runs_forward())
        go();
}

void o_ui_skip_time::on_step() {
    if (is_going_) {
        if (opacity <= 0 && engine::tween_finished(move_tween))
            speed_up_message_timer();
        return;
    }
    const engine::Input* in = engine::Current<engine::Input>::find();
    // A tap counts only at full opacity, so the release that opened the overlay cannot also
    // dismiss it.
    if (in && in->released() && opacity >= 1 && runs_forward())
        go();
}

void o_ui_skip_time::on_draw_gui() {
    const double a = opacity;
    background_blur_set_progress(1.1 * a);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Squaring makes the white trail the blur: at opacity 0.5 the blur is already at 0.55 and the
    // white only at 0.25. On the way out the white clears first.
    const double shown = a * a;
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_set_alpha(shown);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);

    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid_3"));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(engine::make_colour_rgb(15, 15, 15));
    if (overwrite_text.empty()) {
        // One phrase, broken only where it does not fit, rather than its first word alone on a line.
        const std::string phrase = language_interface_get_string("%chat_some_times_later_1%") + " " +
                                   language_interface_get_string("%chat_some_times_later_2%");
        gfx->draw_text_ext(view_w / 2.0, view_h / 2.0 - 45, phrase, -1, view_w - 150);
    } else {
        gfx->draw_text_ext(view_w / 2.0, view_h / 2.0, overwrite_text, -1, view_w - 150);
    }
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(1);
}

void draw_menu_speed_up(const std::string& text, const std::string&, double bottom, double height) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid"));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_set_colour(color_current(color_chat_status_text));
    gfx->draw_set_alpha(1);
    gfx->draw_text_ext(view_w / 2.0, bottom - height / 2, language_interface_get_string(text) + "\n", -1,
                       view_w - 100);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
