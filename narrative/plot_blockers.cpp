/*
 * Setters write the main save first and then copy what save_key_set returned into the dialogue
 * controller, if there is one. Getters read the save, while the existence and missing-stars tests
 * read only the controller, so without a controller they report no blocker. The forced unlocks
 * change the blocker's values and arm the controller's blockers alarm instead of moving the story
 * themselves. The pop-up names them as scripts, so plot_blockers_scripts_register has to run
 * before a choice is taken.
 */
#include "narrative/plot_blockers.h"

#include <algorithm>

#include "core/globals.h"
#include "core/log.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/scripts.h"
#include "core/world.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/story_worlds.h"

namespace tolvane {
namespace {

// get<double> is reached only when the value holds a number; a value of another kind yields the
// fallback.
double number_or(const Value& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

}  // namespace

// The controller takes the reference converted back from the result of save_key_set, not the
// argument itself. With no controller only the save changes.
void plot_blocker_stars_set(const message_ref& ref) {
    const message_ref saved =
        message_ref_from_value(save_key_set(save_key_plot_blocker_stars, message_ref_to_value(ref)));
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->pending_plot_blocker_stars = saved;
}

message_ref plot_blocker_stars_get() {
    return message_ref_from_value(save_key_get(save_key_plot_blocker_stars));
}

// The goal alone decides: a stored reference with goal 0 is no blocker, and a goal that is already
// reached still counts as one.
bool plot_blocker_stars_is_exists() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc && dc->collected_stars_goal != 0;
}

double plot_blocker_stars_missing() {
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc || dc->collected_stars_goal == 0)
        return 0;
    // With goal 30, 18 collected and 5 in the last group, 7 are missing. With 15 in the last group
    // the difference is -3 and the result is 0.
    return std::max(0.0, dc->collected_stars_goal - dc->collected_stars - dc->collected_stars_last_group);
}

void plot_blocker_list_complete_set(const message_ref& ref) {
    const message_ref saved =
        message_ref_from_value(save_key_set(save_key_plot_blocker_list_complete, message_ref_to_value(ref)));
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->pending_plot_blocker_list_complete = saved;
}

message_ref plot_blocker_list_complete_get() {
    return message_ref_from_value(save_key_get(save_key_plot_blocker_list_complete));
}

// Unlike the stars blocker, this one is told by its pending reference.
bool plot_blocker_list_complete_is_exists() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc && !dc->pending_plot_blocker_list_complete.is_none();
}

bool plot_blocker_is_exists() {
    return plot_blocker_stars_is_exists() || plot_blocker_list_complete_is_exists();
}

void plot_blocker_collected_stars_set(double n) {
    const double saved = number_or(save_key_set(save_key_stars_collected, std::max(0.0, n)), 0);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->collected_stars = saved;
}

double plot_blocker_collected_stars_get() {
    return save_read(save_key_stars_collected, 0.0);
}

// Setting 0 also ends the stars blocker, because plot_blocker_stars_is_exists tests this value.
void plot_blocker_collected_stars_goal_set(double n) {
    const double saved = number_or(save_key_set(save_key_stars_goal, n), 0);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->collected_stars_goal = saved;
}

double plot_blocker_collected_stars_goal_get() {
    return save_read(save_key_stars_goal, 0.0);
}

void plot_blocker_collected_stars_last_group_set(double n) {
    const double saved = number_or(save_key_set(save_key_stars_collected_last_group, n), 0);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->collected_stars_last_group = saved;
}

// Only the second timer element becomes 0; the first is carried over. The overlays are closed even
// when no wait was pending.
void speed_up_message_timer() {
    o_dialogue_controller* dc = dialogue_controller();
    // Saved at once: a quit before the next timer check, or a clock not trusted yet, keeps the skip.
    if (dc && !dc->message_timer_pending_message.is_none() && dc->message_timer.size() == 2)
        message_timer_set({dc->message_timer[0], 0}, message_ref(dc->message_timer_pending_message));
    WorldSlot<NavigationWorld>::get().skip_time_close();
}

void speed_up_show_unlock_pop_up() {
    if (!debug_is_debug_mode)
        return;
    const char* unlock = nullptr;
    // When both blockers are pending, the list-complete one is offered.
    if (plot_blocker_list_complete_is_exists())
        unlock = "speed_up_unlock_list_complete";
    else if (plot_blocker_stars_is_exists())
        unlock = "speed_up_unlock_stars_collecting";
    if (!unlock)
        return;
    // The window shows its texts as given: they are looked up here.
    const auto text = [](const char* key) { return language_interface_get_string(key); };
    // The last element of a row is its action: noone for the refusal, the script name with a price
    // of 0 for the acceptance.
    const Value choices = Value::array({Value::array({text("%pop_up_no%"), 2, noone}),
                                        Value::array({text("%pop_up_yes%"), 4, Value::array({unlock, 0})})});
    WorldSlot<PopUpWorld>::get().show(text("%chat_list_speed_up_pop_up_caption%"),
                                      text("%chat_list_speed_up_pop_up_body%"), choices);
}

void speed_up_unlock_list_complete(double price) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    // The flag records the forced unlock, and the alarm leaves the lifting to the controller.
    // Without a controller the function has already returned, so no coins are taken.
    dc->is_force_pending_plot_blocker_list_complete = true;
    dc->alarm[o_dialogue_controller::alarm_blockers] = 1;
    player_coins_change(-price);
    log("FORCE UNLOCK LIST COMPLETE");
}

void speed_up_unlock_stars_collecting(double price) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    // Fills the gap exactly: goal 30 with 18 collected saves 12, so plot_blocker_stars_missing
    // gives 0. The lower bound covers banked stars beyond the goal.
    plot_blocker_collected_stars_last_group_set(
        std::max(0.0, dc->collected_stars_goal - dc->collected_stars));
    dc->alarm[o_dialogue_controller::alarm_blockers] = 1;
    player_coins_change(-price);
    log("FORCE UNLOCK STARS COMPLETE");
}

void plot_blockers_scripts_register() {
    // A missing or non-numeric first argument counts as price 0.
    const auto price_of = [](const ScriptArguments& arguments) {
        return !arguments.empty() && arguments[0].is_number() ? arguments[0].get<double>() : 0.0;
    };
    // The names registered here must match the strings chosen in speed_up_show_unlock_pop_up.
    script_register("speed_up_unlock_list_complete", [price_of](const ScriptArguments& arguments) {
        speed_up_unlock_list_complete(price_of(arguments));
        return undefined;
    });
    script_register("speed_up_unlock_stars_collecting", [price_of](const ScriptArguments& arguments) {
        speed_up_unlock_stars_collecting(price_of(arguments));
        return undefined;
    });
    script_register("speed_up_message_timer", [](const ScriptArguments&) {
        speed_up_message_timer();
        return undefined;
    });
}

}  // namespace tolvane
