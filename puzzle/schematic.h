// The schematic of a level: every cell drawn as a square with one still picture per piece and overlay,
// tinted and labelled with its numbers, for the level editor's grid and its save manager's previews.
// Frames taken from record fields are clamped into their sprite's frames (dots_sprite_frame).
#pragma once

#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "puzzle/board_cell.h"

namespace tolvane {

// Draws cell (X, Y) of the grid into the square of side `size` whose top-left corner is
// (shift_x + X × size, shift_y + Y × size). `radius` sizes the black fire's disc; `frame` is the drawing
// object's animation frame counter that makes it pulse.
void dots_level_draw(const BoardGrid& grid, int X, int Y, double shift_x, double shift_y, double size,
                     double radius, bool is_draw_text, double frame = 0);

// Draws a whole level (a decoded level file) into the top-left W x H of the surface (its whole size when
// W or H is 0 or less) and returns it as a new sprite of that size, smoothed, with its origin at the
// top-left; the caller owns the sprite. A save that does not load gives an empty picture, with the fault
// logged.
engine::SpriteId dots_level_generate_preview(const Value& save_map, engine::SurfaceId surface, int preview_w = 0,
                                             int preview_h = 0);
// The same for a level already read.
engine::SpriteId dots_level_generate_preview(const BoardGrid* grid, engine::SurfaceId surface, int preview_w = 0,
                                             int preview_h = 0);

// The preview's cell side and horizontal shift for a preview width and a board.
double dots_level_preview_cell_side(double preview_w, int width, int height);
double dots_level_preview_shift_x(double preview_w, int width, int height);

}  // namespace tolvane
