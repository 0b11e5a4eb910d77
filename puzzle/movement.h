// Moving pieces between cells: the fall and the pacman step, the relocation of a teleport, portals and
// the shuffle's swaps with their flights.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_physics_dot;
class o_dots_portal;

// Animates the piece to (x, y): bounce-out over tween_dot_bounceout_duration, or circular in-out over
// tween_pacman_duration without bounce.
void dots_obj_tween_move(o_dots_physics_dot& piece, double x, double y, bool is_not_bounce = false);
// Moves the piece's own record to (X, Y) and animates the piece there.
void dots_obj_shift_to(o_dots_physics_dot& piece, int X, int Y, bool is_not_bounce = false);
// Puts the piece into (X, Y) at once, with its record when asked.
void dots_obj_relocate_to(o_dots_physics_dot& piece, int X, int Y, bool is_logic_relocate_needed);
// Requests a teleport of the piece to (X, Y).
void dots_obj_tween_portal(o_dots_physics_dot& piece, int X, int Y);
o_dots_portal* dots_portal_create(int X, int Y, int number, bool is_in);
// The exit paired with a portal, or nullptr.
o_dots_portal* dots_portal_find_brother(const o_dots_portal& portal);
// Exchanges the movable contents of two cells (a gravity box keeps its place and trades its inner piece).
void dots_obj_swap(int from_X, int from_Y, int to_X, int to_Y, int count, int position);
// The shuffle flight of one piece to (x, y).
void dots_obj_tween_swap(o_dots_physics_dot& piece, double x, double y, int count, int position);

// While one stands, the swap animations are gathered and only each piece's last one is made when it
// ends: a repair shuffles the board many times with no frame between, and every earlier animation
// would be discarded before it ran. The draws of each swap are made as it is asked for, as before.
class SwapAnimationBatch {
  public:
    SwapAnimationBatch();
    ~SwapAnimationBatch();
    SwapAnimationBatch(const SwapAnimationBatch&) = delete;
    SwapAnimationBatch& operator=(const SwapAnimationBatch&) = delete;
};

}  // namespace tolvane
