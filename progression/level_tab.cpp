/*
 * Runs the level tab: pages of six icons side by side, moved by two round buttons or by dragging,
 * where a tap starts a level or explains why it cannot. Each step settles visibility first, then
 * handles page buttons, corner buttons and dragging in that order, eases the scroll, and finally
 * deals with a waiting level result and the hack. A finished level reports through
 * menu_game_level_result, which stores the result and, for a win, saves a claim of list, slot and
 * coins. The next visible step shows the matching pop-up. The claim is paid through
 * game_reward_star, by the pop-up's button or when the window is found gone, and a claim left in
 * the save is offered again when a tab is created.
 */
#include "progression/level_tab.h"

#include <algorithm>
#include <cmath>

#include "core/draw/gesture.h"
#include "core/event_bus/pub_sub.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/network/online_status.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "localisation/language_interface.h"
#include "messenger/chat_saves.h"
#include "progression/level_hack.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "progression/shop.h"
#include "progression/star_rewards.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_start.h"
#include "puzzle/sprite_settings.h"
#include "services/platform_services.h"
#include "shell/debug_widgets.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/shell_globals.h"
#include "shell/strips.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr int key_w = 'w';

std::string text(std::string_view key) {
    return language_interface_get_string(key);
}

// The third element is where other choices carry a script name with its arguments; noone means
// this one runs none.
Value ok_choice() {
    return Value::array({Value::array({text("%pop_up_ok%"), text_style_bold, noone})});
}

// Without the bar instance a fixed height is used, so the layout and hit areas still have a value
// to work with.
double header_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->height : 142;
}

double bottom_height() {
    const auto* bar = engine::runtime().first<o_menu_top_and_bottom>();
    return bar ? bar->bottom_height : 100;
}

void button_show(engine::InstanceId id, bool shown) {
    if (engine::Instance* button = engine::runtime().find(id))
        button->visible = shown;
}

// A hidden button does not count as clicked, and an id whose button is gone gives false.
bool button_clicked(engine::InstanceId id) {
    const auto* button = engine::runtime().find_as<o_button>(id);
    return button && button->visible && button->is_clicked;
}

// The keys of the background text meshes for an interface language; English for any other.
std::vector<std::string> parallax_keys(const std::string& code) {
    const std::string lang = code == "ru" || code == "de" || code == "fr" ? code : "en";
    return {lang + "_0", lang + "_1", lang + "_2"};
}

void pending_claim_save(const Value& claim) {
    save_key_set(save_key_pending_claim, claim);
}

}  // namespace

o_menu_game* menu_game() {
    return engine::runtime().first<o_menu_game>();
}

// Tries the existing tab, then lets the menu switch to its page, and looks again because a
// successful switch need not leave a tab behind. Only then does it create one directly.
o_menu_game* menu_game_get_or_create() {
    engine::Runtime& rt = engine::runtime();
    if (o_menu_game* tab = rt.first<o_menu_game>())
        return tab;
    if (rt.exists_kind<o_menu_top_and_bottom>() && menu_go_to(2))
        if (o_menu_game* tab = rt.first<o_menu_game>())
            return tab;
    return rt.create<o_menu_game>(0, 0, 0);
}

