/*
 * Copies the live level editor's state into a record and turns its visible buttons, switches and
 * fields into controls the bot can find by kind and text. A map from widget id to a specific kind
 * and text is filled first; the three widget passes at the end look each widget up there and fall
 * back to a general kind. The map must therefore be complete before the first pass. Outside
 * developer builds the same function returns an empty record and leaves the controls alone.
 */
#include "tools/playbot/probe_editor.h"

#ifdef TOLVANE_DEVELOPER_BUILD

#include <map>

#include "engine/runtime/runtime.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "tools/animations_settings.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {

// Controls are appended to whatever the caller's list already holds, buttons first, then switches,
// then fields.
ProbeEditor probe_look_at_editor(std::vector<ProbeControl>& controls) {
    ProbeEditor e;
    const o_dots_level_editor* editor = level_editor();
    if (!editor)
        return e;
    engine::Runtime& rt = engine::runtime();
    e.shown = true;
    e.width = editor->level_width;
    e.height = editor->level_height;
    // Cells go row by row, so cell (x, y) sits at y * width + x: in a grid 7 wide, cell (2, 1) is
    // entry 9.
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            e.cells.push_back(level_cell_to_text(editor->grid_of_level_editor.at(x, y)));
    e.chosen_object = editor->choice.chosen_object;
    e.value = value_to_text(editor->choice.property_value);
    e.two_value = value_to_text(editor->choice.property_two_value);
    e.conditions = editor->is_conditions_setup;
    e.sprites = editor->is_sprites_setup;
    e.animations = editor->is_animations_setup;
    e.flexible_ratio = editor->is_flexible_ratio_setup;
    e.hidden = editor->is_hidden;
    e.scroll = editor->scroll;
    e.scroll_lerp = editor->scroll_lerp;
    e.condition_scroll = editor->condition_scroll;
    for (const auto& [key, colour] : dots_colors)
        e.dots_colors.emplace_back(key, colour);

    // What each widget is to the bot, by id; any other shown widget is a plain button, switch or field.
    std::map<engine::InstanceId, std::pair<std::string, std::string>> named;
    // Naming a widget here does not add it; a hidden palette button still yields no control, since
    // the passes below skip it.
    for (const auto& [label, id] : editor->map_of_objects_buttons)
        named[id] = {"palette", label};
    named[editor->left_button] = {"arrow", "<"};
    named[editor->right_button] = {"arrow", ">"};
    named[editor->left_button_2] = {"arrow", "<2"};
    named[editor->right_button_2] = {"arrow", ">2"};
    // The prefix is read from the widget itself, so the field is named only if its id still finds
    // one.
    if (const auto* value = rt.find_as<o_text_button>(editor->input_button))
        named[editor->input_button] = {"value field", value->beg_text};
    if (const auto* switcher = rt.first<o_dots_animations_settings>())
        for (const o_dots_animations_settings::Row& row : switcher->list_of_buttons_animations_settings) {
            // The row's index is recorded even when its button is hidden, so animation_rows can be
            // longer than the list of "animation row" controls.
            named[row.button] = {"animation row", row.animation};
            e.animation_rows.push_back(row.index);
        }
    // A name from the map replaces both the kind and the text passed in. The widget's x and y are
    // used as its top left corner, in world pixels.
    const auto add = [&](const engine::Instance& w, const char* kind, const std::string& text, double width,
                         double height) {
        const auto it = named.find(w.id());
        if (it != named.end())
            controls.push_back({it->second.first, it->second.second, probe_world_to_port(w.x, w.y, width, height)});
        else
            controls.push_back({kind, text, probe_world_to_port(w.x, w.y, width, height)});
    };
    for (const o_button* b : rt.all<o_button>())
        if (b->visible)
            add(*b, "editor button", b->text, b->width, b->height);
    for (const o_radio_button* s : rt.all<o_radio_button>())
        if (s->visible)
            add(*s, "editor switch", s->text, s->width, s->height);
    for (const o_text_button* f : rt.all<o_text_button>())
        if (f->visible)
            add(*f, "editor field", f->beg_text, f->width, f->height);
    return e;
}

}  // namespace tolvane

#else

namespace tolvane {

ProbeEditor probe_look_at_editor(std::vector<ProbeControl>&) {
    return {};
}

}  // namespace tolvane

#endif
