// Bombs and square bombs, and charge bombs:
// Charge bombs: charged by the counting deaths of dots and keys of their colour, and once full, a
// collapse that blasts the bomb's whole row and column.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_bomb : public o_dots_physics_dot {
  public:
    void on_create() override;
    // Its hits and blast counts, the tremble of its countdown, its leaving after the blast
    // (stage_blasts.cpp).
    void on_step() override;
    void on_draw() override;
    // 0 waiting; 1 counting down; 2 blasting; 3 its blast out, leaving.
    int current_stage = 0;
    double prepare_to_explosion_time = 0.45;
    double target_destroy_delay = 0.25;
    bool is_bomb_was_match = false;
    bool is_square_bomb = false;
    double tremble_x = 0;
    double tremble_y = 0;
    // Starts the blast's leaving: "EXPLOSION", and the wait after which it booms and gives up its cell.
    void start_leaving();
    // "IDLE" shows the bomb by its hit points; "EXPLOSION" the blast.
    AnimationState animation;

  private:
    bool boom_played_ = false;

  protected:
    int draw_sprite_code() const override { return 6; }
    double draw_frame() const override;
};

class o_dots_charge_bomb : public o_dots_piece {
  public:
    void on_step() override;
    // Its charges left, over the bomb the board drew.
    void on_draw() override;
    std::string color;
    double hp_max = 1;
    // 0 charging; 1 its collapse begun; 2 collapsing; 3 its blast out.
    int current_stage = 0;
    // How far the collapse has darkened it, 0 to 1.
    double blackness = 0;

  private:
    bool goal_counted_ = false;
    engine::TweenId collapse_ = engine::no_tween;
    engine::TweenId fall_ = engine::no_tween;
};

// The bomb of the colour to charge: a partly charged one first, then an uncharged one, in instance
// order; nullptr when none.
o_dots_charge_bomb* dots_charge_bomb_find_bomb(const std::string& color);
// Takes one charge off that bomb.
void dots_charge_bomb_charge(const std::string& color);
// The blast along the bomb's column and row to the board's edges.
void dots_charge_bomb_blow_up(o_dots_charge_bomb& bomb);

}  // namespace tolvane
