#include "puzzle/boosters.h"

#include "core/globals.h"
#include "puzzle/dots_core.h"

namespace tolvane {

void dots_booster_update_lock_status() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    for (size_t b = 0; b < core->unlocked_boosters.size(); ++b)
        core->unlocked_boosters[b] = player_is_booster_unlocked[b];
}

}  // namespace tolvane
