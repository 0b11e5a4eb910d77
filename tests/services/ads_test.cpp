// Rewarded adverts: only a video watched to its end pays, once; every wait is bounded; the screen is
// locked only while a video shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/startup/startup_globals.h"
#include "engine/runtime/runtime.h"
#include "services/ads_controller.h"
#include "services/ads_rewarded.h"
#include "services/ads_video_state.h"
#include "services/services_globals.h"
#include "support/fake_worlds.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Counts windows in place of showing them. loading_show() returns the new count as the handle and
// loading_close() ignores the handle it gets, so windows_open is back at 0 only when shows and
// closes balance; a second close would show as -1.
class FakeAdvertWorld : public testing::ScopedWorld<AdvertWorld> {
  public:
    int consents = 0;
    int windows_open = 0;
    void consent_show() override { ++consents; }
    double loading_show() override { return ++windows_open; }
    void loading_close(double) override { --windows_open; }
};

// Each test begins as an Android phone with consent saved and no advert mode set; start() picks
// the mode. The handler joins kind and result into one string, such as "1 finished", so comparing
// heard checks what was reported, how often and in which order.
class AdsTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        setenv("TOLVANE_OS", "android", 1);
        unsetenv("TOLVANE_ADS");
        put("settings", R"({"is_gdpr_allowed":true})");
        ads_set_video_handler([this](int kind, const std::string& result) {
            heard.push_back(std::to_string(kind) + " " + result);
        });
        ads_stand_in_requests.clear();
    }
    // The handler captures this, so it is taken back before the fixture goes. The variables are
    // unset because the environment belongs to the whole process and would reach later tests.
    void TearDown() override {
        ads_set_video_handler(nullptr);
        unsetenv("TOLVANE_OS");
        unsetenv("TOLVANE_ADS");
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // The mode must be set before the controller exists. The frames then run just past the load
    // time, so on return the load has been answered, with a video or, for "nofill", without one.
    void start(const char* mode = "fill") {
        setenv("TOLVANE_ADS", mode, 1);
        rt.create<o_ads_controller>(0, 0, 0);
        frames(ads_load_frames + 1);
    }
    engine::Runtime rt;
    FakeAdvertWorld world;
    std::vector<std::string> heard;
};

TEST_F(AdsTest, OnlyAFinishedVideoPaysAndOnlyOnce) {
    start();
    ASSERT_TRUE(is_ads_loaded);
    ads_show_video(1);
    EXPECT_EQ(world.windows_open, 1);
    EXPECT_FALSE(is_ads_control_lock);
    // Up to the answer the loading window is open and the screen free; once the video shows it is
    // the other way round, and the loaded video counts as used.
    frames(ads_answer_frames + 1);
    EXPECT_EQ(ads_state(), ads_video_state::shown);
    EXPECT_TRUE(is_ads_control_lock);
    EXPECT_EQ(world.windows_open, 0);
    EXPECT_FALSE(is_ads_loaded);
    frames(ads_countdown_frames);
    EXPECT_EQ(heard, std::vector<std::string>{"1 finished"});
    EXPECT_FALSE(is_ads_control_lock);
    EXPECT_EQ(last_ads_type, 0);
    ads_stand_in_close();            // "closed" after "finished": only unlocks
    ads_network_answer("finished");  // a late answer finds type 0
    EXPECT_EQ(heard, std::vector<std::string>{"1 finished"});
    frames(ads_load_frames + 1);
    EXPECT_TRUE(is_ads_loaded) << "the next video loads";
}