void o_menu_game::on_create() {
    level_tab_scripts_register();
    for (int list = 0; list < level_list_count; ++list) {
        // The text keys count from 1: list 0 uses "%level_list_1_caption%".
        map_of_level_groups_names[list] = "%level_list_" + std::to_string(list + 1) + "_caption%";
        map_of_level_groups_description[list] = "%level_list_" + std::to_string(list + 1) + "_goal%";
        for (int slot = 0; slot < levels_in_list; ++slot)
            map_of_levels[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)] =
                level_entry_make(list, slot);
    }
    // Must follow the loop above: level_entry_make sets is_new to false and would wipe the loaded
    // labels.
    game_load_new_label();
    parallax_text_for_level_group = parallax_keys(language_get_language_code());
    distance_between_groups = view_w;
    // Index 0 goes back a page and index 1 goes forward; page_buttons_step and switch_button_shown
    // rely on this pairing of index and direction. Each centre is 47.5 in from its edge.
    list_of_switch_group_buttons = {level_tab_switch_button{2, 0, -1, 10 + 37.5, view_h / 2.0},
                                    level_tab_switch_button{4, 0, 1, view_w - 10 - 37.5, view_h / 2.0}};
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        const engine::SpriteId icon = gfx->sprite_find("s_ui_game_level");
        if (gfx->sprite_exists(icon)) {
            icon_width = gfx->sprite_get_width(icon);
            icon_height = gfx->sprite_get_height(icon);
        }
    }
    hack_one_symbol_duration = engine::frames_per_second;
    // Rounded to whole steps, since the tick is counted in steps: at 60 frames a second 39.6
    // becomes 40.
    level_group_complete_percent_scale_effect_duration = std::round(0.66 * engine::frames_per_second);
    // A selection of 4 with only 3 lists open becomes 2; with none open it becomes -1.
    current_level_group = std::clamp(selected_level_group, -1, std::max(number_of_unlocked_groups - 1, -1));
    // Pages lie to the right, so page 2 is shown at a scroll of -2 view widths. The value -1 would
    // give a positive scroll and an empty page, hence the reset to 0 below.
    scroll = -current_level_group * static_cast<double>(view_w);
    if (current_level_group < 0)
        scroll = 0;
    // Equal to scroll, so the tab opens at rest on its page instead of sliding there.
    scroll_target = scroll;
    // Three columns have two gaps between them, which puts the middle column at view_w / 2 on the
    // current page; the two rows have one gap.
    shift_x = (view_w - 2 * distance_between_icons) / 2 + scroll;
    shift_y = (view_h - distance_between_icons_h) / 2;
    level_group_complete_percent_lerp = game_level_last_list_percent();
    is_level_group_was_hacked = game_get_hacked_status();

    tmp_open_all_levels = ui_button_create(10, 200, "Unlock all level lists");
    tmp_open_next_level = ui_button_create(10, 260, "Unlock next level list");
    tmp_lock_all_levels = ui_button_create(10, 320, "Lock all level lists");
    tmp_disable_hack = ui_button_create(10, 380, "Disable Hack");
    // The puzzle's sprite and sound settings, opened over the tab.
    tmp_sprite_settings = ui_button_create(10, 440, "Sprites");
    // Hidden from the start; on_step shows them only while the tab is visible in debug mode.
    for (engine::InstanceId button : {tmp_open_all_levels, tmp_open_next_level, tmp_lock_all_levels, tmp_disable_hack,
                                   tmp_sprite_settings})
        button_show(button, false);

    // The pop-ups below are for player 2 only.
    if (chat_current_player_get() != 2)
        return;
    if (number_of_unlocked_groups > 0 && !is_level_group_was_hacked)
        ui_show_pop_up(text("%net_hack_pop_up_caption%"), text("%net_hack_pop_up_body%"), ok_choice());
    // A win whose reward was never claimed (the tab was left, or the game was killed) is offered again.
    const Value claim = save_key_get(save_key_pending_claim, noone);
    // A claim is three numbers: list, slot and coins. Any other shape, including the noone that
    // marks a cleared claim, offers nothing.
    if (claim.is_array() && claim.size() == 3 && claim[0].is_number() && claim[1].is_number() &&
        claim[2].is_number())
        level_tab_win_pop_up_show(claim[0].get<int>(), claim[1].get<int>(), claim[2].get<int>());
}

void o_menu_game::on_destroy() {
    engine::Runtime& rt = engine::runtime();
    // The tab created these instances and removes them with itself; the check allows for one that
    // has already gone.
    for (engine::InstanceId button : {tmp_open_all_levels, tmp_open_next_level, tmp_lock_all_levels, tmp_disable_hack,
                                   tmp_sprite_settings})
        if (rt.exists(button))
            rt.destroy(button);
}

// Slot 4 is column 1 of row 1. shift_x already contains the scroll, so the result is a screen
// position as of the last time shift_x was set.
double o_menu_game::icon_x(int list, int slot) const {
    return shift_x + list * distance_between_groups + (slot % 3) * distance_between_icons;
}

double o_menu_game::icon_y(int slot) const {
    return shift_y + (slot / 3) * distance_between_icons_h;
}

