/*
 * Switches the menu's tabs, keeps track of the running tutorial and prepares the epilogue. The
 * tutorial's id lives both in the save and in the controller, if there is one: starting and
 * finishing write both, and a new controller loads the saved id. The epilogue picks its two lines
 * from three plot keys on creation, then asks for a fade from its step.
 */
#include "shell/shell.h"

#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "core/scripts.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/navigation.h"
#include "narrative/plot_keys.h"
#include "phone/calls.h"

namespace tolvane {

engine::InstanceId ui_button_create(double x, double y, const std::string& text) {
    auto* button = engine::runtime().create<o_button>(x, y, -20);
    button->text = text;
    return button->id();
}

namespace {

void destroy_tab_screens() {
    engine::Runtime& rt = engine::runtime();
    for (o_menu_chat_list* chats : rt.all<o_menu_chat_list>())
        rt.destroy(chats);
}

}  // namespace

void o_menu_top_and_bottom::on_create() {
    menu_go_to(0);
}

bool menu_go_to(int tab) {
    engine::Runtime& rt = engine::runtime();
    o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>();
    // Choosing the current tab again changes nothing and returns false. Without a bar there is no
    // current tab to compare, so the switch goes ahead.
    if (bar && bar->current_tab == tab)
        return false;
    // The old screens go before the new list is created, since destroy_tab_screens takes every
    // chat list it finds and would remove the new one too.
    destroy_tab_screens();
    if (bar)
        bar->current_tab = tab;
    if (tab == 0)
        rt.create<o_menu_chat_list>(0, 0, 0);
    ui_info_banner_show();
    player_coins_deffered_set(0);
    return true;
}

bool is_ui_photo_showed() {
    const o_ui_photo_controller* photo = engine::runtime().first<o_ui_photo_controller>();
    return photo && photo->is_showed;
}

void o_tutorial_controller::on_create() {
    current_tutorial = save_read<double>(save_key_interface_tutorial, noone);
}

bool tutorial_is_active(double id) {
    const o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>();
    // With a controller that has no tutorial running, asking for noone gives true.
    return tutorial && tutorial->current_tutorial == id;
}

void tutorial_start(double id) {
    // noone is ignored here; ending a tutorial is the work of tutorial_done.
    if (id == noone)
        return;
    save_key_set(save_key_interface_tutorial, id);
    if (o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>()) {
        tutorial->current_tutorial = id;
        tutorial->step = 0;
    }
}

void tutorial_done() {
    save_key_set(save_key_interface_tutorial, noone);
    if (o_tutorial_controller* tutorial = engine::runtime().first<o_tutorial_controller>())
        tutorial->current_tutorial = noone;
}

void ui_info_banner_show() {}
void ui_header_button_clean() {}
void ui_link_info_init() {}

// The epilogue lines by what the player chose.
void o_ui_game_final_result::on_create() {
    current_string_index = -1;
    next_string_time = 330;
    alarm[0] = 2;
    const bool want = plot_key_is_true(plot_key_get("sara_want_richard"));
    const bool kiss = plot_key_is_true(plot_key_get("tell_about_kiss"));
    const bool fbi = plot_key_is_true(plot_key_get("Tell_FBI"));
    // The letters join in the fixed order w, k, f: wanting and telling the FBI without the kiss
    // gives "wf" and "%final_string_wf_1%". With none of the three true the name is "default".
    const std::string ending = std::string(want ? "w" : "") + (kiss ? "k" : "") + (fbi ? "f" : "");
    strings_arr = {"%final_string_" + (ending.empty() ? std::string("default") : ending) + "_1%",
                   "%final_string_" + (ending.empty() ? std::string("default") : ending) + "_2%"};
}

void o_ui_game_final_result::on_alarm(int index) {
    if (index == 0)
        is_fade_asked = true;
}

void o_ui_game_final_result::on_step() {
    // A fade refused because another one runs is asked for again on the next frame.
    if (is_fade_asked && fade_out(engine::c_black, 60, "final_next_string", id()) == 1)
        is_fade_asked = false;
}

}  // namespace tolvane
