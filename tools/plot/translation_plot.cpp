#include "tools/plot/translation_plot.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "narrative/chat_message.h"
#include "narrative/plot_graph.h"
#include "story_text/story_text_form.h"
#include "story_text/story_text_parts.h"

namespace tolvane::plot_tools {

namespace {

constexpr std::string_view separator = "\n---\n";

const std::string& cell(const sheet_row& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

std::string row_name(std::size_t row) {
    return "row " + std::to_string(row + 1);
}

// A whole decimal number of at least 0 that fits an id.
bool parse_id(const std::string& text, std::int64_t& id) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    id = std::stoll(text);
    return true;
}

std::vector<std::string> node_parts(const std::string& text) {
    std::vector<std::string> parts;
    for (std::string_view part : plot_text_split(text))
        parts.emplace_back(part);
    return parts;
}

// The tab name as the translation sources write it: bare when it is a plain word, else in single quotes.
std::string source_quote(const std::string& name) {
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("@%+=:,./_-").find(c) != std::string_view::npos;
    });
    if (plain)
        return name;
    std::string out = "'";
    for (char c : name)
        out += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
    return out + "'";
}

// The tab a plot source names on its "tab" line.
std::string source_tab_name(const std::filesystem::path& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("tab ", 0) != 0)
            continue;
        std::string name = line.substr(4);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\r'))
            name.pop_back();
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        return name;
    }
    return "";
}

// The node ids of a translation source in the file's order.
std::vector<std::int64_t> source_ids(const std::filesystem::path& path) {
    std::vector<std::int64_t> ids;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::int64_t id = 0;
        if (parse_id(line, id))
            ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::vector<SheetWalkStep> plot_sheet_walk(const plot_walk_start& start) {
    std::vector<SheetWalkStep> steps;
    for (const plot_node* node : plot_story_order(start).phrase_order)
        steps.push_back({node->tab_name, node->id, plot_has_two_answers(*node)});
    return steps;
}

sheet_grid plot_sheet_rows(const PlotDatabase& db, const std::vector<std::string>& codes,
                          const std::map<std::string, StoryTextTable>& tables,
                          const std::vector<SheetWalkStep>& walk) {
    sheet_grid rows;
    sheet_row header{"tab", "speaker", "id"};
    header.insert(header.end(), codes.begin(), codes.end());
    header.emplace_back("mark");
    rows.push_back(std::move(header));

    auto add_node = [&](const plot_tab_data& tab, const plot_node& node, const std::string& mark) {
        std::vector<std::vector<std::string>> parts;
        std::size_t count = 1;
        for (const std::string& code : codes) {
            std::string text;
            if (code == "en") {
                text = *node.text;
            } else if (auto table = tables.find(code); table != tables.end()) {
                if (auto texts = table->second.find(tab.name); texts != table->second.end())
                    if (auto found = texts->second.find(node.id); found != texts->second.end())
                        text = found->second;
            }
            parts.push_back(text.empty() ? std::vector<std::string>{} : node_parts(text));
            count = std::max(count, parts.back().size());
        }
        for (std::size_t k = 0; k < count; ++k) {
            sheet_row row;
            if (k == 0)
                row = {tab.name, plot_row_actor(node), std::to_string(node.id)};
            else
                row = {"", "", ""};
            for (const auto& language : parts)
                row.push_back(k < language.size() ? language[k] : "");
            row.push_back(k == 0 ? mark : "");
            rows.push_back(std::move(row));
        }
    };

    std::set<std::pair<std::string, std::int64_t>> listed;
    for (const SheetWalkStep& step : walk) {
        const plot_tab_data* tab = db.tab(step.tab);
        const plot_node* node = tab ? tab->find(step.id) : nullptr;
        if (!node || !plot_is_text_phrase(*node) || !listed.emplace(step.tab, step.id).second)
            continue;
        add_node(*tab, *node, step.two_answers ? "1" : "0");
    }
    for (const plot_tab& entry : db.project_tabs()) {
        const plot_tab_data* tab = db.tab(entry.name);
        if (!tab)
            continue;
        std::map<std::int64_t, const plot_node*> by_id;
        for (const plot_node& node : tab->dialog.nodes)
            if (plot_is_text_phrase(node))
                by_id[node.id] = tab->find(node.id);
        for (const auto& [id, node] : by_id)
            if (!listed.count({entry.name, id}))
                add_node(*tab, *node, "unreached");
    }
    return rows;
}

PlotImport quelt_csv_plot_process(const sheet_grid& rows, std::size_t text_column, std::size_t skip_columns) {
    PlotImport import;
    struct placed {
        std::string tab;
        std::int64_t id;
        PlotImportEntry entry;
    };
    std::vector<placed> entries;
    bool current_refused = false;  // the last tab row was refused: its continuations go with it
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const sheet_row& row = rows[r];
        const std::string& tab = cell(row, skip_columns);
        const std::string& id_text = cell(row, skip_columns + 2);
        const std::string& text = cell(row, text_column);
        // The story export's chat headings ("Dialog D-N") and its closing rows are layout only.
        if (tab.rfind("Dialog ", 0) == 0)
            continue;
        if (!tab.empty()) {
            import.debug_lines.push_back(tab + "\t" + id_text + "\t" + text);
            std::int64_t id = 0;
            if (!parse_id(id_text, id)) {
                import.problems.push_back(row_name(r) + ": " + tab + " id \"" + id_text +
                                          "\" is not a whole decimal number");
                current_refused = true;
                continue;
            }
            current_refused = false;
            entries.push_back({tab, id, {text, r}});
            continue;
        }
        if (text.empty())
            continue;
        if (current_refused)
            continue;
        if (entries.empty()) {
            import.problems.push_back(row_name(r) + ": a continuation row before any row with a tab");
            current_refused = true;
            continue;
        }
        entries.back().entry.text.append(separator).append(text);
    }
    for (placed& item : entries) {
        auto& texts = import.tabs[item.tab];
        auto [at, fresh] = texts.try_emplace(item.id, item.entry);
        if (!fresh) {
            if (at->second.text != item.entry.text)
                import.warnings.push_back(row_name(item.entry.row) + ": " + item.tab + " " +
                                          std::to_string(item.id) + " again, with another text than " +
                                          row_name(at->second.row) + "; the later row wins");
            at->second = item.entry;
        }
    }
    return import;
}

