// The story engine reaches the screens only through its worlds: without them it starts and waits, and
// each node's effect asks the world that owns it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/clock/time_controller.h"
#include "engine/audio/audio.h"
#include "narrative/node_interpreter.h"
#include "phone/calls.h"
#include "shell/shell.h"
#include "story_engine_harness.h"
#include "support/fake_story_worlds.h"

namespace tolvane::testing {
namespace {

// Every world of the story engine at its inert default, while it lives.
struct NoScreens {
    ScopedWorld<StoryStartWorld> start;
    ScopedWorld<ChatDeliveryWorld> delivery;
    ScopedWorld<ChatMessageWorld> chat_message;
    ScopedWorld<OpenChatWorld> open_chat;
    ScopedWorld<ChatRoomsWorld> rooms;
    ScopedWorld<PhoneOwnerWorld> owners;
    ScopedWorld<StoryMapWorld> map;
    ScopedWorld<LevelListsWorld> lists;
    ScopedWorld<StoryCallsWorld> calls;
    ScopedWorld<TutorialWorld> tutorial;
    ScopedWorld<PopUpWorld> pop_ups;
    ScopedWorld<NavigationWorld> navigation;
};

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoryEngineTest, WithoutTheScreensTheStoryStartsAndWaitsWhereItWas) {
    NoScreens none;
    put_chat("Sara_Richard", 60);
    start();
    frames(300);
    EXPECT_TRUE(dc->plot_loaded);
    // The game's controllers are the game's: the story engine alone makes none.
    EXPECT_EQ(rt->count<o_time_controller>(), 0);
    EXPECT_EQ(rt->count<o_menu_top_and_bottom>(), 0);
    // No chat is open, so a line is neither queued nor offered, and the chat's row keeps its track.
    dialog_process_message(node("Sara_Richard", 60));
    dialog_resume_from_track("Sara_Richard", 60);
    frames(60);
    EXPECT_TRUE(dc->queue_of_messages.empty());
    EXPECT_EQ(dc->next_dialog_message, nullptr);
    const Value chats = Value::parse(file_text(std::filesystem::path(save_dir) / "chat.kestel_save"));
    EXPECT_EQ(chats["plot"], Value::parse(R"([{"tab":"Sara_Richard","track":60,"messages":[]}])"));
    go_to_chat_list();
    final_next_string();
    EXPECT_FALSE(is_back_button_pressed());
}

TEST_F(StoryEngineTest, MapUnlockAndTopicStartAskTheirWorlds) {
    struct Case {
        int unlocked;
        std::vector<int> unlocks;
    };
    for (const Case& c : {Case{0, {2}}, Case{2, {}}}) {
        SCOPED_TRACE(c.unlocked);
        FakeOpenChatWorld open_chat;
        FakeChatRoomsWorld rooms;
        FakeStoryMapWorld map;
        FakeLevelListsWorld lists;
        open_chat.open_tab = "Sara_Richard";
        lists.unlocked = c.unlocked;
        start();
        dialog_process_message(node("Sara_Richard", 64));
        EXPECT_EQ(map.asked, (std::vector<std::string>{"clear", "open city"}));
        EXPECT_EQ(lists.unlocks, c.unlocks);
        // The jump to the other owner's chat makes it pending and keeps this chat at the jump.
        EXPECT_EQ(rooms.pendings, (std::vector<FakeChatRoomsWorld::pending>{{"Bill_Jeremy", 1, -1}}));
        EXPECT_EQ(rooms.tracks, (std::vector<std::pair<std::string, double>>{
                                    {"Sara_Richard", 64}, {"Sara_Richard", 65}, {"Sara_Richard", 68}}));
        EXPECT_EQ(open_chat.saves, 1);
        stop();
    }
}

TEST_F(StoryEngineTest, AnIncomingCallNodeRingsThroughTheCallsWorld) {
    engine::AudioOptions options;
    options.silent = true;
    engine::Audio audio(options);
    FakeOpenChatWorld open_chat;
    FakeStoryCallsWorld calls;
    open_chat.open_tab = "Sara_Richard";
    start();
    dialog_process_message(node("Sara_Richard", 61));
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls[0].voice, "snd_call_zav");
    EXPECT_EQ(calls.calls[0].node_id, 61);
    EXPECT_EQ(calls.calls[0].node_tab, "Sara_Richard");
    EXPECT_EQ(calls.calls[0].next_id, 62);
    EXPECT_EQ(rt->count<o_ui_incoming_call>(), 0);
}

}  // namespace
}  // namespace tolvane::testing
