// The bombs' countdown and their 3 x 3 blasts, the bomb's own step, and the opening of locks at 0.
#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/tutorial.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr double frames_per_second = 60;
constexpr int sound_bomb_explosion = 5;
constexpr int sound_lock_open = 12;
// A lock opening holds the stage until this share of its "DESTROY", so the pieces under it are
// free before the board falls.
constexpr double lock_hold_share = 0.6;
// Shares of the bomb's leaving at which it booms and gives up its cell.
constexpr double bomb_boom_share = 0.03;
constexpr double bomb_record_share = 0.4;

// The classes a bomb blast reaches.
constexpr std::initializer_list<PieceClass> blast_classes = {
    PieceClass::dot,  PieceClass::bomb,   PieceClass::block, PieceClass::stone, PieceClass::box, PieceClass::pacman,
    PieceClass::flask, PieceClass::fire, PieceClass::bug,   PieceClass::link,  PieceClass::key};

// The tremble's offset for this frame; drawn from the frame counter so the board's random stream, which
// picks the refill's colours, stays as it was.
void tremble(o_dots_bomb& bomb, double reach) {
    const o_dots_core* core = dots_core();
    const double t = static_cast<double>(core ? core->counter : 0) + static_cast<double>(bomb.id());
    bomb.tremble_x = reach * std::sin(t * 2.3);
    bomb.tremble_y = reach * std::cos(t * 3.1);
}

bool a_piece_dying_from_a_bomb(const o_dots_core& core) {
    (void)core;
    for (const o_dots_piece* p : engine::runtime().all<o_dots_piece>())
        if (p->is_hit_taking() && p->is_blowing_up)
            return true;
    return false;
}

void blast(o_dots_core& core, o_dots_bomb& bomb) {
    for (int x = bomb.X - 1; x <= bomb.X + 1; ++x)
        for (int y = bomb.Y - 1; y <= bomb.Y + 1; ++y) {
            const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
            if (!cell || !dots_grid_is_object(cell, 1, blast_classes))
                continue;
            auto* victim = engine::runtime().find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
            if (!victim || victim == &bomb || victim->is_destroyed)
                continue;
            victim->is_blowing_up_from_bomb += 1;
            victim->destroy_delay = bomb.target_destroy_delay;
        }
}

}  // namespace

void dots_stage_explosion(o_dots_core& core) {
    const bool dying = a_piece_dying_from_a_bomb(core);
    bool blasts_pending = false;
    for (o_dots_bomb* bomb : engine::runtime().all<o_dots_bomb>()) {
        switch (bomb->current_stage) {
            case 0:
                if (bomb->hp <= 0) {
                    bomb->current_stage = 1;
                    bomb->alarm[0] = std::round(bomb->prepare_to_explosion_time * frames_per_second);
                }
                break;
            case 1:
                if (!dying && !bomb->alarm_is_counting(0))
                    bomb->current_stage = 2;
                break;
            case 2:
                bomb->tremble_x = bomb->tremble_y = 0;
                bomb->start_leaving();
                blast(core, *bomb);
                bomb->current_stage = 3;
                break;
            default:
                break;
        }
        blasts_pending = blasts_pending || bomb->current_stage == 1 || bomb->current_stage == 2;
    }
    if (!blasts_pending || dying)
        core.current_gameflow_stage = gameflow::hit;
}

void o_dots_bomb::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "Bomb", "IDLE");
}

void o_dots_bomb::start_leaving() {
    if (destroy_tween != engine::no_tween)
        return;
    is_destroyed = true;
    animation_start(animation, "EXPLOSION");
    // A wait: the blast's sprite shows the bomb going.
    destroy_tween = engine::tween(*this)
                        .to(&engine::Instance::image_xscale, image_xscale)
                        .over(0.2)
                        .after(target_destroy_delay)
                        .start();
}

void o_dots_bomb::on_step() {
    for (double* count : {&is_blowing_up_from_bomb, &is_blowing_up_from_charge_bomb})
        if (*count != 0) {
            dots_obj_hit(this, *count);
            *count = 0;
        }
    if (is_hit > 0) {
        hp = std::max(0.0, hp - is_hit);
        is_hit = 0;
        is_bomb_was_match = true;
        if (o_dots_tutorial_controller* tutorial = dots_tutorial_controller())
            tutorial->is_bomb_was_match = true;
        engine::tween(*this)
            .to(&engine::Instance::image_xscale, 0.9)
            .over(0.09)
            .ease(engine::Ease::in_out_quad)
            .then()
            .to(&engine::Instance::image_xscale, 1)
            .over(0.09)
            .ease(engine::Ease::in_out_quad)
            .start();
    }
    o_dots_physics_dot::on_step();
    engine::Tweener& tweener = engine::Tweener::current();
    switch (current_stage) {
        case 0:
            if (hp <= 1)
                tremble(*this, 1.5);
            else
                tremble_x = tremble_y = 0;
            break;
        case 1: {
            const double left = std::max(alarm[0], 0.0);
            tremble(*this, 1 + 4 * (1 - left / (prepare_to_explosion_time * frames_per_second)));
            break;
        }
        case 3: {
            const double share = tweener.exists(destroy_tween) ? tweener.progress(destroy_tween) : 1;
            if (share > bomb_boom_share && !boom_played_) {
                boom_played_ = true;
                sound_arr_play(sound_bomb_explosion);
            }
            // A blast shorter than the wait still gives up the cell as the bomb goes.
            const bool complete = animation_is_complete(animation, "EXPLOSION");
            if (share > bomb_record_share || complete) {
                if (!is_was_deleted_from_grid) {
                    delete_own_record();
                    is_was_deleted_from_grid = true;
                }
                is_active = false;
            }
            if (complete) {
                if (o_dots_tutorial_controller* tutorial = dots_tutorial_controller(); tutorial && is_square_bomb)
                    tutorial->is_director_square_bomb_explosion = true;
                engine::runtime().destroy(this);
                return;
            }
            break;
        }
        default:
            break;
    }
    animation_event_step(animation);
}

void o_dots_bomb::on_draw() {
    const double home_x = x, home_y = y;
    x += tremble_x;
    y += tremble_y;
    if (animation.current_animation == "IDLE" || animation.sprite_name.empty()) {
        o_dots_piece::on_draw();
    } else if (engine::Graphics* gfx = engine::Graphics::find()) {
        const engine::SpriteId sprite = dots_sprite_id(animation.sprite_name);
        if (gfx->sprite_exists(sprite))
            gfx->draw_sprite_ext(sprite, animation.current_frame, x, y, image_xscale, image_yscale, image_angle,
                                 static_cast<engine::Colour>(image_blend), image_alpha);
    }
    x = home_x;
    y = home_y;
}

void dots_stage_open_locks(o_dots_core& core) {
    bool holding = false;
    for (o_dots_lock* lock : engine::runtime().all<o_dots_lock>()) {
        if (lock->hp == 0 && !lock->is_destroyed) {
            lock->is_destroyed = true;
            animation_start(lock->animation, "DESTROY");
            animation_start(lock->animation, "HIDE");
            dots_goal_add_progress("30");
            sound_arr_play(sound_lock_open, 0.25);
        }
        if (lock->animation.current_animation == "DESTROY" &&
            animation_get_progress(lock->animation, "DESTROY") < lock_hold_share)
            holding = true;
    }
    if (!holding)
        core.current_gameflow_stage = gameflow::falling;
}

}  // namespace tolvane
