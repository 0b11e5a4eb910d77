/*
 * Draws the pieces of the dots board and runs the step logic of those that move, shake, teleport
 * or get collected. The default drawing asks a piece for its sprite, frame, colour and label,
 * while types that need layers or their own sizing replace it whole. The step methods run the
 * shared physics step first and then their own part. Effects that last longer than one step are
 * spread out by tween handles and flags kept in the piece, so each call does a little and returns.
 * Cell records and the running counter come from the core, which may be absent.
 */
#include "puzzle/pieces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio/sound_table.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr int sound_goal_dot_leave = 28;
constexpr double goal_dot_slide_px = 95;

// Uses find rather than operator[], so a lookup of an unknown key does not add it to the map; such
// a key gives white, which leaves a sprite untinted.
int colour_of(const std::string& key) {
    const auto it = dots_colors.find(key);
    return it == dots_colors.end() ? 0xFFFFFF : it->second;
}

// Draws a sprite's frame, clamped into its frames; a missing sprite draws nothing.
void draw_piece_sprite(engine::Graphics& gfx, const std::string& name, double frame, double x, double y,
                       double xscale, double yscale, double angle, int colour, double alpha) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    if (!gfx.sprite_exists(sprite))
        return;
    const int frames = gfx.sprite_get_number(sprite);
    // With 3 frames, 5.7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0 when
    // the sprite reports no frames, as clamp needs its bounds in order.
    const double clamped = std::clamp(std::floor(frame), 0.0, static_cast<double>(std::max(frames - 1, 0)));
    gfx.draw_sprite_ext(sprite, clamped, x, y, xscale, yscale, angle, static_cast<engine::Colour>(colour),
                        alpha);
}

// Outlined text centred on the point: eight black copies around it, then the white one on top. The
// outline offset grows with the scale, 2 px at scale 1 and 1 px at 0.5, so a shrinking label keeps
// its proportions.
void draw_label_at(engine::Graphics& gfx, double x, double y, const std::string& text, double alpha,
                   double scale = 1) {
    if (text.empty() || scale <= 0)
        return;
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_set_alpha(alpha);
    gfx.draw_set_colour(engine::c_black);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                gfx.draw_text_transformed(x + dx * 2 * scale, y + dy * 2 * scale, text, scale, scale, 0);
    gfx.draw_set_colour(engine::c_white);
    gfx.draw_text_transformed(x, y, text, scale, scale, 0);
    // Alpha and alignment belong to the shared graphics state, so they are put back for whatever
    // draws next.
    gfx.draw_set_alpha(1);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

std::string number_label(double v) {
    return std::to_string(whole_count(v, 999999999));
}

// The scale at which a sprite's frame is `size` px wide; 0 for a missing sprite.
double scale_to(engine::Graphics& gfx, const std::string& name, double size) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    const int width = gfx.sprite_exists(sprite) ? gfx.sprite_get_width(sprite) : 0;
    // A width of 0 stands for a missing sprite here and must not reach the division. A sprite 38
    // px wide asked to be 76 px gives 2.
    return width > 0 ? size / width : 0;
}

// The label layer draws the key over a key at this size, whatever the board's cell.
constexpr double key_overlay_size = 76;

}  // namespace

void dots_label_layer_pieces_draw(engine::Graphics& gfx) {
    const std::string mark = dots_get_sprite(piece::flask_marked_dot);
    const double mark_scale = scale_to(gfx, mark, key_overlay_size);
    for (const o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        if (!dot->visible || !dot->is_flask_effect)
            continue;
        // Follows the dot's own scale and its shake offset, so the mark stays on the dot while it
        // shrinks or trembles.
        const double scale = mark_scale * dot->image_xscale * dot->flask_effect_scale;
        draw_piece_sprite(gfx, mark, 0, dot->x + dot->booster_shuffle_effect_x, dot->y + dot->booster_shuffle_effect_y,
                          scale, scale, 0, 0xFFFFFF, dot->image_alpha);
    }
    // This return skips only the keys, so it has to stay after the loop over the marked dots.
    const engine::SpriteId key_sprite = dots_sprite_id(dots_get_sprite(piece::key));
    if (!gfx.sprite_exists(key_sprite))
        return;
    for (const o_dots_key* key : engine::runtime().all<o_dots_key>()) {
        if (!key->visible)
            continue;
        // Size and corner are floored separately: at a scale of 0.75 the size is 57 and the corner
        // offset 28, which keeps the offset whole for odd sizes too.
        const double size = std::floor(key_overlay_size * key->image_xscale);
        const double corner = std::floor(size / 2);
        gfx.draw_sprite_stretched_ext(key_sprite, 0, key->x - corner, key->y - corner, size, size, engine::c_white,
                                      key->image_alpha);
    }
}

