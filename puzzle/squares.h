// Closed contours: the pieces a released square encloses become square bombs, and enclosed pacmen take
// a hit.
#pragma once

#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

// The dots and keys the chain's loop encloses. The loop is the chain after the first occurrence of its
// closing (last) entry; a cell is enclosed when a 4-way flood fill from outside the board, over cells
// not on the loop, does not reach it. Enclosed pacmen take one hit and are not listed. A chain whose
// last entry does not stand earlier in it encloses nothing.
std::vector<engine::InstanceId> dots_square_get_internal_dots(const std::vector<engine::InstanceId>& chain);
// Each listed piece under a chain overlay hits the overlay once and stays; any other dies quietly into
// its cell's new record, a bomb of 0 hit points marked as a square bomb.
void dots_turn_dots_to_bombs(std::vector<engine::InstanceId> list);

}  // namespace tolvane
