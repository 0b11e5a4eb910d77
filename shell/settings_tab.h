// The settings tab: the fifth tab's column of eight rows. Three rows hold a setting (sound, vibration,
// language) that a tap moves to its next value, saves and applies; the others ask for the game
// restart, open the photography page or the maker's site, show the credits or log in to the player's
// Orbit account. The support address
// stands at the bottom. The functions below are also what the rest of the game uses of the settings.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// One row: the user event a tap performs, whether the row holds a setting, and its labels by value.
struct settings_row {
    int user_event = 0;
    bool switchable = false;
    std::vector<std::string> labels;
};

class o_menu_settings : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_user_event(int number) override;
    void on_alarm(int index) override;

    std::map<std::string, settings_row> map_of_settings;
    std::vector<std::string> list_of_settings;
    std::map<std::string, double> map_of_saved_settings;
    double button_height = 104;
    double click_delay = 8;
    int selected_menu_element = -4;

    engine::InstanceId debug_disable_debug_button = engine::noone;
    engine::InstanceId debug_tutorial_reset_button = engine::noone;
    engine::InstanceId debug_booster_reset_button = engine::noone;
    engine::InstanceId debug_ads_timer_reset_button = engine::noone;
    engine::InstanceId debug_cloud_clean_button = engine::noone;

    // The top of row i, and the row under a point (-4 for none).
    double row_top(int index) const;
    int row_at(double point_y) const;
    // The label of a row at its current value, keys still unexpanded.
    std::string row_label(const std::string& key) const;

  private:
    static constexpr int alarm_highlight = 0;
    void debug_buttons_step();
    std::string support_email_;
};

// The settings tab's rows are laid out from the bottom of the header band: 100 + the top inset.
double settings_header_height();
// How far the no-internet strip pushes the rows down: its visible part below the header, 0 without it.
double settings_strip_shift();

// The value of "sound", "vibration" or "language" as the tab holds it; undefined for any other key or
// without the tab.
Value settings_get_value(std::string_view key);
// On the tab: the key's value moves to the next of its row's labels, is saved and returned. -1 for any
// other key, and without the tab.
double settings_next_value(std::string_view key);
// On the tab: sets and saves one of the three keys and returns the value; -1 for any other key, and
// without the tab.
double settings_set_value(std::string_view key, double value);
// [label, sub-label], split at the first "###"; [label, ""] without it.
std::array<std::string, 2> settings_get_sub_label(std::string_view label);

// The question "Are you sure?" with the support address, whose Yes restarts the game. Asked by the
// settings tab's restart row and by the end-game credits.
void settings_restart_confirmation_show();
// The game restart: deletes the save files of the progress (the purchases are kept), resets the player
// file's lives, coins and boosters, cancels notifications, empties the "last" cloud snapshot and starts
// the game again from its first screen at the end of the frame.
void settings_restart_game();

// Registers the scripts the settings' pop-ups name.
void settings_scripts_register();

}  // namespace tolvane
