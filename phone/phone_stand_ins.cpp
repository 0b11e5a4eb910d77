#include "phone/phone_stand_ins.h"

#include "core/log.h"
#include "shell/settings_sound.h"

namespace tolvane {

void vibration_custom(double ms) {
    vibration_custom_requests.push_back(ms);
    if (is_vibration_enabled)
        log("vibration", ms);
}

bool cloudsave_decode_snapshot(const std::string& kind) {
    // The cloud holds no snapshot on the desktop yet: nothing to restore.
    log("cloud snapshot restore", kind, "empty");
    return false;
}

}  // namespace tolvane
