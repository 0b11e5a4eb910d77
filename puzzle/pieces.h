// The board's piece objects. Every piece knows its cell (X, Y) and draws its sprite at its position;
// the falling kinds share the base o_dots_physics_dot, which runs their move animation and teleports.
// What the pieces do when hit comes with the hit rules; here they carry the fields those rules read.
#pragma once

#include <algorithm>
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
    int exploding_index() const;
    // Bit k set when the piece is of the table's entry k; found once, like the place.
    int exploding_mask() const;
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

class o_dots_goal_dot : public o_dots_physics_dot {
  public:
    // At 0 hit points and at rest: counted, slid down, then faded away with its record leaving.
    void on_step() override;
    bool is_goal_dot() const override { return true; }
    bool is_destroy_shifting = true;

  private:
    bool collected_ = false;
    engine::TweenId slide_tween_ = engine::no_tween;

  protected:
    int draw_sprite_code() const override { return 9; }
};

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

class o_dots_bug : public o_dots_physics_dot {
  public:
    bool holds_the_fall() const override { return is_destroyed && (is_stop_of_physics || is_timer_over); }
    // Event 2: a timed-out bug swells and bursts into stones as it goes; another shrinks away.
    void on_user_event(int number) override;
    void on_alarm(int index) override;
    double timer = 5;
    double number = 3;
    // The board holds its fall a moment after a bug dies.
    bool is_stop_of_physics = true;
    bool is_timer_over = false;

  protected:
    int draw_sprite_code() const override { return 29; }
    std::string draw_label() const override;
};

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

class o_dots_chain : public o_dots_piece {
  public:
    void delete_own_record() override;
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;
    // The single chain, and the crossing one at `image_yscale` of its alpha.
    void on_draw() override;
};

class o_dots_dead_pixel : public o_dots_piece {
  public:
    // At the cell's size, unturned, in its blend colour.
    void on_draw() override;
};

class o_dots_powder : public o_dots_piece {
  public:
    // Stretched over its cell square.
    void on_draw() override;
};

class o_dots_link : public o_dots_piece {
  public:
    void on_create() override {
        o_dots_piece::on_create();
        hp = 9999;
    }
    void on_step() override;
    void on_alarm(int index) override;
    // Event 1 always agrees; event 2 shrinks it once its group has synced; no death check.
    void on_user_event(int number) override;
    void death_check() override {}
    void hit_reaction() override;
    double progress = 0;
    bool is_sync_started = false;
    double sync_progress = 0;
    double sync_speed = 3;
    bool is_sync_done = false;
    std::vector<engine::InstanceId> link_group;

  protected:
    int draw_sprite_code() const override { return 8; }
    double draw_frame() const override { return progress; }
};

class o_dots_iceblock : public o_dots_piece {
  public:
    // At 0 hit points it narrows away, counting once, and leaves with its record.
    void on_step() override;
    void on_draw() override;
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

// Portals, fires, fire spawners and charge bombs are drawn by the board (board_drawing.cpp), their flow
// textures scrolling inside them.
class o_dots_portal : public o_dots_piece {
  public:
    void on_draw() override {}
    int number = 0;
    bool is_in = true;
};

// A falling piece: the piece it holds falls with it, out of play, until the box breaks.
class o_dots_gravity_box : public o_dots_physics_dot {
  public:
    // Keeps the held piece out of play and in the box's cell; before drawing, at the box.
    void on_step() override;
    void on_end_step() override;
    // User event 15 releases the held piece; the destructions of user events 1 and 2 end in it.
    void on_user_event(int number) override;
    void on_draw() override;
    void hit_reaction() override;
    engine::TweenId destroy_tween_start() override;
    void delete_own_record() override;
    // Puts the held piece into the box's cell with its record, active and at full size.
    void release();
    // The piece made from the held record, kept inside the box.
    engine::InstanceId inner_piece = engine::noone;
};

// Falling pieces both. A hit turns the black fire into a stone of one hit point in its cell while it
// shrinks away; it never counts as dying.
class o_dots_black_fire : public o_dots_physics_dot {
  public:
    void on_step() override;
    void on_draw() override;
    bool is_inactive = false;

  private:
    bool is_left_ = false;
};

class o_dots_fire_2 : public o_dots_physics_dot {
  public:
    void on_create() override;
    // Every death of a fire rests the fire a turn.
    void on_death_always() override;
    void on_draw() override {}
    bool is_inactive = false;
};

class o_dots_fire_spawner : public o_dots_piece {
  public:
    void on_draw() override {}
    int spawn_obj = 12;
    bool is_inactive = false;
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

class o_dots_bin : public o_dots_piece {
  public:
    // A hit drops letters; an emptied bin shrinks away.
    void on_step() override;
    double number_of_drop_letters = 1;
    std::vector<engine::InstanceId> list_of_letters;

  protected:
    const char* draw_sprite_name() const override { return "s_bin"; }
};

class o_dots_bin_letter : public o_dots_piece {
  public:
    // At a third of a cell, at full alpha.
    void on_draw() override;
    bool is_dropped = false;
    double drop_delay = 0;

  protected:
    const char* draw_sprite_name() const override { return "s_bin_letter"; }
};

}  // namespace tolvane
