// The advert consent screen: its texts by the device's language, its touch zones, the saved answer and
// the advert that waits for its OK.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/startup/startup_globals.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "services/ads_rewarded.h"
#include "services/platform_services.h"
#include "services/services_globals.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Port, view and GUI all have the same size, so zone coordinates can be used directly as touch
// positions. Each test starts with no saved answer, on Android and in English.
class AdConsentTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        setenv("TOLVANE_OS", "android", 1);
        setenv("TOLVANE_LANGUAGE", "en", 1);
        // The request list and the last advert type are globals that outlive a test, so they are
        // reset here; the fresh save folder does not cover them.
        ads_stand_in_requests.clear();
        last_ads_type = 0;
    }
    void TearDown() override {
        unsetenv("TOLVANE_OS");
        unsetenv("TOLVANE_LANGUAGE");
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // The two positions are separate so that a test can press in one zone and release in another.
    // A frame runs after each, so the screen handles them one by one.
    void press_release(double px, double py, double rx, double ry) {
        input.press(px, py);
        frames(1);
        input.release(rx, ry);
        frames(1);
    }
    void tap_middle(const ad_consent_zone& zone) {
        const double x = (zone.x1 + zone.x2) / 2;
        const double y = (zone.y1 + zone.y2) / 2;
        press_release(x, y, x, y);
    }
    // With no answer saved, asking for an advert opens the consent screen, which is returned. The
    // result is null when no screen was opened.
    o_ui_gdpr* ask_advert(int type) {
        ads_show_video(type);
        return rt.first<o_ui_gdpr>();
    }
    engine::Runtime rt;
    engine::Input input{rt};
};

TEST_F(AdConsentTest, TextsFollowTheDeviceLanguageNotTheGames) {
    struct Case {
        const char* device;
        const char* header;
        double scale_modify;
    };
    language_prepare_lang_array();
    // The game is set to Russian and the device to another language, so texts taken from the wrong
    // source would show.
    language_set_by_language_code("ru");
    for (const Case& c : {Case{"es", "Personalize Your Ad Experience", 1.12},
                          Case{"fr", "Personnaliser votre expérience publicitaire", 1.02},
                          Case{"de", "Personalisieren Sie Ihr Werbeerlebnis", 1}}) {
        SCOPED_TRACE(c.device);
        // Set before the screen is created, since the checks read its texts straight after
        // creation, with no frame in between.
        setenv("TOLVANE_LANGUAGE", c.device, 1);
        auto* screen = rt.create<o_ui_gdpr>(0, 0, -100);
        EXPECT_EQ(screen->header, c.header);
        // The language's factor is multiplied by 0.8: Spanish gives 1.12 * 0.8 = 0.896, French
        // 0.816 and German 0.8.
        EXPECT_DOUBLE_EQ(screen->scale, c.scale_modify * 0.8);
        EXPECT_NE(screen->body.find("Tolvane"), std::string::npos);
        // The body's text has a {0} where the game's name goes, and none may be left over.
        EXPECT_EQ(screen->body.find("{0}"), std::string::npos);
        rt.destroy(screen);
    }
    EXPECT_EQ(ad_consent_texts_for("es").no_button, "NO, THANKS YOU");
    EXPECT_EQ(ad_consent_texts_for("fr").yes_button, "OUI, J’ACCEPTE");
}

TEST_F(AdConsentTest, TheDeclineZoneIsLargerThanItsText) {
    auto* screen = rt.create<o_ui_gdpr>(0, 0, -100);
    const engine::TextSize text = engine::text_measure(-1, screen->no_button);
    const ad_consent_zone zone = screen->decline_zone();
    // The touch zone adds 20 to the text's width and 15 to its height, so it follows the length of
    // each language's text.
    EXPECT_DOUBLE_EQ(zone.x2 - zone.x1, text.width + 20);
    EXPECT_DOUBLE_EQ(zone.y2 - zone.y1, text.height + 15);
    EXPECT_EQ(zone.y1, view_h - screen_shift_bottom - 170);
    EXPECT_EQ(screen->accept_zone().y1, view_h - 308 - screen_shift_bottom);
    EXPECT_EQ(screen->learn_more_zone().x2, view_w - 55);
}

