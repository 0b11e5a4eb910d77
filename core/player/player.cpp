/*
 * Loads the player's economy into globals and keeps the save in step with them. player_init fills
 * the globals; a change function then computes the new value from its global, not from the file,
 * and stores it through player_set_value. player_init therefore has to run first, or a change
 * would overwrite the save with a result based on unloaded values. Deferred coins are the
 * exception and live in memory only.
 */
#include "core/player/player.h"

#include <algorithm>
#include <cmath>

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_read.h"

namespace tolvane {
namespace {

// Both booster functions call this before indexing, because std::array's operator[] checks no
// bounds.
bool valid_booster(int type) {
    if (type >= 0 && type < player_booster_count)
        return true;
    log_error("booster index out of range", type);
    return false;
}

Value as_array(const std::array<double, player_booster_count>& values) {
    return Value(values);
}
Value as_array(const std::array<bool, player_booster_count>& values) {
    return Value(values);
}

}  // namespace

void player_init() {
    // A negative saved amount loads as 0; the file keeps it until the next change.
    player_coins = std::max(0.0, save_read(save_key_player_coins, player_default_coins));
    player_coins_deffered = 0;
    player_lives = std::max(0.0, save_read(save_key_player_lives, player_default_lives));
    // Older saves hold the flag as a number.
    const Value endless = player_get_value("player_is_endless_lives", false);
    const SavePlace endless_place = save_key_place(save_key_player_is_endless_lives);
    // The stored type picks the conversion: a numeric 1 becomes true and 0 false, while a boolean
    // is read as it is.
    player_is_endless_lives = endless.is_number() ? save_value_as(endless, endless_place, 0.0) != 0
                                                  : save_value_as(endless, endless_place, false);
    player_endless_lives_duration = save_read(save_key_player_endless_lives_duration, 0.0);

    const Value boosters = player_get_value("player_boosters", Value::array({0, 0, 0}), true);
    const Value unlocked =
        player_get_value("player_is_booster_unlocked", Value::array({false, false, false}), true);
    // A saved [4, 1200] loads as 4, 999, 0: the second is clamped, and the third fails the size
    // test before anything is read.
    for (int i = 0; i < player_booster_count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A short or damaged array keeps the defaults of the slots it lacks.
        player_boosters[at] =
            at < boosters.size()
                ? std::clamp(save_value_as(boosters[at], save_key_place(save_key_player_boosters), 0.0), 0.0,
                             player_booster_max)
                : 0;
        player_is_booster_unlocked[at] =
            at < unlocked.size() &&
            save_value_as(unlocked[at], save_key_place(save_key_player_is_booster_unlocked), false);
    }
}

void player_lives_change(double delta) {
    player_lives = player_set_value("player_lives", std::max(player_lives + delta, 0.0)).get<double>();
}

// A shortfall is dropped, not owed: 20 coins with a delta of -30 saves 0.
void player_coins_change(double delta) {
    player_coins = player_set_value("player_coins", std::max(player_coins + delta, 0.0)).get<double>();
}

void player_is_endless_lives_change(bool flag, double duration) {
    player_is_endless_lives = player_set_value("player_is_endless_lives", flag).get<bool>();
    player_endless_lives_duration = player_set_value("player_endless_lives_duration", duration).get<double>();
}

// Replaces the amount instead of adding to it.
void player_coins_deffered_set(double amount) {
    player_coins_deffered = amount;
}

void player_booster_change(int type, double delta) {
    if (!valid_booster(type))
        return;
    // A reference into the global array, so the clamped result is already in place when the whole
    // array is saved: 997 + 5 stores 999.
    double& slot = player_boosters[static_cast<std::size_t>(type)];
    slot = std::clamp(slot + delta, 0.0, player_booster_max);
    player_set_value("player_boosters", as_array(player_boosters));
}

void player_booster_unlock(int type) {
    if (!valid_booster(type))
        return;
    // Taken before the mark is set; read afterwards it could not tell a first unlock from a
    // repeat.
    const bool newly = !player_is_booster_unlocked[static_cast<std::size_t>(type)];
    if (newly) {
        player_is_booster_unlocked[static_cast<std::size_t>(type)] = true;
        player_set_value("player_is_booster_unlocked", as_array(player_is_booster_unlocked));
    }
    // Runs for repeats too, with `newly` false and nothing saved again.
    player_world().booster_unlock_present(type, newly);
}

}  // namespace tolvane
