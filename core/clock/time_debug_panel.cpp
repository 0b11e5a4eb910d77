/*
 * Builds the panel's rows from the controller's fields, the timer getters, the network flags and
 * the plot keys, pads them into two columns and draws them as one block. The values are read
 * afresh on each call, so the text follows the clock and timers from frame to frame. Timer rows go
 * through the getters, which answer -4 while the clock is untrusted, so "NOT" can mean either no
 * timer or no trusted time.
 */
#include <algorithm>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "engine/data/datetime.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "narrative/plot_database.h"
#include "narrative/plot_keys.h"

namespace tolvane {
namespace {

std::string datetime_text(double datetime) {
    return date_string_dd_mm_yy_hh_mm(datetime) + ":" + (engine::datetime_second(datetime) < 10 ? "0" : "") +
           std::to_string(engine::datetime_second(datetime));
}

// The span is an absolute distance, so once an expiry has passed the text counts up again instead
// of stopping at zero. Without hours only minutes and seconds are shown, which is enough for a
// life timer of 1199 s: it starts at "19:59".
std::string left_text(double expiry, bool with_hours) {
    if (expiry == -4)
        return "NOT";
    const double span = date_calc_span(expiry, time_correct_get());
    return with_hours ? date_string_hh_mm_ss(span) : date_string_mm_ss(span);
}

std::string flag(bool value) {
    return value ? "TRUE" : "FALSE";
}

}  // namespace

std::vector<std::string> time_controller_debug_lines(const o_time_controller& controller) {
    // The corrected time is shown only while trusted, because time_correct_get() answers even when
    // it is not. The two Play rows are whole hours with the fraction cut off: 7199 s of play shows
    // 1. PlayHour counts play time, PlayDate the time passed since the first launch date.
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
        {"PlayHour:", std::to_string(static_cast<long long>(controller.play_time_seconds / 3600))},
        {"PlayDate:",
         std::to_string(static_cast<long long>(
             engine::datetime_span_seconds(controller.first_launch_date, time_correct_get()) / 3600))},
    };
    // The longest label sets the column, so the padding width + 1 - size is at least one space and
    // cannot wrap below zero. With the longest at 17 characters, "PlayHour:" (9) gets 9 spaces.
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::vector<std::string> lines;
    for (const auto& [label, value] : rows)
        lines.push_back(value.empty() ? label : label + std::string(width + 1 - label.size(), ' ') + value);
    lines.push_back("-------plotkeys-------");
    // Without a current plot database the heading stands alone.
    if (const PlotDatabase* database = plot_database_current()) {
        for (const auto& [name, value] : database->db_plotkeys)
            lines.push_back(name + " : " + flag(plot_key_is_true(value)));
    }
    lines.push_back(std::string(22, '-'));
    return lines;
}

void o_time_controller::on_draw_gui() {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!debug_is_debug_mode || !drawing)
        return;
    if (!engine::input().key_held(SDLK_t))
        return;
    std::string text;
    for (const std::string& line : time_controller_debug_lines(*this)) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    engine::Graphics& g = *drawing;
    const engine::FontId mono = gfx_font_find("f_mono");
    if (mono != engine::no_asset)
        g.draw_set_font(mono);
    const double width = g.string_width(text);
    const double height = g.string_height(text);
    // Colour and alpha are kept here and put back after the text, so the panel's white and black
    // do not tint what is drawn next.
    const engine::Colour colour = g.draw_get_colour();
    const double alpha = g.draw_get_alpha();
    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
    g.draw_set_colour(engine::make_colour_rgb(255, 255, 255));
    g.draw_set_alpha(0.8);
    g.draw_rectangle(0, 0, width + 20, height + 20, false);
    g.draw_set_colour(engine::make_colour_rgb(0, 0, 0));
    g.draw_set_alpha(1);
    g.draw_text(10, 10, text);
    g.draw_set_colour(colour);
    g.draw_set_alpha(alpha);
}

}  // namespace tolvane
