/*
 * Runs the settings tab: on_create builds the rows and applies the saved values, on_step turns a
 * release into a row, and on_user_event performs that row's action. For a switchable row the new
 * value is stored in map_of_saved_settings and in the settings file before the event runs, because
 * the event reads it from the map. Hit testing and drawing share row_top, so they agree on where a
 * row lies. The free functions that read or change a value work on the first o_menu_settings
 * instance and need the tab to exist. Restarting the game passes through two pop-ups before
 * settings_restart_game changes the files.
 */
#include "shell/settings_tab.h"

#include <algorithm>
#include <cmath>

#include "core/draw/draw_helpers.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "engine/data/files.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/platform/url_open.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "progression/progression_globals.h"
#include "services/platform_services.h"
#include "services/social_login.h"
#include "shell/debug_widgets.h"
#include "shell/final_result.h"
#include "shell/pop_up_window.h"
#include "shell/settings_addresses.h"
#include "shell/settings_language.h"
#include "shell/settings_sound.h"
#include "shell/strips.h"

namespace tolvane {
namespace {

constexpr const char* font_label = "f_sf_ui_text_light";
constexpr const char* font_sub_label = "f_sf_ui_text_medium_mid";
// Joins a row's caption and its smaller second line in one string; settings_get_sub_label splits
// them again.
constexpr const char* sub_label_marker = "###";
// A pop-up choice's action that performs user event n of its opener.
constexpr int user_event_action = 10;

o_menu_settings* settings_tab() {
    return engine::runtime().first<o_menu_settings>();
}

// These are the keys that on_create puts into map_of_saved_settings. A key added here needs an
// entry there as well, or the at() in settings_get_value throws.
bool is_setting_key(std::string_view key) {
    return key == "sound" || key == "vibration" || key == "language";
}

// The strip's bottom edge.
template <class Strip>
double strip_bottom(const Strip& strip) {
    return strip.y + strip.height;
}

void debug_button_show(engine::InstanceId id, bool shown) {
    if (engine::Instance* button = engine::runtime().find(id))
        button->visible = shown;
}

// A hidden button does not count as clicked even if its is_clicked is set; debug_buttons_step
// relies on this after it hides the buttons.
bool debug_button_clicked(engine::InstanceId id) {
    const auto* button = engine::runtime().find_as<o_button>(id);
    return button && button->visible && button->is_clicked;
}

}  // namespace

double settings_header_height() {
    return 100 + screen_shift_top;
}

// How far the rows move to make room for the strip: with a header of 100 and a strip ending at 130
// the shift is 30. It is negative while the strip's bottom is above the header's.
double settings_strip_shift() {
    const o_ui_no_internet* strip = engine::runtime().first<o_ui_no_internet>();
    return strip ? strip_bottom(*strip) - settings_header_height() : 0;
}

void o_menu_settings::on_create() {
    // The captions stand in the order off, on, because the saved value is the index into them: 0
    // shows the first, 1 the second.
    const auto on_off = [](const char* name) {
        return std::vector<std::string>{std::string("%") + name + "% %menu_settings_off%",
                                        std::string("%") + name + "% %menu_settings_on%"};
    };
    // The number in each entry is the case of on_user_event that the row performs, and the flag
    // tells whether a tap first steps a saved value. Cases 8 and 13 have no row: they are reached
    // from the "yes" choice of a pop-up.
    map_of_settings = {
        {"sound", {0, true, on_off("menu_settings_sound")}},
        {"vibration", {7, true, on_off("menu_settings_vibration")}},
        {"language", {1, true, language_captions}},
        {"restart", {3, false, {"%menu_settings_restart%"}}},
        {"website_photo", {4, false, {"%menu_settings_photograph_page%"}}},
        {"website_team", {5, false, {settings_website_caption()}}},
        {"credits", {9, false, {"%menu_settings_credits%"}}},
        {"social_login",
         {12, false,
          {std::string("%menu_settings_social_login%") + sub_label_marker +
           (social_login_is_rewarded(social_stand_in_account().id) ? "%menu_settings_social_success%"
                                                                     : "%menu_settings_social_login_sub%")}}},
    };
    // Without captions settings_next_value would give 0 on each tap and the row would be drawn
    // blank.
    if (map_of_settings["language"].labels.empty())
        map_of_settings["language"].labels = {"English", "Русский", "Deutsch", "Français"};
    // This order is the order on the screen: an index into this list is the row number in row_top,
    // row_at and selected_menu_element. Each name must also be a key of map_of_settings.
    list_of_settings = {"sound",         "vibration",    "language", "restart",
                        "website_photo", "website_team", "credits",  "social_login"};
    // A saved value that is not a number gives the fallback, as get<double>() would throw on a
    // text.
    const auto saved = [](const char* key, double fallback) {
        const Value value = settings_load_value(key, fallback);
        return value.is_number() ? value.get<double>() : fallback;
    };
    // Has to be filled before the loop below, whose events read their values from it.
    map_of_saved_settings = {{"sound", saved("sound", 1)},
                             {"vibration", saved("vibration", 1)},
                             {"language", saved("language", 0)}};
    // Kept for on_draw, which would otherwise read and parse config.json on each frame.
    support_email_ = settings_get_support_email();

    // What the settings hold is applied again whenever the tab opens.
    for (const std::string& key : list_of_settings)
        if (map_of_settings[key].switchable)
            on_user_event(map_of_settings[key].user_event);

    double button_y = 100;
    engine::InstanceId* buttons[] = {&debug_disable_debug_button, &debug_tutorial_reset_button,
                                     &debug_booster_reset_button, &debug_ads_timer_reset_button,
                                     &debug_cloud_clean_button};
    const char* labels[] = {"Disable Debug", "Tutorial reset", "Booster reset", "ADS timers reset",
                            "Cloud clean"};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        *buttons[i] = ui_button_create(10, button_y, labels[i]);
        const auto* button = engine::runtime().find_as<o_button>(*buttons[i]);
        // The gap is 10, but 30 at i = 3, where 3 + 2 equals the 5 buttons: that sets "Cloud
        // clean" apart from the four above it. A button that cannot be found adds no height.
        button_y += (button ? button->height : 0) + (i + 2 == std::size(buttons) ? 30 : 10);
        debug_button_show(*buttons[i], debug_is_debug_mode);
    }
}