void o_dots_stone::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const std::string sprite = dots_get_sprite(piece::stone);
    // Both scales multiply into one even size, so a stone at 0.5 by 0.5 is drawn at a quarter of
    // its cell.
    const double scale = scale_to(*gfx, sprite, distance_between_dots * image_xscale * image_yscale);
    // The angle is 90 degrees ahead at image_xscale 0 and meets image_angle at 1, so the stone
    // makes a quarter turn as it grows.
    draw_piece_sprite(*gfx, sprite, draw_frame(), x, y, scale, scale, image_angle + 90 - 90 * image_xscale,
                      dots_obj_blackout_event_draw(*this, 0xFFFFFF), image_alpha);
}

void o_dots_dead_pixel::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const std::string sprite = dots_get_sprite(piece::dead_pixel);
    // Fits the cell whatever the piece's own image scales are; only blend and alpha change its
    // look.
    const double scale = scale_to(*gfx, sprite, distance_between_dots);
    draw_piece_sprite(*gfx, sprite, 0, x, y, scale, scale, 0, image_blend, image_alpha);
}

void o_dots_powder::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::SpriteId sprite = dots_sprite_id(dots_get_sprite(piece::powder));
    if (!gfx->sprite_exists(sprite))
        return;
    const double half = distance_between_dots / 2;
    gfx->draw_sprite_stretched_ext(sprite, 0, x - half, y - half, distance_between_dots, distance_between_dots,
                                   engine::c_white, image_alpha);
}

void o_dots_piece::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const char* name = draw_sprite_name();
    // A null name means that the sprite is chosen by the piece's code instead.
    const std::string sprite = name ? std::string(name) : dots_get_sprite(draw_sprite_code());
    draw_piece_sprite(*gfx, sprite, draw_frame(), x, y, image_xscale, image_yscale, image_angle,
                      dots_obj_blackout_event_draw(*this, draw_colour()), image_alpha);
    draw_label_at(*gfx, x, y, draw_label(), image_alpha);
}

// Refreshes the flags that describe what covers the piece's cell. While a core exists, is_active
// is worked out again on every step, so a value set elsewhere lasts only until the next one.
void o_dots_physics_dot::on_step() {
    o_dots_piece::on_step();
    engine::Tweener& tweener = engine::Tweener::current();
    // A tween that no longer exists counts as ended; otherwise a discarded one would leave the
    // piece moving forever.
    if (is_moving && (!tweener.exists(move_tween) || tweener.finished(move_tween)))
        is_moving = false;
    o_dots_core* core = dots_core();
    if (core) {
        const board_cell* cell = grid_cell(core->grid_of_objects, X, Y);
        // Each overlay is looked for only while the piece has it or the board has one of its kind.
        engine::Runtime& rt = engine::runtime();
        // The flag itself is part of the test so that it can still be cleared: after the last gate
        // has gone, a piece marked as in a gate is looked up once more, and then the lookup is
        // skipped. Lock and chain work the same way.
        if (is_in_gate || rt.exists_kind<o_dots_gate>())
            is_in_gate = dots_grid_is_close_gate(cell) != engine::noone;
        if (is_in_lock || rt.exists_kind<o_dots_lock>())
            is_in_lock = dots_grid_is_lock(cell) != engine::noone;
        if (is_in_chain || rt.exists_kind<o_dots_chain>())
            is_in_chain = dots_grid_is_chain(cell) != engine::noone;
        // A piece held in a gravity box stays inactive while inside.
        const bool boxed = cell && cell->o && cell->o->t == piece::gravity_box && cell->o->i != id();
        // A chain does not make the piece inactive here; only a gate, a lock or a surrounding box
        // does.
        is_active = !is_in_gate && !is_in_lock && !boxed;
    }
    teleport_step();
}