// 1 when the page is at rest and 0 when it is one view width away: heading for page 2 from a
// scroll of -1.5 widths gives 0.5. A jump over several pages starts below 0.
double o_menu_game::page_progress() const {
    return 1 - std::abs(std::abs(scroll) - std::abs(scroll_target)) / view_w;
}

// The first page has no way back and the last open page no way forward, so with a single open list
// neither button shows.
bool o_menu_game::switch_button_shown(int button) const {
    if (number_of_unlocked_groups <= 0)
        return false;
    const level_tab_switch_button& b = list_of_switch_group_buttons[static_cast<std::size_t>(button)];
    if (b.direction < 0 && current_level_group <= 0)
        return false;
    if (b.direction > 0 && current_level_group >= number_of_unlocked_groups - 1)
        return false;
    return true;
}

// Only the last open list can be waiting for its hack; the flag says nothing about earlier lists,
// which count as hacked.
bool o_menu_game::is_hack_page(int list) const {
    return list == number_of_unlocked_groups - 1 && !is_level_group_was_hacked;
}

// The shared gate of the page buttons, corner buttons and drag. A waiting result also closes it,
// so no new tap gets in before its pop-up is shown.
bool o_menu_game::control_available() const {
    return !is_ads_control_lock && !is_pop_up_showed() && !engine::runtime().exists_kind<o_ui_reward_stars>() &&
           !is_hack_in_process && result == noone && number_of_unlocked_groups > 0;
}

void o_menu_game::on_step() {
    if (chat_current_player_get() == 1)
        return;
    // The tick advances only while the effect runs, because the second condition is not evaluated
    // otherwise.
    if (is_level_group_complete_percent_scale_effect &&
        ++level_group_complete_percent_scale_effect_tick >= level_group_complete_percent_scale_effect_duration) {
        level_group_complete_percent_scale_effect_tick = 0;
        is_level_group_complete_percent_scale_effect = false;
    }
    debug_buttons_step();
    engine::Runtime& rt = engine::runtime();
    // The sprite settings overlay is a debug panel: it covers the tab only while shown in debug mode.
    const auto* panel = rt.first<o_dots_sprite_settings>();
    const bool panel_shown = panel && panel->visible && debug_is_debug_mode;
    visible = !panel_shown && !is_in_mini_game();
    for (engine::InstanceId button : {tmp_open_all_levels, tmp_open_next_level, tmp_lock_all_levels, tmp_disable_hack,
                                   tmp_sprite_settings})
        button_show(button, visible && debug_is_debug_mode);
    // The back key or anything else that closed the win pop-up claims as its button does.
    if (win_window != noone && !rt.exists(win_window)) {
        // Cleared before the claim runs, so one closed window leads to one claim and not one a
        // step.
        win_window = noone;
        level_tab_pending_claim_run();
    }
    // A closed win pop-up is dealt with above, even while the tab is hidden. Input, scrolling and
    // a waiting result need a visible tab, so a result that arrives during a level stays stored
    // until then.
    if (!visible)
        return;
    // Set before the input steps, so the hit tests below use the scroll that the previous step
    // ended with.
    shift_x = (view_w - 2 * distance_between_icons) / 2 + scroll;
    shift_y = (view_h - distance_between_icons_h) / 2;
    // Dragging is blocked while a button moves the page; it is allowed again once less than 2
    // percent of a view width is left.
    if (is_scroll_by_switch_group_button && page_progress() > 0.98)
        is_scroll_by_switch_group_button = false;
    page_buttons_step();
    // drag_step marks the icon again in each step it is held, so a mark does not outlast the
    // press.
    held_icon_list = held_icon_slot = -1;
    corner_buttons_step();
    drag_step();
    // If the input handling above destroyed this tab, its fields must not be touched any more.
    if (!rt.exists(id()))
        return;
    // Covers a fixed share of the remaining distance: with an amount of 0.2 and 100 left it moves
    // 20, then 16. During a drag the next step sets scroll from the pointer again, so the pull
    // does not add up.
    scroll += (scroll_target - scroll) * scroll_lerp_amount;
    if (result != noone) {
        result_handle();
        // Cleared only after result_handle, which reads it. Until then control_available stays
        // false.
        result = noone;
    }
    level_hack_step(*this);
    if (debug_is_debug_mode && button_clicked(tmp_disable_hack))
        game_set_hacked_status(false);
}

