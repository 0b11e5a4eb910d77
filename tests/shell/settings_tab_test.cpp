// The settings tab: its rows' hit zones, the value cycling, what creation applies again, the restart
// and its confirmations, and the addresses.
#include <gtest/gtest.h>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/platform/url_open.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "localisation/language_globals.h"
#include "progression/progression_globals.h"
#include "services/services_globals.h"
#include "shell/settings_sound.h"
#include "shell/shell.h"
#include "support/fake_cloud.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Puts the strip so that its bottom edge lies at `bottom`.
template <class Strip>
void strip_place_bottom(Strip& strip, double bottom) {
    // y is the strip's top edge: a strip 50 high with its bottom at 133 gets y = 83.
    strip.y = bottom - strip.height;
}

// Builds the options in one expression, so that the audio member of the fixture can be initialised
// where it is declared.
engine::AudioOptions silent_audio() {
    engine::AudioOptions options;
    options.silent = true;
    return options;
}

// Runs the tab on a runtime whose port, view and GUI all have the view's size, so the coordinates
// given to a press are view units without any scaling. Each test opens the tab itself, since
// several of them need saved values or other objects in place before it is created.
class SettingsTabTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        language_prepare_lang_array();
        settings_scripts_register();
        // The platform variable, the haptic count and the debug flag outlive a test, so they are
        // set back before each one.
        unsetenv("TOLVANE_OS");
        vibration_tap_count = 0;
        debug_is_debug_mode = false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    o_menu_settings* open_tab() { return rt.create<o_menu_settings>(0, 0, 0); }
    // The press and the release each get a frame of their own, so objects that look at the input
    // once a frame meet them one after the other.
    void tap(double x, double y) {
        input.press(x, y);
        frames(1);
        input.release(x, y);
        frames(1);
    }
    // Declared before the input and the tweener, which are built with a reference to it. Members
    // are destroyed in reverse order, so both are gone before the runtime is.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    engine::Audio audio{silent_audio()};
};

TEST_F(SettingsTabTest, RowsSpanTheirHeightBelowTheHeaderAndMoveDownUnderTheNoInternetStrip) {
    o_menu_settings* tab = open_tab();
    const double header = 100 + screen_shift_top;
    const int rows = static_cast<int>(tab->list_of_settings.size());
    EXPECT_EQ(rows, 8);
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(tab->row_at(header + 104 * row), row);
        // A row holds its top edge but not its bottom one: header + 103.5 is still row 0, while
        // header + 104 is already row 1.
        EXPECT_EQ(tab->row_at(header + 104 * row + 103.5), row);
    }
    // -4 is the answer for no row. Eight rows end at header + 832, and that line itself is already
    // outside.
    EXPECT_EQ(tab->row_at(header - 1), -4);
    EXPECT_EQ(tab->row_at(header + 104 * rows), -4);

    // The strip's visible part below the header: 33 px.
    strip_place_bottom(*rt.create<o_ui_no_internet>(0, 0, -5), header + 33);
    // The strip covers the first 33 px, so this point hits no row although row 0 lay there before.
    // Further down, 33 + 624 + 100 is 757 below the header; less the 33 that leaves 724, which is
    // still within row 6 as row 7 begins at 728.
    EXPECT_EQ(tab->row_at(header + 10), -4);
    EXPECT_EQ(tab->row_at(header + 33), 0);
    EXPECT_EQ(tab->row_at(header + 33 + 104 * 6 + 100), 6);
    EXPECT_EQ(tab->row_top(3), header + 33 + 104 * 3);
}

TEST_F(SettingsTabTest, TheThreeSettingsCycleThroughTheirLabelsAndOtherKeysGiveMinusOne) {
    // With no tab in the runtime the calls answer -1 or null and do not fail.
    EXPECT_EQ(settings_next_value("sound"), -1);  // without the tab
    EXPECT_EQ(settings_set_value("sound", 0), -1);
    EXPECT_TRUE(settings_get_value("sound").is_null());
    open_tab();
    struct Case {
        const char* key;
        std::vector<double> values;
    };
    // Each list begins with the value after the first step. Sound and vibration start at 1 and
    // swap between two values; language starts at 0, goes up to 3 and wraps, so it has four.
    for (const Case& c :
         {Case{"sound", {0, 1, 0}}, Case{"vibration", {0, 1, 0}}, Case{"language", {1, 2, 3, 0, 1}}}) {
        SCOPED_TRACE(c.key);
        for (double expected : c.values) {
            EXPECT_EQ(settings_next_value(c.key), expected);
            // The returned, the saved and the current value must agree after each step, so a
            // change is saved at once and not when the tab closes.
            EXPECT_EQ(settings_load_value(c.key, -1), expected);
            EXPECT_EQ(settings_get_value(c.key), expected);
        }
    }
    for (const char* other : {"social_login", "restart", ""}) {
        EXPECT_EQ(settings_next_value(other), -1);
        EXPECT_EQ(settings_set_value(other, 1), -1);
        EXPECT_TRUE(settings_get_value(other).is_null());
    }
    // Getting the default back shows that the calls on this key have saved nothing under it.
    EXPECT_EQ(settings_load_value("social_login", "absent"), "absent");
}

