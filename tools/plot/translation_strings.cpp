/*
 * Carries interface texts between JSON tables and a translation sheet. The way out builds a master
 * list of keys and Russian texts, then adds a column for each language code. The way back picks
 * one column, pairs it with the keys, fills gaps from English and writes the pairs as JSON. Sheets
 * hold keys without percent signs while the tables use "%key%", so each direction converts.
 */
#include "tools/plot/translation_strings.h"

#include <nlohmann/json.hpp>

#include "tools/plot/translation_files.h"

namespace tolvane::plot_tools {

namespace {

// Rows may be shorter than the column asked for, so a missing cell reads as empty. The result
// refers into the row, which must outlive it.
const std::string& cell(const sheet_row& row, std::size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
}

bool is_grouping(const std::string& key) {
    return key.rfind("#region", 0) == 0 || key.rfind("#endregion", 0) == 0;
}

// "%menu%" gives "menu" and "%%" gives "". The size check keeps a lone "%" whole, as it is both
// front and back.
std::string bare_key(const std::string& key) {
    if (key.size() >= 2 && key.front() == '%' && key.back() == '%')
        return key.substr(1, key.size() - 2);
    return key;
}

}  // namespace

sheet_grid interface_master_default(std::string& error) {
    const auto path = tool_data_dir() / "localisation" / "interface_ru.json";
    const auto text = tool_read_file(path, sheet_max_file_bytes, error);
    if (!text)
        return {};
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
    // check below covers it too.
    const nlohmann::ordered_json table = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!table.is_object()) {
        error = path.string() + ": not a JSON object";
        return {};
    }
    sheet_grid rows{sheet_row{"key", "ru"}};
    // A value that is not a string still gets its row, with an empty text.
    for (const auto& [key, value] : table.items())
        rows.push_back({bare_key(key), value.is_string() ? value.get<std::string>() : ""});
    return rows;
}

sheet_grid quelt_save_interface_strings_for_translate(const sheet_grid& master, const std::vector<std::string>& codes,
                                                    const std::vector<InterfaceTable>& tables) {
    sheet_grid rows;
    for (std::size_t r = 0; r < master.size(); ++r) {
        sheet_row row{cell(master[r], 0), cell(master[r], 1)};
        // A copy, since adding cells to row may reallocate its strings while key is still in use.
        const std::string key = row[0];
        const bool valid = r > 0 && !key.empty() && key.find('#') == std::string::npos;
        // tables is indexed by the code's position, so it must hold at least as many tables as
        // there are codes.
        for (std::size_t c = 0; c < codes.size(); ++c) {
            if (r == 0) {
                row.push_back(codes[c]);
                continue;
            }
            std::string text;
            if (valid)
                if (auto found = tables[c].find("%" + key + "%"); found != tables[c].end())
                    text = found->second;
            row.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

InterfaceImport quelt_csv_interface_process(const sheet_grid& rows, std::size_t n, const InterfaceTable& english) {
    InterfaceImport import;
    // Holds an index into entries, which stays right because entries only grows at its end.
    std::unordered_map<std::string, std::size_t> position;  // key to its entry and row
    std::unordered_map<std::string, std::size_t> row_of;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string& key = cell(rows[r], 0);
        // In the layout key, ru, then the codes, n = 0 takes the ru column and n = 1 the first
        // code's.
        std::string text = cell(rows[r], 1 + n);
        if (is_grouping(key))
            continue;
        if (key.empty()) {
            if (!text.empty())
                import.problems.push_back("row " + std::to_string(r + 1) + ": a text with no key");
            continue;
        }
        const std::string full = "%" + key + "%";
        // An English text that is itself empty counts as none. The key is then listed in
        // left_empty and still gets an entry with an empty text.
        if (text.empty()) {
            auto found = english.find(full);
            if (found != english.end() && !found->second.empty()) {
                text = found->second;
                import.filled.push_back(full);
            } else {
                import.left_empty.push_back(full);
            }
        }
        if (auto at = position.find(full); at != position.end()) {
            if (import.entries[at->second].second != text)
                import.warnings.push_back("row " + std::to_string(r + 1) + ": " + full + " again (first in row " +
                                          std::to_string(row_of[full] + 1) + "); the later text wins");
            import.entries[at->second].second = std::move(text);
            row_of[full] = r;
            continue;
        }
        position[full] = import.entries.size();
        row_of[full] = r;
        import.entries.emplace_back(full, std::move(text));
    }
    return import;
}

std::string quelt_interface_array_export(const InterfaceImport& import) {
    // Starting from an object makes an import without entries come out as {} and not null.
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& [key, text] : import.entries)
        table[key] = text;
    return table.dump(2) + "\n";
}

std::string interface_import_output_name(const std::string& file_name, std::size_t n) {
    // "ui.csv" with n = 1 gives "translated_ui_1"; a name without ".csv" is kept whole.
    std::string name = file_name;
    if (const std::size_t at = name.find(".csv"); at != std::string::npos)
        name.erase(at, 4);
    return "translated_" + name + "_" + std::to_string(n);
}

}  // namespace tolvane::plot_tools
