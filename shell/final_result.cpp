/*
 * Runs the two closing screens and supplies their texts. The epilogue picks a list of text keys
 * from saved plot choices when it is created, then shows one line at a time over black, with an
 * alarm and a retry in its step asking for the fade to the next line. The credits move through
 * three stages, title, roll and notice, driven by tween completions and a per-frame shift, and
 * leave by a fade that ends in their destruction. One music track can pass from the epilogue to
 * the credits; whichever screen holds its id stops it when it goes.
 */
#include "shell/final_result.h"

#include <algorithm>

#include "core/draw/gfx_bridge.h"
#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/plot_keys.h"
#include "shell/pop_up_window.h"
#include "shell/shell_globals.h"

namespace tolvane {
namespace {

constexpr const char* music_epilogue = "music_am_piano";
constexpr int music_priority = 10;
constexpr engine::Colour epilogue_grey = engine::make_colour_rgb(200, 200, 200);
constexpr engine::Colour role_grey = engine::make_colour_rgb(160, 160, 160);
constexpr const char* title_text = "Tolvane";
constexpr const char* font_title = "f_sf_ui_text_regular_mid_3";
constexpr const char* font_roll = "f_sf_ui_text_regular_mid";
constexpr const char* font_notice = "f_sf_ui_text_regular_mid";
constexpr const char* font_epilogue = "f_sf_ui_display_medium";
// The rights notice's time unit in seconds.
constexpr double notice_time = 6;

// 1 true, 0 false, -1 neither (never set, or a value of another kind).
int plot_key_state(const Value& value) {
    if (value == Value(true) || value == Value(1))
        return 1;
    if (value == Value(false) || value == Value(0))
        return 0;
    return -1;
}

// How one roll line is drawn: a role title (grey) or a name (white), and how far it moves the roll.
struct roll_line_style {
    bool is_role;
    double advance;
};

// The roll's shape: section titles, then names; the last name of a section leaves a blank line, the
// very last line none.
constexpr std::array<roll_line_style, credits_roll_lines> roll_styles = [] {
    std::array<roll_line_style, credits_roll_lines> styles{};
    // Nine titles and 1+1+1+1+1+6+1+4+10 = 26 names fill the 35 entries exactly. These counts have
    // to follow the order and number of texts in credits_strings_all: a name too many writes past
    // the array and fails to compile, one too few leaves a last entry with no advance.
    constexpr int names_in_section[] = {1, 1, 1, 1, 1, 6, 1, 4, 10};
    std::size_t at = 0;
    for (std::size_t section = 0; section < std::size(names_in_section); ++section) {
        styles[at++] = {true, 45};
        const bool localisation = section + 1 == std::size(names_in_section);
        for (int name = 0; name < names_in_section[section]; ++name) {
            // The localisation section's first line after its title names the studio's team, in grey.
            const bool team_line = localisation && name == 0;
            const bool last = name + 1 == names_in_section[section];
            styles[at++] = {team_line, last && !localisation ? 90.0 : 45.0};
        }
    }
    return styles;
}();

}  // namespace

std::vector<std::string> final_result_lines(const Value& want_richard, const Value& tell_about_kiss,
                                            const Value& tell_fbi) {
    const int want = plot_key_state(want_richard);
    const int kiss = plot_key_state(tell_about_kiss);
    const int fbi = plot_key_state(tell_fbi);
    // A key that is unset or of another kind is -1 and equals neither 0 nor 1, so one such key is
    // enough to fall through to the last return.
    const auto is = [&](int w, int k, int f) { return want == w && kiss == k && fbi == f; };
    const std::vector<std::string> sarah_4 = {"%final_sarah_4%",  "%final_richard_1%", "%final_richard_2%",
                                              "%final_father_2%", "%final_derek_1%",   "%final_jeremy_1%"};
    if (is(1, 0, 1))
        return {"%final_sarah_1%", "%final_sarah_bill_1%", "%final_bill_2%",  "%final_father_1%",
                "%final_bill_1%",  "%final_derek_1%",      "%final_jeremy_1%"};
    if (is(1, 1, 1))
        return {"%final_sarah_2%",   "%final_sarah_bill_1%", "%final_bill_2%",
                "%final_bill_1%",    "%final_sarah_5%",      "%final_richard_1%",
                "%final_richard_2%", "%final_father_1%",     "%final_derek_1%",
                "%final_jeremy_1%"};
    if (is(1, 0, 0))
        return {"%final_sarah_1%", "%final_bill_1%", "%final_derek_1%", "%final_father_2%",
                "%final_jeremy_1%"};
    if (is(0, 1, 1))
        return {"%final_sarah_3%",   "%final_sarah_bill_2%", "%final_sarah_2%", "%final_richard_1%",
                "%final_richard_2%", "%final_father_1%",     "%final_derek_1%", "%final_jeremy_1%"};
    if (is(0, 1, 0) || is(0, 0, 0))
        return sarah_4;
    return {"%final_sarah_6%", "%final_sarah_bill_1%", "%final_bill_2%",  "%final_father_1%",
            "%final_bill_1%",  "%final_derek_1%",      "%final_jeremy_1%"};
}

std::vector<std::string> final_result_lines(const Value& want_richard, const Value& tell_about_kiss,
                                            const Value& tell_fbi, const Value& lost_jasmine,
                                            const Value& derek_walks, const Value& lost_bill) {
    std::vector<std::string> lines = final_result_lines(want_richard, tell_about_kiss, tell_fbi);
    // Every ending holds Derek's line once.
    const auto derek = std::find(lines.begin(), lines.end(), "%final_derek_1%");
    if (derek == lines.end())
        return lines;
    if (plot_key_state(derek_walks) == 1) {
        *derek = "%final_derek_2%";
        // With no trial, neither the notebook read in court nor the radio switched off holds.
        for (std::string& line : lines)
            if (line == "%final_father_1%" || line == "%final_father_2%")
                line = "%final_father_3%";
    }
    // The insertion may move the vector's storage, so derek must not be used after this; the step
    // for Bill searches again.
    if (plot_key_state(lost_jasmine) == 1)
        lines.insert(derek, "%final_jasmine_1%");
    if (plot_key_state(lost_bill) == 1) {
        // The coffee on Thursdays, the year sober, the contract and the second desk all were his.
        std::erase_if(lines, [](const std::string& line) {
            return line == "%final_sarah_bill_1%" || line == "%final_sarah_bill_2%" || line == "%final_bill_1%" ||
                   line == "%final_bill_2%";
        });
        // The search accepts either of Derek's lines because the first may have been replaced
        // above. With all three losses, the 1, 0, 0 ending goes from sarah_1, bill_1, derek_1,
        // father_2, jeremy_1 to sarah_1, jasmine_1, bill_3, derek_2, father_3, jeremy_1.
        lines.insert(std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
                         return line == "%final_derek_1%" || line == "%final_derek_2%";
                     }),
                     "%final_bill_3%");
    }
    return lines;
}

