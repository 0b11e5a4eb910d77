// The delivery gate and the messages: creation, typing times and gaps, answers and what follows them,
// delays, and the story position across a restart.
#include <cmath>

#include "core/draw/gesture.h"
#include "core/event_bus/pub_sub.h"
#include "core/palette/palette.h"
#include "core/save_files.h"
#include "narrative/plot_keys.h"
#include "phone/calls.h"
#include "progression/level_lists.h"
#include "puzzle/sprite_settings.h"
#include "services/platform_services.h"
#include "shell/shell.h"
#include "story_engine_harness.h"
#include "support/chat_checks.h"
#include "tools/animations_settings.h"

namespace tolvane::testing {
namespace {

// Frames from the handing of a text of n characters to its landing: it lands in the ceil(t)-th counted
// frame, the frame it was handed in being the first, then the gap after it lands.
std::int64_t typing(int characters) {
    return static_cast<std::int64_t>(std::ceil(0.33 * 60 + std::round(characters * 0.07 * 60 * 0.8))) - 1;
}
constexpr std::int64_t gap = 90;

TEST_F(StoryEngineTest, CreationMakesTheControllersInOrderAndTheFirstChat) {
    start();
    ASSERT_TRUE(dc->plot_loaded);
    const std::uint64_t order[] = {rt->first<o_pub_sub_controller>()->creation_serial(),
                                   rt->first<o_time_controller>()->creation_serial(),
                                   rt->first<o_ads_controller>()->creation_serial(),
                                   rt->first<o_menu_top_and_bottom>()->creation_serial(),
                                   rt->first<o_ui_collect_to_continue>()->creation_serial(),
                                   rt->first<o_ui_continue_story>()->creation_serial(),
                                   rt->first<o_ui_no_internet>()->creation_serial(),
                                   rt->first<o_ui_fast_message>()->creation_serial(),
                                   rt->first<o_dots_sprite_settings>()->creation_serial(),
                                   rt->first<o_dots_animations_settings>()->creation_serial(),
                                   rt->first<o_online_status_controller>()->creation_serial(),
                                   rt->first<o_gesture_controller>()->creation_serial(),
                                   rt->first<o_tutorial_controller>()->creation_serial(),
                                   rt->first<o_push_notification_controller>()->creation_serial(),
                                   rt->first<o_ui_notification_controller>()->creation_serial(),
                                   rt->first<o_analytics_controller>()->creation_serial()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
    EXPECT_EQ(rt->first<o_menu_top_and_bottom>()->depth, -6);
    EXPECT_EQ(rt->first<o_ui_fast_message>()->depth, -999);
    // A new game: the chats tab shows the first chat at its first part, and nothing is saved yet.
    ASSERT_NE(chat_room_find_by_name("Sara_Richard"), nullptr);
    EXPECT_TRUE(message_id_same(chat_room_find_by_name("Sara_Richard")->track, 43.01));
    EXPECT_EQ(saved_chat_track("Sara_Richard"), std::nullopt);
    EXPECT_EQ(variables_map.at("oliver"), "100888");
    EXPECT_EQ(dc->current_player, 2);
    EXPECT_FALSE(is_night_mode);
}

TEST_F(StoryEngineTest, PartsAreTypedOneAtATimeWithTheirTypingTimesAndGaps) {
    start();
    const std::int64_t created = rt->frame();
    open("Sara_Richard");
    // The first part is the new game's history; the story types from the second.
    ASSERT_EQ(feed_size(), 1u);
    EXPECT_EQ(nrs_messages().front()->text, "Hello");
    ASSERT_TRUE(run_until([&] { return texts().size() == 2 && deliveries[1].landed_frame >= 0; }));
    const auto& d = deliveries;
    EXPECT_EQ(texts(), (std::vector<std::string>{"Are you there?", "Answer me"}));
    // The first waits for the 60 frames of the creation gap: it goes on the 60th frame of the run.
    EXPECT_EQ(d[0].handed_frame - created + 1, 60);
    EXPECT_EQ(d[0].landed_frame - d[0].handed_frame, typing(14));
    EXPECT_EQ(d[1].handed_frame - d[0].landed_frame, gap);
    EXPECT_EQ(d[1].landed_frame - d[1].handed_frame, typing(9));
    // The answers wait on the panel; the saved track is the last part shown.
    frames(1);
    o_chat_answers* answers = chat_answers();
    EXPECT_TRUE(answers->is_wait_answer);
    ASSERT_EQ(answers->list_of_answers.size(), 2u);
    EXPECT_EQ(answers->list_of_answers[0].text, "Yes");
    EXPECT_EQ(answers->list_of_answers[1].text, "No");
    EXPECT_TRUE(std::abs(saved_chat_track("Sara_Richard").value_or(0) - 43.03) < 1e-9);
}

TEST_F(StoryEngineTest, AChosenAnswerLeadsToItsBranchAfterThePauses) {
    start();
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return chat_answers()->is_wait_answer; }));
    // "Yes" raises the partner's reputation; its card has risen into the panel (painting eases it).
    chat_message_record yes = chat_answers()->list_of_answers[0];
    ASSERT_EQ(yes.relationship, std::optional<int>(1));
    yes.y = 0;
    ASSERT_TRUE(chat_answer_try_send(yes));
    const std::int64_t picked = rt->frame();
    EXPECT_EQ(saved_chat_track("Sara_Richard"), 44);
    EXPECT_EQ(reputation_get("Anna"), 1);
    EXPECT_EQ(saved("reputation")["Anna"], 1);
    // 2.1 s later the answer runs: its key is set, the test takes the "true" branch.
    frames(125);
    EXPECT_EQ(dc->db.db_plotkeys["said_yes"], false);
    ASSERT_TRUE(run_until([&] { return delivered("Good"); }));
    EXPECT_EQ(dc->db.db_plotkeys["said_yes"], 1);
    EXPECT_FALSE(delivered("Bad"));
    // The copy lands in the 24th frame after the tap (0.4 s); the 3.3 s pause counts from that frame.
    EXPECT_EQ(deliveries.back().handed_frame - picked, 24 + 197);
    // The reputation test (1 is above 0) takes its first branch, which sets Anna's reputation to -2,
    // into the 2 s delay.
    const std::int64_t good_landed = [&] {
        run_until([&] { return deliveries.back().landed_frame >= 0; });
        return deliveries.back().landed_frame;
    }();
    ASSERT_TRUE(run_until([&] { return delivered("After the pause"); }));
    EXPECT_EQ(reputation_get("Anna"), -2);
    EXPECT_EQ(deliveries.back().handed_frame - good_landed, 1 + 120 + 1);
}

