// The node types beyond lines and answers: waits, calls, the map, music, unlocks, topic starts, and
// the faults of bad plot data.
#include "core/save_files.h"
#include "engine/audio/audio.h"
#include "engine/data/datetime.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_blockers.h"
#include "phone/calls.h"
#include "progression/level_lists.h"
#include "services/platform_services.h"
#include "shell/shell.h"
#include "story_engine_harness.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

// The two call tests build their Audio from this before start(), so it is already there when
// opening the chat runs the call node.
engine::AudioOptions silent_audio() {
    engine::AudioOptions options;
    options.silent = true;
    return options;
}

// The due time is absolute and saved, so a restart must neither lengthen nor lose the wait. Of the
// 30 s, 10 are jumped by hand and the other 20 pass in frames, about 1200 at 60 a second, which
// fits the limit of 3000.
TEST_F(StoryEngineTest, ARealTimeWaitHoldsAcrossARestartAndEndsAtItsDueTime) {
    put_chat("Sara_Richard", 54);
    start();
    open("Sara_Richard");
    frames(2);
    ASSERT_EQ(dc->message_timer_pending_message, (message_ref{"Sara_Richard", 55}));
    const double due = dc->message_timer[1];
    EXPECT_EQ(dc->message_timer[0], 30);
    EXPECT_EQ(file_get_value("notification", "notification_new_message", 0), 30);

    engine::clock_advance_seconds(10);
    restart();
    // Checked before the chat is opened: the timer comes back from the save with the same due
    // time. One counted anew from the restart would end 10 s later.
    EXPECT_EQ(dc->message_timer[1], due);
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return delivered("Later"); }, 3000));
    // Handed on within the second after the due time, never before it.
    const double handed_at = engine::clock_device_datetime();
    EXPECT_GE(handed_at, due);
    // One second for the interval between checks, and half a second of slack because the clock is
    // read after the frame that handed the text on.
    EXPECT_LE(engine::datetime_span_seconds(due, handed_at), 1 + 0.5);
    EXPECT_EQ(dc->message_timer, (std::vector<double>{noone, noone}));
    EXPECT_EQ(saved("message_timer"), Value::array({noone, noone}));
    // The default of -1 keeps a missing key from passing as the expected 0.
    EXPECT_EQ(file_get_value("notification", "notification_new_message", -1), 0);
}

TEST_F(StoryEngineTest, AWaitMetWithAnUntrustedClockPassesOnceTheClockIsTrusted) {
    put_chat("Sara_Richard", 54);
    start();
    // start() marks the clock as trusted, so this has to come after it.
    rt->first<o_time_controller>()->control_time = noone;
    frames(2);
    ASSERT_FALSE(time_is_correct());
    open("Sara_Richard");
    frames(3);
    // Not the idle pair of noone: the wait is registered, but with a due time of 0, which is past
    // for any real clock. That is why the text comes within 300 frames of the clock being trusted,
    // not after a fresh 30 s.
    EXPECT_EQ(dc->message_timer, (std::vector<double>{0, 0}));
    frames(200);
    EXPECT_FALSE(delivered("Later"));
    rt->first<o_time_controller>()->control_time = engine::clock_device_datetime();
    rt->first<o_time_controller>()->is_local_time_fix_in_process = false;
    ASSERT_TRUE(run_until([&] { return delivered("Later"); }, 300));
}

TEST_F(StoryEngineTest, TheSkipOfAWaitEndsItAtTheNextCheck) {
    put_chat("Sara_Richard", 54);
    start();
    open("Sara_Richard");
    frames(2);
    // Made by hand so that the skip has a screen to close.
    rt->create<o_ui_skip_time>(0, 0, 0);
    speed_up_message_timer();
    EXPECT_EQ(dc->message_timer[1], 0);
    EXPECT_EQ(saved("message_timer")[1], 0);  // saved at once, so a quit keeps the skip
    EXPECT_FALSE(rt->exists_kind<o_ui_skip_time>());
    // 200 frames are far fewer than the 1800 of the full 30 s, so only the skip can explain the
    // delivery.
    ASSERT_TRUE(run_until([&] { return delivered("Later"); }, 200));
}

