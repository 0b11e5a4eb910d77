// The answer panel on the story engine's fixture plot: "Anna" asks, "Yes" (+1 reputation) and "No" wait
// as cards. The tap and swipe rules, the resting places, the send and its order, the critical block, the
// refused offer, the status line of a sent answer and the goal line.
#include <gtest/gtest.h>

#include <cmath>

#include "core/startup/startup_globals.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_keys.h"
#include "narrative/story_engine_harness.h"
#include "shell/shell_globals.h"
#include "shell/skip_time.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

class ChatAnswersTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        cache_critical_choice.clear();
        debug_is_fast_messages = false;
        debug_is_instant_messages = false;
    }
    void TearDown() override {
        cache_critical_choice.clear();
        debug_is_fast_messages = false;
        StoryEngineTest::TearDown();
    }
    // Opens the chat and waits for the two answers, risen into the panel and placed.
    o_chat_answers& offered(std::size_t keep = 2) {
        start();
        open("Sara_Richard");
        EXPECT_TRUE(run_until([&] { return chat_answers()->is_wait_answer; }));
        o_chat_answers& p = *chat_answers();
        EXPECT_EQ(p.list_of_answers.size(), 2u);
        p.list_of_answers.resize(keep);
        for (chat_message_record& r : p.list_of_answers)
            r.y = 0;  // painting eases the rise; these runs do not paint
        frames(1);
        return p;
    }
    double card_y(const o_chat_answers& p, const chat_message_record& r) {
        return chat_answers_calc_y(p.list_height, *r.answer_height);
    }
    // A release at (x, y) with the eased drag offset at `scroll`.
    void release_at(o_chat_answers& p, double x, double y, double scroll) {
        p.scroll = scroll;
        chat_answers_step(p, {false, false, true, x, y});
    }
    void release_on_selected(o_chat_answers& p, double scroll) {
        const chat_message_record& r = p.list_of_answers[p.selected_answer];
        release_at(p, *r.x + *r.answer_width / 2, card_y(p, r) + *r.answer_height / 2, scroll);
    }
    bool sent() { return rt->exists_kind<o_chat_player_sended_message>(); }
};

TEST_F(ChatAnswersTest, TheCardsRestAtTheRightEdgeAndPeekFromTheLeft) {
    o_chat_answers& p = offered();
    const chat_message_record& yes = p.list_of_answers[0];
    const chat_message_record& no = p.list_of_answers[1];
    ASSERT_TRUE(yes.answer_width && no.answer_width);
    EXPECT_DOUBLE_EQ(p.scroll_initial, view_w - *yes.answer_width - 25);
    EXPECT_DOUBLE_EQ(*yes.x, p.scroll_initial);
    EXPECT_DOUBLE_EQ(*p.second_answer_shift, std::clamp(2.0 / 3.0 * *no.answer_width, 60.0, 128.0));
    EXPECT_DOUBLE_EQ(*no.x, -*no.answer_width + *p.second_answer_shift);
    // After a swipe to the right "No" rests at the right edge and "Yes" peeks.
    release_at(p, 300, p.list_height + 100, 45);
    ASSERT_EQ(p.selected_answer, 1u);
    frames(200);
    EXPECT_NEAR(*no.x, view_w - *no.answer_width - 25, 0.5);
    EXPECT_NEAR(*yes.x, -*yes.answer_width + std::clamp(2.0 / 3.0 * *yes.answer_width, 60.0, 128.0), 0.5);
}

