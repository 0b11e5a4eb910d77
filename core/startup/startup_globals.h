// The globals that start-up sets: whether this run is the first launch, the adverts' personalisation,
// and the open special offer and promo shop read from the "special" file when the game starts.
#pragma once

namespace tolvane {

// True when the main save "chat.kestel_save" did not exist when the intro began.
inline bool is_first_launch = false;
// Personalised adverts are allowed; a first launch in Russian turns them off.
inline bool is_ads_personalization = true;
// The special offer open (its level 15, 26 or 44), -4 none; the promo coin shop open (1 or 2), -4 none.
inline double special_offer_number = -4;
inline double promo_shop_enabled = -4;

}  // namespace tolvane
