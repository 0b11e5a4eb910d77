/*
 * Keeps targets in goals_map and progress in goals_progress_map under the same text keys, with the
 * turn count stored as the progress of "max_turns". Progress is added one step at a time up to the
 * target, and the step that meets it triggers the sound and the mark on the board controller. The
 * end-of-level snapshot follows level_list_of_goals, whereas the pop-up lines follow
 * list_of_goals, so dots_goal_init has to run before those lines are built.
 */
#include "puzzle/goals.h"

#include "core/audio/sound_table.h"
#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr int sound_goal_done = 6;

bool is_pacman_key(const std::string& key) {
    return key.rfind("pacman_", 0) == 0;
}

}  // namespace

void dots_goal_init() {
    list_of_goals = {"r",
                     "g",
                     "b",
                     "y",
                     "p",
                     "4",
                     "9",
                     "14",
                     "19",
                     "26",
                     "28",
                     "8",
                     "pacman_red",
                     "pacman_green",
                     "pacman_blue",
                     "pacman_yellow",
                     "pacman_purple",
                     "30"};
}

double dots_goal_get(const std::string& key) {
    const double* target = goals_map.find(key);
    return target ? *target : -1;
}

bool dots_goal_is_exist(const std::string& key) {
    return goals_map.contains(key);
}

double dots_goal_add(const std::string& key, double amount) {
    game_assert(dots_goal_is_exist(key), "This goal not exist!");
    return goals_map[key] += amount;
}

// An absent key is stored with 0 by this read, so the map can grow here.
double dots_goal_get_progress(const std::string& key) {
    return goals_progress_map[key];
}

double dots_goal_peek_progress(const std::string& key) {
    const double* progress = goals_progress_map.find(key);
    return progress ? *progress : 0;
}

void dots_goal_set_progress(const std::string& key, double value) {
    goals_progress_map[key] = value;
}

void dots_goal_add_progress(const std::string& key) {
    double& progress = goals_progress_map[key];
    const double target = dots_goal_get(key);
    // A key without a target yields -1, so its progress of 0 is already past it and no step is
    // added. With a target of 3, the step from 2 to 3 gives the notice, and later calls return
    // here, so it comes once.
    if (progress >= target)
        return;
    progress += 1;
    if (progress == target && key != "max_turns") {
        sound_arr_play(sound_goal_done);
        dots_goal_done(key);
    }
}

void dots_goal_done(const std::string& key) {
    if (o_dots_core* core = dots_core())
        core->map_of_goal_alpha_target[key] = 0;
}

double dots_current_turn() {
    return dots_goal_get_progress("max_turns");
}

double dots_max_turns() {
    return dots_goal_get("max_turns");
}

// On turn 4 of 20 this is 16. Without a turn limit the target reads as -1, so the result is
// negative.
double dots_remain_turns() {
    return dots_max_turns() - dots_current_turn();
}

void dots_goal_calc_progress() {
    o_dots_core* core = dots_core();
    // Once extra turns have been counted the array is left alone and keeps what the last call
    // before them stored.
    if (!core || core->extra_turns_count != 0)
        return;
    for (size_t i = 0; i < level_list_of_goals.size(); ++i) {
        const std::string& key = level_list_of_goals[i];
        if (dots_goal_get(key) <= 0)
            continue;
        double value = 0;
        if (is_pacman_key(key)) {
            const std::string colour = pacman_colors_codes[key];
            // Adds up the hit points lost by the pacmen of this colour that are found now: two
            // that began with 10 and stand at 7 and 4 give 3 + 6 = 9.
            for (o_dots_pacman* pacman : engine::runtime().all<o_dots_pacman>())
                if (pacman->color == colour)
                    value += pacman->hp_initial - pacman->hp;
        } else {
            value = dots_goal_get_progress(key);
        }
        // Index i here matches index i of level_list_of_goals. Goals skipped above still hold
        // their place: if the first two are skipped, the third grows an empty array to 3 entries,
        // the first two being 0.
        if (core->end_game_goals_array.size() <= i)
            core->end_game_goals_array.resize(i + 1, 0);
        core->end_game_goals_array[i] = value;
    }
}

Value dots_level_goals_array_generate() {
    Value lines = Value::array();
    for (const std::string& key : list_of_goals) {
        const double target = dots_goal_get(key);
        // This drops both the goals the level lacks (-1) and those with a target of 0.
        if (target <= 0)
            continue;
        std::string sprite;
        double scale = 1;
        int colour = 0xFFFFFF;
        double shift = 0;
        if (dots_colors.contains(key)) {
            sprite = dots_get_sprite(1);
            scale = 1.3;
            colour = dots_colors[key];
        } else if (is_pacman_key(key)) {
            sprite = dots_get_sprite(22);
            scale = 1.1;
            colour = pacman_colors[key];
            shift = 7;
        } else if (key == "9" || key == "14") {
            sprite = dots_get_sprite(std::stoi(key));
            scale = 1.3;
        } else if (key == "26") {
            sprite = "s_fingerprint";
            scale = 1.3;
        } else if (key == "4") {
            sprite = "s_goal_iceblock";
        } else if (key == "28") {
            sprite = "s_goal_bin_letter";
        } else {
            // std::stoi throws on a key that does not start with a number, so text keys must be
            // caught by the branches above; numeric ones such as "19", "8" and "30" end up here.
            sprite = dots_get_sprite(std::stoi(key));
        }
        lines.push_back(
            Value::array({Value::array({sprite, 0, scale, colour, shift}), number_to_text(target)}));
    }
    return lines;
}

}  // namespace tolvane
