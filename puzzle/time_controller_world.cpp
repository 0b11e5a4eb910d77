/*
 * Forwards the clock's question to the puzzle's free function.
 */
#include "puzzle/time_controller_world.h"

#include "puzzle/sprite_settings.h"

namespace tolvane {

bool GameTimeControllerWorld::is_in_mini_game() {
    // Without the qualifier the method would call itself endlessly.
    return tolvane::is_in_mini_game();
}

}  // namespace tolvane
