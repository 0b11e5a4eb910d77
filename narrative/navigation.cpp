#include "narrative/navigation.h"

#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_keys.h"
#include "shell/shell.h"

namespace tolvane {

void go_to_chat_list() {
    engine::Runtime& rt = engine::runtime();
    for (o_chat_message_list* list : rt.all<o_chat_message_list>())
        rt.destroy(list);
    for (o_chat_header* header : rt.all<o_chat_header>())
        rt.destroy(header);
    for (o_chat_answers* answers : rt.all<o_chat_answers>())
        rt.destroy(answers);
    ui_info_banner_show();
    chat_room_reload_chats();
    if (o_menu_chat_list* chats = menu_chat_list())
        chats->visible = true;
}

void go_to_chat(const chat_room& chat) {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return;
    const chat_room room = chat;  // the list's rows are rebuilt while it opens
    engine::runtime().with_instance(chats->id(), [&room](engine::Instance& self) {
        chat_room_open_chat(room);
        self.visible = false;
    });
}

void go_to_login(int owner) {
    // The switch runs as the dialogue controller, which outlives the strip or tool that asked for it.
    const Value action = Value::array({"player_login", owner});
    if (const o_dialogue_controller* dc = dialogue_controller())
        fade_out(engine::c_black, 60, action, dc->id());
    else
        fade_out(engine::c_black, 60, action);
}

void chat_relogin() {
    engine::Runtime& rt = engine::runtime();
    if (o_menu_login* login = rt.first<o_menu_login>()) {
        chat_current_player_set(login->login_to_user);
        chat_current_player_is_need_change_set(0);
        rt.destroy(login);
    }
    menu_go_to(0);
    if (o_menu_chat_list* chats = menu_chat_list()) {
        chats->scroll = chats->top_border_begin;
        chats->scroll_draw = chats->top_border_begin;
    }
}

bool is_back_button_pressed() {
    if (engine::device_os_type() == engine::OsType::ios)
        return false;
    if (!engine::input().back_pressed() || is_ui_transition_in_progress())
        return false;
    // The caller is left out of the gate, so that a sheet asking about its own back key is not stopped
    // by itself.
    if (is_pop_up_showed()) {
        ui_close_pop_up(pop_up_every_window);
        return false;
    }
    return true;
}

void perform_game_end() {
    engine::runtime().request_quit();
}

void final_create() {
    engine::runtime().create<o_ui_game_final_result>(0, 0, -999);
}

void final_next_string() {
    engine::Runtime& rt = engine::runtime();
    o_ui_game_final_result* screen = rt.first<o_ui_game_final_result>();
    if (!screen)
        return;
    screen->alarm[0] = screen->next_string_time;
    screen->is_fade_asked = false;
    screen->current_string_index += 1;
    if (screen->current_string_index < static_cast<int>(screen->strings_arr.size()))
        return;
    auto* credits = rt.create<o_ui_credits>(0, 0, -999);
    credits->follow_epilogue(screen->music_id);
    screen->music_id = engine::no_sound;
    rt.destroy(screen);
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
