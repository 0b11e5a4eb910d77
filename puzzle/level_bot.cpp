#include "puzzle/level_bot.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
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
    // What taking the cell's piece in a chain adds beside its colour: ice under it, a flask's mark on
    // it, a key that opens a lock, a pacman to wear down, a goal dot above it that falls one cell nearer
    // the bottom.
    std::vector<double> bonus;
    // What a neighbour's hit is worth on the cell's piece: a stone, a flask, a link or a bin while their
    // goal is open; a fire or a black fire always, for each spreads over a piece a turn while none of it
    // is put out.
    std::vector<double> hit;
    // The search compares colours as small numbers: each cell's index into `tones` (-1 for none), and
    // for each colour what a closed loop of it takes (its pieces and their bonus, summed in cell order)
    // and what its goal still needs.
    std::vector<int> tone;
    std::vector<const std::string*> tones;
    std::vector<double> tone_pieces, tone_bonus, tone_need;
    // Whether any neighbour of the cell is worth a hit (adding the others' nothing changes no score).
    std::vector<char> hit_near;
    const std::string* at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? nullptr : colour[static_cast<size_t>(x * h + y)];
    }
    int tone_at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? -1 : tone[static_cast<size_t>(x * h + y)];
    }
    double hit_at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : hit[static_cast<size_t>(x * h + y)];
    }
};

double open_need(const std::string& key) {
    const double target = dots_goal_get(key);
    return target > 0 ? std::max(0.0, target - dots_goal_peek_progress(key)) : 0;
}

Board read_board(const o_dots_core& core) {
    Board b;
    b.w = core.level_width;
    b.h = core.level_height;
    engine::Runtime& rt = engine::runtime();
    const size_t cells = static_cast<size_t>(b.w * b.h);
    b.bonus.assign(cells, 0);
    b.hit.assign(cells, 0);
    // Both players aim at every goal on the board; the weak one sees fewer of the moves (dots_bot_choose_move).
    const bool ice = open_need("4") > 0, marks = open_need("26") > 0;
    const bool locks = open_need("30") > 0, goal_dots = open_need("9") > 0;
    const bool pacmen = open_need("22") > 0;
    const double stone_hit = open_need("14") > 0 ? 5 : 0;
    const double flask_hit = marks ? 4 : 0, link_hit = open_need("8") > 0 ? 5 : 0;
    const double bin_hit = open_need("28") > 0 ? 4 : 0;
    constexpr double fire_hit = 6;
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y) {
            const size_t index = static_cast<size_t>(x * b.h + y);
            const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
            const std::string* colour = nullptr;
            if (dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
                if (const auto* p = rt.find_as<o_dots_piece>(dots_grid_get_obj_id(cell)); p && p->is_active) {
                    colour = p->selectable_colour();
                    if (const auto* dot = dynamic_cast<const o_dots_dot*>(p); dot && marks && dot->is_flask_effect)
                        b.bonus[index] += 10;
                    if (locks && dots_grid_is_object(cell, 1, PieceClass::key))
                        b.bonus[index] += 15;
                    if (pacmen && dots_grid_is_object(cell, 1, PieceClass::pacman))
                        b.bonus[index] += 12;
                }
            if (ice && dots_grid_is_iceblock(cell))
                b.bonus[index] += 6;
            if (dots_grid_is_object(cell, 1, PieceClass::stone))
                b.hit[index] = stone_hit;
            else if (dots_grid_is_object(cell, 1, PieceClass::flask))
                b.hit[index] = flask_hit;
            else if (dots_grid_is_object(cell, 1, PieceClass::link))
                b.hit[index] = link_hit;
            else if (dots_grid_is_object(cell, 1, PieceClass::fire))
                b.hit[index] = fire_hit;
            else if (const ObjectRecord* o = dots_grid_get_obj(cell); o && o->t == piece::bin)
                b.hit[index] = bin_hit;
            b.colour.push_back(colour);
            b.chained.push_back(dots_grid_is_chain(cell) != engine::noone);
        }
    // A goal dot falls when the cells below it go: each of them taken is worth a step of its fall.
    if (goal_dots)
        for (int x = 0; x < b.w; ++x)
            for (int y = 0; y < b.h; ++y)
                if (dots_grid_is_object(grid_cell(core.grid_of_objects, x, y), 1, PieceClass::goal_dot))
                    for (int below = y + 1; below < b.h; ++below)
                        b.bonus[static_cast<size_t>(x * b.h + below)] += 4;
    b.tone.assign(cells, -1);
    for (size_t i = 0; i < cells; ++i) {
        if (!b.colour[i])
            continue;
        size_t t = 0;
        while (t < b.tones.size() && *b.tones[t] != *b.colour[i])
            ++t;
        if (t == b.tones.size()) {
            b.tones.push_back(b.colour[i]);
            b.tone_pieces.push_back(0);
            b.tone_bonus.push_back(0);
            b.tone_need.push_back(open_need(*b.colour[i]));
        }
        b.tone[i] = static_cast<int>(t);
        b.tone_pieces[t] += 1;
        b.tone_bonus[t] += b.bonus[i];
    }
    b.hit_near.assign(cells, 0);
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y)
            for (const Cell& d : around)
                if (b.hit_at(x + d.first, y + d.second) != 0)
                    b.hit_near[static_cast<size_t>(x * b.h + y)] = 1;
    return b;
}

