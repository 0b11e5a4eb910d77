/*
 * Builds a scrolling, searchable list of level saves and lets one be loaded, deleted or copied out
 * as text. list_of_saves owns the entries, while list_of_saves_filtered holds plain pointers to
 * those that match the search, so an entry has to leave the filtered list before its owner frees
 * it. Creation reads and sorts the files; each step then renders waiting previews, scrolls, places
 * the buttons, runs at most one row action and applies the search. Destruction releases the
 * buttons, sprites and preview surface and shows the editor again.
 */
#include "tools/level_editor/save_manager.h"

#include <algorithm>

#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "core/values.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/schematic.h"
#include "shell/debug_widgets.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

constexpr double slot = 210;  // a preview's 190 and a gap of 20
constexpr double bar_strip = 30;
constexpr std::int64_t status_frames = 180;

template <class T>
T* widget(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<T>(id);
}

// A hidden button never counts as clicked, so rows scrolled out of the window cannot act.
bool clicked(engine::InstanceId id) {
    const auto* button = widget<o_button>(id);
    return button && button->visible && button->is_clicked;
}

void show(engine::InstanceId id, bool shown) {
    if (engine::Instance* w = engine::runtime().find(id))
        w->visible = shown;
}

// The id is reset as well, so the holder keeps no reference to a destroyed button.
void destroy(engine::InstanceId& id) {
    if (engine::Instance* w = engine::runtime().find(id))
        engine::runtime().destroy(w);
    id = engine::noone;
}

// Without a line break find returns npos and the whole text is kept.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The level text read, or its fault; its save time either way when it has one.
void decode(save_entry& entry) {
    // The text is parsed twice on purpose: a level that dots_level_parse refuses can still be
    // valid JSON, and its save time is then kept. The second parse has exceptions off and yields a
    // value that is no object when the text is broken. Old results are overwritten or cleared
    // first because remove() decodes into an entry already in use.
    LevelFault fault;
    entry.decoded_save = dots_level_parse(entry.save, &fault);
    entry.fault = entry.decoded_save ? "" : fault.fault;
    entry.save_time.clear();
    const Value json = Value::parse(entry.save, nullptr, false);
    if (json.is_object())
        if (const auto it = json.find("save_time"); it != json.end() && it->is_string())
            entry.save_time = it->get<std::string>();
}

}  // namespace

// Compares only as many characters as the shorter text has. An empty search therefore matches
// everything, "le" keeps "level1", and a search of "level12" keeps "level1" too.
bool save_manager_matches(const std::string& filename, const std::string& search) {
    const size_t n = std::min(filename.size(), search.size());
    return filename.compare(0, n, search, 0, n) == 0;
}

// "sentence_intro.save" becomes "intro". remove() builds the path again by adding the same two
// parts, so a change here has to be made there too.
std::string save_manager_filename(std::string file) {
    if (const size_t at = file.find(".save"); at != std::string::npos)
        file.erase(at, 5);
    if (const size_t at = file.find("sentence_"); at != std::string::npos)
        file.erase(at, 9);
    return file;
}

std::string save_manager_summary(const LevelFile& level, const std::string& save_time) {
    std::string text = (save_time.empty() ? std::string("unknown time") : save_time) + "\n";
    text += "Goals:\n";
    static const std::pair<const char*, const char*> colours[] = {
        {"r", "Red"}, {"g", "Green"}, {"b", "Blue"}, {"y", "Yellow"}, {"p", "Purple"}};
    const NumberMap& goals = level.settings.goals;
    // Colours appear in the order of the table above, not of the map, and a goal that is absent or
    // 0 gets no line. The turn limit gets a line in any case, with 0 when it is not set.
    for (const auto& [key, name] : colours)
        if (const auto it = goals.find(key); it != goals.end() && it->second > 0)
            text += std::string(name) + " : " + number_to_text(it->second) + "\n";
    const auto turns = goals.find("max_turns");
    text += "Max turns: " + (turns == goals.end() ? std::string("0") : number_to_text(turns->second)) + "\n";
    return text;
}

