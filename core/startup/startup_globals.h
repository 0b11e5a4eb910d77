// The globals that start-up sets: whether this run is the first launch, the adverts' personalisation,
// and the open special offer and promo shop read from the "special" file when the game starts.
#pragma once

#include <map>
#include <string>

namespace tolvane {

// The app shell's cache of critical choices: tab name followed by the track as text, to whether that
// choice is critical. Filled by the answer panel and never emptied during a run. (Names that begin
// with two underscores are reserved in C++, so the leading "__" is dropped.)
inline std::map<std::string, bool> cache_critical_choice;

// True when the main save "chat.kestel_save" did not exist when the intro began.
inline bool is_first_launch = false;
// Personalised adverts are allowed: the player said yes on the advert consent screen (the settings'
// "is_gdpr_allowed"). Off until that answer is read or given.
inline bool is_ads_personalization = false;
// The special offer open (its level 15, 26 or 44), -4 none; the promo coin shop open (1 or 2), -4 none.
inline double special_offer_number = -4;
inline double promo_shop_enabled = -4;

}  // namespace tolvane