void o_ui_game_final_result::on_create() {
    // At -1 on_draw paints plain black, so no line is read until the index has moved to 0.
    current_string_index = -1;
    next_string_time = 330;
    strings_arr = final_result_lines(plot_key_get("sara_want_richard"), plot_key_get("tell_about_kiss"),
                                     plot_key_get("Tell_FBI"), plot_key_get("lost_jasmine"),
                                     plot_key_get("derek_walks"), plot_key_get("lost_bill"));
    music_id = engine::audio().sound_play(music_epilogue, music_priority, true);
    alarm[0] = 2;
}

// fade_out answers 1 when it accepts the request; after any other answer is_fade_asked stays set,
// and on_step repeats the same request until it gets through.
void o_ui_game_final_result::on_alarm(int index) {
    // Asked in the alarm, the fade starts in this frame's step, so a line lasts 390 frames exactly.
    if (index == 0)
        is_fade_asked = fade_out(engine::c_black, 60, "final_next_string", id()) != 1;
}

void o_ui_game_final_result::on_step() {
    // A fade refused because another one runs is asked for again on the next frame.
    if (is_fade_asked && fade_out(engine::c_black, 60, "final_next_string", id()) == 1)
        is_fade_asked = false;
}

void o_ui_game_final_result::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    if (current_string_index >= 0 && current_string_index < static_cast<int>(strings_arr.size())) {
        gfx->draw_set_font(gfx->font_find(font_epilogue));
        gfx->draw_set_colour(epilogue_grey);
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::middle);
        const std::string text =
            language_interface_get_string(strings_arr[static_cast<std::size_t>(current_string_index)]);
        gfx->draw_text_ext(view_w / 2.0, view_h / 2.0, text, -1, view_w - 150);
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_valign(engine::VAlign::top);
    }
    gfx->draw_set_alpha(alpha);
}