TEST_F(StoryEngineTest, NothingIsDeliveredOfflineOrWhileAPhotoShows) {
    start();
    open("Sara_Richard");
    engine::network_simulate(engine::NetworkSimulation::offline);
    is_network_connected = false;
    frames(400);
    EXPECT_TRUE(texts().empty());
    engine::network_simulate(engine::NetworkSimulation::online);
    is_network_connected = true;
    auto* photo = rt->find_as<o_ui_photo_controller>(chat_message_list()->photo_controller);
    ASSERT_NE(photo, nullptr);
    photo->is_showed = true;
    frames(400);
    EXPECT_TRUE(texts().empty());
    photo->is_showed = false;
    ASSERT_TRUE(run_until([&] { return delivered("Are you there?"); }, 10));
}

TEST_F(StoryEngineTest, TheStoryResumesAfterARestartInsideAMultiPartLine) {
    start();
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return feed_size() == 2; }));
    EXPECT_TRUE(std::abs(saved_chat_track("Sara_Richard").value_or(0) - 43.02) < 1e-9);
    restart();
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return chat_answers()->is_wait_answer; }));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Answer me"}));
    EXPECT_EQ(chat_answers()->list_of_answers.size(), 2u);
}

TEST_F(StoryEngineTest, ReopeningABotLineFollowedByAnswersOffersThemWithoutTypingItAgain) {
    put_chat("Sara_Richard", 43.03);
    start();
    open("Sara_Richard");
    ASSERT_TRUE(run_until([&] { return chat_answers()->is_wait_answer; }));
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(chat_answers()->list_of_answers.size(), 2u);
}

TEST_F(StoryEngineTest, LeavingTheChatEmptiesTheQueue) {
    start();
    open("Sara_Richard");
    frames(2);
    EXPECT_EQ(dc->queue_of_messages.size(), 2u);
    go_to_chat_list();
    EXPECT_TRUE(dc->queue_of_messages.empty());
    EXPECT_EQ(dc->next_dialog_message, nullptr);
    frames(1);
    EXPECT_EQ(chat_message_list(), nullptr);
    EXPECT_TRUE(menu_chat_list()->visible);
}

}  // namespace
}  // namespace tolvane::testing
