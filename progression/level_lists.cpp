#include "progression/level_lists.h"

#include "core/file_store.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"

namespace tolvane {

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