TEST_F(SettingsTabTest, OpeningTheTabAppliesTheSavedSettingsAgain) {
    // The saved values are written before the tab exists, and the live gain and vibration flag are
    // then set to the opposite, so only the creation of the tab can bring them into line.
    settings_save_value("sound", 0);
    settings_save_value("vibration", 0);
    settings_save_value("language", 7);
    audio.master_gain_set(1);
    is_vibration_enabled = true;
    open_tab();
    EXPECT_EQ(audio.master_gain_get(), 0);
    EXPECT_FALSE(is_vibration_enabled);
    EXPECT_EQ(settings_load_value("language", -1), 0);  // an index past the list is put right and saved
    EXPECT_EQ(language, "en");
    EXPECT_EQ(settings_get_value("language"), 0);
}

TEST_F(SettingsTabTest, TheReleaseRowActsThenTheHapticFollows) {
    open_tab();
    const double header = 100 + screen_shift_top;
    input.press(200, header + 10);  // on the sound row
    frames(1);
    input.release(200, header + 104 * 2 + 10);  // released on the language row
    frames(1);
    // The row that was only pressed saves nothing; the row under the release acts. The language
    // steps from index 0 to 1, which is Russian.
    EXPECT_EQ(settings_load_value("sound", -1), -1);
    EXPECT_EQ(settings_load_value("language", -1), 1);
    EXPECT_EQ(language, "ru");
    EXPECT_EQ(vibration_tap_count, 1);
}

// The release that opens the credits is the row's, not a tap that closes them at once.
TEST_F(SettingsTabTest, TheCreditsRowOpensCreditsThatStay) {
    open_tab();
    // Row 6 begins at 624 below the header, and 50 more is about its middle.
    tap(200, 100 + screen_shift_top + 104 * 6 + 50);
    auto* credits = rt.first<o_ui_credits>();
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->is_end_game);
    frames(200);
    EXPECT_FALSE(credits->is_closing());
    // A new press and release does close them, so the wait above was not passed by credits that
    // ignore touches.
    tap(200, 500);
    EXPECT_TRUE(credits->is_closing());
}

TEST_F(SettingsTabTest, TheHighlightOutlivesTheTouchByEightFrames) {
    o_menu_settings* tab = open_tab();
    const double header = 100 + screen_shift_top;
    input.press(200, header + 104 * 4 + 10);
    frames(3);
    EXPECT_EQ(tab->selected_menu_element, 4);
    // Released far below the last row, so no row acts. The count starts with the frame that
    // handles the release: the row is still lit after seven frames and goes dark in the eighth.
    input.release(200, 2000);
    frames(7);
    EXPECT_EQ(tab->selected_menu_element, 4);
    frames(1);
    EXPECT_EQ(tab->selected_menu_element, -4);
}

// A cloud-save controller holding both snapshots, and the service it stores the record to.
struct CloudWithBothSnapshots {
    // Fills the controller's map directly, so that both snapshots are there without any loading.
    // Each has a text and a datetime of its own, which lets a test see which of them a record has
    // dropped.
    explicit CloudWithBothSnapshots(engine::Runtime& rt) {
        controller = rt.create<o_cloud_save_controller>(0, 0, -100);
        controller->snapshots_map = {{"last", "TA=="}, {"last_datetime", 45000.5}, {"backup", "TQ=="},
                                     {"backup_datetime", 45000.25}};
        id = controller->id();
    }
    tolvane::testing::FakeCloudPlatform cloud;
    // The runtime holds the instance and this struct does not destroy it; a test that needs it
    // gone does that itself.
    o_cloud_save_controller* controller = nullptr;
    // Kept beside the pointer, so that the controller can be looked up again after calls that may
    // have destroyed it.
    engine::InstanceId id = engine::noone;
};

