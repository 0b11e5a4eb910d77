// The spread of fire and black fire: at each new turn each kind takes over one more cell next to its
// pieces or spawners, nearest the first spawner first.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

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

// One spread step of the kind (12 fire, 18 black fire); true when a new one was set.
bool dots_fire_generate_new_fire(int type);
// Sets one new fire of the kind next to the first source that has a cell for it: a dot or key (which
// dies quietly), or with is_empty_cells an empty cell. True when it did.
bool dots_fire_find_and_burn(const std::vector<o_dots_piece*>& list_of_fire, bool is_empty_cells, int type);

}  // namespace tolvane
