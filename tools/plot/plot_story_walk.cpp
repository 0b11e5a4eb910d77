// The story-order walk: from one position onward, crossing into other tabs through topic ends and added
// contacts, as the blocker report and the translators' export.
//
// The walk is iterative: an explicit stack of visit frames gives the order a recursive visit gives (mark,
// flush the waiting forks at a merge, act, go on along the first successor), without nesting once per
// node walked.
#include <charconv>
#include <cmath>

#include "core/log.h"
#include "narrative/plot_graph.h"
#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

bool plot_has_two_answers(const plot_node& node) {
    for (const plot_node* previous : message_get_array_of_previous_message(node))
        if (previous && message_get_list_of_next_messages(*previous).size() >= 2)
            return true;
    return false;
}

std::optional<plot_walk_start> plot_walk_start_parse(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    const std::optional<double> id = message_id_from_text(text.substr(colon + 1));
    if (!id || *id < 0)
        return std::nullopt;
    return plot_walk_start{std::string(text.substr(0, colon)), *id};
}

namespace {

enum class walk_tool { blockers, export_rows, order };

struct walk_run {
    walk_tool tool;
    plot_file* file = nullptr;
    plot_walk_lists lists;
};

std::string node_name(const plot_node& node) {
    return "tab " + node.tab_name + ", node " + std::to_string(node.id);
}

// The contact test: a text with "@" that names an encounter's variable queues the new contact's chat.
void contact_test(const plot_node& node, plot_walk_lists& lists) {
    const std::string& text = *node.text;
    if (text.find('@') == std::string::npos)
        return;
    for (const add_character_encounter& row : self().add_character_encounters_array) {
        if (text.find(row.number_variable) == std::string::npos)
            continue;
        log("Добавляем персонажа", row.number_variable);
        const plot_node* first = message_get_by_id(row.new_tab, row.first_node);
        if (!first) {
            plot_finding("tab " + row.new_tab + ": node " + plot_number_text(row.first_node) +
                         " does not exist (the new contact " + row.number_variable + " named by " +
                         node_name(node) + ")");
            continue;
        }
        lists.list_of_jump_to_phrase.push_back(first);
    }
}

void check_blockers_action(const plot_node& node) {
    switch (static_cast<plot_node_type>(node.type_of_node)) {
        case plot_node_type::stars_blocker:
            log("plot blocker", node.stars_count.value_or(0));
            break;
        case plot_node_type::list_complete_blocker:
            log("list complete");
            break;
        case plot_node_type::level_list_unlocker:
            log("level list unlocker", node.list_number.value_or(0) - 1);
            break;
        default:
            break;
    }
}

void topic_jump(const plot_node& node, plot_walk_lists& lists) {
    if (!node.topic_start) {
        plot_finding(node_name(node) + ": a topic start without a target");
        return;
    }
    const std::string tab = tab_get_by_id(node.topic_start->tab_id);
    if (tab.empty()) {
        plot_finding(node_name(node) + ": its topic names tab id " +
                     plot_number_text(node.topic_start->tab_id) + ", which does not exist");
        return;
    }
    const std::optional<std::int64_t> id = message_get_by_name(tab, node.topic_start->name);
    const plot_node* target = id ? message_get_by_id(tab, static_cast<double>(*id)) : nullptr;
    if (!target) {
        plot_finding(node_name(node) + ": its topic names \"" + node.topic_start->name + "\" in tab " + tab +
                     ", which no node there carries");
        return;
    }
    lists.list_of_jump_to_phrase.push_back(target);
}

// One visit frame: the node and how far its visit has come.
struct visit_frame {
    const plot_node* node;
    enum class stage { enter, flush } at = stage::enter;
    std::size_t onward_steps = 0;  // first successors this frame went on to, each a nesting of the recursion
    bool is_merge = false;
};

// Visits a node and everything its visit reaches, in the recursive order.
void visit(walk_run& run, const plot_node& start) {
    plot_walk_lists& lists = run.lists;
    std::vector<visit_frame> stack;
    stack.push_back({&start});
    std::size_t nesting = 1;  // how deep the recursive visit would be
    const auto pop = [&] {
        nesting -= 1 + stack.back().onward_steps;
        stack.pop_back();
    };
    while (!stack.empty()) {
        lists.depth_max = std::max(lists.depth_max, stack.size());
        lists.recursive_depth_max = std::max(lists.recursive_depth_max, nesting);
        visit_frame& frame = stack.back();
        const plot_node& node = *frame.node;
        if (frame.at == visit_frame::stage::enter) {
            if (!lists.list_of_processed_messages.insert(&node).second) {
                pop();
                continue;
            }
            lists.processed_order.push_back(&node);
            frame.at = visit_frame::stage::flush;
            frame.is_merge = message_get_number_of_previous_message(node) >= 2;
            if (!frame.is_merge) {
                // No merge: straight on to the action, below, with nothing to flush.
            } else if (!lists.list_of_forked_messages.empty()) {
                const plot_node* fork = lists.list_of_forked_messages.front();
                lists.list_of_forked_messages.pop_front();
                stack.push_back({fork});
                ++nesting;
                continue;
            }
        } else if (frame.is_merge && !lists.list_of_forked_messages.empty()) {
            // Back from one flushed fork: the next, until the queue is empty.
            const plot_node* fork = lists.list_of_forked_messages.front();
            lists.list_of_forked_messages.pop_front();
            stack.push_back({fork});
            ++nesting;
            continue;
        }
        // The action.
        if (node.type_of_node == static_cast<int>(plot_node_type::phrase)) {
            if (plot_is_text_phrase(node)) {
                lists.phrase_order.push_back(&node);
                if (run.tool == walk_tool::export_rows)
                    quelt_process_message(node, *run.file, plot_has_two_answers(node) ? "1" : "0");
                contact_test(node, lists);
            }
        } else if (run.tool == walk_tool::blockers) {
            check_blockers_action(node);
        }
        // Onward: the first successor's visit is the last thing this visit does, so it takes the frame.
        const std::vector<const plot_node*> next = plot_successors(node);
        if (!next.empty()) {
            if (next.size() >= 2)
                lists.list_of_forked_messages.push_back(next[1]);
            frame.node = next[0];
            frame.at = visit_frame::stage::enter;
            ++frame.onward_steps;
            ++nesting;
            continue;
        }
        if (node.type_of_node == static_cast<int>(plot_node_type::topic_start))
            topic_jump(node, lists);
        pop();
    }
}

void quelt_check_blockers_process_message(walk_run& run, const plot_node& node) {
    visit(run, node);
}

void quelt_new_process_message(walk_run& run, const plot_node& node) {
    visit(run, node);
}

void run_walk(walk_run& run, const plot_walk_start& start) {
    plot_walk_lists& lists = run.lists;
    const double whole = std::floor(start.id);
    const plot_node* first = message_get_by_id(start.tab, whole);
    if (!first) {
        plot_finding("tab " + start.tab + ": node " + plot_number_text(whole) +
                     " does not exist (the walk's start)");
        return;
    }
    lists.list_of_jump_to_phrase.push_back(first);
    const auto take = [&](std::deque<const plot_node*>& queue) {
        while (!queue.empty()) {
            const plot_node* node = queue.front();
            queue.pop_front();
            if (run.tool == walk_tool::blockers)
                quelt_check_blockers_process_message(run, *node);
            else
                quelt_new_process_message(run, *node);
        }
    };
    // Jumps queued while the forks are walked are walked too: back to the jump phase until both are empty.
    while (!lists.list_of_jump_to_phrase.empty() || !lists.list_of_forked_messages.empty()) {
        take(lists.list_of_jump_to_phrase);
        take(lists.list_of_forked_messages);
    }
    if (!lists.list_of_forked_messages.empty())
        plot_finding("Список с ответвлениями не пуст!");
}

}  // namespace

