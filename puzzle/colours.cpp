/*
 * Keeps the colour table and picks colours for dots, either uniformly or weighted by what lies
 * around the cell. The table is filled first, and the pacman maps are rebuilt from it in the same
 * call, so the two agree. For a refill, the eight neighbours become one bit mask per colour, the
 * level's ratios and allowed colours are read into a small record, and the generator draws from
 * both. Both pickers end in the same fallback when no colour is allowed.
 */
#include "puzzle/colours.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/log.h"
#include "engine/data/random.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/free_cells.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/piece_cast.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"

namespace tolvane {

// The position here is the colour index used by the palettes, the neighbour masks and the allowed
// flags, so reordering the keys means reordering the palette columns too.
const std::string colour_keys[5] = {"r", "g", "b", "y", "p"};

int colour_of(const std::string& key) {
    const auto it = dots_colors.find(key);
    return it == dots_colors.end() ? 0xFFFFFF : it->second;
}

namespace {

// Red sits in the low byte and blue in the high one: rgb(239, 40, 77) gives 0x4D28EF.
constexpr int rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// Per variant, the values of "r", "g", "b", "y", "p".
constexpr int palette[3][5] = {
    {rgb(239, 40, 77), rgb(174, 206, 16), rgb(104, 168, 196), rgb(252, 209, 48), rgb(177, 55, 130)},
    {rgb(222, 68, 88), rgb(158, 168, 104), rgb(107, 140, 193), rgb(255, 208, 73), rgb(181, 117, 167)},
    {rgb(255, 58, 101), rgb(94, 216, 134), rgb(80, 170, 195), rgb(255, 197, 28), rgb(192, 50, 131)},
};
// The level editor's grey mode, whatever the variant.
constexpr int gray_palette[5] = {rgb(134, 51, 51), rgb(75, 115, 55), rgb(69, 94, 158), rgb(252, 209, 48),
                                 rgb(126, 45, 110)};

// Paired with the colour keys by position.
const char* const pacman_keys[5] = {"pacman_red", "pacman_green", "pacman_blue", "pacman_yellow",
                                    "pacman_purple"};

bool fallback_logged = false;

// A list of up to five colour indices, shuffled and chosen from with the same draws as
// engine::random_shuffle and engine::random_choose make on a vector.
struct Picks {
    std::array<int, 5> at{};
    size_t size = 0;
    // There is no bounds check: a list holds five entries, so each colour may be pushed at most
    // once.
    void push(int i) { at[size++] = i; }
    bool empty() const { return size == 0; }
    int front() const { return at[0]; }
    void shuffle() {
        for (size_t i = size; i > 1; --i) {
            const auto j = static_cast<size_t>(engine::random_int(0, static_cast<std::int64_t>(i) - 1));
            std::swap(at[i - 1], at[j]);
        }
    }
    // Needs a non-empty list, as the upper bound of the draw is size - 1.
    int choose() const { return at[static_cast<size_t>(engine::random_int(0, static_cast<std::int64_t>(size) - 1))]; }
};

}  // namespace

void dots_dot_colors_init(int variant) {
    const bool first = dots_colors_list.empty();
    if (first)
        dots_colors_list.assign(std::begin(colour_keys), std::end(colour_keys));
    // -1 marks "keep the present values"; it is chosen only when the list was filled by an earlier
    // call.
    if (variant < 0 || variant > 2) {
        if (!first)
            variant = -1;
        else
            variant = 1;
    }
    if (variant >= 0)
        for (int i = 0; i < 5; ++i)
            dots_colors[dots_colors_list[static_cast<size_t>(i)]] = palette[variant][i];
    // Written after the variant's palette so that grey wins. The grey values then stay in the
    // table until a call with variant 0, 1 or 2 is made with the mode off.
    if (level_editor_world().gray_mode())
        for (int i = 0; i < 5; ++i)
            dots_colors[dots_colors_list[static_cast<size_t>(i)]] = gray_palette[i];
    pacman_colors.clear();
    pacman_colors_codes.clear();
    for (int i = 0; i < 5; ++i) {
        pacman_colors[pacman_keys[i]] = dots_colors[dots_colors_list[static_cast<size_t>(i)]];
        pacman_colors_codes[pacman_keys[i]] = dots_colors_list[static_cast<size_t>(i)];
    }
}

// Matches by colour value rather than by key, so it relies on the pacman maps having been rebuilt
// since the table last changed.
std::string dots_pacman_get_type_by_color(const std::string& key) {
    const auto colour = dots_colors.find(key);
    if (colour == dots_colors.end())
        return {};
    for (const char* pacman_key : pacman_keys)
        if (pacman_colors[pacman_key] == colour->second)
            return pacman_key;
    return {};
}

int dots_color_index(const std::string& key) {
    for (int i = 0; i < 5; ++i)
        if (key == colour_keys[i])
            return i;
    return -1;
}

bool dots_color_is_allowed(const std::string& key, double number_of_free_cells) {
    const auto it = enable_map.find(key);
    if (it == enable_map.end() || !it->second)
        return false;
    // A colour that is switched on still fails here while its weight at this free-cell count is 0,
    // so the answer can change during a level.
    return dots_flexible_ratio_get_value(key, number_of_free_cells) > 0;
}

std::string dots_color_fallback() {
    if (!fallback_logged) {
        fallback_logged = true;
        log_error("level has no allowed colour", dots_get_current_level_string());
    }
    // Bag weights are ignored here, unlike in the allowed test, so a colour with weight 0 can be
    // returned.
    for (const std::string& key : colour_keys) {
        const auto it = enable_map.find(key);
        if (it != enable_map.end() && it->second)
            return key;
    }
    return "r";
}

void dots_color_fallback_reset() {
    fallback_logged = false;
}

std::string dots_dot_random_color(const std::optional<std::string>& excluding_color) {
    const double free = dots_level_request_number_of_free_cells();
    std::vector<std::string> allowed;
    std::vector<std::string> any;
    for (const std::string& key : colour_keys) {
        if (!dots_color_is_allowed(key, free))
            continue;
        any.push_back(key);
        if (!excluding_color || *excluding_color != key)
            allowed.push_back(key);
    }
    // With only "r" allowed and "r" excluded, the first list is empty and the second holds "r", so
    // "r" is returned.
    if (allowed.empty())
        allowed = std::move(any);
    if (allowed.empty())
        return dots_color_fallback();
    return *engine::random_choose(allowed);
}

NeighbourMask dots_dot_calc_neighbor_mask(int X, int Y) {
    NeighbourMask mask{};
    o_dots_core* core = dots_core();
    if (!core)
        return mask;
    static constexpr int offsets[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                          {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    for (int j = 0; j < 8; ++j) {
        // The null test below covers positions that have no cell, so callers may pass cells on the
        // board's edge.
        const board_cell* cell = grid_cell(core->grid_of_objects, X + offsets[j][0], Y + offsets[j][1]);
        // A dot's record (dots_grid_is_object's dot class, asked of the record's type at once).
        if (!cell || !cell->o || (cell->o->t != piece::dot && cell->o->t != piece::flask_marked_dot))
            continue;
        const o_dots_dot* dot = piece_find_as<o_dots_dot>(cell->o->i);
        // A negative index has to be skipped before it is used to address the mask.
        if (!dot || dot->is_rnd_per_turn || dot->color_ind < 0)
            continue;
        // The bits run 2 above, 4, 8 right, 16, 32 below, 64, 128 left, 256. Dots of one colour to
        // the left and below give 128 + 32 = 160.
        mask[static_cast<size_t>(dot->color_ind)] |= 1 << (j + 1);
    }
    return mask;
}

ColourGeneration dots_color_generation_read(double number_of_free_cells) {
    const o_dots_core* core = dots_core();
    // A barred colour selects the reduced ratios but keeps its allowed flag; the generator applies
    // the bar itself. The record should therefore be used while the same bar is in force.
    const bool has_exclusion = core && !core->do_no_generate_color.empty();
    ColourGeneration g;
    g.link_ratio = dots_flexible_ratio_get_value(has_exclusion ? "reduced_link_ratio" : "link_ratio",
                                                 number_of_free_cells);
    g.square_ratio = dots_flexible_ratio_get_value(has_exclusion ? "reduced_square_ratio" : "square_ratio",
                                                   number_of_free_cells);
    for (size_t i = 0; i < 5; ++i)
        g.allowed[i] = dots_color_is_allowed(colour_keys[i], number_of_free_cells);
    return g;
}

std::string dots_dot_generate_color(const NeighbourMask& mask, double number_of_free_cells) {
    return dots_dot_generate_color(mask, dots_color_generation_read(number_of_free_cells));
}

std::string dots_dot_generate_color(const NeighbourMask& mask, const ColourGeneration& generation) {
    const std::string* keys = colour_keys;
    const o_dots_core* core = dots_core();
    const bool has_exclusion = core && !core->do_no_generate_color.empty();
    // The first key only gives the reference something to bind to; it is compared solely when
    // has_exclusion is set.
    const std::string& excluded = has_exclusion ? core->do_no_generate_color : keys[0];
    const double link = generation.link_ratio;
    const double square = generation.square_ratio;
    const auto& allowed = generation.allowed;
    // Colour indices, in the order "r" to "p": at most five each, so the lists live on the stack.
    Picks enabled, line, squares, other;
    const auto gather = [&](bool with_exclusion) {
        for (int i = 0; i < 5; ++i) {
            if (!allowed[static_cast<size_t>(i)] || (with_exclusion && has_exclusion && excluded == keys[i]))
                continue;
            enabled.push(i);
            const int m = mask[static_cast<size_t>(i)];
            // 224 is left, lower left and below; 56 is below, lower right and right: a dot here
            // would complete a two-by-two square. Mask 232 (128 + 64 + 32 + 8) is a square, 40 (32
            // + 8) only a line, and 2, a dot above, counts as neither.
            const bool is_square = (m & 224) == 224 || (m & 56) == 56;
            const bool is_line = (m & (128 | 32 | 8)) != 0;
            if (is_square)
                squares.push(i);
            // A square colour also has a line bit, so it enters both lists and can still be picked
            // as a line when the square roll fails.
            if (is_line)
                line.push(i);
            if (!is_square && !is_line)
                other.push(i);
        }
    };
    gather(true);
    // The second pass cannot overfill the lists, because an empty enabled list means that the
    // first pass pushed nothing.
    if (enabled.empty())  // the exclusion would leave nothing: dropped for this dot
        gather(false);
    if (enabled.empty())
        return dots_color_fallback();
    line.shuffle();
    squares.shuffle();
    other.shuffle();
    // Happens when each enabled colour touches the cell; the final return then still has a colour,
    // even if it forms a link.
    if (other.empty())
        other.push(enabled.choose());
    // The floor of 0.001 keeps a ratio of 0 from passing when the draw is exactly 0.
    const double r1 = std::max(engine::random_real(), 0.001);
    if (r1 <= link) {
        const double r2 = std::max(engine::random_real(), 0.001);
        if (r2 <= square && !squares.empty())
            return keys[squares.front()];
        // Reached when the square roll fails or no square is possible; without a line colour
        // either, control falls through to the unlinked pick.
        if (!line.empty())
            return keys[line.front()];
    }
    return keys[other.front()];
}

}  // namespace tolvane
