// Stones, and flasks: filled by side hits, they mark random dots whose deaths count for goal 26.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_stone : public o_dots_physics_dot {
  public:
    // Made by a bug's burst.
    bool is_from_bug_appear = false;
    bool darkens_in_blasts() const override { return true; }
    void on_death_counted() override;
    void hit_reaction() override;
    // Narrows to nothing while fading to 0.3, with its sound at the start; no fast form.
    engine::TweenId destroy_tween_start() override;
    // A stone a bug made tells the tutorial once it has nearly grown in.
    void on_step() override;
    // At the cell's size times both its scales on both axes (so its squash and its narrowing shrink it
    // whole), turned a quarter as it narrows.
    void on_draw() override;

  protected:
    int draw_sprite_code() const override { return 14; }
    double draw_frame() const override { return std::max(0.0, hp - 1); }
};

class o_dots_flask : public o_dots_piece {
  public:
    void on_step() override;
    void hit_reaction() override;
    // Refills instead of dying unless it may be destroyed; marks dots either way.
    void death_check() override;
    double number = 1;
    bool is_can_be_destroyed = false;
    double progress = 0;

  protected:
    int draw_sprite_code() const override { return 25; }
    double draw_frame() const override { return std::min(std::max(progress, 0.0), 2.0); }
    std::string draw_label() const override;
};

// Marks up to the flask's number of random free dots.
void dots_flask_blow_up(o_dots_flask& flask);

}  // namespace tolvane
