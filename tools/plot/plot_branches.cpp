// Branch labels and starts, the export rows, the branch export and the dialogue dump.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "messenger/characters.h"
#include "narrative/plot_graph.h"
#include "story_text/story_text_parts.h"
#include "tools/plot/plot_tools.h"

namespace tolvane::plot_tools {

// Collects each run of digits as one group and drops everything else: "D3-N12" gives "3" and "12",
// and a text without digits gives an empty list. Groups stay text, so leading zeros are kept and a
// long run cannot overflow.
std::vector<std::string> quelt_linked_phrase_parse(std::string_view short_name) {
    std::vector<std::string> groups;
    bool previous_is_digit = false;
    for (const char c : short_name) {
        const bool is_digit = c >= '0' && c <= '9';
        if (is_digit) {
            // A previous digit means a group already exists, so back() is never called on an empty
            // list.
            if (previous_is_digit)
                groups.back() += c;
            else
                groups.emplace_back(1, c);
        }
        previous_is_digit = is_digit;
    }
    return groups;
}

namespace {

// A phrase that no message leads to starts a branch; nodes of other types do not, even without
// predecessors.
bool is_branch_start(const plot_node& node) {
    return node.type_of_node == static_cast<int>(plot_node_type::phrase) &&
           message_get_number_of_previous_message(node) == 0;
}

// The tab's branch starts in file order.
std::vector<const plot_node*> tab_branch_starts(const plot_tab_data& tab) {
    // The pointers aim into the tab's own node list and hold only while that list is unchanged.
    std::vector<const plot_node*> starts;
    for (const plot_node& node : tab.dialog.nodes)
        if (is_branch_start(node))
            starts.push_back(&node);
    return starts;
}

// The editor's "x" of a node, nothing when its editor data has none.
std::optional<double> editor_x(const plot_node& node) {
    if (!node.for_editor_only)
        return std::nullopt;
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // and so ends as "no position".
    const nlohmann::json data = nlohmann::json::parse(*node.for_editor_only, nullptr, false);
    if (!data.is_object())
        return std::nullopt;
    const auto x = data.find("x");
    if (x == data.end() || !x->is_number())
        return std::nullopt;
    return x->get<double>();
}

// Replaces the whole file. Binary mode keeps line ends as they are in the bytes.
void write_text_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test because buffered output may fail only when it is flushed. A failed
    // open leaves the stream in error too, so the one test covers opening, writing and closing.
    out.close();
    if (!out)
        plot_finding(path.string() + ": cannot be written");
}

}  // namespace

// Starts come in the order of the project's tabs and, within a tab, in file order. A listed tab
// without data is skipped.
std::vector<const plot_node*> quelt_get_list_of_linked_phrases() {
    std::vector<const plot_node*> starts;
    const PlotDatabase& database = self().database;
    for (const plot_tab& entry : database.project_tabs()) {
        log("Обрабатываем таб", entry.name);
        const plot_tab_data* tab = database.tab(entry.name);
        if (!tab)
            continue;
        for (const plot_node* node : tab_branch_starts(*tab))
            starts.push_back(node);
    }
    return starts;
}

// ---- rows ----------------------------------------------------------------------------------------

void plot_file_open(plot_file& file, const std::filesystem::path& path) {
    // Nothing is opened on disk: rows gather in bytes, after the byte order mark, until
    // plot_file_close writes them. Calling this again drops rows not yet written.
    file.path = path;
    file.bytes.assign(sheet_bom);
    file.failed = false;
}

void plot_file_write_row(plot_file& file, const sheet_row& row) {
    file.bytes += sheet_row_text(row);
}

bool plot_file_close(plot_file& file) {
    // write_text_file returns nothing and reports a failure as a finding, so a changed count is
    // what marks the file as failed.
    const std::size_t before = self().findings;
    write_text_file(file.path, file.bytes);
    file.failed = self().findings != before;
    return !file.failed;
}

