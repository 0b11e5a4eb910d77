// The chain's additions and the marking of destroyed pieces in the damage grid, the clearing of a
// closed contour's colour and of the colour hit, and the ring and flask-mark effects on dots.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

// Its flask mark pops through the "flask_effect_scale" tween property.
class o_dots_dot : public o_dots_physics_dot, public tween_field_flask_effect_scale {
  public:
    void on_create() override;
    // Selection, hits and darkening, the fall, then the tremble of the armed shuffle.
    void on_step() override;
    // The per-turn ring, the dot at its trembling position, the powder shield at 2 hit points.
    void on_draw() override;
    const std::string* selectable_colour() const override { return &color; }
    bool darkens_in_blasts() const override { return true; }
    void on_death_counted() override;
    void on_death_always() override;
    engine::TweenId destroy_tween_start() override;
    std::string color;
    int color_ind = -1;
    bool is_rnd_per_turn = false;
    std::string booster_hit_color;
    bool is_flask_effect = false;
    engine::TweenId flask_effect_tween = engine::no_tween;
    bool is_destroyed_by_color_hit = false;
    bool is_booster_shuffle_effect = false;
    double booster_shuffle_effect_strength = 0;
    double booster_shuffle_effect_x_target = 0;
    double booster_shuffle_effect_y_target = 0;
    double booster_shuffle_effect_x = 0;
    double booster_shuffle_effect_y = 0;

  protected:
    int draw_sprite_code() const override { return 1; }
    int draw_colour() const override;
};

// Appends the piece to the chain, sends the collect notice to every pacman and vibrates short.
void dots_dot_collect_by_id(o_dots_piece& piece);
bool dots_dot_is_neighbor(const o_dots_piece& a, const o_dots_piece& b);
// Marks the piece's cell 99 and ORs side bits into its neighbours (1 below, 2 left, 4 above, 8 right);
// nothing for a piece that is gone.
void dots_dot_destroy_by_id(engine::InstanceId piece);
// The clearing of a closed contour: every active dot, pacman and key of the colour marked, and every
// active gravity box holding a dot or key of the colour hit once.
void dots_dot_destroy_by_color(const std::string& colour);
// The colour-hit booster: damage 5 to every active dot and key of the colour outside chain overlays;
// the dying ones are thrown off the board away from the pointer, and the board flashes.
void dots_dot_destroy_by_color_hit(const std::string& colour);
// A ring effect tied to the piece.
void dots_dot_effect_collect(const o_dots_piece& piece);
// Rings on every dot and key of the colour outside locks and closed gates, a long vibration, the sound.
void dots_dot_effect_contour_closure(const std::string& colour);
// Marks a dot for a flask and plays the mark's growth.
void dots_dot_flask_effect_appear(o_dots_dot& dot);

}  // namespace tolvane
