// The player's small economy: coins, lives, endless lives and the three boosters (0 shuffle, 1 shot,
// 2 colour hit). Each saved global mirrors a key of the save file "player"; each change script updates
// its global and rewrites its key at once. Nothing is written at start: the defaults live in memory
// until the first change.
#pragma once

#include <array>

#include "core/world.h"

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
// What the booster unlock asks of the puzzle and the shell: to greet the booster on the board and with
// its pop-up, given the index and whether the mark was new. The inert default greets nothing.
class PlayerWorld {
  public:
    virtual ~PlayerWorld() = default;
    virtual void booster_unlock_present(int, bool) {}
};
inline PlayerWorld& player_world() {
    return WorldSlot<PlayerWorld>::get();
}

// Marks the booster unlocked and saves the marks, then has the world greet it.
void player_booster_unlock(int type);

}  // namespace tolvane