// The debug buttons are instances of their own and would outlive the tab if they were not
// destroyed with it.
void o_menu_settings::on_destroy() {
    engine::Runtime& rt = engine::runtime();
    for (engine::InstanceId button :
         {debug_disable_debug_button, debug_tutorial_reset_button, debug_booster_reset_button,
          debug_ads_timer_reset_button, debug_cloud_clean_button})
        if (rt.exists(button))
            rt.destroy(button);
}

// With a header of 100, a button_height of 80 and no strip, row 2 starts at 100 + 160 = 260.
double o_menu_settings::row_top(int index) const {
    return settings_header_height() + button_height * index + settings_strip_shift();
}

int o_menu_settings::row_at(double point_y) const {
    for (int i = 0; i < static_cast<int>(list_of_settings.size()); ++i) {
        const double top = row_top(i);
        // The top edge belongs to the row and the bottom edge to the next one, so a point on a
        // border matches a single row.
        if (point_y >= top && point_y < top + button_height)
            return i;
    }
    // -4 stands for no row, here and in selected_menu_element.
    return -4;
}

std::string o_menu_settings::row_label(const std::string& key) const {
    const auto row = map_of_settings.find(key);
    if (row == map_of_settings.end() || row->second.labels.empty())
        return "";
    // Index 0 serves the rows without a saved value, and also a switchable row whose value is
    // negative or past its captions. A fraction is cut off: 1.7 shows caption 1.
    std::size_t index = 0;
    if (row->second.switchable) {
        const auto value = map_of_saved_settings.find(key);
        const double v = value == map_of_saved_settings.end() ? 0 : value->second;
        if (v >= 0 && v < static_cast<double>(row->second.labels.size()))
            index = static_cast<std::size_t>(v);
    }
    return row->second.labels[index];
}

