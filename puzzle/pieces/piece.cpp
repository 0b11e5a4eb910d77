// The base of every piece: its shared user events (the death check of the hit stage, the destroy
// animation of the falling stage, the hit reaction), its drawing, the falling pieces' move and
// teleport, and what the kinds' files share.
#include "puzzle/pieces/piece.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/draw/draw_helpers.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/movement.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr double destroy_seconds = 0.2;
// The label layer draws the key over a key at this size, whatever the board's cell.
constexpr double key_overlay_size = 76;
constexpr double fast_destroy_seconds = 0.05;
constexpr double booster_destroy_seconds = 0.4;
// Past this share of the destroy animation the cell gives up the piece's record, so the pieces above
// start to fall while it still shrinks.
constexpr double record_release_share = 0.4;

}  // namespace

namespace piece_parts {

// Draws a sprite's frame, clamped into its frames; a missing sprite draws nothing.
void draw_piece_sprite(engine::Graphics& gfx, const std::string& name, double frame, double x, double y,
                       double xscale, double yscale, double angle, int colour, double alpha) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    if (!gfx.sprite_exists(sprite))
        return;
    gfx.draw_sprite_ext(sprite, dots_sprite_frame(frame, gfx.sprite_get_number(sprite)), x, y, xscale, yscale,
                        angle, static_cast<engine::Colour>(colour), alpha);
}

std::string number_label(double v) {
    return std::to_string(whole_count(v, 999999999));
}

// The scale at which a sprite's frame is `size` px wide; 0 for a missing sprite.
double scale_to(engine::Graphics& gfx, const std::string& name, double size) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    const int width = gfx.sprite_exists(sprite) ? gfx.sprite_get_width(sprite) : 0;
    return width > 0 ? size / width : 0;
}

// The custom tween properties are known to the tweener running when the piece is made.
void register_property(const char* name) {
    engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    if (!tweener)
        return;
    // A registered name stays registered, so each name is looked up once in each tweener.
    struct Known {
        std::string name;
        std::uint64_t tweener = 0;  // the serial of the tweener it was last found in
    };
    static std::vector<Known> known;
    auto it = std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.name == name; });
    if (it == known.end())
        it = known.insert(known.end(), Known{name});
    if (it->tweener == tweener->serial())
        return;
    if (!tweener->property_is_registered(name))
        tween_setter_register(name);
    if (tweener->property_is_registered(name))
        it->tweener = tweener->serial();
}

void count_goal(const std::string& key) {
    if (dots_goal_is_exist(key))
        dots_goal_add_progress(key);
}

// The small squash of a hit: the axis to 0.9 over 0.09 s and back over 0.09 s.
void squash(o_dots_piece& piece, double engine::Instance::*axis) {
    o_dots_piece* self = &piece;
    engine::tween(piece)
        .to(axis, 0.9)
        .over(0.09)
        .ease(engine::Ease::in_out_quad)
        .on_complete([self, axis] {
            engine::tween(*self).to(axis, 1).over(0.09).ease(engine::Ease::in_out_quad).start();
        })
        .start();
}

o_dots_tutorial_controller* tutorial() {
    return engine::runtime().first<o_dots_tutorial_controller>();
}

board_cell* own_cell(const o_dots_piece& p) {
    o_dots_core* core = dots_core();
    return core ? grid_cell(core->grid_of_objects, p.X, p.Y) : nullptr;
}

// A tween that ran to its end (one that is gone counts as ended).
bool ended(engine::TweenId id) {
    engine::Tweener& tweener = engine::Tweener::current();
    return id != engine::no_tween && (!tweener.exists(id) || tweener.finished(id));
}

void die_quietly(o_dots_piece& p) {
    p.hp = 0;
    p.is_destroy_event = false;
    p.is_delete_from_grid = false;
}

double creation_lift_clear() {
    o_dots_core* core = dots_core();
    if (!core)
        return 0;
    const double lift = core->height_of_obj_creation;
    core->height_of_obj_creation = 0;
    return lift;
}

void creation_lift_restore(double lift) {
    if (o_dots_core* core = dots_core())
        core->height_of_obj_creation = lift;
}

}  // namespace piece_parts

using namespace piece_parts;

void dots_label_layer_pieces_draw(engine::Graphics& gfx) {
    const std::string mark = dots_get_sprite(piece::flask_marked_dot);
    const double mark_scale = scale_to(gfx, mark, key_overlay_size);
    for (const o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        if (!dot->visible || !dot->is_flask_effect)
            continue;
        const double scale = mark_scale * dot->image_xscale * dot->flask_effect_scale;
        draw_piece_sprite(gfx, mark, 0, dot->x + dot->booster_shuffle_effect_x, dot->y + dot->booster_shuffle_effect_y,
                          scale, scale, 0, 0xFFFFFF, dot->image_alpha);
    }
    const engine::SpriteId key_sprite = dots_sprite_id(dots_get_sprite(piece::key));
    if (!gfx.sprite_exists(key_sprite))
        return;
    for (const o_dots_key* key : engine::runtime().all<o_dots_key>()) {
        if (!key->visible)
            continue;
        const double size = std::floor(key_overlay_size * key->image_xscale);
        const double corner = std::floor(size / 2);
        gfx.draw_sprite_stretched_ext(key_sprite, 0, key->x - corner, key->y - corner, size, size, engine::c_white,
                                      key->image_alpha);
    }
}

