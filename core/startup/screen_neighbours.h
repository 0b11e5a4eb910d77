// What start-up and the screen-level core need of folders that are not built yet: the app shell's
// settings, controllers, buttons, credits and switch screen, the messenger's owner and viewer, the
// platform services' controllers, and the story's debug helpers.
//
// Each is one slot. Slots whose owners have landed call them by default; an empty slot does nothing
// (or answers the stated default), so the intro and the debug object run before the rest land. The
// owning folder, or the app's wiring, fills the empty ones, and tests put fakes in any.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "narrative/plot_database.h"

namespace tolvane {

struct ScreenNeighbours {
    // ---- app shell -------------------------------------------------------------------------------
    // Apply the saved "sound" and "vibration" settings. Empty: the sound setting sets the master gain.
    std::function<void(const Value& sound)> settings_apply_sound;
    std::function<void(const Value& vibration)> settings_apply_vibration;
    // Create the two transition controllers at depth -100.
    std::function<void()> transition_controllers_create;
    // Open the credits above everything in end-game mode, with their piano music.
    std::function<void()> ui_credits_open_end_game;
    // Create the phone-owner switch screen at the depth; it derives from MenuLoginState (owner_switch.h).
    std::function<engine::Instance*(double depth)> menu_login_create;
    // A push button at (x, y) with its text; it derives from UiButtonState (debug_object.h). noone when
    // there is none.
    std::function<engine::InstanceId(double x, double y, const std::string& text)> ui_button_create;
    // Show the chats tab.
    std::function<void(int tab)> menu_go_to;

    // ---- platform services ---------------------------------------------------------------------
    // Create the cloud-save and deeplink controllers at depth -100.
    std::function<void()> cloud_save_controller_create;
    std::function<void()> deeplink_controller_create;
    // Ask iOS for the right to show local notifications.
    std::function<void()> notifications_request_permission;

    // ---- messenger -------------------------------------------------------------------------------
    // The phone owner now, 1 or 2. Empty: 2.
    std::function<int()> chat_current_player_get;
    // True while the photo viewer shows a video. Empty: false.
    std::function<bool()> photo_viewer_is_showing_video;
    // Make (tab, id) the pending chat, opening after `delay` seconds (its own default when negative).
    std::function<void(const std::string& tab, double id, double delay)> chat_set_pending_chat;
    // True while the dialogue controller and the answer panel exist and the panel waits for an
    // answer. Empty: never.
    std::function<bool()> chat_answers_is_wait_answer;
    // The panel's first answer with the open chat's tab name set on it; none without one.
    std::function<std::optional<plot_node>()> chat_answers_first_answer;
    // Sets a chat room's story position.
    std::function<void(const std::string& tab, double track)> chat_room_set_track;

    // ---- story and screens of later subsystems ------------------------------------------------------
    std::function<void(int owner)> go_to_login;
    std::function<void(int tab)> shop_create;
};

ScreenNeighbours& screen_neighbours();
// Puts every slot back to its default.
void screen_neighbours_reset();

}  // namespace tolvane
