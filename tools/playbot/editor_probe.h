// The bot's look at the level editor (developer builds): every widget the editor, its save manager and
// test play show as a control with its port rectangle, and the editor's state as a record, so that a
// session names what it touches and reads back what it did, never pixels.
//
// Controls, by kind: "editor button" (the commands, "Back" and every other push button), "editor
// switch" (a toggle, by its label), "editor field" (a field: a conditions row's by the row and the
// field, "Red Goal", "Stone Pile", "Stone % turn", "Max Turns"; any other by its prefix), "palette"
// (an entry's label), "arrow" ("<", ">" and the second pair "< 2", "> 2"), "value field" ("Value"),
// "animation row" (the animation's name), "manager load", "manager delete", "manager export" (the
// entry's name) and, in test play, the board's "booster" and "pop-up button" controls.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/playbot/probe.h"

namespace tolvane {

struct ProbeEditor {
    bool present = false;
    int width = 0;
    int height = 0;
    // The cells row by row, each as the level file writes it.
    std::vector<std::vector<std::string>> cells;
    // The board's cells together, in port pixels.
    ProbeRect board;
    int chosen_object = 0;
    int property_index = 0;
    int property_two_index = 0;
    std::string property_value;
    std::string property_two_value;
    bool conditions = false;
    bool sprites = false;
    bool animations = false;
    bool flexible_ratio = false;
    bool is_hidden = false;
    double scroll = 0;
    double scroll_lerp = 0;
    double condition_scroll = 0;
    std::string level_name;
    std::string level_save_time;
    std::string status_line;  // "" once its three seconds are over
    int test_result = -1;
    // The conditions panel's fields and switches as the writer reads them: "Red Goal" "6", "Red" "1".
    std::vector<std::pair<std::string, std::string>> conditions_values;
    std::vector<std::pair<std::string, int>> dots_colors;
    // The animation switcher's rows: (animation, variant in use).
    std::vector<std::pair<std::string, int>> animation_rows;
};

struct ProbeManagerEntry {
    std::string filename;
    bool listed = false;  // the search takes it
    bool shipped = false;
    bool edited = false;
    std::string fault;  // "" for a level
    std::string summary;
};

struct ProbeManager {
    bool present = false;
    std::vector<ProbeManagerEntry> entries;
    std::string search_text;
    double scroll = 0;
    std::string status_line;
    std::size_t previews_left = 0;
};

struct ProbePrompt {
    bool open = false;
    int id = -1;
    std::size_t count = 0;
    bool number = false;
    std::string caption;
    std::string text;
    std::string note;
};

struct ProbeEditorView {
    // "editor", "save manager", "board" (test play), "pop-up" (a test play's end) or "none".
    ProbeView view;
    ProbeEditor editor;
    ProbeManager manager;
    ProbePrompt prompt;
};

ProbeEditorView probe_look_editor();
// The look as one JSON object: frame, screen, controls, editor, manager, prompt and board.
nlohmann::ordered_json probe_editor_json(const ProbeEditorView& look);

}  // namespace tolvane
