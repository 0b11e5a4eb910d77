/*
 * Puts the shared service counts, the custom vibration list and the advert lock back to their
 * starting values.
 */
#include "services/services_globals.h"

namespace tolvane {

void services_globals_reset() {
    notification_queue_refresh_count = 0;
    vibration_long_count = 0;
    vibration_tap_count = 0;
    vibration_short_count = 0;
    vibration_custom_requests.clear();
    last_ads_type = 0;
    is_ads_control_lock = false;
}

}  // namespace tolvane
