// The puzzle's sprite settings object: it fills the sound table on creation, sets the palette variant
// and, in debug mode, lays out the sound variant buttons. It also keeps the table of the pieces' sprites.
#pragma once

#include <string>

#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "puzzle/dots_core.h"

namespace tolvane {

class o_dots_sprite_settings : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
};

// The sprite name of a piece kind by type code (or "powder_shield", "chameleon", which name their own
// sprites); "" for a kind the table has no picture for.
std::string dots_get_sprite(int type);
std::string dots_get_sprite(const std::string& key);
// The drawing layer's handle of a sprite name, looked up once; no_asset without a drawing layer or
// when the sprite is not there (it then draws nothing).
engine::SpriteId dots_sprite_id(const std::string& name);

}  // namespace tolvane
