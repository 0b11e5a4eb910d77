#include "services/vibration.h"

#include <cmath>

#include "core/log.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/vibration.h"
#include "services/platform_services.h"
#include "services/services_globals.h"

namespace tolvane {
namespace {

enum class Platforms { ios, phones };

// Vibrates when the platform and the setting allow; the answer says why not, for the log.
const char* vibrate(double ms, Platforms platforms) {
    if (!WorldSlot<PlatformServicesWorld>::get().vibration_is_enabled())
        return "vibration off";
    const engine::OsType os = engine::device_os_type();
    if (os != engine::OsType::ios && (platforms == Platforms::ios || os != engine::OsType::android))
        return "no vibration on this platform";
    // NaN fails both comparisons; a duration that would wrap round an unsigned length never reaches it.
    if (!(ms > 0) || !std::isfinite(ms))
        return "no vibration for that duration";
    engine::device_vibrate(static_cast<int>(std::lround(std::min(ms, vibration_longest_ms))));
    return nullptr;
}

void vibrate_logged(double ms, Platforms platforms) {
    if (const char* why = vibrate(ms, platforms))
        log(why, ms);
    else
        log("vibration", std::min(ms, vibration_longest_ms));
}

}  // namespace

void vibration_tap() {
    ++vibration_tap_count;
    vibrate_logged(10, Platforms::ios);
}

void vibration_short() {
    ++vibration_short_count;
    vibrate(10, Platforms::phones);
}

void vibration_long() {
    ++vibration_long_count;
    vibrate_logged(300, Platforms::phones);
}

void vibration_custom(double ms) {
    vibration_custom_requests.push_back(ms);
    vibrate_logged(ms, Platforms::phones);
}

}  // namespace tolvane
