// The one routine through which every kind of damage reaches a piece, the per-frame processing of the
// hit fields every hit-taking piece shares, the damage of a released chain to its own dots, keys and
// pacmen, and the selection test by which the finger builds the chain.
#pragma once

#include "puzzle/pieces.h"

namespace tolvane {

class o_dots_core;

// How near the pointer must come to a piece's centre, in dot radii: to join the chain, and to step back
// onto the second-to-last entry of an open and of a closed chain.
inline constexpr double select_reach_radii = 2.2;
inline constexpr double back_track_open_radii = 1.5;
inline constexpr double back_track_closed_radii = 0.8;

// The shared hit fields at their start values.
void dots_obj_event_create(o_dots_piece& piece);
// Deals damage to a piece. A lock or gate takes the hit (true). An inactive piece, or one under a closed
// gate or a lock, refuses it (false); a chain overlay in the cell takes one hit instead (false).
// Otherwise the damage replaces what waits and the piece answers true. A piece that is gone: false.
bool dots_obj_hit(o_dots_piece* piece, double damage = 1);
bool dots_obj_hit(engine::InstanceId piece, double damage = 1);
// One frame of the piece's hit fields: blast counts become hits, waiting damage is applied with the
// hit reaction, and a living piece's blast counts return to 0.
void dots_obj_event_step(o_dots_piece& piece);
// A dot or stone whose bomb blast count is set starts its darkening: 0.07 s after 0.1 s.
void dots_obj_blackout_event_step(o_dots_piece& piece);
// The colour to draw the piece with: while its darkening exists, the colour's HSV value lowered toward
// 0 by the darkening's progress (hue and saturation kept); otherwise the colour unchanged.
int dots_obj_blackout_event_draw(const o_dots_piece& piece, int colour);
// Hits one of the locks without a pending hit, chosen at random; nothing without such a lock.
void dots_lock_open();
// The body of user event 1: answers true when the piece has no destruction under way (event_return).
void dots_obj_event_destroy_by_charge_bomb(o_dots_piece& piece);
// Dots, then pacmen, then keys on chain cells of the damage grid.
void dots_obj_dots_keys_pacman_damage();
// The selection test of a dot, key or pacman in its step.
void dots_obj_selecting(o_dots_piece& piece);

// The number of distinct pieces in the chain: its entries, less the repeated closing entry.
int dots_chain_distinct_count(const o_dots_core& core);
// The chain's entries that still live, in order.
std::vector<o_dots_piece*> dots_chain_pieces(const o_dots_core& core);

}  // namespace tolvane
