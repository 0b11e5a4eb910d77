// What the level tab asks of the special offers and the purchases while their own screens are not
// built: the offer a newly opened level belongs to, the offer's pop-up and the paying-player flag.
#pragma once

#include <vector>

namespace tolvane {

// Levels whose opening offered their special offer, in order, this run.
inline std::vector<int> special_offer_unlocked_levels;

// Offers the special offer of a newly opened level (levels 15, 26 and 44 have one); recorded only.
void game_special_offer_unlock(int level);
// Shows the pop-up of an open offer; logged only.
void game_special_offer_show(double offer, double source);
// Whether the player ever bought something ("game_statistic" "in_app_is_paying_player").
bool in_app_is_paying_player();

}  // namespace tolvane
