// The open chat without a window: the layout's sums, the scroll physics frame by frame, the online
// line's delay, and the typing's frames, room and landing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/skip_time.h"
#include "shell/story_map_panel.h"

namespace tolvane::testing {
namespace {

// Fixed sizes keep the expected sums simple: a bubble is 60 px high unless a test says otherwise.
// The player flag is taken from r.character, because the parameter has already been moved from by
// then.
chat_message_record record_of(std::string character, double id, double height = 60) {
    chat_message_record r;
    r.character = std::move(character);
    r.id = id;
    r.text = "text";
    r.alpha = 1;
    r.width = 100;
    r.height = height;
    r.is_player = r.character == "Player";
    return r;
}

// A swipe held in mid-move: it stays in progress until it is destroyed.
struct HeldSwipe : o_transition_controller_swipe {
    void on_step() override {}
    void on_draw_gui() override {}
};

// Runs the chat screen on a bare runtime, with no save file and no story engine. Tests push
// records or start typing by hand, step frames and compare the numbers kept in the list object.
class ChatScreenTest : public ::testing::Test {
  protected:
    // The input and the tweener take a reference to the runtime, so it has to exist first. The
    // screen is created last, once all three are there.
    void SetUp() override {
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        list = rt->create<o_chat_message_list>(0, 0, -1);
        list->current_tab_name = "Richard";
    }
    // The speed flags are globals and outlive the runtime, so a test that leaves one set would
    // change the typing times of the next. The tweener and the input go before the runtime they
    // refer to.
    void TearDown() override {
        debug_is_fast_messages = false;
        debug_is_instant_messages = false;
        tweener.reset();
        input.reset();
        rt.reset();
    }
    // Puts a bubble straight into the feed, with no typing before it. Unlike chat_message_push,
    // which some tests call on purpose, it is used here for layout alone. The returned pointer
    // belongs to the runtime.
    o_chat_message* push(const std::string& character, double id, double height = 60) {
        return nrs_chat_push_message(record_of(character, id, height));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step_frame();
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    // Not owned here: the runtime holds the instance, and the pointer dangles once the list or the
    // runtime is destroyed.
    o_chat_message_list* list = nullptr;
};

TEST_F(ChatScreenTest, CreationSetsTheLayoutConstantsFromTheView) {
    EXPECT_EQ(list->bar_height, 100 + screen_shift_top);
    // The 245 is the room of the answer panel, the same number as answer_space_height below, so
    // the list gets what the view has left after the panel and the bottom shift.
    EXPECT_EQ(list->list_height_copy, view_h - 245 - screen_shift_bottom);
    EXPECT_EQ(list->list_height, list->list_height_copy);
    EXPECT_EQ(list->answer_space_height, 245);
    EXPECT_EQ(list->message_max_width, 360 * scale_factor);
    EXPECT_EQ(list->photo_width, 286 * scale_factor);
    // Two margins of 15 and one text line: 30 + 20 = 50 px.
    EXPECT_EQ(list->avatar_size, 2 * 15 + engine::no_window_line_height);
    // The record builder measures by the same constants.
    const std::optional<chat_message_layout> layout = chat_message_list_layout();
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->margin_v, 15);
    EXPECT_EQ(layout->photo_margin_h, 5);
    EXPECT_EQ(layout->file_icon_size, 75);
    EXPECT_EQ(layout->group_message_width, 340 * scale_factor);
    EXPECT_EQ(layout->memory_text_separate, -1);
    // The screen brings its answer panel and viewer controller, and takes them with it.
    EXPECT_NE(chat_answers(), nullptr);
    EXPECT_TRUE(rt->exists(list->photo_controller));
    // This ends the life of the list pointer as well, so what follows looks up the panel and the
    // controller through the runtime and does not touch the list.
    rt->destroy(list);
    EXPECT_EQ(chat_answers(), nullptr);
    EXPECT_EQ(rt->count<o_ui_photo_controller>(), 0);
}

TEST_F(ChatScreenTest, TheFeedHeightAddsDividersGapsAndFlashbacksAsThePartSays) {
    struct Case {
        const char* name;
        // Fills an emptied feed. The list is passed in for the cases that also set a time stamp or
        // the new-messages stamp.
        std::function<void(o_chat_message_list&)> build;
        double expected;
    };
    // Messages are 60 px; a group adds 40 after its last message (68 in a flashback), 14 between.
    const std::vector<Case> cases = {
        {"one message", [](auto&) { nrs_chat_push_message(record_of("Bill", 1)); }, 60 + 40},
        {"two of one sender",
         [](auto&) {
             nrs_chat_push_message(record_of("Bill", 1));
             nrs_chat_push_message(record_of("Bill", 2));
         },
         60 + 14 + 60 + 40},
        {"a date divider",
         [](o_chat_message_list& l) {
             nrs_chat_push_message(record_of("Bill", 1));
             // The divider adds 90 above the message it is keyed to, so the sum is 90 + 60 + 40 =
             // 190.
             l.map_of_time_stamp = {{"1", Value::array({"1", 45724.5})}};
         },
         90 + 60 + 40},
        {"a date divider in a flashback group",
         [](o_chat_message_list& l) {
             chat_message_record r = record_of("Bill", 1);
             r.is_memory = true;
             nrs_chat_push_message(r);
             // In a flashback the divider takes 118 instead of 90 and the gap after the group 68
             // instead of 40, which is 28 more for each: 118 + 60 + 68 = 246.
             l.map_of_time_stamp = {{"1", Value::array({"1", 45724.5})}};
         },
         118 + 60 + 68},
        {"the new-messages divider after its group's last message",
         [](o_chat_message_list& l) {
             nrs_chat_push_message(record_of("Bill", 1));
             // Message 1 ends its group, so the group's gap of 40 comes first and the divider's
             // 134 after it: 234 in all.
             l.last_message_stamp = 1;
         },
         60 + 40 + 134},
        {"the new-messages divider with more of the group after it",
         [](o_chat_message_list& l) {
             nrs_chat_push_message(record_of("Bill", 1));
             nrs_chat_push_message(record_of("Bill", 2));
             // Message 2 follows in the same group, so the divider stands inside it and takes 154,
             // 20 more than after a group: 60 + 14 + 154 + 60 + 40 = 328.
             l.last_message_stamp = 1;
         },
         60 + 14 + 154 + 60 + 40},
        {"a flashback after a normal group starts 200 lower",
         [](auto&) {
             nrs_chat_push_message(record_of("Player", 1));
             chat_message_record r = record_of("Bot", 2);
             // Only the second message is a flashback, so the step from normal to flashback lies
             // between the two groups and costs 200 on top of the normal gap: 60 + 40 + 200 + 60 +
             // 68 = 428.
             r.is_memory = true;
             nrs_chat_push_message(r);
         },
         60 + 40 + 200 + 60 + 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so the feed and both dividers are cleared first. A stamp left
        // from the case before would add its height to the next sum.
        nrs_clean_memory();
        list->map_of_time_stamp = undefined;
        list->last_message_stamp = noone;
        c.build(*list);
        EXPECT_DOUBLE_EQ(nrs_chat_get_last_group_of_messages_y(), c.expected);
    }
}

TEST_F(ChatScreenTest, AShortFeedRestsAtTheBandsBottomAndALongOneScrollsToItsTop) {
    push("Bill", 1);
    chat_calc_border();
    // The 100 is the height of the feed, one message of 60 and its gap of 40. Both borders fall on
    // this one value, so a short feed has no range to scroll through.
    EXPECT_EQ(list->bottom_border_begin, list->list_height_copy - 100);
    EXPECT_EQ(list->top_border_begin, list->bottom_border_begin);
    // The end borders lie 500 px past the begin borders on both sides. The scroll gets smaller
    // towards the newest message, so the bottom one is found by subtracting.
    EXPECT_EQ(list->bottom_border_end, list->bottom_border_begin - 500);
    EXPECT_EQ(list->top_border_end, list->top_border_begin + 500);
    // The senders alternate, so every message is a group of its own and takes 60 + 40 px. The 19
    // messages come to 1900.
    for (int i = 2; i < 20; ++i)
        push(i % 2 ? "Bill" : "Player", i);
    chat_calc_border();
    EXPECT_EQ(list->top_border_begin, list->bar_height + 2 * 14 + chat_description_get_height("Richard"));
    EXPECT_LT(list->bottom_border_begin, list->top_border_begin);
}

// The feed long enough to scroll, resting at its bottom border.
void long_feed(o_chat_message_list& l) {
    // Alternating senders again give 100 px a message, 3000 px for the whole feed.
    for (int i = 1; i <= 30; ++i)
        nrs_chat_push_message(record_of(i % 2 ? "Bill" : "Player", i));
    chat_calc_border();
    // The drawn position is set together with the scroll, so a test starts with no lag between
    // them.
    l.scroll = l.scroll_draw = l.bottom_border_begin;
}

TEST_F(ChatScreenTest, DraggingPastABorderShowsTheRubberBandAndSpringsBack) {
    long_feed(*list);
    const double border = list->bottom_border_begin;
    // Press at 600 and drag 100 px up: past the bottom border by 100.
    chat_scroll_update(*list, {true, true, true, 600, true});
    // In this input the second value is the finger being down, the third the press beginning in
    // this frame, the fourth the finger's y and the last one whether it is inside the list's band.
    chat_scroll_input drag{true, true, false, 500, true};
    chat_scroll_update(*list, drag);
    // The frame that crosses the border follows the finger; from the next one on, with the feed past
    // the border, the finger's border − 100 loses 40 % to the band and 18 % of the rest to the spring:
    // 100 × 0.6 × 0.82 = 49.2 past the border, as long as the finger stays.
    EXPECT_NEAR(border - list->scroll, 100, 1e-9);
    // The input does not change and neither may the result. The position is worked out from the
    // finger in each frame, not from the previous frame, so the band's loss does not add up: 100
    // becomes 60 and then 49.2 every time.
    for (int frame = 0; frame < 3; ++frame) {
        chat_scroll_update(*list, drag);
        EXPECT_NEAR(border - list->scroll, 49.2, 1e-9) << frame;
    }
    // Released: 18 % of the overshoot back each frame, the momentum losing 15 %.
    double overshoot = border - list->scroll;
    // The overshoot runs 49.2, 40.34, 33.08 and so on. Each round compares with the value of the
    // one before, so a single wrong frame is reported where it happens.
    for (int frame = 0; frame < 5; ++frame) {
        chat_scroll_update(*list, {true, false, false, 500, true});
        const double now = border - list->scroll;
        EXPECT_NEAR(now, overshoot * 0.82, 1e-9) << frame;
        overshoot = now;
    }
}

TEST_F(ChatScreenTest, AFlingContinuesWithTheLagAndDecaysByThreeAndAHalfPercent) {
    long_feed(*list);
    // Halfway between the borders neither the band nor the spring acts, which leaves the fling
    // alone to be measured.
    const double middle = (list->top_border_begin + list->bottom_border_begin) / 2;
    list->scroll = list->scroll_draw = middle;
    chat_scroll_update(*list, {true, true, true, 600, true});
    chat_scroll_update(*list, {true, true, false, 560, true});  // 40 px up in one frame
    // The drawn position trails behind the scroll, and that distance is the speed the fling starts
    // with. It has to be read before the release, since the next update moves both.
    const double lag = list->scroll - list->scroll_draw;
    const double before = list->scroll;
    chat_scroll_update(*list, {true, false, false, 560, true});
    // The first free frame moves 1.2 × the lag and keeps 96.5 % of that speed.
    EXPECT_NEAR(list->scroll - before, 1.2 * lag, 1e-9);
    // The velocity is kept without a sign. A lag of 20 px, for example, would move the feed 24 px
    // and leave 24 × 0.965 = 23.16 for the next frame, then about 22.35 after it.
    EXPECT_NEAR(list->scroll_velocity, 1.2 * std::abs(lag) * 0.965, 1e-9);
    double velocity = list->scroll_velocity;
    chat_scroll_update(*list, {true, false, false, 560, true});
    EXPECT_NEAR(list->scroll_velocity, velocity * 0.965, 1e-9);
}

TEST_F(ChatScreenTest, PressesWaitForTheGlideAndAPressOutsideTheBandNeverScrolls) {
    long_feed(*list);
    // The feed starts 300 px away from the target of the glide, far over the 5 px within which a
    // press is accepted.
    list->scroll = list->scroll_draw = list->bottom_border_begin + 300;
    list->new_message_scroll = list->bottom_border_begin;
    // The glide takes 30 % a frame; a press is ignored while it is more than 5 px away.
    chat_scroll_update(*list, {true, true, true, 600, true});
    // After one frame 210 of the 300 px are left, still more than 5, so the same update moves the
    // feed and drops the press.
    EXPECT_NEAR(list->scroll, list->bottom_border_begin + 300 * 0.7, 1e-9);
    EXPECT_FALSE(list->is_mouse_pressed);
    // The target is cleared when the glide is done, which ends the loop. From 210 px it takes
    // eleven more frames to come under 5 px, so the cap of 30 leaves room to spare.
    for (int i = 0; i < 30 && list->new_message_scroll; ++i)
        chat_scroll_update(*list, {true, false, false, 600, true});
    const double rest = list->scroll;
    // A press on the header, dragged into the list, leaves the feed where it is.
    chat_scroll_update(*list, {true, true, true, 50, false});
    // The finger is inside the band from here on and moves 50 px between the two updates. The feed
    // still stays, because the place where the press began decides, and the block holds while the
    // finger is down.
    chat_scroll_update(*list, {true, true, false, 400, true});
    chat_scroll_update(*list, {true, true, false, 450, true});
    EXPECT_NEAR(list->scroll, rest, 1e-3);
    EXPECT_TRUE(list->is_scroll_blocked);
}

TEST_F(ChatScreenTest, TheOnlineLineChangesAfter130FramesAndNotWhenTheStateTurnsBack) {
    EXPECT_FALSE(list->is_chat_online);
    list->is_typing = true;  // the partner counts as online while typing
    // The first frame's step notices the change; 130 frames later the header shows it.
    frames(1 + 129);
    EXPECT_FALSE(list->is_chat_online);
    frames(1);
    EXPECT_TRUE(list->is_chat_online);
    // Offline for 100 frames, then online again: the header never changes.
    list->is_typing = false;
    // The 100 frames fall short of the 130 a change has to last before the header takes it over.
    frames(100);
    list->is_typing = true;
    frames(200);
    EXPECT_TRUE(list->is_chat_online);
}

TEST_F(ChatScreenTest, AnAnswerInFlightOrTheOpenMapKeepsThePartnerOnline) {
    struct Cause {
        const char* name;
        // Makes the object whose mere presence counts. The lambdas name the base type as their
        // result, so both fit the same plain function pointer.
        engine::Instance* (*make)(engine::Runtime&);
    };
    const Cause causes[] = {
        {"answer in flight", [](engine::Runtime& r) -> engine::Instance* {
             return r.create<o_chat_player_sended_message>(0, 0, 0);
         }},
        {"story map", [](engine::Runtime& r) -> engine::Instance* { return r.create<o_ui_map>(0, 0, 0); }},
    };
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        // Offline is checked before and after each cause, so the online state in between can come
        // from nothing but the object just made.
        EXPECT_FALSE(chat_is_online());
        engine::Instance* made = cause.make(*rt);
        EXPECT_TRUE(chat_is_online());
        rt->destroy(made);
        EXPECT_FALSE(chat_is_online());
    }
}

TEST_F(ChatScreenTest, TypingFramesFollowTheTextTheKindAndTheSpeed) {
    struct Case {
        const char* name;
        std::string text;
        std::string character;
        bool is_group;
        // The length of a wait in frames: 120 is 2 seconds at 60 frames a second. When it is
        // empty, the time comes from the text.
        std::optional<double> pause;
        int speed;  // 0 normal, 1 fast, 2 instant
        double frames;
    };
    // The six Cyrillic letters take twelve bytes in UTF-8, so counting bytes would give a longer
    // time than the 20 frames expected. A group line of "Bill" is a system line and takes no time,
    // while one of "uknown" is typed like any other. The two speeds shorten texts but leave a wait
    // at its 120 frames.
    const std::vector<Case> cases = {
        {"ten characters", "0123456789", "Bill", false, {}, 0, 19.8 + 34},
        {"an empty text", "", "Bill", false, {}, 0, 19.8},
        {"characters, not bytes", "Привет", "Bill", false, {}, 0, 19.8 + 20},
        {"a system line", "Bill added Sarah", "Bill", true, {}, 0, 0},
        {"a system line of uknown", "0123456789", "uknown", true, {}, 0, 19.8 + 34},
        {"fast", "0123456789", "Bill", false, {}, 1, 15},
        {"instant", "0123456789", "Bill", false, {}, 2, 1},
        {"a 2-second wait", "", "oliver", false, 120, 0, 120},
        {"a wait at fast speed", "", "oliver", false, 120, 1, 120},
        {"a wait at instant speed", "", "oliver", false, 120, 2, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat_message_record r = record_of(c.character, 1);
        r.text = c.text;
        r.is_group = c.is_group;
        r.empty_typing_time = c.pause;
        // Both flags are written in every round, so a case of normal speed also clears what the
        // case before it has set.
        debug_is_fast_messages = c.speed == 1;
        debug_is_instant_messages = c.speed == 2;
        EXPECT_DOUBLE_EQ(chat_message_typing_frames(r), c.frames);
    }
}

TEST_F(ChatScreenTest, AMessageLandsInItsCountedFrameAndCoveredFramesDoNotCount) {
    struct Cover {
        const char* name;
        // Returns the object to destroy when the cover is lifted, or noone when the cover is just
        // a state that the test takes back itself.
        std::function<engine::InstanceId(o_chat_message_list&)> make;
    };
    const std::vector<Cover> covers = {
        {"nothing", [](auto&) { return engine::noone; }},
        {"the photo viewer",
         [&](o_chat_message_list& l) {
             // The viewer's controller already exists as part of the screen, so it is shown by its
             // flag, and there is no object to hand back.
             rt->find_as<o_ui_photo_controller>(l.photo_controller)->is_showed = true;
             return engine::noone;
         }},
        {"the skip-time overlay", [&](auto&) { return rt->create<o_ui_skip_time>(0, 0, 0)->id(); }},
        {"a pop-up window", [&](auto&) { return rt->create<o_ui_pop_up_window>(0, 0, 0)->id(); }},
        {"a transition",
         [&](auto&) {
             auto* swipe = rt->create<HeldSwipe>(0, 0, 0);
             swipe->is_transition_in_progress = true;
             return swipe->id();
         }},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        nrs_clean_memory();
        chat_message_record r = record_of("Bill", 5);
        r.text = "0123456789";  // 53.8 frames: lands in the 54th counted frame
        chat_message_typing(r);
        EXPECT_TRUE(list->is_typing);
        // While a message is being typed no other may be pushed. The flag comes back together with
        // the landing, as checked at the end of the round.
        EXPECT_FALSE(list->is_allow_to_push_message);
        const engine::InstanceId covering = cover.make(*list);
        frames(40);  // covered frames, when there is a cover
        if (covering != engine::noone)
            rt->destroy(covering);
        rt->find_as<o_ui_photo_controller>(list->photo_controller)->is_showed = false;
        // Without a cover the 40 frames above already count, so 13 more make 53. With a cover none
        // of them count and all 53 are still to run.
        const int counted_before = cover.name == std::string("nothing") ? 40 : 0;
        frames(53 - counted_before);
        EXPECT_TRUE(nrs_messages().empty());
        // 53 frames are short of the 53.8 the text needs, so the bubble lands in this one, the
        // 54th.
        frames(1);
        ASSERT_EQ(nrs_messages().size(), 1u);
        EXPECT_FALSE(list->is_typing);
        EXPECT_TRUE(list->is_allow_to_push_message);
        // The landing moves the track to the id of the message, so the story goes on from there.
        EXPECT_DOUBLE_EQ(list->track_index, 5);
    }
}

TEST_F(ChatScreenTest, TypingReservesRoomButNotForTheNarratorOrTheHiddenTypist) {
    struct Case {
        const char* name;
        const char* character;
        bool same_sender;
        bool is_memory;
        double room;
    };
    // The typing bubble is one line of text between two margins: 30 + 20 = 50 px.
    const double typing_height = 2 * 15 + engine::no_window_line_height;
    // Another sender gives 50 + 40 = 90 px, the same sender 50 + 14 = 64, and the step into a
    // flashback 50 + 68 - 30 + 200 = 288. The last two characters type unseen, so no room is kept
    // for them, not even when the narrator's line opens a flashback.
    const std::vector<Case> cases = {
        {"another sender", "Bill", false, false, typing_height + 40},
        {"the same sender", "Bill", true, false, typing_height + 14},
        {"entering a flashback", "Bill", false, true, typing_height + 68 - 30 + 200},
        {"the narrator", "Jeremy", false, true, 0},
        {"the hidden typist", "uknown", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nrs_clean_memory();
        // Typing left from the case before is dropped, so each case starts from a list where
        // nobody is typing.
        list->typing_message.reset();
        list->is_typing = false;
        // The message before decides the gap: the same sender continues its group, and any other
        // opens a new one.
        push(c.same_sender ? c.character : "Player", 1);
        chat_calc_border();
        const double before = list->bottom_border_begin;
        chat_message_record r = record_of(c.character, 2);
        r.is_memory = c.is_memory;
        chat_message_typing(r);
        EXPECT_DOUBLE_EQ(list->nrs_typing_border_delta, c.room);
        if (!c.is_memory) {
            // More feed means a lower bottom border, so the reserved room shows up as the distance
            // the border has gone down, 90 px for another sender.
            EXPECT_DOUBLE_EQ(before - list->bottom_border_begin, c.room);
        }
        EXPECT_EQ(list->bottom_border_end, list->bottom_border_begin - 500);
    }
}

TEST_F(ChatScreenTest, AWaitLandsNoBubbleAndGivesItsRoomBack) {
    push("Player", 1);
    chat_calc_border();
    const double before = list->bottom_border_begin;
    chat_message_record wait = record_of("oliver", 2);
    // With a pause set, the record stands for a wait of 120 frames and not for a message.
    wait.empty_typing_time = 120;
    chat_message_typing(wait);
    // The wait shows as typing, so it reserves room like a real message would, although no bubble
    // follows.
    EXPECT_LT(list->bottom_border_begin, before);
    frames(119);
    EXPECT_TRUE(list->is_typing);
    frames(1);
    EXPECT_FALSE(list->is_typing);
    EXPECT_EQ(nrs_messages().size(), 1u);
    EXPECT_DOUBLE_EQ(list->bottom_border_begin, before);
    // The feed glides back to the old border instead of jumping: the value is the glide's target,
    // the optional that the scroll update clears on arrival.
    EXPECT_EQ(list->new_message_scroll, std::optional<double>(before));
}

TEST_F(ChatScreenTest, TheDividerOnTheLastMessageOpensANewGroupForThePush) {
    push("Bill", 1);
    // Marks the last message of the feed, so the divider stands between it and whatever is pushed
    // next. The same sender would otherwise continue the group.
    list->last_message_stamp = 1;
    chat_message_push(record_of("Bill", 2));
    EXPECT_EQ(nrs_groups().size(), 2u);
    // With the divider gone, message 3 joins the group of message 2 and the count stays at two.
    list->last_message_stamp = noone;
    chat_message_push(record_of("Bill", 3));
    EXPECT_EQ(nrs_groups().size(), 2u);
    // A player's push records its send time by its full id.
    chat_message_record answer = record_of("Player", 4);
    // The part goes into the hundredths of the full id: 4 and part 2 make 4.02, and the send time
    // is filed under the same number as text.
    answer.sub_index = 2;
    chat_message_push(answer);
    EXPECT_DOUBLE_EQ(list->track_index, 4.02);
    EXPECT_TRUE(list->map_of_chat_messages_time.contains("4.02"));
}

TEST_F(ChatScreenTest, TheDebugButtonCyclesTheSpeedsAndKeepsItWhileHidden) {
    auto* button = rt->create<o_ui_fast_message>(0, 1000, -999);
    // Index 0 comes last on purpose of the check: by then a flag has been set, so the round shows
    // that normal speed clears both.
    for (int index : {1, 2, 0}) {
        button->message_speed_index = index;
        // The button writes the flags in its step, so a new index takes effect after one frame.
        frames(1);
        EXPECT_EQ(debug_is_fast_messages, index == 1);
        EXPECT_EQ(debug_is_instant_messages, index == 2);
    }
    // No chats tab: the button is hidden, and the speed it holds still rules.
    EXPECT_FALSE(button->visible);
    button->message_speed_index = 2;
    frames(1);
    EXPECT_TRUE(debug_is_instant_messages);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

// A word of kind 0 has no target.
link_word plain(std::string word) {
    return {std::move(word), 0, std::nullopt};
}
// A word of kind 1 leads to its target. A link of several words is a row of such words with the
// same target, as "Tomas" and "Berg" below.
link_word link(std::string word, std::string target) {
    return {std::move(word), 1, std::move(target)};
}

// Without a window every character is 10 px wide and a line 20 px high.
TEST(ChatLinkFlowTest, WordsFlowWithPulledBackPunctuationJoinedUnderlinesAndNoBlankFirstLine) {
    // The positions in the table are worked out with 10 px a character, so another width would
    // make all of them wrong.
    ASSERT_EQ(engine::no_window_char_width, 10);
    struct Place {
        // The offsets are measured from the start of the text. The underline's start is compared
        // for links alone, so in the rows of plain words it is just a filler.
        double ox, oy, underline_from;
    };
    struct Case {
        const char* name;
        std::vector<link_word> words;
        double limit;
        std::vector<Place> places;
        double height;
    };
    // In the first case the empty word gets no place. "See" is 30 wide, so with a space "Tomas"
    // starts at 40 and "Berg" at 100. Berg's underline begins at 90, where Tomas ends, so the line
    // runs on under the space. The comma is pulled back to 140, right behind the link, and "now"
    // follows at 160.
    const std::vector<Case> cases = {
        {"a link of two words and a comma after it",
         {plain(""), plain("See"), link("Tomas", "tomas"), link("Berg", "tomas"), plain(","), plain("now")},
         200,
         {{0, 0, 0}, {40, 0, 40}, {100, 0, 90}, {140, 0, 140}, {160, 0, 160}},
         20},
        {"a word wider than the bubble stays on the first line",
         {plain("Straszenbeleuchtungsanlage"), plain("an")},
         200,
         {{0, 0, 0}, {0, 20, 0}},
         40},
        {"a link broken over two lines has an underline on each",
         {link("aaaaaaaaaaaaaaaaaaa", "x"), link("bbbb", "x")},
         200,
         {{0, 0, 0}, {0, 20, 0}},
         40},
        {"a question mark after plain text keeps its space",
         {plain("why"), plain("?")},
         200,
         {{0, 0, 0}, {40, 0, 40}},
         20},
    };
    // The long word measures 260 px against a limit of 200, yet it does not wrap, since that would
    // leave a blank first line. A link that breaks starts its second underline at 0, not at the
    // end of the word above. After plain text the question mark stays at 30 + 10 = 40.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<chat_link_word_place> flow = chat_link_flow(c.words, engine::no_asset, c.limit);
        // The counts must match before the loop, which uses the same index in both lists.
        ASSERT_EQ(flow.size(), c.places.size());
        for (std::size_t i = 0; i < flow.size(); ++i) {
            EXPECT_DOUBLE_EQ(flow[i].ox, c.places[i].ox) << i;
            EXPECT_DOUBLE_EQ(flow[i].oy, c.places[i].oy) << i;
            if (flow[i].is_link) {
                EXPECT_DOUBLE_EQ(flow[i].underline_from, c.places[i].underline_from) << i;
            }
        }
        // The height is asked for separately and must agree with the flow: 20 px for each line
        // used.
        EXPECT_DOUBLE_EQ(chat_link_flow_height(c.words, engine::no_asset, c.limit), c.height);
    }
}

TEST_F(ChatScreenTest, ALinkBubbleGrowsToHoldItsWordFlow) {
    chat_message_record r = record_of("Bill", 1);
    r.is_has_link = true;
    // The words get 200 px, and the bubble adds a margin of 24 on both sides.
    r.width = 200 + 2 * 24;
    r.height = 20 + 2 * 15;  // one line, as a wrap that disagrees with the flow measured it
    r.link_arr = {plain("aaaaaaaaaaaaaaaaaaa"), link("bbbb", "x")};
    o_chat_message* m = nrs_chat_push_message(r);
    ASSERT_NE(m, nullptr);
    // The second word does not fit beside the first, so the flow needs two lines. The push raises
    // the height from the record's 50 to 40 + 30 = 70.
    EXPECT_DOUBLE_EQ(m->height, 40 + 2 * 15);
}

}  // namespace
}  // namespace tolvane::testing