void o_menu_settings::on_step() {
    // Comes before the pop-up test, so the debug buttons are served while a pop-up is open too.
    debug_buttons_step();
    if (is_pop_up_showed())
        return;
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    const double point_y = in->world().y;
    // Each step of holding over a row sets the alarm anew, so the highlight stays for click_delay
    // after the last such step and is then cleared by on_alarm.
    if (in->held()) {
        const int row = row_at(point_y);
        if (row != -4) {
            selected_menu_element = row;
            alarm[alarm_highlight] = click_delay;
        }
    }
    if (!in->released())
        return;
    // The row under the point of release counts, not the one where the press began, so sliding to
    // another row before letting go picks that other row.
    const int row = row_at(point_y);
    if (row == -4)
        return;
    const std::string& key = list_of_settings[static_cast<std::size_t>(row)];
    const settings_row& entry = map_of_settings[key];
    // Taken here, so that a screen the row opens does not see the same release.
    in->consume_release();
    if (entry.switchable)
        settings_next_value(key);
    on_user_event(entry.user_event);
    vibration_tap();
}

void o_menu_settings::on_user_event(int number) {
    switch (number) {
        case 0:
            settings_apply_sound(map_of_saved_settings["sound"]);
            break;
        case 7:
            settings_apply_vibration(map_of_saved_settings["vibration"]);
            break;
        case 1:
            settings_apply_language(map_of_saved_settings["language"]);
            // A damaged index has been put right in the file; the row follows it.
            map_of_saved_settings["language"] = settings_load_value("language", 0).is_number()
                                                    ? settings_load_value("language", 0).get<double>()
                                                    : 0;
            break;
        case 3:
            // "Yes" carries 10 + 8 = 18, which comes back as user event 8 and opens the second
            // confirmation. Nothing is deleted at this point.
            ui_show_pop_up(language_interface_get_string("%menu_settings_restart%"),
                           language_interface_get_string("%menu_settings_restart_pop_up_body%"),
                           Value::array({ui_pop_up_choice("%pop_up_no%", 2, noone),
                                         ui_pop_up_choice("%pop_up_yes%", 4, user_event_action + 8)}));
            break;
        case 8:
            settings_restart_confirmation_show();
            break;
        case 4:
            engine::url_open(game_address(address_photography_page));
            break;
        case 5:
            engine::url_open(game_address(address_website));
            break;
        case 9:
            ui_credits_open();
            break;
        case 12:
            // "Yes" carries 10 + 13 = 23 and comes back as user event 13, which starts the login;
            // "no" has no action.
            ui_show_pop_up(language_interface_get_string("%menu_settings_social_pop_up_caption%"),
                           language_interface_get_string("%menu_settings_social_pop_up_body%"),
                           Value::array({ui_pop_up_choice("%pop_up_no%", 2, noone),
                                         ui_pop_up_choice("%pop_up_yes%", 4, user_event_action + 13)}));
            break;
        case 13:
            social_login();
            break;
        default:
            break;
    }
}

void o_menu_settings::on_alarm(int index) {
    if (index == alarm_highlight)
        selected_menu_element = -4;
}

