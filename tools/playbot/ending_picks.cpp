// The ending policy's answers, found by walking the loaded plot from a new game's start as the story
// plays it: plot-key tests follow the keys set on the way, reputation tests may go either way, a topic
// start jumps to its target and an add-contact encounter leads on to the new chat's first line. The
// first path that reaches the game's end with the wanted keys gives the answers taken on it.
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/story_names.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_database.h"
#include "narrative/plot_graph.h"
#include "tools/playbot/playbot.h"

namespace tolvane {

namespace {

// The order is a contract: entry i is matched against ending[i], and so against letter i of the
// ending's text.
constexpr std::array<const char*, 3> epilogue_keys = {"sara_want_richard", "tell_about_kiss", "Tell_FBI"};

// One point of the search. The same node reached with different keys is a separate state, since
// later key tests may branch differently. A null node stands for "before the start".
struct WalkState {
    const plot_node* node = nullptr;
    std::string keys;  // one '0' or '1' per plot key
    bool operator<(const WalkState& o) const { return node != o.node ? node < o.node : keys < o.keys; }
};

// Null gives false, so the walk back may ask about any node.
bool is_answer(const plot_node* n) {
    return n && static_cast<plot_node_type>(n->type_of_node) == plot_node_type::phrase && n->actor_name &&
           *n->actor_name == story_player;
}

}  // namespace

// Searches depth first over node and key states until a game end matches, then follows the parent
// links back to collect the answers. The set is empty without a dialogue controller, a start node
// or a matching end.
std::set<std::pair<std::string, std::int64_t>> playbot_ending_picks(const std::array<bool, 3>& ending) {
    std::set<std::pair<std::string, std::int64_t>> picks;
    const o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return picks;
    std::map<std::string, std::size_t> key_index;
    for (const auto& [name, value] : dc->db.db_plotkeys) {
        (void)value;
        // size() is read before the insertion, so names get 0, 1, 2 and so on, each the position
        // of its flag in WalkState::keys.
        key_index.emplace(name, key_index.size());
    }
    std::map<std::pair<std::string, std::int64_t>, const plot_node*> encounters;
    for (const add_character_encounter& e : dc->add_character_encounters_array)
        encounters[{e.source_tab, static_cast<std::int64_t>(e.source_node)}] =
            message_get_by_id(e.new_tab, e.first_node);

    const plot_node* start = message_get_by_id(dc->start_tab_name, std::floor(dc->start_message_id));
    if (!start)
        return picks;
    // Serves both as the visited set and as the links back to the start, whose own parent has a
    // null node.
    std::map<WalkState, WalkState> parent;
    std::vector<WalkState> todo{{start, std::string(key_index.size(), '0')}};
    parent[todo.back()] = {};
    std::optional<WalkState> found;
    while (!todo.empty() && !found) {
        WalkState s = todo.back();
        todo.pop_back();
        const plot_node& node = *s.node;
        std::vector<const plot_node*> next = message_get_list_of_next_messages(node);
        // A copy: s must keep the keys it arrived with, because it is the key into parent. Changes
        // reach the successors only.
        std::string keys = s.keys;
        switch (static_cast<plot_node_type>(node.type_of_node)) {
            case plot_node_type::plot_checker: {
                // A key the plot doesn't hold reads as false. True keeps the first link, false the
                // second; with a single link, false leaves no way on.
                const auto k = node.key_name ? key_index.find(*node.key_name) : key_index.end();
                const bool value = k != key_index.end() && keys[k->second] == '1';
                if (value)
                    next.resize(std::min<std::size_t>(next.size(), 1));
                else
                    next = next.size() > 1 ? std::vector<const plot_node*>{next[1]}
                                           : std::vector<const plot_node*>{};
                break;
            }
            case plot_node_type::plot_key_setter:
                // Any value but 1, a missing one included, clears the flag.
                if (node.key_name)
                    if (auto k = key_index.find(*node.key_name); k != key_index.end())
                        keys[k->second] = node.is_true.value_or(0) == 1 ? '1' : '0';
                break;
            case plot_node_type::topic_start:
                if (node.topic_start) {
                    const std::string tab = tab_get_by_id(node.topic_start->tab_id);
                    const auto id = message_get_by_name(tab, node.topic_start->name);
                    // The jump replaces the node's own links; a target name that isn't found
                    // leaves none.
                    next.clear();
                    if (id)
                        next.push_back(message_get_by_id(tab, static_cast<double>(*id)));
                }
                break;
            case plot_node_type::game_end: {
                bool match = true;
                // For {true, false, true} the three flags must read 1, 0, 1. A key absent from the
                // plot fails the match even where false is wanted.
                for (std::size_t i = 0; i < epilogue_keys.size(); ++i) {
                    const auto k = key_index.find(epilogue_keys[i]);
                    match = match && k != key_index.end() && (keys[k->second] == '1') == ending[i];
                }
                if (match)
                    found = s;
                // Goes on with the outer loop: an end with other keys is dropped and never
                // extended.
                continue;
            }
            default:
                break;
        }
        // Encounters are only tried where a chat has run out of links.
        if (next.empty())
            if (auto e = encounters.find({node.tab_name, node.id}); e != encounters.end())
                next.push_back(e->second);
        // Pushed last first, so that the first way is tried first.
        for (auto it = next.rbegin(); it != next.rend(); ++it) {
            if (!*it)
                continue;
            WalkState n{*it, keys};
            // Only a state not met before is queued, which keeps its first parent and lets loops
            // in the plot end.
            if (parent.emplace(n, s).second)
                todo.push_back(std::move(n));
        }
    }
    if (!found)
        return picks;
    // Runs from the end back to the start. An answer counts only where another speaker's phrase
    // offered more than one link, so a lone reply, or a player line following a player line, is
    // left out.
    for (WalkState s = *found; s.node;) {
        const WalkState& up = parent[s];
        if (up.node && is_answer(s.node) && !is_answer(up.node) &&
            static_cast<plot_node_type>(up.node->type_of_node) == plot_node_type::phrase &&
            message_get_list_of_next_messages(*up.node).size() > 1)
            picks.emplace(s.node->tab_name, s.node->id);
        s = up;
    }
    return picks;
}

// {true, false, true} gives "TFT".
std::string playbot_ending_text(const std::array<bool, 3>& ending) {
    std::string out;
    for (bool b : ending)
        out += b ? 'T' : 'F';
    return out;
}

// The reverse of playbot_ending_text, in either case: "tft" gives {true, false, true}. Any other
// length or letter gives nullopt.
std::optional<std::array<bool, 3>> playbot_ending_parse(const std::string& text) {
    if (text.size() != 3)
        return std::nullopt;
    std::array<bool, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        if (c != 'T' && c != 'F')
            return std::nullopt;
        out[i] = c == 'T';
    }
    return out;
}

}  // namespace tolvane