void o_dots_save_manager::on_create() {
    // 1. The pieces in the palette's colours, grey ones too, as the editor shows them.
    dots_dot_colors_init(color_variant);
    // 2. The fields.
    save_region_y = 90 + screen_shift_y;
    save_region_height = view_h - save_region_y;
    // 3. The editor's saves, then the shipped levels whose name no save takes; 4. by name, byte by byte.
    const auto read = [&](engine::FileArea area, const std::string& file) {
        auto entry = std::make_unique<save_entry>();
        entry->save = first_line(engine::files_read_text(area, save_path + file).value_or(""));
        entry->filename = save_manager_filename(file);
        decode(*entry);
        return entry;
    };
    // The editor's saves have to be read first, because the loop over the shipped levels looks for
    // their names among the entries already listed.
    for (const std::string& file : engine::files_list(engine::FileArea::save, save_path, "sentence_*.save"))
        list_of_saves.push_back(read(engine::FileArea::save, file));
    for (const std::string& file : engine::files_list(engine::FileArea::data, save_path, "sentence_*.save")) {
        const std::string name = save_manager_filename(file);
        const auto same = std::find_if(list_of_saves.begin(), list_of_saves.end(),
                                       [&](const auto& e) { return e->filename == name; });
        if (same != list_of_saves.end()) {
            (*same)->edited = true;
            continue;
        }
        list_of_saves.push_back(read(engine::FileArea::data, file));
        list_of_saves.back()->shipped = true;
    }
    // Sorting moves the owning pointers and not the entries themselves. The filtered list is
    // filled afterwards so that it takes over the sorted order.
    std::stable_sort(list_of_saves.begin(), list_of_saves.end(),
                     [](const auto& a, const auto& b) { return a->filename < b->filename; });
    // 5. Every entry shown.
    for (const auto& entry : list_of_saves)
        list_of_saves_filtered.push_back(entry.get());
    // 6. The buttons at the right edge; the previews through one surface, a batch a frame from this
    // one on, so that a long list opens at once.
    for (const auto& entry : list_of_saves) {
        // Buttons start hidden at 0, 0; on_step gives them their place and shows them once their
        // row is in the window.
        entry->load_button = ui_button_create(0, 0, "Load");
        entry->delete_button = ui_button_create(0, 0, "Delete");
        entry->export_button = ui_button_create(0, 0, "Export");
        if (auto* held = widget<o_button>(entry->delete_button))
            held->is_long_press = true;
        for (engine::InstanceId id : {entry->load_button, entry->delete_button, entry->export_button})
            show(id, false);
    }
    if (engine::Graphics* gfx = engine::Graphics::find())
        surface_ = gfx->surface_create(256, 256);
    render_previews();
    // 7. "Back"; the search starts empty and takes what is typed at the first frame.
    back_button = ui_button_create(10, screen_shift_y + 10, "Back");
    search_text.clear();
}

// Counts over the whole list, including rows the search hides, since their previews are rendered
// as well.
size_t o_dots_save_manager::previews_left() const {
    return static_cast<size_t>(std::count_if(list_of_saves.begin(), list_of_saves.end(),
                                             [](const auto& e) { return !e->preview_done; }));
}

// Each call handles at most previews_per_frame entries and frees the shared surface once no entry
// is waiting. With a limit of 4 and 10 entries, three calls do 4, 4 and 2 and the third frees it;
// with an empty list the call from on_create frees it at once.
void o_dots_save_manager::render_previews() {
    engine::Graphics* gfx = engine::Graphics::find();
    size_t rendered = 0;
    for (const auto& entry : list_of_saves) {
        if (entry->preview_done)
            continue;
        if (rendered == previews_per_frame)
            return;
        if (gfx && surface_ != engine::no_asset && entry->decoded_save)
            entry->sprite = dots_level_generate_preview(&entry->decoded_save->grid, surface_,
                                                        static_cast<int>(preview_w), static_cast<int>(preview_h));
        // An entry that gets no sprite, such as an unreadable one, is marked too; otherwise
        // previews_left() would never reach 0.
        entry->preview_done = true;
        ++rendered;
    }
    if (gfx && surface_ != engine::no_asset)
        gfx->surface_free(surface_);
    surface_ = engine::no_asset;
}

// The scroll runs from 0 down to this value, which is never positive. Ten rows in a region 600
// high give -(2100 - 600) = -1500; two rows would give +180 and are held at 0.
double o_dots_save_manager::scroll_limit() const {
    return std::min(0.0, -(slot * static_cast<double>(list_of_saves_filtered.size()) - save_region_height));
}

// The upper bound lies beyond a full preview height of 190, so a row stays shown until its preview
// has left the top.
bool o_dots_save_manager::in_window(double top) const {
    return top > -200 && top < view_h;
}

void o_dots_save_manager::show_status(std::string line) {
    status_line = std::move(line);
    status_until = engine::runtime().frame() + status_frames;
}

