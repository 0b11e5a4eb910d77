// A main save shaped like a long game, for the benchmarks that read or write one: chat rows with their
// messages, timers and level progress, grown to the size asked.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace tolvane::bench {

using Value = nlohmann::json;

inline Value make_main_save(std::size_t target_bytes) {
    Value save = Value::object();
    save["plot"] = Value::array();
    for (int tab = 0; save.dump().size() < target_bytes; ++tab) {
        Value row = {{"tab", "chat_" + std::to_string(tab)},
                     {"track", 43.02 + tab},
                     {"last_message_time", 45129.483006009876 + tab},
                     {"messages", Value::array()}};
        for (int m = 0; m < 40; ++m) {
            row["messages"].push_back({{"id", m + 0.5},
                                       {"text", "Где ты была вчера вечером? Я ждал до 21:30, ответь."},
                                       {"is_player", m % 2 == 0},
                                       {"status", 2.0},
                                       {"time", 45129.25 + m / 1440.0}});
        }
        save["plot"].push_back(std::move(row));
    }
    save["levels"] = {{"0", {3.0, 3.0, 2.0, 1.0, 0.0, 0.0}}};
    save["live_timer"] = -4.0;
    save["current_player"] = 2.0;
    return save;
}

}  // namespace tolvane::bench
