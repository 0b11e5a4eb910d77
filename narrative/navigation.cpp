/*
 * Carries out the screen changes that the story, fades and pop-ups ask for, mostly by passing them
 * to the NavigationWorld. navigation_scripts_register ties script names to these functions, so it
 * must run before a fade names one. An owner switch starts in go_to_login, whose fade runs
 * "player_login", and is finished by chat_relogin.
 */
#include "narrative/navigation.h"

#include <optional>

#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/scripts.h"
#include "core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_keys.h"
#include "narrative/story_worlds.h"

namespace tolvane {

void go_to_chat_list() {
    WorldSlot<NavigationWorld>::get().chat_list_show();
}

void go_to_chat(const chat_room& chat) {
    WorldSlot<NavigationWorld>::get().chat_open(chat);
}

void go_to_login(int owner) {
    // The switch runs as the dialogue controller, which outlives the strip or tool that asked for it.
    const Value action = Value::array({"player_login", owner});
    // Without a controller the same fade starts with no instance named to run its action.
    if (const o_dialogue_controller* dc = dialogue_controller())
        fade_out(engine::c_black, 60, action, dc->id());
    else
        fade_out(engine::c_black, 60, action);
}

void chat_relogin() {
    NavigationWorld& screens = WorldSlot<NavigationWorld>::get();
    // With no choice made the owner stays the same and only the chats tab is shown.
    if (const std::optional<int> owner = screens.owner_switch_choice()) {
        PhoneOwnerWorld& owners = WorldSlot<PhoneOwnerWorld>::get();
        owners.current_set(*owner);
        // 0 withdraws the request for a change, as it is the "no change" value of
        // is_need_change_player.
        owners.change_ask(0);
        screens.owner_switch_close();
    }
    screens.chats_tab_show();
}

bool is_back_button_pressed() {
    if (engine::device_os_type() == engine::OsType::ios)
        return false;
    if (!engine::input().back_pressed() || WorldSlot<NavigationWorld>::get().transition_is_running())
        return false;
    // The caller is left out of the gate, so that a sheet asking about its own back key is not stopped
    // by itself.
    if (PopUpWorld& pop_ups = WorldSlot<PopUpWorld>::get(); pop_ups.is_shown()) {
        // The key press is spent on closing the pop-ups, so the caller gets false and does not
        // leave its own screen as well.
        pop_ups.close_all();
        return false;
    }
    return true;
}

void perform_game_end() {
    engine::runtime().request_quit();
}

void final_create() {
    WorldSlot<NavigationWorld>::get().epilogue_create();
}

void final_next_string() {
    WorldSlot<NavigationWorld>::get().epilogue_next_line();
}

void navigation_scripts_register() {
    script_register("final_create", [](const ScriptArguments&) {
        final_create();
        return undefined;
    });
    script_register("final_next_string", [](const ScriptArguments&) {
        final_next_string();
        return undefined;
    });
    script_register("player_login", [](const ScriptArguments& arguments) {
        // Fades pass the owner as the first argument; a missing or non-numeric one falls back to
        // owner 2.
        player_login(!arguments.empty() && arguments[0].is_number() ? arguments[0].get<int>() : 2);
        return undefined;
    });
    script_register("chat_relogin", [](const ScriptArguments&) {
        chat_relogin();
        return undefined;
    });
    script_register("perform_game_end", [](const ScriptArguments&) {
        perform_game_end();
        return undefined;
    });
}

}  // namespace tolvane