// Teleports over several steps: phase 0 starts shrinking the width to 0, phase 1 moves the piece
// and starts growing it back, phase 2 waits for the growth and clears the request. The move
// happens at zero width, so the jump is not seen.
void o_dots_physics_dot::teleport_step() {
    engine::Tweener& tweener = engine::Tweener::current();
    if (!is_teleported || !is_teleport_allowed || is_destroyed)
        return;
    if (teleport_phase_ == 0) {
        teleport_phase_ = 1;
        teleport_tween_ = engine::tween(*this).to(&engine::Instance::image_xscale, 0).over(0.15).start();
        return;
    }
    // Waits only for a tween that exists and is unfinished, so a lost tween moves the phase on
    // instead of stalling it.
    if (!tweener.finished(teleport_tween_) && tweener.exists(teleport_tween_))
        return;
    if (teleport_phase_ == 1) {
        o_dots_core* core = dots_core();
        const board_cell* target = core ? grid_cell(core->grid_of_objects, teleport_x, teleport_y) : nullptr;
        // An exit taken meanwhile (two entrances sharing it) leaves the piece where it was.
        if (target && !target->o)
            dots_obj_relocate_to(*this, teleport_x, teleport_y, true);
        // Runs whether or not the piece was moved, since it would otherwise stay at zero width.
        teleport_phase_ = 2;
        tweener.discard(teleport_tween_);
        teleport_tween_ = engine::tween(*this).to(&engine::Instance::image_xscale, 1).over(0.15).start();
        return;
    }
    tweener.discard(teleport_tween_);
    teleport_tween_ = engine::no_tween;
    // Back to 0 so that the next request starts again with the shrinking.
    teleport_phase_ = 0;
    is_teleported = false;
}

int o_dots_dot::draw_colour() const {
    return colour_of(color);
}

namespace {

// The custom tween properties are known to the tweener running when the piece is made.
void register_property(const char* name) {
    // Called for every piece made, so a name already registered is passed over, and nothing is
    // done while no tweener is current.
    if (engine::Current<engine::Tweener>::find() && !engine::Tweener::current().property_is_registered(name))
        tween_setter_register(name);
}

}  // namespace

void o_dots_dot::on_create() {
    o_dots_piece::on_create();
    register_property("flask_effect_scale");
}

void o_dots_pacman::on_create() {
    o_dots_piece::on_create();
    register_property("pacman_hp_scale");
}

void o_dots_dot::on_step() {
    o_dots_physics_dot::on_step();
    // Keeps going after the effect is switched off until the strength has faded to 0; after that
    // the step costs nothing more.
    if (booster_shuffle_effect_strength <= 0 && !is_booster_shuffle_effect)
        return;
    const double aim = is_booster_shuffle_effect ? 1 : 0;
    // Closes a fifth of the gap each step: 0, 0.2, 0.36, 0.488. Fading from 1, it drops below the
    // cut-off after 31 steps and is then set to exactly 0, which the early return above relies on.
    booster_shuffle_effect_strength += (aim - booster_shuffle_effect_strength) * 0.2;
    if (booster_shuffle_effect_strength < 1e-3 && !is_booster_shuffle_effect)
        booster_shuffle_effect_strength = 0;
    const o_dots_core* core = dots_core();
    if (core && core->counter % 4 == 0) {
        // The cast truncates: strength 1 gives offsets from -2 to 2, 0.5 gives -1 to 1, and below
        // 0.4 just 0. In a fade the targets therefore return to 0 well before the strength does,
        // which lets the offsets settle.
        const long long amplitude = static_cast<long long>(2.5 * booster_shuffle_effect_strength);
        booster_shuffle_effect_x_target = static_cast<double>(engine::random_int(-amplitude, amplitude));
        booster_shuffle_effect_y_target = static_cast<double>(engine::random_int(-amplitude, amplitude));
    }
    booster_shuffle_effect_x += (booster_shuffle_effect_x_target - booster_shuffle_effect_x) * 0.4;
    booster_shuffle_effect_y += (booster_shuffle_effect_y_target - booster_shuffle_effect_y) * 0.4;
}

