#include "shell/avatar.h"

#include "engine/gfx/graphics.h"

namespace tolvane {

void ui_draw_avatar(int sprite, int frame, double x, double y, double width, double height,
                    engine::Colour blend, engine::Colour background, double opacity, bool use_shader) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !gfx->sprite_exists(sprite))
        return;
    if (use_shader) {
        const engine::ShaderId circle = gfx->shader_find("glsl_avatar_circle");
        if (gfx->shader_is_compiled(circle)) {
            gfx->shader_set(circle);
            gfx->draw_sprite_stretched_ext(sprite, frame, x, y, width, height, blend, opacity);
            gfx->shader_reset();
            return;
        }
    }
    // Without the shader the corners outside the circle are painted over in the colour behind, which
    // looks round wherever that background is plain. A missing mask leaves the portrait square.
    gfx->draw_sprite_stretched_ext(sprite, frame, x, y, width, height, blend, opacity);
    gfx->draw_sprite_stretched_ext(gfx->sprite_find("s_avatar_mask"), 0, x, y, width, height, background,
                                   opacity);
}

}  // namespace tolvane
