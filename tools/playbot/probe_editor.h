// The level editor as the bot sees it (developer builds): every shown widget of the editor and of the
// panels it opens as a control with its port rectangle, and a record of the editor's state.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/playbot/probe.h"

namespace tolvane {

struct ProbeEditor {
    bool shown = false;  // an editor exists
    int width = 0;
    int height = 0;
    // Each cell's text as the level file writes it, row by row.
    std::vector<std::string> cells;
    int chosen_object = 0;
    std::string value;      // the chosen entry's first value, as text
    std::string two_value;  // its second value
    bool conditions = false;
    bool sprites = false;
    bool animations = false;
    bool flexible_ratio = false;
    bool hidden = false;
    double scroll = 0;
    double scroll_lerp = 0;
    double condition_scroll = 0;
    // The dot colours in force, by key.
    std::vector<std::pair<std::string, int>> dots_colors;
    // The variant in use of each row of the animation switcher, in its order.
    std::vector<int> animation_rows;
};

// Adds the shown widgets as controls: "palette" (the entry's label), "arrow" ("<", ">" and the second
// pair's "<2", ">2"), "value field" (its prefix), "animation row" (the animation's name), "editor
// switch" (its label), "editor field" (its prefix) and "editor button" (its caption) for every other
// push button shown, the sprite settings' and the save manager's among them. Without an editor it adds
// nothing and the record is not shown.
ProbeEditor probe_look_at_editor(std::vector<ProbeControl>& controls);

}  // namespace tolvane
