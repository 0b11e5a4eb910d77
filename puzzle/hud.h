// What the board shows over its pieces: the chain line under the finger and the label layer (the
// pieces' numbers, the colour hit's flash, the header, the goal strip, the turn counter and the
// booster bar).
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

// The line through the chain's pieces in the chain colour, and on to the finger while the chain is open.
class o_layer_chain_line : public engine::Instance {
  public:
    void on_draw() override;
};

// The frame of the moves caption for the language in force: its place in "en", "ru", "de", "fr", or 0
// when the sprite has no such frame.
int dots_moves_sprite_index();

}  // namespace tolvane
