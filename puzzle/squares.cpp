/*
 * Finds the pieces that a closed chain surrounds and replaces them with bombs. The first function
 * marks the loop's cells on a scratch board, floods it from outside and collects what stays
 * unmarked; dots_chain_release passes that list of ids straight to the second, which swaps each
 * piece's grid record. Both work on the running controller's grid and do nothing without a
 * controller.
 */
#include "puzzle/squares.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"

namespace tolvane {

std::vector<engine::InstanceId> dots_square_get_internal_dots(const std::vector<engine::InstanceId>& chain) {
    std::vector<engine::InstanceId> enclosed;
    o_dots_core* core = dots_core();
    if (!core || chain.size() < 2)
        return enclosed;
    // The search finds at least the last entry itself, and that case means an open chain. For A B
    // C D E B it stops at the first B, so the loop is C D E B and the lead-in A is left out.
    const auto first = std::find(chain.begin(), chain.end(), chain.back());
    if (first == chain.end() - 1)
        return enclosed;
    // The board with a ring of outside cells around it: 1 marks a loop cell, 2 a reached one.
    const int w = core->level_width + 2, h = core->level_height + 2;
    // The ring adds one cell on each side, so coordinates run from -1 up to and including the
    // level's width and height. A 5 x 4 board takes 7 x 6 = 42 marks, and cell (0, 0) is at index
    // 8.
    std::vector<char> mark(static_cast<size_t>(w * h), 0);
    const auto at = [&](int x, int y) -> char& { return mark[static_cast<size_t>((y + 1) * w + (x + 1))]; };
    for (auto it = first + 1; it != chain.end(); ++it)
        if (const auto* p = piece_find_as<o_dots_piece>(*it))
            at(p->X, p->Y) = 1;
    std::vector<std::pair<int, int>> todo;
    todo.reserve(mark.size());
    todo.emplace_back(-1, -1);
    // Cells are marked when queued, not when taken out, so none is queued twice and the flood
    // ends.
    at(-1, -1) = 2;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < -1 || ny < -1 || nx > core->level_width || ny > core->level_height || at(nx, ny) != 0)
                continue;
            at(nx, ny) = 2;
            todo.emplace_back(nx, ny);
        }
    }
    // Column by column, each from the top.
    for (int x = 0; x < core->level_width; ++x)
        for (int y = 0; y < core->level_height; ++y) {
            // A 0 left here is neither on the loop nor reachable from outside.
            if (at(x, y) != 0)
                continue;
            const board_cell* cell = grid_cell(core->grid_of_objects, x, y);
            if (!dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
                continue;
            auto* piece = piece_find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
            if (!piece)
                continue;
            // The hit lands during the search, so calling this function merely to look changes the
            // board.
            if (piece_find_as<o_dots_pacman>(piece->id()))
                dots_obj_hit(piece, 1);
            else
                enclosed.push_back(piece->id());
        }
    return enclosed;
}

void dots_turn_dots_to_bombs(std::vector<engine::InstanceId> list) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    engine::Runtime& rt = engine::runtime();
    for (engine::InstanceId id : list) {
        auto* piece = rt.find_as<o_dots_piece>(id);
        if (!piece)
            continue;
        board_cell* cell = grid_cell(core->grid_of_objects, piece->X, piece->Y);
        // A chained piece keeps its cell and its record; only the overlay is flagged.
        if (const engine::InstanceId chain = dots_grid_is_chain(cell); chain != engine::noone) {
            if (auto* overlay = rt.find_as<o_dots_piece>(chain))
                overlay->is_hit = 1;
            continue;
        }
        if (!cell || dynamic_cast<o_dots_pacman*>(piece))
            continue;
        piece->hp = 0;
        // Set before the cell gets its new record, which the old piece's death has to leave in
        // place.
        piece->is_delete_from_grid = false;
        ObjectRecord record(piece::bomb);
        // With 0 hit points the bomb is picked up by the explosion stage once the board has
        // settled.
        record.h = 0;
        dots_level_create_obj(record, piece->X, piece->Y, false);
        // The id is taken before the record is moved into the cell, since a moved-from record
        // can't be relied on.
        const engine::InstanceId bomb_id = record.i;
        dots_grid_set_object(cell, std::move(record));
        if (auto* bomb = rt.find_as<o_dots_bomb>(bomb_id))
            bomb->is_square_bomb = true;
    }
}

}  // namespace tolvane