TEST_F(StoryEngineTest, AnIncomingCallRingsWithItsVoiceAndTheStoryGoesOnWhenItEnds) {
    engine::Audio audio(silent_audio());
    put_chat("Sara_Richard", 60);
    start();
    open("Sara_Richard");
    frames(2);
    auto* call = rt->first<o_ui_incoming_call>();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->call_sound, "snd_call_zav");
    EXPECT_EQ(call->calling_message_id, 61);
    // No frame runs between here and the checks below: closing the call itself saves its node as
    // the track and carries the story on into node 62.
    call->close();
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 61);
    EXPECT_TRUE(dc->message_delay == 120 || dc->message_delay == 180);
    // The call-player node after it now waits for the number.
    EXPECT_EQ(dc->need_to_call_number, "100888");
    EXPECT_EQ(dc->need_to_call_next_topic, (message_ref{"Sara_Richard", 63}));
    EXPECT_TRUE(tutorial_is_active(4));
}

TEST_F(StoryEngineTest, ACallWhoseVoiceIsMissingRingsSilentInsteadOfHoldingTheStory) {
    engine::Audio audio(silent_audio());
    // A negative track marks a node that is still to be run, so opening this chat starts with node
    // 30 itself. A positive track marks one already passed, as 60 above leads to the call at 61.
    put_chat("Faults", -30);
    start();
    open("Faults");
    frames(2);
    auto* call = rt->first<o_ui_incoming_call>();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->call_sound, "");
    call->close();
    ASSERT_TRUE(run_until([&] { return delivered("After the call"); }, 600));
}

TEST_F(StoryEngineTest, TheAwaitedCallLetsTheStoryOnAfterTheNextCheck) {
    put_chat("Sara_Richard", 61);
    start();
    open("Sara_Richard");
    frames(2);
    ASSERT_EQ(dc->need_to_call_number, "100888");
    // Met again while the number is awaited, the node changes nothing.
    dialog_process_message(node("Sara_Richard", 62));
    EXPECT_EQ(dc->need_to_call_next_topic, (message_ref{"Sara_Richard", 63}));
    // A wrong number is not the awaited call.
    rt->destroy(calls_new_outcoming_call("555"));
    EXPECT_EQ(dc->need_to_call_number, "100888");
    auto* call = calls_new_outcoming_call("100888");
    EXPECT_TRUE(calls_number_is_awaited(call->dialed_number));
    rt->destroy(call);
    // The awaited number moves through states: the number itself, "done" once the call is
    // destroyed, "wait" when the next check hands the topic to the pending chat, and the string
    // "noone" when the story has gone on.
    EXPECT_EQ(saved("need_to_call_number"), "done");
    ASSERT_TRUE(run_until([&] { return dc->need_to_call_number == "wait"; }, 130));
    EXPECT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 63}));
    EXPECT_EQ(dc->new_pending_chat_delay, 1);
    EXPECT_EQ(saved("need_to_call_next_topic"), Value::array({"", noone}));
    ASSERT_TRUE(run_until([&] { return delivered("Called"); }, 600));
    EXPECT_EQ(dc->need_to_call_number, "noone");
    EXPECT_EQ(saved("need_to_call_number"), "noone");
    EXPECT_TRUE(dc->new_pending_chat.is_none());
}

TEST_F(StoryEngineTest, MapMusicUnlockAndTopicStartRunInOneCallIntoTheOtherOwnersChat) {
    put_chat("Sara_Richard", 63);
    start();
    open("Sara_Richard");
    frames(2);
    // The defaults here and in the next check differ from the expected values, so a key that was
    // never written fails the test.
    EXPECT_EQ(save_get_nested_value(Value::array({"map", "opened_map"}), "none"), Value());
    EXPECT_EQ(save_get_nested_value(Value::array({"map", "finished_action_index"}), 0), -1);
    EXPECT_TRUE(is_undefined(dc->map.current_map));
    EXPECT_EQ(file_get_value("music", "current_music", ""), "music_theme");
    EXPECT_EQ(number_of_unlocked_groups, 2);
    // The jump goes to owner 1's chat: pending after 1.5 s, this chat's track at the jump.
    EXPECT_EQ(dc->new_pending_chat, (message_ref{"Bill_Jeremy", 1}));
    EXPECT_EQ(dc->new_pending_chat_delay, 1.5);
    // One pass runs from the node after 63 up to the jump at 68, and the track is saved there, so
    // reopening this chat does not repeat the jump.
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 68);
    ASSERT_TRUE(run_until([&] { return chat_room_is_exist("Bill_Jeremy"); }, 200));
    EXPECT_EQ(dc->is_need_change_player, 1);
    EXPECT_EQ(saved("is_need_change_player"), 1);
    EXPECT_EQ(rt->first<o_ui_continue_story>()->continue_message.tab, "Bill_Jeremy");
    EXPECT_EQ(new_message_banners("Bill_Jeremy"), 0);  // no banner for the other owner's chat
    // Node 1 of the new chat is saved as not yet run, for its owner to start on opening it.
    EXPECT_EQ(saved_chat_track("Bill_Jeremy"), -1);
}

