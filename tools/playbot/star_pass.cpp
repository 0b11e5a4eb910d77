// The bot's way to the stars the story waits on: through the Internet tab as a player goes, hacking a
// new list, tapping the last opened level, "Start" on its goals pop-up (the bot's pop-up rule), and
// "Collect" on the tab's win pop-up. Until the board plays itself, a running level is ended as won
// through the puzzle's own end of level, counted as a stand-in pass.
#include <algorithm>

#include "app/game_host.h"
#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_end.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

// Frames a level's board stands after its goals pop-up before the stand-in ends it.
constexpr std::int64_t board_frames = 60;

// In the newest list, the last level neither locked by its stars nor full; -1 when none.
int last_opened_level(int list) {
    const int stars = game_level_number_of_stars(list);
    for (int slot = levels_in_list - 1; slot >= 0; --slot)
        if (level_stars_needed(slot) <= stars &&
            map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)] < 3)
            return slot;
    return -1;
}

}  // namespace

bool PlayBot::pass_level_tab() {
    engine::Runtime& rt = host_.runtime();
    if (is_in_mini_game()) {
        if (is_pop_up_showed() || is_ui_transition_in_progress()) {
            board_since_ = -1;
            return true;
        }
        if (board_since_ < 0)
            board_since_ = rt.frame();
        if (rt.frame() - board_since_ >= board_frames) {
            ++report_.stand_in_passes["board: level won"];
            trace("level won");
            board_since_ = -1;
            last_progress_frame_ = rt.frame();
            dots_go_to_editor(0);
        }
        return true;
    }
    board_since_ = -1;
    const int last = number_of_unlocked_groups - 1;
    if (last < 0)
        return false;
    const bool stars_wanted =
        plot_blocker_stars_is_exists() || (plot_blocker_list_complete_is_exists() &&
                                           game_level_number_of_stars(last) < level_list_complete_stars);
    if (!stars_wanted)
        return false;
    if (view_.screen == "chat") {
        back();
        return true;
    }
    if (view_.active_tab != 2) {
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "tab" && c.text == "2") {
                tap(c.rect.centre_x(), c.rect.centre_y());
                return true;
            }
        return false;
    }
    o_menu_game* tab = rt.first<o_menu_game>();
    if (!tab || !tab->visible || !tab->control_available() || tab->page_progress() < 0.98)
        return true;
    if (tab->current_level_group != last) {
        const level_tab_switch_button& right = tab->list_of_switch_group_buttons[1];
        const ProbeRect r = probe_gui_to_port(right.x, right.y, 0, 0);
        tap(r.x, r.y);
        return true;
    }
    if (!tab->is_level_group_was_hacked) {
        const ProbeRect r = probe_gui_to_port(view_w / 2.0, view_h / 2.0, 0, 0);
        ++report_.hacks;
        tap(r.x, r.y);
        return true;
    }
    const int slot = last_opened_level(last);
    if (slot < 0)
        return false;
    const ProbeRect r = probe_gui_to_port(tab->icon_x(last, slot), tab->icon_y(slot), 0, 0);
    ++report_.levels_started;
    tap(r.x, r.y);
    return true;
}

}  // namespace tolvane
