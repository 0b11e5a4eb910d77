#include "phone/phone_stand_ins.h"

#include "core/log.h"

namespace tolvane {

bool cloudsave_decode_snapshot(const std::string& kind) {
    // The cloud holds no snapshot on the desktop yet: nothing to restore.
    log("cloud snapshot restore", kind, "empty");
    return false;
}

}  // namespace tolvane
