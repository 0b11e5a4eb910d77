// Local notifications: what a refresh schedules for each state of the game, the schedule file's
// promises (one transaction, one show per row, a damaged file rebuilt), opened notifications and the
// dialog they start.
#include "services/notifications.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/interface_table.h"
#include "localisation/language_interface.h"
#include "services/services_globals.h"
#include "support/fake_notification_world.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// 1 January 2027, 12:00.
constexpr double noon = 46388.5;

// Follows a local notification from the game's state to the schedule, the screen and back into the
// game. A refresh reads lives, save keys and plot messages and rewrites the unshown rows; a due
// check passes due rows to the presenter and marks them shown; an opened row's payload turns into
// a request that the fake world records as text. The clock starts fixed at noon, so delays come
// out exact. Save data, schedule, presenter and advert lock are shared state, which SetUp and
// TearDown reset or release around a test.
class NotificationsTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // The dialog text differs on iOS, so the platform is set here and not taken from the
        // machine running the tests.
        setenv("TOLVANE_OS", "other", 1);
        engine::clock_set_fixed(noon);
        language_interface_init(language_interface_locale_en);
        // Full lives and an unclaimed gift are the starting state, so a plain refresh schedules
        // just the coins row.
        player_lives = player_default_lives;
        is_ads_control_lock = false;
        world.names = {{"Richard", "Richard"}};
        // The last value decides how the dialog opens: with 1 this message opens as 667, while the
        // one below, with 3, opens as 662.01.
        world.messages[{"Sara_Richard", 667}] = {"Richard", "Are you there?", 1};
        world.messages[{"Sara_Richard", 662}] = {"Richard", "Morning", 3};
    }
    void TearDown() override {
        notification_schedule_close();
        notification_presenter_set(nullptr);
        engine::clock_use_system();
        unsetenv("TOLVANE_OS");
        SaveDirTest::TearDown();
    }
    // The unshown rows as "identifier|delay|title|body|payload", earliest first.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // The delay is the difference of two stored times, so the expected strings need no
        // absolute clock value.
        for (const notification_row& r : notification_schedule().unshown())
            out.push_back(r.identifier + "|" + std::to_string(r.fire_at - r.scheduled_at) + "|" + r.title +
                          "|" + r.body + "|" + r.payload);
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    engine::Runtime rt;
    testing::FakeNotificationWorld world;
};

// 432000 seconds are 5 days, and the two adjacent bars enclose an empty title.
const std::string coins_row =
    "local_notification_coins|432000||Hey! Come and get 20 coins you earned!|reward_coins";
const std::string lives_body = "|Tolvane|Your lives are full. Time to play!|all_lives_restore";

