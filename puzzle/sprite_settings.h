// The puzzle's sprite settings object: it fills the sound table on creation, sets the palette variant
// and, in debug mode, lays out the sound variant buttons. It also keeps the table of the pieces' sprites.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "puzzle/dots_core.h"

namespace tolvane {

class o_dots_sprite_settings : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
};

// A row of the sprite table: its debug label, the type code (or -1 and the name it is looked up by),
// the sprite variants and the chosen one.
struct SpriteRow {
    std::string label;
    int code = -1;
    std::string name;
    std::vector<std::string> variants;
    int chosen = 0;
};
// The 23 rows, and the chosen sprite of each by type code.
extern std::vector<SpriteRow> sprites_array;
extern std::array<std::string, 33> sprites_array_fast;
void dots_sprites_table_init();

// The sprite name of a piece kind by type code (or "powder_shield", "chameleon", which name their own
// sprites). A code without a row answers a placeholder that shows, and is logged once; 0 (no piece) and
// a key that is not a number answer "".
std::string dots_get_sprite(int type);
std::string dots_get_sprite(const std::string& key);
std::string dots_get_sprite_fast(int type);
std::string dots_get_sprite_fast(const std::string& key);
// The drawing layer's handle of a sprite name, looked up once; no_asset without a drawing layer or
// when the sprite is not there (it then draws nothing).
engine::SpriteId dots_sprite_id(const std::string& name);

}  // namespace tolvane