// Whole tenths avoid rounding in the marks: 0 gives "0", 11 gives "1.1" and 20 gives "2". The
// value must not be negative.
std::string plot_mark_text(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

namespace {

// The row and its continuation rows, appended to `out`: part k of the text and of each extra column in
// the k-th row.
void row_append(std::string& out, const std::string& tab_name, const std::string& actor_name,
                std::int64_t message_id, std::string_view message_text, std::string_view mark,
                std::span<const std::string> extra) {
    const std::string id = std::to_string(message_id);
    // The cells are views into the caller's strings, which must outlive this call.
    std::vector<std::vector<std::string_view>> columns;
    columns.reserve(1 + extra.size());
    columns.push_back(plot_text_split(message_text));
    for (const std::string& text : extra)
        columns.push_back(plot_text_split(text));
    // The longest column sets the number of rows: a text of two parts with a translation of three
    // takes three rows, the last with an empty text cell.
    std::size_t rows = 0;
    for (const auto& parts : columns)
        rows = std::max(rows, parts.size());
    std::vector<std::string_view> cells;
    for (std::size_t k = 0; k < rows; ++k) {
        cells.clear();
        if (k == 0)
            cells = {mark, tab_name, actor_name, id};
        else
            cells = {"", "", "", ""};
        for (const auto& parts : columns)
            cells.push_back(k < parts.size() ? parts[k] : std::string_view());
        cells.emplace_back();  // each line closes with ";"
        sheet_append_row(out, cells);
    }
}

}  // namespace

// Gives the bytes of the same rows that quelt_process_message appends to a file, without its check
// for unwritable texts.
std::string quelt_prepare_string_for_save(const std::string& tab_name, const std::string& actor_name,
                                          std::int64_t message_id, const std::string& message_text,
                                          const std::string& mark, const std::vector<std::string>& extra) {
    std::string bytes;
    row_append(bytes, tab_name, actor_name, message_id, message_text, mark, extra);
    return bytes;
}

// "Player" is replaced by the name of the character the tab's player is. A node whose actor is
// "Jeremy" himself becomes "Jeremy_memories", so the two stay apart in the sheet; the early return
// keeps a resolved player from being renamed again.
std::string plot_row_actor(const plot_node& node) {
    const std::string actor = node.actor_name.value_or("");
    if (actor == "Player") {
        const chat_room_link* link = chat_room_get_characters(node.tab_name);
        if (!link) {
            plot_warning("tab " + node.tab_name + ": node " + std::to_string(node.id) +
                         ": \"Player\" in a tab without an owner; written as it is");
            return actor;
        }
        return chat_room_get_player(node.tab_name) == 1 ? "Jeremy" : "Sarah";
    }
    if (actor == "Jeremy")
        return "Jeremy_memories";
    return actor;
}

void quelt_process_message(const plot_node& message, plot_file& file, const std::string& mark) {
    const std::string actor = plot_row_actor(message);
    // Static, so the reference below has a lasting empty string to bind to when the node has no
    // text.
    static const std::string no_text;
    const std::string& text = message.text ? *message.text : no_text;
    log(text);
    std::vector<std::string> extra;
    // One cell for each language, in the order of --langs. A missing table, tab or entry gives an
    // empty cell, not a missing one, which would shift the later columns.
    for (const std::string& code : self().export_langs) {
        if (code == "en") {
            extra.push_back(text);
            continue;
        }
        const auto table = self().export_tables.find(code);
        std::string translated;
        if (table != self().export_tables.end())
            if (const auto tab = table->second.find(message.tab_name); tab != table->second.end())
                if (const auto entry = tab->second.find(message.id); entry != tab->second.end())
                    translated = entry->second;
        extra.push_back(std::move(translated));
    }
    // Checked before anything is appended: one unwritable text drops the whole message and counts
    // as a finding, so no partial row gets into the file.
    if (!sheet_cell_is_writable(text) || std::any_of(extra.begin(), extra.end(), [](const std::string& t) {
            return !sheet_cell_is_writable(t);
        })) {
        plot_finding("tab " + message.tab_name + ": node " + std::to_string(message.id) +
                     ": a text holds a backslash and n, which a sheet reads as a line break; not exported");
        return;
    }
    row_append(file.bytes, message.tab_name, actor, message.id, text, mark, extra);
}

// ---- branch export -------------------------------------------------------------------------------

namespace {

// Where a walk stopped. With dead_end false the node is a meeting point or one already walked, and
// this walk did not write it on arriving there.
struct branch_end {
    const plot_node* node = nullptr;
    bool dead_end = false;  // the walk wrote it and found no way on
};

// Follows single successors in a loop and recurses at a fork. If A forks to B and C, which both
// lead to D, then at level 0 A is marked "0", B "1.1" and C "1.2". Both sub-walks stop before D,
// and the walk goes on from D marked "0" again, so D is written once.
branch_end branch_walk(const plot_node& start, plot_file& file, int tenths) {
    std::unordered_set<const plot_node*> walked;  // a path back to the start ends the walk there
    const plot_node* current = &start;
    while (true) {
        // Stops before a node with several predecessors, leaving it to the caller that handled the
        // fork. The start is exempt, or the walk resumed at a meeting point would end at once.
        if (current != &start && message_get_number_of_previous_message(*current) > 1)
            return {current, false};
        if (!walked.insert(current).second)
            return {current, false};
        // Nodes that are not text phrases write no row but are still followed.
        if (plot_is_text_phrase(*current))
            quelt_process_message(*current, file, plot_mark_text(tenths));
        const std::vector<const plot_node*> next = plot_successors(*current);
        if (next.empty())
            return {current, true};
        if (next.size() == 1) {
            current = next.front();
            continue;
        }
        // The first side is written completely before the second. The added 11 and 12 raise the
        // level by one and tell the sides apart: inside "1.1" a further fork gives 22 and 23, so
        // "2.2" and "2.3".
        const branch_end first = branch_walk(*next[0], file, tenths + 11);
        const branch_end second = branch_walk(*next[1], file, tenths + 12);
        log(static_cast<double>(first.node->id), "last_message_1", tenths / 10.0);
        log(static_cast<double>(second.node->id), "last_message_2", tenths / 10.0);
        // When the sides end at different nodes, the parity of the level decides: an even one,
        // such as 0 or 12, goes on from the first side's end, an odd one, such as 11, from the
        // second's.
        const branch_end& chosen =
            first.node->id == second.node->id ? first : (tenths % 2 != 0 ? second : first);
        // A sub-branch that ended at a dead end has written that phrase already.
        if (chosen.dead_end)
            return chosen;
        // A new call makes the meeting point its start, which lets it past the predecessor check,
        // and keeps this level's mark.
        return branch_walk(*chosen.node, file, tenths);
    }
}

}  // namespace

// Starts a walk at the given level and returns the node where it ended, whether that was a dead
// end or a meeting point.
const plot_node* quelt_process_branch(const plot_node& message, plot_file& file, int level_tenths) {
    return branch_walk(message, file, level_tenths).node;
}

// Writes the tab's branches from left to right as placed in the editor. An unknown tab writes
// nothing.
void quelt_process_dialog(const std::string& tab_name, plot_file& file) {
    const plot_tab_data* tab = self().database.tab(tab_name);
    if (!tab)
        return;
    std::vector<const plot_node*> starts = tab_branch_starts(*tab);
    // Starts without an editor position sort last; equal positions keep the file order.
    std::vector<std::pair<std::optional<double>, const plot_node*>> keyed;
    for (const plot_node* start : starts)
        keyed.emplace_back(editor_x(*start), start);
    // Two starts without a position compare as equal, which the sort needs for a consistent order.
    // Positions none, 40 and 10 come out as 10, 40, none.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return *a.first < *b.first;
    });
    for (const auto& [x, start] : keyed) {
        log("--> Обрабатываем ветку", static_cast<double>(start->id));
        const std::vector<std::string> groups = quelt_linked_phrase_parse(start->short_name.value_or(""));
        std::string title = "Dialog ";
        // Only the first two groups enter the title: "3-2-1" gives "Dialog 3-2".
        for (std::size_t i = 0; i < groups.size() && i < 2; ++i)
            title += (i ? "-" : "") + groups[i];
        if (groups.size() < 2)
            plot_warning("tab " + tab_name + ": branch start " + std::to_string(start->id) +
                         " has the label \"" + start->short_name.value_or("") +
                         "\", without a day and a dialogue number");
        if (!x)
            plot_warning("tab " + tab_name + ": branch start " + std::to_string(start->id) +
                         " has no editor position; sorted last");
        plot_file_write_row(file, {"", title});
        // Level 0 marks the main line "0". The title row above and the two blank rows below set
        // the branches apart.
        quelt_process_branch(*start, file, 0);
        plot_file_write_row(file, {});
        plot_file_write_row(file, {"", ""});
    }
}