TEST_F(ChatAnswersTest, TheTapAndSwipeRulesReadTheEasedOffsetAtRelease) {
    enum class Then { sent, kept, swapped_right, swapped_left };
    struct Case {
        const char* what;
        std::size_t answers;
        double scroll;
        Then then;
        bool rising = false;
        bool in_flight = false;
        bool press_above = false;
        bool on_strip = false;
    };
    const Case cases[] = {
        {"a tap within 15 px sends", 2, 10, Then::sent},
        {"20 px is neither tap nor swipe", 2, 20, Then::kept},
        {"beyond 40 px to the right swaps S1", 2, 45, Then::swapped_right},
        {"beyond 40 px to the left swaps S2", 2, -45, Then::swapped_left},
        {"one answer: a tap sends", 1, 10, Then::sent},
        {"one answer: no swipe", 1, 45, Then::kept},
        {"one answer: none to the left either", 1, -45, Then::kept},
        {"a press that began above the panel", 2, 0, Then::kept, false, false, true},
        {"a card still rising", 2, 0, Then::kept, true},
        {"a card in flight", 2, 0, Then::kept, false, true},
        {"a tap on the peeking strip swaps S1", 2, 0, Then::swapped_right, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o_chat_answers& p = offered(c.answers);
        if (c.rising)
            p.list_of_answers[0].y = 10;
        if (c.in_flight)
            p.is_message_was_sended = true;
        if (c.press_above)
            chat_answers_step(p, {true, true, false, 300, p.list_height - 100});
        if (c.on_strip)
            release_at(p, 10, p.list_height + 100, c.scroll);
        else
            release_on_selected(p, c.scroll);
        switch (c.then) {
            case Then::sent:
                EXPECT_TRUE(sent());
                EXPECT_TRUE(p.list_of_answers.empty());
                break;
            case Then::kept:
                EXPECT_FALSE(sent());
                EXPECT_EQ(p.list_of_answers.size(), c.answers);
                EXPECT_EQ(p.selected_answer, 0u);
                break;
            case Then::swapped_right:
                EXPECT_FALSE(sent());
                EXPECT_EQ(p.selected_answer, 1u);
                ASSERT_TRUE(p.phantom_answer.has_value());
                EXPECT_EQ(p.phantom_answer->text, "Yes");
                EXPECT_LT(*p.list_of_answers[0].x, 0);
                break;
            case Then::swapped_left:
                EXPECT_FALSE(sent());
                EXPECT_EQ(p.selected_answer, 1u);
                EXPECT_FALSE(p.phantom_answer.has_value());
                EXPECT_GT(*p.list_of_answers[1].x, view_w - 100);  // entered from the right edge
                break;
        }
        stop();
        // Each case starts a new game.
        for (const auto& entry : std::filesystem::directory_iterator(save_dir))
            std::filesystem::remove_all(entry.path());
        reputation_map.clear();
    }
}

TEST_F(ChatAnswersTest, TheSendPushesSavesFliesAndHandsTheNodeBackAfter126Frames) {
    o_chat_answers& p = offered();
    o_chat_message_list& list = *chat_message_list();
    const double height = p.list_of_answers[0].height;
    release_on_selected(p, 0);
    // Pushed, saved with its send time, the partner's reputation raised.
    ASSERT_TRUE(nrs_last_message());
    EXPECT_EQ(nrs_last_message()->text, "Yes");
    EXPECT_EQ(nrs_last_message()->status_room, 33);
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 44);
    EXPECT_TRUE(list.map_of_chat_messages_time.contains("44"));
    EXPECT_EQ(reputation_get("Anna"), 1);
    // The copy flies to 33 px above the bubble's place; the answer not chosen sinks.
    auto* flight = rt->first<o_chat_player_sended_message>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(nrs_last_message()->bubble_alpha, 0);
    ASSERT_TRUE(p.phantom_discarded_message.has_value());
    EXPECT_EQ(p.phantom_discarded_message->text, "No");
    EXPECT_EQ(p.alarm[o_chat_answers::alarm_delayed_message], 126);
    const engine::InstanceId flight_id = flight->id();
    frames(23);
    flight = rt->find_as<o_chat_player_sended_message>(flight_id);
    ASSERT_NE(flight, nullptr);
    EXPECT_NEAR(flight->flight_y, p.list_height - 40 - height - 33, 0.1);
    frames(1);
    EXPECT_FALSE(sent());
    EXPECT_EQ(nrs_last_message()->bubble_alpha, 1);
    EXPECT_EQ(nrs_last_message()->status, 2);
    // The alarm hands "Yes" back to the story: its key node runs.
    ASSERT_TRUE(run_until([&] { return dc->db.db_plotkeys["said_yes"] == 1; }, 200));
}

TEST_F(ChatAnswersTest, AtDebugSpeedsTheNodeFollowsInOneFrame) {
    o_chat_answers& p = offered();
    debug_is_fast_messages = true;
    release_on_selected(p, 0);
    EXPECT_EQ(p.alarm[o_chat_answers::alarm_delayed_message], 1);
}

