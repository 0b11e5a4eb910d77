// Plot blockers: the stars blocker holds the story until enough stars are won, the list-complete
// blocker until the last unlocked level list is (almost) complete. Their values live in the dialogue
// controller's fields, each mirrored under "levels_lock" of the main save; every setter writes at once.
// Also the story speed-ups: the free skip of a real-time wait and, in debug mode, lifting a blocker.
#pragma once

#include "narrative/dialogue_controller.h"

namespace tolvane {

void plot_blocker_stars_set(const message_ref& ref);
message_ref plot_blocker_stars_get();
bool plot_blocker_stars_is_exists();
// The stars the stars blocker still waits for, as the "collect to continue" strip counts them: 0 with
// no blocker, and 0 once its goal is reached even before the next re-test lifts it.
double plot_blocker_stars_missing();
void plot_blocker_list_complete_set(const message_ref& ref);
message_ref plot_blocker_list_complete_get();
bool plot_blocker_list_complete_is_exists();
bool plot_blocker_is_exists();
// Saves max(0, n) as the banked stars.
void plot_blocker_collected_stars_set(double n);
double plot_blocker_collected_stars_get();
void plot_blocker_collected_stars_goal_set(double n);
double plot_blocker_collected_stars_goal_get();
void plot_blocker_collected_stars_last_group_set(double n);

// Ends a pending real-time wait now, saving its due time as 0, and closes the skip overlays.
void speed_up_message_timer();
// Debug mode only: offers to lift the pending blocker in a pop-up.
void speed_up_show_unlock_pop_up();
void speed_up_unlock_list_complete(double price);
void speed_up_unlock_stars_collecting(double price);

// Registers the speed-up scripts that pop-up choices name.
void plot_blockers_scripts_register();

}  // namespace tolvane
