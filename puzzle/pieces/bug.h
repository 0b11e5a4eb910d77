// Bugs: counting down each turn, they burst into stones.
#pragma once

#include <string>

#include "puzzle/pieces/piece.h"

namespace tolvane {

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

// The bursting bug's dots: up to its number of the live, active, unmarked and unchained dots, chosen at
// random, die quietly and become stones of 2 hit points that pop in.
void dots_bug_blow_up(o_dots_bug& bug);
// The turn advance's part for the bugs: every bug counts down, and one that reaches 0 takes a pending
// hit.
void dots_bugs_next_turn();

}  // namespace tolvane
