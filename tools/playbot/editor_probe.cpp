/*
 * Takes one look at the running editor and turns it into plain data, then into JSON.
 * probe_look_editor finds the editor, the save manager and the text prompt, copies what it finds
 * into the look's records, and then decides which screen is in front. A shown board ends the look
 * with its own controls; otherwise the visible widgets are listed under names gathered beforehand
 * by instance id, because a widget does not know which row or entry it belongs to.
 * probe_editor_json reads only the finished look and not the runtime, so it can be called after
 * the game has moved on.
 */
#include "tools/playbot/editor_probe.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/values.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"
#include "tools/animations_settings.h"
#include "tools/level_editor/level_editor.h"
#include "tools/level_editor/save_manager.h"

namespace tolvane {
namespace {

// Cuts colons and spaces from the end but only spaces from the front, so "% turn: " becomes "%
// turn". A text made of nothing else comes out empty, which is why both loops test for that before
// back() and front().
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ':'))
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

template <class W>
ProbeRect widget_rect(const W& w, const std::string& text) {
    double width = w.width, height = w.height;
    // One negative side is enough to have both sides replaced by the size measured from the text,
    // so a widget with only its width set does not keep that width.
    if (width < 0 || height < 0) {
        const DebugWidgetSize size = debug_widget_size(text);
        width = size.width;
        height = size.height;
    }
    // The widget's x and y go in as the rectangle's left and top edge, in room units; the result
    // is in port pixels.
    return probe_world_to_port(w.x, w.y, width, height);
}

// The names a session gives the editor's own widgets, by instance.
struct WidgetNames {
    std::map<engine::InstanceId, ProbeControl> named;
};

// A widget that was not made has the id noone and is skipped, or all such widgets would share one
// map key. The rectangle stays empty here, since look_at_widgets measures it from the live widget.
void name(WidgetNames& names, engine::InstanceId id, std::string kind, std::string text) {
    if (id != engine::noone)
        names.named[id] = ProbeControl{std::move(kind), std::move(text), {}};
}

WidgetNames editor_names(const o_dots_level_editor& e) {
    WidgetNames names;
    for (const auto& [label, id] : e.map_of_objects_buttons)
        name(names, id, "palette", label);
    name(names, e.left_button, "arrow", "<");
    name(names, e.right_button, "arrow", ">");
    name(names, e.left_button_2, "arrow", "< 2");
    name(names, e.right_button_2, "arrow", "> 2");
    name(names, e.input_button, "value field", "Value");
    const std::vector<ConditionRow>& rows = level_editor_conditions_array();
    // Stops at the shorter of the two lists, so no row is named while the conditions panel has no
    // widgets.
    for (std::size_t i = 0; i < rows.size() && i < e.condition_rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        const std::string label = row.switch_label;
        const ConditionWidgets& w = e.condition_rows[i];
        // Joins the row's label and the field's own prefix: "Stone" and "% turn: " give "Stone %
        // turn". A row without a label uses the prefix alone. look_at_editor builds the same names
        // for its values, so change both together, or a dump will show a value under a name that
        // no control answers to.
        auto field = [&](const std::string& prefix) {
            const std::string own = trimmed(prefix);
            return label.empty() ? own : label + " " + own;
        };
        // Slot 0, the row's switch, gets no name here and is listed by look_at_widgets under its
        // own label.
        name(names, w[1], "editor field", field("Pile: "));
        name(names, w[2], "editor field", field(row.goal_prefix));
        name(names, w[3], "editor field", field("% turn: "));
    }
    if (const auto* anim = engine::runtime().first<o_dots_animations_settings>())
        for (const auto& row : anim->list_of_buttons_animations_settings)
            name(names, row.button, "animation row", row.animation);
    return names;
}