void o_menu_game::debug_buttons_step() {
    if (!debug_is_debug_mode)
        return;
    if (button_clicked(tmp_open_all_levels)) {
        game_level_list_unlock(level_list_count);
        // Follows the unlock, since game_switch_level_group refuses a list beyond the open count.
        game_switch_level_group(number_of_unlocked_groups - 1);
        // Has to come last: unlocking sets the status to false, and this skips the hack of the new
        // list.
        game_set_hacked_status(true);
    }
    if (button_clicked(tmp_open_next_level)) {
        game_level_list_unlock(number_of_unlocked_groups + 1);
        game_switch_level_group(number_of_unlocked_groups - 1);
        game_set_hacked_status(true);
    }
    if (button_clicked(tmp_sprite_settings))
        dots_sprite_settings_open();
    if (button_clicked(tmp_lock_all_levels)) {
        // Closes the lists but leaves the stars in map_of_progress, unlike game_level_list_lock.
        number_of_unlocked_groups = save_key_set(save_key_unlocked_level_group, 0).get<int>();
        selected_level_group = -1;
    }
}

void o_menu_game::page_buttons_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    // Letting go frees the press, which drag_step checks before it takes any input.
    if (!in->held())
        pressed_switch_group_button = -1;
    const engine::InputPoint at = in->world();
    // A further press counts only when the page is within a tenth of a view width of its place, so
    // quick taps do not run ahead of the scroll.
    const bool control = control_available() && page_progress() > 0.9;
    for (int index = 0; index < 2; ++index) {
        level_tab_switch_button& button = list_of_switch_group_buttons[static_cast<std::size_t>(index)];
        // The press value fades by 0.2 a step from 1 to 0 in five steps, and fills by 0.3 a step
        // in four. It stands before the control check, so a button still fades while input is
        // closed.
        if (pressed_switch_group_button != index)
            button.press = std::max(0.0, button.press - 0.2);
        if (!control || !switch_button_shown(index))
            continue;
        // The hit area is a circle with switch_group_button_size as its diameter.
        if (std::hypot(at.x - button.x, at.y - button.y) > switch_group_button_size / 2)
            continue;
        if (in->released()) {
            game_switch_level_group(current_level_group + button.direction);
            // Also keeps drag_step, which runs later in the same step, from reading this release
            // as an icon tap or the end of a drag.
            is_scroll_by_switch_group_button = true;
            scroll_offset = 0;
        } else if (in->held()) {
            button.press = std::min(1.0, button.press + 0.3);
            pressed_switch_group_button = index;
        }
    }
}

// An active promo shop comes before a special offer. An offer number other than the three listed
// gives noone, which means no button.
int level_tab_offer_button_kind() {
    if (promo_shop_enabled == 1 || promo_shop_enabled == 2)
        return static_cast<int>(promo_shop_enabled);
    if (special_offer_number == 15 || special_offer_number == 26 || special_offer_number == 44)
        return static_cast<int>(special_offer_number);
    return noone;
}

level_tab_button_box level_tab_offer_button_box() {
    engine::Graphics* gfx = engine::Graphics::find();
    const double w = (gfx ? gfx->sprite_get_width(gfx->sprite_find("s_ui_game_special_offer")) : 150) * 0.9;
    // The position is the centre: half the width plus 5 in from the right edge leaves a margin of
    // 5. Without graphics the width is 150 * 0.9, or 135.
    return {view_w - 5 - w / 2, header_height() + 40 + ui_banner_get_height(), w, 54};
}

