/*
 * Walks the board held by the core, row by row, either to count the cells open to play or to
 * gather the dots that may change places. The count sits in free_cells beside the turn it was
 * taken on, so further requests in that turn need no new scan. The shuffle permutes a copy of the
 * gathered positions and passes the pairs on to dots_obj_swap. Without a core the count is 0 and
 * the shuffle does nothing.
 */
#include "puzzle/free_cells.h"

#include <utility>
#include <vector>

#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/movement.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

double dots_level_get_number_of_free_cells() {
    o_dots_core* core = dots_core();
    if (!core)
        return 0;
    double count = 0;
    for (int y = 0; y < core->level_height; ++y)
        for (int x = 0; x < core->level_width; ++x) {
            const board_cell* cell = &core->grid_of_objects.at(x, y);
            if (dots_grid_is_object(cell, 1,
                                    {PieceClass::block, PieceClass::fire, PieceClass::flask,
                                     PieceClass::space, PieceClass::box, PieceClass::bug, PieceClass::link}))
                continue;
            if (dots_grid_find_special_by_type(cell, piece::chain))
                continue;
            count += 1;
        }
    return count;
}

double dots_level_request_number_of_free_cells() {
    const double turn = dots_current_turn();
    // The cache is the pair {turn, count}, and any size other than 2 means nothing has been
    // counted yet. Board changes within a turn do not refresh it: a count of 40 taken on turn 3
    // stays 40 until the turn changes.
    if (free_cells.size() != 2 || free_cells[0] != turn)
        free_cells = {turn, dots_level_get_number_of_free_cells()};
    return free_cells[1];
}

void dots_level_shuffle() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < core->level_height; ++y)
        for (int x = 0; x < core->level_width; ++x) {
            const board_cell* cell = &core->grid_of_objects.at(x, y);
            if (dots_grid_is_object(cell, 1, PieceClass::dot) &&
                !dots_grid_find_special_by_type(cell, piece::lock)) {
                cells.emplace_back(x, y);
            } else if (dots_grid_is_object(cell, 1, PieceClass::box) && cell->o->ob &&
                       cell->o->ob->t == piece::dot) {
                // Only a box whose inner dot still lives takes part.
                const auto* box = engine::runtime().find_as<o_dots_gravity_box>(cell->o->i);
                if (box && engine::runtime().find_as<o_dots_dot>(box->inner_piece))
                    cells.emplace_back(x, y);
            }
        }
    std::vector<std::pair<int, int>> shuffled = cells;
    engine::random_shuffle(shuffled);
    const int n = static_cast<int>(cells.size());
    // Entry p of the ordered list is paired with entry p of the shuffled one, so a cell may meet
    // itself: A, B, C shuffled to C, B, A gives the calls A-C, B-B, C-A.
    for (int p = 0; p < n; ++p) {
        const auto [x1, y1] = cells[static_cast<size_t>(p)];
        const auto [x2, y2] = shuffled[static_cast<size_t>(p)];
        dots_obj_swap(x1, y1, x2, y2, n, p);
    }
}

}  // namespace tolvane
