#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/fade/fade.h"
#include "core/fade/owner_switch.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/palette/palette.h"
#include "core/startup/startup_globals.h"
#include "engine/input/input.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "engine/video/video_player.h"
#include "game/debug/debug_object.h"
#include "game/startup/intro.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "narrative/dialogue_controller.h"
#include "shell/shell.h"
#include "support/fake_worlds.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

struct FakeLogin : engine::Instance, MenuLoginState {};

// The whole intro headless: a fresh save folder, the settings in the file store, input injected.
class IntroTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        engine::clock_set_fixed(46000.5);
        setenv("TOLVANE_OS", "other", 1);
        setenv("TOLVANE_LANGUAGE", "es", 1);
    }
    void TearDown() override {
        engine::clock_use_system();
        unsetenv("TOLVANE_OS");
        unsetenv("TOLVANE_LANGUAGE");
        SaveDirTest::TearDown();
    }
    o_intro_controller* start() { return rt.create<o_intro_controller>(0, 0, -15000); }
    o_intro_controller* intro() { return rt.first<o_intro_controller>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void tap() {
        input.press(100, 100);
        rt.step_frame();
        input.release(100, 100);
    }
    // Frames until the dialogue controller exists (at most `limit`).
    int frames_until_game(int limit) {
        for (int i = 1; i <= limit; ++i) {
            rt.step_frame();
            if (rt.exists_kind<o_dialogue_controller>())
                return i;
        }
        return -1;
    }

    engine::Runtime rt;
    engine::Tweener tweener{rt};
    engine::Input input{rt};
    testing::FakeOwnerSwitchWorld<FakeLogin> switch_screen;
};

TEST_F(IntroTest, FirstLaunchDisclaimerTapLockFadeAndOwnerTwo) {
    start();
    ASSERT_NE(intro(), nullptr);
    EXPECT_TRUE(is_first_launch);
    EXPECT_EQ(intro()->stage, 0);
    EXPECT_FALSE(intro()->disclaimer_text.empty());
    EXPECT_EQ(settings_load_value("language", -1), 0);  // "es" is not offered: English
    EXPECT_TRUE(rt.exists_kind<o_fade_controller>());
    EXPECT_TRUE(rt.exists_kind<o_background_blur_controller>());
    EXPECT_TRUE(rt.exists_kind<o_debug>());
    EXPECT_FALSE(debug_is_debug_mode);

    rt.post_async(intro()->id(), {"video", {{"type", "sp_video_extension"}, {"data", "finish"}}});
    frames(88);
    tap();  // frame 89: still locked
    EXPECT_FALSE(intro()->is_pass_disclaimer);
    EXPECT_EQ(intro()->stage, 0);  // the early video answer was ignored
    tap();                         // frame 90: the lock has run out
    EXPECT_TRUE(intro()->is_pass_disclaimer);

    frames(59);
    EXPECT_EQ(intro()->stage, 0);
    EXPECT_GT(intro()->image_alpha, 0);
    // The text fades out over 60 frames; off the phones the video passes, then 61 frames of fade.
    const int waited = frames_until_game(200);
    EXPECT_GE(waited, 60);
    EXPECT_LE(waited, 64);
    EXPECT_EQ(intro(), nullptr);
    auto* login = rt.first<FakeLogin>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->login_to_user, 2);
    EXPECT_FALSE(rt.exists_kind<o_ui_credits>());
}

TEST_F(IntroTest, LaterLaunchFadesStraightIntoTheGameWithSpecialValues) {
    put("chat.kestel_save", "{}");
    put("settings", R"({"language":1})");
    put("special", R"({"special_offer_number":26})");
    put("game_statistic", R"({"is_end_game":true})");
    start();
    EXPECT_FALSE(is_first_launch);
    EXPECT_EQ(intro()->stage, 2);
    auto* credits = rt.first<o_ui_credits>();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->is_end_game);
    EXPECT_EQ(credits->depth, -999);
    EXPECT_EQ(frames_until_game(100), 61);
    EXPECT_TRUE(rt.exists(credits->id()));  // the game starts behind them
    EXPECT_EQ(special_offer_number, 26);
    EXPECT_EQ(promo_shop_enabled, noone);
    EXPECT_FALSE(rt.exists_kind<FakeLogin>());
}

TEST_F(IntroTest, RefusedFadeIsAskedAgainSoTheIntroNeverStays) {
    put("chat.kestel_save", "{}");
    rt.create<o_fade_controller>(0, 0, -1000);
    ASSERT_EQ(fade_out(engine::c_black, 10, noone, noone), 1);  // someone else's fade runs
    start();
    EXPECT_FALSE(intro()->is_fade_started);
    const int waited = frames_until_game(200);
    EXPECT_GT(waited, 61);
    EXPECT_LT(waited, 61 + 2 * 10 + 5);
}

