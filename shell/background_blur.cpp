#include "shell/background_blur.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "shell/shell.h"

namespace tolvane {

int blur_surface_width() {
    return static_cast<int>(std::ceil(0.75 * view_w));
}

int blur_surface_height() {
    return static_cast<int>(std::ceil(0.75 * view_h));
}

double blur_offset_factor(double strength) {
    return 0.003 * strength * 0.75;
}

namespace {

void free_copies(o_background_blur_controller& blur, engine::Graphics* gfx) {
    for (engine::SurfaceId* surface :
         {&blur.screen_surface, &blur.screen_blur_surface, &blur.screen_blurred_surface}) {
        if (gfx && gfx->surface_exists(*surface))
            gfx->surface_free(*surface);
        *surface = engine::no_asset;
    }
    blur.vertical_pass_strength = -1;
    blur.blurred_strength = -1;
}

}  // namespace

void o_background_blur_controller::release() {
    engine::Graphics* gfx = engine::Graphics::find();
    free_copies(*this, gfx);
    if (gfx && is_offscreen_asked)
        gfx->application_surface_enable(false);
    is_offscreen_asked = false;
}

void o_background_blur_controller::on_step() {
    background_blur_take_request(*this);
    if (blur_progress != 0)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    free_copies(*this, gfx);
    if (!is_pop_up_showed(engine::noone) && screen_blur_surface_is_need_refresh) {
        screen_blur_surface_is_need_refresh = false;
        if (gfx && is_offscreen_asked)
            gfx->application_surface_enable(false);
        is_offscreen_asked = false;
    }
}

void o_background_blur_controller::on_draw_gui() {
    if (blur_progress > 0)
        ui_draw_blur_background(blur_progress);
}

void o_background_blur_controller::on_destroy() {
    release();
}

namespace {

// One pass of the separable blur: `source` drawn stretched to (width, height) with the offset factor
// along one axis.
void blur_pass(engine::Graphics& gfx, engine::ShaderId shader, engine::SurfaceId source, double width,
               double height, float fx, float fy) {
    const bool compiled = gfx.shader_is_compiled(shader);
    if (compiled) {
        gfx.shader_set(shader);
        gfx.shader_set_uniform_f(gfx.shader_get_uniform(shader, "u_OffsetFactor"), fx, fy, 0);
    }
    gfx.draw_surface_stretched(source, 0, 0, width, height);
    if (compiled)
        gfx.shader_reset();
}

}  // namespace

void ui_draw_blur_background(double strength) {
    engine::Runtime& rt = engine::runtime();
    engine::Graphics* drawing = engine::Graphics::find();
    o_background_blur_controller* blur = rt.first<o_background_blur_controller>();
    // A slide owns the screen while it runs: no copy is taken under it.
    if (!drawing || !blur || !rt.exists_kind<o_transition_controller_universal>() ||
        is_ui_transition_in_progress())
        return;
    engine::Graphics& gfx = *drawing;
    const int w = blur_surface_width();
    const int h = blur_surface_height();
    const double b = blur_offset_factor(strength);
    const engine::SurfaceId frame = gfx.application_surface();
    const bool offscreen = gfx.application_surface_is_enabled() && gfx.surface_exists(frame);

    gfx.draw_set_colour(engine::c_white);
    gfx.draw_set_alpha(1);
    if (!gfx.surface_exists(blur->screen_surface)) {
        // The copy is taken from the off-screen frame: the first frame switches the world layer there,
        // the next copies it. A copy that was lost is taken again the same way.
        if (!offscreen) {
            if (!gfx.application_surface_is_enabled()) {
                gfx.application_surface_enable(true);
                blur->is_offscreen_asked = true;
            }
            return;
        }
        blur->screen_surface = gfx.surface_create(w, h);
        blur->vertical_pass_strength = -1;
        if (gfx.surface_set_target(blur->screen_surface)) {
            gfx.draw_clear_alpha(engine::c_black, 0);
            gfx.draw_surface_stretched(frame, 0, 0, w, h);
            gfx.surface_reset_target();
        }
        if (!screen_blur_surface_is_need_refresh && blur->is_offscreen_asked) {
            gfx.application_surface_enable(false);
            blur->is_offscreen_asked = false;
        }
        return;
    }
    if (!gfx.surface_exists(blur->screen_blur_surface)) {
        blur->screen_blur_surface = gfx.surface_create(w, h);
        blur->vertical_pass_strength = -1;
    }
    if (screen_blur_surface_is_need_refresh && offscreen && gfx.surface_set_target(blur->screen_surface)) {
        gfx.draw_surface_stretched(frame, 0, 0, w, h);
        gfx.surface_reset_target();
        blur->vertical_pass_strength = -1;
    }
    const engine::ShaderId shader = gfx.shader_find("glsl_blur");
    // The vertical pass depends only on the copy and the strength: kept while neither changes.
    if (blur->vertical_pass_strength != strength && gfx.surface_set_target(blur->screen_blur_surface)) {
        gfx.draw_clear_alpha(engine::c_black, 0);
        blur_pass(gfx, shader, blur->screen_surface, w, h, 0, static_cast<float>(b * screen_ratio));
        gfx.surface_reset_target();
        // Kept only when it was really blurred: a shader still compiling leaves it to be drawn again.
        blur->vertical_pass_strength = gfx.shader_is_compiled(shader) ? strength : -1;
        blur->blurred_strength = -1;
        ++blur->vertical_passes;
    }
    // The second pass is drawn at the port's size, pixel for pixel where the screen shows it, and kept;
    // the copy is opaque, so copying it over the screen gives what drawing the pass there would.
    const int port_w = std::max(rt.port.width, 1), port_h = std::max(rt.port.height, 1);
    if (gfx.surface_exists(blur->screen_blurred_surface) &&
        (gfx.surface_get_width(blur->screen_blurred_surface) != port_w ||
         gfx.surface_get_height(blur->screen_blurred_surface) != port_h)) {
        gfx.surface_free(blur->screen_blurred_surface);
    }
    if (!gfx.surface_exists(blur->screen_blurred_surface)) {
        blur->screen_blurred_surface = gfx.surface_create(port_w, port_h);
        blur->blurred_strength = -1;
    }
    if (blur->blurred_strength != strength && gfx.surface_set_target(blur->screen_blurred_surface)) {
        gfx.draw_clear_alpha(engine::c_black, 0);
        blur_pass(gfx, shader, blur->screen_blur_surface, port_w, port_h, static_cast<float>(b), 0);
        gfx.surface_reset_target();
        blur->blurred_strength = blur->vertical_pass_strength == strength ? strength : -1;
        ++blur->second_passes;
    }
    const bool copy = gfx.surface_exists(blur->screen_blurred_surface);
    // Only a copy drawn whole at this strength is known to be opaque (one left while a shader compiles
    // is not cleared under).
    if (copy && blur->blurred_strength == strength && blur->clears_under_copy && rt.gui_width == view_w &&
        rt.gui_height == view_h)
        gfx.draw_clear_alpha(engine::c_black, 1);
    gfx.set_colour_write(true, true, true, false);
    if (copy)
        gfx.draw_surface_stretched(blur->screen_blurred_surface, 0, 0, view_w, view_h);
    else
        blur_pass(gfx, shader, blur->screen_blur_surface, view_w, view_h, static_cast<float>(b), 0);
    gfx.set_colour_write(true, true, true, true);
}

}  // namespace tolvane
