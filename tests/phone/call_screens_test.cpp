// The two call screens through their own input: ringing, declining, accepting, the placed and the
// awaited call, the gain during calls and the sounds left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/save_files.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/call_voices.h"
#include "phone/calls.h"
#include "services/services_globals.h"
#include "phone_test_fixture.h"
#include "shell/shell.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

// Both delays run in the same story, one call after the other, so each pass also needs the screen
// of the pass before to be gone with its sound.
TEST_F(CallScreenTest, TheCallRingsAfterItsDelayAndTakesNoTapBeforeItShows) {
    begin("Sara_Richard", 1);
    for (const double delay : {0.0, 300.0}) {
        auto* call = calls_new_incoming_call("Caller", "", nullptr, delay, noone, "");
        // The frame is taken before the tap, so the count below includes the frames the tap
        // spends.
        const std::int64_t made = rt->frame();
        // A tap on Accept before the screen has begun to show does nothing.
        tap(call->button_x(o_ui_incoming_call::button_accept), call->button_y());
        EXPECT_FALSE(rt->exists_kind<o_ui_outcoming_call>()) << delay;
        ASSERT_TRUE(run_until([&] { return call->is_started; }, 400));
        // A tap steps once for the press and once for the release, so with no delay 2 is the
        // smallest difference that can be measured here. With a delay of 300 the tap falls well
        // inside the wait, and the screen must start on frame 300 exactly.
        EXPECT_EQ(rt->frame() - made, delay > 0 ? delay : 2) << delay;
        EXPECT_TRUE(audio.sound_is_playing("snd_phone_ringtone"));
        // The screen is destroyed while it still rings, without a decline or an accept, so the
        // ring has to be stopped by the removal itself.
        rt->destroy(call);
        EXPECT_FALSE(audio.sound_is_playing("snd_phone_ringtone")) << "a screen that goes leaves no ring";
    }
}

// Track 60 is the node before the call: opening the chat takes the story on to node 61, which
// rings. The node after it asks the player to call 100888, and that number shows that the story
// moved on.
TEST_F(CallScreenTest, ADeclinedCallHangsUpOnceFadesAndLetsTheStoryOnAfterAPause) {
    begin("Sara_Richard", 60);
    open("Sara_Richard");
    // A tap counts only once the screen shows, so the test waits until it is more than half
    // visible.
    ASSERT_TRUE(run_until([&] { return ringing() && ringing()->alpha > 0.5; }, 60));
    o_ui_incoming_call* call = ringing();
    EXPECT_EQ(call->dialed_number, "zavadski");
    EXPECT_TRUE(is_pop_up_showed());
    EXPECT_TRUE(chat_is_online());
    // Button 0 declines and button 1 accepts.
    tap(calls_incoming_button_rect(0));
    EXPECT_EQ(call->state, 1);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_ringtone"));
    EXPECT_EQ(audio.sound_voices_playing("snd_phone_hang_up"), 1);
    EXPECT_EQ(calls_incoming_button_rect(1).w, 0) << "an ended call offers nothing to tap";
    // Taps after the decline light the button and do nothing more.
    tap(call->button_x(o_ui_incoming_call::button_accept), call->button_y());
    // The tap above goes by button_x and button_y because the button's rectangle is now empty, and
    // the tap by rectangle asserts a positive width.
    EXPECT_FALSE(rt->exists_kind<o_ui_outcoming_call>());
    EXPECT_EQ(audio.sound_voices_playing("snd_phone_hang_up"), 1);
    const std::int64_t declined = rt->frame();
    // The count starts after both taps and leaves out the frames they took. The screen may go from
    // 97 to 135 frames later, so the length of the fade is bounded but not fixed.
    ASSERT_TRUE(run_until([&] { return !ringing(); }, 200));
    // 96 frames ended, then the fade.
    EXPECT_GT(rt->frame() - declined, 96);
    EXPECT_LT(rt->frame() - declined, 96 + 40);
    // Either pause is accepted: 2 or 3 seconds at 60 frames a second.
    EXPECT_TRUE(dc->message_delay == 120 || dc->message_delay == 180);
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 61);
    EXPECT_EQ(dc->need_to_call_number, "100888") << "the node after the call ran";
    EXPECT_FALSE(is_pop_up_showed()) << "the gate is free again once the screen has gone";
}

// The call names node 60 while the chat was put at track 1, so a track moved by the end of the
// call would show in the comparison.
TEST_F(CallScreenTest, ADeclinedCallWithNoNextNodeLeavesTheStoryAsItWas) {
    begin("Sara_Richard", 1);
    const auto track = saved_chat_track("Sara_Richard");
    auto* call = calls_new_incoming_call("Caller", "", nullptr, 0, 60, "Sara_Richard");
    ASSERT_TRUE(run_until([&] { return call->alpha > 0.5; }, 30));
    tap(calls_incoming_button_rect(0));
    ASSERT_TRUE(run_until([&] { return !ringing(); }, 200));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), track);
}

