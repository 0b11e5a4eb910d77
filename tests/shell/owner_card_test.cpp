// The owner-switch card on the real dialogue controller: when a tap is taken, what it switches, and the
// theme and music that opening the card sets. Frames run without a drawing layer and without the
// transition controllers, so the switch runs at once.
#include <gtest/gtest.h>

#include "core/file_store.h"
#include "core/globals.h"
#include "narrative/story_engine_harness.h"
#include "shell/shell.h"

namespace tolvane::testing {
namespace {

class OwnerCardTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        if (HasFatalFailure())
            return;
        start();
    }
    void tap() {
        input->press(300, 900);
        frames(1);
        input->release(300, 900);
        frames(1);
    }
    // Frames from now until the card would take a tap.
    int frames_until_taps(const o_menu_login* card) {
        for (int n = 0; n < 300; ++n) {
            if (card->takes_tap())
                return n;
            frames(1);
        }
        return -1;
    }
};

TEST_F(OwnerCardTest, ATapCountsOnlyOnceThePromptHasFadedInPastFourFifths) {
    player_login(1);
    const o_menu_login* card = rt->first<o_menu_login>();
    ASSERT_NE(card, nullptr);
    const engine::InstanceId id = card->id();
    EXPECT_EQ(card->login_to_user, 1);
    frames(60);
    tap();
    EXPECT_TRUE(rt->exists(id));
    EXPECT_EQ(dc->current_player, 2);
    // A second of delay, then the prompt's quadratic-out second passes 0.8 at about 0.55 s.
    const int more = frames_until_taps(card);
    EXPECT_NEAR(62 + more, 60 + 33, 2);
    tap();
    EXPECT_FALSE(rt->exists(id));
    EXPECT_EQ(dc->current_player, 1);
    EXPECT_EQ(saved("current_player"), 1);
    EXPECT_EQ(saved("is_need_change_player"), 0);
    EXPECT_EQ(rt->first<o_menu_top_and_bottom>()->active_menu, 0);
}

TEST_F(OwnerCardTest, NoTapIsTakenThroughAPopUpOrWhileTheSkipTimeOverlayExists) {
    player_login(1);
    o_menu_login* card = rt->first<o_menu_login>();
    const engine::InstanceId id = card->id();
    ASSERT_GE(frames_until_taps(card), 0);
    auto* window = ui_show_pop_up("Header", "Body", Value::array());
    run_until([&] { return window->is_showed; }, 60);
    tap();
    EXPECT_TRUE(rt->exists(id)) << "a tap on the pop-up passed to the card";
    ui_close_pop_up(window->id());
    tap();  // the closing window still holds the tap
    EXPECT_TRUE(rt->exists(id));
    frames(33);

    auto* overlay = rt->create<o_ui_skip_time>(0, 0, 0);
    tap();
    EXPECT_TRUE(rt->exists(id));
    rt->destroy(overlay);
    tap();
    EXPECT_FALSE(rt->exists(id));
    EXPECT_EQ(dc->current_player, 1);
}

TEST_F(OwnerCardTest, TheOwnersThemeAndMusicChangeWhenTheCardOpens) {
    is_night_mode = false;
    player_login(1);
    EXPECT_TRUE(is_night_mode);
    EXPECT_EQ(color_login_bg[3], engine::make_colour_rgb(32, 32, 32));
    file_set_value("music", "current_music", "music_am_piano");
    player_login(2);
    EXPECT_FALSE(is_night_mode);
    EXPECT_EQ(color_login_bg[3], engine::make_colour_rgb(255, 255, 255));
    EXPECT_EQ(file_get_value("music", "current_music", undefined), "");
}

TEST_F(OwnerCardTest, ASecondCardReplacesTheFirstSoTheSwitchRunsOnce) {
    player_login(1);
    player_login(2);
    frames(1);
    EXPECT_EQ(rt->count<o_menu_login>(), 1);
    o_menu_login* card = rt->first<o_menu_login>();
    EXPECT_EQ(card->login_to_user, 2);
    ASSERT_GE(frames_until_taps(card), 0);
    tap();
    EXPECT_EQ(rt->count<o_menu_login>(), 0);
    EXPECT_EQ(dc->current_player, 2);
}

TEST_F(OwnerCardTest, ASwitchFromAnOpenChatClosesTheChatAndHidesTheContinueStrip) {
    player_login(1);
    o_menu_login* card = rt->first<o_menu_login>();
    auto* strip = rt->first<o_ui_continue_story>();
    ASSERT_NE(strip, nullptr);
    strip->start_y = -60;
    strip->y = 40;
    strip->move_progress = 1;
    rt->create<o_chat_message_list>(0, 0, 0);
    const engine::InstanceId id = card->id();
    ASSERT_GE(frames_until_taps(card), 0);
    tap();
    EXPECT_FALSE(rt->exists(id));
    EXPECT_FALSE(rt->exists_kind<o_chat_message_list>());
    EXPECT_DOUBLE_EQ(strip->move_progress, 0);
    EXPECT_DOUBLE_EQ(strip->y, -60);
}

}  // namespace
}  // namespace tolvane::testing