void o_menu_settings::debug_buttons_step() {
    const bool shown = debug_is_debug_mode;
    for (engine::InstanceId button :
         {debug_disable_debug_button, debug_tutorial_reset_button, debug_booster_reset_button,
          debug_ads_timer_reset_button, debug_cloud_clean_button})
        debug_button_show(button, shown);
    if (!shown)
        return;
    if (debug_button_clicked(debug_disable_debug_button)) {
        // The buttons are hidden at once because shown was read before the flag changed. The click
        // tests below then fail in this same step, as they need a visible button.
        debug_is_debug_mode = false;
        for (engine::InstanceId button :
             {debug_disable_debug_button, debug_tutorial_reset_button, debug_booster_reset_button,
              debug_ads_timer_reset_button, debug_cloud_clean_button})
            debug_button_show(button, false);
    }
    if (debug_button_clicked(debug_tutorial_reset_button))
        file_delete(save_file_tutorial);
    if (debug_button_clicked(debug_booster_reset_button)) {
        // The globals and the player file are changed together, so that the running game and the
        // next start agree.
        player_is_booster_unlocked = {false, false, false};
        player_boosters = {0, 0, 0};
        player_set_value("player_is_booster_unlocked", Value(player_is_booster_unlocked));
        player_set_value("player_boosters", Value(player_boosters));
    }
    if (debug_button_clicked(debug_ads_timer_reset_button)) {
        // The running timers take the numbers that save_key_set returns, so they follow the saved
        // keys without a restart.
        live_ads_cooldown_timer = save_key_set(save_key_live_ads_cooldown_timer, noone).get<double>();
        reward_cooldown_timer = save_key_set(save_key_reward_cooldown_timer, noone).get<double>();
        promo_shop_timer = save_key_set(save_key_promo_shop_timer, noone).get<double>();
        save_key_set(save_key_promo_shop_enabled, noone);
    }
    if (debug_button_clicked(debug_cloud_clean_button))
        cloudsave_delete_all_snapshots();
}

void o_menu_settings::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // The alpha found here is put back at the end. Alignment is left at left and top, while font
    // and colour stay as last set, so whoever draws next has to choose its own.
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(color_current(color_chat_bg));
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const double line_width = draw_port_pixel_width();
    const engine::FontId label_font = gfx->font_find(font_label);
    const engine::FontId sub_font = gfx->font_find(font_sub_label);
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    for (int i = 0; i < static_cast<int>(list_of_settings.size()); ++i) {
        const double top = row_top(i);
        const double bottom = top + button_height;
        if (i == selected_menu_element) {
            gfx->draw_set_colour(color_current(color_chat_room_active));
            // Starts one unit lower so as not to cover the separating line, which the row above
            // has drawn at this row's top.
            gfx->draw_rectangle(0, top + 1, view_w, bottom, false);
        }
        gfx->draw_set_colour(color_current(color_shop_header_shadow_line));
        gfx->draw_line_width(0, bottom, view_w, bottom, line_width);
        // The caption is translated first and split afterwards, so the marker must come through
        // language_interface_get_string unchanged.
        const std::array<std::string, 2> text = settings_get_sub_label(
            language_interface_get_string(row_label(list_of_settings[static_cast<std::size_t>(i)])));
        const double middle = top + button_height / 2;
        gfx->draw_set_font(label_font);
        gfx->draw_set_colour(color_current(color_settings_button_text));
        gfx->draw_text(view_w / 2.0, middle + 1, text[0]);
        if (!text[1].empty()) {
            gfx->draw_set_font(sub_font);
            gfx->draw_set_colour(color_current(color_icons_text_active));
            gfx->draw_text_transformed(view_w / 2.0, middle + 33, text[1], 0.6, 0.6, 0);
        }
    }
    gfx->draw_set_font(label_font);
    gfx->draw_set_colour(color_current(color_icons_text));
    gfx->draw_set_valign(engine::VAlign::bottom);
    // With bottom alignment the address ends 10 units above a band as high as the header: at a
    // view_h of 1000 and a header of 100, at 890.
    gfx->draw_text_transformed(view_w / 2.0, view_h - settings_header_height() - 10, support_email_, 0.8, 0.8,
                               0);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_alpha(alpha);
}

Value settings_get_value(std::string_view key) {
    const o_menu_settings* tab = settings_tab();
    if (!tab || !is_setting_key(key))
        return undefined;
    return tab->map_of_saved_settings.at(std::string(key));
}

double settings_next_value(std::string_view key) {
    o_menu_settings* tab = settings_tab();
    if (!tab || !is_setting_key(key))
        return -1;
    const std::string name(key);
    const double count = static_cast<double>(tab->map_of_settings[name].labels.size());
    const double current = tab->map_of_saved_settings[name];
    // Steps to the next caption and wraps round: with 4 captions 2 gives 3 and 3 gives 0. A
    // fraction is dropped and a negative value counts as 0, so 1.5 gives 2 and -5 gives 1. The
    // test of count avoids fmod by zero, which would yield NaN.
    const double next = count > 0 ? std::fmod(std::max(0.0, std::floor(current)) + 1, count) : 0;
    return settings_set_value(key, next);
}

