#include "progression/level_lists.h"

#include "core/file_store.h"
#include "core/globals.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"

namespace tolvane {

void o_menu_game::on_create() {
    static constexpr int stars_needed[levels_in_list] = {0, 1, 3, 5, 7, 9};
    const Value labels = save_key_get(save_key_levels_new_label);
    for (int list = 0; list < level_list_count; ++list)
        for (int level = 0; level < levels_in_list; ++level) {
            level_entry& entry = map_of_levels[list][level];
            const int place = list * levels_in_list + level;
            entry.name = std::to_string(place + 1);
            entry.stars_needed = stars_needed[level];
            const bool has_label = labels.is_array() && place < static_cast<int>(labels.size()) &&
                                   labels[static_cast<size_t>(place)].is_number();
            entry.is_new = has_label && labels[static_cast<size_t>(place)].get<double>() != 0;
        }
}

o_menu_game* menu_game_get_or_create() {
    engine::Runtime& rt = engine::runtime();
    if (o_menu_game* tab = rt.first<o_menu_game>())
        return tab;
    return rt.create<o_menu_game>(0, 0, 0);
}

void game_save_new_label() {
    const o_menu_game* tab = engine::runtime().first<o_menu_game>();
    Value labels = Value::array();
    for (int list = 0; list < level_list_count; ++list)
        for (int level = 0; level < levels_in_list; ++level)
            labels.push_back(tab && tab->map_of_levels[list][level].is_new ? 1 : 0);
    save_key_set(save_key_levels_new_label, labels);
}

void menu_game_level_result(int result) {
    o_menu_game* tab = engine::runtime().first<o_menu_game>();
    if (!tab)
        return;
    if ((result == 0 || result == 2) && tab->is_life_taken && !player_is_endless_lives)
        player_lives_change(1);
    tab->is_life_taken = false;
    tab->last_level_result = result;
    tab->played_level_group = engine::noone;
    tab->played_level_index = engine::noone;
}

void game_level_progress_init() {
    number_of_unlocked_groups = save_read_int(save_key_unlocked_level_group, 0, {0, level_list_count});
    map_of_progress = {};
    const Value levels = save_key_get(save_key_levels);
    if (levels.is_object())
        for (int list = 0; list < level_list_count; ++list)
            for (int level = 0; level < levels_in_list; ++level) {
                const std::string key = std::to_string(list) + "_" + std::to_string(level);
                map_of_progress[list][level] =
                    save_row_read_int(levels, {save_file_main, save_key_levels.key, key}, 0, {0, 3});
            }
}

int game_level_number_of_stars(int list) {
    if (list < 0 || list >= level_list_count)
        return 0;
    int sum = 0;
    for (int stars : map_of_progress[list])
        sum += stars;
    return sum;
}

int game_level_progress(int list, int level) {
    if (list < 0 || list >= level_list_count || level < 0 || level >= levels_in_list)
        return -1;
    int& stars = map_of_progress[list][level];
    if (stars >= 3)
        return -1;
    ++stars;
    save_set_nested_value(Value::array({"levels", std::to_string(list) + "_" + std::to_string(level)}),
                          stars);
    if (o_dialogue_controller* dc = dialogue_controller()) {
        if (list == number_of_unlocked_groups - 1)
            plot_blocker_collected_stars_last_group_set(dc->collected_stars_last_group + 1);
        else
            plot_blocker_collected_stars_set(dc->collected_stars + 1);
    }
    return stars;
}

bool game_level_list_is_complete() {
    if (o_dialogue_controller* dc = dialogue_controller();
        dc && dc->is_force_pending_plot_blocker_list_complete) {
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
    number_of_unlocked_groups = save_key_set(save_key_unlocked_level_group, n).get<int>();
    selected_level_group = n - 1;
    return 1;
}

void game_level_list_lock(int list) {
    if (list < 0 || list >= number_of_unlocked_groups)
        return;
    number_of_unlocked_groups = save_key_set(save_key_unlocked_level_group, list).get<int>();
    plot_blocker_collected_stars_set(0);
    plot_blocker_collected_stars_goal_set(0);
    plot_blocker_collected_stars_last_group_set(0);
    plot_blocker_stars_set(message_ref_none);
    plot_blocker_list_complete_set(message_ref_none);
}

}  // namespace tolvane
