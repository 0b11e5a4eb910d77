// The overlays and the standing pieces under or over a cell's piece: chains, dead pixels, powder,
// iceblocks and portals.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_chain : public o_dots_piece {
  public:
    void delete_own_record() override;
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;
    // The single chain, and the crossing one at `image_yscale` of its alpha.
    void on_draw() override;
};

class o_dots_dead_pixel : public o_dots_piece {
  public:
    // At the cell's size, unturned, in its blend colour.
    void on_draw() override;
};

class o_dots_powder : public o_dots_piece {
  public:
    // Stretched over its cell square.
    void on_draw() override;
};

class o_dots_iceblock : public o_dots_piece {
  public:
    // At 0 hit points it narrows away, counting once, and leaves with its record.
    void on_step() override;
    void on_draw() override;
};

// Portals, fires, fire spawners and charge bombs are drawn by the board (board_drawing.cpp), their flow
// textures scrolling inside them.
class o_dots_portal : public o_dots_piece {
  public:
    void on_draw() override {}
    int number = 0;
    bool is_in = true;
};

// The iceblock under the piece's cell loses a hit point, never below 0; at 0 it leaves by its own step.
void dots_iceblock_destroy(const o_dots_piece& piece);
// The turn advance's part for the overlays: a dot on a dead pixel changes colour, and a dot on powder not
// hit in the turn regrows its shield.
void dots_overlay_dots_next_turn();

}  // namespace tolvane