TEST_F(IntroTest, FirstLaunchInRussianTurnsAdvertPersonalisationOff) {
    setenv("TOLVANE_LANGUAGE", "ru", 1);
    is_ads_personalization = true;
    start();
    EXPECT_EQ(settings_load_value("language", -1), 1);
    EXPECT_EQ(settings_load_value("is_gdpr_allowed", true), false);
    EXPECT_FALSE(is_ads_personalization);
}

// Adverts are personalised only after a yes on the consent screen, whatever the start found before.
TEST_F(IntroTest, AdvertPersonalisationFollowsTheSavedConsentAnswer) {
    struct Case {
        const char* settings;
        bool personalised;
    };
    for (const Case& c :
         {Case{nullptr, false}, Case{R"({"is_gdpr_allowed":true})", true},
          Case{R"({"is_gdpr_allowed":false})", false}, Case{R"({"is_gdpr_allowed":1})", false}}) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        std::filesystem::remove(dir_ / "settings");
        if (c.settings)
            put("settings", c.settings);
        put("chat.kestel_save", "{}");
        is_ads_personalization = !c.personalised;
        start();
        EXPECT_EQ(is_ads_personalization, c.personalised);
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
    }
}

// On a phone the intro video plays between the disclaimer and the fade.
class IntroVideoTest : public IntroTest {
  protected:
    void SetUp() override {
        IntroTest::SetUp();
        setenv("TOLVANE_OS", "android", 1);
        put("chat.kestel_save", "{}");
        video_dir = dir_ / "media";
        std::filesystem::create_directories(video_dir / "video");
    }
    // A later launch that shows the video: the stage is moved back to 1 before the fade starts.
    o_intro_controller* start_in_video_stage() {
        auto* controller = start();
        rt.destroy(rt.first<o_fade_controller>());
        rt.step_frame();
        rt.create<o_fade_controller>(0, 0, -1000);
        controller->stage = 1;
        controller->is_fade_started = true;
        controller->on_user_event(o_intro_controller::user_event_stage);
        return controller;
    }
    std::filesystem::path video_dir;
};

TEST_F(IntroVideoTest, VideoFinishLeadsOnButAMissingVideoDoesAtOnce) {
    std::filesystem::copy_file(std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media/video/video_tiny.mp4",
                               video_dir / "video" / "video_intro.mp4");
    engine::VideoPlayer player{engine::VideoOptions{video_dir.string()}};
    player.attach(rt);
    auto* controller = start_in_video_stage();
    EXPECT_EQ(controller->stage, 1);
    EXPECT_TRUE(player.is_playing());
    frames(30);  // a tap does not skip it
    tap();
    EXPECT_EQ(controller->stage, 1);
    frames(40);  // the one-second video has finished and answered
    EXPECT_EQ(controller->stage, 2);
    EXPECT_GT(frames_until_game(100), 0);
    player.detach();
}

// The line under the title is in the player's language: every offered language but English has its
// own video in the game's data, and a language without one falls back to the English video.
TEST(IntroVideoNameTest, EachOfferedLanguageHasItsOwnVideo) {
    language_prepare_lang_array();
    for (const std::string& code : language_codes) {
        const std::string name = intro_video_name(code);
        EXPECT_EQ(name == "video_intro", code == "en") << code;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TOLVANE_SOURCE_DATA_DIR) / "video" /
                                            (name + ".mp4")))
            << name;
    }
    EXPECT_EQ(intro_video_name("xx"), "video_intro");
}

TEST_F(IntroVideoTest, MissingVideoGoesOnAtOnce) {
    engine::VideoPlayer player{engine::VideoOptions{video_dir.string()}};
    player.attach(rt);
    auto* controller = start_in_video_stage();
    EXPECT_EQ(controller->stage, 2);
    player.detach();
}

TEST_F(IntroVideoTest, VideoThatNeverAnswersIsCutAfterItsLength) {
    std::filesystem::copy_file(std::string(TOLVANE_TEST_FIXTURES_DIR) + "/media/video/video_tiny.mp4",
                               video_dir / "video" / "video_intro.mp4");
    engine::VideoPlayer player{engine::VideoOptions{video_dir.string()}};  // never advanced: never answers
    auto* controller = start_in_video_stage();
    EXPECT_EQ(controller->stage, 1);
    frames(100);
    EXPECT_EQ(controller->stage, 1);
    frames(25);  // its length (1 s) and a second of grace
    EXPECT_EQ(controller->stage, 2);
    EXPECT_FALSE(player.is_playing());
}

}  // namespace
}  // namespace tolvane