// A caller that hands the track to the credits has to set music_id to no_sound before this object
// goes, or the track is cut here.
void o_ui_game_final_result::on_destroy() {
    // The music goes on under the credits when they took it over.
    if (music_id != engine::no_sound)
        engine::audio().sound_stop(music_id);
}

const std::array<std::string, credits_roll_lines + 1>& credits_strings_all() {
    static const std::array<std::string, credits_roll_lines + 1> strings = {
        "WRITER",
        "Maren Holloway",
        "DESIGNER",
        "Tobias Wrenfield",
        "DEVELOPER",
        "Ilya Korsunov",
        "VIDEO & PHOTOGRAPHY",
        "Nadia Perlova",
        "LEVEL DESIGN",
        "Oskar Lindqvist",
        "MODELS",
        "Vera Saltykova",
        "Daniel Osei",
        "Lotte Brandauer",
        "Kirill Zamyatin",
        "Amelia Croft",
        "Pavel Ostrogin",
        "MUSIC FOR VIDEO",
        "The Quiet Harbour Ensemble",
        "TESTING",
        "Greta Vollmer",
        "Samir Haddad",
        "Yulia Bereznaya",
        "Connor Tate",
        "LOCALISATION",
        "Bridgewell Language Studio team",
        "Hélène Marchand",
        "Jonas Abendroth",
        "Claire Duval",
        "Matthias Kern",
        "Anouk Lefèvre",
        "Sophie Reinholt",
        "Étienne Garnier",
        "Lena Hartwig",
        "Olivier Blanchet",
        "Restart",
    };
    return strings;
}

std::string credits_rights_notice() {
    return "© 2023 Lanternfield Games";
}

std::vector<double> credits_line_tops(double shift_y) {
    std::vector<double> tops;
    tops.reserve(credits_roll_lines);
    // The first line starts 100 px under the view. With no shift the first tops are view_h + 100,
    // + 145 and + 235: a title moves on by 45, a section's last name by 90.
    double line = view_h + 100 - shift_y;
    for (const roll_line_style& style : roll_styles) {
        tops.push_back(line);
        line += style.advance;
    }
    return tops;
}

bool credits_line_is_visible(double top) {
    return top > -50 && top < view_h;
}

double credits_roll_length() {
    double length = 0;
    // 35 lines of 45 make 1575, and the eight blank lines between sections add 360, so the roll is
    // 1935 px long.
    for (const roll_line_style& style : roll_styles)
        length += style.advance;
    return length;
}

void o_ui_credits::on_create() {
    credits_strings = credits_strings_all();
    main_alpha = 0;
    label_alpha = 0;
    // The black comes up over 5 s and the title waits for it, then fades in over 6 / 6 = 1 s.
    main_alpha_appear_tween =
        engine::tween(*this).to(&o_ui_credits::main_alpha, 1).over(5).ease(engine::Ease::out_quad).start();
    logo_alpha_appear_tween = engine::tween(*this)
                                  .from_to(&o_ui_credits::label_alpha, 0, 1)
                                  .over(time_to_logo / 6)
                                  .after(5)
                                  .start();
}