TEST_F(SettingsTabTest, DebugButtonsShowAndActOnlyInDebugMode) {
    CloudWithBothSnapshots snapshots(rt);
    o_menu_settings* tab = open_tab();
    auto* cloud = rt.find_as<o_button>(tab->debug_cloud_clean_button);
    auto* first = rt.find_as<o_button>(tab->debug_disable_debug_button);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(first->x, 10);
    EXPECT_EQ(first->y, 100);
    EXPECT_FALSE(cloud->visible);
    // A tap in the right place on the hidden button must store nothing.
    tap(cloud->x + 5, cloud->y + 5);
    EXPECT_TRUE(snapshots.cloud.stored.empty());

    debug_is_debug_mode = true;
    // The button takes up the debug flag when a frame runs, so a frame is stepped between changing
    // the flag and checking what is visible.
    frames(1);
    EXPECT_TRUE(cloud->visible);
    tap(cloud->x + 5, cloud->y + 5);
    // The record keeps both keys with empty texts and loses both datetimes.
    EXPECT_EQ(snapshots.cloud.last_record(), (Value{{"last", ""}, {"backup", ""}}));
    tap(first->x + 5, first->y + 5);
    EXPECT_FALSE(debug_is_debug_mode);
    frames(1);
    EXPECT_FALSE(cloud->visible);

    // The id is taken while the button still lives, because its pointer must not be read once the
    // tab has taken the button with it.
    const engine::InstanceId id = cloud->id();
    rt.destroy(tab);
    frames(1);
    EXPECT_FALSE(rt.exists(id));
}

TEST_F(SettingsTabTest, TheRestartKeepsThePlayerFileAndPurchasesAndResetsLivesAndCoins) {
    struct Case {
        int unlocked;
        double lives, coins;
        bool paying;
        double lives_after, coins_after;
    };
    // With a group unlocked, lives and coins are only raised to a minimum of 5 and 30: 8 and 12
    // become 8 and 30, 3 and 100 become 5 and 100. With none unlocked both are set to 5 and 30
    // whatever they were, so 3 and 100 as well as 8 and 12 end there.
    for (const Case& c : {Case{1, 8, 12, true, 8, 30}, Case{0, 3, 100, false, 5, 30},
                          Case{2, 3, 100, false, 5, 100}, Case{0, 8, 12, true, 5, 30}}) {
        SCOPED_TRACE(::testing::Message() << c.unlocked << " " << c.lives << "/" << c.coins);
        // Every save file gets some content first, so one found absent later was removed by the
        // restart.
        for (std::string_view file : save_files_all)
            put(std::string(file), "{}");
        file_set_value("game_statistic", "in_app_is_paying_player", c.paying);
        file_set_value("game_statistic", "is_end_game", true);
        player_set_value("is_review_was_made", true);
        player_set_value("player_boosters", Value::array({2, 1, 0}));
        player_set_value("player_is_booster_unlocked", Value::array({true, true, false}));
        player_set_value("first_install_build_date", 45000);
        player_set_value("player_is_endless_lives", true);
        number_of_unlocked_groups = c.unlocked;
        player_lives = c.lives;
        player_coins = c.coins;
        CloudWithBothSnapshots snapshots(rt);

        settings_restart_game();
        for (std::string_view file : {"chat.kestel_save", "tutorial", "settings", "special", "notification",
                                      "levels_new_label", "music"})
            EXPECT_FALSE(exists(std::string(file))) << file;
        // This file outlives the restart for a paying player only, and then it keeps the mark of
        // having paid but not the end of the game.
        EXPECT_EQ(exists("game_statistic"), c.paying);
        if (c.paying) {
            EXPECT_EQ(file_get_value("game_statistic", "in_app_is_paying_player", false), true);
            EXPECT_EQ(file_get_value("game_statistic", "is_end_game", "gone"), "gone");
        }
        EXPECT_EQ(player_get_value("player_lives", -1), c.lives_after);
        EXPECT_EQ(player_get_value("player_coins", -1), c.coins_after);
        EXPECT_EQ(player_get_value("player_is_endless_lives", true), false);
        EXPECT_EQ(player_get_value("player_is_booster_unlocked", 0), Value::array({false, false, false}));
        // The key is still there but holds null; if it were absent, the default 1 would come back.
        EXPECT_TRUE(player_get_value("first_install_build_date", 1).is_null());
        EXPECT_EQ(player_get_value("player_boosters", 0), Value::array({2, 1, 0}));
        EXPECT_EQ(player_get_value("is_review_was_made", false), true);
        // Only the last snapshot is emptied and loses its datetime; the backup stays whole.
        EXPECT_EQ(snapshots.cloud.last_record(),
                  (Value{{"last", ""}, {"backup", "TQ=="}, {"backup_datetime", 45000.25}}));
        // The next case creates its own controller, so this one has to go. It is looked up by id
        // because the pointer may no longer be good after the restart.
        if (engine::Instance* controller = rt.find(snapshots.id); controller)
            rt.destroy(controller);
    }
}