TEST_F(CallScreenTest, AnAcceptedCallPlaysItsVoiceOnceAndGoesOnWithNoPause) {
    begin("Sara_Richard", 60);
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return ringing() && ringing()->alpha > 0.5; }, 60));
    // The delay is cleared before the accept, so the zero checked at the end proves that this way
    // out of the call adds no pause.
    dc->message_delay = 0;
    tap(calls_incoming_button_rect(1));
    EXPECT_FALSE(ringing());
    // The accept swaps the screens within the tap: the ringing one is gone and the call screen
    // stands in its place at full alpha, with no fade in. is_incoming_call tells it apart from a
    // call the player placed.
    o_ui_outcoming_call* call = calling();
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->is_incoming_call);
    EXPECT_EQ(call->alpha, 1);
    EXPECT_EQ(call->dialed_number, "zavadski");
    EXPECT_EQ(audio.sound_voices_playing("snd_call_zav"), 1);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_ringtone"));
    // The length in seconds becomes whole frames, cut down: a voice of 4.37 seconds gives 262. The
    // state is then read 5 frames before that point and 5 after it, at 257 and 267, which leaves
    // room for the rounding.
    const int voice = static_cast<int>(audio.sound_length("snd_call_zav") * 60);
    frames(voice - 5);
    EXPECT_EQ(call->state, 0);
    frames(10);
    EXPECT_EQ(call->state, 1) << "the call ends with its voice";
    EXPECT_EQ(audio.sound_voices_playing("snd_call_zav"), 0);
    ASSERT_TRUE(run_until([&] { return no_call_screen(); }, 200));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 61);
    EXPECT_EQ(dc->message_delay, 0) << "no extra pause after an accepted call";
    EXPECT_EQ(dc->need_to_call_number, "100888");
    EXPECT_NE(saved("need_to_call_number"), "done") << "an accepted call is no awaited call";
}

// With no voice there is no length to wait for, yet the call must still close its screen and let
// the next line of the chat arrive.
TEST_F(CallScreenTest, ACallWithoutAVoiceEndsAtOnceWhenAccepted) {
    begin("Faults", -30);
    open("Faults");
    ASSERT_TRUE(run_until([&] { return ringing() && ringing()->alpha > 0.5; }, 60));
    EXPECT_EQ(ringing()->call_sound, "");
    tap(calls_incoming_button_rect(1));
    ASSERT_TRUE(run_until([&] { return no_call_screen(); }, 200));
    ASSERT_TRUE(run_until([&] { return delivered("After the call"); }, 600));
}

TEST_F(CallScreenTest, ACallsVoiceComesFromTheRegistryOnly) {
    begin();
    // The last argument makes setenv replace a value that is already set, so the voices are looked
    // up in the game's own data.
    setenv("TOLVANE_DATA_DIR", TOLVANE_TEST_FIXTURES_DIR "/../../data", 1);
    EXPECT_EQ(calls_voice_get("call_zav"), "snd_call_zav");
    // A name built from the plot reaches no other asset.
    for (const char* name : {"phone_ringtone", "call_zav_typo", ""}) {
        // The first name is the telling one: snd_phone_ringtone is a real sound, but it is no call
        // voice, so the prefix alone must not be enough to reach it.
        EXPECT_EQ(calls_voice_get(name), "") << name;
        EXPECT_TRUE(has_error_with("SOUND NOT EXISTS!")) << name;
    }
}

// begin() empties the list of requests, so the sizes below count this call's vibrations alone.
TEST_F(CallScreenTest, ThePhoneVibratesEvery233FramesOnlyWhileItRings) {
    begin("Sara_Richard", 1);
    auto* call = calls_new_incoming_call("Caller", "", nullptr, 0, noone, "");
    frames(3);
    EXPECT_EQ(vibration_custom_requests, std::vector<double>{1630});
    // One whole period after the first request brings exactly one more.
    frames(233);
    EXPECT_EQ(vibration_custom_requests.size(), 2u);
    call->on_user_event(o_ui_incoming_call::user_event_decline);
    // 240 frames are longer than the period of 233, so a phone that went on vibrating after the
    // decline would add a third request.
    frames(240);
    EXPECT_EQ(vibration_custom_requests.size(), 2u);
}