// Puts the branches of all the project's tabs into one file, written once at the end. The result
// of closing is not needed here, since a failure is already counted as a finding.
void quelt_process_plot(const std::filesystem::path& path) {
    plot_file file;
    plot_file_open(file, path);
    for (const plot_tab& entry : self().database.project_tabs()) {
        log("Обрабатываем таб", entry.name);
        quelt_process_dialog(entry.name, file);
    }
    plot_file_close(file);
}

// Dumps the phrases in file order, with no walk, no marks and no byte order mark. Returns the
// number of phrases, which can differ from the number of lines when a text holds line breaks.
std::size_t quelt_export_all_dialogs(const std::filesystem::path& path) {
    std::string bytes;
    std::size_t count = 0;
    for (const plot_tab& entry : self().database.project_tabs()) {
        const plot_tab_data* tab = self().database.tab(entry.name);
        if (!tab)
            continue;
        for (const plot_node& node : tab->dialog.nodes) {
            if (node.type_of_node != static_cast<int>(plot_node_type::phrase))
                continue;
            // A phrase without text still gives an empty line and is counted.
            bytes += node.text.value_or("");
            bytes += '\n';
            ++count;
        }
    }
    log("DIALOGS COUNT: ", static_cast<double>(count));
    write_text_file(path, bytes);
    return count;
}

}  // namespace tolvane::plot_tools
