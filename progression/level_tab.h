// The level tab (the Internet tab): one page per open level list, turned by a drag or the two round
// buttons, six level icons with their stars on each, the hacking screen of a newly opened list, and
// the return of a played level with its win or loss pop-up.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/values_fwd.h"
#include "engine/runtime/instance.h"
#include "progression/level_lists.h"

namespace tolvane {

// A page button: [style, press progress 0..1, page direction, x, y].
struct level_tab_switch_button {
    int style = 0;
    double press = 0;
    int direction = 0;
    double x = 0;
    double y = 0;
};

class o_menu_game : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    std::map<int, std::string> map_of_level_groups_names;
    std::map<int, std::string> map_of_level_groups_description;
    std::array<std::array<level_entry, levels_in_list>, level_list_count> map_of_levels;
    std::vector<std::string> parallax_text_for_level_group;
    std::array<level_tab_switch_button, 2> list_of_switch_group_buttons;

    double distance_between_icons = 145;
    double distance_between_icons_h = 195;
    double distance_between_groups = 0;
    double distance_between_stars = 25;
    double icon_width = 110;
    double icon_height = 110;
    double switch_group_button_size = 75;
    double scroll_threshold = 90;
    double scroll_lerp_amount = 0.12;
    double parallax_text_speed = 2;
    double level_group_complete_percent_scale_effect_duration = 40;

    int current_level_group = -1;
    double scroll = 0;
    double scroll_target = 0;
    double scroll_offset = 0;
    double scroll_click_pos_x = engine::noone;
    bool is_scroll_by_mouse_available = false;
    bool is_scroll_by_switch_group_button = false;
    int pressed_switch_group_button = -1;
    double shift_x = 0;
    double shift_y = 0;
    int hidden_stars_index = engine::noone;
    int result = engine::noone;
    int played_level_group = engine::noone;
    int played_level_index = engine::noone;
    // The level the waiting result belongs to (the played level is cleared as the result arrives).
    int result_level_group = engine::noone;
    int result_level_index = engine::noone;
    // The result the last played level came back with, kept after it was handled.
    int last_level_result = engine::noone;
    // The start took a life for the level being played (given back for a win or a leave).
    bool is_life_taken = false;
    double level_group_complete_percent_lerp = 0;
    bool is_level_group_complete_percent_scale_effect = false;
    double level_group_complete_percent_scale_effect_tick = 0;
    int number_of_collected_stars_old = 0;
    bool is_level_group_was_hacked = false;
    bool is_hack_in_process = false;
    std::string hack_password;
    std::string hack_password_displayed;
    std::string hack_random_symbol;
    double hack_one_symbol_duration = 60;
    double hack_tick = 0;
    double parallax_text_shift = 0;
    // The level and slot under the held pointer, for the pressed tint (-1 none).
    int held_icon_list = -1;
    int held_icon_slot = -1;
    // The win pop-up standing for the pending claim; once it has gone the claim is made either way.
    engine::InstanceId win_window = engine::noone;
    bool offer_pressed = false;
    bool camera_pressed = false;

    engine::InstanceId tmp_open_all_levels = engine::noone;
    engine::InstanceId tmp_open_next_level = engine::noone;
    engine::InstanceId tmp_lock_all_levels = engine::noone;
    engine::InstanceId tmp_disable_hack = engine::noone;
    engine::InstanceId tmp_sprite_settings = engine::noone;

    // The centre of a slot's icon on the page of a list, at the strip's offset now.
    double icon_x(int list, int slot) const;
    double icon_y(int slot) const;
    // 1 − ||scroll| − |target|| / view width.
    double page_progress() const;
    // Whether a page button shows on the current page (none left of page 0 or right of the last list).
    bool switch_button_shown(int button) const;
    // Whether the page of the list is the hacking screen (the last list, not hacked).
    bool is_hack_page(int list) const;
    // Input is taken: no advert lock, pop-up, star animation or hack, no result waiting, a list open.
    bool control_available() const;
    // A release on a level: the debug chooser, the refusals, or the level's start.
    void level_tap(int list, int slot);
    // The result of the level just played, handled once the tab is visible again.
    void result_handle();

  private:
    void debug_buttons_step();
    void page_buttons_step();
    void drag_step();
    void corner_buttons_step();
};

// The tab, or nullptr when the player is on another tab.
o_menu_game* menu_game();
// The tab for a level start: the one that exists, else the tab bar's Internet tab, else (no tab bar, as
// in tests) a tab of its own.
o_menu_game* menu_game_get_or_create();
// Turns to a list's page: 0..max(open − 1, 0) only.
void game_switch_level_group(int list);
// The result of a level (0 won, 1 lost, 2 left), from the puzzle's end of level. A win or a leave gives
// back the life the start took at once; a win is saved as a pending claim at once. The pop-ups wait
// for the tab's first visible step. A result with no played level gives back only that life.
void menu_game_level_result(int result);

// The win pop-up's star and coin texts: "One Star" / "Two Coins", in ru and de "1 …" / "2 …".
std::string level_tab_reward_text(int word_kind, int count);
// Shows the win pop-up for a claim [list, slot, coins].
void level_tab_win_pop_up_show(int list, int slot, int coins);

// The camera advert button: shown from 4 open lists for a player who never paid, outside its
// cooldown; active while the clock is trusted and an advert is loaded.
bool level_tab_camera_button_shown();
bool level_tab_camera_button_active();
// What the offer button opens: 1 or 2 the promo shop, 15, 26 or 44 the offer; -4 no button.
int level_tab_offer_button_kind();
// Where the offer button stands on the tab (view coordinates): its centre and the size it answers to.
struct level_tab_button_box {
    double x, y, w, h;
};
level_tab_button_box level_tab_offer_button_box();

// Claims the saved pending claim, if there is one.
void level_tab_pending_claim_run();

// Registers "dots_level_start" and the tab's pop-up scripts.
void level_tab_scripts_register();

}  // namespace tolvane
