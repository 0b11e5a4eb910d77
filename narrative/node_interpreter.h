// The node interpreter: acts on one plot node by its type. It queues the bot's lines, offers the
// player's answers, tests and sets plot keys and reputation, jumps to other chats, holds the story at
// blockers, waits, calls and delays, and drives the story map, music and the epilogue.
//
// Nodes that go on at once (keys, tests, setters, unlockers, delays, maps, music, passes) are walked
// in a loop, not by recursion, with a bound on the steps of one call: a cycle made only of such nodes
// is reported with its tab and id and the story stays at that node. Bad plot data (more than two
// answers, a test without its two successors) is reported the same way instead of ending the game.
#pragma once

#include <string>

namespace tolvane {

struct plot_node;

// Steps one call may walk through nodes that go on at once before it reports a cycle.
inline constexpr int dialog_chain_limit = 1000;

// `system`: a player line reached by a branch, a jump or a resume rather than chosen on the panel
// (ignored for other speakers). `draw_bot` false: a bot line is already on screen and is not queued
// again. `sub_index`: the first part of a bot line to queue (0 all). A null node does nothing.
void dialog_process_message(const plot_node* node, bool system = false, bool draw_bot = true,
                            int sub_index = 0);

// Lets a held node go on: in its open chat at once, else by making the next chat pending after
// `delay` seconds (or, for a next node that is no line, by interpreting it now).
void dialog_move_plot(const plot_node& current, const plot_node* next, double delay = 0.1);

// Interprets a node reached through a saved track when a chat opens (the resume rules of the chat).
void dialog_resume_from_track(const std::string& tab, double track);

}  // namespace tolvane
