/*
 * Keeps the star counts of the level lists in the global map_of_progress and mirrors them, with
 * the open count and the hacked flag, in the save. Loading turns missing or damaged entries into
 * zeros instead of failing, and reads both the array form and the older one-member-a-level form. A
 * booked star changes memory first, then the whole table and a story counter go out in one file
 * update. Unlocking and locking move the open count and the selected list together, so the
 * selection lands on the last open list, or on -1 when none is open. The "new" labels live in the
 * tab instance, so loading them needs an existing tab.
 */
#include "progression/level_lists.h"

#include <algorithm>
#include <cmath>

#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/values.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "services/platform_services.h"

namespace tolvane {
namespace {

// Counted over the whole list, not the previous slot. Each step can be reached from the slots
// before it: slot 5 needs 9 while slots 0 to 4 can hold 15.
constexpr std::array<int, levels_in_list> stars_needed_by_slot = {0, 1, 3, 5, 7, 9};

// Checked before the casts to std::size_t, which would turn -1 into a huge index.
bool is_level(int list, int slot) {
    return list >= 0 && list < level_list_count && slot >= 0 && slot < levels_in_list;
}

// One stored slot: an integer 0..3 through the checked conversion; anything else 0.
int read_slot(const Value& value, const std::string& member) {
    return save_value_as_int(value, {save_file_main, save_key_levels.key, member}, 0, {0, 3});
}

// A list's array as it may have been damaged: short arrays end in zeros, long ones are cut.
std::array<int, levels_in_list> read_list(const Value& stored, const std::string& member) {
    std::array<int, levels_in_list> stars{};
    if (!stored.is_array()) {
        log_error("level progress", member, "is not a list; its stars are 0");
        return stars;
    }
    if (stored.size() != levels_in_list)
        log_error("level progress", member, "holds", static_cast<double>(stored.size()), "slots, not 6");
    // Bounded by both lengths: a stored [3, 2] loads as 3, 2, 0, 0, 0, 0, and a seventh entry is
    // not read.
    for (std::size_t slot = 0; slot < stars.size() && slot < stored.size(); ++slot)
        stars[slot] = read_slot(stored[slot], member);
    return stars;
}

Value list_value(const std::array<int, levels_in_list>& stars) {
    Value list = Value::array();
    for (int s : stars)
        list.push_back(s);
    return list;
}

// Puts all fifteen lists into a main save's object, whether or not the lists were built; the members of
// older builds ("0_3") go.
void write_levels(Value& root) {
    Value levels = Value::object();
    for (int list = 0; list < level_list_count; ++list)
        levels[std::to_string(list)] = list_value(map_of_progress[static_cast<std::size_t>(list)]);
    // The member is replaced, not merged, which is what drops the older names. What
    // map_of_progress holds at this moment wins over the file, so the table must be loaded before
    // the first write.
    root["levels"] = std::move(levels);
}

// Gives the counters' object for writing, creating it if absent and replacing a value of another
// type with an empty object. The reference points into root, so it is for use inside the same
// update.
Value& levels_lock(Value& root) {
    Value& lock = root["levels_lock"];
    if (!lock.is_object())
        lock = Value::object();
    return lock;
}

// The reading side uses find, so unlike levels_lock it adds nothing to root; a missing object or
// member counts as 0.
double counter(const Value& root, const SaveKey& key) {
    const auto lock = root.find("levels_lock");
    if (lock == root.end() || !lock->is_object())
        return 0;
    const auto value = lock->find(std::string(key.key));
    if (value == lock->end())
        return 0;
    return save_value_as<double>(*value, save_key_place(key), 0);
}

}  // namespace

int level_stars_needed(int slot) {
    if (slot < 0 || slot >= levels_in_list)
        return 0;
    return stars_needed_by_slot[static_cast<std::size_t>(slot)];
}

// List 2, slot 3 gives 2 * 6 + 3 + 1, so the name "16", opened by 5 stars.
level_entry level_entry_make(int list, int slot) {
    return {std::to_string(list * levels_in_list + slot + 1), level_stars_needed(slot), false};
}

void game_level_progress_init() {
    map_of_progress = {};
    list_of_levels_group.clear();
    for (int list = 0; list < level_list_count; ++list)
        list_of_levels_group.push_back(list);
    number_of_unlocked_groups = save_read_int(save_key_unlocked_level_group, 0, {0, level_list_count});
    // With no list open this is -1, which stands for no selection.
    selected_level_group = number_of_unlocked_groups - 1;
    game_load_level_progress();
}

void game_load_level_progress() {
    // Cleared before the save is read, so each early return below leaves zeros and not the stars
    // of an earlier load.
    map_of_progress = {};
    const Value levels = save_key_get(save_key_levels, undefined);
    if (is_undefined(levels)) {
        log("Levels save not exist");
        return;
    }
    if (!levels.is_object()) {
        log_error("level progress", "\"levels\" is not an object; every list starts at 0");
        return;
    }
    for (int list = 0; list < level_list_count; ++list) {
        const std::string member = std::to_string(list);
        auto& stars = map_of_progress[static_cast<std::size_t>(list)];
        // The array form wins: once it is present, older members of the same list are not looked
        // at.
        if (const auto stored = levels.find(member); stored != levels.end()) {
            stars = read_list(*stored, member);
            continue;
        }
        // Older builds kept one member a level, "list_slot".
        for (int slot = 0; slot < levels_in_list; ++slot) {
            const std::string old = member + "_" + std::to_string(slot);
            if (const auto stored = levels.find(old); stored != levels.end())
                stars[static_cast<std::size_t>(slot)] = read_slot(*stored, old);
        }
    }
    log("LOAD: level progress");
}

void game_save_level_progress() {
    file_update(save_file_main, [](Value& root) {
        write_levels(root);
        return true;
    });
    log("SAVE: level progress");
}

int game_level_number_of_stars(int list) {
    if (list < 0 || list >= level_list_count)
        return 0;
    int sum = 0;
    for (int stars : map_of_progress[static_cast<std::size_t>(list)])
        sum += stars;
    return sum;
}

int game_level_progress(int list, int slot, bool clear_claim) {
    if (!is_level(list, slot))
        return 0;
    // A reference into the table, so the increment below is already visible to write_levels inside
    // the update.
    int& stars = map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)];
    if (stars >= 3)
        return 0;
    ++stars;
    o_dialogue_controller* dc = dialogue_controller();
    // The newest list feeds its own counter and earlier lists share the other; the same choice
    // picks the save key and the controller field.
    const bool last = list == number_of_unlocked_groups - 1;
    double booked = 0;
    // The star, the counter it feeds and the cleared claim go in one write: a kill between them
    // cannot keep one and lose the other.
    file_update(save_file_main, [&](Value& root) {
        write_levels(root);
        const SaveKey& key = last ? save_key_stars_collected_last_group : save_key_stars_collected;
        double now = counter(root, key);
        // A live controller's count takes precedence over the saved one, which serves only when
        // there is no controller.
        if (dc)
            now = last ? dc->collected_stars_last_group : dc->collected_stars;
        booked = std::max(0.0, now + 1);
        levels_lock(root)[std::string(key.key)] = booked;
        if (clear_claim)
            levels_lock(root)[std::string(save_key_pending_claim.key)] = noone;
        return true;
    });
    log("SAVE: level progress");
    // booked is set inside the update, so the controller can take it only afterwards; memory and
    // save then hold the same number.
    if (dc)
        (last ? dc->collected_stars_last_group : dc->collected_stars) = booked;
    return stars;
}

