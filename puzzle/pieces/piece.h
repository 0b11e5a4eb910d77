// The board's piece objects. Every piece knows its cell (X, Y) and draws its sprite at its position;
// the falling kinds share the base o_dots_physics_dot, which runs their move animation and teleports.
// What the pieces do when hit comes with the hit rules; here they carry the fields those rules read.
#pragma once

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "core/draw/tween_setters.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "puzzle/animation.h"

namespace tolvane::engine {
class Graphics;
}

namespace tolvane {

class o_dots_physics_dot;

// What the label layer draws of the pieces, over all of them: the flask's mark over every visible
// marked dot (76 px times its x scale and its mark's pop, at its wobble), and the key over every
// visible key, stretched to 76 px times its x scale; both untinted.
void dots_label_layer_pieces_draw(engine::Graphics& gfx);

class o_dots_piece : public engine::Instance {
  public:
    // A hit-taking kind starts its shared hit fields through dots_obj_event_create; every kind's own
    // creation runs this first.
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_user_event(int number) override;

    int X = 0;
    int Y = 0;

    // The shared hit fields of the hit-taking pieces (dots_obj_event_create gives them these values).
    double hp = 1;
    // Damage waiting to be applied in the piece's next step; 0 when none.
    double is_hit = 0;
    // Hit since the last turn advance.
    bool is_was_hit = false;
    bool is_blowing_up = false;
    // False while a closed gate or a lock covers the cell.
    bool is_active = true;
    bool is_destroy_event = true;
    bool is_delete_from_grid = true;
    // The piece is dying (its destroy animation runs); hides Instance::is_destroyed(), which the
    // runtime keeps for "the instance is gone".
    bool is_destroyed = false;
    engine::TweenId destroy_tween = engine::no_tween;
    double destroy_delay = 0;
    bool is_was_deleted_from_grid = false;
    double is_blowing_up_from_charge_bomb = 0;
    double is_blowing_up_from_bomb = 0;
    bool is_fast_destroy = false;
    // A slower leaving for a piece a booster's hit destroyed: a 0.4 s destroy animation and a later
    // darkening in a blast. Cleared while the piece has hit points left; no booster sets it today.
    bool is_destroyed_by_booster_hit = false;
    // The darkening of a piece caught in a bomb blast, 0 to 1 over its timeline.
    double blackout = 0;
    engine::TweenId blackout_tween = engine::no_tween;

    // The thirteen hit-taking kinds have a place in the turn flow's table of objects; the others take
    // no hits.
    bool is_hit_taking() const { return exploding_index() >= 0; }
    // The place in that table (gameflow.h), found once: a piece never changes its kind.
    int exploding_index() const {
        if (exploding_index_ == -2) {
            const int mask = exploding_mask();
            exploding_index_ = mask == 0 ? -1 : std::countr_zero(static_cast<unsigned>(mask));
        }
        return exploding_index_;
    }
    // Bit k set when the piece is of the table's entry k; found once, like the place.
    int exploding_mask() const { return exploding_mask_ != -1 ? exploding_mask_ : exploding_mask_find(); }
    // The colour of a piece the finger can select (dot, key, pacman), else nullptr.
    virtual const std::string* selectable_colour() const { return nullptr; }

    // The piece as a falling piece, or nullptr; and the kinds the settling asks about, without a cast.
    virtual o_dots_physics_dot* as_physical() { return nullptr; }
    virtual bool is_goal_dot() const { return false; }
    // A dying piece that keeps the board from falling until it has gone.
    virtual bool holds_the_fall() const { return false; }
    // Dots and stones darken in a bomb blast.
    virtual bool darkens_in_blasts() const { return false; }

    // User event 0 at the hit stage: at hp 0 and not yet dying, the piece dies and counts.
    virtual void death_check();
    // User event 0 when the death check fires with the destroy event on: the goals and charges the
    // kind counts.
    virtual void on_death_counted() {}
    // User event 0 in every case, after the counting (the ice under a dot or key cracks even when it
    // died quietly).
    virtual void on_death_always() {}
    // User event 3, right after a hit lowered the hit points: the kind's sound and squash.
    virtual void hit_reaction() {}
    // User event 2: the destroy animation once the piece is dying, started by destroy_tween_start.
    void destroy_animation_step();
    virtual engine::TweenId destroy_tween_start();
    // The destroy animation's length: 0.05 s fast, 0.4 s after a booster's hit, else 0.2 s.
    double destroy_animation_seconds() const;
    // Removes the piece's own record from its cell.
    virtual void delete_own_record();

  protected:
    // The sprite the piece draws (a type code of dots_get_sprite, or a name), its frame and its tint.
    virtual int draw_sprite_code() const { return 0; }
    virtual const char* draw_sprite_name() const { return nullptr; }
    virtual double draw_frame() const { return 0; }
    virtual int draw_colour() const { return 0xFFFFFF; }
    // Drawn over the sprite, centred: hit points or counts where the schematic shows them.
    virtual std::string draw_label() const { return {}; }

  private:
    int exploding_mask_find() const;
    mutable int exploding_index_ = -2;  // -2 until first asked
    mutable int exploding_mask_ = -1;   // -1 until first asked
};

// The falling pieces: dots, goal dots, keys, bombs, stones, countdown pieces (and pacmen, below).
class o_dots_physics_dot : public o_dots_piece {
  public:
    void on_step() override;
    o_dots_physics_dot* as_physical() override { return this; }

    bool is_moving = false;
    bool is_moving_in_fact = false;
    engine::TweenId move_tween = engine::no_tween;
    bool is_in_gate = false;
    bool is_in_lock = false;
    bool is_in_chain = false;
    int teleport_x = 0;
    int teleport_y = 0;
    bool is_teleported = false;
    bool is_teleport_allowed = true;

  private:
    void teleport_step();
    engine::TweenId teleport_tween_ = engine::no_tween;
    int teleport_phase_ = 0;  // 0 none, 1 shrinking, 2 growing
};

class board_cell;
class o_dots_core;
class o_dots_tutorial_controller;

// What the kinds' files share (each of them reads it through `using namespace piece_parts`).
namespace piece_parts {

// Draws a sprite's frame, clamped into its frames; a missing sprite draws nothing.
void draw_piece_sprite(engine::Graphics& gfx, const std::string& name, double frame, double x, double y,
                       double xscale, double yscale, double angle, int colour, double alpha);
std::string number_label(double v);
// The scale at which a sprite's frame is `size` px wide; 0 for a missing sprite.
double scale_to(engine::Graphics& gfx, const std::string& name, double size);
// The custom tween properties are known to the tweener running when the piece is made.
void register_property(const char* name);
void count_goal(const std::string& key);
// The small squash of a hit: the axis to 0.9 over 0.09 s and back over 0.09 s.
void squash(o_dots_piece& piece, double engine::Instance::*axis);
o_dots_tutorial_controller* tutorial();
board_cell* own_cell(const o_dots_piece& p);
// A tween that ran to its end (one that is gone counts as ended).
bool ended(engine::TweenId id);
void die_quietly(o_dots_piece& p);
// The height new pieces fall in from, set to 0 (the old height answered), and put back.
double creation_lift_clear();
void creation_lift_restore(double lift);
// A piece made in a cell at once, without falling in.
template <class Make>
auto made_in_place(Make make) {
    const double lift = creation_lift_clear();
    auto* made = make();
    creation_lift_restore(lift);
    return made;
}

}  // namespace piece_parts

}  // namespace tolvane
