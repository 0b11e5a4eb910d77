// The plot tools: hand-run reports and exports over the loaded plot, for the authors and translators.
//
// The tools run on a context that loads what the dialogue controller's creation loads (the plot
// database, the character registry and chat links, the photo catalogue's keys and the add-contact
// encounters), never on a running game. They report through `log` lines (debug mode, which the program
// turns on), console lines and files. Problems of the plot the queries cannot answer (a link, start or
// target naming a node that does not exist) are written to stderr as findings, passed over, and make
// the program end with a failure status.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "narrative/dialogue_controller.h"
#include "narrative/plot_database.h"
#include "story_text/story_text_table.h"
#include "tools/plot/sheet.h"

namespace tolvane::plot_tools {

// ---- the context ---------------------------------------------------------------------------------
struct plot_context {
    PlotDatabase database;
    std::vector<add_character_encounter> add_character_encounters_array;
    std::unordered_set<std::string> map_of_photo;  // the catalogue's keys
    // Extra text columns of the exports: language codes and their story text tables (English: none,
    // the node's own text).
    std::vector<std::string> export_langs;
    std::map<std::string, StoryTextTable> export_tables;
    std::size_t findings = 0;
};

// The context the tools read; plot_context_load fills it.
plot_context& self();
// Loads the plot of `plot_dir` (a folder holding "kestel.quelt") and the tables; sets the database
// current. Nothing when it loaded, else the load's first problem.
std::optional<std::string> plot_context_load(const std::filesystem::path& plot_dir);
// A finding on stderr; counts towards the failure status.
void plot_finding(const std::string& text);
// A warning on stderr, no failure.
void plot_warning(const std::string& text);

// Successors with the links to missing nodes reported (once per link and run) and left out.
std::vector<const plot_node*> plot_successors(const plot_node& node);
bool plot_is_media(const plot_node& node);
// A phrase that is neither media nor pass: the exports' rows.
bool plot_is_text_phrase(const plot_node& node);

// ---- branch labels and starts --------------------------------------------------------------------
std::vector<std::string> quelt_linked_phrase_parse(std::string_view short_name);
std::vector<const plot_node*> quelt_get_list_of_linked_phrases();

// ---- export rows and files -----------------------------------------------------------------------
// An export file: rows collect in memory and are written by plot_file_close.
struct plot_file {
    std::filesystem::path path;
    std::string bytes;
    bool failed = false;
};
void plot_file_open(plot_file& file, const std::filesystem::path& path);
void plot_file_write_row(plot_file& file, const sheet_row& row);
// Writes the file; false (with a finding) when it could not be written.
bool plot_file_close(plot_file& file);

// Marks: the branch export's fork levels in tenths (11 is 1.1), the story export's flag as 0 or 1.
std::string plot_mark_text(int tenths);
// The sheet text of a phrase's export row and its continuation rows, one per further part, each ended by
// CR LF: mark, tab, actor, id, the text's first part, then the extra columns (the export's languages,
// each split into parts the same way) and a closing empty cell; a continuation row has four empty cells,
// then part k of each.
std::string quelt_prepare_string_for_save(const std::string& tab_name, const std::string& actor_name,
                                          std::int64_t message_id, const std::string& message_text,
                                          const std::string& mark,
                                          const std::vector<std::string>& extra = {});
// The mapped actor of a node's row ("Player" -> "Jeremy" or "Sarah", "Jeremy" -> "Jeremy_memories").
std::string plot_row_actor(const plot_node& node);
void quelt_process_message(const plot_node& message, plot_file& file, const std::string& mark);

// ---- branch export and dialogue dump -------------------------------------------------------------
void quelt_process_plot(const std::filesystem::path& path);
void quelt_process_dialog(const std::string& tab_name, plot_file& file);
const plot_node* quelt_process_branch(const plot_node& message, plot_file& file, int level_tenths = 0);
// Returns the number of texts written.
std::size_t quelt_export_all_dialogs(const std::filesystem::path& path);

// ---- story-order walk ----------------------------------------------------------------------------
struct plot_walk_lists {
    std::unordered_set<const plot_node*> list_of_processed_messages;
    std::vector<const plot_node*> processed_order;  // the visit order
    std::vector<const plot_node*> phrase_order;     // text phrases as their actions come: the export's rows
    std::deque<const plot_node*> list_of_forked_messages;
    std::deque<const plot_node*> list_of_jump_to_phrase;
    std::size_t depth_max = 0;            // frames of the walk's stack
    std::size_t recursive_depth_max = 0;  // how deep a recursive visit would have nested
};
struct plot_walk_start {
    std::string tab = "Sara_Richard";
    double id = 43;
};
// A "TAB:ID" text; nothing when it is not one.
std::optional<plot_walk_start> plot_walk_start_parse(std::string_view text);
plot_walk_lists quelt_check_blockers(const plot_walk_start& start);
plot_walk_lists quelt_save_plot_for_translate(const plot_walk_start& start, plot_file& file);
// The same walk with no action but the contact test: the story order the translators' sheet follows.
plot_walk_lists plot_story_order(const plot_walk_start& start);
// Some phrase before this one offers two answers or more: the export's flag 1.
bool plot_has_two_answers(const plot_node& node);
// The export's header row: mark, tab, actor, id, text and the language codes.
sheet_row plot_story_export_header();
// Text phrases the walk did not reach, tab by tab in file order.
std::vector<const plot_node*> plot_walk_unreached(const plot_walk_lists& lists);

// ---- lint and missing translations ---------------------------------------------------------------
// Returns the number of findings (missing photos, pass answers, self-links).
std::size_t quelt_stupid_process_plot();
std::size_t quelt_check_missing_topics(const StoryTextTable& table);
// A story text table from a JSON file anywhere; nothing with the reason in `error`.
std::optional<StoryTextTable> plot_story_text_table_from_file(const std::filesystem::path& path,
                                                              std::string& error);

// ---- reputation ----------------------------------------------------------------------------------
struct plot_reputation_counts {
    int gains = 0;
    int losses = 0;
};
// The story characters whose reputation counts: the registry's characters with relations, in order.
std::vector<std::string> plot_reputation_characters();
void quelt_reputation_process_plot();
void quelt_reputation_process_actor(const std::string& actor_name);
// `examined` holds the nodes this character's walks have examined, across days.
const plot_node* quelt_reputation_process_branch(const plot_node& node, const std::string& actor,
                                                 plot_reputation_counts& counts,
                                                 std::unordered_set<const plot_node*>& examined);
std::string plot_reputation_day_line(int day, const plot_reputation_counts& counts);

}  // namespace tolvane::plot_tools
