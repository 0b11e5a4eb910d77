// The plot lint and the missing-translation report.
#include "core/log.h"
#include "narrative/chat_message.h"
#include "narrative/plot_graph.h"
#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

// The result joins two counts: problems found directly in this loop, and those plot_finding adds
// to the shared context while plot_successors runs. With 4 local findings and a context counter
// going from 3 to 5, it returns 4 + (5 - 3) = 6.
std::size_t quelt_stupid_process_plot() {
    std::size_t findings = 0;
    const plot_context& context = self();
    // Must be read before the loop: `context` refers to the same object plot_finding increments,
    // so a later read would lose the broken links already reported.
    const std::size_t missing_before = context.findings;
    for (const plot_tab& entry : context.database.project_tabs()) {
        log("Обрабатываем таб", entry.name);
        const plot_tab_data* tab = context.database.tab(entry.name);
        if (!tab)
            continue;
        for (const plot_node& node : tab->dialog.nodes) {
            const double id = static_cast<double>(node.id);
            // Fetched before the type test, so broken links are reported for nodes that aren't
            // phrases too.
            const std::vector<const plot_node*> next = plot_successors(node);
            if (node.type_of_node == static_cast<int>(plot_node_type::phrase)) {
                const std::string_view text = node.text ? std::string_view(*node.text) : std::string_view();
                std::optional<std::string> name;
                if (text.find(':') != std::string_view::npos) {  // every media token ends in ":"
                    name = message_text_get_video(text);
                    if (!name)
                        name = message_text_get_photo(text);
                }
                if (name && !context.map_of_photo.contains(*name)) {
                    log("Нет фото для", *name, node.tab_name, id);
                    ++findings;
                }
                // The size test comes first, which also guarantees that front() has an element to
                // return.
                if (message_is_pass(node) && next.size() > 1 && message_is_pass(*next.front())) {
                    log("Больше одного ответа на PASS", node.tab_name, id);
                    ++findings;
                }
            } else if (node.type_of_node == static_cast<int>(plot_node_type::plot_key_setter)) {
                // Logged for information only; it does not raise the count.
                log("Critical choice!", node.tab_name, id);
            }
            for (const plot_node* successor : next) {
                // Compares addresses, so only a node linking directly to itself is caught; a
                // longer loop such as A to B to A passes.
                if (successor == &node) {
                    log("СООБЩЕНИЕ", id, "ЗАЦИКЛЕНО!");
                    ++findings;
                }
            }
        }
    }
    // Links to missing nodes were reported as findings by plot_successors.
    return findings + (self().findings - missing_before);
}

std::size_t quelt_check_missing_topics(const StoryTextTable& table) {
    std::size_t missing = 0;
    const plot_context& context = self();
    for (const plot_tab& entry : context.database.project_tabs()) {
        log("Обрабатываем таб", entry.name);
        const plot_tab_data* tab = context.database.tab(entry.name);
        if (!tab)
            continue;
        const auto texts = table.find(entry.name);
        for (const plot_node& node : tab->dialog.nodes) {
            // Pass phrases are still looked up here, unlike in plot_is_text_phrase, which leaves
            // them out.
            if (node.type_of_node != static_cast<int>(plot_node_type::phrase) || plot_is_media(node))
                continue;
            bool has_text = false;
            // A tab absent from the table leaves has_text false for its phrases, so each one
            // counts as missing, just like an entry holding an empty string.
            if (texts != table.end())
                if (const auto text = texts->second.find(node.id); text != texts->second.end())
                    has_text = !text->second.empty();
            if (!has_text) {
                log("MISSING", node.tab_name, std::to_string(node.id));
                ++missing;
            }
        }
    }
    return missing;
}

}  // namespace tolvane::plot_tools
