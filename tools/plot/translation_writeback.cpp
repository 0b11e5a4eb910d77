/*
 * Rebuilds each project tab's dialog JSON with the texts of one language. It installs a temporary
 * language world over the database and a story text table, looks up every text node through them,
 * and then takes both out. The lookups depend on that shared state, so they must stay between the
 * set-up and the clean-up.
 */
#include "tools/plot/translation_writeback.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "localisation/language.h"
#include "tools/plot/translation_files.h"

namespace tolvane::plot_tools {

namespace {

// The plot's own texts, as the game's language world gives them, from the tool's database.
class ToolLanguageWorld : public LanguageWorld {
  public:
    explicit ToolLanguageWorld(const PlotDatabase& db) : db_(db) {}
    std::optional<std::string> plot_node_text(std::string_view tab, double id) override {
        // Written as negations so that NaN is turned away too. The upper bound keeps the cast
        // within int64_t, where a larger value would be undefined behaviour.
        if (!(id >= 0) || !(id < 0x1p62))
            return std::nullopt;
        const plot_node* node = db_.node(tab, static_cast<std::int64_t>(std::floor(id)));
        if (!node || !node->text)
            return std::nullopt;
        return node->text;
    }

  private:
    const PlotDatabase& db_;
};

StoryTextTable empty_table() {
    return {};
}

}  // namespace

WritebackResult quelt_update_locale_strings(const PlotDatabase& db, StoryTextTableFunction table_function) {
    WritebackResult result;
    ToolLanguageWorld world(db);
    LanguageWorld* before = WorldSlot<LanguageWorld>::installed();
    // The slot now points at a local object, so it must be reset before this function returns.
    WorldSlot<LanguageWorld>::set(&world);
    language_plot_init(table_function);
    for (const plot_tab& entry : db.project_tabs()) {
        const plot_tab_data* tab = db.tab(entry.name);
        if (!tab)
            continue;
        if (!tool_is_safe_file_name(entry.name)) {
            result.error = "tab \"" + entry.name + "\" cannot be a file name";
            // Leaves the loop instead of returning, so that the clean-up after it still runs.
            break;
        }
        nlohmann::ordered_json dialog = nlohmann::ordered_json::parse(tab->dialog.source_text, nullptr, false);
        if (!dialog.is_object() || !dialog.contains("nodes") || !dialog["nodes"].is_array()) {
            result.error = entry.name + ".dialog: no list of nodes";
            break;
        }
        for (nlohmann::ordered_json& node : dialog["nodes"]) {
            if (!node.is_object())
                continue;
            // Nodes without a string text or a numeric id skip the lookup but still get their
            // tab_name.
            if (node.contains("text") && node["text"].is_string() && node.contains("id") && node["id"].is_number()) {
                const std::string text = language_plot_get_string(entry.name, node["id"].get<double>());
                // The marker stands for a tab the table lacks: the node keeps its own text.
                if (!text.empty() && text != language_plot_error_text)
                    node["text"] = text;
            }
            node["tab_name"] = entry.name;
        }
        result.files[entry.name + ".dialog"] = dialog.dump(1) + "\n";
    }
    language_plot_init(&empty_table);
    WorldSlot<LanguageWorld>::set(before);
    result.ok = result.error.empty();
    // One bad tab voids the whole result, so a caller gets no partial set of files.
    if (!result.ok)
        result.files.clear();
    return result;
}

}  // namespace tolvane::plot_tools
