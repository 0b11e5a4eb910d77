#include "messenger/chat_answers_status.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/globals.h"
#include "core/network/online_status.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/chat_answers.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/photos.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "progression/progression_globals.h"
#include "shell/pop_up_window.h"
#include "shell/sheets.h"
#include "shell/shell_globals.h"
#include "shell/skip_time.h"
#include "shell/story_map_panel.h"

namespace tolvane {

namespace {

// A wait this long or shorter is only waited out; a longer one may be skipped.
constexpr double short_wait_seconds = 20;
constexpr double skip_overlay_depth = -1000;

double seconds_running() {
    return static_cast<double>(engine::runtime().frame()) / 60.0;
}

}  // namespace

std::string chat_answers_goal_text() {
    const o_chat_message_list* l = chat_message_list();
    const o_dialogue_controller* dc = dialogue_controller();
    if (!l || !dc || chat_current_player_get() != 2)
        return "";
    const bool list_blocker = plot_blocker_list_complete_is_exists() &&
                              dc->pending_plot_blocker_list_complete.tab == l->current_tab_name;
    const bool stars_blocker =
        plot_blocker_stars_is_exists() && dc->pending_plot_blocker_stars.tab == l->current_tab_name;
    if (!list_blocker && !stars_blocker)
        return "";
    if (plot_blocker_list_complete_is_exists()) {
        const double stars = game_level_number_of_stars(number_of_unlocked_groups - 1);
        const double percent = game_level_list_percent(stars);
        return language_interface_get_string("%chat_list_speed_up_data_goal%", LanguageValue(percent));
    }
    const double missing = dc->collected_stars_goal - dc->collected_stars - dc->collected_stars_last_group;
    // Nothing left to win (or more won than asked): no line asks for none or a negative number.
    if (missing < 1)
        return "";
    return language_interface_get_string(
        "%chat_list_speed_up_stars_goal%",
        {LanguageValue(missing),
         LanguageValue(language_interface_get_plural_word(language_word_star, missing, 1, true))});
}

chat_answers_status chat_answers_status_get(const o_chat_answers& p) {
    (void)p;
    chat_answers_status s;
    const o_dialogue_controller* dc = dialogue_controller();
    const o_chat_message_list* l = chat_message_list();
    const double t = seconds_running();
    if (dc && dc->message_timer.size() == 2 &&
        !(dc->message_timer[0] == noone && dc->message_timer[1] == noone)) {
        // A short wait, or the story map panel open, asks to wait; a longer one offers the skip.
        if (dc->message_timer[0] <= short_wait_seconds || engine::runtime().exists_kind<o_ui_map>()) {
            s.kind = chat_answers_status_kind::please_wait;
            s.dots = std::string(static_cast<std::size_t>(static_cast<long>(std::floor(2 * t)) % 3) + 1, '.');
        } else {
            s.kind = chat_answers_status_kind::tap_to_skip_time;
            s.pulse = 0.6 + 0.4 * (1 + std::cos(2 * std::numbers::pi * 0.48 * t)) / 2;
            // Not while an overlay is already taking the wait away.
            const o_ui_skip_time* overlay = engine::runtime().first<o_ui_skip_time>();
            s.skip_shown = dc->message_timer[1] != 0 && !(overlay && overlay->is_going());
        }
        return s;
    }
    if (std::string goal = chat_answers_goal_text(); !goal.empty()) {
        s.kind = chat_answers_status_kind::goal;
        s.text = std::move(goal);
        return s;
    }
    if ((l && !l->is_chat_online) || !is_device_online())
        s.kind = chat_answers_status_kind::inactive;
    return s;
}

void chat_answers_skip_time_press(const o_chat_answers& p, double press_x, double press_y) {
    // The whole panel under the line takes the press, a finger's size and more, and the feed above it
    // none: half the list's height above the line would reach far into the messages.
    if (press_x < 0 || press_x > view_w || press_y < p.list_height || press_y > view_h)
        return;
    engine::Runtime& rt = engine::runtime();
    if (is_pop_up_showed() || is_ui_photo_showed() || engine::runtime().exists_kind<o_ui_modal_parent>() ||
        rt.exists_kind<o_ui_skip_time>())
        return;
    screen_blur_surface_is_need_refresh = true;
    rt.create<o_ui_skip_time>(0, 0, skip_overlay_depth);
}

}  // namespace tolvane