// `path_bonus` is the bonus of the path's cells summed in path order (the search keeps it as it goes);
// a closed loop takes every piece of its colour instead.
double score_of(const Board& b, const std::vector<Cell>& path, bool closed, double path_bonus) {
    const size_t tone = static_cast<size_t>(b.tone_at(path.front().first, path.front().second));
    double pieces = static_cast<double>(path.size()) - (closed ? 1 : 0);
    double extra = path_bonus;
    if (closed) {
        pieces = b.tone_pieces[tone] + 2;  // what the square bombs may take
        extra = b.tone_bonus[tone];
    }
    const double need = b.tone_need[tone];
    double score = (need > 0 ? std::min(pieces, need) * 10 + pieces : pieces * 0.1) + extra;
    for (const Cell& c : path) {
        if (!b.hit_near[static_cast<size_t>(c.first * b.h + c.second)])
            continue;
        for (const Cell& d : around)
            score += b.hit_at(c.first + d.first, c.second + d.second);
    }
    return score;
}

// The search's limits and what it keeps: the best move, and for the weak player every move it saw.
struct Search {
    BotMove best;
    std::vector<BotMove> seen;
    int budget = search_budget;
    bool loops_only = false;
    size_t longest = bot_longest_chain;
    size_t longest_loop = bot_longest_chain;
    bool keep_seen = false;

    void offer(const std::vector<Cell>& path, double s) {
        if (keep_seen && seen.size() < 4000)
            seen.push_back({path, -4, {0, 0}, s});
        if (s > best.score)
            best = {path, -4, {0, 0}, s};
    }
};

void search(const Board& b, std::vector<Cell>& path, std::vector<bool>& used, Search& state,
            double path_bonus) {
    if (--state.budget < 0)
        return;
    const auto [x, y] = path.back();
    const int tone = b.tone_at(x, y);
    for (const Cell& d : around) {
        const int nx = x + d.first, ny = y + d.second;
        if (b.tone_at(nx, ny) != tone)
            continue;
        const size_t index = static_cast<size_t>(nx * b.h + ny);
        if (used[index]) {
            if (path.size() >= 4 && path.size() <= state.longest_loop && Cell{nx, ny} == path.front()) {
                path.emplace_back(nx, ny);
                state.offer(path, score_of(b, path, true, 0));
                path.pop_back();
            }
            continue;
        }
        path.emplace_back(nx, ny);
        used[index] = true;
        const double bonus = path_bonus + b.bonus[index];
        if (!state.loops_only)
            state.offer(path, score_of(b, path, false, bonus));
        if (path.size() < state.longest)
            search(b, path, used, state, bonus);
        used[index] = false;
        path.pop_back();
    }
}

// A cell the colour hit fires on: a dot or key under no lock or gate (a pacman takes none).
bool takes_colour_hit(const o_dots_core& core, int x, int y) {
    const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
    return dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::key}) && !dots_grid_is_covered(cell);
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

std::optional<BotMove> dots_bot_choose_move(const o_dots_core& core, BotPolicy policy) {
    if (std::optional<BotMove> shown = dots_bot_tutorial_move())
        return shown;
    const bool weak = policy == BotPolicy::weak;
    const Board b = read_board(core);
    Search state;
    // Steps 1 and 3 play only closed loops.
    state.loops_only = dots_tutorial_is_active(1) || dots_tutorial_is_active(3);
    if (weak) {
        // A weak player sees short chains and squares, and does not always take the best of them.
        state.longest = weak_longest_chain;
        state.longest_loop = 4;
        state.keep_seen = true;
    }
    for (int x = 0; x < b.w; ++x)
        for (int y = 0; y < b.h; ++y) {
            if (!b.at(x, y) || b.chained[static_cast<size_t>(x * b.h + y)])
                continue;
            std::vector<Cell> path = {{x, y}};
            std::vector<bool> used(b.colour.size(), false);
            used[static_cast<size_t>(x * b.h + y)] = true;
            search(b, path, used, state, b.bonus[static_cast<size_t>(x * b.h + y)]);
        }
    BotMove& best = state.best;
    if (weak && !state.seen.empty()) {
        // Its own dice, seeded by the game's seed and the turn, so the board's draws stay the game's.
        std::mt19937_64 dice((puzzle_random_seed.value_or(0) + 1) * 0x9E3779B97F4A7C15ULL +
                             static_cast<unsigned long long>(dots_current_turn()));
        if (std::uniform_real_distribution<double>(0, 1)(dice) >= weak_best_share) {
            // Any move it saw worth at least half the best one.
            std::vector<const BotMove*> fair;
            for (const BotMove& m : state.seen)
                if (m.score >= best.score * 0.5)
                    fair.push_back(&m);
            best = *fair[std::uniform_int_distribution<size_t>(0, fair.size() - 1)(dice)];
        }
    }
    // On the last turn, a colour goal still open after the best chain takes the colour hit, when owned:
    // the colour most short of its goal, on a cell the hit fires on.
    if (!weak && dots_remain_turns() <= 1 && player_boosters[2] > 0 && player_is_booster_unlocked[2]) {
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
