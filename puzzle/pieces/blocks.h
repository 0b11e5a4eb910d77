// The blocks: bomb, turn, twin and colour blocks.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

// Pieces that stand in their cell.
class o_dots_bomb_block : public o_dots_piece {
  public:
    // Its sound at 2 hit points left; a 0.2 s narrowing with its sound, no fast form.
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;

  protected:
    int draw_sprite_code() const override { return 7; }
    double draw_frame() const override { return std::max(0.0, hp - 1); }
};

class o_dots_turn_block : public o_dots_piece {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    // Every death gives the level its turns.
    void death_check() override;
    // A 0.2 s wait beside its "DESTROY"; it hides once "DESTROY" is complete and goes once both are over.
    void on_user_event(int number) override;
    double turn = 1;
    AnimationState animation;
};

// Not driven by the stage events: its step breaks its halves and takes it away.
class o_dots_twin_block : public o_dots_piece {
  public:
    void on_step() override;
    void on_draw() override;
    // The halves a chain's damage value breaks, for a chain of `colour`.
    void chain_hit(int damage, const std::string& colour);
    std::string color;
    std::string color_2;
    int color_ind = 0;
    int color_2_ind = 0;
    double hp_1 = 1;
    double hp_2 = 1;
    // Blasts that reached it and are not yet applied.
    double is_blown_up = 0;
    // The blend's darkening after a blast, 0 to 1.
    double blend_black = 0;
};

class o_dots_color_block : public o_dots_piece {
  public:
    std::string color;
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;

  protected:
    int draw_sprite_code() const override { return 10; }
    double draw_frame() const override { return std::max(0.0, hp - 1); }
    int draw_colour() const override;
    std::string draw_label() const override;
};

}  // namespace tolvane
