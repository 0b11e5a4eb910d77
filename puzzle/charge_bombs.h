// Charge bombs: charged by the counting deaths of dots and keys of their colour, and once full, a
// collapse that blasts the bomb's whole row and column.
#pragma once

#include <string>

#include "puzzle/pieces.h"

namespace tolvane {

// The bomb of the colour to charge: a partly charged one first, then an uncharged one, in instance
// order; nullptr when none.
o_dots_charge_bomb* dots_charge_bomb_find_bomb(const std::string& color);
// Takes one charge off that bomb.
void dots_charge_bomb_charge(const std::string& color);
// The blast along the bomb's column and row to the board's edges.
void dots_charge_bomb_blow_up(o_dots_charge_bomb& bomb);

}  // namespace tolvane
