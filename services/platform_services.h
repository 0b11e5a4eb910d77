// The platform services as the story engine sees them: the analytics (services/analytics.h), the cloud
// saves (services/cloud_save.h), the vibrations (services/vibration.h), the rewarded adverts
// (services/ads_controller.h), the deeplinks and the local notifications, and what they ask of the
// screens.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "services/ads_controller.h"
#include "services/analytics.h"
#include "services/cloud_save.h"
#include "services/deeplinks.h"
#include "services/notifications.h"
#include "services/services_globals.h"
#include "services/vibration.h"

namespace tolvane {

// What the services ask of the screens (core/world.h): the sound settings' vibration switch. The inert
// default is a game without those screens: vibration stays on, as the setting starts.
class PlatformServicesWorld {
  public:
    virtual ~PlatformServicesWorld() = default;
    virtual bool vibration_is_enabled() { return true; }
};

}  // namespace tolvane
