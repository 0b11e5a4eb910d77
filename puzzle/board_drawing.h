// The board's background: the cell tiles chosen from each cell's neighbours, kept in a view-sized
// surface, with a soft shadow blurred from them at half size, over a flat backdrop. The board object
// draws it first each frame, composed front to back so that each later layer shows only where the
// earlier ones left the frame clear. Over it the board draws the pieces that have no drawing of their
// own (fire spawners, charge bombs, portals and fires), a flow texture scrolling inside each.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "puzzle/board_cell.h"

namespace tolvane::engine {
class Graphics;
}

namespace tolvane {

class o_dots_core;

// The 47 normalised 8-neighbour masks in the order of their tile images.
extern const std::array<int, 47> autotile_masks;

// The surfaces at -4 (none yet) and the mask list built; first thing in the board object's creation.
void dots_autotile_init(o_dots_core& core);
// Frees the surfaces and the mask list (the board object's destroy).
void dots_autotile_free(o_dots_core& core);
// An 8-neighbour mask with its corner bits k (odd) kept only where both sides k - 1 and k + 1 (mod 8)
// are set: a corner without both its sides does not change the tile.
int dots_autotile_normalise(int mask);
// The image of eight 0/1 neighbour entries (entry i weighs 2^i): the position of 255 minus their sum,
// normalised, in the mask list. Stops on an array that is not eight entries long.
int dots_autotile_get_image_index(std::span<const int> neighbor_mask);

// A cell of the board counts as a tile when it is on the board and not a space; a cell whose record is
// missing (emptied for a moment in play) counts. Off the board is no tile.
bool dots_autotile_is_tile(const BoardGrid& grid, int x, int y);
// The four orthogonal neighbours that are tiles: up 1, right 2, down 4, left 8.
int dots_autotile_side_mask(const BoardGrid& grid, int x, int y);
// One drawn sprite frame of the tile layer, in cell units (for tests and the drawing alike).
struct TileDraw {
    enum Kind { tile, corner_filler, space_corner };
    Kind kind;
    int frame;
    int x, y;  // the cell
};
// What the tile layer draws, cell by cell, row by row from the top.
std::vector<TileDraw> dots_autotile_tile_draws(const BoardGrid& grid);

// Builds the tile layer and the shadow when missing and draws both (steps of the board frame).
void dots_autotile_draw_tiles(o_dots_core& core);
// The whole board background of a frame, the board's own pieces with their flow, and the debug overlay
// of spawn values.
void dots_board_draw(o_dots_core& core);
// The line of diagnostics a macOS build shows over the board: the running tweens, the colour-hit
// button's scale and the turn-flow stage.
std::string dots_board_gui_text(const o_dots_core& core);
void dots_board_draw_gui(const o_dots_core& core);
// The backdrop behind the tiles: light grey, darker with the level editor's grey mode on.
int dots_board_backdrop_colour();

}  // namespace tolvane