// All buttons are hidden first because on_step only visits the filtered rows, and those of a
// dropped row would otherwise stay on the screen. Walking list_of_saves keeps the sorted order.
void o_dots_save_manager::filter(const std::string& text) {
    search_text = text;
    list_of_saves_filtered.clear();
    for (const auto& entry : list_of_saves) {
        for (engine::InstanceId id : {entry->load_button, entry->delete_button, entry->export_button})
            show(id, false);
        if (save_manager_matches(entry->filename, search_text))
            list_of_saves_filtered.push_back(entry.get());
    }
}

void o_dots_save_manager::on_step() {
    engine::Input* in = engine::Current<engine::Input>::find();
    // The previews still to render.
    if (previews_left() > 0)
        render_previews();
    // 1. "Back".
    if (clicked(back_button)) {
        close();
        return;
    }
    // 2. The eased scroll.
    scroll_lerp += 0.3 * (scroll - scroll_lerp);
    // 3. The wheel: 40 px a notch.
    if (in && !in->prompt().is_open())
        scroll += 40.0 * in->wheel();
    // 4. The limits; a list shorter than the region stands at 0.
    scroll = std::clamp(scroll, scroll_limit(), 0.0);
    // 5. The entries in the window, their buttons in a column at the right edge; the first clicked acts.
    if (in && !in->held())
        delete_fired_ = false;
    const double column = std::max({debug_widget_size("Load").width, debug_widget_size("Delete").width,
                                     debug_widget_size("Export").width});
    const double button_h = debug_widget_size("Load").height;
    // The action is only noted in the loop and carried out after it, because remove() can erase
    // from the very list being walked.
    save_entry* acting = nullptr;
    int action = 0;
    for (size_t k = 0; k < list_of_saves_filtered.size(); ++k) {
        save_entry& entry = *list_of_saves_filtered[k];
        const double top = entry_top(k);
        const engine::InstanceId buttons[] = {entry.load_button, entry.delete_button, entry.export_button};
        const bool shown = in_window(top);
        for (int b = 0; b < 3; ++b) {
            show(buttons[b], shown);
            if (engine::Instance* w = engine::runtime().find(buttons[b])) {
                w->x = view_w - 10 - column;
                w->y = top + b * (button_h + 10);
            }
        }
        // Rows after the clicked one still get their buttons placed; they are merely no longer
        // asked for clicks.
        if (!shown || acting)
            continue;
        for (int b = 0; b < 3 && !acting; ++b)
            if (clicked(buttons[b])) {
                acting = &entry;
                action = b;
            }
    }
    if (acting) {
        if (action == 0) {
            load(*acting);
            // load() may have closed the manager, so nothing more is done in this step.
            return;
        }
        if (action == 1 && !delete_fired_) {
            delete_fired_ = true;
            remove(*acting);
        }
        if (action == 2)
            if (in)
                in->prompt().open("Copy this string", acting->save, id(), engine::text_prompt_long_limit);
    }
    step_pointer();
    // 6. The search.
    step_search();
}

void o_dots_save_manager::step_pointer() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in || in->prompt().is_open())
        return;
    const double y = in->world().y;
    // A drag anywhere moves the list with the pointer.
    if (in->pressed())
        drag_begin = y;
    else if (in->held() && in->dragged()) {
        // The start point follows the pointer, so each frame adds only the movement since the last
        // one.
        scroll += y - drag_begin;
        drag_begin = y;
    }
    // The bar: held in the strip at the left edge, at any height, it holds until the button is let go.
    if (!in->held()) {
        is_scroll_bar_clicked = false;
        return;
    }
    // Once caught, the bar stays held even when the pointer leaves the strip, and a drag that
    // enters the strip catches it as well.
    if (in->world().x >= 0 && in->world().x <= bar_strip)
        is_scroll_bar_clicked = true;
    // Sets the scroll outright and so overrides the drag added above. With a region from 90 to 690
    // and a limit of -1500, a pointer at 390 is halfway down and gives -750. The height test keeps
    // the division away from zero.
    if (is_scroll_bar_clicked && view_h > save_region_y)
        scroll = scroll_limit() * std::clamp((y - save_region_y) / (view_h - save_region_y), 0.0, 1.0);
}

void o_dots_save_manager::step_search() {
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    // A text starting with the delete character, or the Delete key, clears the search.
    if ((!in->typed_text().empty() && in->typed_text().front() == '\x7f') ||
        (!in->prompt().is_open() && in->key_pressed(SDLK_DELETE)))
        in->typed_text_clear();
    // Filtering only on a change spares the rebuild and the hiding of all buttons on the other
    // frames.
    if (in->typed_text() != search_text)
        filter(in->typed_text());
}

