#include "services/services_globals.h"

namespace tolvane {

void services_globals_reset() {
    analytics_custom_events.clear();
    analytics_next_levels.clear();
    notification_queue_refresh_count = 0;
    vibration_long_count = 0;
    vibration_tap_count = 0;
    vibration_short_count = 0;
    last_ads_type = 0;
    cloudsave_deleted_snapshots.clear();
    is_ads_control_lock = false;
}

}  // namespace tolvane
