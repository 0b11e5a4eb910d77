/*
 * Assigns the start values of the start-up and shell globals directly and calls the other
 * subsystems' own resets for theirs, in one fixed order. A variable added to either of these two
 * groups needs an assignment here as well, or it carries its old value into the restarted game.
 */
#include "shell/shell_globals.h"

#include "core/globals.h"
#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "localisation/language_globals.h"
#include "messenger/messenger_globals.h"
#include "narrative/narrative_globals.h"
#include "progression/progression_globals.h"
#include "services/services_globals.h"

namespace tolvane {
namespace {

// The start-up globals; their header has no reset of its own.
void startup_globals_reset() {
    cache_critical_choice.clear();
    is_first_launch = false;
    is_ads_personalization = false;
    special_offer_number = noone;
    promo_shop_enabled = noone;
}

}  // namespace

void shell_globals_reset() {
    screen_blur_surface_is_need_refresh = false;
}

void globals_reset_all() {
    core_globals_reset();
    startup_globals_reset();
    localisation_globals_reset();
    narrative_globals_reset();
    messenger_globals_reset();
    progression_globals_reset();
    services_globals_reset();
    shell_globals_reset();
}

}  // namespace tolvane