// An unreadable entry leaves the manager open with the reason shown. The entry belongs to a list
// that on_destroy clears, so its name and time are copied before close().
void o_dots_save_manager::load(save_entry& entry) {
    o_dots_level_editor* editor = level_editor();
    if (!entry.decoded_save) {
        show_status("Not loaded: " + entry.filename + " is unreadable: " + entry.fault);
        return;
    }
    if (editor) {
        editor->apply_level(*entry.decoded_save);
        editor->status_line.clear();
        level_name = entry.filename;
        level_save_time = entry.save_time.empty() ? "unknown time" : entry.save_time;
    }
    close();
}

// The file is deleted before anything in memory changes, so a refusal or failure leaves the row as
// it was. Deleting an edited entry turns it back into the shipped one in place, keeping its name,
// buttons and position; if the shipped file cannot be read, the row is removed like any other.
void o_dots_save_manager::remove(save_entry& entry) {
    if (entry.shipped) {
        show_status("Not deleted: " + entry.filename + " is a shipped level (content/levels/)");
        return;
    }
    std::string fault;
    if (!engine::files_delete(engine::FileArea::save, save_path + "sentence_" + entry.filename + ".save", &fault)) {
        show_status("Not deleted: " + fault);
        return;
    }
    // An editor save of a shipped level's name gives the shipped level back its place.
    if (entry.edited) {
        if (std::optional<std::string> text = engine::files_read_text(
                engine::FileArea::data, save_path + "sentence_" + entry.filename + ".save")) {
            entry.save = first_line(*text);
            decode(entry);
            entry.edited = false;
            entry.shipped = true;
            engine::Graphics* gfx = engine::Graphics::find();
            if (gfx && entry.sprite != engine::no_asset)
                gfx->sprite_delete(entry.sprite);
            entry.sprite = engine::no_asset;
            if (gfx && entry.decoded_save) {
                // A surface of its own is used because the shared one is already freed once all
                // previews are done.
                const engine::SurfaceId surface = gfx->surface_create(256, 256);
                entry.sprite = dots_level_generate_preview(&entry.decoded_save->grid, surface,
                                                           static_cast<int>(preview_w), static_cast<int>(preview_h));
                gfx->surface_free(surface);
            }
            // If this entry was still waiting for its preview, the mark keeps render_previews()
            // from making a second sprite over this one.
            entry.preview_done = true;
            show_status("Deleted the edited " + entry.filename + "; the shipped level stays");
            return;
        }
    }
    destroy(entry.load_button);
    destroy(entry.delete_button);
    destroy(entry.export_button);
    if (engine::Graphics* gfx = engine::Graphics::find(); gfx && entry.sprite != engine::no_asset)
        gfx->sprite_delete(entry.sprite);
    // The plain pointer goes first, then the owner; after the second erase the reference passed in
    // no longer refers to a living entry.
    std::erase(list_of_saves_filtered, &entry);
    std::erase_if(list_of_saves, [&](const auto& e) { return e.get() == &entry; });
}

void o_dots_save_manager::close() {
    engine::runtime().destroy(this);
}

void o_dots_save_manager::on_destroy() {
    engine::Graphics* gfx = engine::Graphics::find();
    for (auto& entry : list_of_saves) {
        destroy(entry->load_button);
        destroy(entry->delete_button);
        destroy(entry->export_button);
        if (gfx && entry->sprite != engine::no_asset)
            gfx->sprite_delete(entry->sprite);
    }
    list_of_saves_filtered.clear();
    list_of_saves.clear();
    // The surface still exists here when the manager is closed before the last preview was
    // rendered.
    if (gfx && surface_ != engine::no_asset)
        gfx->surface_free(surface_);
    surface_ = engine::no_asset;
    destroy(back_button);
    // Being done on destruction, this brings the editor back whether the manager ends through
    // "Back", through a load or otherwise.
    if (o_dots_level_editor* editor = level_editor())
        editor->is_hidden = false;
}

