// The puzzle's sprite settings object: it fills the sound table on creation and, in debug mode,
// lays out the sound variant buttons. The board itself comes with the puzzle.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_sprite_settings : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
};

// The board controller of a level being played.
class o_dots_core : public engine::Instance {};

// True while a level is being played.
bool is_in_mini_game();

}  // namespace tolvane
