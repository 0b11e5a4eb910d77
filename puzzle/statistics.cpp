/*
 * Keeps four running totals for the current level in the controller and copies them to the save
 * file. dots_statistic_init has to load the stored entry before the first change, because each
 * change writes the whole array over it. Reading a total uses only the controller's array, and
 * cleaning touches only the file.
 */
#include "puzzle/statistics.h"

#include <cctype>
#include <string>

#include "core/file_store.h"
#include "core/save_files.h"
#include "core/values.h"
#include "puzzle/dots_core.h"

namespace tolvane {

namespace {

// Indexed by booster type 0 to 2; type 3 is the coin total itself and has no price.
constexpr std::array<double, 3> booster_prices = {2, 5, 8};

// A per-level key is "level.sub-level"; the file's own keys ("play_time_seconds", ...) have no point.
bool is_level_key(const std::string& key) {
    // "5.1" passes; "5.", ".1" and "1.2.3" fail, the last because its second point is neither a
    // digit nor a minus.
    const size_t point = key.find('.');
    if (point == std::string::npos || point == 0 || point + 1 >= key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (i != point && !(std::isdigit(static_cast<unsigned char>(key[i])) || key[i] == '-'))
            return false;
    return true;
}

LevelStatistic read_entry(const Value& stored) {
    LevelStatistic entry{};
    if (!stored.is_array())
        return entry;
    // A bad element zeroes only its own place: [3, "x"] reads as 3, 0, 0, 0. Elements past the
    // fourth are ignored.
    for (size_t i = 0; i < entry.size() && i < stored.size(); ++i)
        entry[i] = stored[i].is_number() ? stored[i].get<double>() : 0;
    return entry;
}

}  // namespace

void dots_statistic_init() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    core->statistic_array =
        read_entry(file_get_value(save_file_game_statistic, dots_get_current_level_string(), undefined));
}

void dots_statistic_change(int type, double amount) {
    o_dots_core* core = dots_core();
    if (!core || type < 0 || type > 3)
        return;
    core->statistic_array[static_cast<size_t>(type)] += amount;
    // The price is added once per call: type 1 with amount 1 turns 0, 0, 0, 0 into 0, 1, 0, 5.
    if (type < 3)
        core->statistic_array[3] += booster_prices[static_cast<size_t>(type)];
    Value entry = Value::array();
    for (double v : core->statistic_array)
        entry.push_back(v);
    file_set_value(save_file_game_statistic, dots_get_current_level_string(), entry);
}

double dots_statistic_get(int type) {
    const o_dots_core* core = dots_core();
    if (!core || type < 0 || type > 3)
        return 0;
    return core->statistic_array[static_cast<size_t>(type)];
}

void dots_statistic_clean() {
    file_update(save_file_game_statistic, [](Value& root) {
        if (!root.is_object())
            return false;
        bool changed = false;
        for (auto it = root.begin(); it != root.end();) {
            if (is_level_key(it.key())) {
                // Erasing already yields the next entry, so the iterator advances only in the
                // other branch.
                it = root.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        return changed;
    });
}

}  // namespace tolvane
