/*
 * Holds the one shared context of the plot tools and the helpers that read plot nodes through it.
 * plot_context_load fills it and has to succeed before the reports run, since they take tabs,
 * photo keys and encounters from there. Problems go through plot_finding, whose counter callers
 * compare before and after their work. The story text reader stands apart: it returns its own
 * table and leaves the context alone.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "messenger/characters.h"
#include "messenger/photo_catalogue.h"
#include "narrative/chat_message.h"
#include "narrative/plot_graph.h"
#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

plot_context& self() {
    static plot_context context;
    return context;
}

// On a failed load it returns before the database is made current, and the encounters and photo
// keys keep their former contents.
std::optional<std::string> plot_context_load(const std::filesystem::path& plot_dir) {
    plot_context& context = self();
    const plot_load_result loaded = context.database.load(plot_dir.string());
    if (!loaded.ok)
        return loaded.error;
    // The pointer stays valid after this function returns because the context is a static object.
    plot_database_set_current(&context.database);
    characters_info_init();
    chat_room_characters_link_init();
    context.add_character_encounters_array = add_character_encounters_rows();
    // Cleared so that a repeated load does not keep keys from the previous one.
    context.map_of_photo.clear();
    for (const auto& [key, entry] : photo_fixed_entries())
        context.map_of_photo.insert(key);
    for (std::string_view key : photo_localised_keys)
        context.map_of_photo.insert(std::string(key));
    return std::nullopt;
}

void plot_finding(const std::string& text) {
    ++self().findings;
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void plot_warning(const std::string& text) {
    std::fprintf(stderr, "warning: %s\n", text.c_str());
    std::fflush(stderr);
}

// A null entry in the list stands for a link whose target is missing; without one, the list is
// returned as it came.
std::vector<const plot_node*> plot_successors(const plot_node& node) {
    std::vector<const plot_node*> next = message_get_list_of_next_messages(node);
    if (std::find(next.begin(), next.end(), nullptr) == next.end())
        return next;
    static std::set<std::pair<std::string, std::int64_t>> reported;
    // Keyed by node, not by link: the first call reports all the node's missing targets together.
    // Links to absent nodes 7 and 9 give two findings then, and none on later calls.
    if (reported.insert({node.tab_name, node.id}).second) {
        const plot_tab_data* tab = self().database.tab(node.tab_name);
        for (const plot_link& link : tab ? tab->dialog.links : std::vector<plot_link>{})
            if (static_cast<std::int64_t>(link.begin_node_id) == node.id &&
                !tab->find(static_cast<std::int64_t>(link.end_node_id)))
                plot_finding("tab " + node.tab_name + ": node " + std::to_string(node.id) +
                             " links to node " + plot_number_text(link.end_node_id) +
                             ", which does not exist");
    }
    // Done on each call, reported or not, because callers dereference the entries unchecked. A
    // list of null and B becomes just B, so callers see a single successor and no fork.
    next.erase(std::remove(next.begin(), next.end(), nullptr), next.end());
    return next;
}

bool plot_is_media(const plot_node& node) {
    const std::string_view text = node.text ? std::string_view(*node.text) : std::string_view();
    // Every media token ends in ":"; most texts hold none.
    if (text.find(':') == std::string_view::npos)
        return false;
    return message_text_get_photo(text) || message_text_get_video(text) || message_text_get_empty(text) ||
           message_text_get_file(text);
}

bool plot_is_text_phrase(const plot_node& node) {
    // A phrase without a text has nothing to show or translate.
    return node.type_of_node == static_cast<int>(plot_node_type::phrase) && node.text &&
           !plot_is_media(node) && !message_is_pass(node);
}

std::optional<StoryTextTable> plot_story_text_table_from_file(const std::filesystem::path& path,
                                                              std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text yields a discarded value, which fails
    // the object test below like a top-level array does.
    const nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (!data.is_object()) {
        error = path.string() + ": not a JSON object of tab to texts";
        return std::nullopt;
    }
    StoryTextTable table;
    for (const auto& [tab, texts] : data.items()) {
        // Creates the tab's entry before its value is checked, so a tab with an unusable value is
        // present but empty.
        StoryTextTab& entries = table[tab];
        if (!texts.is_object())
            continue;
        for (const auto& [id, value] : texts.items()) {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                continue;
            const std::optional<double> number = message_id_from_text(id);
            // Keeps whole, non-negative ids only: 12 survives the round trip through the integer,
            // 12.5 becomes 12 and is dropped, and so is -1.
            if (number && *number >= 0 && *number == static_cast<double>(static_cast<std::int64_t>(*number)))
                entries[static_cast<std::int64_t>(*number)] = value.get<std::string>();
        }
    }
    return table;
}

}  // namespace tolvane::plot_tools
