// Goals of a level: targets and progress by key, the turn count, the goal-done notice, the snapshot
// for the end-of-level report and the goal lines of the goals pop-up.
#pragma once

#include <string>

#include "core/values.h"

namespace tolvane {

// A new list of goal keys in display order.
void dots_goal_init();
// The target, or -1 when the level has no such key.
double dots_goal_get(const std::string& key);
bool dots_goal_is_exist(const std::string& key);
// Raises the target; the key must exist (a programming error otherwise).
double dots_goal_add(const std::string& key, double amount);
double dots_goal_get_progress(const std::string& key);
// The same without adding the key: for the HUD, which asks every frame.
double dots_goal_peek_progress(const std::string& key);
void dots_goal_set_progress(const std::string& key, double value);
// One step of progress, never past the target; a goal that reaches its target plays the goal-done
// sound and is marked done, except the turn limit.
void dots_goal_add_progress(const std::string& key);
void dots_goal_done(const std::string& key);
double dots_current_turn();
double dots_max_turns();
double dots_remain_turns();
// Fills end_game_goals_array of the board controller (pacman keys as hit points lost).
void dots_goal_calc_progress();
// The goal lines of the goals pop-up: [[sprite, 0, scale, colour, y shift], target text] each.
Value dots_level_goals_array_generate();

}  // namespace tolvane