// Call this after on_create, which starts the tweens replaced here, and only once, as each call
// takes another 5 s off the roll: 43 becomes 38. The credits stop the track from here on; an id
// already held would be overwritten without being stopped.
void o_ui_credits::follow_epilogue(engine::SoundId music) {
    engine::Tweener& tweener = engine::Tweener::current();
    // Without the discard the running fade-in would go on writing main_alpha and undo the 1 set
    // below.
    tweener.discard(main_alpha_appear_tween);
    main_alpha_appear_tween = engine::no_tween;
    main_alpha = 1;
    tweener.discard(logo_alpha_appear_tween);
    logo_alpha_appear_tween = engine::tween(*this)
                                  .from_to(&o_ui_credits::label_alpha, 0, 1)
                                  .over(time_to_logo / 6)
                                  .after(1.5)
                                  .start();
    time_to_credits -= 5;
    music_id = music;
    is_end_game = true;
}

double o_ui_credits::roll_distance() const {
    // 36 texts and 9 more lines of 45 give 2025 px plus the view height. At that shift the last
    // name's top is at view_h + 100 + 1890 - 2025 - view_h = -35, so the roll has all but left the
    // view when the stage ends.
    return (static_cast<double>(credits_strings.size()) + 9) * line_height + view_h;
}

void o_ui_credits::close() {
    if (is_closing())
        return;
    main_alpha_disappear_tween =
        engine::tween(*this).to(&o_ui_credits::main_alpha, 0).over(1).after(1).start();
}

void o_ui_credits::tap() {
    if (is_closing())
        return;
    // In normal mode a tap closes the credits at any stage; in end-game mode taps count only from
    // the notice on, where the restart label is shown.
    if (!is_end_game) {
        close();
        return;
    }
    if (current_stage != 2)
        return;
    // Closing first makes is_closing true, so a further tap can't open a second pop-up.
    close();
    // The saved flag brings the credits up at start-up, so it is cleared here whatever is then
    // answered in the pop-up.
    file_set_value("game_statistic", "is_end_game", false);
    screen_blur_surface_is_need_refresh = true;
    const Value choices =
        Value::array({Value::array({language_interface_get_string("%pop_up_no%"), 2, noone}),
                      Value::array({language_interface_get_string("%pop_up_yes%"), 4,
                                    "settings_restart_confirmation_show"})});
    ui_show_pop_up(language_interface_get_string("%menu_settings_restart%"),
                   language_interface_get_string("%menu_settings_restart_pop_up_body%"), choices,
                   pop_up_style_side_by_side, 1.5);
}