void o_dots_piece::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const char* name = draw_sprite_name();
    const std::string sprite = name ? std::string(name) : dots_get_sprite(draw_sprite_code());
    draw_piece_sprite(*gfx, sprite, draw_frame(), x, y, image_xscale, image_yscale, image_angle,
                      dots_obj_blackout_event_draw(*this, draw_colour()), image_alpha);
    draw_label_outlined(*gfx, x, y, draw_label(), image_alpha);
}

void o_dots_physics_dot::on_step() {
    o_dots_piece::on_step();
    if (is_moving) {
        engine::Tweener& tweener = engine::Tweener::current();
        if (!tweener.exists(move_tween) || tweener.finished(move_tween))
            is_moving = false;
    }
    o_dots_core* core = dots_core();
    if (core) {
        const board_cell* cell = grid_cell(core->grid_of_objects, X, Y);
        // Each overlay is looked for only while the piece has it or the board has one of its kind.
        const engine::Runtime& rt = engine::runtime();
        o_dots_core::OverlayKinds& kinds = core->overlay_kinds;
        if (kinds.at_changes != rt.structure_changes()) {
            kinds.at_changes = rt.structure_changes();
            kinds.gate = rt.exists_kind<o_dots_gate>();
            kinds.lock = rt.exists_kind<o_dots_lock>();
            kinds.chain = rt.exists_kind<o_dots_chain>();
        }
        if (is_in_gate || kinds.gate)
            is_in_gate = dots_grid_is_close_gate(cell) != engine::noone;
        if (is_in_lock || kinds.lock)
            is_in_lock = dots_grid_is_lock(cell) != engine::noone;
        if (is_in_chain || kinds.chain)
            is_in_chain = dots_grid_is_chain(cell) != engine::noone;
        // A piece held in a gravity box stays inactive while inside.
        const bool boxed = cell && cell->o && cell->o->t == piece::gravity_box && cell->o->i != id();
        is_active = !is_in_gate && !is_in_lock && !boxed;
    }
    teleport_step();
}

void o_dots_physics_dot::teleport_step() {
    if (!is_teleported || !is_teleport_allowed || is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (teleport_phase_ == 0) {
        teleport_phase_ = 1;
        teleport_tween_ = engine::tween(*this).to(&engine::Instance::image_xscale, 0).over(0.15).start();
        return;
    }
    if (!tweener.finished(teleport_tween_) && tweener.exists(teleport_tween_))
        return;
    if (teleport_phase_ == 1) {
        o_dots_core* core = dots_core();
        const board_cell* target = core ? grid_cell(core->grid_of_objects, teleport_x, teleport_y) : nullptr;
        // An exit taken meanwhile (two entrances sharing it) leaves the piece where it was.
        if (target && !target->o)
            dots_obj_relocate_to(*this, teleport_x, teleport_y, true);
        teleport_phase_ = 2;
        tweener.discard(teleport_tween_);
        teleport_tween_ = engine::tween(*this).to(&engine::Instance::image_xscale, 1).over(0.15).start();
        return;
    }
    tweener.discard(teleport_tween_);
    teleport_tween_ = engine::no_tween;
    teleport_phase_ = 0;
    is_teleported = false;
}

void o_dots_piece::on_create() {
    if (is_hit_taking())
        dots_obj_event_create(*this);
}

void o_dots_piece::on_step() {
    if (selectable_colour())
        dots_obj_selecting(*this);
    if (is_hit_taking())
        dots_obj_event_step(*this);
    if (darkens_in_blasts())
        dots_obj_blackout_event_step(*this);
}

int o_dots_piece::exploding_mask_find() const {
    // Found once for each class of piece: the table's tests cast, and a board makes many pieces of few
    // classes.
    struct Known {
        const std::type_info* type;
        int mask;
    };
    static std::vector<Known> known;
    const std::type_info* type = &typeid(*this);
    for (const Known& k : known)
        if (k.type == type)
            return exploding_mask_ = k.mask;
    const auto& table = dots_exploding_objects();
    int mask = 0;
    for (size_t k = 0; k < table.size(); ++k)
        if (table[k].is(*this))
            mask |= 1 << k;
    known.push_back({type, mask});
    return exploding_mask_ = mask;
}

void o_dots_piece::on_user_event(int number) {
    if (!is_hit_taking())
        return;
    switch (number) {
        case 0:
            death_check();
            break;
        case 1:
            dots_obj_event_destroy_by_charge_bomb(*this);
            break;
        case 2:
            destroy_animation_step();
            break;
        case 3:
            hit_reaction();
            break;
        default:
            break;
    }
}

void o_dots_piece::death_check() {
    if (hp != 0 || is_destroyed)
        return;
    is_destroyed = true;
    if (is_destroy_event)
        on_death_counted();
    on_death_always();
}

void o_dots_piece::destroy_animation_step() {
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (destroy_tween == engine::no_tween || !tweener.exists(destroy_tween)) {
        destroy_tween = destroy_tween_start();
        return;
    }
    const bool done = tweener.finished(destroy_tween);
    if (is_delete_from_grid && !is_was_deleted_from_grid &&
        (done || tweener.progress(destroy_tween) > record_release_share)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (done)
        engine::runtime().destroy(this);
}

double o_dots_piece::destroy_animation_seconds() const {
    if (is_fast_destroy)
        return fast_destroy_seconds;
    return is_destroyed_by_booster_hit ? booster_destroy_seconds : destroy_seconds;
}

engine::TweenId o_dots_piece::destroy_tween_start() {
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_yscale, 0)
        .over(destroy_animation_seconds())
        .after(destroy_delay)
        .start();
}

void o_dots_piece::delete_own_record() {
    if (o_dots_core* core = dots_core())
        dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
}

}  // namespace tolvane
