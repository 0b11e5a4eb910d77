#include "puzzle/sprite_settings.h"

#include <map>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/puzzle_globals.h"

namespace tolvane {

void o_dots_sprite_settings::on_create() {
    sound_arr_init();
    sound_arr_create_button();
    color_variant = 1;
    dots_dot_colors_init(1);
}

void o_dots_sprite_settings::on_step() {
    if (debug_is_debug_mode)
        sound_arr_step(0);
}

std::string dots_get_sprite(int type) {
    switch (type) {
        case 1:
            return "s_dot";
        case 12:
            // Until the board draws fire in its flow, a flame of its own: never a dot.
            return "s_fire";
        case 5:
            return "s_portal";
        case 6:
            return "s_bomb";
        case 7:
            return "s_bomb_block";
        case 8:
            return "s_link";
        case 9:
            return "s_goal_dot";
        case 10:
            return "s_color_block";
        case 14:
            return "s_stone";
        case 16:
            return "s_dead_pixel";
        case 19:
            return "s_charge_bomb";
        case 20:
            return "s_fire_spawner";
        case 22:
            return "s_pacman";
        case 23:
            return "s_powder";
        case 24:
            return "s_gate";
        case 25:
            return "s_flask";
        case 26:
            return "s_fingerprint";
        case 29:
            return "s_bug";
        case 30:
            return "s_lock";
        case 31:
            return "s_key";
        case 32:
            return "s_boosters";
        default:
            return {};
    }
}

std::string dots_get_sprite(const std::string& key) {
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
    return key.empty() ? std::string() : dots_get_sprite(type);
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
    const auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    const engine::SpriteId id = gfx->sprite_find(name);
    cache.emplace(name, id);
    return id;
}

}  // namespace tolvane
