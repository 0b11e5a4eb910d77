// Debug mode's own object and helpers. Debug mode is off at every start and never saved; while it is
// on, `o_debug` answers its keyboard shortcuts and offers a "SKIP" button that jumps the story to the
// next chat. The shortcuts act only in debug mode: debug mode cannot be switched on from the keyboard.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "narrative/plot_database.h"

namespace tolvane {

class o_debug : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;

    // The "SKIP" push button.
    engine::InstanceId skip_button = engine::noone;
};

// Makes "tab,id" (no space) the pending chat, the first part of a node of several, and shows the chats
// tab. A request without a comma, or naming no node, does nothing.
void debug_plot_jump(std::string_view request);

// From an answer, follows first links to the next topic start and makes that topic's chat pending (after
// 1 second) and the topic start the track of its own tab. Nothing is interpreted on the way. A chain
// that ends, or comes back to a node already passed, changes nothing.
void debug_story_skip(const plot_node& first_answer);

// The main save "chat.kestel_save" as one line of minified JSON; "{}" when there is none.
std::string debug_get_savefile();
// The whole text of the file "debug_relationship"; "" when it does not exist.
std::string debug_get_relationship();

}  // namespace tolvane