void o_menu_game::corner_buttons_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    // Reset ahead of the early return, so neither button stays pressed when control is lost.
    offer_pressed = camera_pressed = false;
    if (!in || !control_available())
        return;
    const engine::InputPoint at = in->world();
    const double y = header_height() + 40 + ui_banner_get_height();
    engine::Graphics* gfx = engine::Graphics::find();
    const int kind = level_tab_offer_button_kind();
    if (kind != noone) {
        const level_tab_button_box box = level_tab_offer_button_box();
        if (std::abs(at.x - box.x) <= box.w / 2 && std::abs(at.y - box.y) <= box.h / 2) {
            offer_pressed = in->held();
            if (in->released()) {
                // Consumed so that drag_step, next in line, does not use the same release for an
                // icon under the button.
                in->consume_release();
                if (kind == 1 || kind == 2)
                    shop_create(kind);
                else
                    game_special_offer_show(kind, 0);
                return;
            }
        }
    }
    if (level_tab_camera_button_shown()) {
        const double w = gfx ? gfx->sprite_get_width(gfx->sprite_find("s_ui_game_camera_coins_for_ads")) : 60;
        // Here x is measured from a left edge at 32, while y is a centre with 30 on either side.
        // The button shows as pressed even when inactive, but a release acts only when it is
        // active.
        if (at.x >= 32 && at.x <= 32 + w && std::abs(at.y - y) <= 30) {
            camera_pressed = in->held();
            if (in->released() && level_tab_camera_button_active()) {
                in->consume_release();
                ads_show_video(3);
            }
        }
    }
}

void o_menu_game::drag_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in || !control_available() || is_scroll_by_switch_group_button || pressed_switch_group_button != -1)
        return;
    const engine::InputPoint at = in->world();
    if (at.y < header_height() || at.y > view_h - bottom_height())
        return;
    if (in->pressed()) {
        // Keeps the grabbed point under the pointer: a press at 300 with a scroll of -800 gives
        // -1100, so moving to 250 gives a scroll of -850.
        scroll_offset = scroll - at.x;
        is_scroll_by_mouse_available = true;
        scroll_click_pos_x = scroll;
    }
    const bool held = in->held();
    if (held && is_scroll_by_mouse_available)
        scroll = at.x + scroll_offset;
    if (!held)
        is_scroll_by_mouse_available = false;
    // Positive when the page was pulled left, towards the next list: -800 minus -850 is 50.
    const double drag = scroll_click_pos_x - scroll;
    const bool released = in->released();
    // Movement under 5 still counts as a tap, since a finger rarely stays on one point.
    if ((held || released) && std::abs(drag) < 5) {
        // Only the current page and its neighbours are tested, with last exclusive: on page 3 that
        // is 2 to 4, cut to the open lists.
        const int first = std::max(current_level_group - 1, 0);
        const int last = std::min(current_level_group + 2, number_of_unlocked_groups);
        for (int list = first; list < last; ++list) {
            // The hack page's icons take no taps; its tap is handled by level_hack_step.
            if (is_hack_page(list))
                continue;
            for (int slot = 0; slot < levels_in_list; ++slot) {
                const double x = icon_x(list, slot);
                const double y = icon_y(slot);
                if (std::abs(at.x - x) > icon_width / 2 || std::abs(at.y - y) > icon_height / 2)
                    continue;
                // While held the icon is only marked; the tap happens on release.
                if (held) {
                    held_icon_list = list;
                    held_icon_slot = slot;
                    continue;
                }
                in->consume_release();
                level_tap(list, slot);
                return;
            }
        }
    }
    // A drag that stays within the threshold changes no target, so the page eases back. The same
    // happens past either end, where game_switch_level_group refuses the list.
    if (released) {
        if (drag < -scroll_threshold)
            game_switch_level_group(current_level_group - 1);
        else if (drag > scroll_threshold)
            game_switch_level_group(current_level_group + 1);
    }
}

