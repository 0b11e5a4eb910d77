// The platform services as the story engine sees them: the adverts and analytics controllers (the
// notifications are services/notifications.h) and the long vibration. They keep what they were
// asked in memory and answer nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/instance.h"
#include "services/ads_controller.h"
#include "services/deeplinks.h"
#include "services/notifications.h"
#include "services/services_globals.h"

namespace tolvane {

class o_analytics_controller : public engine::Instance {};
// Created by the intro at depth -100.
class o_cloud_save_controller : public engine::Instance {};

// What the services ask of the screens (core/world.h): the sound settings' vibration switch. The inert
// default is a game without those screens: vibration stays on, as the setting starts.
class PlatformServicesWorld {
  public:
    virtual ~PlatformServicesWorld() = default;
    virtual bool vibration_is_enabled() { return true; }
};

void analytics_custom_event(const std::string& name);
// The event of a level that has just opened (its number 1..90).
void analytics_next_level(int level);
void vibration_long();

// Empties the cloud snapshot "last" or "backup" and its date-time; false, logged, for any other kind.
bool cloudsave_delete_snapshot(const std::string& kind);
// Empties both snapshots and their date-times.
void cloudsave_delete_all_snapshots();

// The short haptic of a tap on a control: 10 ms on iOS only, while vibration is enabled. Every ask is
// counted, as the desktop has no vibration motor; the vibration itself is a log line.
void vibration_tap();
// 10 ms on iOS and Android while vibration is enabled; counted and logged likewise.
void vibration_short();

}  // namespace tolvane
