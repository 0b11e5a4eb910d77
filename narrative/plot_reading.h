// What the plot database's two readers share: the parsers a load keeps between files, the bound on
// nesting, and the node's known keys. The fast reading (plot_database.cpp) builds the records from a
// file that parses; the problem finder (plot_problems.cpp) reads a file that does not, only to name
// its first fault with its place.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tolvane {

// The JSON parsers that loads keep between files, with their buffers.
struct plot_parser {
    simdjson::dom::parser document;
    simdjson::ondemand::parser on_demand;
};

namespace plot_reading {

// Deeper nesting than this is refused: simdjson's own bound for its documents.
constexpr int max_nesting = static_cast<int>(simdjson::DEFAULT_MAX_DEPTH);

// A key against a name: the length first, then bytes of a length known at compile time, which the
// compiler compares inline.
template <std::size_t N>
inline bool is_key(std::string_view key, const char (&name)[N]) {
    return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
}

enum class node_key {
    other,
    id,
    type_of_node,
    text,
    for_editor_only,
    actor_name,
    short_name,
    is_memory,
    relationships_action,
    key_name,
    is_true,
    topic_start,
    stars_count,
    list_number,
    call_name,
    delay_value,
    time_delay_value,
    call_number,
    relationship_value,
    is_more_than,
    map_name,
    music_name,
    tab_name,
};

// The known key of a node by its length first: most keys are told apart without a comparison.
inline node_key node_key_of(std::string_view key) {
    switch (key.size()) {
        case 2:
            return is_key(key, "id") ? node_key::id : node_key::other;
        case 4:
            return is_key(key, "text") ? node_key::text : node_key::other;
        case 7:
            return is_key(key, "is_true") ? node_key::is_true : node_key::other;
        case 8:
            if (is_key(key, "key_name"))
                return node_key::key_name;
            if (is_key(key, "map_name"))
                return node_key::map_name;
            return is_key(key, "tab_name") ? node_key::tab_name : node_key::other;
        case 9:
            if (is_key(key, "is_memory"))
                return node_key::is_memory;
            return is_key(key, "call_name") ? node_key::call_name : node_key::other;
        case 10:
            if (is_key(key, "actor_name"))
                return node_key::actor_name;
            if (is_key(key, "short_name"))
                return node_key::short_name;
            return is_key(key, "music_name") ? node_key::music_name : node_key::other;
        case 11:
            if (is_key(key, "topic_start"))
                return node_key::topic_start;
            if (is_key(key, "stars_count"))
                return node_key::stars_count;
            if (is_key(key, "list_number"))
                return node_key::list_number;
            if (is_key(key, "delay_value"))
                return node_key::delay_value;
            return is_key(key, "call_number") ? node_key::call_number : node_key::other;
        case 12:
            if (is_key(key, "type_of_node"))
                return node_key::type_of_node;
            return is_key(key, "is_more_than") ? node_key::is_more_than : node_key::other;
        case 15:
            return is_key(key, "for_editor_only") ? node_key::for_editor_only : node_key::other;
        case 16:
            return is_key(key, "time_delay_value") ? node_key::time_delay_value : node_key::other;
        case 18:
            return is_key(key, "relationship_value") ? node_key::relationship_value : node_key::other;
        case 20:
            return is_key(key, "relationships_action") ? node_key::relationships_action : node_key::other;
        default:
            return node_key::other;
    }
}

}  // namespace plot_reading
}  // namespace tolvane
