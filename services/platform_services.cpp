/*
 * Records what the game asks of analytics, vibration and cloud saves in shared global lists and
 * counts, and logs most of it. Vibration counts rise on every request, while their log lines also
 * depend on the player's setting and the platform.
 */
#include "services/platform_services.h"

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/story_names.h"
#include "core/world.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"

namespace tolvane {
namespace {

bool vibration_is_enabled() {
    return WorldSlot<PlatformServicesWorld>::get().vibration_is_enabled();
}

}  // namespace

void analytics_custom_event(const std::string& name) {
    analytics_custom_events.push_back(name);
    log("analytics", name);
}

void analytics_next_level(int level) {
    analytics_next_levels.push_back(level);
    log("analytics next level", level);
}

void vibration_long() {
    ++vibration_long_count;
}

// Counts before the setting is looked at, so the count holds requests even with vibration off. The
// log line appears on iOS alone; vibration_short also logs on Android.
void vibration_tap() {
    ++vibration_tap_count;
    if (vibration_is_enabled() && engine::device_os_type() == engine::OsType::ios)
        log("vibration", 10);
}

void vibration_short() {
    ++vibration_short_count;
    const engine::OsType os = engine::device_os_type();
    if (vibration_is_enabled() && (os == engine::OsType::ios || os == engine::OsType::android))
        log("vibration", 10);
}

bool cloudsave_delete_snapshot(const std::string& kind) {
    // An unknown kind is refused before anything is recorded, so the list holds just "last" and
    // "backup".
    if (kind != "last" && kind != "backup") {
        log_error("snapshot type uncorrect!", kind);
        return false;
    }
    cloudsave_deleted_snapshots.push_back(kind);
    log("cloud snapshot emptied", kind);
    return true;
}

void cloudsave_delete_all_snapshots() {
    cloudsave_delete_snapshot("last");
    cloudsave_delete_snapshot("backup");
}

}  // namespace tolvane