plot_walk_lists quelt_check_blockers(const plot_walk_start& start) {
    walk_run run{walk_tool::blockers, nullptr, {}};
    run_walk(run, start);
    return std::move(run.lists);
}

plot_walk_lists quelt_save_plot_for_translate(const plot_walk_start& start, plot_file& file) {
    log("save", start.tab, start.id);
    walk_run run{walk_tool::export_rows, &file, {}};
    run_walk(run, start);
    return std::move(run.lists);
}

plot_walk_lists plot_story_order(const plot_walk_start& start) {
    walk_run run{walk_tool::order, nullptr, {}};
    run_walk(run, start);
    return std::move(run.lists);
}

sheet_row plot_story_export_header() {
    sheet_row row = {"mark", "tab", "actor", "id", "text"};
    for (const std::string& code : self().export_langs)
        row.push_back(code);
    row.emplace_back();
    return row;
}

std::vector<const plot_node*> plot_walk_unreached(const plot_walk_lists& lists) {
    std::vector<const plot_node*> unreached;
    for (const plot_tab& entry : self().database.project_tabs()) {
        const plot_tab_data* tab = self().database.tab(entry.name);
        if (!tab)
            continue;
        for (const plot_node& node : tab->dialog.nodes)
            if (plot_is_text_phrase(node) && !lists.list_of_processed_messages.contains(&node))
                unreached.push_back(&node);
    }
    return unreached;
}

}  // namespace tolvane::plot_tools
