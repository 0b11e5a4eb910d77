/*
 * Runs ordinary bombs and charge bombs from their steps, with current_stage saying how far each
 * has got. An ordinary bomb turns blast counts and hits into lost hit points, trembles, and after
 * start_leaving booms, frees its cell and goes when its animation completes. A charge bomb loses
 * hit points as charges are taken off it; once out of stage 0 it shakes, collapses and blasts its
 * row and column. That blast only raises a counter and sets a delay on the pieces it reaches, and
 * the damage is left to them.
 */
#include "puzzle/pieces/bombs.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/draw/draw_helpers.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"
#include "puzzle/tutorial.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_charge_bomb_explosion = 7;
constexpr double blast_depth = -69;
// Paces both the blast sprites and the destroy delays of the pieces they pass, so the two stay in
// step.
constexpr double blast_step_seconds = 0.05;
// The share of the collapse at which the blast goes off.
constexpr double blast_share = 0.2;

// The classes a blast reaches.
bool blast_reaches(const board_cell* cell) {
    return dots_grid_is_object(cell, 1,
                               {PieceClass::dot, PieceClass::bomb, PieceClass::block, PieceClass::stone,
                                PieceClass::box, PieceClass::pacman, PieceClass::flask, PieceClass::fire,
                                PieceClass::bug, PieceClass::link, PieceClass::key});
}

constexpr double frames_per_second = 60;
constexpr int sound_bomb_explosion = 5;
// Shares of the bomb's leaving at which it booms and gives up its cell.
constexpr double bomb_boom_share = 0.03;
constexpr double bomb_record_share = 0.4;

// The tremble's offset for this frame; drawn from the frame counter so the board's random stream, which
// picks the refill's colours, stays as it was.
void tremble(o_dots_bomb& bomb, double reach) {
    // Adding the instance id puts neighbouring bombs at different points of the wave, so they
    // don't shake as one. The two axes run at different rates, which keeps the motion off a
    // straight line. Without a core the offset stands still.
    const o_dots_core* core = dots_core();
    const double t = static_cast<double>(core ? core->counter : 0) + static_cast<double>(bomb.id());
    bomb.tremble_x = reach * std::sin(t * 2.3);
    bomb.tremble_y = reach * std::cos(t * 3.1);
}

}  // namespace

double o_dots_bomb::draw_frame() const {
    // Damage moves the frame on: 3 hit points give frame 0, 2 give 1 and 1 gives 2. At 0 the cap
    // keeps frame 2.
    return std::min(3 - hp, 2.0);
}

void o_dots_charge_bomb::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    // hp counts the charges still needed, so the number goes when it reaches 0.
    if (gfx && hp > 0)
        draw_label_outlined(*gfx, x, y, number_label(hp), image_alpha);
}

o_dots_charge_bomb* dots_charge_bomb_find_bomb(const std::string& color) {
    const std::vector<o_dots_charge_bomb*> bombs = engine::runtime().all<o_dots_charge_bomb>();
    // Partly charged bombs come first so that charges gather on one bomb. With one bomb at 3 of 3
    // and a later one at 2 of 3, the later one is returned. A bomb at 0 matches neither pass.
    for (o_dots_charge_bomb* bomb : bombs)
        if (bomb->color == color && bomb->hp > 0 && bomb->hp < bomb->hp_max)
            return bomb;
    for (o_dots_charge_bomb* bomb : bombs)
        if (bomb->color == color && bomb->hp == bomb->hp_max && bomb->hp > 0)
            return bomb;
    return nullptr;
}

void dots_charge_bomb_charge(const std::string& color) {
    o_dots_charge_bomb* bomb = dots_charge_bomb_find_bomb(color);
    // With no bomb of the colour left to charge, the charge is simply dropped.
    if (!bomb)
        return;
    // The search returns only bombs above 0, so this cannot take hp below 0 from a whole count.
    bomb->hp -= 1;
    if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
        tutorial->is_was_charging_bomb = true;
}

void dots_charge_bomb_blow_up(o_dots_charge_bomb& bomb) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    engine::Runtime& rt = engine::runtime();
    struct Direction {
        int dx, dy;
        double angle;
        int reach;
    };
    // The reach is the number of cells between the bomb and that edge. On a board 8 wide, a bomb
    // at X 2 reaches 5 cells right and 2 left; at an edge the reach is 0 and that arm is empty.
    const Direction directions[] = {{0, -1, 270, bomb.Y},
                                    {1, 0, 0, core->level_width - bomb.X - 1},
                                    {0, 1, 90, core->level_height - bomb.Y - 1},
                                    {-1, 0, 180, bomb.X}};
    for (const Direction& d : directions) {
        // Starting at 1 leaves out the bomb's own cell.
        for (int i = 1; i <= d.reach; ++i) {
            const int x = bomb.X + d.dx * i;
            const int y = bomb.Y + d.dy * i;
            // The sprite is made before the cell is examined, so the blast is seen crossing empty
            // cells too.
            auto* blast =
                rt.create<o_effect_blowing_up>(dots_grid_x_in_px(x), dots_grid_y_in_px(y), blast_depth);
            blast->animation_start_delay(blast_step_seconds * i);
            blast->animation_set_angle(d.angle);
            const board_cell* cell = grid_cell(core->grid_of_objects, x, y);
            // Skips this cell and goes on, so nothing on the way stops the blast.
            if (!blast_reaches(cell))
                continue;
            auto* p = rt.find_as<o_dots_piece>(cell->o->i);
            if (!p || !p->is_active)
                continue;
            // Added to, not set, so blasts from two bombs in the same frame both count. The delay
            // runs one pace behind the sprite: in the third cell the sprite starts at 0.15 s and
            // the piece's delay is 0.2 s.
            p->is_blowing_up_from_charge_bomb += 1;
            p->destroy_delay = blast_step_seconds + blast_step_seconds * i;
        }
    }
}