TEST_F(CallScreenTest, AnIncomingCallWaitsForTheCallScreenBeforeItRings) {
    begin("Sara_Richard", 1);
    o_ui_outcoming_call* placed = calls_place_call("555");
    auto* call = calls_new_incoming_call("Caller", "", nullptr, 0, noone, "");
    // The delay is 0, so without the placed call the screen would have started long before these
    // 30 frames are over.
    frames(30);
    EXPECT_FALSE(call->is_started);
    EXPECT_EQ(call->alpha, 0);
    placed->on_user_event(o_ui_outcoming_call::user_event_hang_up);
    // Hanging up does not remove the placed call's screen at once. The waiting call may start only
    // when that screen has gone, and then does so within two frames.
    ASSERT_TRUE(run_until([&] { return !calling(); }, 200));
    frames(2);
    EXPECT_TRUE(call->is_started);
}

TEST_F(CallScreenTest, TheGainIsFullWhileACallScreenIsUpAndTheSettingOnceTheLastHasGone) {
    struct Case {
        double sound;
    };
    // A setting of 0 shows the gain being raised and put back; a setting of 1 shows that the same
    // steps leave full sound alone.
    for (const Case c : {Case{0}, Case{1}}) {
        begin("Sara_Richard", 1);
        // The saved setting and the live gain are set to the same number, so that each later check
        // can compare the gain with c.sound.
        file_set_value("settings", "sound", c.sound);
        audio.master_gain_set(c.sound);
        auto* incoming = calls_new_incoming_call("Caller", "", nullptr, 0, noone, "");
        frames(3);
        EXPECT_EQ(audio.master_gain_get(), c.sound) << "the ring follows the setting";
        incoming->on_user_event(o_ui_incoming_call::user_event_accept);
        EXPECT_EQ(audio.master_gain_get(), 1) << "an accepted call is heard";
        // A second screen's removal leaves the gain full under the first.
        o_ui_outcoming_call* second = calls_place_call("555");
        // The accepted call is still on the screen here, so removing the second one must not bring
        // the setting back yet.
        rt->destroy(second);
        EXPECT_EQ(audio.master_gain_get(), 1);
        rt->destroy(calling());
        EXPECT_EQ(audio.master_gain_get(), c.sound);
        // A second ringing screen left after the first is declined rings at the setting too.
        auto* ring_one = calls_new_incoming_call("One", "", nullptr, 0, noone, "");
        auto* ring_two = calls_new_incoming_call("Two", "", nullptr, 0, noone, "");
        frames(3);
        rt->destroy(ring_one);
        EXPECT_EQ(audio.master_gain_get(), c.sound);
        rt->destroy(ring_two);
        end();
    }
}

TEST_F(CallScreenTest, OnlyTheAwaitedNumberAsTextConnectsAfterEightSeconds) {
    begin("Sara_Richard", 1);
    dc->need_to_call_number = "0103094";
    struct Case {
        std::string number;
        bool awaited;
    };
    // The first two numbers are equal as integers and differ only in the leading zero, so a
    // comparison by value would connect both. The third differs by one trailing star.
    for (const Case& c :
         {Case{"0103094", true}, Case{"103094", false}, Case{"0103094*", false}, Case{"555", false}}) {
        o_ui_outcoming_call* call = calls_place_call(c.number);
        EXPECT_EQ(calls_number_is_awaited(c.number), c.awaited) << c.number;
        // 479 frames and one more make 480, which is 8 seconds at 60 frames a second. The checks
        // on both sides of the last frame pin the switch from the connecting tone to the
        // recording.
        frames(479);
        EXPECT_TRUE(audio.sound_is_playing("snd_phone_connect")) << c.number;
        EXPECT_FALSE(audio.sound_is_playing("snd_phone_call_from_player")) << c.number;
        frames(1);
        EXPECT_EQ(audio.sound_is_playing("snd_phone_call_from_player"), c.awaited) << c.number;
        EXPECT_EQ(audio.sound_is_playing("snd_phone_connect"), !c.awaited) << c.number;
        rt->destroy(call);
        EXPECT_FALSE(audio.sound_is_playing("snd_phone_connect"));
        EXPECT_FALSE(audio.sound_is_playing("snd_phone_call_from_player")) << "no sound after the screen";
        EXPECT_EQ(saved("need_to_call_number") == Value("done"), c.awaited) << c.number;
        // An awaited call leaves \"done\" in the save. Both the live number and the saved one are
        // put back, or the next case would start from the result of this one.
        dc->need_to_call_number = "0103094";
        save_key_set(save_key_need_to_call_number, "0103094");
    }
}

