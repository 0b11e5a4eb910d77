// The real game headless with a chat pending and a new-message notification clicked, either as the
// agent's `--open-notification ROW` starts the game or while the game runs with the chat's wait already
// counting: the pending chat opens within 30 frames instead of its usual 240. A replayed click is
// refused and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <optional>

#include "app/headless_run.h"
#include "app/single_game.h"
#include "engine/data/datetime.h"
#include "game/startup/intro.h"
#include "messenger/chat_saves.h"
#include "narrative/dialogue_controller.h"
#include "services/notification_schedule.h"
#include "services/single_instance.h"
#include "shell/owner_card.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

class NotificationOpenRun : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        put("settings", R"({"language":0})");
        put("chat.kestel_save", chat_save);
    }
    // A game under way with "Sara-Lora" pending, as a new-message wait leaves it.
    static constexpr const char* chat_save =
        R"({"current_player":2,"pending_chat":["Sara-Lora",22],"plot":[{"tab":"Sara_Richard",)"
        R"("track":62,"last_message_time":45724.5,"messages":[43,44,46,47,53,55]}]})";

    // A new-message row the agent showed; opened already when `opened`.
    std::int64_t shown_row(bool opened) {
        NotificationSchedule schedule(dir_ / "notifications.sqlite");
        const std::int64_t now = std::time(nullptr);
        EXPECT_TRUE(schedule.replace(
            {}, {{"local_notification_new_message", 1, "Tolvane", "You have a new message!", "new_message"}},
            now - 10));
        const std::int64_t id = schedule.unshown().front().id;
        EXPECT_TRUE(schedule.mark_shown(id, now, "agent"));
        if (opened) {
            EXPECT_TRUE(schedule.mark_opened(id, now));
        }
        return id;
    }

    struct frames_seen {
        std::optional<long long> story;  // the first frame the story's chats run
        std::optional<long long> chat;   // the first frame the pending chat is on the chats tab
    };

    // Starts the game and hands it the click on `row` as main() does for `--open-notification row`
    // (click_frame 0), or as the desktop's service does later while the game runs; then runs until the
    // chat arrives.
    frames_seen run(std::int64_t row, long long click_frame) {
        HeadlessOptions options;
        options.clock = engine::datetime_from_fields(2025, 3, 10, 20, 0, 0);
        HeadlessRun game(options);
        if (!game.ok()) {
            ADD_FAILURE() << game.error();
            return {};
        }
        engine::Runtime& rt = game.host().runtime();
        InstanceServer server;
        SecondStarts second_starts(rt, server, nullptr);
        EXPECT_TRUE(game.start());
        frames_seen seen;
        for (long long frame = 0; frame < 900 && !seen.chat; ++frame) {
            if (frame == click_frame)
                second_starts.take({{"open_notification", row}});
            if (!game.step())
                break;
            if (!seen.story && rt.exists_kind<o_dialogue_controller>() && !rt.exists_kind<o_intro_controller>() &&
                !rt.exists_kind<o_menu_login>())
                seen.story = rt.frame();
            if (chat_plot_entry_read("Sara-Lora"))
                seen.chat = rt.frame();
        }
        return seen;
    }
};

// The chat's wait counted from the story's start or the click, whichever came later.
constexpr long long pending_chat_usual_frames = 240;

// Clicked while the game was closed (frame 0, as main() takes it), and while it runs with the chat's
// 4 s already counting (frame 100).
class ClickedNewMessage : public NotificationOpenRun, public ::testing::WithParamInterface<long long> {};

TEST_P(ClickedNewMessage, OpensThePendingChatWithin30Frames) {
    const long long click = GetParam();
    const std::int64_t row = shown_row(false);
    const frames_seen seen = run(row, click);
    ASSERT_TRUE(seen.story) << "the story never ran";
    ASSERT_TRUE(seen.chat) << "the pending chat never arrived";
    EXPECT_LE(*seen.chat - std::max(*seen.story, click), 31) << "story " << *seen.story << ", chat " << *seen.chat;
    const std::optional<notification_row> opened = NotificationSchedule(dir_ / "notifications.sqlite").find(row);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->opened_at);
}

INSTANTIATE_TEST_SUITE_P(AtStartAndWhileRunning, ClickedNewMessage, ::testing::Values(0LL, 100LL));

TEST_F(NotificationOpenRun, AReplayedClickLeavesThePendingChatItsUsualWait) {
    const frames_seen seen = run(shown_row(true), 100);
    ASSERT_TRUE(seen.story) << "the story never ran";
    ASSERT_TRUE(seen.chat) << "the pending chat never arrived";
    EXPECT_GE(*seen.chat - *seen.story, pending_chat_usual_frames - 1)
        << "story " << *seen.story << ", chat " << *seen.chat;
}

}  // namespace
}  // namespace tolvane
