// Least forms, under their final names, of the platform and shop calls the phone needs before their own
// subsystems have them: each records what it was asked and logs it. They move to services/ and
// progression/ when those land.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// A vibration of `ms` milliseconds while vibration is enabled; counted, since the desktop has no motor.
void vibration_custom(double ms);
inline std::vector<double> vibration_custom_requests;

// Restores the cloud snapshot "last" or "backup"; an empty or unknown one does nothing. False then.
bool cloudsave_decode_snapshot(const std::string& kind);
// Set once both snapshots have been deleted from the dial pad, for the rest of the run.
inline bool is_cloudsave_debug_deleted = false;

// Unlocks and shows special offer `id`.
void game_special_offer_unlock(int id);
inline std::vector<int> special_offers_unlocked;
inline bool in_app_is_paying_player = false;

}  // namespace tolvane
