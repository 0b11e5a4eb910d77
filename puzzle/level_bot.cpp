#include "puzzle/level_bot.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/tutorial.h"

namespace tolvane {

namespace {

using Cell = std::pair<int, int>;
constexpr std::array<Cell, 4> around = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
// The search stops after this many paths, so a board of one colour stays quick.
constexpr int search_budget = 20000;

struct Board {
    int w = 0, h = 0;
    std::vector<const std::string*> colour;  // of a chainable, active piece; nullptr otherwise
    std::vector<bool> chained;
    const std::string* at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? nullptr : colour[static_cast<size_t>(x * h + y)];
    }
};

Board read_board(const o_dots_core& core) {
    Board b{core.level_width, core.level_height, {}, {}};
    engine::Runtime& rt = engine::runtime();
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y) {
            const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
            const std::string* colour = nullptr;
            if (dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
                if (const auto* p = rt.find_as<o_dots_piece>(dots_grid_get_obj_id(cell)); p && p->is_active)
                    colour = p->selectable_colour();
            b.colour.push_back(colour);
            b.chained.push_back(dots_grid_is_chain(cell) != engine::noone);
        }
    return b;
}

double open_need(const std::string& key) {
    const double target = dots_goal_get(key);
    return target > 0 ? std::max(0.0, target - dots_goal_peek_progress(key)) : 0;
}

double score_of(const Board& b, const std::vector<Cell>& path, bool closed) {
    const std::string& colour = *b.at(path.front().first, path.front().second);
    double pieces = static_cast<double>(path.size()) - (closed ? 1 : 0);
    if (closed) {
        pieces = 0;
        for (const std::string* c : b.colour)
            pieces += c && *c == colour ? 1 : 0;
        pieces += 2;  // what the square bombs may take
    }
    const double need = open_need(colour);
    double score = need > 0 ? std::min(pieces, need) * 10 + pieces : pieces * 0.1;
    if (open_need("14") > 0)
        for (const Cell& c : path)
            for (const Cell& d : around) {
                const board_cell* cell = grid_cell(dots_core()->grid_of_objects, c.first + d.first, c.second + d.second);
                if (dots_grid_is_object(cell, 1, PieceClass::stone))
                    score += 5;
            }
    return score;
}

void search(const Board& b, std::vector<Cell>& path, std::vector<bool>& used, BotMove& best, int& budget,
            bool loops_only) {
    if (--budget < 0)
        return;
    const auto [x, y] = path.back();
    const std::string& colour = *b.at(x, y);
    for (const Cell& d : around) {
        const int nx = x + d.first, ny = y + d.second;
        const std::string* c = b.at(nx, ny);
        if (!c || *c != colour)
            continue;
        const size_t index = static_cast<size_t>(nx * b.h + ny);
        if (used[index]) {
            if (path.size() >= 4 && Cell{nx, ny} == path.front()) {
                path.emplace_back(nx, ny);
                if (const double s = score_of(b, path, true); s > best.score)
                    best = {path, -4, {0, 0}, s};
                path.pop_back();
            }
            continue;
        }
        path.emplace_back(nx, ny);
        used[index] = true;
        if (const double s = loops_only ? 0 : score_of(b, path, false); s > best.score)
            best = {path, -4, {0, 0}, s};
        if (static_cast<int>(path.size()) < bot_longest_chain)
            search(b, path, used, best, budget, loops_only);
        used[index] = false;
        path.pop_back();
    }
}

// A cell the colour hit fires on: a dot or key under no lock or gate (a pacman takes none).
bool takes_colour_hit(const o_dots_core& core, int x, int y) {
    const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
    return dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::key}) &&
           dots_grid_is_lock(cell) == engine::noone && dots_grid_is_close_gate(cell) == engine::noone;
}

}  // namespace

std::optional<BotMove> dots_bot_tutorial_move() {
    const o_dots_tutorial_controller* gate = dots_tutorial_gate();
    if (!gate)
        return std::nullopt;
    BotMove move;
    move.cells = gate->list_of_dots_for_select;
    if (gate->select_type == 1)
        move.cells.push_back(move.cells.front());
    move.score = 1;
    return move;
}

std::optional<BotMove> dots_bot_choose_move(const o_dots_core& core) {
    if (std::optional<BotMove> shown = dots_bot_tutorial_move())
        return shown;
    // Steps 1 and 3 play only closed loops.
    const bool loops_only = dots_tutorial_is_active(1) || dots_tutorial_is_active(3);
    const Board b = read_board(core);
    BotMove best;
    int budget = search_budget;
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y) {
            if (!b.at(x, y) || b.chained[static_cast<size_t>(x * b.h + y)])
                continue;
            std::vector<Cell> path = {{x, y}};
            std::vector<bool> used(b.colour.size(), false);
            used[static_cast<size_t>(x * b.h + y)] = true;
            search(b, path, used, best, budget, loops_only);
        }
    // On the last turn, a colour goal still open after the best chain takes the colour hit, when owned:
    // the colour most short of its goal, on a cell the hit fires on.
    if (dots_remain_turns() <= 1 && player_boosters[2] > 0 && player_is_booster_unlocked[2]) {
        const std::string* chained =
            best.cells.empty() ? nullptr : b.at(best.cells.front().first, best.cells.front().second);
        const bool closed = best.cells.size() >= 5 && best.cells.front() == best.cells.back();
        double chain_pieces = static_cast<double>(best.cells.size());
        if (closed && chained)
            chain_pieces = static_cast<double>(std::count_if(
                b.colour.begin(), b.colour.end(), [&](const std::string* c) { return c && *c == *chained; }));
        const auto short_of = [&](const std::string& colour) {
            return open_need(colour) - (chained && *chained == colour ? chain_pieces : 0);
        };
        std::optional<Cell> target;
        double most = 0;
        for (int x = 0; x < b.w; ++x)
            for (int y = 0; y < b.h; ++y)
                if (const std::string* c = b.at(x, y); c && !b.chained[static_cast<size_t>(x * b.h + y)] &&
                                                       short_of(*c) > most && takes_colour_hit(core, x, y)) {
                    most = short_of(*c);
                    target = Cell{x, y};
                }
        if (target)
            return BotMove{best.cells, 2, *target, best.score};
    }
    if (best.cells.size() < 2)
        return std::nullopt;
    return best;
}

}  // namespace tolvane
