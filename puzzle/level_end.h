// The end of a level: the end check at idle and its wait, the win and loss pop-ups, extra turns for
// coins, leaving by the back button or key, and the leaving itself (the progression event, the result
// to the level tab, the controller's end). Results: 0 won, 1 lost, 2 left without loss.
#pragma once

#include <vector>

#include "core/values.h"

namespace tolvane {

class o_dots_core;

inline constexpr double extra_turns_amount = 5;
inline constexpr double extra_turns_price = 9;

// Every goal reached; in debug mode also while W is held or the "WIN" switch is on. No goals: won.
bool dots_is_win();
// The turns used have reached the limit.
bool dots_is_loose();
// Once the level is won or lost: the result is pending and the result pop-up follows after 0.7 s.
void dots_check_end_game(o_dots_core& core);
// The result pop-up (user event 1 of the controller): the win pop-up, or the loss pop-up with its
// offer of extra turns; nothing while one of the controller's pop-ups is open or waiting.
void dots_end_game_check(o_dots_core& core);
// The loss pop-up's "Yes": 5 turns for 9 coins, or the coin shop when coins are short.
void dots_additional_turns();
// In the controller's begin step: opens the coin shop the loss pop-up asked for once no window is left.
void dots_level_end_step(o_dots_core& core);
// The back button and key: the exit pop-up after a turn (lives not endless), else leaving with 2.
// Nothing while a win is pending.
void dots_try_exit();
// Leaves the level with the result (once): the progression event when a turn was played, the result to
// the level tab, and the controller's end.
void dots_go_to_editor(int result, bool record_goals = false);
// Hands the result to the level tab and shows the strip under the header again.
void dots_go_to_menu(int result);
// Starts the backward transition, then leaves with the result; run as the controller.
void dots_leave_backward(int result, bool record_goals = false);
// Registers the scripts the end pop-ups and the header button name.
void dots_level_end_scripts_register();

// The loss pop-up last shown, for the coin shop to open over it.
inline double loose_window = -4;

// Until the analytics service takes them: the progression events and purchases of this run, in order
// (each also written to the log).
inline std::vector<Value> puzzle_progression_events;
inline std::vector<Value> puzzle_product_purchases;

}  // namespace tolvane
