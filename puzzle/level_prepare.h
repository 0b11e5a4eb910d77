// The start of play: the pieces of every record, the bin letters, the link groups and the column
// bottoms; and the piece factory and constructors that turn records into board pieces.
#pragma once

#include <string>

#include "puzzle/board_cell.h"
#include "puzzle/pieces.h"

namespace tolvane {

inline constexpr double default_height_of_obj_creation = 350;

// User event 0 of the board controller: every object piece falling in, every overlay piece in place,
// the bin letters shared, the link groups built and the column bottoms marked.
void dots_level_prepare();
// Makes the piece of a record in (X, Y) and stores it in the record's "i"; a falling kind drops in
// from height_of_obj_creation above unless is_falled is false.
void dots_level_create_obj(ObjectRecord& record, int X, int Y, bool is_falled,
                           bool is_instant_appear = false);

// How a piece shows itself when made. Every kind fades in over half a second to the opacity its
// creation gave it, the ice only to a veil of 0.3; the black fire and the charge bomb instead widen from
// nothing to their full width over 0.2 s at full opacity. With at_once, or without a tweener, the piece
// stands as it will end from its first frame.
void dots_obj_appear(o_dots_piece& piece, bool at_once = false);

o_dots_dot* dots_dot_create(int X, int Y, const std::string& color, bool is_instant_appear = false);
o_dots_goal_dot* dots_goal_dot_create(int X, int Y);
o_dots_key* dots_key_create(int X, int Y, const std::string& color);
o_dots_bomb* dots_bomb_create(int X, int Y, double hp);
o_dots_stone* dots_stone_create(int X, int Y, double hp);
o_dots_bug* dots_bug_create(int X, int Y, double timer, double number);
o_dots_bomb_block* dots_bomb_block_create(int X, int Y, double hp);
o_dots_turn_block* dots_turn_block_create(int X, int Y, double turns);
o_dots_twin_block* dots_twin_block_create(int X, int Y, const std::string& color, const std::string& color2);
o_dots_color_block* dots_color_block_create(int X, int Y, double hp, const std::string& color);
o_dots_chain* dots_chain_create(int X, int Y, double hp);
o_dots_dead_pixel* dots_dead_pixel_create(int X, int Y);
o_dots_gravity_box* dots_gravity_box_create(int X, int Y, double hp, ObjectRecord& held);
o_dots_black_fire* dots_black_fire_create(int X, int Y);
o_dots_powder* dots_powder_create(int X, int Y);
o_dots_gate* dots_gate_create(int X, int Y, int number, bool is_open);
o_dots_lock* dots_lock_create(int X, int Y);
o_dots_link* dots_link_create(int X, int Y);
o_dots_iceblock* dots_iceblock_create(int X, int Y, double hp);
o_dots_fire_2* dots_fire_create(int X, int Y);
o_dots_fire_spawner* dots_fire_spawner_create(int X, int Y, int spawn_obj);
o_dots_charge_bomb* dots_charge_bomb_create(int X, int Y, double hp, const std::string& color);
o_dots_pacman* dots_pacman_create(int X, int Y, double hp, const std::string& color);
o_dots_flask* dots_flask_create(int X, int Y, double number, bool is_can_be_destroyed);
o_dots_bin* dots_bin_create(int X, int Y, double letters_per_hit);
void dots_bin_add_letter(o_dots_bin& bin);

}  // namespace tolvane
