// What tests read of the chats apart from the game's own readers: a row's saved track as the file holds
// it, and the new-message banners a chat has on screen.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "core/file_store.h"
#include "core/values.h"
#include "engine/runtime/runtime.h"
#include "messenger/new_message_banner.h"

namespace tolvane::testing {

// The track of the chat's "plot" row; nothing when there is no row or its track is not a number (the
// game's reader gives 0 there, which would hide a damaged track).
inline std::optional<double> saved_chat_track(const std::string& tab) {
    const Value rows = save_get_value("plot", undefined);
    if (!rows.is_array())
        return std::nullopt;
    for (const Value& row : rows) {
        if (!row.is_object())
            continue;
        const auto name = row.find("tab");
        if (name == row.end() || !name->is_string() || name->get<std::string>() != tab)
            continue;
        const auto track = row.find("track");
        if (track == row.end() || !track->is_number() || !std::isfinite(track->get<double>()))
            return std::nullopt;
        return track->get<double>();
    }
    return std::nullopt;
}

// The new-message banners for the chat still in the room: queued, shown or sliding out.
inline int new_message_banners(const std::string& tab) {
    int count = 0;
    for (const o_ui_new_message_notification* banner : engine::runtime().all<o_ui_new_message_notification>())
        if (banner->tab_name == tab && !banner->is_destroyed())
            ++count;
    return count;
}

}  // namespace tolvane::testing
