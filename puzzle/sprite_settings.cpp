#include "puzzle/sprite_settings.h"

#include <map>
#include <set>
#include <vector>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "core/log.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/puzzle_globals.h"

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

void o_dots_sprite_settings::on_create() {
    dots_sprites_table_init();
    sound_arr_init();
    sound_arr_create_button();
    color_variant = 1;
    dots_dot_colors_init(1);
}

void o_dots_sprite_settings::on_step() {
    if (debug_is_debug_mode)
        sound_arr_step(0);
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