TEST_F(NotificationsTest, RefreshSchedulesEachKindFromTheGamesState) {
    const std::string lives_short = "local_notification_lives|10800" + lives_body;
    const std::string lives_day = "local_notification_lives|86400" + lives_body;
    const std::string lives_two = "local_notification_lives|172800" + lives_body;
    // The payload ends in the requested table index, 3, which stands for the message Sara_Richard
    // 667; the title is its sender's name.
    const std::string dialog_day = "local_notification_dialog|86400|Richard|Are you there?|new_dialog_3";
    const std::string dialog_two = "local_notification_dialog|172800|Richard|Are you there?|new_dialog_3";
    struct Case {
        const char* name;
        double lives;
        double request;
        bool gift_claimed;
        double new_message;
        std::vector<std::string> want;
        bool story_ended = false;
    };
    // A usable dialog request takes the place of the one-day and two-day lives reminders but
    // leaves the 3-hour one, which depends on lives alone. Requests 12, -2 and 5, the last with no
    // message in the fake, fall back to the three lives rows. A new message is dropped at 34560001
    // seconds, one past 400 days. After the story's end nothing is scheduled, although lives are
    // short, the gift is unclaimed and a message is pending.
    const Case cases[] = {
        {"five lives, nothing asked", 5, -1, false, 0, {coins_row}},
        {"three lives, no dialog", 3, -1, true, 0, {lives_short, lives_day, lives_two}},
        {"three lives with a dialog", 3, 3, true, 0, {lives_short, dialog_day, dialog_two}},
        {"five lives with a dialog", 5, 3, true, 0, {dialog_day, dialog_two}},
        {"a request past the table", 3, 12, true, 0, {lives_short, lives_day, lives_two}},
        {"a request below it", 3, -2, true, 0, {lives_short, lives_day, lives_two}},
        {"a dialog whose message is gone", 3, 5, true, 0, {lives_short, lives_day, lives_two}},
        {"a new message in 12 s",
         5,
         -1,
         true,
         12,
         {"local_notification_new_message|12|Tolvane|You have a new message!|new_message"}},
        {"a new message in an hour",
         5,
         -1,
         true,
         3600,
         {"local_notification_new_message|3600|Tolvane|You have a new message!|new_message"}},
        {"a new message past 400 days", 5, -1, true, 400.0 * 86400 + 1, {}},
        {"after the story's end", 3, 3, false, 12, {}, true},
    };
    // The cases share one schedule, so each refresh must also clear what the case before it left.
    // The 400-day case follows one that left a row and must still come out empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_lives = c.lives;
        save_key_set(save_key_notification_dialog_request, c.request);
        save_key_set(save_key_notification_give_coins, c.gift_claimed);
        save_key_set(save_key_notification_new_message, c.new_message);
        save_key_set(save_key_is_end_game, c.story_ended);
        notification_queue_refresh();
        EXPECT_EQ(rows(), c.want);
    }
}

TEST_F(NotificationsTest, IosPrefixesTheDialogBodyWithItsTitleAndAFailedNameIsTheGames) {
    setenv("TOLVANE_OS", "ios", 1);
    // A claimed gift keeps the coins row out of the result.
    save_key_set(save_key_notification_give_coins, true);
    save_key_set(save_key_notification_dialog_request, 3.0);
    // The name lookup answers with an error mark, so the title falls back to the game's name, and
    // the body's prefix uses that same fallback.
    world.names["Richard"] = "~$#ERROR#$~";
    notification_queue_refresh();
    const std::vector<std::string> want{
        "local_notification_dialog|86400|Tolvane|Tolvane: Are you there?|new_dialog_3",
        "local_notification_dialog|172800|Tolvane|Tolvane: Are you there?|new_dialog_3"};
    EXPECT_EQ(rows(), want);
}

TEST_F(NotificationsTest, EachRefreshCountsFromItsOwnMomentAndKeepsOneRowAKind) {
    auto* controller = rt.create<o_push_notification_controller>(0, 0, -1000);
    (void)controller;
    frames(1);
    ASSERT_EQ(rows(), std::vector<std::string>{coins_row});
    const std::int64_t first = notification_schedule().unshown().front().fire_at;
    // Stepping frames moves the fixed clock as well: nothing else advances it here, yet the fire
    // time is expected 300 seconds later.
    frames(static_cast<int>(notification_refresh_frames));
    const std::vector<notification_row> after = notification_schedule().unshown();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front().fire_at - first, 300);  // "12:00, 12:05": the five-minute refresh moves it
}

TEST_F(NotificationsTest, EncounterRequestsOnlyAboveTheLastDialogAndALaterOneReplacesAnUnstartedOne) {
    // With 2 as the last dialog started, a request needs an index of 3 or more.
    save_key_set(save_key_notification_dialog, 2.0);
    EXPECT_FALSE(notification_dialogs_encounter_request("Sara-Lora", 22));  // index 2, started
    EXPECT_FALSE(notification_dialogs_encounter_request("Vudi_Vuve", 1));   // not an encounter
    EXPECT_TRUE(notification_dialogs_encounter_request("Vudi_Vuve", 337));
    // The key holds the table index, not the message id. The encounter Vudi_Vuve 337 is stored as
    // 3, and starting 3 opens a different message, Sara_Richard 667.
    EXPECT_EQ(save_read(save_key_notification_dialog_request, -1.0), 3);
    // Index 3 was only requested and the last dialog is still 2, so 11 is accepted and overwrites
    // it.
    EXPECT_TRUE(notification_dialogs_encounter_request("Hanna", 185));
    EXPECT_EQ(save_read(save_key_notification_dialog_request, -1.0), 11);
}

