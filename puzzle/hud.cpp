#include "puzzle/hud.h"

#include <array>
#include <string>

#include "engine/gfx/graphics.h"
#include "localisation/language.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

int dots_moves_sprite_index() {
    static constexpr std::array<const char*, 4> codes = {"en", "ru", "de", "fr"};
    const std::string& code = language_get_language_code();
    int index = 0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i])
            index = static_cast<int>(i);
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::SpriteId sprite = dots_sprite_id("s_ui_moves");
    const int frames = gfx && gfx->sprite_exists(sprite) ? gfx->sprite_get_number(sprite) : 0;
    return index < frames ? index : 0;
}

void o_layer_chain_line::on_draw() {}

}  // namespace tolvane