bool game_level_list_is_complete() {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return false;
    // Asking uses the flag up: the next call falls through to the star count. A caller that asks
    // without acting on the answer loses the one-shot.
    if (dc->is_force_pending_plot_blocker_list_complete) {
        dc->is_force_pending_plot_blocker_list_complete = false;
        return true;
    }
    if (number_of_unlocked_groups <= 0)
        return false;
    return game_level_number_of_stars(number_of_unlocked_groups - 1) >= level_list_complete_stars;
}

int game_level_list_unlock(int n) {
    if (n <= number_of_unlocked_groups || n > level_list_count)
        return 0;
    // Going from 3 to 5 opens lists 3 and 4 in one call, selects list 4 and reports level 25, the
    // first level of that list, to analytics once.
    number_of_unlocked_groups = n;
    selected_level_group = n - 1;
    save_key_set(save_key_unlocked_level_group, n);
    analytics_next_level((n - 1) * levels_in_list + 1);
    // The new last list starts unhacked, so its page asks for the hack before it shows levels.
    game_set_hacked_status(false);
    return 1;
}

void game_level_list_lock(int k) {
    if (k < 0 || k > number_of_unlocked_groups - 1 || k >= level_list_count)
        return;
    // With 5 lists open, k = 2 keeps lists 0 and 1 and zeroes the stars of lists 2 to 14.
    for (int list = k; list < level_list_count; ++list)
        map_of_progress[static_cast<std::size_t>(list)] = {};
    game_save_level_progress();
    number_of_unlocked_groups = k;
    selected_level_group = k - 1;
    save_key_set(save_key_unlocked_level_group, k);
    // The list that is now last was opened before a later one, so it is marked hacked and shows
    // its levels, not the hack page.
    game_set_hacked_status(true);
    plot_blocker_collected_stars_set(0);
    plot_blocker_collected_stars_goal_set(0);
    plot_blocker_collected_stars_last_group_set(0);
    plot_blocker_stars_set(message_ref_none);
    plot_blocker_list_complete_set(message_ref_none);
}

