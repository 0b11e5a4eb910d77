/*
 * Runs one level from the making of its controller to its removal. dots_new_game creates the
 * controller, hands it the board and either shows the goals pop-up or sends user event 0. That
 * event prepares the level and sets is_game_starting; from then on the end step passes each frame
 * to the handler of the current stage. The handlers and the rest of the puzzle code reach the
 * board through dots_core(), whose pointer is set on creation and cleared first on destruction,
 * before the board and the level's shared maps are emptied.
 */
#include "puzzle/dots_core.h"

#include <random>

#include "core/globals.h"
#include "core/log.h"
#include "engine/data/random.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "narrative/dialogue_controller.h"
#include "puzzle/board_drawing.h"
#include "puzzle/boosters.h"
#include "puzzle/colours.h"
#include "puzzle/effects.h"
#include "puzzle/hud.h"
#include "puzzle/goals.h"
#include "puzzle/level_end.h"
#include "puzzle/level_prepare.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/refill.h"
#include "puzzle/statistics.h"
#include "shell/debug_widgets.h"
#include "shell/header_buttons.h"
#include "shell/pop_up_window.h"
#include "shell/shell_globals.h"

namespace tolvane {

namespace {

// The controller is asked for in every piece's creation and every colour pick: kept at hand rather than
// searched for among the instances.
o_dots_core* current_core = nullptr;

}  // namespace

// Null whenever no level runs, so a caller that can run outside a level has to test the result, as
// dots_get_current_level_string does.
o_dots_core* dots_core() {
    return current_core;
}

bool is_in_mini_game() {
    return current_core != nullptr;
}

// dots_new_game sets the board, its size and the level number on the object that create returns,
// so the set-up here works without them.
void o_dots_core::on_create() {
    dots_autotile_init(*this);
    current_core = this;
    // A fresh seed for every board: the run's seed when one was given, so a level under a seed is the
    // same board whatever the story drew before.
    engine::random_seed(puzzle_random_seed ? *puzzle_random_seed : std::random_device{}());
    tween_dot_bounceout_duration = 0.434;
    tween_pacman_duration = 0.35;
    time_start = engine::clock_device_datetime();
    if (engine::Current<engine::Tweener>::find())
        for (const char* property :
             {"turns_counter_scale", "booster_bounce_scale", "shuffle_scale", "shot_scale", "color_scale"})
            tween_setter_register(property);
    dots_booster_update_lock_status();
    for (int b = 0; b < 3; ++b)
        booster_hint[static_cast<size_t>(b)] = language_interface_get_string(booster_hint_keys[b]);
    // Read after the lock status update above: an unlocked booster's button starts at full size, a
    // locked one at 0.
    tween_booster_shuffle_scale = unlocked_boosters[0] ? 1 : 0;
    tween_booster_shot_scale = unlocked_boosters[1] ? 1 : 0;
    tween_booster_color_scale = unlocked_boosters[2] ? 1 : 0;

    dots_level_end_scripts_register();
    dots_booster_scripts_register();
    header_button_back = ui_header_button_new(42, "", Value("dots_try_exit"));
    // Indexed by the gameflow constants, so the order must follow theirs: entry 6, "falling",
    // belongs to gameflow::falling = 6.
    gameflow_stage_string = {"new turn",         "idle",    "hit",       "charging",   "blowing_up",
                             "charge destroy",   "falling", "explosion", "open locks", "virus attack",
                             "check turn status"};
    // The first frame after the start therefore goes to dots_stage_falling, not to a new turn.
    current_gameflow_stage = gameflow::falling;
    exploding_obj = dots_exploding_list();

    engine::Runtime& rt = engine::runtime();
    // A lower depth lies nearer the viewer, so the labels at -30 cover the chain line at -20.
    layer_labels = rt.create<o_layer_labels>(0, 0, -30)->id();
    layer_chain_line = rt.create<o_layer_chain_line>(0, 0, -20)->id();
    // The board's background: above the tabs (depth 0), below every piece.
    layer_board_back = rt.create<o_layer_board_back>(0, 0, -0.5)->id();
    // The switch is made in every level and removed with it; debug mode decides only whether it
    // shows.
    debug_win_button = ui_radio_button_create(10, screen_shift_top + 100, "WIN", false);
    if (auto* win = rt.find(debug_win_button))
        win->visible = debug_is_debug_mode;
    moves_sprite_index = dots_moves_sprite_index();
    dots_color_fallback_reset();
    // Emptied for each board, so that nothing noted during an earlier level carries over.
    refill_missing_settings_logged.clear();
}

// Event 1 checks for the end of the game. Event 0 starts play and works once: is_game_starting
// stays set, so a repeat is ignored, as is any other number.
void o_dots_core::on_user_event(int number) {
    if (number == 1) {
        dots_end_game_check(*this);
        return;
    }
    if (number != 0 || is_game_starting)
        return;
    dots_level_prepare();
    log("game started", dots_get_current_level_string());
    is_game_starting = true;
}

// Nothing but the counter moves until event 0 has started the level, so the board stands still
// behind the goals pop-up. After that one stage handler runs per frame, and a stage it sets is
// first served in the next frame.
void o_dots_core::on_end_step() {
    // Stays within 0 to 107999: after 107999 comes 0.
    counter = (counter + 1) % 108000;
    if (!is_game_starting)
        return;
    switch (current_gameflow_stage) {
        case gameflow::hit:
            dots_stage_hit(*this);
            break;
        case gameflow::falling:
            dots_stage_falling(*this);
            break;
        case gameflow::blowing_up:
            dots_stage_blowing_up(*this);
            break;
        case gameflow::charge_destroy:
            dots_stage_charge_destroy(*this);
            break;
        case gameflow::new_turn:
            dots_stage_new_turn(*this);
            break;
        case gameflow::idle:
            dots_stage_idle(*this);
            break;
        case gameflow::explosion:
            dots_stage_explosion(*this);
            break;
        case gameflow::open_locks:
            dots_stage_open_locks(*this);
            break;
        // charging, virus_attack and check_turn_status have no handler here, so the end step
        // leaves the board alone in them.
        default:
            break;
    }
}

// Clearing current_core first means that dots_core() gives null during the rest of the teardown;
// whatever is called from here on must cope with that. The test keeps a controller from clearing a
// pointer that belongs to another one.
void o_dots_core::on_destroy() {
    if (current_core == this)
        current_core = nullptr;
    engine::Runtime& rt = engine::runtime();
    ui_header_button_clean();
    // Pop-ups still waiting would run their choices without a level.
    for (o_ui_pop_up_window* window : rt.all<o_ui_pop_up_window>())
        if (window->parent_instance == id())
            ui_close_pop_up(window->id());
    // The cells are emptied through their records first, while the grid still exists; it is
    // replaced only further down.
    for (int x = 0; x < grid_of_objects.width(); ++x)
        for (int y = 0; y < grid_of_objects.height(); ++y) {
            board_cell& cell = grid_of_objects.at(x, y);
            dots_grid_delete_object(&cell);
            dots_grid_delete_special_all(&cell);
        }
    // Takes the pieces that no cell refers to any longer, such as one that gave up its cell and is
    // still animating.
    for (o_dots_piece* p : rt.all<o_dots_piece>())
        rt.destroy(p);
    // The rings, bursts and tutorial controllers are no pieces, so the sweep above misses them and
    // each kind needs its own.
    for (auto* ring : rt.all<o_effect_select_dot>())
        rt.destroy(ring);
    for (auto* ring : rt.all<o_effect_booster_select>())
        rt.destroy(ring);
    for (auto* burst : rt.all<o_effect_booster_shot>())
        rt.destroy(burst);
    for (auto* tutorial : rt.all<o_dots_tutorial_controller>())
        rt.destroy(tutorial);
    rt.destroy(layer_labels);
    rt.destroy(layer_chain_line);
    rt.destroy(layer_board_back);
    dots_autotile_free(*this);
    rt.destroy(debug_win_button);
    // Stops the tweens whose ids the controller keeps, as they work on its own display values.
    // find() allows for there being no tweener.
    if (auto* tweener = engine::Current<engine::Tweener>::find()) {
        tweener->discard(booster_bounce_tween);
        tweener->discard(booster_roll_tween);
        tweener->discard(booster_grow_tween);
        tweener->discard(turns_counter_tween);
    }
    grid_of_objects = BoardGrid();
    grid_of_damage = Grid<int>();
    grid_of_level_meta_info = Grid<int>();
    list_of_links_groups.clear();
    list_of_collected_dots.clear();
    // From here most of the containers are not members: they outlive the controller, and entries
    // left in them would reach the next level.
    enable_map.clear();
    chance_map.clear();
    goals_map.clear();
    additional_map.reset();
    goals_progress_map.clear();
    pile_map.clear();
    pile_remain_map.clear();
    pile_frac_map.clear();
    ratio_rows_map.clear();
    flex_ratio_settings.reset();
}

// Level "12" with sub-level 3 gives "12.3". Without a controller the result equals that of a
// controller with its default values, "-1" and -1.
std::string dots_get_current_level_string() {
    o_dots_core* core = dots_core();
    if (!core)
        return "-1.-1";
    return core->level_number + "." + std::to_string(core->level_sub_number);
}

namespace {

// Splits the total of goal "22" into one goal per colour by tallying the first n pacmen, column by
// column from the left and downwards in each. With n = 3 and pacmen coloured A, B, A, B in that
// order, A gets 2 and B gets 1; the fourth is not counted. A total of 0 or less changes nothing.
void count_pacman_goals(o_dots_core& core) {
    const double n = dots_goal_get("22");
    if (n <= 0)
        return;
    std::map<std::string, double> counts;
    std::vector<std::string> order;
    double counted = 0;
    // Both loops test the tally, so the scan stops in the middle of a column once n is reached.
    for (int x = 0; x < core.level_width && counted < n; ++x)
        for (int y = 0; y < core.level_height && counted < n; ++y) {
            const board_cell& cell = core.grid_of_objects.at(x, y);
            if (!cell.o || cell.o->t != piece::pacman)
                continue;
            const std::string colour = cell.o->c.value_or("");
            if (!counts.contains(colour))
                order.push_back(colour);
            counts[colour] += 1;
            counted += 1;
        }
    for (const std::string& colour : order) {
        // A colour without a goal key sets no goal, though its pacmen have used up part of n.
        const std::string key = dots_pacman_get_type_by_color(colour);
        if (!key.empty())
            goals_map[key] = counts[colour];
    }
}

// "One Star" and "Two Coins"; in Russian and German the number stays a figure.
std::string reward_text(int type, int count) {
    const std::string word = language_interface_get_plural_word(type, count, language_style_capital);
    const std::string& code = language_get_language_code();
    if (code == "ru" || code == "de")
        return std::to_string(count) + " " + word;
    return language_interface_get_number_word(count, language_style_capital) + " " + word;
}

void show_goals_pop_up(o_dots_core& core) {
    // The third sub-level pays two coins, the others one.
    const int coins = core.level_sub_number == 3 ? 2 : 1;
    const auto text = [](const char* key) { return language_interface_get_string(key); };
    Value lines = Value::array();
    // The goal icons share one line, side by side.
    if (Value goals = dots_level_goals_array_generate(); !goals.empty())
        lines.push_back(std::move(goals));
    lines.push_back(pop_up_line_rule);
    lines.push_back(Value::array({Value::array({text("%net_level_goals_pop_up_caption_reward%"), 132})}));
    lines.push_back(Value::array(
        {Value::array({Value::array({"s_star_icon", 0, 1}), reward_text(language_word_star, 1)}),
         Value::array({Value::array({"s_coin_icon", 0, 1}), reward_text(language_word_coin, coins)})}));
    const Value choices =
        Value::array({Value::array({text("%pop_up_start%"), 4, 10}),
                      Value::array({text("%pop_up_back%"), 2, Value::array({"dots_level_leave_back"})})});
    // The back choice names its script by a string, so the scripts are registered before the
    // pop-up can be answered.
    dots_level_scripts_register();
    screen_blur_surface_is_need_refresh = true;
    // Opened on behalf of the controller: on_destroy closes the windows whose parent_instance is
    // the controller's id. start_window stays unset when no window comes back.
    engine::runtime().with_instance(core.id(), [&](engine::Instance&) {
        if (o_ui_pop_up_window* window = ui_show_pop_up(
                Value::array({text("%net_level_goals_pop_up_caption_goal%"), 128}), lines, choices,
                pop_up_style_stacked))
            core.start_window = window->id();
    });
}

}  // namespace

// Takes the grid by value and moves it into the controller, so a caller may give its own board
// away. A refusal leaves the running level untouched.
bool dots_new_game(BoardGrid grid, const std::string& level, int sub_level) {
    if (is_in_mini_game()) {
        log_error("level not started", level + "." + std::to_string(sub_level), "a level is being played");
        return false;
    }
    auto* core = engine::runtime().create<o_dots_core>(0, 0, 1);
    // The sizes and the damage grid are taken from grid before it is moved from below; afterwards
    // it must not be read.
    core->level_width = grid.width();
    core->level_height = grid.height();
    core->level_number = level;
    core->level_sub_number = sub_level;
    core->grid_of_damage = Grid<int>(grid.width(), grid.height(), 0);
    core->grid_of_objects = std::move(grid);
    dots_dot_colors_init(color_variant);
    core->grid_of_level_meta_info = Grid<int>(core->level_width, core->level_height, 0);
    // Centres the rows: n rows span n - 1 gaps. With a view 1001 high, 7 rows and a distance of
    // 100, 401 is left over and the top row lies at 200, since the halving is done in whole
    // numbers.
    game_field_room_pos_y = static_cast<double>(
        static_cast<long long>(view_h - (core->level_height - 1) * distance_between_dots) / 2);
    free_cells = {-4, -4};
    // Has to come before the goal list is built, because it adds the goals per colour that the
    // list may pick up.
    count_pacman_goals(*core);
    level_list_of_goals.clear();
    // Keeps the order of list_of_goals and takes only goals above 0; each starts fully opaque with
    // the same target, so none fades in.
    for (const std::string& key : list_of_goals) {
        if (dots_goal_get(key) > 0) {
            core->map_of_goal_alpha[key] = 1;
            core->map_of_goal_alpha_target[key] = 1;
            level_list_of_goals.push_back(key);
        }
    }
    core->remain_turns = dots_remain_turns();
    // With a dialogue controller play waits behind the pop-up; without one, event 0 starts it
    // right here.
    if (dialogue_controller())
        show_goals_pop_up(*core);
    else
        engine::runtime().perform_user_event(core->id(), 0);
    dots_statistic_init();
    return true;
}


}  // namespace tolvane