TEST_F(NotificationsTest, ScheduleWritesARefreshWhollyAndShowsARowOnceAcrossWriters) {
    NotificationSchedule& s = notification_schedule();
    ASSERT_TRUE(s.replace({"a"}, {{"a", 0, "", "one", "p"}, {"a", 10, "", "two", "p"}}, 100));
    // Both earlier rows named a are removed, and the new one fires at 200 + 5 = 205.
    ASSERT_TRUE(s.replace({"a"}, {{"a", 5, "", "three", "p"}}, 200));
    ASSERT_EQ(s.unshown().size(), 1u);

    // A second process on the same file (an agent) and the game race for the due row.
    NotificationSchedule other(s.path());
    // A row whose fire time equals the given moment already counts as due.
    const std::vector<notification_row> due = s.due(205);
    ASSERT_EQ(due.size(), 1u);
    // The result of mark_shown decides the race: the first writer gets true, the other gets false
    // and must not show the row.
    EXPECT_TRUE(other.mark_shown(due.front().id, 205, "agent"));
    EXPECT_FALSE(s.mark_shown(due.front().id, 205, "desktop"));
    EXPECT_FALSE(s.earliest_unshown());

    // Opened once, and never before it was shown.
    EXPECT_TRUE(s.mark_opened(due.front().id, 210));
    // The refusal comes through the other connection, so the opened mark is kept in the file and
    // not in the object.
    EXPECT_FALSE(other.mark_opened(due.front().id, 211));
    ASSERT_TRUE(s.replace({"b"}, {{"b", 9, "", "x", "p"}}, 300));
    EXPECT_FALSE(s.mark_opened(s.unshown().front().id, 301));

    // Shown rows stay a week, then go.
    ASSERT_TRUE(s.replace({}, {}, 205 + notification_shown_kept_seconds + 1));
    // A replace with nothing to remove or add still clears old rows. This one was shown at 205,
    // and the call came one second past the kept time counted from then.
    EXPECT_FALSE(s.find(due.front().id));
}

TEST_F(NotificationsTest, ADamagedScheduleIsKeptAsideAndTheNextRefreshRebuildsIt) {
    // Put in place before anything opens the schedule, so the first use meets the damaged file.
    put("notifications.sqlite", std::string(4096, 'x'));
    notification_queue_refresh();
    EXPECT_TRUE(exists("notifications.sqlite.corrupt.1"));
    EXPECT_EQ(rows(), std::vector<std::string>{coins_row});
}

