/*
 * Turns the state of the clock, network, dialogue, plot blockers and plot keys into the text lines
 * of the debug panel. Small helpers format a moment, a remaining time, a flag or a message
 * reference, and the word "NOT" stands for a value that is not set. One public function gathers
 * label and value pairs, pads the labels to a common column and appends the plot keys below them.
 */
#include "game/debug/time_debug_panel.h"

#include <algorithm>

#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/data/datetime.h"
#include "engine/runtime/clock.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_database.h"
#include "narrative/plot_keys.h"
#include "progression/level_lists.h"

namespace tolvane {
namespace {

// The date text ends at the minutes, so the seconds are added by hand with a leading zero: 7
// seconds gives ":07".
std::string datetime_text(double datetime) {
    return date_string_dd_mm_yy_hh_mm(datetime) + ":" + (engine::datetime_second(datetime) < 10 ? "0" : "") +
           std::to_string(engine::datetime_second(datetime));
}

// An expiry of -4 means no timer is set. It must be caught before the span is taken, or it would
// be counted as a date.
std::string left_text(double expiry, bool with_hours) {
    if (expiry == -4)
        return "NOT";
    const double span = date_calc_span(expiry, time_correct_get());
    return with_hours ? date_string_hh_mm_ss(span) : date_string_mm_ss(span);
}

std::string flag(bool value) {
    return value ? "TRUE" : "FALSE";
}

// Needs exactly two entries. It says "NOT" only when both are -4; with one set, the -4 is printed
// beside it, as in "[-4, 12]".
std::string message_delay_text(const o_dialogue_controller* dc) {
    if (!dc || dc->message_timer.size() != 2 || (dc->message_timer[0] == -4 && dc->message_timer[1] == -4))
        return "NOT";
    return "[" + number_to_text(dc->message_timer[0]) + ", " + number_to_text(dc->message_timer[1]) + "]";
}

// Only the second entry is read as an expiry; -4 there becomes "NOT" in left_text.
std::string message_timer_text(const o_dialogue_controller* dc) {
    if (!dc || dc->message_timer.size() != 2)
        return "NOT";
    return left_text(dc->message_timer[1], false);
}

std::string message_ref_text(const message_ref& ref) {
    return ref.is_none() ? "NOT" : ref.tab + "," + number_to_text(ref.id);
}

}  // namespace

std::vector<std::string> time_controller_debug_lines(const o_time_controller& controller) {
    // May be null, so each row that uses it has its own "NOT" case.
    const o_dialogue_controller* dc = dialogue_controller();
    // PlayHour and PlayDate are both cut down to whole hours: 7199 seconds shows as 1. The first
    // counts time played, the second the corrected time passed since the first launch.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"local time:", datetime_text(engine::clock_device_datetime())},
        {"correct time:", time_is_correct() ? datetime_text(time_correct_get()) : "NOT"},
        {"local time delta:", number_to_text(controller.local_time_delta)},
        {"fix local time:", flag(controller.is_local_time_fix_in_process)},
        {"live timer time:",
         time_restore_live_timer_get() == -4 ? "NOT" : datetime_text(time_restore_live_timer_get())},
        {"live timer:", left_text(time_restore_live_timer_get(), false)},
        {"live ads timer:", left_text(time_live_ads_cooldown_timer_get(), true)},
        {"---------------", ""},
        {"is local fix proc", flag(controller.is_local_time_fix_in_process)},
        {"is_online:", flag(is_online)},
        {"is_online_strict:", flag(is_online_strict)},
        {"is_network_conn:", flag(is_network_connected)},
        {"endless_live_tmr:", left_text(time_endless_live_timer_get(), true)},
        {"message delay:", message_delay_text(dc)},
        {"message timer:", message_timer_text(dc)},
        {"PlayHour:", std::to_string(static_cast<long long>(controller.play_time_seconds / 3600))},
        {"PlayDate:",
         std::to_string(static_cast<long long>(
             engine::datetime_span_seconds(controller.first_launch_date, time_correct_get()) / 3600))},
        {"pending_plot_blocker_stars:", dc ? message_ref_text(dc->pending_plot_blocker_stars) : "NOT"},
        {"pending_plot_blocker_list_complete:",
         dc ? message_ref_text(dc->pending_plot_blocker_list_complete) : "NOT"},
        {"collected_stars_goal:", number_to_text(plot_blocker_collected_stars_goal_get())},
        {"collected_stars:", number_to_text(plot_blocker_collected_stars_get())},
        {"collected_stars_last_group:", number_to_text(save_read(save_key_stars_collected_last_group, 0.0))},
        {"game_level_number_of_stars:", std::to_string(game_level_number_of_stars(selected_level_group))},
    };
    // The longest label, 35 characters, sets the column, so "is_online:" with 10 gets 26 spaces.
    // The widest label still gets one, and the unsigned subtraction cannot wrap.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::vector<std::string> lines;
    for (const auto& [label, value] : rows)
        lines.push_back(value.empty() ? label : label + std::string(width + 1 - label.size(), ' ') + value);
    lines.push_back("-------plotkeys-------");
    // Without a database the heading and the closing rule are still printed, with nothing between
    // them.
    if (const PlotDatabase* database = plot_database_current()) {
        for (const auto& [name, value] : database->db_plotkeys)
            lines.push_back(name + " : " + flag(plot_key_is_true(value)));
    }
    lines.push_back(std::string(22, '-'));
    return lines;
}

}  // namespace tolvane
