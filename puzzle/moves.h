// The moves the board offers: two-piece chains, the damage moves the tutorial reads, the 2 x 2 squares,
// and the repair of a board without moves (shuffles, recolourings, and at last the no-moves pop-up).
#pragma once

#include <array>
#include <vector>

namespace tolvane {

class o_dots_core;

// [x1, y1, x2, y2]: a first piece and its neighbour of one colour.
using MovePair = std::array<int, 4>;
// The four corners of a 2 x 2 block of one colour in walking order.
using SquareEntry = std::array<int, 8>;

// Rows from the top, each from the left; neighbours left, above, below, right. The first piece is
// chainable (dot, pacman, key), active and unchained; the second chainable and active.
std::vector<MovePair> dots_get_list_of_available_turns();
// The moves whose second piece is chained.
std::vector<MovePair> dots_get_list_of_damage_chain_turns();
// The moves with a pacman at either end.
std::vector<MovePair> dots_get_list_of_damage_pacman_turns();
std::vector<SquareEntry> dots_get_list_of_available_square();
bool dots_is_new_turn_available();

inline constexpr int repair_shuffles_per_attempt = 26;
inline constexpr int repair_last_attempt = 5;

// Repairs a board without a move: per attempt up to 26 shuffles, then a recolouring of the active dots
// whose record is not "rnd"; after the sixth attempt, a last test, and the no-moves pop-up only when the
// board still has none. Returns the shuffles made.
int dots_check_availability_new_turn(o_dots_core& core, int try_number = 0);

}  // namespace tolvane
