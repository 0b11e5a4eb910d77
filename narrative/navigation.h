// Moving between the chat list, an open chat and the phone-owner switch screen; the back key; quitting;
// and the epilogue that follows the game-end node. These keep no state of their own.
#pragma once

namespace tolvane {

struct chat_room;

// Closes the open chat and shows the chat list again.
void go_to_chat_list();
// Opens the chat (as the chat list) and hides the list.
void go_to_chat(const chat_room& chat);
// Fades to black over 60 frames, opens the switch screen for the owner while black, fades back.
void go_to_login(int owner);
// Finishes the switch to the owner chosen on the switch screen.
void chat_relogin();
// The back key went down this frame, no transition runs and no pop-up took it (never on iOS).
bool is_back_button_pressed();
// Ends the application.
void perform_game_end();
// Creates the epilogue screen.
void final_create();
// Run as the epilogue: shows its next line, or hands over to the credits after the last one.
void final_next_string();

// Registers the scripts that fades and pop-ups name ("final_create", "final_next_string", ...).
void navigation_scripts_register();

}  // namespace tolvane
