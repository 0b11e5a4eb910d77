// Records of the screens that the dialogue controller keeps for the whole run: the story map's state
// and the chat photos' catalogue. The map (phone/) and the catalogue (messenger/) work on them; the
// controller only holds them, so that they live exactly as long as the story does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"

namespace tolvane {

struct story_map_state {
    Value map_of_entity = Value::object();
    Value list_of_registered_actions = Value::array();
    // Each registered group's trigger (its first member's id), in step with the groups, so that a bubble's
    // id is matched without reading them; rebuilt when the groups were replaced whole.
    std::vector<double> registered_triggers;
    Value list_of_actions = Value::array();
    Value current_action = undefined;
    Value current_map = undefined;  // the open map's name, undefined when none is open
    int map_sprite = noone;
    std::string map_sprite_name;  // the picture's sprite name, "" for none
    // The running group's members that have finished in this run.
    std::vector<bool> current_finished;
};

// One key of the catalogue: its file, relative to the folder of its kind, and its loaded picture.
struct photo_entry {
    std::string file;
    int picture = engine::noone;  // a sprite, noone while unloaded, photo_load_failed after a failed load
    bool is_video = false;        // a video's preview: its file is in "video_preview/", its clip in "video/"
};

struct photo_key_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using photo_map = std::unordered_map<std::string, photo_entry, photo_key_hash, std::equal_to<>>;

}  // namespace tolvane
