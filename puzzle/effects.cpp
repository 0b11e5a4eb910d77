#include "puzzle/effects.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

void dots_shrink_away(engine::Instance& instance, double seconds) {
    engine::Instance* self = &instance;
    engine::tween(instance)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(seconds)
        .on_complete([self] { engine::runtime().destroy(self); })
        .start();
}

namespace {

void draw_strip(const char* name, double frame, const engine::Instance& self, int colour) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::SpriteId sprite = dots_sprite_id(name);
    if (!gfx->sprite_exists(sprite))
        return;
    const int frames = gfx->sprite_get_number(sprite);
    const double clamped = std::clamp(std::floor(frame), 0.0, static_cast<double>(std::max(frames - 1, 0)));
    gfx->draw_sprite_ext(sprite, clamped, self.x, self.y, self.image_xscale, self.image_yscale,
                         self.image_angle, static_cast<engine::Colour>(colour), self.image_alpha);
}

// The strip's length in frames; a missing strip counts as one frame so its effect still ends.
int strip_length(const char* name) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return 1;
    const engine::SpriteId sprite = dots_sprite_id(name);
    return gfx->sprite_exists(sprite) ? std::max(gfx->sprite_get_number(sprite), 1) : 1;
}

}  // namespace

void o_effect_select_dot::on_create() {
    image_xscale = image_yscale = 0.35;
    image_alpha = 0.8;
    grow_ = engine::tween(*this)
                .to(&engine::Instance::image_xscale, 1)
                .to(&engine::Instance::image_yscale, 1)
                .to(&engine::Instance::image_alpha, 0)
                .over(0.8)
                .on_complete([this] { engine::runtime().destroy(this); })
                .start();
}

void o_effect_select_dot::on_step() {
    if (shrinking_ || engine::runtime().exists(parent_dot))
        return;
    shrinking_ = true;
    engine::Tweener::current().discard(grow_);
    dots_shrink_away(*this);
}

void o_effect_select_dot::on_draw() {
    draw_strip("s_effect_select_dot", 0, *this, colour);
}

void o_effect_blowing_up::animation_start_delay(double seconds) {
    delay_frames_ = static_cast<int>(std::lround(seconds * 60));
}

void o_effect_blowing_up::on_step() {
    if (delay_frames_ > 0) {
        --delay_frames_;
        return;
    }
    ++frames_played_;
    const double shown = frames_played_ * frames_per_second / 60;
    if (shown >= strip_length("s_effect_blowing_up"))
        engine::runtime().destroy(this);
}

void o_effect_blowing_up::on_draw() {
    if (delay_frames_ > 0)
        return;
    draw_strip("s_effect_blowing_up", frames_played_ * frames_per_second / 60, *this, 0xFFFFFF);
}

o_layer_labels& dots_layer_labels() {
    engine::Runtime& rt = engine::runtime();
    if (auto* layer = rt.first<o_layer_labels>())
        return *layer;
    // The controller makes the layer; a board without one (a test of pieces alone) gets its own.
    return *rt.create<o_layer_labels>(0, 0, -30);
}

}  // namespace tolvane