void o_dots_dot::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const o_dots_core* core = dots_core();
    const double counter = core ? static_cast<double>(core->counter) : 0;
    if (is_rnd_per_turn) {
        // Swells by up to 0.03 either way and repeats about every 172 counts, while the angle
        // turns one degree per count.
        const double pulse = 0.03 * std::sin(counter * std::numbers::pi / 1.5 * std::numbers::pi / 180);
        // Placed by cell rather than by x and y, so it stays put while the dot shakes, and drawn
        // first so that the dot covers it.
        draw_piece_sprite(*gfx, "chameleon", 0, dots_grid_x_in_px(X), dots_grid_y_in_px(Y),
                          image_xscale + pulse, image_yscale + pulse, std::fmod(counter, 360), 0xFFFFFF,
                          image_alpha);
    }
    const double at_x = x + booster_shuffle_effect_x;
    const double at_y = y + booster_shuffle_effect_y;
    draw_piece_sprite(*gfx, "s_dot", 0, at_x, at_y, image_xscale * flask_effect_scale,
                      image_yscale * flask_effect_scale, image_angle,
                      dots_obj_blackout_event_draw(*this, draw_colour()), image_alpha);
    if (hp == 2)
        draw_piece_sprite(*gfx, "powder_shield", 0, at_x, at_y, image_xscale, image_yscale, 0, 0xFFFFFF,
                          image_alpha);
}

// Acts once hp is 0 and the piece rests. It then goes through collecting, an optional slide, a
// fade and removal, each starting on a later step than the one before.
void o_dots_goal_dot::on_step() {
    o_dots_physics_dot::on_step();
    if (hp != 0 || is_moving)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (!collected_) {
        // At the bottom of its column (or eaten): counted once, and it slides down out of the board.
        collected_ = true;
        // Also stops teleport_step from acting on the piece from the next step on.
        is_destroyed = true;
        if (is_destroy_event)
            dots_goal_add_progress("9");
        if (is_destroy_shifting)
            slide_tween_ =
                engine::tween(*this).to(&engine::Instance::y, y + goal_dot_slide_px).over(0.5).start();
        return;
    }
    if (slide_tween_ != engine::no_tween && tweener.exists(slide_tween_) && !tweener.finished(slide_tween_))
        return;
    // The handle doubles as the mark that the fade has begun, so the sound and the tween start
    // once.
    if (destroy_tween == engine::no_tween) {
        sound_arr_play(sound_goal_dot_leave, destroy_delay);
        destroy_tween =
            engine::tween(*this).to(&engine::Instance::image_alpha, 0).over(0.2).after(destroy_delay).start();
        return;
    }
    const bool done = !tweener.exists(destroy_tween) || tweener.finished(destroy_tween);
    // The record goes once the fade is past 0.4 of its progress, before the instance itself.
    // Testing done as well covers a fade that ends or vanishes between two steps, so the record is
    // still removed ahead of the destroy below.
    if (is_delete_from_grid && !is_was_deleted_from_grid && (done || tweener.progress(destroy_tween) > 0.4)) {
        is_was_deleted_from_grid = true;
        delete_own_record();
    }
    if (done)
        engine::runtime().destroy(this);
}

void o_dots_key::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Only the coloured base is drawn here; the key picture comes from
    // dots_label_layer_pieces_draw.
    draw_piece_sprite(*gfx, dots_get_sprite(1), 0, x, y, image_xscale, image_yscale, image_angle, colour_of(color),
                      image_alpha);
}

