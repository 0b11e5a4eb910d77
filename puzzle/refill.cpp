/*
 * Turns a list of free cells into new pieces and writes them into the grid. Pile kinds go first:
 * for an enabled kind the count on the board is held against its pile, a randomised share of that
 * pile is worked out, and the pieces go to randomly picked places, which leave the list. The
 * places that remain get generated dots. Fractions of a piece stay in pile_frac_map per kind
 * between calls, so a refill depends on the earlier ones as well as on the board.
 */
#include "puzzle/refill.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/free_cells.h"
#include "puzzle/level_prepare.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

// Keeping the fraction lets small percentages add up to whole pieces over several calls. With
// carry 0.4, pile 10, percent 25 and deviation 2, k is 0.4 + 2.7 = 3.1, which gives 3 pieces and a
// carry of 0.1. A deviation that takes the percentage below zero counts as zero, so it can't eat
// into the carry.
RefillShare dots_refill_share(double carry, double pile, double percent, int deviation) {
    const double k = carry + pile * std::max(percent + deviation, 0.0) / 100;
    const double whole = std::floor(k);
    return {static_cast<int>(whole), k - whole};
}

// 7 places divide to 0 and are raised to 1, 16 give 2, and 24 or more give 3.
int dots_refill_repetitions(size_t places) {
    return std::clamp(static_cast<int>(places / 8), 1, 3);
}

namespace {

// The per-turn random dots are ordinary dots told apart by a flag, so they are counted one by one.
// A kind without a branch here counts as 0 and passes the pile test however many stand.
int count_on_board(const std::string& kind) {
    engine::Runtime& rt = engine::runtime();
    if (kind == "9")
        return rt.count<o_dots_goal_dot>();
    if (kind == "14")
        return rt.count<o_dots_stone>();
    if (kind == "rnd_per_turn") {
        int n = 0;
        for (const o_dots_dot* dot : rt.all<o_dots_dot>())
            n += dot->is_rnd_per_turn ? 1 : 0;
        return n;
    }
    if (kind == "12")
        return rt.count<o_dots_fire_2>();
    if (kind == "18")
        return rt.count<o_dots_black_fire>();
    if (kind == "29")
        return rt.count<o_dots_bug>();
    if (kind == "6")
        return rt.count<o_dots_bomb>();
    if (kind == "31")
        return rt.count<o_dots_key>();
    return 0;
}

// Whatever is not tested above the end becomes a key, so a kind added to the list in
// dots_obj_spawn_objects needs a branch both here and in count_on_board.
ObjectRecord new_record(const std::string& kind) {
    if (kind == "9")
        return ObjectRecord(piece::goal_dot);
    if (kind == "14") {
        ObjectRecord r(piece::stone);
        r.h = 1;
        return r;
    }
    if (kind == "rnd_per_turn") {
        ObjectRecord r(piece::dot);
        r.c = "rnd_per_turn";
        return r;
    }
    if (kind == "12")
        return ObjectRecord(piece::fire);
    if (kind == "18")
        return ObjectRecord(piece::black_fire);
    if (kind == "29") {
        ObjectRecord r(piece::countdown);
        r.n = 3;
        r.h = 5;
        return r;
    }
    if (kind == "6") {
        ObjectRecord r(piece::bomb);
        r.h = 3;
        return r;
    }
    ObjectRecord r(piece::key);
    r.c = dots_dot_random_color();
    return r;
}

bool a_lock_stands() {
    for (const o_dots_lock* lock : engine::runtime().all<o_dots_lock>())
        if (!lock->is_destroyed)
            return true;
    return false;
}

// A missing setting reads as 0. For the pile that switches the kind off; for the percentage it
// leaves just the deviation, so at most 5 percent.
double setting_of(const std::optional<NumberMap>& map, const std::string& kind, const char* what) {
    if (map) {
        const auto it = map->find(kind);
        if (it != map->end())
            return it->second;
    }
    // The setting is asked for in each repetition; the set keeps the log to one line per kind and
    // setting.
    if (refill_missing_settings_logged.insert(kind + what).second)
        log_error("refill kind without its setting", kind, what, dots_get_current_level_string());
    return 0;
}

void place_piece(o_dots_core& core, const std::string& kind, int X, int Y) {
    board_cell* cell = grid_cell(core.grid_of_objects, X, Y);
    if (!cell)
        return;
    ObjectRecord record = new_record(kind);
    // The instance is made before the record moves into the cell, because record.i is still needed
    // below to find it and mark a new fire inactive.
    dots_level_create_obj(record, X, Y, true);
    engine::Runtime& rt = engine::runtime();
    if (auto* fire = rt.find_as<o_dots_fire_2>(record.i))
        fire->is_inactive = true;
    if (auto* black = rt.find_as<o_dots_black_fire>(record.i))
        black->is_inactive = true;
    cell->o = std::move(record);
}

}  // namespace