void o_menu_game::level_tap(int list, int slot) {
    vibration_tap();
    // In debug mode this replaces the checks below, so neither connection, stars nor lives matter.
    if (debug_is_debug_mode) {
        Value choices = Value::array();
        for (int n = 1; n <= 3; ++n)
            choices.push_back(
                Value::array({std::to_string(n), 2, Value::array({"level_tab_debug_choice", list, slot, n})}));
        choices.push_back(Value::array({"Close", text_style_bold, noone}));
        ui_show_pop_up("Debug", "Select Level", choices);
        return;
    }
    if (!is_device_online_strict()) {
        ui_show_no_internet_pop_up();
        return;
    }
    const int stars = map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
    const int list_stars = game_level_number_of_stars(list);
    if (stars < 3) {
        // Slot 3 needs 5 stars in its list; with 3 collected, the pop-up names 2 missing stars.
        const int needed = level_stars_needed(slot);
        if (needed > list_stars) {
            const int missing = needed - list_stars;
            const std::string word =
                language_interface_get_plural_word(language_word_star, missing, language_style_lower, true);
            ui_show_pop_up(text("%net_level_locked_pop_up_caption%"),
                           language_interface_get_string("%net_level_locked_pop_up_body%", {missing, word}),
                           ok_choice());
        } else if (player_lives > 0 || player_is_endless_lives) {
            ui_universal_transition(0, Value::array({"dots_level_start", list, slot}));
        } else {
            // An open level without a life to play it leads to the shop instead of the level.
            shop_create(3);
        }
        return;
    }
    // A level with 3 stars is not started again; the text depends on whether its list is the last
    // open one.
    if (list != number_of_unlocked_groups - 1)
        ui_show_pop_up(text("%net_level_reward_pop_up_caption%"), text("%net_level_all_stars_collected%"),
                       ok_choice());
    else
        ui_show_pop_up(text("%net_level_compete_pop_up_caption%"), text("%net_level_compete_pop_up_body%"),
                       ok_choice());
}

void o_menu_game::result_handle() {
    const int list = result_level_group;
    const int slot = result_level_index;
    result_level_group = result_level_index = noone;
    if (result == 0) {
        const Value claim = save_key_get(save_key_pending_claim, noone);
        screen_blur_surface_is_need_refresh = true;
        // The coins come from the saved claim, so the pop-up shows the amount that was stored. A
        // damaged amount shows as 1, and without a claim there is no pop-up.
        if (claim.is_array() && claim.size() == 3)
            level_tab_win_pop_up_show(list, slot, claim[2].is_number() ? claim[2].get<int>() : 1);
    } else if (result == 1 && !player_is_endless_lives) {
        // The loss pop-up shows one life gone, so it is left out with endless lives. A result of 2
        // shows nothing.
        const Value body = Value::array(
            {Value::array({Value::array({text("%net_level_loose_pop_up_body%"), 36})}),
             Value::array({Value::array({Value::array({"s_ui_life", 0, 1, engine::c_black}), "-1"})})});
        ui_show_pop_up(Value::array({text("%net_level_loose_pop_up_caption%"), 128}), body,
                       Value::array({Value::array({text("%pop_up_ok%"), 2, noone})}));
        notification_queue_refresh();
    }
}

std::string level_tab_reward_text(int word_kind, int count) {
    const std::string word = language_interface_get_plural_word(word_kind, count, language_style_capital);
    const std::string& code = language_get_language_code();
    // Russian and German get digits in front of the word; other languages get the number written
    // out.
    if (code == "ru" || code == "de")
        return std::to_string(count) + " " + word;
    return language_interface_get_number_word(count, language_style_capital) + " " + word;
}

void level_tab_win_pop_up_show(int list, int slot, int coins) {
    const Value body = Value::array(
        {Value::array({Value::array({text("%net_level_reward_pop_up_body%"), 4132})}),
         Value::array({Value::array({Value::array({"s_star_icon", 0, 1}), level_tab_reward_text(language_word_star, 1)}),
                       Value::array({Value::array({"s_ui_coin", 0, 1}),
                                     level_tab_reward_text(language_word_coin, coins)})})});
    o_ui_pop_up_window* window = ui_show_pop_up(
        Value::array({text("%net_level_reward_pop_up_caption%"), 128}), body,
        Value::array({Value::array({text("%net_level_reward_pop_up_take_reward%"), text_style_bold,
                                    Value::array({"game_reward_star", list, slot, coins})})}));
    // The id lets on_step notice that the window has gone, however it was closed, and run the
    // saved claim.
    if (o_menu_game* tab = menu_game(); tab && window)
        tab->win_window = window->id();
}

