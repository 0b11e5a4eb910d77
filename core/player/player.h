// The player's small economy: coins, lives, endless lives and the three boosters (0 shuffle, 1 shot,
// 2 colour hit). Each saved global mirrors a key of the save file "player"; each change script updates
// its global and rewrites its key at once. Nothing is written at start: the defaults live in memory
// until the first change.
#pragma once

#include <functional>

#include "core/globals.h"

namespace tolvane {

inline constexpr double player_booster_max = 999;

// Loads every value from "player" (one read per key); missing or damaged values take their defaults.
void player_init();
// max(lives + delta, 0); no upper limit.
void player_lives_change(double delta);
// max(coins + delta, 0). Callers check that the player can afford a price first.
void player_coins_change(double delta);
// Saves the flag, then the duration (seconds, 0 when not given).
void player_is_endless_lives_change(bool flag, double duration = 0);
void player_coins_deffered_set(double amount);
// Slot `type` becomes clamp(old + delta, 0, 999). An index outside 0..2 is refused with an error line.
void player_booster_change(int type, double delta);
// Marks the booster unlocked and saves the marks. The board and the pop-up that greet a new booster
// belong to the puzzle and the shell: they hang on player_booster_unlock_presenter, called with the
// index and whether the mark was new.
void player_booster_unlock(int type);
inline std::function<void(int type, bool newly_unlocked)> player_booster_unlock_presenter;

}  // namespace tolvane
