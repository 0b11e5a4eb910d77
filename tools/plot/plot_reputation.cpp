// Reputation statistics: per story character and day, how many of the player's answers raise or lower
// the character's reputation.
//
// Each marked answer counts once: a character's walks keep the nodes they have examined across the days,
// so a stretch two paths share, or a later day's branch that merges into an earlier one, is not counted
// again. The first day (then the first start) whose walk reaches an answer counts it.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/log.h"
#include "messenger/characters.h"
#include "narrative/plot_graph.h"
#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

namespace {

constexpr int last_day = 16;

// The day of a branch start: its label's first digit group as a number (03 is day 3).
std::optional<int> start_day(const plot_node& start) {
    const std::vector<std::string> groups = quelt_linked_phrase_parse(start.short_name.value_or(""));
    if (groups.empty())
        return std::nullopt;
    int day = 0;
    const std::string& text = groups.front();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return day;
}

// The nearest earlier phrase by another speaker than the player; nullptr when the steps back reach a
// node without a previous one, or come round to a node already passed.
const plot_node* answered_phrase(const plot_node& answer) {
    // The steps back are few: a short list of the nodes passed is quicker than a set.
    std::vector<const plot_node*> passed{&answer};
    const plot_node* current = message_get_previous_message(answer);
    while (current && std::find(passed.begin(), passed.end(), current) == passed.end()) {
        passed.push_back(current);
        if (current->type_of_node == static_cast<int>(plot_node_type::phrase) &&
            current->actor_name.value_or("") != "Player")
            return current;
        current = message_get_previous_message(*current);
    }
    return nullptr;
}

void examine(const plot_node& node, const std::string& actor, plot_reputation_counts& counts) {
    if (node.type_of_node != static_cast<int>(plot_node_type::phrase))
        return;
    const double mark = node.relationships_action.value_or(0);
    if (mark != 1 && mark != -1)
        return;
    if (node.actor_name.value_or("") != "Player") {
        log("IT IS BUG", actor, static_cast<double>(node.id));
        return;
    }
    if (plot_is_media(node))
        return;
    const plot_node* answered = answered_phrase(node);
    if (!answered || answered->actor_name.value_or("") != actor)
        return;
    if (mark == 1)
        ++counts.gains;
    else
        ++counts.losses;
}

}  // namespace

std::vector<std::string> plot_reputation_characters() {
    std::vector<std::string> keys;
    for (const character_row& row : db_characters)
        if (row.info.is_relations_enabled)
            keys.push_back(row.key);
    return keys;
}

const plot_node* quelt_reputation_process_branch(const plot_node& node, const std::string& actor,
                                                 plot_reputation_counts& counts,
                                                 std::unordered_set<const plot_node*>& examined) {
    const plot_node* current = &node;
    while (true) {
        if (!examined.insert(current).second)
            return current;
        examine(*current, actor, counts);
        const std::vector<const plot_node*> next = plot_successors(*current);
        if (next.empty())
            return current;
        if (next.size() == 1) {
            current = next.front();
            continue;
        }
        // Third and later successors are never walked, as the game offers two answers.
        const plot_node* end = quelt_reputation_process_branch(*next[0], actor, counts, examined);
        quelt_reputation_process_branch(*next[1], actor, counts, examined);
        current = end;
    }
}

std::string plot_reputation_day_line(int day, const plot_reputation_counts& counts) {
    return "Day " + std::to_string(day) + ";     +" + std::to_string(counts.gains) + ";     -" +
           std::to_string(counts.losses);
}

void quelt_reputation_process_actor(const std::string& actor_name) {
    std::vector<std::pair<std::optional<int>, const plot_node*>> starts;  // with their days
    for (const plot_tab& entry : self().database.project_tabs()) {
        const chat_room_link* link = chat_room_get_characters(entry.name);
        if (!link)
            continue;
        const bool taken = link->is_group
                               ? !chat_room_get_is_listening(entry.name) &&
                                     std::find(link->characters.begin(), link->characters.end(),
                                               actor_name) != link->characters.end()
                               : !link->characters.empty() && link->characters.front() == actor_name;
        const plot_tab_data* tab = self().database.tab(entry.name);
        if (!taken || !tab)
            continue;
        for (const plot_node& node : tab->dialog.nodes)
            if (node.type_of_node == static_cast<int>(plot_node_type::phrase) &&
                message_get_number_of_previous_message(node) == 0)
                starts.emplace_back(start_day(node), &node);
    }
    std::unordered_set<const plot_node*> examined;
    for (int day = 0; day <= last_day; ++day) {
        plot_reputation_counts counts;
        for (const auto& [start_day, start] : starts)
            if (start_day == day)
                quelt_reputation_process_branch(*start, actor_name, counts, examined);
        std::printf("%s\n", plot_reputation_day_line(day, counts).c_str());
    }
    std::fflush(stdout);
}

void quelt_reputation_process_plot() {
    for (const std::string& key : plot_reputation_characters()) {
        std::printf("\n%s\n", key.c_str());
        quelt_reputation_process_actor(key);
    }
    std::fflush(stdout);
}

}  // namespace tolvane::plot_tools
