// The pacman's step at a new turn in which it was not hit: it eats a neighbouring dot, goal dot or key,
// chosen at random among the open directions, leaves a dot of its colour behind and gains a hit point.
#pragma once

#include "puzzle/pieces.h"

namespace tolvane {

// Steps the pacman when it is active, alive and has an open direction.
void dots_pacman_move(o_dots_pacman& pacman);
// The squash's return after a horizontal and a vertical step.
void dots_pacman_complete_x_move(o_dots_pacman& pacman);
void dots_pacman_complete_y_move(o_dots_pacman& pacman);

}  // namespace tolvane