TEST_F(ChatAnswersTest, ReputationGoesToTheLatestPartnerAndToNoneWithoutOne) {
    o_chat_answers& p = offered();
    nrs_clean_memory();  // a feed with no partner's group
    release_on_selected(p, 0);
    EXPECT_EQ(reputation_get("Anna"), 0);
    EXPECT_TRUE(sent());
}

TEST_F(ChatAnswersTest, ACriticalChoiceBlocksUntilTheFirstReleaseAndAgainForTheNext) {
    o_chat_answers& p = offered();
    const std::string key = "Sara_Richard|" + message_id_text(chat_message_list()->track_index);
    cache_critical_choice[key] = true;
    frames(1);
    EXPECT_EQ(p.is_critical_choice_block_control, std::optional<bool>(true));
    EXPECT_FALSE(p.is_control_available());
    // The first release only lifts the banner.
    release_on_selected(p, 0);
    EXPECT_FALSE(sent());
    EXPECT_EQ(p.is_critical_choice_block_control, std::optional<bool>(false));
    frames(1);
    release_on_selected(p, 0);
    EXPECT_TRUE(sent());
    // Sent, the block is undecided again: the next critical choice blocks.
    EXPECT_FALSE(p.is_critical_choice_block_control.has_value());
}

TEST_F(ChatAnswersTest, AnOfferOfNoneOrThreeIsRefusedAndThePanelKeepsItsCards) {
    o_chat_answers& p = offered();
    const std::vector<chat_message_record> before = p.list_of_answers;
    std::vector<chat_message_record> three(3, before[0]);
    chat_answers_new_answers(three);
    EXPECT_TRUE(has_error_with("Number of answers should be 1 or 2!"));
    EXPECT_TRUE(has_error_with("Sara_Richard"));
    ASSERT_EQ(p.list_of_answers.size(), 2u);
    EXPECT_EQ(p.list_of_answers[1].text, before[1].text);
    chat_answers_new_answers({});
    EXPECT_EQ(p.list_of_answers.size(), 2u);
}

TEST_F(ChatAnswersTest, ATextAnswerIsDeliveredThenReadAfter110Frames) {
    o_chat_answers& p = offered();
    release_on_selected(p, 0);
    frames(25);
    o_chat_message& m = *nrs_last_message();
    ASSERT_EQ(m.status, 2);
    EXPECT_EQ(dc->alarm[o_dialogue_controller::alarm_gap], 197);  // armed on landing, counted since
    int frames_delivered = 0;
    while (m.status == 2 && frames_delivered < 300) {
        frames(1);
        ++frames_delivered;
    }
    EXPECT_EQ(frames_delivered, 110);
    EXPECT_EQ(m.status, 3);
    // The word crossfades: "Delivered" falls away, then "Read" comes in while the time stays.
    const std::string delivered = m.status_string;
    EXPECT_EQ(delivered, _nrs_message_get_status_string(2));
    ASSERT_TRUE(run_until([&] { return m.status_alpha == 0; }, 30));
    EXPECT_EQ(m.status_string, _nrs_message_get_status_string(3));
    ASSERT_TRUE(run_until([&] { return m.status_alpha == 1; }, 30));
    EXPECT_EQ(m.status, 3);  // a read line stays until the next send collapses it
}

TEST_F(ChatAnswersTest, TheStatusLineFadesInOverASecondAfterItsDelay) {
    o_chat_answers& p = offered();
    release_on_selected(p, 0);
    ASSERT_TRUE(run_until([&] { return !sent(); }, 60));
    o_chat_message& m = *nrs_last_message();
    // Frames after the landing: nothing before 0.175 s, then a cubic rise over a whole second.
    const struct {
        int after;
        double low, high;
    } marks[] = {{9, 0, 0}, {40, 0.7, 0.95}, {80, 1, 1}};
    int at = 0;
    for (const auto& mark : marks) {
        frames(mark.after - at);
        at = mark.after;
        EXPECT_GE(m.status_alpha, mark.low) << mark.after;
        EXPECT_LE(m.status_alpha, mark.high) << mark.after;
    }
    EXPECT_EQ(m.status_string, _nrs_message_get_status_string(2));
}