void dots_obj_spawn_objects(CellPlaces places) {
    o_dots_core* core = dots_core();
    if (!core || places.empty())
        return;
    // Taken from the full list, before the pile kinds use places up, so the kinds all get the same
    // number of repetitions.
    const int repetitions = dots_refill_repetitions(places.size());
    // The order is a priority: when places are short, the earlier kinds take them first.
    static const char* const kinds[] = {"9", "14", "rnd_per_turn", "12", "18", "29", "6", "31"};
    for (const char* kind_text : kinds) {
        const std::string kind = kind_text;
        const auto enabled = enable_map.find(kind);
        if (core->is_first_turn || enabled == enable_map.end() || !enabled->second)
            continue;
        for (int rep = 0; rep < repetitions; ++rep) {
            const double pile = setting_of(std::optional<NumberMap>(pile_map), kind, "pile");
            // Counted anew in each repetition, so the pieces placed by the previous one fill the
            // pile too.
            const int count = count_on_board(kind);
            if (!(pile > 0 && count < pile))
                continue;
            // Without a standing lock the key kind ends here, before a deviation is drawn or the
            // carry is changed.
            if (kind == "31" && !a_lock_stands())
                break;
            const int deviation = static_cast<int>(engine::random_int(-5, 5));
            const double percent = setting_of(additional_map, kind, "additional");
            const RefillShare share = dots_refill_share(pile_frac_map[kind], pile, percent, deviation);
            pile_frac_map[kind] = share.carry;
            // The pile is a ceiling: with a pile of 10, 8 standing and a share of 3, room is 2.
            const int room = static_cast<int>(std::min<double>(pile - count, share.pieces));
            for (int i = 0; i < room; ++i) {
                if (places.empty()) {
                    pile_frac_map[kind] += share.pieces;
                    continue;
                }
                const auto pick =
                    static_cast<size_t>(engine::random_int(0, static_cast<long long>(places.size()) - 1));
                const auto [X, Y] = places[pick];
                places.erase(places.begin() + static_cast<std::ptrdiff_t>(pick));
                place_piece(*core, kind, X, Y);
            }
        }
    }
    // Read after the pile kinds are placed and once for the whole batch, so these dots share one
    // set of generation settings.
    const ColourGeneration generation = dots_color_generation_read(dots_level_request_number_of_free_cells());
    // Walks the list from its end. Each dot is in the grid before the next neighbour mask is
    // calculated, so changing the direction or delaying the store changes the colours that come
    // out.
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        const auto [X, Y] = *it;
        board_cell* cell = grid_cell(core->grid_of_objects, X, Y);
        if (!cell)
            continue;
        ObjectRecord record(piece::dot);
        record.c = dots_dot_generate_color(dots_dot_calc_neighbor_mask(X, Y), generation);
        dots_level_create_obj(record, X, Y, true);
        cell->o = std::move(record);
    }
}

}  // namespace tolvane