// Stores and saves the value but does not apply it: the caller has to run the row's user event, as
// on_step does. The value is not checked against the number of captions.
double settings_set_value(std::string_view key, double value) {
    o_menu_settings* tab = settings_tab();
    if (!tab || !is_setting_key(key))
        return -1;
    tab->map_of_saved_settings[std::string(key)] = value;
    settings_save_value(key, value);
    return value;
}

std::array<std::string, 2> settings_get_sub_label(std::string_view label) {
    const std::size_t marker = label.find(sub_label_marker);
    if (marker == std::string_view::npos)
        return {std::string(label), ""};
    // The 3 is the length of sub_label_marker and must change with it. "A###B" gives "A" and "B";
    // a second marker would stay in the second text.
    return {std::string(label.substr(0, marker)), std::string(label.substr(marker + 3))};
}

void settings_restart_confirmation_show() {
    const std::string body = language_interface_get_string("%menu_settings_restart_pop_up_2_body%",
                                                           LanguageValue(settings_get_support_email()));
    // "Yes" names a script here instead of a user event, so the name must match the one given to
    // script_register in settings_scripts_register.
    ui_show_pop_up(language_interface_get_string("%menu_settings_restart_pop_up_2_caption%"),
                   Value::array({Value::array({Value::array({body, 32})})}),
                   Value::array({ui_pop_up_choice("%pop_up_no%", 2, noone),
                                 ui_pop_up_choice("%pop_up_yes%", 4, "settings_restart_game")}));
}

void settings_restart_game() {
    // Purchases live in "game_statistic" too; a restart of the story must not take them away.
    const bool is_paying =
        file_get_value(save_file_game_statistic, "in_app_is_paying_player", false) == Value(true);
    // The paying flag has to be read before this loop, which may delete the file that holds it.
    for (std::string_view file : save_files_deleted_by_restart)
        file_delete(file);
    // Written for a paying player alone; otherwise the key stays absent and reads as its default,
    // false.
    if (is_paying)
        file_set_value(save_file_game_statistic, "in_app_is_paying_player", true);

    // Once a group is unlocked, lives and coins above the defaults are kept: with a default of 100
    // coins, 250 stays 250 and 40 becomes 100. Without one, 250 becomes 100 too. The amounts come
    // from the globals, not from the file.
    const bool has_unlocked = number_of_unlocked_groups > 0;
    // One write of the player file for all its changes.
    file_update(save_file_player, [&](Value& player) {
        // A player value of another type, such as an array, would throw when indexed by a name. In
        // an existing object the keys not named below keep their values.
        if (!player.is_object())
            player = Value::object();
        player["player_lives"] =
            has_unlocked ? std::max(player_default_lives, player_lives) : player_default_lives;
        player["player_coins"] =
            has_unlocked ? std::max(player_default_coins, player_coins) : player_default_coins;
        player["player_is_endless_lives"] = false;
        player["player_is_booster_unlocked"] = Value::array({false, false, false});
        player["first_install_build_date"] = undefined;
        return true;
    });

    notification_queue_clean();
    cloudsave_delete_snapshot("last");
    log("Game restart");
    // Comes last, after the file changes and the clean-up calls have been made.
    engine::runtime().game_restart();
}

// Has to run before the second restart pop-up is answered, since its "yes" finds
// settings_restart_game by name. The wrappers return undefined because the functions themselves
// give no value.
void settings_scripts_register() {
    script_register("settings_restart_game", [](const ScriptArguments&) {
        settings_restart_game();
        return undefined;
    });
    script_register("settings_restart_confirmation_show", [](const ScriptArguments&) {
        settings_restart_confirmation_show();
        return undefined;
    });
}

}  // namespace tolvane
