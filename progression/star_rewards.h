// The rewards of a won level: the claim that books its star and pays its coins, the reward of a
// completed list, and the stars that fall onto the level's icon.
#pragma once

#include <string>

#include "core/values_fwd.h"
#include "engine/runtime/instance.h"

namespace tolvane {

// Falls from scale 4 onto the level's icon in 1.2 s; the level tab takes no input while one exists,
// and the collect-to-continue strip waits for it.
class o_ui_reward_stars : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    int star_number = 0;
    int coin_reward_value = 0;
    double scale = 4;
    double alpha = 0;
    int tick = 0;
    static constexpr int duration = 72;
};

// The drawing scale of the falling stars after that many frames (4 down to 1, bouncing).
double reward_stars_scale(int frames);
// The x of star k of n above an icon at x for a star spacing d (the icon's own row at d = 25).
double reward_stars_x(double x, int k, int n, double d);

// The claim of a won level's reward [list, slot, coins]: books the star (clearing the pending claim in
// the same write), pays its coins and a completed list's reward at once, opens the next level, asks
// for a review after a level's first star and, with the tab, lets the stars fall. A claim that books
// nothing pays nothing.
void game_reward_star(int list, int slot, int coins);
// Adds coins and shows the coin banner.
void game_reward_n_coins(const Value& count);
// Adds the coins (and one shot booster) of a completed list and shows their banners.
void game_reward_list_complete(int coins, bool with_shot);

}  // namespace tolvane
