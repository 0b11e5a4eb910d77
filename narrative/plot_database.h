// The plot database: the project file "plot/kestel.quelt", one ".dialog" file per chat tab and the
// plot keys file, read once at start into records and indexes that every narrative query uses.
//
// Nodes live in their tab's list for the whole run, so `const plot_node*` stays valid as long as the
// database does. Loading checks the files and reports the first problem with its file, position,
// tab and node; a database that failed to load is empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/values.h"
#include "story_text/story_text_parts.h"

namespace tolvane {

// Node types by "type_of_node".
enum class plot_node_type : int {
    phrase = 0,
    plot_checker = 1,
    plot_key_setter = 2,
    topic_start = 3,
    reputation_checker = 4,
    reputation_setter = 5,
    stars_blocker = 6,
    level_list_unlocker = 7,
    incoming_call = 8,
    list_complete_blocker = 9,
    delay_node = 10,
    time_wait = 11,
    game_end = 12,
    call_player = 13,
    map_open = 14,
    map_close = 15,
    music_node = 16,
    pass_node = 17,
};

struct plot_tab {
    std::string name;
    double id = 0;
};

struct plot_link {
    double begin_node_id = 0;
    double end_node_id = 0;
    double begin_socket_id = 0;
};

struct plot_topic_start {
    double tab_id = 0;
    std::string name;
};

// One node of a tab. A node carries only the keys of its type; absent keys are empty optionals.
struct plot_node {
    std::int64_t id = 0;
    int type_of_node = 0;
    std::string tab_name;  // set at load
    std::optional<std::string> text;
    std::optional<std::string> actor_name;
    std::optional<std::string> short_name;
    std::optional<bool> is_memory;
    std::optional<double> relationships_action;
    std::optional<std::string> key_name;
    std::optional<double> is_true;  // true 1, false 0
    std::optional<plot_topic_start> topic_start;
    std::optional<double> stars_count;
    std::optional<double> list_number;
    std::optional<std::string> call_name;
    std::optional<double> delay_value;
    std::optional<double> time_delay_value;
    std::optional<std::string> call_number;  // compared as text; a number in the file becomes its text
    std::optional<double> relationship_value;
    std::optional<bool> is_more_than;
    std::optional<std::string> map_name;
    std::optional<std::string> music_name;
    // Editor data, as compact JSON text in its dialogue's editor_text (the game ignores it; the plot
    // tools read "x").
    std::optional<std::string_view> for_editor_only;
    // Keys the game does not read, kept as compact JSON text for the plot tools.
    std::vector<std::pair<std::string, std::string>> other_keys;

    int tab_index = -1;  // position of its tab in the database, set at load
};

// A tab's ".dialog" file as loaded.
struct plot_dialog {
    std::string source_text;  // the file as read
    std::string editor_text;  // the nodes' editor data, one after another
    std::vector<plot_node> nodes;
    std::vector<plot_link> links;
    bool has_links = false;                                       // the file has a "links" list
    std::vector<std::pair<std::string, std::string>> other_keys;  // compact JSON of other top-level keys
};

// One tab with its indexes.
struct plot_tab_data {
    std::string name;
    double id = 0;
    plot_dialog dialog;
    // The node of an id (the last node with that id wins), nullptr when none has it.
    const plot_node* find(std::int64_t id) const;
    // Ids 0..n-1 map straight to node position + 1 (0: none); other ids are searched in sparse_ids.
    std::vector<std::uint32_t> dense_ids;
    std::vector<std::pair<std::int64_t, std::uint32_t>> sparse_ids;
    // Link positions sorted by begin id (then file order), and by end id.
    std::vector<std::uint32_t> links_by_begin;
    std::vector<std::uint32_t> links_by_end;
};

// Lets the tab index be searched by std::string_view without making a key.
struct plot_name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct plot_load_result {
    bool ok = false;
    std::string error;  // the first problem: file, position, tab and node
};

struct plot_parser;  // the JSON parsers that loads keep between files, with their buffers

class PlotDatabase {
  public:
    // Reads "plot/kestel.quelt" and every listed tab's "plot/<name>.dialog" from the game's data folder.
    plot_load_result load_data();
    // The same from another folder holding the plot files.
    plot_load_result load(const std::string& plot_dir);
    // The same from texts in memory: the project text and a reader of a tab's dialogue text
    // (nullopt when the file is missing). Used by the loader and by benchmarks.
    using dialog_source = std::optional<std::string> (*)(void* context, const std::string& tab_name);
    plot_load_result load_from_texts(std::string_view project_text, dialog_source source, void* context);

    void clear();

    // Plot key name to value (plot_keys_init fills it); ordered for the debug panel.
    std::map<std::string, Value> db_plotkeys;

    // "tabs" of the project in file order (db_project).
    const std::vector<plot_tab>& project_tabs() const { return project_tabs_; }
    std::size_t tab_count() const { return tabs_.size(); }
    const plot_tab_data* tab(std::string_view name) const;
    const plot_tab_data* tab_at(int index) const;

    // The node of a tab by its id, nullptr when the tab or the node is unknown.
    const plot_node* node(std::string_view tab_name, std::int64_t id) const;
    plot_node* node_mutable(std::string_view tab_name, std::int64_t id);
    // The tab a node belongs to, nullptr for a node that is not from this database.
    const plot_tab_data* tab_of(const plot_node& node) const;

  private:
    plot_load_result load_tabs(plot_parser& parser, dialog_source source, void* context);
    plot_load_result load_tab(plot_parser& parser, plot_tab_data& tab, const std::string& file_name);
    // The first problem of a file that did not load, with its place: read again step by step.
    std::string project_problem(plot_parser& parser, std::string_view project, int code);
    std::string tab_problem(plot_parser& parser, plot_tab_data& tab, std::string_view text,
                            const std::string& file_name, int code);
    void build_indexes(plot_tab_data& tab);

    std::vector<plot_tab> project_tabs_;
    std::vector<std::unique_ptr<plot_tab_data>> tabs_;
    std::unordered_map<std::string, int, plot_name_hash, std::equal_to<>> tab_by_name_;
};

// The database the narrative queries read: the one the dialogue controller loaded (tests set their own).
PlotDatabase* plot_database_current();
void plot_database_set_current(PlotDatabase* database);


// The text form of a plot number as the plot and the save files write it: whole numbers without a point.
std::string plot_number_text(double value);

}  // namespace tolvane