// A chain of phases over many steps: shake, collapse, blast, removal. The two tween handles show
// which phase has begun, and the early returns give a newly started tween time to run.
void o_dots_charge_bomb::on_step() {
    engine::Tweener& tweener = engine::Tweener::current();
    if (current_stage == 0 || current_stage > 3)
        return;
    if (!goal_counted_) {
        // Counted once per bomb, however often the flow passes its stages before the bomb has gone.
        goal_counted_ = true;
        dots_goal_add_progress(std::to_string(piece::charge_bomb));
        collapse_ = engine::tween(*this)
                        .to(&engine::Instance::image_angle, 3)
                        .over(0.06)
                        .after(0.2)
                        .then()
                        .to(&engine::Instance::image_angle, -3)
                        .over(0.06)
                        .then()
                        .to(&engine::Instance::image_angle, 3)
                        .over(0.06)
                        .then()
                        .to(&engine::Instance::image_angle, 0)
                        .over(0.06)
                        .start();
        return;
    }
    if (fall_ == engine::no_tween) {
        // A shake that no longer exists counts as finished, so a dropped tween cannot leave the
        // bomb stuck here.
        if (tweener.exists(collapse_) && !tweener.finished(collapse_))
            return;
        current_stage = 2;
        // Shrinks, turns, fades and darkens in one tween, so a single progress value can time the
        // blast.
        fall_ = engine::tween(*this)
                    .to(&engine::Instance::image_xscale, 0)
                    .to(&engine::Instance::image_yscale, 0)
                    .to(&engine::Instance::image_angle, -120)
                    .to(&engine::Instance::image_alpha, 0)
                    .to(&o_dots_charge_bomb::blackness, 1)
                    .over(0.7)
                    .after(0.05)
                    .ease(engine::Ease::out_cubic)
                    .start();
        return;
    }
    // The finished test catches a collapse that passes the share and ends between two steps.
    // Moving to stage 3 keeps the blast from going off again.
    if (current_stage == 2 && (tweener.progress(fall_) >= blast_share || tweener.finished(fall_))) {
        current_stage = 3;
        dots_charge_bomb_blow_up(*this);
        sound_arr_play(sound_charge_bomb_explosion, 0, true);
    }
    // The cell's record goes before the instance, so the grid is not left naming a bomb that no
    // longer exists. This can follow the blast within the same step.
    if (current_stage == 3 && (!tweener.exists(fall_) || tweener.finished(fall_))) {
        if (o_dots_core* core = dots_core())
            dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
        engine::runtime().destroy(this);
    }
}

void o_dots_bomb::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "Bomb", "IDLE");
}

void o_dots_bomb::start_leaving() {
    // A second call while the bomb is leaving must not restart the animation or the wait.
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
    // Blasts are turned into hits ahead of the is_hit test below, so a hit they leave pending is
    // taken in this same step. Resetting the counts stops them from striking again.
    for (double* count : {&is_blowing_up_from_bomb, &is_blowing_up_from_charge_bomb})
        if (*count != 0) {
            dots_obj_hit(this, *count);
            *count = 0;
        }
    if (is_hit > 0) {
        // Excess damage is cut off at 0: 2 hit points less a hit of 5 leave 0.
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
            // A bomb on its last hit point trembles even while waiting. Otherwise the offset is
            // cleared, or the bomb would be drawn off its place.
            if (hp <= 1)
                tremble(*this, 1.5);
            else
                tremble_x = tremble_y = 0;
            break;
        case 1: {
            // An alarm that is not counting can be below 0, hence the clamp. The countdown is 0.45
            // s, or 27 frames: with 27 left the tremble reaches 1 pixel, halfway 3, and at the end
            // 5.
            const double left = std::max(alarm[0], 0.0);
            tremble(*this, 1 + 4 * (1 - left / (prepare_to_explosion_time * frames_per_second)));
            break;
        }
        case 3: {
            // A missing timer counts as fully run, so the boom and the giving up of the cell still
            // happen.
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
                // From here on the bomb is out of play though still drawn; a charge bomb's blast,
                // for one, skips inactive pieces.
                is_active = false;
            }
            // Removal waits for the animation, not for the timer, which only settles when the
            // sound and the cell go.
            if (complete) {
                if (o_dots_tutorial_controller* tutorial = dots_tutorial_controller(); tutorial && is_square_bomb)
                    tutorial->is_director_square_bomb_explosion = true;
                engine::runtime().destroy(this);
                // Leaves at once so the animation is not stepped on a bomb that has just been
                // destroyed.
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
    // The position is shifted only while drawing and put back below, so the tremble does not leak
    // into movement or build up from frame to frame.
    x += tremble_x;
    y += tremble_y;
    // While idle, the shared piece drawing picks the frame from hit points; otherwise the
    // animation's own sprite and frame are drawn, if that sprite exists.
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

}  // namespace tolvane