// An entry's three buttons get the same text and differ only by kind, so a session needs the
// "manager delete:NAME" form to reach the second and third. Entries the search leaves out are
// named too; their hidden buttons drop out in look_at_widgets.
void add_manager_names(WidgetNames& names, const o_dots_save_manager& m) {
    for (const auto& entry : m.list_of_saves) {
        name(names, entry->load_button, "manager load", entry->filename);
        name(names, entry->delete_button, "manager delete", entry->filename);
        name(names, entry->export_button, "manager export", entry->filename);
    }
}

// Every shown widget, named where the editor or the manager owns it.
void look_at_widgets(ProbeView& v, const WidgetNames& names) {
    engine::Runtime& rt = engine::runtime();
    auto add = [&](const engine::Instance& w, const std::string& kind, const std::string& text,
                   ProbeRect rect) {
        if (!w.visible)
            return;
        // A known widget takes both kind and text from the map, while the rectangle passed in,
        // measured from the text really on screen, is kept.
        if (auto it = names.named.find(w.id()); it != names.named.end())
            v.controls.push_back({it->second.kind, it->second.text, rect});
        else
            v.controls.push_back({kind, text, rect});
    };
    // Buttons come first, then switches, then fields. The order matters to a session, which takes
    // the first control whose text matches.
    for (const o_button* b : rt.all<o_button>())
        add(*b, "editor button", trimmed(b->text), widget_rect(*b, b->text));
    for (const o_radio_button* s : rt.all<o_radio_button>()) {
        ProbeRect r = probe_world_to_port(s->x, s->y, s->width < 0 ? 30 : s->width, s->height);
        add(*s, "editor switch", s->text, r);
    }
    // The control is called by its leading text alone, so its name stays the same while its value
    // changes; the rectangle is measured over all three parts.
    for (const o_text_button* f : rt.all<o_text_button>())
        add(*f, "editor field", trimmed(f->beg_text), widget_rect(*f, f->beg_text + f->text + f->end_text));
}

void look_at_editor(ProbeEditor& out, const o_dots_level_editor& e) {
    out.present = true;
    out.width = e.level_width;
    out.height = e.level_height;
    for (int y = 0; y < e.level_height; ++y) {
        std::vector<std::string> row;
        for (int x = 0; x < e.level_width; ++x) {
            // An absent cell is written as "", so that each row keeps level_width entries and a
            // column index stays valid.
            const board_cell* cell = grid_cell(e.grid_of_level_editor, x, y);
            row.push_back(cell ? level_cell_to_text(*cell) : "");
        }
        out.cells.push_back(std::move(row));
    }
    // The room position is the centre of the top-left cell, so half a cell, 38, leads to the
    // board's corner. A board 5 wide and 4 high gives a rectangle of 380 by 304 room units before
    // the change to port pixels.
    out.board = probe_world_to_port(game_field_room_pos_x - 38, game_field_room_pos_y - 38, 76.0 * e.level_width,
                                    76.0 * e.level_height);
    out.chosen_object = e.choice.chosen_object;
    out.property_index = e.choice.property_index;
    out.property_two_index = e.choice.property_two_index;
    out.property_value = value_to_text(e.choice.property_value);
    out.property_two_value = value_to_text(e.choice.property_two_value);
    out.conditions = e.is_conditions_setup;
    out.sprites = e.is_sprites_setup;
    out.animations = e.is_animations_setup;
    out.flexible_ratio = e.is_flexible_ratio_setup;
    out.is_hidden = e.is_hidden;
    out.scroll = e.scroll;
    out.scroll_lerp = e.scroll_lerp;
    out.condition_scroll = e.condition_scroll;
    out.level_name = level_name;
    out.level_save_time = level_save_time;
    // Past its last frame the editor may still hold the old line, so the record takes it only
    // while it is due to show.
    if (engine::runtime().frame() < e.status_until)
        out.status_line = e.status_line;
    out.test_result = e.test_result;
    const std::vector<ConditionRow>& rows = level_editor_conditions_array();
    engine::Runtime& rt = engine::runtime();
    for (std::size_t i = 0; i < rows.size() && i < e.condition_rows.size(); ++i) {
        const ConditionRow& row = rows[i];
        const ConditionWidgets& w = e.condition_rows[i];
        if (const auto* s = w[0] == engine::noone ? nullptr : rt.find_as<o_radio_button>(w[0]))
            out.conditions_values.emplace_back(row.switch_label, s->is_true ? "1" : "0");
        // The order matches widget slots 1 to 3, hence the k - 1 below: slot 2 is read with the
        // goal prefix.
        const std::array<std::string, 3> prefixes = {"Pile: ", row.goal_prefix, "% turn: "};
        for (std::size_t k = 1; k < 4; ++k) {
            const auto* f = w[k] == engine::noone ? nullptr : rt.find_as<o_text_button>(w[k]);
            if (!f)
                continue;
            const std::string own = trimmed(prefixes[k - 1]);
            out.conditions_values.emplace_back(row.switch_label.empty() ? own : row.switch_label + " " + own,
                                               f->text);
        }
    }
    for (const auto& [colour, value] : dots_colors)
        out.dots_colors.emplace_back(colour, value);
    if (const auto* anim = rt.first<o_dots_animations_settings>())
        for (const auto& row : anim->list_of_buttons_animations_settings)
            out.animation_rows.emplace_back(row.animation, row.index);
}

