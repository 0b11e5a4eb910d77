#include "shell/avatar.h"

#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"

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

void ui_draw_grain_portrait(int sprite, int frame, double left, double top, double side) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !gfx->sprite_exists(sprite) || side <= 0)
        return;
    const engine::ShaderId grain = gfx->shader_find("glsl_avatar_cricle_with_grain_2");
    const bool shaded = gfx->shader_is_compiled(grain);
    if (shaded) {
        gfx->shader_set(grain);
        const int stage = gfx->shader_get_sampler_index(grain, "u_sNoiseRGB");
        const engine::SpriteId noise = gfx->sprite_find("s_noise_rgb");
        if (stage >= 0 && gfx->sprite_exists(noise)) {
            gfx->texture_set_stage(stage, gfx->sprite_get_texture(noise, 0));
            gfx->texture_set_stage_repeat(stage, true);
        }
        // The running time in microseconds over 60 000, counted in frames so that a run replays exactly.
        const double microseconds =
            static_cast<double>(engine::runtime().frame()) * 1e6 / engine::frames_per_second;
        gfx->shader_set_uniform_f(gfx->shader_get_uniform(grain, "u_vParams"),
                                  static_cast<float>(microseconds / 60000), static_cast<float>(1 / side));
    }
    gfx->draw_set_alpha(1);
    gfx->draw_sprite_stretched_ext(sprite, frame, left, top, side, side, engine::c_white, 1);
    if (shaded)
        gfx->shader_reset();
}

}  // namespace tolvane