TEST_F(AdsTest, AnEndWithoutFinishPaysNothingAndTellsTheWheel) {
    struct Case {
        const char* name;
        const char* mode;
        bool close;
        int wait;
    };
    // The waits count from different points: "closed early" first runs until the video shows and
    // is closed there, the other two count from the request. So "never" has to cover the answer
    // time and the limit on a shown video together.
    const Case cases[] = {
        {"closed early", "fill", true, 300},
        {"failed", "fail", false, ads_answer_frames + 2},
        {"never ends: the bound", "never", false, ads_answer_frames + ads_shown_limit_frames + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        start(c.mode);
        ads_show_video(2);
        frames(c.close ? ads_answer_frames + 1 : 0);
        if (c.close)
            ads_stand_in_close();
        frames(c.wait);
        EXPECT_EQ(heard, std::vector<std::string>{"2 failed"});
        EXPECT_FALSE(is_ads_control_lock);
        EXPECT_EQ(world.windows_open, 0);
        EXPECT_EQ(ads_state(), ads_video_state::idle);
        ads_network_answer("finished");
        EXPECT_EQ(heard.size(), 1u) << "a late end pays nothing";
        // start() creates a controller in each round, so the old one has to go or two would run
        // side by side.
        for (o_ads_controller* ads : rt.all<o_ads_controller>())
            rt.destroy(ads);
        frames(1);
    }
}

TEST_F(AdsTest, ANetworkThatNeverAnswersTheAskIsCountedAsFailed) {
    start();
    ads_show_video(1);
    // The advert never comes on screen (a network stuck before "shown").
    for (o_ads_video_stand_in* video : rt.all<o_ads_video_stand_in>())
        video->answer_frames_left = 1'000'000;
    // With the answer a million frames away, only the limit on the request itself can end this
    // wait.
    frames(ads_asked_limit_frames + 2);
    EXPECT_EQ(heard, std::vector<std::string>{"1 failed"});
    EXPECT_EQ(world.windows_open, 0);
    EXPECT_EQ(ads_state(), ads_video_state::idle);
    EXPECT_FALSE(rt.exists_kind<o_ads_video_stand_in>());
}

TEST_F(AdsTest, ASecondRequestWhileOneRunsIsIgnored) {
    start();
    ads_show_video(1);
    ads_show_video(3);
    // The second request leaves no trace: it is not passed to the network, opens no window of its
    // own and is not reported as failed at the end either.
    EXPECT_EQ(ads_stand_in_requests, std::vector<int>{1});
    EXPECT_EQ(world.windows_open, 1);
    frames(ads_stand_in_video_frames + 2);
    EXPECT_EQ(heard, std::vector<std::string>{"1 finished"});
}

TEST_F(AdsTest, NothingLoadedOrNoPhoneOrNoConsentShowsNoVideo) {
    start("nofill");
    EXPECT_FALSE(is_ads_loaded);
    ads_show_video(1);
    // The failure is heard within the call itself, as no frame runs in between.
    EXPECT_EQ(heard, std::vector<std::string>{"1 failed"});
    EXPECT_EQ(world.windows_open, 0);

    setenv("TOLVANE_OS", "other", 1);
    // Cleared so that a type written by the next call would show.
    last_ads_type = 0;
    ads_show_video(2);
    EXPECT_EQ(last_ads_type, 0) << "off the phones not even the type";

    setenv("TOLVANE_OS", "ios", 1);
    // Settings without the key count as no consent: the consent window opens and type 2 is kept,
    // but no video is asked for.
    put("settings", "{}");
    ads_show_video(2);
    EXPECT_EQ(world.consents, 1);
    EXPECT_EQ(last_ads_type, 2);
    EXPECT_EQ(ads_state(), ads_video_state::idle) << "the consent's OK asks again";
}

TEST_F(AdsTest, AKeyThatIsNot48HexDigitsLoadsNothing) {
    EXPECT_TRUE(ads_key_is_valid(std::string(48, 'a')));
    EXPECT_FALSE(ads_key_is_valid(std::string(47, 'a')));
    // 47 letters and a "g" make the right length, so only the check of the digits can refuse this
    // one.
    EXPECT_FALSE(ads_key_is_valid(std::string(47, 'a') + "g"));
    ASSERT_FALSE(ads_stand_in_start("short", false));
    frames(ads_load_frames + 2);
    EXPECT_FALSE(ads_stand_in_is_loaded());
}

TEST_F(AdsTest, PollingReadsTheNetworkEvery15SecondsWhileNothingIsLoaded) {
    start();
    is_ads_loaded = false;  // a "loaded" the game missed
    // start() has already run ads_load_frames + 1 frames, so this stops at ads_poll_frames - 2,
    // just short of the poll; the 4 frames below carry it past.
    frames(ads_poll_frames - ads_load_frames - 3);
    EXPECT_FALSE(is_ads_loaded);
    frames(4);
    EXPECT_TRUE(is_ads_loaded);
}

TEST_F(AdsTest, ThePersonalisationIsTheSavedConsentAtStart) {
    // True comes first, so a flag that is set but not cleared again fails in the second round.
    for (const bool allowed : {true, false}) {
        put("settings", allowed ? R"({"is_gdpr_allowed":true})" : R"({"is_gdpr_allowed":false})");
        ads_init();
        EXPECT_EQ(is_ads_personalization, allowed);
    }
}

}  // namespace
}  // namespace tolvane
