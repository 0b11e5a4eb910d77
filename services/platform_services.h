// The platform services as the story engine sees them: the adverts and push-notification controllers
// and the notification requests of the plot, which keep what they were asked in memory and answer
// nothing; the analytics (services/analytics.h) and the vibrations (services/vibration.h).
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "services/analytics.h"
#include "services/cloud_save.h"
#include "services/services_globals.h"
#include "services/vibration.h"

namespace tolvane {

class o_ads_controller : public engine::Instance {};
class o_push_notification_controller : public engine::Instance {};
class o_deeplink_controller : public engine::Instance {};

// What the services ask of the screens (core/world.h): the sound settings' vibration switch and the
// advert consent screen. The inert default is a game without those screens: vibration stays on, as
// the setting starts, and no consent is asked.
class PlatformServicesWorld {
  public:
    virtual ~PlatformServicesWorld() = default;
    virtual bool vibration_is_enabled() { return true; }
    // Opens the advert consent screen unless it is open already.
    virtual void ad_consent_show() {}
};

// Asks iOS for the right to show local notifications; the desktop has nothing to ask.
void notifications_request_permission();

// Rebuilds the local notification queue (a life is missing now); counted and logged.
void notification_queue_refresh();

// When (tab, id) is one of the dialog encounters above the saved one, saves its index as the request;
// whether it did.
bool notification_dialogs_encounter_request(const std::string& tab, double id);
void notification_new_message_request(double seconds);
void notification_new_message_cancel();
// Cancels the four local notifications.
void notification_queue_clean();

// Asks for a rewarded video advert of the type (1 lives, 2 reward wheel, 3 camera coins), on iOS and
// Android only: keeps the type in last_ads_type; while the player has never answered the advert
// consent, opens the consent screen instead, which asks again after its OK.
void ads_show_video(int type);

}  // namespace tolvane
