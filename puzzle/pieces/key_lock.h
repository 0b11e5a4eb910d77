// Keys, gates and locks: a lock or a closed gate covers its cell's piece.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

class o_dots_key : public o_dots_physics_dot {
  public:
    const std::string* selectable_colour() const override { return &color; }
    void on_death_counted() override;
    void on_death_always() override;
    // A dot of its colour; the label layer draws the key over it (dots_label_layer_pieces_draw).
    void on_draw() override;
    std::string color;
    int color_ind = -1;
};

class o_dots_gate : public o_dots_piece {
  public:
    void on_create() override;
    // A pending hit on a closed gate toggles its whole group: "CLOSE" at once on an open one, "OPEN"
    // after whatever a closed one plays.
    void on_step() override;
    int number = 0;
    bool is_open = true;
    AnimationState animation;

  protected:
    int draw_sprite_code() const override { return 24; }
    // While "IDLE", 1 closed and 0 open; else the animation's frame (of its own sprite, see on_draw).
    double draw_frame() const override;
    const char* draw_sprite_name() const override;
};

class o_dots_lock : public o_dots_piece {
  public:
    void on_create() override;
    // A pending hit lowers it; past half of "DESTROY" the cell is freed, once; it goes when "DESTROY" is
    // complete.
    void on_step() override;
    bool is_was_destroyed = false;
    // "IDLE" closed; "DESTROY" its opening (started by the open-locks stage), then "HIDE".
    AnimationState animation;

  protected:
    int draw_sprite_code() const override { return 30; }
    const char* draw_sprite_name() const override;
    double draw_frame() const override { return animation.current_frame; }
};

// The turn advance's part for the keys: with no lock left closed, every key becomes a dot of its colour
// (inside its box when boxed).
void dots_keys_into_dots();

}  // namespace tolvane
