// The restart's reset of every subsystem's globals: whatever a run left in them, they read their values
// at program start again.
#include <gtest/gtest.h>

#include <memory>

#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "core/values.h"
#include "engine/audio/audio.h"
#include "localisation/language_globals.h"
#include "messenger/messenger_globals.h"
#include "narrative/narrative_globals.h"
#include "progression/progression_globals.h"
#include "services/services_globals.h"
#include "shell/shell_globals.h"

namespace tolvane {
namespace {

// Gives globals of each subsystem a value other than their start value; one that matched it would
// let a forgotten reset go unnoticed. A global added to a subsystem needs a line here and a
// matching check in the test below.
void play_a_while() {
    debug_is_debug_mode = true;
    // Called before the colour values set by hand, so those stand whatever it writes.
    color_init();
    is_night_mode = true;
    color_progress = 1;
    color_white = 0;
    current_music_play_index = 7;
    current_music_is_paused = true;
    is_network_connected = is_online_strict = is_online = true;
    live_timer = 45000;
    promo_shop_timer = 45001.5;
    pub_sub_event = "event";
    pub_sub_vars = Value::array({1, 2});
    view_w = 900;
    view_h = 1600;
    screen_ratio = 0.75;
    screen_shift_top = 0;
    player_coins = 99;
    player_coins_deffered = 12;
    player_lives = 0;
    player_is_endless_lives = true;
    player_endless_lives_duration = 3600;
    player_boosters = {1, 2, 3};
    player_is_booster_unlocked = {true, false, true};

    cache_critical_choice["Sara_Richard57"] = true;
    is_first_launch = true;
    is_ads_personalization = true;
    special_offer_number = 15;
    promo_shop_enabled = 1;

    language_codes = {"en", "ru"};
    language_captions = {"English", "Русский"};
    language = "ru";
    // The global owns this table, so the reset has to release it and leave a null pointer behind.
    map_of_translated_interface = std::make_unique<InterfaceTable>();
    map_of_buffer_translated_interface["%coins%"] = "coins";

    variables_map["@phone@"] = "555";
    reputation_map["Michael"] = 2;

    debug_is_fast_messages = debug_is_instant_messages = true;

    number_of_unlocked_groups = 4;
    selected_level_group = 2;
    map_of_progress[3][1] = 2;

    vibration_long_count = 2;

    screen_blur_surface_is_need_refresh = true;
}

// The globals belong to the whole process, so tests that run later in it start from what the reset
// leaves here.
TEST(GlobalsReset, EverySubsystemsGlobalsReadTheirStartValuesAgain) {
    play_a_while();
    globals_reset_all();

    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(is_night_mode);
    EXPECT_EQ(color_progress, 0);
    EXPECT_TRUE(list_of_colors.empty());
    // Compared with a value-initialised record, the state before color_init has run.
    EXPECT_EQ(color_chat_bg, (color_record{}));
    EXPECT_EQ(color_white, 16777215);
    EXPECT_EQ(current_music_play_index, engine::no_sound);
    EXPECT_FALSE(current_music_is_paused);
    // Joined into one check: it fails if any of the three flags is still set, without saying
    // which.
    EXPECT_FALSE(is_network_connected || is_online_strict || is_online);
    // The start value is noone, not 0. Only live_timer and promo_shop_timer were changed above;
    // for the others this just confirms the start value.
    for (double timer : {live_timer, endless_live_timer, reward_cooldown_timer, live_ads_cooldown_timer,
                         special_offer_cooldown_timer, camera_ads_cooldown_timer, promo_shop_timer})
        EXPECT_EQ(timer, noone);
    // Undefined is the start value here, which is not the same as an empty string or an empty
    // array.
    EXPECT_TRUE(is_undefined(pub_sub_event));
    EXPECT_TRUE(is_undefined(pub_sub_vars));
    EXPECT_EQ(view_w, 640);
    EXPECT_EQ(view_h, 1142);
    // A stored constant, not a quotient: 640 / 1142 is about 0.5604 and would fail this exact
    // comparison.
    EXPECT_EQ(screen_ratio, 0.56);
    EXPECT_EQ(screen_shift_top, 42);
    EXPECT_EQ(player_coins, 30);
    EXPECT_EQ(player_coins_deffered, 0);
    EXPECT_EQ(player_lives, 5);
    EXPECT_FALSE(player_is_endless_lives);
    EXPECT_EQ(player_endless_lives_duration, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(player_boosters, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(player_is_booster_unlocked, (std::array<bool, 3>{false, false, false}));

    EXPECT_TRUE(cache_critical_choice.empty());
    EXPECT_FALSE(is_first_launch);
    EXPECT_FALSE(is_ads_personalization);
    EXPECT_EQ(special_offer_number, noone);
    EXPECT_EQ(promo_shop_enabled, noone);

    EXPECT_TRUE(language_codes.empty());
    EXPECT_TRUE(language_captions.empty());
    EXPECT_EQ(language, "");
    EXPECT_EQ(map_of_translated_plot, nullptr);
    EXPECT_EQ(map_of_translated_interface, nullptr);
    EXPECT_TRUE(map_of_buffer_translated_interface.empty());

    EXPECT_TRUE(variables_map.empty());
    EXPECT_TRUE(reputation_map.empty());

    EXPECT_FALSE(debug_is_fast_messages || debug_is_instant_messages);

    EXPECT_EQ(number_of_unlocked_groups, 0);
    EXPECT_EQ(selected_level_group, 0);
    // The same entry that was set to 2 above.
    EXPECT_EQ(map_of_progress[3][1], 0);

    EXPECT_EQ(vibration_long_count, 0);

    EXPECT_FALSE(screen_blur_surface_is_need_refresh);
}

}  // namespace
}  // namespace tolvane