void o_ui_credits::on_step() {
    if (engine::Input* in = engine::Current<engine::Input>::find()) {
        if (in->pressed())
            is_touch_armed_ = true;
        if (in->released() && is_touch_armed_)
            tap();
    }

    // The title holds for 6 / 2 = 3 s and fades over 1 s, so the roll begins about 10 s after
    // opening, or 6.5 s after follow_epilogue. This needs tween_completed to hold for one step
    // only: if it stayed true, the fade-out would be started again in every step.
    if (current_stage == 0) {
        if (engine::tween_completed(logo_alpha_appear_tween))
            logo_alpha_disappear_tween = engine::tween(*this)
                                             .to(&o_ui_credits::label_alpha, 0)
                                             .over(1)
                                             .after(time_to_logo / 2)
                                             .start();
        if (engine::tween_completed(logo_alpha_disappear_tween)) {
            current_stage = 1;
            label_alpha = 1;
        }
    } else if (current_stage == 1) {
        const double distance = roll_distance();
        // The step is worked out from the distance, so the roll takes time_to_credits seconds at
        // any view height: 43, or 38 after the epilogue.
        shift_y += distance / (time_to_credits * engine::frames_per_second);
        if (shift_y > distance) {
            // label_alpha is still 1 from the end of the title; zeroing it keeps the notice from
            // flashing at full strength before its tween first writes.
            label_alpha = 0;
            logo_alpha_appear_tween =
                engine::tween(*this).from_to(&o_ui_credits::label_alpha, 0, 1).over(notice_time / 6).start();
            current_stage = 2;
        }
    } else if (current_stage == 2 && !is_end_game) {
        // The notice runs by itself in normal mode only: 1 s in, 3 s held, 1 s out, then close
        // adds its 1 s wait and 1 s fade. In end-game mode it stays until a tap.
        if (engine::tween_completed(logo_alpha_appear_tween))
            logo_alpha_disappear_tween =
                engine::tween(*this).to(&o_ui_credits::label_alpha, 0).over(1).after(notice_time / 2).start();
        if (engine::tween_completed(logo_alpha_disappear_tween))
            close();
    }

    // The alpha alone would not do as a test, since main_alpha is also 0 when the opening fade
    // begins.
    if (is_closing() && main_alpha <= 0 && engine::tween_finished(main_alpha_disappear_tween)) {
        // The fade ends by stopping the track, which would loop on unheard otherwise.
        if (music_id != engine::no_sound)
            engine::audio().sound_stop(music_id, 500);
        // With the id cleared, on_destroy doesn't stop the same track a second time.
        music_id = engine::no_sound;
        engine::runtime().destroy(this);
    }
}

void o_ui_credits::on_destroy() {
    if (music_id != engine::no_sound)
        engine::audio().sound_stop(music_id, 500);
    music_id = engine::no_sound;
}

void o_ui_credits::on_draw_gui() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_alpha(main_alpha);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::top);
    if (current_stage == 0) {
        gfx->draw_set_alpha(label_alpha * main_alpha);
        gfx->draw_set_font(gfx->font_find(font_title));
        gfx->draw_set_colour(engine::c_white);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_text(view_w / 2.0, view_h / 2.0, title_text);
        gfx->draw_set_valign(engine::VAlign::top);
    } else if (current_stage == 1) {
        gfx->draw_set_alpha(main_alpha * main_alpha);
        const engine::FontId font = gfx->font_find(font_roll);
        // This is the start credits_line_tops uses, and the two have to stay the same. The loop
        // itself never moves line on; credit_draw_line gets it as its last argument and has to add
        // the advance.
        double line = view_h + 100 - shift_y;
        // The loop runs over the 35 styles and not the 36 texts, which keeps the restart label out
        // of the roll.
        for (std::size_t i = 0; i < roll_styles.size(); ++i) {
            const roll_line_style& style = roll_styles[i];
            credit_draw_line(view_w / 2.0, line, credits_strings[i], font,
                             style.is_role ? role_grey : engine::c_white, style.advance, line);
        }
    } else {
        gfx->draw_set_alpha(label_alpha * main_alpha);
        gfx->draw_set_font(gfx->font_find(font_notice));
        gfx->draw_set_colour(engine::c_white);
        gfx->draw_text(view_w / 2.0, view_h / 2.0, credits_rights_notice());
        if (is_end_game)
            gfx->draw_text(view_w / 2.0, view_h - screen_shift_bottom - 250,
                           credits_strings[credits_roll_lines]);
    }
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_alpha(alpha);
}

o_ui_credits* ui_credits_open() {
    auto* credits = engine::runtime().create<o_ui_credits>(0, 0, -999);
    credits->music_id = engine::audio().sound_play(music_epilogue, music_priority, false);
    return credits;
}

o_ui_credits* ui_credits_open_end_game() {
    o_ui_credits* credits = ui_credits_open();
    // on_create has already run by now and doesn't read the flag, so the 5 s fade-in and the 43 s
    // roll stay as in normal mode.
    credits->is_end_game = true;
    return credits;
}

}  // namespace tolvane
