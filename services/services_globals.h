// The globals of the platform services: the counts of the vibrations asked for and the rewarded-advert
// lock.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

inline int vibration_long_count = 0;
// Haptic taps and short vibrations the interface asked for, whatever the platform does with them.
inline int vibration_tap_count = 0;
inline int vibration_short_count = 0;
// The durations of the custom vibrations asked for, in order.
inline std::vector<double> vibration_custom_requests;
// The advert type of the video asked (1 lives, 2 reward wheel, 3 camera coins), 0 none.
inline int last_ads_type = 0;
// True from the moment a rewarded advert reports that it shows until it reports its end or a failure:
// the interface under it takes no touches.
inline bool is_ads_control_lock = false;
// Rebuilds of the local notification queue asked in this run.
inline int notification_queue_refresh_count = 0;

// Empties the events, zeroes the counts and lifts the lock, as at program start, for a restart of the game.
void services_globals_reset();

}  // namespace tolvane
