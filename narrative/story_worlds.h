// What the story engine asks of the screens above it (core/world.h). Each interface is what one part of
// the engine asks; its inert default is what that part does in a game without the screen: no chat is
// open, no room, tutorial, map, call or pop-up exists, and the story waits. app/wiring.cpp puts the
// game's answers in; tests put fakes from tests/support in their place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/values.h"
#include "narrative/chat_message.h"

namespace tolvane {

struct chat_room;
struct message_ref;
struct plot_node;

// The dialogue controller's start and end: the screens' subsystems it starts and releases with the
// story, the scripts their pop-ups name, the game's controllers, and the saved rows it restores from.
class StoryStartWorld {
  public:
    virtual ~StoryStartWorld() = default;
    // The seed of the run's random numbers when a test fixed one.
    virtual std::optional<unsigned long long> random_seed() { return std::nullopt; }
    // The chat waiting to open, as saved; undefined for none.
    virtual Value saved_pending_chat() { return undefined; }
    // The phone's owner, as saved.
    virtual int saved_current_player() { return 2; }
    virtual void subsystems_init() {}
    virtual void scripts_register() {}
    virtual void controllers_create() {}
    virtual void subsystems_release() {}
    // Frees the chat photos no screen shows (the controller asks every 30 s).
    virtual void photos_release() {}
};

// The delivery gate's view of the open chat: whether a message may be handed to its typing.
class ChatDeliveryWorld {
  public:
    virtual ~ChatDeliveryWorld() = default;
    // A chat is open with its answer panel, and neither a photo nor a screen transition covers it.
    virtual bool chat_is_shown() { return false; }
    // The answer panel shows that it waits for the story (or stops showing it).
    virtual void answers_wait_set(bool) {}
    // The open chat takes a message now: it allows one, no answer is in flight and no file loads.
    virtual bool chat_takes_message() { return false; }
    virtual void message_typing(chat_message_record) {}
};

// The open chat as the node interpreter writes to it.
class OpenChatWorld {
  public:
    virtual ~OpenChatWorld() = default;
    // The open chat's tab; nothing when no chat is open.
    virtual std::optional<std::string> tab() { return std::nullopt; }
    // Saves the open chat's track.
    virtual void track_set(double) {}
    virtual void answers_offer(std::vector<chat_message_record>) {}
    // Saves the open chat's feed and track.
    virtual void save() {}
    // Marks the feed's last message as the one the chat was read up to.
    virtual void last_message_stamp_set() {}
};

// The chats' saved rows and the chat list.
class ChatRoomsWorld {
  public:
    virtual ~ChatRoomsWorld() = default;
    virtual void room_add(const std::string&, double, bool) {}
    virtual void room_track_set(const std::string&, double) {}
    virtual bool room_exists(const std::string&) { return false; }
    // The owner whose phone holds the tab.
    virtual int room_owner(const std::string&) { return 2; }
    // Updates the row of a tab in the chat list, when it has one.
    virtual void room_status_update(const std::string&) {}
    // Makes a chat pending: it opens after `delay` seconds (-1 the pending chat's usual delay).
    virtual void pending_chat_set(const std::string&, double, double) {}
};

// Whose phone the player holds, and the switch to the other owner.
class PhoneOwnerWorld {
  public:
    virtual ~PhoneOwnerWorld() = default;
    virtual int current() { return 2; }
    virtual void current_set(int) {}
    // Asks the player to take the owner's phone (0: no switch is asked).
    virtual void change_ask(int) {}
    // The message the "Continue Story" strip opens after the switch.
    virtual void continue_story_set(const message_ref&) {}
};

// The story map that plot nodes open, close and cue.
class StoryMapWorld {
  public:
    virtual ~StoryMapWorld() = default;
    // The map state from the main save, at the controller's creation.
    virtual void init() {}
    virtual void step() {}
    virtual void clear() {}
    virtual void open(const std::string&) {}
    // A node of the map's chat was reached: the map runs its actions.
    virtual void node_reached(const plot_node&) {}
};

// The level lists that the stars and list blockers wait on.
class LevelListsWorld {
  public:
    virtual ~LevelListsWorld() = default;
    virtual int unlocked_lists() { return 0; }
    virtual void list_unlock(int) {}
    virtual bool last_list_is_complete() { return false; }
    virtual bool level_tab_is_open() { return false; }
};

// The calls the story rings.
class StoryCallsWorld {
  public:
    virtual ~StoryCallsWorld() = default;
    // Rings an incoming call after `delay_frames`; the story goes on at `next_node` when it ends.
    virtual void incoming_call(const std::string&, const std::string&, const plot_node*, double, double,
                               const std::string&) {}
};

class TutorialWorld {
  public:
    virtual ~TutorialWorld() = default;
    virtual bool is_active(int) { return false; }
    virtual void start(int) {}
};

// Pop-up windows: the blockers' speed-ups and the debug notice show one; the back key closes them.
class PopUpWorld {
  public:
    virtual ~PopUpWorld() = default;
    // `choices`: [text, kind, script or noone] per button.
    virtual void show(const std::string&, const std::string&, const Value&) {}
    virtual bool is_shown() { return false; }
    virtual void close_all() {}
};

// The screens that navigation moves between.
class NavigationWorld {
  public:
    virtual ~NavigationWorld() = default;
    // Closes the open chat's screens and shows the chat list again.
    virtual void chat_list_show() {}
    // Opens the chat from the chat list and hides the list.
    virtual void chat_open(const chat_room&) {}
    // The owner chosen on the switch screen; nothing when no switch screen is open.
    virtual std::optional<int> owner_switch_choice() { return std::nullopt; }
    virtual void owner_switch_close() {}
    // The chats tab at its top.
    virtual void chats_tab_show() {}
    virtual bool transition_is_running() { return false; }
    virtual void epilogue_create() {}
    // The epilogue's next line, or the credits after its last.
    virtual void epilogue_next_line() {}
    // Closes the skip-time overlays of a real-time wait.
    virtual void skip_time_close() {}
};

}  // namespace tolvane