TEST_F(StoryEngineTest, BadPlotDataIsReportedWithTabAndIdAndTheStoryStays) {
    // No node has the id 99, so opening the chat starts nothing and each node can be handed over
    // directly.
    put_chat("Faults", 99);
    start();
    open("Faults");
    frames(1);
    struct Case {
        double id;
        const char* error;
    };
    const Case cases[] = {{1, "loops"}, {10, "Number of answers"}, {20, "two next messages"}};
    for (const Case& c : cases) {
        // Opening the chat has already logged an error, and each case adds its own. Clearing
        // errors, answers and queue keeps one case from deciding the next.
        errors->clear();
        chat_answers()->list_of_answers.clear();
        dialog_process_message(node("Faults", c.id));
        EXPECT_TRUE(has_error_with(c.error)) << c.id;
        EXPECT_TRUE(has_error_with("\"Faults\", id")) << c.id;
        EXPECT_TRUE(chat_answers()->list_of_answers.empty()) << c.id;
        dc->queue_of_messages.clear();
    }
    // The game goes on.
    frames(10);
    EXPECT_NE(dialogue_controller(), nullptr);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

TEST_F(StoryEngineTest, APassNodeWithThreeSuccessorsOffersTheFirstTwo) {
    put_chat("Faults", 99);
    start();
    open("Faults");
    errors->clear();  // the resting track names no node, which is logged
    dialog_process_message(node("Faults", 40));
    ASSERT_EQ(chat_answers()->list_of_answers.size(), 2u);
    EXPECT_EQ(chat_answers()->list_of_answers[0].text, "A");
    EXPECT_EQ(chat_answers()->list_of_answers[1].text, "B");
    // The third successor is dropped without a report, unlike the answer count of node 10, which
    // is an error.
    EXPECT_TRUE(errors->empty());
}

TEST_F(StoryEngineTest, APassNodeLinkedToAMissingNodeOffersOnlyTheAnswerThatExists) {
    put_chat("Faults", 99);
    start();
    open("Faults");
    dialog_process_message(node("Faults", 41));
    ASSERT_EQ(chat_answers()->list_of_answers.size(), 1u);
    EXPECT_EQ(chat_answers()->list_of_answers[0].text, "A");
}

TEST_F(StoryEngineTest, ADueWaitWithTheChatClosedOnlyRefreshesItsRow) {
    put_chat("Sara_Richard", 54);
    start();
    open("Sara_Richard");
    frames(2);
    go_to_chat_list();
    frames(1);
    speed_up_message_timer();
    // A refreshed row has its preview computed again.
    chat_room_find_by_name("Sara_Richard")->text = "stale";
    // One second of frames and one more, so that a check of the timer falls within them.
    frames(61);
    EXPECT_NE(chat_room_find_by_name("Sara_Richard")->text, "stale");
    // The timer is not used up while the chat is closed: the wait stays pending until its node
    // runs again.
    EXPECT_EQ(dc->message_timer_pending_message, (message_ref{"Sara_Richard", 55}));
    // Opened, the chat runs the wait node, which finds it due.
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return delivered("Later"); }, 200));
}

TEST_F(StoryEngineTest, APendingChatWaitsWhileTutorialThreeIsActiveAndThenShowsItsBanner) {
    start();
    tutorial_start(3);
    chat_set_pending_chat("Sara_Richard", 56);
    EXPECT_EQ(dc->new_pending_chat_delay, 4);
    // The 4 s delay would be over after 240 frames, so by now only the tutorial can be holding the
    // chat back.
    frames(600);
    EXPECT_FALSE(dc->new_pending_chat.is_none());
    const int banners = new_message_banners("Sara_Richard");
    tutorial_done();
    // 300 frames leave room for the whole delay even if it counts only from here.
    ASSERT_TRUE(run_until([&] { return dc->new_pending_chat.is_none(); }, 300));
    EXPECT_EQ(new_message_banners("Sara_Richard"), banners + 1);
    EXPECT_EQ(saved_chat_track("Sara_Richard"), -56);
    // This chat belongs to the current owner, so no switch is asked for, unlike the jump to
    // Bill_Jeremy.
    EXPECT_EQ(dc->is_need_change_player, 0);
}

}  // namespace
}  // namespace tolvane::testing