void look_at_manager(ProbeManager& out, const o_dots_save_manager& m) {
    out.present = true;
    // Entries are compared by address, which works because the filtered list points into the
    // entries list_of_saves owns. Two files showing the same name are therefore still told apart.
    std::set<const save_entry*> listed(m.list_of_saves_filtered.begin(), m.list_of_saves_filtered.end());
    for (const auto& entry : m.list_of_saves) {
        ProbeManagerEntry e;
        e.filename = entry->filename;
        e.listed = listed.count(entry.get()) > 0;
        e.shipped = entry->shipped;
        e.edited = entry->edited;
        // The fault is passed on only for an entry without a level, and the summary below only for
        // one with a level, so an entry never carries both.
        e.fault = entry->decoded_save ? "" : entry->fault;
        if (entry->decoded_save)
            e.summary = save_manager_summary(*entry->decoded_save, entry->save_time);
        out.entries.push_back(std::move(e));
    }
    out.search_text = m.search_text;
    out.scroll = m.scroll;
    if (engine::runtime().frame() < m.status_until)
        out.status_line = m.status_line;
    out.previews_left = m.previews_left();
}

nlohmann::ordered_json rect_json(const ProbeRect& r) {
    return nlohmann::ordered_json::array({r.x, r.y, r.w, r.h});
}

}  // namespace

ProbeEditorView probe_look_editor() {
    engine::Runtime& rt = engine::runtime();
    ProbeEditorView look;
    ProbeView& v = look.view;
    v.frame = rt.frame();
    v.screen = "none";
    const o_dots_level_editor* editor = level_editor();
    const o_dots_save_manager* manager = rt.first<o_dots_save_manager>();
    if (editor)
        look_at_editor(look.editor, *editor);
    if (manager)
        look_at_manager(look.manager, *manager);
    // The prompt count is copied even while no prompt is open; the other fields then keep their
    // defaults, such as an id of -1.
    if (const engine::Input* in = engine::Current<engine::Input>::find()) {
        const engine::TextPrompt& p = in->prompt();
        ProbePrompt& out = look.prompt;
        out.open = p.is_open();
        out.count = p.count();
        if (out.open) {
            out.id = p.id();
            out.number = p.is_number();
            out.caption = p.caption();
            out.text = p.text();
            out.note = p.note();
        }
    }
    probe_look_at_board(v);
    // With a board shown the look returns here, so the editor's own widgets are not offered as
    // controls, though the editor and manager records above are already filled.
    if (v.board.shown) {
        v.screen = probe_look_at_pop_ups(v) ? "pop-up" : "board";
        for (const ProbeControl& b : v.board.boosters)
            v.controls.push_back(b);
        return look;
    }
    // With neither object present the screen stays "none" and no widget is listed, even if some
    // are visible.
    if (!editor && !manager)
        return look;
    // The manager wins when both exist, and the names of both go into one map, so whatever editor
    // widgets are still visible keep their names.
    v.screen = manager ? "save manager" : "editor";
    WidgetNames names = editor ? editor_names(*editor) : WidgetNames{};
    if (manager)
        add_manager_names(names, *manager);
    look_at_widgets(v, names);
    return look;
}