TEST_F(SettingsTabTest, TheRestartRunsAfterBothConfirmationsAndTheEndOfTheFrame) {
    int restarts = 0;
    // The hook only counts, so the test can go on after the restart and see that it ran once.
    rt.set_restart_hook([&] { ++restarts; });
    put("chat.kestel_save", "{}");
    o_menu_settings* tab = open_tab();
    tab->on_user_event(3);
    auto* first = rt.first<o_ui_pop_up_window>();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->number_of_choices, 2);
    EXPECT_EQ(first->choices_array[1][2], 18);  // user event 8 of the tab
    first->fire(0);                             // No leaves everything
    // Long enough for the first window to be gone, so that the lookup after event 8 finds the
    // second window and not the old one.
    frames(40);
    EXPECT_FALSE(rt.exists_kind<o_ui_pop_up_window>());
    tab->on_user_event(8);
    auto* second = rt.first<o_ui_pop_up_window>();
    ASSERT_NE(second, nullptr);
    const std::string body = second->text[0][0][0].get<std::string>();
    EXPECT_NE(body.find("support@example.com"), std::string::npos) << body;
    EXPECT_EQ(second->text[0][0][1], 32);
    EXPECT_TRUE(exists("chat.kestel_save"));
    // The choice is fired with the window as the current instance. The chat save was still there
    // just before, so it is this second answer that removes it.
    rt.with_instance(second->id(), [&](engine::Instance&) { second->fire(1); });
    EXPECT_FALSE(exists("chat.kestel_save"));
    EXPECT_EQ(restarts, 1);
}

TEST_F(SettingsTabTest, AddressesComeFromTheConfigWithDefaultsOfOurs) {
    EXPECT_EQ(settings_get_support_email(), "support@example.com");
    // Changing the variable between two calls changes the address, so the platform is looked up
    // anew each time and not kept from the first call.
    setenv("TOLVANE_OS", "ios", 1);
    EXPECT_EQ(settings_get_support_email(), "support-ios@example.com");
    unsetenv("TOLVANE_OS");
    EXPECT_EQ(settings_website_caption(), "www.example.com");
    EXPECT_EQ(game_address("no_such_address"), "");
    // The text is split at the first ### only, so in the last case "b###c" stays whole. Without a
    // separator the second part is empty.
    EXPECT_EQ(settings_get_sub_label("Rate###Tell us"), (std::array<std::string, 2>{"Rate", "Tell us"}));
    EXPECT_EQ(settings_get_sub_label("Rate"), (std::array<std::string, 2>{"Rate", ""}));
    EXPECT_EQ(settings_get_sub_label("a###b###c"), (std::array<std::string, 2>{"a", "b###c"}));
}

TEST_F(SettingsTabTest, TheReviewIsSavedAsMadeOnlyWhenAStorePageOpened) {
    // The history outlives a test, so it is cleared for the size check below to count this test's
    // addresses alone.
    engine::url_open_history_clear();
    setenv("TOLVANE_OS", "other", 1);
    // On a platform without a store page the request reports false, opens nothing and leaves the
    // saved flag untouched.
    EXPECT_FALSE(settings_request_review());
    EXPECT_EQ(player_get_value("is_review_was_made", "unset"), "unset");
    EXPECT_TRUE(engine::url_open_history().empty());
    setenv("TOLVANE_OS", "android", 1);
    EXPECT_TRUE(settings_request_review());
    EXPECT_EQ(player_get_value("is_review_was_made", false), true);
    ASSERT_EQ(engine::url_open_history().size(), 1u);
    EXPECT_NE(engine::url_open_history()[0].find("play.example.com"), std::string::npos);
    unsetenv("TOLVANE_OS");
}

}  // namespace
}  // namespace tolvane
