// What the board shows over its pieces: the chain line under the finger and the label layer (the
// pieces' numbers, the colour hit's flash, the header, the goal strip, the turn counter and the
// booster bar).
#pragma once

#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane::engine {
class Graphics;
}

namespace tolvane {

class o_dots_core;
class o_dots_piece;

// The line through the chain's pieces in the chain colour, and on to the finger while the chain is open.
class o_layer_chain_line : public engine::Instance {
  public:
    void on_draw() override;
};

// The board's background (board_drawing.h), between the phone's screens and the pieces: the level covers
// whatever tab it was started from.
class o_layer_board_back : public engine::Instance {
  public:
    void on_draw() override;
    void on_draw_gui() override;
};

// The frame of the moves caption for the language in force: its place in "en", "ru", "de", "fr", or 0
// when the sprite has no such frame.
int dots_moves_sprite_index();
// The x of goal `index` of `count` in the goal strip: 400 px shared, centred on the view.
double dots_goal_strip_x(int index, int count);
// One frame of the strip's fading: a reached goal loses 0.3 of its opacity a frame.
void dots_goal_strip_fade(o_dots_core& core);
// The turn counter's warning, switched at each turn advance: on, with its pulse every 2 s, from 5 turns
// left; off with the scale back at 1 above that.
void dots_turns_counter_update(o_dots_core& core);
// The chain's pieces the line joins, in order.
std::vector<o_dots_piece*> dots_chain_line_pieces(const o_dots_core& core);
// The booster bar, drawn by the label layer (boosters.cpp).
void dots_booster_bar_draw(engine::Graphics& gfx, o_dots_core& core);

}  // namespace tolvane