void o_dots_save_manager::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const o_dots_level_editor* editor = level_editor();
    // 1. The editor's background.
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(editor && editor->gray_mode() ? engine::make_colour_rgb(170, 170, 170)
                                                        : engine::make_colour_rgb(245, 245, 245));
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    // 2. The entries in the window: preview, summary, name.
    gfx->draw_set_font(gfx_font_find(debug_widget_font));
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    // The same measure as in on_step, so the texts end just left of the buttons placed there.
    const double column = std::max({debug_widget_size("Load").width, debug_widget_size("Delete").width,
                                    debug_widget_size("Export").width});
    const double buttons_x = view_w - 10 - column;
    const double text_x = bar_strip + 10 + preview_w + 10;
    for (size_t k = 0; k < list_of_saves_filtered.size(); ++k) {
        const double top = entry_top(k);
        if (!in_window(top))
            continue;
        const save_entry& entry = *list_of_saves_filtered[k];
        const double preview_x = bar_strip + 10;
        // A filled box marks an unreadable level and an outline a preview still waiting. One that
        // is done but has no sprite draws nothing.
        if (entry.sprite != engine::no_asset) {
            gfx->draw_sprite(entry.sprite, 0, preview_x, top);
        } else if (!entry.decoded_save) {
            gfx->draw_set_colour(engine::make_colour_rgb(150, 150, 150));
            gfx->draw_rectangle(preview_x, top, preview_x + preview_w, top + preview_h, false);
        } else if (!entry.preview_done) {
            gfx->draw_set_colour(engine::make_colour_rgb(210, 210, 210));
            gfx->draw_rectangle(preview_x, top, preview_x + preview_w, top + preview_h, true);
        }
        // The name, right-aligned before the buttons, with where the file lies under it.
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_text_transformed(buttons_x - 10, top, entry.filename, 0.7, 0.7, 0);
        const char* where = entry.shipped ? "shipped" : entry.edited ? "edited" : "";
        gfx->draw_set_colour(engine::make_colour_rgb(90, 90, 90));
        gfx->draw_text_transformed(buttons_x - 10, top + 18, where, 0.7, 0.7, 0);
        gfx->draw_set_halign(engine::HAlign::left);
        // The summary, wrapped to the room between the preview and the name.
        const double name_w = std::max(gfx->string_width(entry.filename), gfx->string_width("shipped")) * 0.7;
        const double room = std::max(40.0, buttons_x - 20 - name_w - text_x);
        const std::string summary = entry.decoded_save ? save_manager_summary(*entry.decoded_save, entry.save_time)
                                                       : "unreadable: " + entry.fault;
        gfx->draw_set_colour(entry.decoded_save ? engine::c_black : engine::make_colour_rgb(160, 30, 30));
        // The wrap width is given in unscaled units: a room of 210 becomes 300, which is 210 again
        // once drawn at 0.7.
        gfx->draw_text_ext_transformed(text_x, top, summary, -1, room / 0.7, 0.7, 0.7, 0);
    }
    // 3. The bar: at the top when the list fits.
    const double limit = scroll_limit();
    // Follows the eased scroll, so the bar glides with the same easing. A limit of 0 would divide
    // by zero and is taken as the top. In a region 600 high, p = 0.5 puts the 80 high bar 260
    // below the region's top.
    const double p = limit < 0 ? std::clamp(scroll_lerp / limit, 0.0, 1.0) : 0;
    const double bar_top = save_region_y + (save_region_height - 80) * p;
    gfx->draw_set_colour(engine::make_colour_rgb(128, 128, 128));
    gfx->draw_rectangle(4, bar_top, bar_strip - 4, bar_top + 80, false);
    // 4. The search, centred at the top; the last refusal at the bottom.
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_font(gfx_font_find("f_sf_ui_text_bold_mid"));
    gfx->draw_set_colour(engine::c_black);
    gfx->draw_text(view_w / 2.0, screen_shift_y + 10, search_text.empty() ? "Type to search" : search_text);
    if (const size_t left = previews_left(); left > 0) {
        gfx->draw_set_font(gfx_font_find(debug_widget_font));
        gfx->draw_set_colour(engine::make_colour_rgb(90, 90, 90));
        gfx->draw_text(view_w / 2.0, save_region_y - 28,
                       "Previews " + std::to_string(list_of_saves.size() - left) + " / " +
                           std::to_string(list_of_saves.size()));
    }
    if (!status_line.empty() && engine::runtime().frame() < status_until) {
        gfx->draw_set_font(gfx_font_find(debug_widget_font));
        gfx->draw_set_colour(engine::make_colour_rgb(160, 30, 30));
        gfx->draw_text_ext(view_w / 2.0, view_h - 50, status_line, -1, view_w - 40);
    }
    gfx->draw_set_halign(engine::HAlign::left);
}

}  // namespace tolvane
