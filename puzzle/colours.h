// Dot colours: the colour table with its palette variants, the pacman goal colours, the random pick of
// an allowed colour and the generator that colours refilled dots from their neighbours.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace tolvane {

// The colour keys, in the colour table's order.
extern const std::string colour_keys[5];

// The value of a colour key in the colour table; white for a key it lacks.
int colour_of(const std::string& key);

// Fills the colour table for variant 0, 1 or 2; another number keeps the values (variant 1 on the
// first fill, so the table is never empty); rebuilds the pacman maps.
void dots_dot_colors_init(int variant);
// The pacman goal key of a colour key; "" when none.
std::string dots_pacman_get_type_by_color(const std::string& key);
// The colour index of a key in dots_colors_list, -1 for any other value.
int dots_color_index(const std::string& key);

// Whether a colour may be generated now: switched on in "enable" and with a bag weight above 0 at the
// free-cell count.
bool dots_color_is_allowed(const std::string& key, double number_of_free_cells);
// A uniformly chosen allowed colour other than the excluded one. With nothing else allowed the
// exclusion is dropped; with no colour allowed at all the first colour switched on (else "r") is
// given and one content error is logged per level.
std::string dots_dot_random_color(const std::optional<std::string>& excluding_color = std::nullopt);

using NeighbourMask = std::array<int, 5>;
// Bits 2 to 256 clockwise from above, per colour index; per-turn dots and unknown colours are left out.
NeighbourMask dots_dot_calc_neighbor_mask(int X, int Y);
// The colour of a new dot from its neighbour mask and the free-cell count.
std::string dots_dot_generate_color(const NeighbourMask& mask, double number_of_free_cells);

// What the generator reads of the level at one free-cell count: the allowed colours and the two ratios
// in force (the reduced ones while a colour is barred). A refill reads them once for all its dots.
struct ColourGeneration {
    std::array<bool, 5> allowed{};
    double link_ratio = 0;
    double square_ratio = 0;
};
ColourGeneration dots_color_generation_read(double number_of_free_cells);
std::string dots_dot_generate_color(const NeighbourMask& mask, const ColourGeneration& generation);

// The fallback colour of a level with no allowed colour, and the once-per-level note of it.
std::string dots_color_fallback();
void dots_color_fallback_reset();

}  // namespace tolvane
