/*
 * Keeps a list of switcher rows in step with db_animations: creation loads the table, then a
 * hidden button is made for each record with a variant list. A step reads the buttons' clicks,
 * writes the chosen index into the record's "sprite_variant", and advances the preview clock and
 * the scroll. Drawing looks the records up again by kind and animation, so rows hold names rather
 * than pointers into the table, and it also gives the buttons their positions. Whenever the table
 * is replaced, the rows have to be rebuilt after it.
 */
#include "tools/animations_settings.h"

#include "core/draw/gfx_bridge.h"
#include "core/file_store.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/sprite_settings.h"
#include "shell/debug_widgets.h"

namespace tolvane {
namespace {

constexpr double row_pitch = 80;  // 1.25 x the 64-px preview

o_button* button_of(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<o_button>(id);
}

// The sprite name of a variant: a name, or the first of a [name, rate] pair.
std::string variant_sprite(const nlohmann::ordered_json& variant) {
    if (variant.is_string())
        return variant.get<std::string>();
    if (variant.is_array() && !variant.empty() && variant[0].is_string())
        return variant[0].get<std::string>();
    // An empty name is a normal result: on_draw then shows the crossed box instead of a sprite.
    return {};
}

}  // namespace

void o_dots_animations_settings::on_create() {
    // The table has to be loaded first, since build_rows reads db_animations.
    animation_init(&load_fault);
    build_rows();
    back_button = ui_button_create(0, 0, "Back");
    if (auto* back = button_of(back_button)) {
        back->visible = false;
        back->x = 640 - back->width - 10;
        back->y = 10;
    }
    shown = false;
    scroll = 0;
    animation_speed = 0.2;
}

void o_dots_animations_settings::on_destroy() {
    list_of_buttons_animations_settings.clear();
    // The game's hidden switcher and the level editor's may live together: the table goes with the last.
    for (const o_dots_animations_settings* other : engine::runtime().all<o_dots_animations_settings>())
        if (other != this)
            return;
    animation_clean_memory();
}

void o_dots_animations_settings::build(AnimationTable new_table) {
    animation_init_from(std::move(new_table));
    build_rows();
}

void o_dots_animations_settings::build_rows() {
    // The rows hold the ids of the old buttons, so the buttons are destroyed before the list is
    // cleared; otherwise they would stay in the runtime with no row to hide or move them.
    for (const Row& row : list_of_buttons_animations_settings)
        if (row.button != engine::noone)
            engine::runtime().destroy(row.button);
    list_of_buttons_animations_settings.clear();
    if (!db_animations.is_object())
        return;
    for (auto& [kind, animations] : db_animations.items()) {
        if (!animations.is_object())
            continue;
        for (auto& [animation, record] : animations.items()) {
            if (!record.is_object() || !record.contains("sprite_name") || !record["sprite_name"].is_array())
                continue;
            // The count is taken once, here, and the index starts at 0 whatever "sprite_variant"
            // the record holds.
            Row row{kind, animation, static_cast<int>(record["sprite_name"].size()), 0,
                    ui_button_create(0, 0, animation)};
            if (auto* button = button_of(row.button))
                button->visible = false;
            list_of_buttons_animations_settings.push_back(std::move(row));
        }
    }
}

// The pointer leads into db_animations itself, so it must not be kept past a change of the table.
// find is used because it adds no entry for an unknown name.
const AnimationTable* o_dots_animations_settings::record(const std::string& kind,
                                                         const std::string& animation) const {
    if (!db_animations.is_object())
        return nullptr;
    const auto k = db_animations.find(kind);
    if (k == db_animations.end() || !k->is_object())
        return nullptr;
    const auto a = k->find(animation);
    return a == k->end() ? nullptr : &*a;
}

void o_dots_animations_settings::on_step() {
    const bool editor = level_editor_world().exists();
    // The click is read before visibility is worked out again, so a click on Back hides the button
    // in this same step.
    if (auto* back = button_of(back_button)) {
        if (back->visible && back->is_clicked)
            shown = false;
        back->visible = shown && !editor;
    }
    for (Row& row : list_of_buttons_animations_settings) {
        o_button* button = button_of(row.button);
        if (!button)
            continue;
        // A click counts if the button was visible before this step's update, so a hidden button
        // cannot change a variant.
        const bool was_clicked = button->visible && button->is_clicked;
        button->visible = shown;
        if (!was_clicked)
            continue;
        // Steps to the next variant and wraps: with 3 variants, index 2 gives 3 > 2 and goes back
        // to 0. An empty list stays at 0, as 1 > -1.
        row.index = row.index + 1 > row.variants - 1 ? 0 : row.index + 1;
        // The path is checked again with find, since indexing with [] would create a record for a
        // row whose animation has left the table.
        if (db_animations.is_object())
            if (const auto k = db_animations.find(row.kind); k != db_animations.end() && k->is_object())
                if (const auto a = k->find(row.animation); a != k->end() && a->is_object())
                    (*a)["sprite_variant"] = row.index;
    }
    // At the starting speed of 0.2 the previews move on by one sprite frame every five steps.
    animation_frame += animation_speed;
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    scroll += in->wheel() * 10;
    if (in->pressed()) {
        drag_begin = in->world().y;
    } else if (in->held()) {
        // The start point moves along with the drag, so a step adds just the movement since the
        // last one: a press at 100, then 104 and 110, scrolls by 4 and then 6.
        scroll += in->world().y - drag_begin;
        drag_begin = in->world().y;
    }
}

void o_dots_animations_settings::on_draw() {
    if (!shown)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::FontId font = gfx_font_find(debug_widget_font);
    double offset = scroll + 110;  // under the owner's own row of buttons
    // Without graphics the loop below still runs, because it also places the buttons; just the
    // drawing is skipped.
    if (gfx) {
        gfx->draw_set_font(font);
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_valign(engine::VAlign::top);
        if (!load_fault.empty())
            gfx->draw_text(10, offset, load_fault);
    }
    std::string previous_kind;
    bool first = true;
    for (const Row& row : list_of_buttons_animations_settings) {
        // Rows of one kind follow each other, so a change of kind starts a new heading. The flag
        // is needed for a first kind that is an empty string, which would equal previous_kind.
        if (first || row.kind != previous_kind) {
            if (gfx)
                gfx->draw_text(10, offset, row.kind);
            offset += 1.5 * engine::text_measure(font, row.kind).height;
        }
        first = false;
        previous_kind = row.kind;
        const AnimationTable* rec = record(row.kind, row.animation);
        std::string name;
        // The index is checked against the list as it is now, not against row.variants, because
        // the table may have changed since the rows were built.
        if (rec && rec->contains("sprite_name") && (*rec)["sprite_name"].is_array() &&
            row.index < static_cast<int>((*rec)["sprite_name"].size()))
            name = variant_sprite((*rec)["sprite_name"][static_cast<size_t>(row.index)]);
        const double index_x = 10 + 64 + 10;
        if (gfx) {
            const engine::SpriteId sprite = name.empty() ? engine::no_asset : dots_sprite_id(name);
            const int frames = sprite == engine::no_asset ? 0 : gfx->sprite_get_number(sprite);
            if (frames > 0) {
                // The running clock is cut to a whole frame and wrapped: at 7.4 with 4 frames, 7 %
                // 4 shows frame 3.
                gfx->draw_sprite_stretched_ext(sprite, static_cast<int>(animation_frame) % frames, 10, offset, 64, 64,
                                               engine::make_colour_rgb(0, 255, 0), 1);
            } else {
                // A variant naming no sprite: a crossed box with its name.
                gfx->draw_set_colour(engine::c_black);
                gfx->draw_rectangle(10, offset, 74, offset + 64, true);
                gfx->draw_line(10, offset, 74, offset + 64);
                gfx->draw_line(74, offset, 10, offset + 64);
                gfx->draw_text(10, offset + 64, name);
            }
            gfx->draw_set_colour(engine::c_black);
            gfx->draw_text(index_x, offset, std::to_string(row.index));
        }
        // The button takes its place from the scrolled offset, so it moves with its preview;
        // index_x is 84, which puts it at 124.
        if (o_button* button = button_of(row.button)) {
            button->x = index_x + 40;
            button->y = offset;
            button->visible = true;
        }
        offset += row_pitch;
    }
}

}  // namespace tolvane
