// The chain's additions and the marking of destroyed pieces in the damage grid, the clearing of a
// closed contour's colour and of the colour hit, and the ring and flask-mark effects on dots.
#pragma once

#include <string>

#include "puzzle/pieces.h"

namespace tolvane {

// Appends the piece to the chain, sends the collect notice to every pacman and vibrates short.
void dots_dot_collect_by_id(o_dots_piece& piece);
bool dots_dot_is_neighbor(const o_dots_piece& a, const o_dots_piece& b);
// Marks the piece's cell 99 and ORs side bits into its neighbours (1 below, 2 left, 4 above, 8 right);
// nothing for a piece that is gone.
void dots_dot_destroy_by_id(engine::InstanceId piece);
// The clearing of a closed contour: every active dot, pacman and key of the colour marked, and every
// active gravity box holding a dot or key of the colour hit once.
void dots_dot_destroy_by_color(const std::string& colour);
// The colour-hit booster: damage 5 to every active dot and key of the colour outside chain overlays;
// the dying ones are thrown off the board away from the pointer, and the board flashes.
void dots_dot_destroy_by_color_hit(const std::string& colour);
// A ring effect tied to the piece.
void dots_dot_effect_collect(const o_dots_piece& piece);
// Rings on every dot and key of the colour outside locks and closed gates, a long vibration, the sound.
void dots_dot_effect_contour_closure(const std::string& colour);
// Marks a dot for a flask and plays the mark's growth.
void dots_dot_flask_effect_appear(o_dots_dot& dot);

}  // namespace tolvane
