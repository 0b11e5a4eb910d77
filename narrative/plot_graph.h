// Read-only queries over the plot database: nodes by tab and id or by branch label, tabs by id,
// successors and predecessors along a tab's links, and the parts ("sub-messages") of a node's text.
//
// Message ids: a node id is whole; part k of a multi-part node is id + k / 100 (43.02 is part 2 of
// node 43). Such ids are never compared exactly: use the message_id_* helpers.
//
// All queries read plot_database_current(); with no database they answer nothing. Missing tabs,
// nodes and labels are reported through log_error with the tab and id, and the
// caller gets its safe default; nothing stops the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "narrative/plot_database.h"

namespace tolvane {

// ---- message ids ---------------------------------------------------------------------------------
// The node id of a message id (its whole part; the sign of a pending track is kept).
std::int64_t message_id_node(double message_id);
// The part number of a message id: its hundredths, rounded; 0 for a whole id.
int message_id_part(double message_id);
double message_id_make(std::int64_t node_id, int part);
// Whether two message ids name the same node and part.
bool message_id_same(double a, double b);
// A message id as the saves write it in keys and begin ids: without decimals when whole, with exactly
// two otherwise (45, 45.10, 45.03, -43.01).
std::string message_id_text(double message_id);
// An id text read back (any decimal number is taken); nothing when the text is not a finite number.
std::optional<double> message_id_from_text(std::string_view text);

// ---- nodes and tabs ------------------------------------------------------------------------------
// The node of a tab, nullptr when the tab or the id is unknown; an id with hundredths names no node.
const plot_node* message_get_by_id(std::string_view tab, double id);
// The same by the id's text ("43").
const plot_node* message_get_by_id(std::string_view tab, std::string_view id_text);
// The id of the first node of the tab (file order) whose "short_name" is the label; nothing (and the
// error "Phrase not found!" with tab and label) when none is.
std::optional<std::int64_t> message_get_by_name(std::string_view tab, std::string_view short_name);
// The name of the first project tab with that id; "" (and the error "Tab name with ID ... not found!")
// when none has it.
std::string tab_get_by_id(double tab_id);

// ---- links -------------------------------------------------------------------------------------
// Successors in link order, the one linked from socket 2 first (the last such link when several
// are); a link to a missing node gives a nullptr entry.
std::vector<const plot_node*> message_get_list_of_next_messages(const plot_node& node);
bool message_is_has_next_message(const plot_node& node);
// The start node of the last link (file order) that ends at the node, or nullptr.
const plot_node* message_get_previous_message(const plot_node& node);
// Start nodes of every link that ends at the node, in file order (one entry per link).
std::vector<const plot_node*> message_get_array_of_previous_message(const plot_node& node);
int message_get_number_of_previous_message(const plot_node& node);

// ---- sub-messages --------------------------------------------------------------------------------
// One part of a node's text, with the node's speaker, memory flag and id.
struct plot_sub_message {
    std::string text;
    std::string actor_name;
    bool is_memory = false;
    double id = 0;
    std::optional<int> sub_index;  // only when the text has separators
};

// The text shown for a node: the current language's story text, else the node's own.
std::string message_get_text(const plot_node& node);

// Parts of the node's own (plot file) text.
int message_get_number_of_sub_messages(const plot_node& node);
// Part k (1-based; 0 is the first) of the shown text; k is limited to that text's part count, so a
// shorter translation answers with its last part. Nothing for a negative k.
std::optional<plot_sub_message> message_get_sub_message(const plot_node& node, int k);
std::optional<plot_sub_message> message_get_last_sub_message(const plot_node& node);

double message_get_full_id(const plot_node& node);
double message_get_full_id(const plot_sub_message& part);
// id + 0.01 when the node has more than one part, else id (also when the node is unknown).
double message_get_first_sub_id(std::string_view tab, double id);

// The text is exactly "PASS" or "CRITICAL".
bool message_is_pass(const plot_node& node);
bool message_is_pass(const plot_sub_message& part);

}  // namespace tolvane
