// The parts of a story text: a node's text splits into the sub-messages the chat shows one by one. The
// plot's own texts and their translations are split by the same rule, so both count alike.
#pragma once

#include <string_view>
#include <vector>

namespace tolvane {

// A node has at most this many parts: its sub-message ids are id + part / 100.
inline constexpr int plot_node_max_parts = 99;

// A node's text splits into parts at each "---": a part ends one character before it and the next
// begins one character after it (the line breaks around a separator on its own line), where the search
// for the next "---" starts; so "A\n------\nB" splits into "A" and "--\nB". The count is the number
// of parts the split makes.
int plot_text_count_parts(std::string_view text);
std::vector<std::string_view> plot_text_split(std::string_view text);

}  // namespace tolvane
