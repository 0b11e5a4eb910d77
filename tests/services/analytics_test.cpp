/*
 * Sends analytics reports and checks the rows they leave in analytics.sqlite in the test's save
 * directory. Some tests perform events on the bus, which the controller turns into reports; others
 * call the report functions directly. Rows are read back through the shared row helpers or through
 * SQL on a separate connection. The install date in the save decides whether tutorial steps and
 * level reports are sent, so tests set it, or let the controller's start write it, before they
 * expect rows. The last tests put a foreign file, a lock and killed writers in the database's way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <string>
#include <vector>

#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "engine/runtime/runtime.h"
#include "services/analytics.h"
#include "services/analytics_db.h"
#include "support/analytics_rows.h"
#include "support/save_dir.h"

namespace tolvane::testing {
namespace {

// The database connection is shared by the process and can outlive a test, so it is closed on both
// sides of each one; otherwise a test could go on writing to the previous test's file.
class AnalyticsTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        analytics_database_close();
        // With this flag set and no date saved yet, creating the controller stores the install
        // date.
        is_first_launch = true;
    }
    void TearDown() override {
        analytics_database_close();
        is_first_launch = false;
        SaveDirTest::TearDown();
    }
    // The bus is created before the controller and kept, because the tests perform their events
    // through its members.
    void start() {
        bus = rt.create<o_pub_sub_controller>(0, 0, 0);
        rt.create<o_analytics_controller>(0, 0, -1000);
    }
    // Reads the file through its own read-only connection, so it sees what was really stored and
    // cannot create a missing file. Columns are joined by "|" and each row ends in a newline:
    // level 1.2 with 2 rows and an average of 0.5 gives "1.2|2|0.5\n". Errors are not reported;
    // they show as missing text.
    std::string query(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir_ / "analytics.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::string out;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* text, int columns, char** row, char**) {
                // SQLite takes a plain function pointer, so the lambda cannot capture and gets the
                // string through the void pointer.
                auto* s = static_cast<std::string*>(text);
                for (int c = 0; c < columns; ++c)
                    *s += (c ? "|" : "") + std::string(row[c] ? row[c] : "NULL");
                *s += "\n";
                // Anything but 0 would stop the query after this row.
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }
    engine::Runtime rt;
    o_pub_sub_controller* bus = nullptr;
};

TEST_F(AnalyticsTest, TheOpeningsEventsReportTheirTutorialStepsEveryTimeTheyMatch) {
    start();
    EXPECT_EQ(save_key_get(save_key_first_install_build_date, undefined), first_install_build_date_value);
    struct Case {
        const char* tab;
        double track;  // computed, as a chat's track arrives: 42.7 + 0.31 is not the double 43.01
    };
    const Case chats[] = {{"Sara_Richard", 42.7 + 0.31},       {"Mother-Sara", -111},
                          {"Sara-Captain Clark", -67.3 + 0.29}, {"Vudi_Vuve", -1737 - 0.01},
                          {"Jeremy - cons", -1},              {"Vudi_Vuve", -1694},
                          {"Vudi_Vuve", -1694},               {"oliver", -1},
                          {"Vudi_Vuve", -1706},               {"Jeremy - cons", -14.3 + 0.29},
                          {"Vudi_Vuve", -8 * 7 - 3},          {"Father", -1},
                          {"Sara_Richard", 43.02},            {"Vudi_Vuve", -1737}};
    // The 19 events performed from here on leave at most 15 rows, so several must match no step.
    // The chat with track -1694 is opened twice and step 6 is expected twice: a step already sent
    // is not held back.
    for (const Case& chat : chats)
        pub_sub_event_perform(bus->event_open_chat, Value::array({chat.tab, chat.track}));
    pub_sub_event_perform(bus->event_add_contact, Value::array({"oliver"}));
    pub_sub_event_perform(bus->event_add_contact, Value::array({"Vudi_Vuve"}));
    pub_sub_event_perform(bus->event_call_to, Value::array({"5550123"}));
    pub_sub_event_perform(bus->event_hack_list, Value::array({1}));
    pub_sub_event_perform(bus->event_hack_list, Value::array({0}));
    EXPECT_EQ(analytics_payloads("tutorial_step"),
              (std::vector<std::string>{"[-1]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[6]", "[8]", "[9]",
                                        "[10]", "[11]", "[-2]", "[7]", "[12]"}));
}

TEST_F(AnalyticsTest, TutorialStepsNeedAnInstallDateAfterTheCutOff) {
    struct Case {
        Value date;
        bool sent;
    };
    // The cut-off is exclusive: 44162.0 itself sends nothing, 44162.0001 does, and a missing date
    // counts as too old.
    for (const Case& row : {Case{undefined, false}, Case{44162.0, false}, Case{44161.5, false},
                            Case{44162.0001, true}, Case{first_install_build_date_value, true}}) {
        save_key_set(save_key_first_install_build_date, row.date);
        // Rows pile up over the rounds, so each round compares with its own count from before.
        const std::size_t before = analytics_payloads("tutorial_step").size();
        analytics_tutorial_step_done(3);
        EXPECT_EQ(analytics_payloads("tutorial_step").size(), before + (row.sent ? 1 : 0)) << row.date.dump();
    }
}

TEST_F(AnalyticsTest, AnInstallDateKeptFromBeforeIsNotOverwritten) {
    // The date is there before the first launch's start, which must leave it alone. As 44000 lies
    // before 44162, the steps sent at the start are held back too.
    save_key_set(save_key_first_install_build_date, 44000.0);
    start();
    EXPECT_EQ(save_key_get(save_key_first_install_build_date, undefined), 44000.0);
    EXPECT_TRUE(analytics_payloads("tutorial_step").empty()) << "an install before the cut-off sends no steps";
}

TEST_F(AnalyticsTest, ALevelWithTwoGoalsSendsSixteenValuesWithNullsForWhatIsUnknown) {
    AnalyticsProgression level;
    level.level = "1.2";
    level.seconds = 61;
    level.win = 0;
    level.coins_spent = -1;
    level.goals = {3, 5};
    analytics_progression_event(level);
    EXPECT_TRUE(analytics_rows("progression").empty()) << "no install date: nothing is sent";

    save_key_set(save_key_first_install_build_date, first_install_build_date_value);
    analytics_progression_event(level);
    level.win = 1;
    level.coins_spent = 9;
    level.hours_since_first_launch = 2;
    // Only four goal places exist. Two goals fill the rest with null, as in the first row; of
    // these six the last two are dropped.
    level.goals = {1, 2, 3, 4, 5, 6};
    analytics_progression_event(level);
    EXPECT_EQ(analytics_rows("progression"),
              (std::vector<AnalyticsRow>{{"1.2", R"(["1.2",61.0,0.0,0.0,0.0,0.0,0.0,0.0,-1.0,0.0,0.0,null,3.0,5.0,null,null])"},
                                         {"1.2", R"(["1.2",61.0,0.0,0.0,0.0,0.0,0.0,1.0,9.0,0.0,0.0,2.0,1.0,2.0,3.0,4.0])"}}));
    // The wins 0 and 1 average to 0.5, which also shows that the report refused above left no row.
    EXPECT_EQ(query("SELECT level, count(*), avg(win) FROM progression GROUP BY level"), "1.2|2|0.5\n");
    EXPECT_EQ(query("SELECT goal_3, hours_since_first_launch FROM progression ORDER BY id"), "NULL|NULL\n3.0|2.0\n");
}

TEST_F(AnalyticsTest, TheReportsKeepTheirValuesAndNothingOfTheLoginsProfile) {
    analytics_product_purchase("5_lives", "buy lives", 1, 40, "coin");
    analytics_custom_event("tell_fbi_false");
    analytics_next_level(13);
    analytics_user_info("Сара Ричард", "1234567", "sara@example.org");
    EXPECT_EQ(analytics_rows("product_purchase"),
              (std::vector<AnalyticsRow>{{"5_lives", R"(["5_lives","buy lives",1.0,40.0,"coin"])"}}));
    EXPECT_EQ(analytics_rows("custom"), (std::vector<AnalyticsRow>{{"tell_fbi_false", R"(["tell_fbi_false"])"}}));
    EXPECT_EQ(analytics_payloads("next_level"), std::vector<std::string>{"[13]"});
    // The call was given a name, a number and a mail address, yet its row holds an empty name and
    // an empty list: only the fact of the login is recorded.
    EXPECT_EQ(analytics_rows("user_info"), (std::vector<AnalyticsRow>{{"", "[]"}}));
    EXPECT_EQ(query("SELECT product_id, product_group, price FROM purchases"), "5_lives|buy lives|40.0\n");
    EXPECT_EQ(query("SELECT count(*) FROM runs"), "1\n");
    EXPECT_EQ(query("PRAGMA user_version"), "1\n");
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(query("SELECT count(*) FROM events WHERE payload LIKE '%@%' OR payload LIKE '%1234567%'"), "0\n");
}

TEST_F(AnalyticsTest, AFileThatIsNotThisDatabaseIsKeptAsideAndANewOneBegun) {
    struct Case {
        const char* what;
        std::string make;  // SQL for a foreign database, else the raw bytes of the file
        bool sql;
    };
    // Each case defeats a simpler check: the second has version 1 but not the tables, the third
    // has tables named runs and events but another version.
    const Case cases[] = {{"garbage", "not a database at all, just some text", false},
                          {"another schema", "CREATE TABLE scores(x); PRAGMA user_version = 1;", true},
                          {"a newer version", "PRAGMA user_version = 7;CREATE TABLE runs(x);CREATE TABLE events(y);", true}};
    int round = 0;
    for (const Case& row : cases) {
        // Closing makes the next event open the file afresh, and removing it clears away the good
        // database of the round before.
        analytics_database_close();
        std::filesystem::remove(dir_ / "analytics.sqlite");
        if (row.sql) {
            sqlite3* db = nullptr;
            sqlite3_open((dir_ / "analytics.sqlite").c_str(), &db);
            sqlite3_exec(db, row.make.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else {
            put("analytics.sqlite", row.make);
        }
        const std::string before = contents("analytics.sqlite");
        analytics_custom_event("ads_life");
        ++round;
        // The newest file set aside takes number 1 and the earlier one moves up, so number 2
        // exists from the second round on. Comparing inside EXPECT_TRUE keeps a failure from
        // printing the whole binary file.
        EXPECT_TRUE(contents("analytics.sqlite.corrupt.1") == before) << row.what << ": kept as it was";
        EXPECT_EQ(exists("analytics.sqlite.corrupt.2"), round >= 2) << row.what;
        EXPECT_EQ(analytics_names("custom"), std::vector<std::string>{"ads_life"}) << row.what;
    }
}

TEST_F(AnalyticsTest, ALockedDatabaseDropsTheEventAndTheNextOneGetsThrough) {
    analytics_custom_event("first");
    sqlite3* other = nullptr;
    sqlite3_open((dir_ / "analytics.sqlite").c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Called directly because its result is checked here: it reports false, and the final list
    // shows that the event is not kept for a later try.
    EXPECT_FALSE(analytics_database_record("custom", "while locked", Value::array({"while locked"}), nullptr));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    analytics_custom_event("after");
    EXPECT_EQ(analytics_names("custom"), (std::vector<std::string>{"first", "after"}));
}

TEST_F(AnalyticsTest, AKillWhileEventsAreWrittenLeavesASoundDatabase) {
    std::mt19937 random(5);
    // The database exists before the first kill, and no connection of this process crosses the fork.
    analytics_custom_event("before the kills");
    analytics_database_close();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int event = 0; event < 5000; ++event)
                analytics_custom_event("event_" + std::to_string(event));
            // Leaves without the exit handlers and static destructors inherited from the test
            // process, which must run only in the parent.
            _exit(0);
        }
        // Waits of 0 to 39 ms let the kill land at different points of the child's work; the fixed
        // seed repeats the same waits in each run.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so that it no longer writes or holds a lock when
        // the file is checked.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(query("PRAGMA integrity_check"), "ok\n");
    }
    analytics_custom_event("after the kills");
    // How many events each child managed to store varies, so only the last row is compared.
    EXPECT_EQ(analytics_names("custom").back(), "after the kills");
}

}  // namespace
}  // namespace tolvane::testing