TEST_F(ChatAnswersTest, AFileAnswerHoldsTheStoryWhileItsRingRuns) {
    o_chat_answers& p = offered(1);
    p.list_of_answers[0].is_file = true;
    p.list_of_answers[0].file_size = "2 MB";
    release_on_selected(p, 0);
    frames(25);
    o_chat_message& m = *nrs_last_message();
    ASSERT_EQ(m.type, chat_message_type_file);
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(dc->alarm[o_dialogue_controller::alarm_gap], 197);  // armed on landing too
    EXPECT_TRUE(chat_message_list()->is_file_loading);
    // No story message is handed while the file uploads.
    const std::size_t handed = deliveries.size();
    ASSERT_TRUE(run_until([&] { return m.status == 2; }, 2000));
    EXPECT_EQ(deliveries.size(), handed);
    EXPECT_FALSE(chat_message_list()->is_file_loading);
    EXPECT_GE(dc->alarm[o_dialogue_controller::alarm_gap], 196);
    EXPECT_GE(m.file_loader_progress, 360 - 1e-9);
}

TEST_F(ChatAnswersTest, AWaitShowsItsLineAndAPressOnTapToSkipTimeOpensOneOverlay) {
    o_chat_answers& p = offered();
    chat_answers_clear();
    dc->message_timer = {20, 45726.9};
    EXPECT_EQ(chat_answers_status_get(p).kind, chat_answers_status_kind::please_wait);
    dc->message_timer = {21, 45726.9};
    const chat_answers_status status = chat_answers_status_get(p);
    ASSERT_EQ(status.kind, chat_answers_status_kind::tap_to_skip_time);
    EXPECT_TRUE(status.skip_shown);
    EXPECT_GE(status.pulse, 0.6);
    EXPECT_LE(status.pulse, 1.0);
    const double line = view_h - screen_shift_bottom - p.answer_space_height / 2;
    screen_blur_surface_is_need_refresh = false;
    for (int press = 0; press < 2; ++press) {
        chat_answers_step(p, {true, true, false, view_w / 2.0, line});
        chat_answers_step(p, {false, false, true, view_w / 2.0, line});
    }
    EXPECT_EQ(rt->all<o_ui_skip_time>().size(), 1u);
    EXPECT_TRUE(screen_blur_surface_is_need_refresh);
    // The line stays while the overlay comes in and is gone once it closes.
    EXPECT_TRUE(chat_answers_status_get(p).skip_shown);
    rt->first<o_ui_skip_time>()->go();
    EXPECT_FALSE(chat_answers_status_get(p).skip_shown);
}

TEST_F(ChatAnswersTest, TheGoalLineCountsTheMissingStarsOnlyOnTheSecondPhone) {
    language_interface_init([] {
        return InterfaceTable{{"%chat_list_speed_up_stars_goal%", "Collect {0} {1} to continue"},
                              {"%chat_list_speed_up_data_goal%", "Collect all data to continue ({0}%)"},
                              {"%plural_star_1%", "star"},
                              {"%plural_star_1_accusative%", "star"},
                              {"%plural_star_2_4%", "stars"},
                              {"%plural_star_n%", "stars"}};
    });
    offered();
    plot_blocker_stars_set({"Sara_Richard", 57});
    dc->collected_stars_goal = 5;
    dc->collected_stars = 1;
    dc->collected_stars_last_group = 1;
    dc->current_player = 2;
    const std::string line = chat_answers_goal_text();
    EXPECT_EQ(line.rfind("Collect 3 ", 0), 0u) << line;
    EXPECT_NE(line.find("tars to continue"), std::string::npos) << line;
    dc->collected_stars = 4;  // more than asked: no line asks for a negative number
    EXPECT_EQ(chat_answers_goal_text(), "");
    dc->collected_stars = 1;
    dc->current_player = 1;
    EXPECT_EQ(chat_answers_goal_text(), "");
    // A list-complete blocker of this chat shows the share of the list's 16 stars instead.
    dc->current_player = 2;
    plot_blocker_list_complete_set({"Sara_Richard", 59});
    const std::string data = chat_answers_goal_text();
    EXPECT_EQ(data, "Collect all data to continue (0%)");
}

}  // namespace
}  // namespace tolvane::testing
