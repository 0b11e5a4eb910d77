// The platform services as the story engine sees them: the adverts and analytics controllers (the
// notifications are services/notifications.h) and the long vibration. They keep what they were
// asked in memory and answer nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "services/deeplinks.h"
#include "services/notifications.h"
#include "services/services_globals.h"

namespace tolvane {

class o_ads_controller : public engine::Instance {};
class o_analytics_controller : public engine::Instance {};
// Created by the intro at depth -100.
class o_cloud_save_controller : public engine::Instance {};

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

void analytics_custom_event(const std::string& name);
// The event of a level that has just opened (its number 1..90).
void analytics_next_level(int level);
void vibration_long();

// Empties the cloud snapshot "last" or "backup" and its date-time; false, logged, for any other kind.
bool cloudsave_delete_snapshot(const std::string& kind);
// Empties both snapshots and their date-times.
void cloudsave_delete_all_snapshots();

// Asks for a rewarded video advert of the type (1 lives, 2 reward wheel, 3 camera coins), on iOS and
// Android only: keeps the type in last_ads_type; while the player has never answered the advert
// consent, opens the consent screen instead, which asks again after its OK.
void ads_show_video(int type);
// The short haptic of a tap on a control: 10 ms on iOS only, while vibration is enabled. Every ask is
// counted, as the desktop has no vibration motor; the vibration itself is a log line.
void vibration_tap();
// 10 ms on iOS and Android while vibration is enabled; counted and logged likewise.
void vibration_short();

}  // namespace tolvane
