// The review request: the levels that ask, the saved flag, the settings path and the mailto link.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/platform/url_open.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Walks the review dialogue from question to outcome by firing window choices directly, without
// drawing or touch input. SetUp registers the scripts before a window opens, because a choice may
// name one as its action. Each answer either opens the next window or ends in a link, which the
// tests read from the URL history, and the flag is read back through player_get_value.
class ReviewTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        review_scripts_register();
        settings_scripts_register();
        // The history outlives a single test, so it is emptied here for the tests that expect
        // exactly one link.
        engine::url_open_history_clear();
        setenv("TOLVANE_OS", "android", 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, and a value left set would reach later
        // tests.
        unsetenv("TOLVANE_OS");
        SaveDirTest::TearDown();
    }
    // Fires a choice of the newest window as its button does, then lets it close.
    void choose(int index) {
        std::vector<o_ui_pop_up_window*> windows = rt.all<o_ui_pop_up_window>();
        ASSERT_FALSE(windows.empty());
        o_ui_pop_up_window* window = windows.back();
        rt.with_instance(window->id(), [&](engine::Instance&) { window->fire(index); });
        // 40 frames outlast the 33-frame closing countdown, so a later rt.first finds the
        // follow-up window and not the one just answered.
        for (int i = 0; i < 40; ++i)
            rt.step_frame();
    }
    // Declared before input and tweener, which are constructed with a reference to it.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
};

TEST_F(ReviewTest, OnlyLevelsThreeAndSevenAskAndOnlyUntilAReviewWasMade) {
    for (double level : {1.0, 2.0, 4.0, 6.0, 8.0, 13.0})
        EXPECT_FALSE(ui_ask_review(level)) << level;
    EXPECT_FALSE(rt.exists_kind<o_ui_pop_up_window>());
    EXPECT_TRUE(ui_ask_review(3));
    auto* question = rt.first<o_ui_pop_up_window>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->delay, 2);
    // The level 3 question is still open and unanswered: asking alone does not count as a review.
    EXPECT_TRUE(ui_ask_review(7));
    player_set_value("is_review_was_made", true);
    EXPECT_FALSE(ui_ask_review(3));
    EXPECT_FALSE(ui_ask_review(7));
}

TEST_F(ReviewTest, YesThenYesOpensTheStorePageAndSavesTheReview) {
    ui_ask_review(3);
    choose(1);
    choose(1);
    ASSERT_EQ(engine::url_open_history().size(), 1u);
    EXPECT_NE(engine::url_open_history()[0].find("example.com"), std::string::npos);
    EXPECT_EQ(player_get_value("is_review_was_made", false), true);
}

TEST_F(ReviewTest, TheSettingsPathsNoThenNoStillOpensTheStorePage) {
    ui_ask_review_from_settings();
    choose(0);  // No: the support offer
    auto* offer = rt.first<o_ui_pop_up_window>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text[0][0][1], 32);
    choose(0);  // No again: its action is the store page
    ASSERT_EQ(engine::url_open_history().size(), 1u);
    // rfind from position 0 equals 0 only when the link begins with this prefix.
    EXPECT_EQ(engine::url_open_history()[0].rfind("https://", 0), 0u);
    EXPECT_EQ(player_get_value("is_review_was_made", false), true);
}

TEST_F(ReviewTest, TheSupportOffersYesWritesAnEscapedMail) {
    ui_ask_review_no();
    choose(1);
    ASSERT_EQ(engine::url_open_history().size(), 1u);
    EXPECT_EQ(engine::url_open_history()[0].rfind("mailto:support%40example.com?subject=", 0), 0u);
    // Escaping & as %26 and = as %3D keeps "cc=" inside the body instead of starting a field of
    // its own.
    EXPECT_EQ(ui_ask_review_mailto("a@b.example", "Q&A? #1 ok", "x=1&cc=evil@example.com"),
              "mailto:a%40b.example?subject=Q%26A%3F%20%231%20ok&body=x%3D1%26cc%3Devil%40example.com");
    // Each UTF-8 byte is escaped separately, so five Cyrillic letters give ten escapes; an empty
    // body keeps its field.
    EXPECT_EQ(ui_ask_review_mailto("s@example.com", "Отзыв", ""),
              "mailto:s%40example.com?subject=%D0%9E%D1%82%D0%B7%D1%8B%D0%B2&body=");
}

}  // namespace
}  // namespace tolvane
