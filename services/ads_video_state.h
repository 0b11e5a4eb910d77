// Whether a rewarded video is ready to show. Until the advert network reports its loads, nothing is
// loaded; the shop's video row reads it.
#pragma once

namespace tolvane {

inline bool is_ads_loaded = false;

}  // namespace tolvane
