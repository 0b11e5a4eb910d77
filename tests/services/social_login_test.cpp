// Social login: five coins for the first login of each account and never again; a cancel, an error,
// an offline device or an answer no login asked for grants nothing.
#include "services/social_login.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "services/analytics_db.h"
#include "support/analytics_rows.h"
#include "support/fake_worlds.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Stands in for the rest of the game and writes down, in order, what the login asks of it, so that
// a test can compare the whole sequence and notice an extra call too.
class FakeSocialWorld : public testing::ScopedWorld<SocialWorld> {
  public:
    std::vector<std::string> asked;
    void coins_reward(int coins) override { asked.push_back("coins " + std::to_string(coins)); }
    void settings_value_set(double) override { asked.push_back("setting"); }
    void no_internet_pop_up() override { asked.push_back("offline"); }
};

// The controller lives through the whole test, and social_login() opens a card that the test taps.
// Frames have to be stepped for input and answers to arrive.
class SocialLoginTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        // Closed before and after each test, so that no open database is carried from one save
        // folder to the next.
        analytics_database_close();
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        is_online_strict = true;
        unsetenv("TOLVANE_SOCIAL");
        unsetenv("TOLVANE_SOCIAL_ACCOUNT");
        rt.create<o_social_login_controller>(0, 0, -1000);
    }
    void TearDown() override {
        // A test may end with its card still open. It is destroyed and one more frame runs before
        // the surroundings are taken down.
        for (o_social_login_card* card : rt.all<o_social_login_card>())
            rt.destroy(card);
        frames(1);
        unsetenv("TOLVANE_SOCIAL");
        unsetenv("TOLVANE_SOCIAL_ACCOUNT");
        analytics_database_close();
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void tap(const o_social_login_card::box& b) {
        const double x = (b.x1 + b.x2) / 2;
        const double y = (b.y1 + b.y2) / 2;
        // Press and release fall in separate frames, so the card sees the button go down before it
        // comes up.
        input.press(x, y);
        frames(1);
        input.release(x, y);
        frames(1);
    }
    // A login answered on its card with Continue or Cancel, and the answers' time.
    void login(bool go_on) {
        social_login();
        o_social_login_card* card = rt.first<o_social_login_card>();
        // A failed ASSERT leaves only this helper, not the test that called it, so the lines after
        // login() still run.
        ASSERT_NE(card, nullptr);
        tap(go_on ? card->continue_zone() : card->cancel_zone());
        // Two answers follow one another, the login and then the profile, each with its own delay;
        // four frames are added as slack.
        frames(2 * social_answer_frames + 4);
    }
    engine::Runtime rt;
    engine::Input input{rt};
    FakeSocialWorld world;
};

TEST_F(SocialLoginTest, EachAccountsFirstLoginPaysFiveCoinsOnce) {
    login(true);
    EXPECT_EQ(world.asked, (std::vector<std::string>{"setting", "coins 5"}));
    const std::string device = social_stand_in_account().id;
    EXPECT_EQ(device.size(), 16u);
    EXPECT_TRUE(social_login_is_rewarded(device));
    // The profile reaches analytics as the bare event: nothing of the account is written.
    EXPECT_EQ(testing::analytics_rows("user_info"), (std::vector<testing::AnalyticsRow>{{"", "[]"}}));
    world.asked.clear();
    login(true);
    // The same account again: the setting is still written, but no coins follow.
    EXPECT_EQ(world.asked, std::vector<std::string>{"setting"});
    // The value reads id, name and email between colons, so the id here is "other". A new id earns
    // its own five coins, and the list keeps the entry of the login before it.
    setenv("TOLVANE_SOCIAL_ACCOUNT", "other:Ann:ann@example.org", 1);
    login(true);
    EXPECT_EQ(world.asked, (std::vector<std::string>{"setting", "setting", "coins 5"}));
    EXPECT_TRUE(social_login_is_rewarded("other"));
    EXPECT_EQ(social_stand_in_account().name, "Ann");
}

TEST_F(SocialLoginTest, ACancelAnErrorOrAnOfflineDeviceGrantsNothing) {
    login(false);
    // The card is answered with Continue this time, so it is the service that fails and not the
    // player who cancels. The empty list below covers both logins.
    setenv("TOLVANE_SOCIAL", "error", 1);
    login(true);
    EXPECT_TRUE(world.asked.empty());
    is_online_strict = false;
    social_login();
    EXPECT_EQ(world.asked, std::vector<std::string>{"offline"});
    EXPECT_FALSE(rt.exists_kind<o_social_login_card>());
    is_online_strict = true;
    // Online again, but with a service that is not ready: no card opens.
    setenv("TOLVANE_SOCIAL", "unready", 1);
    social_login();
    EXPECT_FALSE(rt.exists_kind<o_social_login_card>());
}

TEST_F(SocialLoginTest, AnswersNoLoginAskedForAndASecondLoginAreIgnored) {
    // The events go straight to the controller with no login under way. A success with an id would
    // pay if the controller did not check that it had asked.
    rt.post_async(
        rt.first<o_social_login_controller>()->id(),
        engine::AsyncEvent{"social", {{"type", "social_login"}, {"status", "success"}, {"id", "x"}}});
    rt.post_async(rt.first<o_social_login_controller>()->id(),
                  engine::AsyncEvent{"social", {{"type", "social_profile"}, {"response_text", "{}"}}});
    frames(2);
    EXPECT_TRUE(world.asked.empty());
    EXPECT_FALSE(social_login_is_rewarded("x"));
    EXPECT_TRUE(testing::analytics_rows("user_info").empty());
    social_login();
    // The second call comes while the first card is open and must not add another.
    social_login();
    EXPECT_EQ(rt.all<o_social_login_card>().size(), 1u);
}

TEST(SocialProfile, MissingOrWrongFieldsTakeDefaultsAndNoObjectGivesNothing) {
    EXPECT_FALSE(social_profile_parse("not json"));
    EXPECT_FALSE(social_profile_parse("[1, 2]"));
    const auto full = social_profile_parse(R"({"name": "Player", "id": "42", "email": "a@b"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->name, "Player");
    EXPECT_EQ(full->id, "42");
    // A number is accepted as an id and turned into text, 7 into "7", while a name or email that
    // is no string becomes "unknown".
    const auto wrong = social_profile_parse(R"({"name": 5, "id": 7, "email": null})");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->name, "unknown");
    EXPECT_EQ(wrong->id, "7");
    EXPECT_EQ(wrong->email, "unknown");
    // An empty object still counts as a profile, with "0" as its id, unlike text that is no JSON
    // object.
    const auto empty = social_profile_parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->id, "0");
}

}  // namespace
}  // namespace tolvane
