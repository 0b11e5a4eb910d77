/*
 * Finds the two-piece moves a board offers and repairs a board that offers none. The pair lists
 * and the yes-or-no test share one search, each_pair, and differ in the filter they give it and in
 * when they stop it; the square list walks the board itself with the same cell test. The repair
 * takes turns between shuffling and recolouring and asks the search again after each change, so
 * that it stops as soon as a move appears. The searches read the grid without changing it, and
 * their answers hold until the board next changes.
 */
#include "puzzle/moves.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/free_cells.h"
#include "puzzle/level_end.h"
#include "puzzle/movement.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"
#include "shell/pop_up_window.h"

namespace tolvane {

namespace {

// What the search needs to know of one cell. A null piece means the cell takes no part, and colour
// is then null too, so piece must be tested before colour is read.
struct Chainable {
    const o_dots_piece* piece = nullptr;
    const std::string* colour = nullptr;
    bool chained = false;
};

// The chainable piece of a cell that takes part in moves (active), if any.
Chainable chainable_at(const o_dots_core& core, int x, int y) {
    const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
    if (!cell || !dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
        return {};
    const auto* p = piece_find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
    const std::string* colour = p ? p->selectable_colour() : nullptr;
    if (!p || !colour || !p->is_active)
        return {};
    // A chained piece is still handed back: it may be the second of a pair, and the searches
    // refuse it as the first.
    return {p, colour, dots_grid_is_chain(cell) != engine::noone};
}

bool is_pacman(const Chainable& c) {
    return dynamic_cast<const o_dots_pacman*>(c.piece) != nullptr;
}

// Every pair the search finds, in its order (rows from the top, each from the left; the neighbours
// left, above, below and right), handed to `take` until it answers false. Each cell is read once, when
// first looked at.
template <class Keep, class Take>
void each_pair(Keep keep, Take take) {
    const o_dots_core* core = dots_core();
    if (!core)
        return;
    const int w = core->level_width, h = core->level_height;
    // Sized once and not grown afterwards, so the reference to the first cell stays valid while a
    // neighbour is read into its own slot.
    std::vector<Chainable> cells(static_cast<size_t>(std::max(w * h, 0)));
    std::vector<bool> read(cells.size(), false);
    const auto at = [&](int x, int y) -> const Chainable& {
        // On a board 8 wide the cell (3, 2) has the index 3 + 2 * 8 = 19.
        const size_t i = static_cast<size_t>(x + y * w);
        if (!read[i]) {
            cells[i] = chainable_at(*core, x, y);
            read[i] = true;
        }
        return cells[i];
    };
    static constexpr std::array<std::array<int, 2>, 4> around = {{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Chainable& first = at(x, y);
            if (!first.piece || first.chained)
                continue;
            // Two free pieces side by side are found twice, once from each end; a free and a
            // chained one are found once, from the free end.
            for (const auto& [dx, dy] : around) {
                const int nx = x + dx, ny = y + dy;
                // This must come before the lookup: on a board 8 wide, (-1, 1) would give index 7,
                // the last cell of the row above.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const Chainable& second = at(nx, ny);
                if (second.piece && *second.colour == *first.colour && keep(first, second) &&
                    !take(MovePair{x, y, nx, ny}))
                    return;
            }
        }
}

template <class Keep>
std::vector<MovePair> pairs(Keep keep) {
    std::vector<MovePair> out;
    each_pair(keep, [&](const MovePair& pair) {
        out.push_back(pair);
        return true;
    });
    return out;
}

void no_moves_pop_up(o_dots_core& core) {
    const auto text = [](const char* key) { return language_interface_get_string(key); };
    const Value ok = Value::array({"dots_go_to_editor", 1, core.extra_turns_count == 0});
    // Leaving is decided: no loss pop-up may queue behind this one.
    core.is_end_game = true;
    core.is_no_moves_end = true;
    engine::runtime().with_instance(core.id(), [&](engine::Instance&) {
        ui_show_pop_up(text("%game_loose_no_available_turns_caption%"), text("%game_loose_no_available_turns_body%"),
                       Value::array({Value::array({text("%pop_up_ok%"), 4, ok})}));
    });
}

void recolour(o_dots_core& core) {
    for (int x = 0; x < core.level_width; ++x)
        for (int y = 0; y < core.level_height; ++y) {
            board_cell* cell = grid_cell(core.grid_of_objects, x, y);
            if (!cell || !dots_grid_is_object(cell, 1, PieceClass::dot) || cell->o->c == std::optional<std::string>("rnd"))
                continue;
            auto* dot = engine::runtime().find_as<o_dots_dot>(cell->o->i);
            if (!dot || !dot->is_active)
                continue;
            // The draw does not look at the neighbours, so a recoloured board may still have no
            // move; the caller tests again.
            const std::string colour = dots_dot_random_color();
            // The record, the colour, its index and the booster's colour change together, so that
            // the grid and the piece keep telling the same.
            cell->o->c = colour;
            dot->color = colour;
            dot->color_ind = dots_color_index(colour);
            dot->booster_hit_color = colour;
        }
}

}  // namespace

std::vector<MovePair> dots_get_list_of_available_turns() {
    return pairs([](const Chainable&, const Chainable&) { return true; });
}

std::vector<MovePair> dots_get_list_of_damage_chain_turns() {
    // The search does not start from a chained piece, so testing the second is enough.
    return pairs([](const Chainable&, const Chainable& second) { return second.chained; });
}

std::vector<MovePair> dots_get_list_of_damage_pacman_turns() {
    return pairs([](const Chainable& a, const Chainable& b) { return is_pacman(a) || is_pacman(b); });
}

// Takes each step from a free first piece as one side of a square and tries the blocks on both
// sides of it. Four free pieces of one colour are listed eight times, from four corners in two
// directions; the other three corners may be chained.
std::vector<SquareEntry> dots_get_list_of_available_square() {
    std::vector<SquareEntry> out;
    const o_dots_core* core = dots_core();
    if (!core)
        return out;
    struct Edge {
        int dx, dy;
        std::array<int, 4> first, second;  // corner 3 and 4 offsets of each block
    };
    // From (2, 3) the first edge leads to (3, 3), and its first block adds (3, 2) and (2, 2),
    // which gives the entry 2, 3, 3, 3, 3, 2, 2, 2.
    static constexpr std::array<Edge, 4> edges = {{
        {1, 0, {1, -1, 0, -1}, {1, 1, 0, 1}},
        {0, 1, {-1, 1, -1, 0}, {1, 1, 1, 0}},
        {-1, 0, {-1, -1, 0, -1}, {-1, 1, 0, 1}},
        {0, -1, {-1, -1, -1, 0}, {1, -1, 1, 0}},
    }};
    for (int y = 0; y < core->level_height; ++y)
        for (int x = 0; x < core->level_width; ++x) {
            const Chainable first = chainable_at(*core, x, y);
            if (!first.piece || first.chained)
                continue;
            const auto same = [&](int cx, int cy) {
                const Chainable c = chainable_at(*core, cx, cy);
                return c.piece && *c.colour == *first.colour;
            };
            for (const Edge& e : edges) {
                if (!same(x + e.dx, y + e.dy))
                    continue;
                for (const auto& block : {e.first, e.second})
                    if (same(x + block[0], y + block[1]) && same(x + block[2], y + block[3]))
                        out.push_back({x, y, x + e.dx, y + e.dy, x + block[0], y + block[1], x + block[2],
                                       y + block[3]});
            }
        }
    return out;
}

bool dots_is_new_turn_available() {
    bool found = false;
    each_pair([](const Chainable&, const Chainable&) { return true; },
              [&](const MovePair&) {
                  found = true;
                  // Ends the search at the first pair.
                  return false;
              });
    return found;
}

int dots_check_availability_new_turn(o_dots_core& core, int try_number) {
    int shuffles = 0;
    if (!dots_is_new_turn_available())
        ++core.board_repairs;
    {
        // No frame runs between the shuffles: each piece's last flight is the one made.
        const SwapAnimationBatch flights;
        // The limit is inclusive: from 0 the attempts run 0 to 5, with at most 6 * 26 = 156
        // shuffles. A try_number above 5 skips the loop and leaves the last test alone.
        for (int attempt = try_number; attempt <= repair_last_attempt; ++attempt) {
            // Leaving here also ends the batch, so the gathered flights are made on this way out
            // too.
            if (dots_is_new_turn_available())
                return shuffles;
            for (int n = 0; n < repair_shuffles_per_attempt && !dots_is_new_turn_available(); ++n) {
                log("let's shuffle... " + std::to_string(n) + "/" +
                    std::to_string(repair_shuffles_per_attempt - 1));
                dots_level_shuffle();
                ++shuffles;
            }
            // Recolouring waits until all the shuffles of the attempt have failed. Its result is
            // tested at the start of the next attempt, or after the loop for the last one.
            if (!dots_is_new_turn_available())
                recolour(core);
        }
    }
    // The last recolouring may have made a move: a loss is shown only for a board that has none.
    if (!dots_is_new_turn_available())
        no_moves_pop_up(core);
    return shuffles;
}

}  // namespace tolvane