void plot_import_check(const PlotDatabase& db, PlotImport& import) {
    for (const auto& [tab_name, texts] : import.tabs) {
        const plot_tab_data* tab = db.tab(tab_name);
        for (const auto& [id, entry] : texts) {
            const std::string place = row_name(entry.row) + ": " + tab_name + " " + std::to_string(id);
            if (!tab) {
                import.problems.push_back(row_name(entry.row) + ": unknown tab \"" + tab_name + "\"");
                continue;
            }
            const plot_node* node = tab->find(id);
            if (!node || !plot_is_text_phrase(*node)) {
                import.problems.push_back(place + " is not a text phrase of the tab");
                continue;
            }
            if (entry.text.empty()) {
                import.untranslated.push_back(tab_name + " " + std::to_string(id));
                continue;
            }
            for (const std::string& problem : story_text_form_problems(*node->text, entry.text))
                import.problems.push_back(place + ": " + problem);
        }
    }
}

std::string quelt_plot_array_export(const PlotDatabase& db, const PlotImport& import) {
    // The layout of an ordered dump(1), written straight: a JSON object's keys are found one by one,
    // which costs a tab of hundreds of ids dearly.
    std::string out = "{";
    bool first_tab = true;
    for (const plot_tab& tab : db.project_tabs()) {
        out += first_tab ? "\n " : ",\n ";
        first_tab = false;
        out += nlohmann::json(tab.name).dump() + ": {";
        bool first = true;
        if (auto found = import.tabs.find(tab.name); found != import.tabs.end())
            for (const auto& [id, entry] : found->second) {
                if (entry.text.empty())
                    continue;
                out += first ? "\n  \"" : ",\n  \"";
                first = false;
                out += std::to_string(id) + "\": " + nlohmann::json(entry.text).dump();
            }
        out += first ? "}" : "\n }";
    }
    out += first_tab ? "}\n" : "\n}\n";
    return out;
}

std::string plot_import_output_name(const std::string& name, std::size_t column) {
    std::string out = "translated_plot_" + name + std::to_string(column);
    if (const std::size_t at = out.find(".csv"); at != std::string::npos)
        out.erase(at, 4);
    return out;
}

std::map<std::string, std::string> plot_import_sources(const PlotDatabase& db, const PlotImport& import,
                                                       const std::filesystem::path& plot_sources,
                                                       const std::filesystem::path& present_sources,
                                                       std::vector<std::string>& problems) {
    std::map<std::string, std::string> file_of_tab;
    std::error_code code;
    for (const auto& item : std::filesystem::directory_iterator(plot_sources, code))
        if (item.path().extension() == ".plot")
            file_of_tab[source_tab_name(item.path())] = item.path().stem().string() + ".txt";
    std::map<std::string, std::string> files;
    for (const plot_tab& tab : db.project_tabs()) {
        auto found = import.tabs.find(tab.name);
        if (found == import.tabs.end())
            continue;
        std::string text =
            "# Translation of the chat " + tab.name + ". Each entry: node id, then its parts.\n";
        text += "tab " + source_quote(tab.name) + "\n";
        bool any = false;
        // In the order of the tab's present source, so that a rewrite changes only what changed; ids
        // it lacks follow in ascending order.
        std::vector<std::int64_t> order;
        std::set<std::int64_t> written;
        if (auto file = file_of_tab.find(tab.name); file != file_of_tab.end())
            for (std::int64_t id : source_ids(present_sources / file->second))
                if (found->second.count(id) && written.insert(id).second)
                    order.push_back(id);
        for (const auto& [id, entry] : found->second)
            if (written.insert(id).second)
                order.push_back(id);
        for (std::int64_t id : order) {
            auto item = found->second.find(id);
            const PlotImportEntry& entry = item->second;
            if (entry.text.empty())
                continue;
            any = true;
            text += '\n';
            text += std::to_string(id);
            text += '\n';
            bool first = true;
            for (const std::string& part : node_parts(entry.text)) {
                if (!first)
                    text += "    ---\n";
                first = false;
                std::size_t begin = 0;
                while (begin <= part.size()) {
                    std::size_t end = part.find('\n', begin);
                    if (end == std::string::npos)
                        end = part.size();
                    text += "    " + part.substr(begin, end - begin) + "\n";
                    begin = end + 1;
                }
            }
        }
        if (!any)
            continue;
        auto file = file_of_tab.find(tab.name);
        if (file == file_of_tab.end()) {
            problems.push_back("tab \"" + tab.name + "\" has no plot source in " + plot_sources.string());
            continue;
        }
        files[file->second] = std::move(text);
    }
    return files;
}

}  // namespace tolvane::plot_tools
