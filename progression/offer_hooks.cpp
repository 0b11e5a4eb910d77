/*
 * Keeps the offer levels unlocked in this run, logs offer events and reads the saved paying-player
 * flag.
 */
#include "progression/offer_hooks.h"

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/values.h"

namespace tolvane {

void game_special_offer_unlock(int level) {
    special_offer_unlocked_levels.push_back(level);
    log("special offer unlock", level);
}

void game_special_offer_show(double offer, double source) {
    log("special offer show", offer, source);
}

bool in_app_is_paying_player() {
    // With no flag saved, the default false makes the player non-paying.
    return file_get_value(save_file_game_statistic, "in_app_is_paying_player", false) == Value(true);
}

}  // namespace tolvane
