// What the game starts and ends with the story: the screens' subsystems, the scripts their pop-ups name
// and the game's controllers, made by the dialogue controller's creation through its world
// (narrative/story_worlds.h `StoryStartWorld`) and released at its destruction.
#pragma once

namespace tolvane {

// The photo catalogue, the characters and their chats, the level progress and the link sheets; the
// messenger's speed-up switches off.
void game_subsystems_init();
void game_scripts_register();
// The game's controllers, in the order their steps run.
void game_controllers_create();
// The level progress, the photo catalogue and the chat header's buttons go with the story.
void game_subsystems_release();

}  // namespace tolvane
