// Least forms, under their final names, of the platform calls the phone needs before their own
// subsystem has them: each records what it was asked and logs it. They move to services/ when it lands.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Restores the cloud snapshot "last" or "backup"; an empty or unknown one does nothing. False then.
bool cloudsave_decode_snapshot(const std::string& kind);
// Set once both snapshots have been deleted from the dial pad, for the rest of the run.
inline bool is_cloudsave_debug_deleted = false;

}  // namespace tolvane
