/*
 * Turns row numbers into sound names and plays them through the engine, at once or from a queue.
 * sound_arr_init has to fill sounds_arr first, since a row outside the table plays nothing.
 * sound_arr_play starts the chosen variant or queues its name, and the delay controller counts the
 * queue down and plays what falls due. The debug buttons work on the same table: a click changes
 * the variant that later plays pick up.
 */
#include "core/audio/sound_table.h"

#include "core/draw/ui_button.h"
#include "core/globals.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

namespace {

void play_once(const std::string& sound) {
    if (!sound.empty())
        engine::audio().sound_play(sound, sound_priority, false);
}

bool is_playing(const std::string& sound) {
    return engine::audio().sound_is_playing(sound);
}

bool row_valid(int row) {
    return row >= 0 && row < static_cast<int>(sounds_arr.size());
}

// Microseconds since the previous call: a frame's length under an injected clock, else wall time.
double last_frame_microseconds() {
    // -1 marks that no call has measured the clock yet, so the first one counts a nominal frame
    // instead of the clock's whole reading.
    static double previous = -1;
    const double frame = 1e6 / engine::frames_per_second;
    if (engine::clock_is_fixed())
        return frame;
    const double now = engine::clock_monotonic_seconds();
    const double elapsed = previous < 0 ? frame : (now - previous) * 1e6;
    previous = now;
    return elapsed;
}

}  // namespace

void sound_arr_init() {
    // Rows that share their sounds block each other while one plays (0 and 1, 3 and 4).
    const std::vector<std::string> grav = {"snd_grav_block_hit_1", "snd_grav_block_hit_2"};
    // A row's position is its number for callers: sound_game_reward_star plays row 11,
    // "reward_star", and a row inserted above it would shift that call to another sound. Refilling
    // also sets the chosen variants back to 0 and forgets the debug buttons.
    sounds_arr = {
        {"block hit", {"snd_block_hit"}},
        {"block destroy", {"snd_block_hit"}},
        {"square dot", {"snd_square_dot"}},
        {"grav block hit", grav},
        {"grav block destroy", grav},
        {"bomb explosion", {"snd_bomb_explosion"}},
        {"goal done", {"snd_goal_done"}},
        {"charge bomb expl", {"snd_charge_bomb_1", "snd_charge_bomb_2"}},
        {"chain destroy", {"snd_chain_destroy"}},
        {"stone destroy", {"snd_stone_destroy"}},
        {"game win", {"snd_game_win"}},
        {"reward_star", {"snd_reward_star_1", "snd_reward_star_2"}},
        {"lock open", {"snd_lock_open"}},
        {"virus appear", {"snd_virus_appear"}},
        {"pacman death", {"snd_pacman_death"}},
        {"pacman move", {"snd_pacman_move_1", "snd_pacman_move_2"}},
        {"gate action", {"snd_gate_action_1", "snd_gate_action_2", "snd_gate_action_3"}},
        {"powder armor", {"snd_powder_armor"}},
        {"finger scanner", {"snd_finger_scanner_1", "snd_finger_scanner_2"}},
        {"bug explosion", {"snd_bug_explosion"}},
        {"bug stone", {"snd_bug_stone"}},
        {"link sync", {"snd_link_sync_1", "snd_link_sync_2"}},
        {"booster shuffle", {"snd_booster_shuffle"}},
        {"booster shot", {"snd_booster_shot"}},
        {"booster color hit", {"snd_booster_color_hit"}},
        {"UI Hack", {"snd_ui_hack_1", "snd_ui_hack_2"}},
        {"UI Reward Notify", {"snd_ui_reward_notify"}},
        {"UI Shop Appear", {"snd_ui_shop_appear"}},
        {"goal dot", {"snd_goal_dot"}},
        {"chat send", {"snd_chat_send"}},
    };
    sounds_delayed_list.clear();
}

void sound_message_receiving() {
    play_once("snd_message_receiving_01");
}
void sound_message_typing() {
    play_once("snd_message_typing_01");
}
void sound_select_dot() {
    play_once("snd_select_dot_10_2");
}
void sound_game_reward_star() {
    sound_arr_play(11);
}

std::string sound_arr_get_index(int row) {
    if (!row_valid(row))
        return "";
    const sound_entry& entry = sounds_arr[row];
    // A row without variants ends here too, as its chosen 0 is not below a size of 0;
    // sound_arr_play takes the empty name as nothing to play.
    if (entry.chosen < 0 || entry.chosen >= static_cast<int>(entry.variants.size()))
        return "";
    return entry.variants[entry.chosen];
}

void sound_arr_play(int row, double delay, bool force) {
    const std::string sound = sound_arr_get_index(row);
    if (sound.empty())
        return;
    if (delay == 0) {
        if (!is_playing(sound) || force)
            play_once(sound);
        return;
    }
    const double units = delay * engine::frames_per_second;
    log("DELAY LIST", units);
    // The name is fixed now, so a variant chosen during the wait does not change it. A negative
    // delay is queued as well and falls due at the next countdown.
    sounds_delayed_list.push_back({sound, units});
}

void sound_delay_controller() {
    sound_delay_controller_advance(last_frame_microseconds());
}

void sound_delay_controller_advance(double frame_microseconds) {
    std::vector<sound_delayed> waiting;
    waiting.reserve(sounds_delayed_list.size());
    for (sound_delayed& entry : sounds_delayed_list) {
        // One unit is 16000 microseconds, so a frame of 32000 takes off 2 units and a slow frame
        // does not stretch the delay.
        entry.time_left -= frame_microseconds / 16000;
        if (entry.time_left > 0) {
            waiting.push_back(entry);
            continue;
        }
        // A sound that is still playing when it falls due is dropped, not retried.
        if (!is_playing(entry.sound))
            play_once(entry.sound);
    }
    sounds_delayed_list = std::move(waiting);
}

void sound_arr_create_button() {
    if (!debug_is_debug_mode)
        return;
    // Rows with a single variant keep noone as their button, and sound_arr_step passes over them.
    for (sound_entry& entry : sounds_arr)
        if (entry.variants.size() > 1)
            entry.debug_button = sound_table_world().ui_button_create(0, 0, "");
}

void sound_arr_step(double y) {
    engine::Runtime& rt = engine::runtime();
    const engine::Instance* panel = rt.self();
    const bool panel_visible = panel ? panel->visible : true;
    double next_y = y;
    for (sound_entry& entry : sounds_arr) {
        engine::Instance* button = rt.find(entry.debug_button);
        if (!button)
            continue;
        // Read before the click is handled, so the label shows the new variant one step later.
        const std::string before = entry.variants.empty() ? "" : entry.variants[entry.chosen];
        button->visible = panel_visible;
        auto* state = dynamic_cast<UiButtonState*>(button);
        // Wraps round: with 3 variants, 2 goes back to 0.
        if (state && state->is_clicked && !entry.variants.empty())
            entry.chosen = (entry.chosen + 1) % static_cast<int>(entry.variants.size());
        if (state)
            state->text = entry.label + ":" + before;
        button->y = next_y;
        // Hidden buttons take up their place too, so the layout does not depend on the panel's
        // visibility.
        next_y += (state ? state->height : 0) + 10;
    }
}

}  // namespace tolvane
