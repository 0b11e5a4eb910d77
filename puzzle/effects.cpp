/*
 * Plays the board's short effects, which destroy themselves when done, and finds the labels layer.
 * A selection ring lives on its growing tween and switches to dots_shrink_away when its piece goes
 * first. A blast lives on its animation state, which the step advances and the draw reads.
 */
#include "puzzle/effects.h"

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

// The instance lives on until the tween ends, so its steps still run meanwhile. Callers keep a
// flag, such as shrinking_ or is_destroyed, to avoid starting a second shrink.
void dots_shrink_away(engine::Instance& instance, double seconds) {
    engine::Instance* self = &instance;
    engine::tween(instance)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(seconds)
        .on_complete([self] { engine::runtime().destroy(self); })
        .start();
}

void o_effect_select_dot::on_create() {
    image_xscale = image_yscale = 0.35;
    image_alpha = 0.8;
    // The id is kept so that on_step can stop this tween before its completion destroys the ring.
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
    // Both tweens drive the image scales, so the growing one must go first. The fade stops with
    // it, and the ring shrinks at the opacity it had reached.
    engine::Tweener::current().discard(grow_);
    dots_shrink_away(*this);
}

void o_effect_select_dot::on_draw() {
    if (engine::Graphics* gfx = engine::Graphics::find())
        piece_parts::draw_piece_sprite(*gfx, "s_effect_select_dot", 0, x, y, image_xscale, image_yscale,
                                       image_angle, colour, image_alpha);
}

void o_effect_blowing_up::on_create() {
    animation_event_create(animation, *this, "BlowingUp", "IDLE");
}

void o_effect_blowing_up::animation_start_delay(double seconds) {
    // The qualifier is needed: inside the class the plain name finds the member, which hides the
    // free function.
    tolvane::animation_start_delay(animation, "EXPLOSION", seconds);
}

void o_effect_blowing_up::animation_set_angle(double degrees) {
    tolvane::animation_set_angle(animation, degrees);
}

void o_effect_blowing_up::on_step() {
    animation_event_step(animation);
    // A blast still waiting in "IDLE" does not pass this test, so the delay cannot remove it
    // early.
    if (animation_is_complete(animation, "EXPLOSION"))
        engine::runtime().destroy(this);
}

void o_effect_blowing_up::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::SpriteId sprite = dots_sprite_id(animation.sprite_name);
    if (!gfx || !gfx->sprite_exists(sprite))
        return;
    // The strip is drawn at 128 px a cell.
    const double scale = distance_between_dots * image_xscale / 128;
    // With cells 64 apart and image_xscale 1 the scale is 0.5, so 128 px become 64. image_xscale
    // serves both axes; image_yscale has no effect here.
    gfx->draw_sprite_ext(sprite, animation.current_frame, x, y, scale, scale, animation.angle, engine::c_white,
                         image_alpha);
}

o_layer_labels& dots_layer_labels() {
    engine::Runtime& rt = engine::runtime();
    if (auto* layer = rt.first<o_layer_labels>())
        return *layer;
    // The controller makes the layer; a board without one (a test of pieces alone) gets its own.
    return *rt.create<o_layer_labels>(0, 0, -30);
}

}  // namespace tolvane