bool game_get_hacked_status() {
    return save_read(save_key_is_group_hacked, false);
}

// Updates the open tab and the save together. Without a tab only the save changes, and the next
// tab reads it on creation. Resetting hack_tick makes a later hack count from its start.
void game_set_hacked_status(bool hacked) {
    if (o_menu_game* tab = engine::runtime().first<o_menu_game>()) {
        tab->is_level_group_was_hacked = hacked;
        tab->hack_tick = 0;
    }
    save_key_set(save_key_is_group_hacked, hacked);
}

void game_save_new_label() {
    const o_menu_game* tab = engine::runtime().first<o_menu_game>();
    Value labels = Value::array();
    for (int list = 0; list < level_list_count; ++list)
        for (int slot = 0; slot < levels_in_list; ++slot)
            // Off stays 0, as a never-written slot holds.
            labels.push_back(tab && tab->map_of_levels[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)]
                                            .is_new
                                 ? Value(true)
                                 : Value(0));
    save_key_set(save_key_levels_new_label, labels);
}

void game_load_new_label() {
    o_menu_game* tab = engine::runtime().first<o_menu_game>();
    if (!tab)
        return;
    const Value labels = save_key_get(save_key_levels_new_label);
    for (int list = 0; list < level_list_count; ++list)
        for (int slot = 0; slot < levels_in_list; ++slot) {
            // The same order as saving writes: list 2, slot 3 is at 15. A place past the end of a
            // short array reads as off.
            const std::size_t place = static_cast<std::size_t>(list * levels_in_list + slot);
            const Value& value = labels.is_array() && place < labels.size() ? labels[place] : Value(0);
            // true is on; false, 0 and anything damaged are off.
            tab->map_of_levels[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)].is_new =
                value.is_boolean() ? value.get<bool>() : (value.is_number() && value.get<double>() != 0);
        }
}

// Capped at 16 stars, so 17 and 18 also show 100.
double game_level_list_percent(double stars) {
    // Halves go up: 2, 6, 10 and 14 stars show 13, 38, 63 and 88.
    return std::floor(std::min(stars / level_list_complete_stars, 1.0) * 100 + 0.5);
}

double game_level_last_list_percent() {
    // With no list open the position is -1, whose star sum is 0, so the answer is 0 percent.
    return game_level_list_percent(game_level_number_of_stars(number_of_unlocked_groups - 1));
}

}  // namespace tolvane
