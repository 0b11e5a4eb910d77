#include "puzzle/sprite_settings.h"

#include <map>
#include <set>
#include <vector>

#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/puzzle_globals.h"
#include "shell/debug_widgets.h"

namespace tolvane {

namespace {

// Placeholder for a code the table has no row for: seen, and logged once per code.
constexpr const char* missing_sprite = "s_ui_placeholder";

std::vector<SpriteRow> make_rows() {
    const auto row = [](const char* label, int code, const char* sprite) {
        return SpriteRow{label, code, {}, {sprite}, 0};
    };
    const auto named = [](const char* label, const char* name) {
        return SpriteRow{label, -1, name, {name}, 0};
    };
    return {row("Goal Dot", 9, "s_goal_dot"), row("Dot", 1, "s_dot"), row("Pacman", 22, "s_pacman"),
            row("Bomb Block", 7, "s_bomb_block"), row("Color Block", 10, "s_color_block"),
            row("Portal", 5, "s_portal"), row("Microbes", 26, "s_fingerprint"), row("Flask", 25, "s_flask"),
            row("Dead Pixel", 16, "s_dead_pixel"), row("Bug", 29, "s_bug"),
            named("Powder Shield", "powder_shield"), row("Bomb", 6, "s_bomb"), row("Link", 8, "s_link"),
            // Fire is a dot with the fire's flow scrolled inside it.
            row("Fire", 12, "s_dot"), row("Stone", 14, "s_stone"), row("Gate", 24, "s_gate"),
            row("Charge bomb", 19, "s_charge_bomb"), row("Powder", 23, "s_powder"), row("Lock", 30, "s_lock"),
            row("Key", 31, "s_key"), row("Fire Spawner", 20, "s_fire_spawner"),
            row("Booster", 32, "s_boosters"), named("Chameleon", "chameleon")};
}

}  // namespace

namespace {

template <class T>
T* widget_of(engine::InstanceId id) {
    return id == engine::noone ? nullptr : engine::runtime().find_as<T>(id);
}

// Rows with more than one variant are the ones the overlay offers.
bool has_variants(const SpriteRow& row) {
    return row.variants.size() > 1;
}

void refresh_fast_table() {
    for (const SpriteRow& row : sprites_array)
        if (row.code >= 0 && row.code < static_cast<int>(sprites_array_fast.size()))
            sprites_array_fast[static_cast<size_t>(row.code)] = row.variants[static_cast<size_t>(row.chosen)];
}

std::string colour_caption() {
    return "Color: " + std::to_string(color_variant);
}

}  // namespace

void o_dots_sprite_settings::on_create() {
    // 1. The sprite rows and the fast table, a button for each row.
    dots_sprites_table_init();
    for (const SpriteRow& row : sprites_array)
        map_of_sprites_buttons[row.label] = ui_button_create(10, 0, row.label);
    // 2. The palette, and its button.
    color_variant = 1;
    color_variant_button = ui_button_create(10, 0, colour_caption());
    dots_dot_colors_init(1);
    visible = false;
    button_height = debug_widget_size("A").height;
    sprites_region_y = screen_shift_top + 70;
    back_button = ui_button_create(view_w - 120, screen_shift_top + 70, "Back");
    // 3. The sound table and, in debug mode, its buttons; the delayed list is emptied with it.
    sound_arr_init();
    sound_arr_create_button();
    hide_buttons();
    // 4. Outside debug mode no debug widget shows, whoever made it.
    if (!debug_is_debug_mode) {
        engine::Runtime& rt = engine::runtime();
        for (o_button* b : rt.all<o_button>())
            b->visible = false;
        for (o_radio_button* b : rt.all<o_radio_button>())
            b->visible = false;
        for (o_text_button* b : rt.all<o_text_button>())
            b->visible = false;
    }
}

void o_dots_sprite_settings::on_destroy() {
    engine::Runtime& rt = engine::runtime();
    for (const auto& [label, id] : map_of_sprites_buttons)
        rt.destroy(id);
    for (engine::InstanceId id : {color_variant_button, back_button})
        if (id != engine::noone)
            rt.destroy(id);
}

void o_dots_sprite_settings::hide_buttons() {
    for (const auto& [label, id] : map_of_sprites_buttons)
        if (auto* b = widget_of<o_button>(id))
            b->visible = false;
    for (engine::InstanceId id : {color_variant_button, back_button})
        if (auto* b = widget_of<o_button>(id))
            b->visible = false;
    for (const sound_entry& entry : sounds_arr)
        if (engine::Instance* b = engine::runtime().find(entry.debug_button))
            b->visible = false;
}

void o_dots_sprite_settings::on_step() {
    // Only a developer sees the overlay; when debug mode ends it closes rather than stay over the game.
    if (!debug_is_debug_mode) {
        if (visible)
            visible = false;
        hide_buttons();
        return;
    }
    // 1. The back button, while no level editor (whose own "Back" closes the panel) exists.
    if (auto* back = widget_of<o_button>(back_button)) {
        back->visible = visible && !level_editor_world().exists();
        back->x = view_w - 120;
        back->y = screen_shift_top + 70;
        if (back->visible && back->is_clicked)
            visible = false;
    }
    // 2. The sprite rows with variants, from row 1; the colour button stands in row 0.
    const double row_step = button_height + 10;
    int j = 0;
    for (SpriteRow& row : sprites_array) {
        auto* b = widget_of<o_button>(map_of_sprites_buttons[row.label]);
        if (!b)
            continue;
        if (!has_variants(row)) {
            b->visible = false;
            continue;
        }
        ++j;
        b->visible = visible;
        b->x = 10;
        b->y = sprites_region_y + j * row_step + scroll_lerp;
        if (b->visible && b->is_clicked) {
            row.chosen = (row.chosen + 1) % static_cast<int>(row.variants.size());
            refresh_fast_table();
        }
    }
    // 3. The palette.
    if (auto* colour = widget_of<o_button>(color_variant_button)) {
        colour->visible = visible;
        colour->x = 10;
        colour->y = sprites_region_y + scroll_lerp;
        if (colour->visible && colour->is_clicked) {
            color_variant = (color_variant + 1) % 3;
            dots_dot_colors_init(color_variant);
        }
        colour->text = colour_caption();
    }
    // 4. The sound rows below the last row.
    const double sounds_top = sprites_region_y + (j + 1) * row_step + scroll_lerp;
    sound_arr_step(sounds_top);
    double bottom = sounds_top;
    for (const sound_entry& entry : sounds_arr)
        if (auto* b = widget_of<o_button>(entry.debug_button)) {
            b->x = 10;
            bottom = b->y + b->height;
        }
    list_height_ = bottom - scroll_lerp - sprites_region_y;
    // 5. Scrolling: halfway to the offset each frame, the wheel 10 px a notch, a drag by its distance.
    scroll_lerp += (scroll - scroll_lerp) / 2;
    if (!visible)
        return;
    engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    scroll += in->wheel() * 10.0;
    if (!in->prompt().is_open()) {
        if (in->pressed())
            drag_begin = in->world().y;
        else if (in->held()) {
            scroll += in->world().y - drag_begin;
            drag_begin = in->world().y;
        }
    }
    // The list never leaves the view: at most its overhang below the view is scrolled up.
    const double overhang = sprites_region_y + list_height_ + 10 - view_h;
    scroll = std::clamp(scroll, std::min(0.0, -overhang), 0.0);
}

void o_dots_sprite_settings::on_draw() {
    if (!debug_is_debug_mode)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double alpha = gfx->draw_get_alpha();
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    const auto green = dots_colors.find("g");
    const int green_tint = green == dots_colors.end() ? 0xFFFFFF : green->second;
    gfx->draw_set_font(gfx_font_find(debug_widget_font));
    gfx->draw_set_colour(engine::c_black);
    for (const SpriteRow& row : sprites_array) {
        if (!has_variants(row))
            continue;
        const auto* b = widget_of<o_button>(map_of_sprites_buttons[row.label]);
        if (!b)
            continue;
        const engine::SpriteId sprite = dots_sprite_id(row.variants[static_cast<size_t>(row.chosen)]);
        const bool tinted = row.code == 1 || row.code == 22 || row.code == 10 || row.code == 31;
        const double x = b->x + b->width + 50;
        if (sprite != engine::no_asset) {
            const double size = std::max(1, gfx->sprite_get_height(sprite));
            const double scale = 1.1 * b->height / size;
            gfx->draw_sprite_ext(sprite, 0, x, b->y + b->height / 2, scale, scale, 0,
                                 tinted ? static_cast<engine::Colour>(green_tint) : engine::c_white, 1);
        }
        gfx->draw_text(x + 50, b->y + 5, std::to_string(row.chosen));
    }
    gfx->draw_set_alpha(alpha);
}

void dots_sprite_settings_open() {
    if (auto* panel = engine::runtime().first<o_dots_sprite_settings>()) {
        panel->visible = true;
        panel->scroll = 0;
    }
}

std::vector<SpriteRow> sprites_array;
std::array<std::string, 33> sprites_array_fast;

void dots_sprites_table_init() {
    sprites_array = make_rows();
    sprites_array_fast.fill({});
    for (const SpriteRow& row : sprites_array)
        if (row.code >= 0)
            sprites_array_fast[static_cast<size_t>(row.code)] = row.variants[static_cast<size_t>(row.chosen)];
}

std::string dots_get_sprite_fast(int type) {
    if (sprites_array.empty())
        dots_sprites_table_init();
    // 0 is no piece: nothing to draw.
    if (type == 0)
        return {};
    if (type > 0 && type < static_cast<int>(sprites_array_fast.size()) &&
        !sprites_array_fast[static_cast<size_t>(type)].empty())
        return sprites_array_fast[static_cast<size_t>(type)];
    static std::set<int> logged;
    if (logged.insert(type).second)
        log("dots_get_sprite: no sprite for type", type);
    return missing_sprite;
}

std::string dots_get_sprite_fast(const std::string& key) {
    if (key == "powder_shield" || key == "chameleon")
        return key;
    int type = 0;
    for (char ch : key) {
        if (ch < '0' || ch > '9')
            return {};
        type = type * 10 + (ch - '0');
        if (type > 1000)
            return {};
    }
    return key.empty() ? std::string() : dots_get_sprite_fast(type);
}

std::string dots_get_sprite(int type) {
    return dots_get_sprite_fast(type);
}

std::string dots_get_sprite(const std::string& key) {
    return dots_get_sprite_fast(key);
}

double dots_sprite_frame(double frame, int frames) {
    if (!std::isfinite(frame))
        return 0;
    return std::clamp(std::floor(frame), 0.0, static_cast<double>(std::max(frames - 1, 0)));
}

engine::SpriteId dots_sprite_id(const std::string& name) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || name.empty())
        return engine::no_asset;
    static engine::Graphics* cached_for = nullptr;
    static std::map<std::string, engine::SpriteId> cache;
    if (cached_for != gfx) {
        cache.clear();
        cached_for = gfx;
    }
    // A drawing layer made at the address of a freed one (as tests do) starts with other numbers: a
    // number that no longer names the sprite is looked up again.
    const auto it = cache.find(name);
    if (it != cache.end() && gfx->sprite_exists(it->second) && gfx->sprite_get_name(it->second) == name)
        return it->second;
    if (it != cache.end())
        cache.erase(it);
    const engine::SpriteId id = gfx->sprite_find(name);
    cache.emplace(name, id);
    return id;
}

}  // namespace tolvane
