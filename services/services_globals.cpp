#include "services/services_globals.h"

namespace tolvane {

void services_globals_reset() {
    analytics_custom_events.clear();
    vibration_long_count = 0;
    vibration_tap_count = 0;
    vibration_short_count = 0;
    is_ads_control_lock = false;
}

}  // namespace tolvane
