/*
 * Brings up and releases what runs alongside the story, through free functions that keep no state
 * of their own and work on the globals and the runtime.
 */
#include "game/startup/story_start.h"

#include "core/clock/time_controller.h"
#include "core/draw/gesture.h"
#include "core/event_bus/pub_sub.h"
#include "core/network/online_status.h"
#include "core/scripts.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "messenger/photo_catalogue.h"
#include "progression/level_lists.h"
#include "progression/progression_globals.h"
#include "progression/shop.h"
#include "progression/star_rewards.h"
#include "puzzle/sprite_settings.h"
#include "services/platform_services.h"
#include "services/social_login.h"
#include "shell/shell.h"
#include "tools/animations_settings.h"

namespace tolvane {

// Both message speed-ups are switched off here, so a choice made earlier in the same run does not
// carry into a newly started story.
void game_subsystems_init() {
    debug_is_fast_messages = false;
    debug_is_instant_messages = false;
    photo_init();
    characters_info_init();
    chat_room_characters_link_init();
    game_level_progress_init();
    ui_link_info_init();
}

void game_scripts_register() {
    shop_scripts_register();
    pop_up_painters_scripts_register();
    // The coin gift of an opened notification pays through its pop-up's OK.
    script_register("game_reward_n_coins", [](const ScriptArguments& args) {
        // A call without arguments, or with a first one that is not a number, pays nothing and
        // raises no error.
        if (!args.empty() && args[0].is_number())
            game_reward_n_coins(args[0]);
        return undefined;
    });
}

void game_controllers_create() {
    engine::Runtime& rt = engine::runtime();
    rt.create<o_pub_sub_controller>(0, 0, 0);
    rt.create<o_time_controller>(0, 0, 0);
    rt.create<o_ads_controller>(0, 0, 0);
    // Kept in a variable because the fast message button is placed by its height, so the bar must
    // be created first. With a view 1000 high and a bar of 100, the button sits at 1000 - 100 - 96
    // = 804.
    auto* tab_bar = rt.create<o_menu_top_and_bottom>(0, 0, -6);
    rt.create<o_ui_collect_to_continue>(0, 0, -3);
    rt.create<o_ui_continue_story>(0, 0, -4);
    rt.create<o_ui_no_internet>(0, 0, -5);
    rt.create<o_ui_fast_message>(0, rt.view.height - tab_bar->bottom_height - 96, -999);
    rt.create<o_dots_sprite_settings>(0, 0, -10);
    rt.create<o_dots_animations_settings>(0, 0, -10);
    rt.create<o_online_status_controller>(0, 0, 0);
    rt.create<o_gesture_controller>(0, 0, 0);
    rt.create<o_tutorial_controller>(0, 0, -1000);
    rt.create<o_push_notification_controller>(0, 0, -1000);
    rt.create<o_ui_notification_controller>(0, 0, -1000);
    rt.create<o_analytics_controller>(0, 0, -1000);
    rt.create<o_social_login_controller>(0, 0, -1000);
}

void game_subsystems_release() {
    // Assigning an empty value drops the progress but leaves the global ready to be filled by the
    // next start.
    map_of_progress = {};
    photo_clean_memory();
    photo_catalogue_free();
    ui_header_button_clean();
}

}  // namespace tolvane
