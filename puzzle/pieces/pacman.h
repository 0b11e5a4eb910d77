// The pacman's step at a new turn in which it was not hit: it eats a neighbouring dot, goal dot or key,
// chosen at random among the open directions, leaves a dot of its colour behind and gains a hit point.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

// Its label pulses through the "pacman_hp_scale" tween property.
class o_dots_pacman : public o_dots_physics_dot, public tween_field_pacman_hp_scale {
  public:
    bool holds_the_fall() const override;
    const std::string* selectable_colour() const override { return &color; }
    void on_death_counted() override;
    // User event 10, the collect notice: the label pulses when the chain will damage the pacman.
    void on_user_event(int number) override;
    // Shrinks after its destroy delay with its sound, the label shrinking a little later.
    engine::TweenId destroy_tween_start() override;
    // Its sprite, and the label at its own scale times the pacman's.
    void on_draw() override;
    void on_create() override;
    std::string color;
    double hp_initial = 1;

  protected:
    int draw_sprite_code() const override { return 22; }
    int draw_colour() const override;
    std::string draw_label() const override;

  private:
    engine::TweenId label_tween_ = engine::no_tween;
};

// Steps the pacman when it is active, alive and has an open direction.
void dots_pacman_move(o_dots_pacman& pacman);
// The squash's return after a horizontal and a vertical step.
void dots_pacman_complete_x_move(o_dots_pacman& pacman);
void dots_pacman_complete_y_move(o_dots_pacman& pacman);

}  // namespace tolvane