// Ordered JSON keeps the keys as they are written here, so that two dumps can be compared line by
// line. "editor" and "manager" appear only when present; "prompt" and "board" are always written.
nlohmann::ordered_json probe_editor_json(const ProbeEditorView& look) {
    using json = nlohmann::ordered_json;
    const ProbeView& v = look.view;
    json out;
    out["frame"] = v.frame;
    out["screen"] = v.screen;
    json controls = json::array();
    for (const ProbeControl& c : v.controls)
        controls.push_back({{"kind", c.kind}, {"text", c.text}, {"rect", rect_json(c.rect)}});
    out["controls"] = controls;
    if (look.editor.present) {
        const ProbeEditor& e = look.editor;
        // An object keyed by name: if two conditions had the same name, the later value would
        // replace the earlier. These values are the editor's "conditions"; the flag inside
        // "panels" tells only whether that panel is open.
        json conditions = json::object();
        for (const auto& [k, value] : e.conditions_values)
            conditions[k] = value;
        json colours = json::object();
        for (const auto& [k, value] : e.dots_colors)
            colours[k] = value;
        // Kept as a list rather than an object, so the rows keep their order and a repeated
        // animation name loses nothing.
        json rows = json::array();
        for (const auto& [animation, index] : e.animation_rows)
            rows.push_back({{"animation", animation}, {"index", index}});
        out["editor"] = {{"width", e.width},
                         {"height", e.height},
                         {"cells", e.cells},
                         {"board", rect_json(e.board)},
                         {"chosen_object", e.chosen_object},
                         {"property_index", e.property_index},
                         {"property_two_index", e.property_two_index},
                         {"property_value", e.property_value},
                         {"property_two_value", e.property_two_value},
                         {"panels",
                          {{"conditions", e.conditions},
                           {"sprites", e.sprites},
                           {"animations", e.animations},
                           {"flexible_ratio", e.flexible_ratio}}},
                         {"is_hidden", e.is_hidden},
                         {"scroll", e.scroll},
                         {"scroll_lerp", e.scroll_lerp},
                         {"condition_scroll", e.condition_scroll},
                         {"level_name", e.level_name},
                         {"level_save_time", e.level_save_time},
                         {"status_line", e.status_line},
                         {"test_result", e.test_result},
                         {"conditions", conditions},
                         {"dots_colors", colours},
                         {"animation_rows", rows}};
    }
    if (look.manager.present) {
        const ProbeManager& m = look.manager;
        json entries = json::array();
        for (const ProbeManagerEntry& e : m.entries)
            entries.push_back({{"filename", e.filename},
                               {"listed", e.listed},
                               {"shipped", e.shipped},
                               {"edited", e.edited},
                               {"fault", e.fault},
                               {"summary", e.summary}});
        out["manager"] = {{"entries", entries},
                          {"search_text", m.search_text},
                          {"scroll", m.scroll},
                          {"status_line", m.status_line},
                          {"previews_left", m.previews_left}};
    }
    const ProbePrompt& p = look.prompt;
    out["prompt"] = {{"open", p.open},       {"id", p.id},     {"count", p.count}, {"number", p.number},
                     {"caption", p.caption}, {"text", p.text}, {"note", p.note}};
    const ProbeBoard& b = v.board;
    out["board"] = {{"shown", b.shown}, {"idle", b.idle}, {"takes_move", b.takes_move},
                    {"ended", b.ended}, {"won", b.won},   {"lost", b.lost}};
    return out;
}

}  // namespace tolvane