TEST_F(CallScreenTest, AHangUpBeforeTheConnectionStopsItAndStillCountsTheCall) {
    begin("Sara_Richard", 1);
    dc->need_to_call_number = "103094";
    o_ui_outcoming_call* call = calls_place_call("103094");
    // The hang-up comes at frame 400, before the connection at 480. The tap and the 100 frames
    // after it reach 502, past the moment when the recording would have begun.
    frames(400);
    tap(calls_outgoing_button_rect(o_ui_outcoming_call::button_hang_up));
    EXPECT_EQ(call->state, 1);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_connect"));
    frames(100);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_call_from_player")) << "no recording after the hang-up";
    ASSERT_TRUE(run_until([&] { return !calling(); }, 100));
    // A call counts by its number and not by being heard, so the awaited number is marked as done
    // even though it never connected.
    EXPECT_EQ(saved("need_to_call_number"), "done");
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_call_from_player"));
}

TEST_F(CallScreenTest, TheCallScreensButtonsToggleShowTheKeypadAndIgnoreTheCreatingPress) {
    begin("Sara_Richard", 1);
    // The press that placed the call lands on hang-up: it is not the screen's.
    o_ui_outcoming_call* call = nullptr;
    // The input is pressed directly, since the fixture's press() would step a frame before the
    // screen exists. The screen then meets a finger that is already down on hang-up, and its
    // release must not end the call.
    input->press(320, 952);
    call = calls_place_call("555");
    step();
    input->release(320, 952);
    step();
    EXPECT_EQ(call->state, 0);
    const auto lit = [&](int b) { return call->list_of_buttons[static_cast<std::size_t>(b)].pressed; };
    tap(calls_outgoing_button_rect(o_ui_outcoming_call::button_mute));
    tap(calls_outgoing_button_rect(o_ui_outcoming_call::button_speaker));
    EXPECT_TRUE(lit(o_ui_outcoming_call::button_mute));
    EXPECT_TRUE(lit(o_ui_outcoming_call::button_speaker));
    // Mute goes off while speaker stays on: each button keeps its own state.
    tap(calls_outgoing_button_rect(o_ui_outcoming_call::button_mute));
    EXPECT_FALSE(lit(o_ui_outcoming_call::button_mute));
    EXPECT_TRUE(lit(o_ui_outcoming_call::button_speaker));
    EXPECT_EQ(audio.master_gain_get(), 1) << "mute changes no sound";
    // The keypad button opens the pad, seen in ui_state, and unlike mute and speaker it does not
    // stay lit.
    tap(calls_outgoing_button_rect(o_ui_outcoming_call::button_keypad));
    EXPECT_EQ(call->ui_state, 1);
    EXPECT_FALSE(lit(o_ui_outcoming_call::button_keypad));
    // A key plays its tone and adds no digit; its tone is cut once let go after 8 frames.
    const PhoneRect five = calls_outgoing_key_rect(4);
    press(five.x + five.w / 2, five.y + five.h / 2);
    EXPECT_TRUE(audio.sound_is_playing("snd_phone_key_5"));
    frames(12);
    release(five.x + five.w / 2, five.y + five.h / 2);
    frames(1);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_key_5"));
    EXPECT_EQ(call->dialed_number, "555");
    // Hiding the keypad returns to the first view and leaves the call running: ui_state changes
    // and state does not.
    tap(calls_outgoing_hide_rect());
    EXPECT_EQ(call->ui_state, 0);
    EXPECT_EQ(call->state, 0);
}

TEST_F(CallScreenTest, TheAwaitedCallThroughTheScreenLetsTheStoryOn) {
    // Track 61 is the incoming call's own node, so the chat goes on with the node that waits for
    // the player to call.
    begin("Sara_Richard", 61);
    open("Sara_Richard");
    frames(2);
    ASSERT_EQ(dc->need_to_call_number, "100888");
    o_ui_outcoming_call* call = calls_place_call("100888");
    // After these 8 seconds the awaited call is connected, and the placed call's screen is then
    // marked like an accepted one.
    frames(480);
    EXPECT_TRUE(call->is_incoming_call);
    // The limit is 30 seconds of frames, room for the whole recording to play and the screen to
    // fade.
    ASSERT_TRUE(run_until([&] { return !calling(); }, 60 * 30));
    EXPECT_EQ(saved("need_to_call_number"), "done");
    // Once the call is done the story moves on: the awaited number becomes \"wait\", node 63 is
    // pending, and its line arrives in the chat.
    ASSERT_TRUE(run_until([&] { return dc->need_to_call_number == "wait"; }, 130));
    EXPECT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 63}));
    ASSERT_TRUE(run_until([&] { return delivered("Called"); }, 600));
}

}  // namespace
}  // namespace tolvane::testing
