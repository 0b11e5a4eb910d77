#include "puzzle/pieces/bombs.h"

#include <algorithm>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

using namespace piece_parts;

namespace {

constexpr int sound_charge_bomb_explosion = 7;
constexpr double blast_depth = -69;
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

}  // namespace

double o_dots_bomb::draw_frame() const {
    return std::min(3 - hp, 2.0);
}

void o_dots_charge_bomb::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (gfx && hp > 0)
        draw_label_at(*gfx, x, y, number_label(hp), image_alpha);
}

o_dots_charge_bomb* dots_charge_bomb_find_bomb(const std::string& color) {
    const std::vector<o_dots_charge_bomb*> bombs = engine::runtime().all<o_dots_charge_bomb>();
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
    if (!bomb)
        return;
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
    const Direction directions[] = {{0, -1, 270, bomb.Y},
                                    {1, 0, 0, core->level_width - bomb.X - 1},
                                    {0, 1, 90, core->level_height - bomb.Y - 1},
                                    {-1, 0, 180, bomb.X}};
    for (const Direction& d : directions) {
        for (int i = 1; i <= d.reach; ++i) {
            const int x = bomb.X + d.dx * i;
            const int y = bomb.Y + d.dy * i;
            auto* blast =
                rt.create<o_effect_blowing_up>(dots_grid_x_in_px(x), dots_grid_y_in_px(y), blast_depth);
            blast->animation_start_delay(blast_step_seconds * i);
            blast->animation_set_angle(d.angle);
            const board_cell* cell = grid_cell(core->grid_of_objects, x, y);
            if (!blast_reaches(cell))
                continue;
            auto* p = rt.find_as<o_dots_piece>(cell->o->i);
            if (!p || !p->is_active)
                continue;
            p->is_blowing_up_from_charge_bomb += 1;
            p->destroy_delay = blast_step_seconds + blast_step_seconds * i;
        }
    }
}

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
        if (tweener.exists(collapse_) && !tweener.finished(collapse_))
            return;
        current_stage = 2;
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
    if (current_stage == 2 && (tweener.progress(fall_) >= blast_share || tweener.finished(fall_))) {
        current_stage = 3;
        dots_charge_bomb_blow_up(*this);
        sound_arr_play(sound_charge_bomb_explosion, 0, true);
    }
    if (current_stage == 3 && (!tweener.exists(fall_) || tweener.finished(fall_))) {
        if (o_dots_core* core = dots_core())
            dots_grid_delete_object_of(grid_cell(core->grid_of_objects, X, Y), id());
        engine::runtime().destroy(this);
    }
}

}  // namespace tolvane