// Reads the save and not the tab, so a claim that has been cleared in the meantime is no longer an
// array and nothing is paid.
void level_tab_pending_claim_run() {
    const Value claim = save_key_get(save_key_pending_claim, noone);
    if (claim.is_array() && claim.size() == 3 && claim[0].is_number() && claim[1].is_number() &&
        claim[2].is_number())
        game_reward_star(claim[0].get<int>(), claim[1].get<int>(), claim[2].get<int>());
}

void game_switch_level_group(int list) {
    o_menu_game* tab = menu_game();
    // The inner max lets list 0 through even when no list is open.
    if (!tab || list < 0 || list > std::max(number_of_unlocked_groups - 1, 0))
        return;
    tab->current_level_group = list;
    // Only the target moves; on_step eases the scroll towards it over the following steps.
    tab->scroll_target = -list * static_cast<double>(view_w);
    selected_level_group = list;
    tab->parallax_text_shift = -100;
    gesture_reset_tap();
}

void menu_game_level_result(int result) {
    o_menu_game* tab = menu_game();
    if (!tab)
        return;
    // A life taken at the start comes back after a result of 0 or 2 and stays spent after 1.
    // Clearing the flag below keeps a repeated report from returning it twice.
    if ((result == 0 || result == 2) && tab->is_life_taken && !player_is_endless_lives)
        player_lives_change(1);
    tab->is_life_taken = false;
    tab->last_level_result = result;
    const int list = tab->played_level_group;
    const int slot = tab->played_level_index;
    // Copied and then cleared, so a level's result is used for one report only.
    tab->played_level_group = noone;
    tab->played_level_index = noone;
    // A start that bypassed the tab names no level: no pop-up and nothing to claim.
    if (list < 0 || list >= level_list_count || slot < 0 || slot >= levels_in_list)
        return;
    // Only stored here; result_handle runs in the next step in which the tab is visible.
    tab->result = result;
    tab->result_level_group = list;
    tab->result_level_index = slot;
    if (result == 0) {
        // The stars before this win, as the new one is booked only with the claim. The win that
        // brings the third star is worth 2 coins, an earlier one 1.
        const int stars = map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
        // Saved before anything is shown: the win is claimed however its pop-up goes, even after a kill.
        pending_claim_save(Value::array({list, slot, stars == 2 ? 2 : 1}));
    }
}

void level_tab_scripts_register() {
    // Runs for each tab created, so one of the three names serves as the mark that they are
    // already registered.
    if (script_exists(Value("level_tab_debug_choice")))
        return;
    // Missing or non-numeric arguments become -1, -1 and 0, and the call still goes through to
    // dots_level_start.
    script_register("dots_level_start", [](const ScriptArguments& args) {
        const int list = args.size() > 0 && args[0].is_number() ? args[0].get<int>() : -1;
        const int slot = args.size() > 1 && args[1].is_number() ? args[1].get<int>() : -1;
        const int sub = args.size() > 2 && args[2].is_number() ? args[2].get<int>() : 0;
        return Value(dots_level_start(list, slot, sub));
    });
    script_register("level_tab_debug_choice", [](const ScriptArguments& args) {
        if (args.size() < 3 || !debug_is_debug_mode)
            return undefined;
        const int list = args[0].get<int>();
        const int slot = args[1].get<int>();
        const int n = args[2].get<int>();
        engine::Input* in = engine::Current<engine::Input>::find();
        // Holding W grants the reward with n at once, without playing; otherwise n goes to the
        // level start as its third argument.
        if (in && in->key_held(key_w))
            game_reward_star(list, slot, n);
        else if (o_menu_game* tab = menu_game())
            engine::runtime().with_instance(tab->id(), [&](engine::Instance&) {
                ui_universal_transition(0, Value::array({"dots_level_start", list, slot, n}));
            });
        return undefined;
    });
    // Makes the reward callable by name, as the win pop-up's button does. Unlike the level start,
    // it does nothing when an argument is missing or not a number.
    script_register("game_reward_star", [](const ScriptArguments& args) {
        if (args.size() < 3 || !args[0].is_number() || !args[1].is_number() || !args[2].is_number())
            return undefined;
        game_reward_star(args[0].get<int>(), args[1].get<int>(), args[2].get<int>());
        return undefined;
    });
}

}  // namespace tolvane
