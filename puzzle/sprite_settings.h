// The puzzle's sprite settings object: it keeps the table of the pieces' sprites, fills the sound table
// on creation and sets the palette variant. It is also a developer's overlay, in debug mode only: a
// white page listing the sprite rows that have variants, a "Color: " button cycling the palette 0, 1, 2
// and the sound rows with variants, scrolled by the wheel and by dragging. The level tab's debug button
// and the level editor's "Sprites" open it; outside debug mode it neither draws nor acts, and it hides
// when debug mode ends.
#pragma once

#include <array>
#include <map>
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
    void on_draw() override;
    void on_destroy() override;

    std::map<std::string, engine::InstanceId> map_of_sprites_buttons;
    engine::InstanceId color_variant_button = engine::noone;
    engine::InstanceId back_button = engine::noone;
    double button_height = 0;
    double sprites_region_y = 0;
    double scroll = 0;
    double scroll_lerp = 0;
    double drag_begin = 0;

  private:
    // Hides the overlay's own buttons (the sound rows' too).
    void hide_buttons();
    // The y of the rows' list end below the colour button and the sprite rows, before scrolling.
    double list_height_ = 0;
};

// Opens the overlay with its list at the top, as the level tab's debug button does.
void dots_sprite_settings_open();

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
// A frame number (a piece's, or one taken from a record field) clamped into a sprite of `frames` frames:
// rounded down, and 0 for one that is not finite.
double dots_sprite_frame(double frame, int frames);

}  // namespace tolvane