double o_dots_bomb::draw_frame() const {
    // Damage picks the frame: hp 3 gives 0, 2 gives 1, 1 gives 2, and hp 0 stays at 2. An hp above
    // 3 goes negative and is clamped to 0 when drawn.
    return std::min(3 - hp, 2.0);
}

std::string o_dots_bug::draw_label() const {
    return number_label(timer);
}

void o_dots_turn_block::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const bool idle = animation.current_animation != "DESTROY";
    // The two branches differ in kind, so the result is a temporary copy that this reference keeps
    // alive to the end of the method.
    const std::string& sprite = animation.sprite_name.empty() ? std::string("s_turn_block") : animation.sprite_name;
    // Idle, the frame shows the hits left (hp 3 gives frame 2) and the label shows turn; while
    // breaking, the animation decides the frame.
    const double frame = idle ? std::max(0.0, hp - 1) : animation.current_frame;
    draw_piece_sprite(*gfx, sprite, frame, x, y, image_xscale, image_yscale, image_angle,
                      engine::make_colour_rgb(0, 128, 128), image_alpha);
    // The number goes as the tile breaks.
    if (idle)
        draw_label_at(*gfx, x, y, number_label(turn), image_alpha);
}

int o_dots_color_block::draw_colour() const {
    // "any" is answered before the colour lookup, where an unknown key would turn white.
    return color == "any" ? engine::make_colour_rgb(245, 230, 212) : colour_of(color);
}

std::string o_dots_color_block::draw_label() const {
    return number_label(hp);
}

void o_dots_gravity_box::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Frame 1 shows while at least 2 hit points are left, frame 0 after that.
    draw_piece_sprite(*gfx, "s_gravity_box_clean", hp >= 2 ? 1 : 0, x, y, image_xscale, image_yscale, 0,
                      0xFFFFFF, 0.8 * image_alpha);
}

void o_dots_black_fire::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    double frame = 0;
    if (const o_dots_core* core = dots_core())
        frame = static_cast<double>(core->counter);
    // The radius breathes between 1.0 and 1.2 of dots_radius, about once every 126 counts; without
    // a core it rests at 1.1.
    const double r = (1.1 + 0.1 * std::sin(frame / 20)) * dots_radius;
    gfx->draw_set_alpha(0.9 * image_alpha);
    gfx->draw_circle_colour(x, y, r * image_xscale, engine::make_colour_rgb(255, 160, 64), engine::c_black,
                            false);
    gfx->draw_set_alpha(1);
}

void o_dots_charge_bomb::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    // Draws the number alone, and nothing once hp is 0.
    if (gfx && hp > 0)
        draw_label_at(*gfx, x, y, number_label(hp), image_alpha);
}

bool o_dots_pacman::holds_the_fall() const {
    return is_destroyed && debug_is_delayed_destroy_enabled;
}

void o_dots_pacman::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // A dying pacman shrinks evenly.
    const double height = is_destroyed ? image_xscale : image_yscale;
    draw_piece_sprite(*gfx, dots_get_sprite(22), 0, x, y, image_xscale, height, 0, draw_colour(),
                      image_alpha);
    // The label follows whichever axis is being scaled: width 1 and height 0.8 give 0.8. At width
    // 0 the scale is 0 and the label is skipped.
    const double squash = image_xscale != 1 ? image_xscale : image_yscale;
    draw_label_at(*gfx, x, y, draw_label(), image_alpha, squash * tween_pacman_hp_scale_value);
}

int o_dots_pacman::draw_colour() const {
    return colour_of(color);
}

void o_dots_bin_letter::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // The width scale drives both axes and the opacity is fixed, so image_yscale and image_alpha
    // have no effect here.
    draw_piece_sprite(*gfx, "s_bin_letter", 0, x, y, 0.3 * image_xscale, 0.3 * image_xscale, 0, 0xFFFFFF, 1);
}

std::string o_dots_flask::draw_label() const {
    return number_label(number);
}

}  // namespace tolvane
