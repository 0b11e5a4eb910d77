// The background blur: a blurred picture of the screen under every modal layer, at the strength the
// layers ask for in each frame (background_blur_set_progress in core/fade/fade.h).
#pragma once

#include "core/fade/fade.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// Created by the start-up at depth -1000 for the whole run.
class o_background_blur_controller : public engine::Instance, public BackgroundBlurState {
  public:
    void on_step() override;
    void on_draw_gui() override;
    void on_destroy() override;

    // The copy of the screen at three quarters of the view in each direction, and that copy after the
    // first (vertical) pass.
    engine::SurfaceId screen_surface = engine::no_asset;
    engine::SurfaceId screen_blur_surface = engine::no_asset;
    // Whether the world layer goes to the off-screen frame because the blur switched it there.
    bool is_offscreen_asked = false;
    // The strength the vertical pass in screen_blur_surface was drawn at, or -1 when it must be drawn
    // again (a new copy or a lost surface); a settled blur over a still copy redoes only the second
    // pass. `vertical_passes` counts the first passes drawn.
    double vertical_pass_strength = -1;
    long vertical_passes = 0;
    // Both passes at the port's size, drawn at `blurred_strength` (-1: to be drawn again): a settled
    // blur over a still copy is this picture copied to the screen. `second_passes` counts them.
    engine::SurfaceId screen_blurred_surface = engine::no_asset;
    double blurred_strength = -1;
    long second_passes = 0;
    // Whether the screen is cleared before that picture is copied over the whole of it: the copy is
    // opaque and replaces every colour under it, so the clear changes nothing shown and lets the
    // drawing layer leave out whatever was drawn under it. Off only to compare pictures.
    bool clears_under_copy = true;

    // Frees the copies and gives the world layer back to the screen when the blur had taken it.
    void release();
};

// The copy's size: ceil(0.75 view_w) × ceil(0.75 view_h).
int blur_surface_width();
int blur_surface_height();
// The blur passes' offset factor for a strength: 0.003 × strength × 0.75.
double blur_offset_factor(double strength);

// Draws the blur at the strength over the whole view; called by the blur controller at the start of
// the GUI pass. It takes the copy of the screen over its first two frames and draws from the third.
void ui_draw_blur_background(double strength);

}  // namespace tolvane
