/*
 * Puts the core globals back to their starting values in place, and defines the two event globals,
 * which the header can only declare because it sees the JSON type through a forward declaration.
 * The reset repeats the header's initial values, most of them as literals, so a default changed in
 * one place has to be changed in the other too.
 */
#include "core/globals.h"

#include <type_traits>

#include "core/values.h"
#include "engine/audio/audio.h"

namespace tolvane {

static_assert(std::is_same_v<decltype(current_music_play_index), engine::SoundId> &&
                  engine::no_sound == noone,
              "the music voice global holds a SoundId");

Value pub_sub_event = undefined;
Value pub_sub_vars = undefined;

void core_globals_reset() {
    debug_is_debug_mode = false;

    is_night_mode = false;
    color_progress = 0;
    // The records are reached through the registration list, so they are zeroed before it is
    // cleared. The list holds pointers to them, and clearing it leaves the records themselves in
    // place.
    for (color_record* record : list_of_colors)
        *record = {};
    list_of_colors.clear();
    color_light_fang = 9598824;
    color_white = 16777215;
    color_gray = 8421504;
    color_red = 4804542;

    current_music_play_index = engine::no_sound;
    current_music_is_paused = false;

    is_network_connected = false;
    is_online_strict = false;
    is_online = false;

    for (double* timer : {&live_timer, &endless_live_timer, &reward_cooldown_timer, &live_ads_cooldown_timer,
                          &special_offer_cooldown_timer, &camera_ads_cooldown_timer, &promo_shop_timer})
        *timer = noone;

    pub_sub_event = undefined;
    pub_sub_vars = undefined;

    screen_ratio = 0.56;
    scale_factor = 1;
    view_w = 640;
    view_h = 1142;
    app_surface_width = 640;
    app_surface_height = 1142;
    view_scale_ratio = 1;
    main_view = 0;
    screen_shift_top = 42;
    screen_shift_bottom = 0;

    player_coins = player_default_coins;
    player_coins_deffered = 0;
    player_lives = player_default_lives;
    player_is_endless_lives = false;
    player_endless_lives_duration = 0;
    player_boosters = {0, 0, 0};
    player_is_booster_unlocked = {false, false, false};
}

}  // namespace tolvane