TEST_F(NotificationsTest, ADueRowWithoutAServiceIsMarkedNoneOnce) {
    notification_queue_refresh();
    // Nothing is due yet, so this check must leave the row unshown even though there is no
    // presenter.
    notification_due_check();
    EXPECT_EQ(rows().size(), 1u);
    // Advances by exactly the coins row's delay, to the moment it falls due.
    engine::clock_advance_seconds(432000);
    notification_due_check();
    notification_due_check();
    EXPECT_TRUE(rows().empty());
    sqlite3* db = nullptr;
    // A connection of the test's own reads the stored columns, since rows() lists unshown rows
    // only.
    ASSERT_EQ(sqlite3_open((dir_ / "notifications.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Two aggregates always give one result row, and with a count of 1 the maximum is simply that
    // row's shown_by.
    sqlite3_prepare_v2(db, "SELECT count(*), max(shown_by) FROM scheduled WHERE shown_at IS NOT NULL", -1,
                       &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    // The text belongs to the statement, so it is compared before the statement is finalized.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "none");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Always available, so a due row is shown at the first check and not marked none; it keeps just
// the identifiers, in order.
class FakePresenter : public NotificationPresenter {
  public:
    bool available() override { return true; }
    void show(const notification_row& row) override { shown.push_back(row.identifier); }
    void close(const notification_row& row) override { closed.push_back(row.identifier); }
    std::vector<std::string> shown;
    std::vector<std::string> closed;
};

TEST_F(NotificationsTest, ACancelTakesShownNotificationsOffTheScreen) {
    FakePresenter presenter;
    notification_presenter_set(&presenter);
    save_key_set(save_key_notification_new_message, 10.0);
    notification_queue_refresh();
    engine::clock_advance_seconds(11);
    notification_due_check();
    EXPECT_EQ(presenter.shown, std::vector<std::string>{"local_notification_new_message"});
    // The clean must do two things: close the message already on screen and delete the coins row,
    // which is still waiting for its fifth day.
    notification_queue_clean();
    EXPECT_EQ(presenter.closed, std::vector<std::string>{"local_notification_new_message"});
    EXPECT_TRUE(rows().empty());
}

TEST_F(NotificationsTest, AMinimisedGameStillShowsADueNotification) {
    FakePresenter presenter;
    notification_presenter_set(&presenter);
    save_key_set(save_key_notification_new_message, 10.0);
    rt.create<o_push_notification_controller>(0, 0, -1000);
    // The controller's first frame runs the refresh that puts the message into the schedule.
    frames(1);
    rt.set_suspended(true);
    engine::clock_advance_seconds(11);  // the device clock runs on; the frames do not
    const std::int64_t frame = rt.frame();
    // A suspended tick must still run the due check but step no frame, hence the comparison of
    // frame numbers.
    rt.tick();
    EXPECT_EQ(rt.frame(), frame);
    EXPECT_EQ(presenter.shown, std::vector<std::string>{"local_notification_new_message"});
    rt.set_suspended(false);
    // The runtime and its controller outlive this local presenter, so the global pointer is
    // cleared before it goes out of scope.
    notification_presenter_set(nullptr);
}

TEST_F(NotificationsTest, OpenedNotificationsCountOnlyInTheirStrictForm) {
    // -1 means that no dialog has started, which leaves index 3 free to start.
    save_key_set(save_key_notification_dialog, -1.0);
    struct Case {
        nlohmann::json answer;
        std::vector<std::string> want;
    };
    auto local = [](const char* data) {
        return nlohmann::json{{"status", 1}, {"type", "local"}, {"data", data}};
    };
    // The first four answers each break one field around a payload that acts when well formed. A
    // dialog payload must match as a whole, so a leading x, no digits, trailing letters and 1e9
    // all lead to nothing.
    const Case cases[] = {
        {{{"type", "local"}, {"data", "new_message"}}, {}},                   // no status
        {{{"status", "1"}, {"type", "local"}, {"data", "new_message"}}, {}},  // a text status
        {{{"status", 0}, {"type", "local"}, {"data", "new_message"}}, {}},    // an error
        {{{"status", 1}, {"type", "remote"}, {"data", "new_message"}}, {}},   // not local
        {local("all_lives_restore"), {}},
        {local("something_else"), {}},
        {local("new_message"), {"delay 0.5"}},
        {local("xnew_dialog_3"), {}},
        {local("new_dialog_"), {}},
        {local("new_dialog_3abc"), {}},
        {local("new_dialog_1e9"), {}},
        {local("new_dialog_123"), {}},
        {local("new_dialog_12"), {}},  // past the table: checked by the start
        {local("new_dialog_3"), {"open Sara_Richard 667"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        world.asked.clear();
        notification_answer(c.answer);
        EXPECT_EQ(world.asked, c.want);
    }
    // The refused 12 came before 3 and cannot have been stored, or 3 would not have been above the
    // last dialog.
    EXPECT_EQ(save_read(save_key_notification_dialog, -1.0), 3);
}

TEST_F(NotificationsTest, TheCoinGiftIsClaimedAtOpeningAndOnlyOnce) {
    notification_queue_refresh();
    // Opening by identifier works although the row has not been shown, unlike
    // notification_open_row.
    ASSERT_TRUE(notification_open_scheduled(notification_id_coins));
    EXPECT_TRUE(save_read(save_key_notification_give_coins, false));
    // No frame is stepped in this test: with nothing holding it back, the opening acts within the
    // call.
    EXPECT_EQ(world.asked, std::vector<std::string>{"gift 20"});
    // The same payload arriving by the other route adds no second gift, because the claim is
    // already in the save.
    notification_answer({{"status", 1}, {"type", "local"}, {"data", "reward_coins"}});
    EXPECT_EQ(world.asked.size(), 1u);
    notification_queue_refresh();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(notification_open_scheduled(notification_id_coins));
}

TEST_F(NotificationsTest, OpenedNotificationsWaitWhileAnAdvertLocksTheScreenOrTheStoryIsNotRunning) {
    // A click that starts the game arrives before the intro is over; one during an advert would switch
    // tabs under it.
    rt.create<o_push_notification_controller>(0, 0, -1000);
    frames(1);
    // The two obstacles have opposite senses, the lock blocking when true and the story when
    // false, so assigning advert to the chosen flag sets up either one.
    for (const bool advert : {true, false}) {
        SCOPED_TRACE(advert ? "advert" : "story not running");
        world.asked.clear();
        // The round before claimed the gift; without this reset the refresh would schedule no
        // coins row to open.
        save_key_set(save_key_notification_give_coins, false);
        notification_queue_refresh();
        (advert ? is_ads_control_lock : world.story) = advert;
        // Succeeds although nothing can act yet: the opening is accepted and held until the
        // obstacle is gone.
        ASSERT_TRUE(notification_open_scheduled(notification_id_coins));
        frames(3);
        EXPECT_TRUE(world.asked.empty());
        is_ads_control_lock = false;
        world.story = true;
        frames(1);
        EXPECT_EQ(world.asked, std::vector<std::string>{"gift 20"});
    }
}

TEST_F(NotificationsTest, AnAgentsRowOpensOnlyWhenShownAndNotYetOpened) {
    notification_queue_refresh();
    const std::int64_t id = notification_schedule().unshown().front().id;
    EXPECT_FALSE(notification_open_row(id));  // not shown yet
    ASSERT_TRUE(notification_schedule().mark_shown(id, notification_clock_now(), "agent"));
    EXPECT_TRUE(notification_open_row(id));
    EXPECT_FALSE(notification_open_row(id));  // a replay
    // The schedule holds a single row, so this id names none.
    EXPECT_FALSE(notification_open_row(id + 100));
}

TEST_F(NotificationsTest, ADialogStartsOnlyWhenNewInRangeAndWhileTheStoryWaits) {
    struct Case {
        const char* name;
        double last;
        double index;
        bool blocker;
        bool in_level;
        int owner;
        std::string want;
    };
    // The table's indexes end at 11, so 12 is refused. An accepted dialog opens at once with owner
    // 2 outside a level; in a level or with owner 1 it becomes pending, with 0.1 as the last
    // value.
    const Case cases[] = {
        {"not above the last", 3, 3, true, false, 2, ""},
        {"past the table", -1, 12, true, false, 2, ""},
        {"the story is not waiting", -1, 3, false, false, 2, ""},
        {"the chats tab", -1, 3, true, false, 2, "open Sara_Richard 667"},
        {"several parts", -1, 0, true, false, 2, "open Sara_Richard 662.01"},
        {"in a level", -1, 3, true, true, 2, "pending Sara_Richard 667 0.1"},
        {"the first owner on the phone", -1, 3, true, false, 1, "pending Sara_Richard 667 0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_key_set(save_key_notification_dialog, c.last);
        save_key_set(save_key_notification_dialog_request, c.index);
        world.blocker = c.blocker;
        world.in_level = c.in_level;
        world.owner = c.owner;
        world.asked.clear();
        notification_dialogs_start(Value(c.index));
        EXPECT_EQ(world.asked,
                  c.want.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.want});
        // A pending dialog counts as started too. Starting moves the last index up and resets the
        // request to -1, while a refusal leaves both keys as they were.
        const bool started = !c.want.empty();
        EXPECT_EQ(save_read(save_key_notification_dialog, -1.0), started ? c.index : c.last);
        EXPECT_EQ(save_read(save_key_notification_dialog_request, -1.0), started ? -1 : c.index);
    }
}

}  // namespace
}  // namespace tolvane
