// The spread of fire and black fire: at each new turn each kind takes over one more cell next to its
// pieces or spawners, nearest the first spawner first.
#pragma once

#include <vector>

#include "puzzle/pieces.h"

namespace tolvane {

// One spread step of the kind (12 fire, 18 black fire); true when a new one was set.
bool dots_fire_generate_new_fire(int type);
// Sets one new fire of the kind next to the first source that has a cell for it: a dot or key (which
// dies quietly), or with is_empty_cells an empty cell. True when it did.
bool dots_fire_find_and_burn(const std::vector<o_dots_piece*>& list_of_fire, bool is_empty_cells, int type);

}  // namespace tolvane
