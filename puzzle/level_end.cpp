/*
 * Carries a level from its last turn to its result. Once the goals are met or the turns run out, a
 * latch on the controller starts an alarm, the alarm waits until no pop-up is showing, and a win
 * or loss pop-up then offers choices that name scripts registered at the end. Those scripts either
 * buy more turns, which releases the latch and lets play go on, or leave through a screen
 * transition to dots_go_to_editor, which reports the level, settles the result and destroys the
 * controller. The flag is_left turns late or repeated calls into no-ops.
 */
#include "puzzle/level_end.h"

#include "puzzle/level_editor_world.h"
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/player/player.h"
#include "core/scripts.h"
#include "engine/data/datetime.h"
#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "progression/shop.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/statistics.h"
#include "services/analytics.h"
#include "shell/debug_widgets.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/strips.h"

namespace tolvane {

namespace {

constexpr double frames_per_second = 60;
constexpr double result_wait_seconds = 0.7;
constexpr double retry_frames = 15;
constexpr double loss_retry_frames = 60;
constexpr int sound_game_win = 10;

std::string text(const char* key) {
    return language_interface_get_string(key);
}

// The running controller, unless the level has been left.
o_dots_core* playing_core() {
    // dots_go_to_editor sets is_left as its first step, so a second choice or script that arrives
    // afterwards finds no controller here and does nothing.
    o_dots_core* core = dots_core();
    return core && !core->is_left ? core : nullptr;
}

// Works in debug mode only, through the W key or the controller's on-screen button. While it
// holds, dots_is_win answers true whatever the goals say.
bool debug_win_held() {
    if (!debug_is_debug_mode)
        return false;
    const engine::Input* in = engine::Current<engine::Input>::find();
    if (in && in->key_held(SDLK_w))
        return true;
    const o_dots_core* core = dots_core();
    const auto* win = core ? engine::runtime().find_as<o_radio_button>(core->debug_win_button) : nullptr;
    return win && win->is_true;
}

// A pop-up the controller opened that is still open or waits to appear.
bool own_pop_up_open(const o_dots_core& core) {
    // Closing windows do not count, so the end check can act while an answered pop-up is still
    // animating away.
    for (const o_ui_pop_up_window* window : engine::runtime().all<o_ui_pop_up_window>())
        if (window->parent_instance == core.id() && !window->is_closing())
            return true;
    return false;
}

// Shows a pop-up as the controller, so its choices run as the controller.
o_ui_pop_up_window* show_as(o_dots_core& core, const Value& header, const Value& body, const Value& choices,
                            double style = pop_up_style_side_by_side) {
    o_ui_pop_up_window* window = nullptr;
    engine::runtime().with_instance(
        core.id(), [&](engine::Instance&) { window = ui_show_pop_up(header, body, choices, style); });
    return window;
}

// The array is a script's name followed by its arguments, in the order the registered
// dots_leave_backward reads them: result, then record flag.
Value leave_action(int result, bool record_goals) {
    return Value::array({"dots_leave_backward", result, record_goals});
}

double whole_hours(double seconds) {
    // Counts full hours only, so 7199 seconds give 1. A negative span, as when the clock was set
    // back, gives 0.
    return std::floor(std::max(seconds, 0.0) / 3600);
}

void send_progression_event(const o_dots_core& core, int result) {
    const double now = engine::clock_device_datetime();
    const auto* clock = engine::runtime().first<o_time_controller>();
    Value goals = Value::array();
    for (double v : core.end_game_goals_array)
        goals.push_back(v);
    // The order is relied on below: entry 0 is the level, entries 1 to 10 are copied by position
    // into the report, and entry 11 is the hours since first launch. A new entry in the middle
    // would shift the numbers into the wrong fields.
    const Value event = Value::array({
        dots_get_current_level_string(),
        std::round(engine::datetime_span_seconds(core.time_start, now)),
        dots_statistic_get(0),
        dots_statistic_get(1),
        dots_statistic_get(2),
        dots_current_turn(),
        core.extra_turns_count * extra_turns_amount,
        result == 0,
        result == 0 ? dots_statistic_get(3) : -1,
        player_coins,
        clock ? whole_hours(clock->play_time_seconds) : 0,
        clock ? whole_hours(engine::datetime_span_seconds(clock->first_launch_date, time_correct_get())) : 0,
        goals,
    });
    puzzle_progression_events.push_back(event);
    log("progression event", event.dump());
    AnalyticsProgression report;
    report.level = event[0].get<std::string>();
    // Must list the report's fields in the order of event entries 1 to 10, since the loop pairs
    // number k with entry k + 1. The win flag is the boolean among them and becomes 1 or 0; the
    // coins spent are -1 unless the level was won.
    double* numbers[] = {&report.seconds,     &report.shuffles,    &report.shots,       &report.colour_hits,
                         &report.turns,       &report.extra_turns, &report.win,         &report.coins_spent,
                         &report.coin_balance, &report.play_hours};
    for (std::size_t k = 0; k < std::size(numbers); ++k)
        *numbers[k] = event[k + 1].is_boolean() ? (event[k + 1].get<bool>() ? 1 : 0) : event[k + 1].get<double>();
    // A clock without a first launch's date (-4) knows no hours since it.
    if (clock && clock->first_launch_date > 0)
        report.hours_since_first_launch = event[11].get<double>();
    report.goals = core.end_game_goals_array;
    analytics_progression_event(report);
}

}  // namespace

bool dots_is_win() {
    if (debug_win_held())
        return true;
    // Progress beyond the target counts as met, and an empty goal list counts as a win.
    for (const std::string& key : level_list_of_goals)
        if (dots_goal_get_progress(key) < dots_goal_get(key))
            return false;
    return true;
}

// Looks at the turns alone, so it is also true for a level won on its last turn. Callers that must
// tell the two apart ask dots_is_win first.
bool dots_is_loose() {
    return dots_current_turn() >= dots_max_turns();
}

void dots_check_end_game(o_dots_core& core) {
    // The latch keeps later calls from starting the alarm over. It stays set until
    // dots_additional_turns clears it or the level is left.
    if (core.is_end_game || !(dots_is_win() || dots_is_loose()))
        return;
    core.is_end_game = true;
    // 0.7 s at 60 frames a second is 42 frames.
    core.alarm[0] = std::round(result_wait_seconds * frames_per_second);
}

void o_dots_core::on_alarm(int index) {
    if (index != 0)
        return;
    // While any pop-up is showing, the alarm tries again every 15 frames, a quarter of a second,
    // so the result never appears over another window.
    if (is_pop_up_showed())
        alarm[0] = retry_frames;
    else
        engine::runtime().perform_user_event(id(), 1);
}

void dots_end_game_check(o_dots_core& core) {
    if (core.is_left || own_pop_up_open(core))
        return;
    log("end of level check", dots_get_current_level_string());
    // Goal progress is to be recorded once, as it stood before any extra turns.
    // dots_additional_turns records it at the first purchase, so after that the leave actions
    // carry false.
    const bool record = core.extra_turns_count == 0;
    // Tested before the loss, so goals met on the very last turn win the level.
    if (dots_is_win()) {
        sound_arr_play(sound_game_win);
        show_as(core, text("%game_win_pop_up_caption%"), text("%game_win_pop_up_body%"),
                Value::array({Value::array({text("%pop_up_ok%"), 4, leave_action(0, record)})}),
                pop_up_style_starburst);
    } else if (dots_is_loose()) {
        // Armed again so that the loss comes back if its pop-up closes with nothing settled, as
        // when the player says yes but lacks the coins. If turns were bought meanwhile, neither
        // branch applies at the next check and play goes on.
        core.alarm[0] = loss_retry_frames;
        const Value choices =
            Value::array({Value::array({text("%pop_up_no%"), 2, leave_action(1, record)}),
                          Value::array({text("%pop_up_yes%"), 4, Value::array({"dots_additional_turns"})})});
        const std::string body = language_interface_get_string(
            "%game_loose_pop_up_body%",
            {LanguageValue(extra_turns_amount), LanguageValue(extra_turns_price)});
        o_ui_pop_up_window* window = show_as(core, text("%game_loose_pop_up_caption%"), body, choices);
        loose_window = window ? static_cast<double>(window->id()) : -4;
    }
}

void dots_additional_turns() {
    o_dots_core* core = playing_core();
    if (!core)
        return;
    if (player_coins < extra_turns_price) {
        // The shop refuses to open over a window, and the loss pop-up is still closing: it opens in the
        // first frame without one, before the retry can bring the loss pop-up back.
        core->is_coin_shop_pending = true;
        return;
    }
    // Done before the turn limit grows and only at the first purchase; see the record flag in
    // dots_end_game_check.
    if (core->extra_turns_count == 0)
        dots_goal_calc_progress();
    player_coins_change(-extra_turns_price);
    dots_statistic_change(3, extra_turns_price);
    // The turn limit is kept as a goal value under "max_turns", so raising it there is what gives
    // the turns. The controller's remain_turns is a copy and has to be refreshed afterwards.
    dots_goal_add("max_turns", extra_turns_amount);
    core->remain_turns = dots_remain_turns();
    // Releases the latch, so dots_check_end_game can end the level again when the new turns run
    // out.
    core->is_end_game = false;
    core->extra_turns_count += 1;
    // The count has already been raised, so the first purchase is add_turns_1. From the third on
    // the name stays add_turns_3.
    const std::string product = "add_turns_" + std::to_string(std::min(core->extra_turns_count, 3));
    const Value purchase = Value::array({product, "add turns", 1, extra_turns_price, "coin"});
    puzzle_product_purchases.push_back(purchase);
    log("product purchase", purchase.dump());
    analytics_product_purchase(product, "add turns", 1, extra_turns_price, "coin");
}

void dots_level_end_step(o_dots_core& core) {
    if (!core.is_coin_shop_pending || is_pop_up_showed())
        return;
    // Cleared before the shop is created, so one refused purchase opens one shop.
    core.is_coin_shop_pending = false;
    engine::runtime().with_instance(core.id(), [](engine::Instance&) { shop_create(0); });
}

void dots_try_exit() {
    o_dots_core* core = playing_core();
    if (!core)
        return;
    // A won level waits for its pop-up; leaving now would count the win as a loss.
    if (core->is_end_game && dots_is_win())
        return;
    const bool record = core->extra_turns_count == 0;
    // A test play in the level editor goes back at once: nothing is lost by leaving it.
    if (level_editor_world().exists()) {
        // Goes straight to the last step, without the confirmation or the screen transition.
        engine::runtime().with_instance(core->id(), [&](engine::Instance&) { dots_go_to_editor(2, record); });
        return;
    }
    // Only a started level without endless lives asks first, because yes leaves with result 1, a
    // loss. Before the first turn, or with endless lives, leaving goes ahead at once with result
    // 2.
    if (dots_current_turn() >= 1 && !player_is_endless_lives) {
        const Value choices =
            Value::array({Value::array({text("%pop_up_no%"), 2, noone}),
                          Value::array({text("%pop_up_yes%"), 4, leave_action(1, record)})});
        show_as(*core, text("%game_exit_pop_up_caption%"), text("%game_exit_pop_up_body%"), choices);
        return;
    }
    engine::runtime().with_instance(core->id(), [&](engine::Instance&) { dots_leave_backward(2, record); });
}

// Only starts the transition, which is given dots_go_to_editor as the script to run. The
// controller is not marked as left until that script runs.
void dots_leave_backward(int result, bool record_goals) {
    o_dots_core* core = playing_core();
    if (!core)
        return;
    engine::runtime().with_instance(core->id(), [&](engine::Instance&) {
        ui_universal_transition(1, Value::array({"dots_go_to_editor", result, record_goals}));
    });
}

// The last step of every way out, for ordinary levels as well as the editor's test plays.
void dots_go_to_editor(int result, bool record_goals) {
    o_dots_core* core = playing_core();
    if (!core)
        return;
    core->is_left = true;
    // A test play of the level editor: no progression event, no level tab and the editor's own ratio
    // table kept; the editor takes its board back once the controller is gone.
    if (LevelEditorWorld& editor = level_editor_world(); editor.exists()) {
        core->is_end_game = true;
        core->is_game_starting = false;
        // Destroyed before the editor is told, since test_play_ended expects the controller to be
        // gone.
        engine::runtime().destroy(core);
        list_of_goals.clear();
        level_list_of_goals.clear();
        editor.test_play_ended(result);
        return;
    }
    // A level left before its first turn sends no progression event.
    if (core->is_game_starting && dots_current_turn() >= 1) {
        // Both the recording and the event come before dots_go_to_menu, which empties the goal
        // lists.
        if (record_goals)
            dots_goal_calc_progress();
        send_progression_event(*core, result);
    }
    dots_go_to_menu(result);
    core->is_end_game = true;
    core->is_game_starting = false;
    // Destroyed last, because the two flags above are still written to it.
    engine::runtime().destroy(core);
}

// Does not touch the controller, which still exists during this call; dots_go_to_editor destroys
// it afterwards.
void dots_go_to_menu(int result) {
    dots_flexible_ratio_clean();
    level_result_handle(result);
    // The level's result is on disk before anything else happens.
    file_store_flush();
    ui_info_banner_show();
    list_of_goals.clear();
    level_list_of_goals.clear();
}

void dots_level_end_scripts_register() {
    // The four scripts are registered together, so finding one of them means a repeated call has
    // nothing to do.
    if (script_exists(Value("dots_try_exit")))
        return;
    script_register("dots_try_exit", [](const ScriptArguments&) {
        dots_try_exit();
        return undefined;
    });
    script_register("dots_additional_turns", [](const ScriptArguments&) {
        dots_additional_turns();
        return undefined;
    });
    const auto result_of = [](const ScriptArguments& a) {
        // A missing or non-numeric result reads as 2, left, rather than as a win or a loss.
        return a.empty() || !a[0].is_number() ? 2 : static_cast<int>(a[0].get<double>());
    };
    const auto record_of = [](const ScriptArguments& a) {
        // Goals are recorded only on an explicit true; a missing or non-boolean argument means no.
        return a.size() >= 2 && a[1].is_boolean() && a[1].get<bool>();
    };
    script_register("dots_leave_backward", [=](const ScriptArguments& a) {
        dots_leave_backward(result_of(a), record_of(a));
        return undefined;
    });
    script_register("dots_go_to_editor", [=](const ScriptArguments& a) {
        dots_go_to_editor(result_of(a), record_of(a));
        return undefined;
    });
}

}  // namespace tolvane