TEST_F(AdConsentTest, OpenedOverAZoomedViewItTakesTheWholeScreen) {
    // The reward wheel zooms in on itself and asks for its advert so.
    rt.view = {120, 300, view_w * 0.4, view_h * 0.4};
    // No frame is stepped after this, so the view must be reset as the screen opens and not at a
    // later step.
    ask_advert(2);
    EXPECT_EQ(rt.view.x, 0);
    EXPECT_EQ(rt.view.y, 0);
    EXPECT_EQ(rt.view.width, view_w);
    EXPECT_EQ(rt.view.height, view_h);
}

TEST_F(AdConsentTest, ReleasesOutsideTheZonesOrAwayFromThePressChangeNothing) {
    o_ui_gdpr* screen = ask_advert(1);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(is_pop_up_showed());
    press_release(320, 160, 320, 160);  // the header
    const ad_consent_zone accept = screen->accept_zone();
    // Both ends of a touch have to lie in the zone. The press alone would hit accept, but the
    // release at y = 20 is far above it.
    press_release(320, accept.y1 + 40, 320, 20);  // pressed on accept, released in the header
    EXPECT_EQ(screen->stage, 0);
    // The default comes back, which tells that nothing was written to the settings.
    EXPECT_EQ(settings_load_value("is_gdpr_allowed", "unset"), "unset");
    // Learn more is a real zone, yet using it is no answer: the screen stays at its first stage.
    tap_middle(screen->learn_more_zone());
    EXPECT_EQ(screen->stage, 0);
}

TEST_F(AdConsentTest, AnAnswerThenOkAsksForTheKeptAdvertOnce) {
    struct Case {
        bool accept;
        int type;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.accept);
        // The answer saved by the first case would let the second advert through without a screen,
        // so the settings file is removed between them.
        std::filesystem::remove(dir_ / "settings");
        ads_stand_in_requests.clear();
        // Starts as the opposite of the expected answer, so the check below passes only if the tap
        // really changed it.
        is_ads_personalization = !c.accept;
        o_ui_gdpr* screen = ask_advert(c.type);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(ads_stand_in_requests.empty());
        tap_middle(c.accept ? screen->accept_zone() : screen->decline_zone());
        // Stage 1 follows accepting and stage 2 declining; both then wait for the OK.
        EXPECT_EQ(screen->stage, c.accept ? 1 : 2);
        EXPECT_EQ(settings_load_value("is_gdpr_allowed", "unset"), c.accept);
        EXPECT_EQ(is_ads_personalization, c.accept);
        // The answer is already saved, but the advert is held back until the OK.
        EXPECT_TRUE(ads_stand_in_requests.empty());
        tap_middle(screen->ok_zone());
        frames(1);
        EXPECT_FALSE(rt.exists_kind<o_ui_gdpr>());
        // Exactly one request, with the type first asked for. Type 3 goes with the declined case,
        // so a refusal does not cost the player the advert.
        EXPECT_EQ(ads_stand_in_requests, std::vector<int>{c.type});
    }
}

TEST_F(AdConsentTest, AScreenDestroyedWithoutOkAsksForNoAdvert) {
    o_ui_gdpr* screen = ask_advert(2);
    // This saves the answer but leaves the screen waiting for its OK.
    tap_middle(screen->accept_zone());
    // Destroying the screen must not count as the OK. The two frames that follow give a late
    // request time to show up.
    rt.destroy(screen);
    frames(2);
    EXPECT_TRUE(ads_stand_in_requests.empty());
    // Once answered, the advert is asked for at once.
    ads_show_video(2);
    EXPECT_FALSE(rt.exists_kind<o_ui_gdpr>());
    EXPECT_EQ(ads_stand_in_requests, std::vector<int>{2});
}

}  // namespace
}  // namespace tolvane
