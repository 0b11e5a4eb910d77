// The epilogue's lines and their timing, and the credits: the roll's size and speed, the culling, the
// taps by mode and the closing with its music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "narrative/navigation.h"
#include "shell/shell.h"
#include "shell/shell_globals.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// The lines for a triple that has no list of its own. Other tests compare against the whole list
// or its first entry, so the order matters as much as the content.
const std::vector<std::string> default_lines = {"%final_sarah_6%", "%final_sarah_bill_1%", "%final_bill_2%",
                                                "%final_father_1%", "%final_bill_1%",      "%final_derek_1%",
                                                "%final_jeremy_1%"};

TEST(FinalResultLines, TheTripleTableWithItsDefault) {
    // The three keys are Values, not bools, so that numbers, strings and undefined can be passed
    // as well.
    struct Case {
        Value want, kiss, fbi;
        std::string first;
        std::size_t count;
    };
    const Value unset = undefined;
    for (const Case& c : {
             // The numbers 1 and 0 count as true and false, while 2, the string "true" and
             // undefined match neither and lead to the default. Two triples of proper booleans,
             // true/true/false and false/false/true, have no list of their own and get the default
             // too.
             Case{true, false, true, "%final_sarah_1%", 7},
             Case{1, 0, 1, "%final_sarah_1%", 7},
             Case{true, true, true, "%final_sarah_2%", 10},
             Case{true, false, false, "%final_sarah_1%", 5},
             Case{false, true, true, "%final_sarah_3%", 8},
             Case{false, true, false, "%final_sarah_4%", 6},
             Case{0, 0, 0, "%final_sarah_4%", 6},
             Case{true, true, false, default_lines[0], 7},
             Case{false, false, true, default_lines[0], 7},
             Case{unset, false, true, default_lines[0], 7},
             Case{2, false, true, default_lines[0], 7},
             Case{"true", false, true, default_lines[0], 7},
         }) {
        SCOPED_TRACE(c.want.dump() + " " + c.kiss.dump() + " " + c.fbi.dump());
        const std::vector<std::string> lines = final_result_lines(c.want, c.kiss, c.fbi);
        ASSERT_EQ(lines.size(), c.count);
        EXPECT_EQ(lines[0], c.first);
    }
    EXPECT_EQ(final_result_lines(unset, unset, unset), default_lines);
    // With want and fbi both false, the kiss makes no difference.
    EXPECT_EQ(final_result_lines(false, false, false), final_result_lines(false, true, false));
    // Only the ending where she told him and let him up says she went back to Richard in words of its own.
    const std::vector<std::string> ttt = final_result_lines(true, true, true);
    EXPECT_EQ(std::count(ttt.begin(), ttt.end(), "%final_sarah_5%"), 1);
    // Adding one to the first position asks for direct succession: Richard's line has to come
    // right after Sarah's, not merely somewhere later.
    EXPECT_EQ(std::find(ttt.begin(), ttt.end(), "%final_sarah_5%") + 1,
              std::find(ttt.begin(), ttt.end(), "%final_richard_1%"));
}

// What the last night cost changes Derek's and the father's lines, adds Jasmine's before Derek's, or puts
// Bill's own in place of the lines about him, in every ending alike; a key that is not true changes nothing.
TEST(FinalResultLines, TheLastNightsCostOnEveryEnding) {
    const Value unset = undefined;
    for (const bool want : {true, false})
        for (const bool kiss : {true, false})
            for (const bool fbi : {true, false}) {
                SCOPED_TRACE(std::to_string(want) + std::to_string(kiss) + std::to_string(fbi));
                // The three-key call is the baseline; the expected lists below are edited copies
                // of it, so this test holds for whatever lines an ending has.
                const std::vector<std::string> plain = final_result_lines(want, kiss, fbi);
                const auto derek = std::find(plain.begin(), plain.end(), "%final_derek_1%");
                ASSERT_NE(derek, plain.end());
                // Kept as an index because an iterator into plain could not be used on the copies,
                // which have storage of their own.
                const auto at = derek - plain.begin();
                EXPECT_EQ(final_result_lines(want, kiss, fbi, false, unset), plain);
                // Neither "true" nor 2 counts as true here, just as in the first three keys; 0 and
                // 1 further down do count as false and true.
                EXPECT_EQ(final_result_lines(want, kiss, fbi, "true", 2), plain);

                // Derek walking also changes the father's line: no trial read his notebook, and the radio
                // stays on. Every ending has one father's line.
                std::vector<std::string> walks = plain;
                walks[static_cast<std::size_t>(at)] = "%final_derek_2%";
                std::size_t fathers = 0;
                // An ending may carry the father's first or second line; both give way to the
                // third. The counter proves that exactly one was replaced, so the comparison below
                // cannot pass on an ending without a father's line.
                for (std::string& line : walks)
                    if (line == "%final_father_1%" || line == "%final_father_2%") {
                        line = "%final_father_3%";
                        ++fathers;
                    }
                EXPECT_EQ(fathers, 1u);
                EXPECT_EQ(final_result_lines(want, kiss, fbi, false, true), walks);
                EXPECT_EQ(final_result_lines(want, kiss, fbi, 0, 1), walks);

                std::vector<std::string> lost = plain;
                lost.insert(lost.begin() + at, "%final_jasmine_1%");
                EXPECT_EQ(final_result_lines(want, kiss, fbi, true, false), lost);

                // Bill lost: every line that has him alive goes, and his own stands right before Derek's.
                std::vector<std::string> bill;
                // For the default lines this leaves sarah_6, father_1, derek_1 and jeremy_1; with
                // bill_3 put in before Derek's the result has five lines.
                for (const std::string& line : plain)
                    if (!line.starts_with("%final_bill_") && !line.starts_with("%final_sarah_bill_"))
                        bill.push_back(line);
                bill.insert(std::find(bill.begin(), bill.end(), "%final_derek_1%"), "%final_bill_3%");
                EXPECT_EQ(final_result_lines(want, kiss, fbi, false, false, true), bill);
                EXPECT_EQ(final_result_lines(want, kiss, fbi, false, false, unset), plain);
            }
}

TEST(CreditsRoll, ItsLengthDistanceAndCullingBounds) {
    // The figures fit together: the 34 gaps between the 35 tops add up to 1890, and 45 for the
    // last line makes 1935. There are 36 strings but 35 tops, so one string has no place in the
    // roll.
    EXPECT_EQ(credits_roll_length(), 1935);
    EXPECT_EQ(credits_strings_all().size(), 36u);
    EXPECT_EQ(credits_strings_all()[35], "Restart");
    const std::vector<double> tops = credits_line_tops(0);
    ASSERT_EQ(tops.size(), 35u);
    EXPECT_EQ(tops[0], view_h + 100);
    EXPECT_EQ(tops[1] - tops[0], 45);  // a role title
    EXPECT_EQ(tops[2] - tops[1], 90);  // the only name of its section
    EXPECT_EQ(tops[34] - tops[0], 1935 - 45);
    EXPECT_EQ(credits_line_tops(500)[3], tops[3] - 500);
    struct Bound {
        double top;
        bool visible;
    };
    // Both bounds are exclusive: a line shows while its top is above -50 and below view_h. Half a
    // pixel inside either bound is enough, as -49.5 and view_h - 0.5 show.
    for (const Bound& b : {Bound{-50, false}, Bound{-49.5, true}, Bound{0, true}, Bound{view_h - 0.5, true},
                           Bound{static_cast<double>(view_h), false}})
        EXPECT_EQ(credits_line_is_visible(b.top), b.visible) << b.top;
}

class CreditsTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        rt.port = {view_w, view_h};
        rt.view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        // Registered so that scripts can be run by name, as the last test does with
        // settings_restart_confirmation_show.
        navigation_scripts_register();
        settings_scripts_register();
        audio.attach(rt);
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the audio lets go of the runtime before the base class
        // cleans up.
        audio.detach();
        SaveDirTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void tap() {
        input.press(300, 500);
        frames(1);
        input.release(300, 500);
        frames(1);
    }
    // Frames until the credits reach the stage.
    int frames_until_stage(const o_ui_credits* credits, int stage, int limit = 5000) {
        // Returns the number of steps taken, so it is at least 1 on success and -1 when the limit
        // runs out. The pointer is read after every step, so the credits must outlive the wait;
        // normal credits close on their own in the end.
        for (int n = 1; n <= limit; ++n) {
            rt.step_frame();
            if (credits->current_stage == stage)
                return n;
        }
        return -1;
    }
    // Declared first because input and tweener are built on it and must be destroyed before it.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    engine::Audio audio;
};

TEST_F(CreditsTest, EachEpilogueLineTakes390FramesAndTheFirstWaitsForTheGameEndFade) {
    rt.create<o_fade_controller>(0, 0, -1000);
    // The game-end node's fade, asked by the dialogue controller.
    const engine::InstanceId asker = rt.create<engine::Instance>(0, 0, 0)->id();
    rt.with_instance(asker,
                     [](engine::Instance&) { EXPECT_EQ(fade_out(engine::c_black, 300, "final_create"), 1); });
    std::vector<std::int64_t> switches;
    // Starting at -1 makes the first line count as a switch. The epilogue has to hold -1 until
    // that line is up, or the switch would be noted as soon as the epilogue exists. Three switches
    // need about 660 + 2 * 390 = 1440 frames, well within the limit of 2000.
    int last = -1;
    for (int n = 0; n < 2000 && switches.size() < 3; ++n) {
        rt.step_frame();
        if (auto* epilogue = rt.first<o_ui_game_final_result>();
            epilogue && epilogue->current_string_index != last) {
            last = epilogue->current_string_index;
            switches.push_back(rt.frame());
        }
    }
    ASSERT_EQ(switches.size(), 3u);
    // 300 frames to cover, 300 to uncover, then the line's own 60-frame cover.
    EXPECT_GE(switches[0], 660);
    EXPECT_LE(switches[0], 666);
    EXPECT_EQ(switches[1] - switches[0], 390);
    EXPECT_EQ(switches[2] - switches[1], 390);
}

TEST_F(CreditsTest, TheRollMovesItsDistanceInTheRollTime) {
    struct Case {
        bool after_epilogue;
        double seconds;
    };
    for (const Case& c : {Case{false, 43}, Case{true, 38}}) {
        auto* credits = rt.create<o_ui_credits>(0, 0, -999);
        if (c.after_epilogue)
            credits->follow_epilogue(engine::no_sound);
        // The distance is the same in both cases, so after the epilogue the roll covers it faster,
        // in 38 s instead of 43.
        EXPECT_EQ(credits->roll_distance(), 45 * 45 + view_h);
        const int title = frames_until_stage(credits, 1);
        // The title: its delay, 1 s in, 3 s held and 1 s out.
        EXPECT_NEAR(title, (c.after_epilogue ? 1.5 : 5) * 60 + 300, 2);
        const int roll = frames_until_stage(credits, 2);
        EXPECT_NEAR(roll, c.seconds * 60, 1.5);
        // Removed, with a frame to settle, so that the next case runs with one set of credits.
        rt.destroy(credits);
        frames(1);
    }
}

TEST_F(CreditsTest, NormalCreditsCloseAtATapInAnyStageAndStopTheirMusic) {
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE(stage);
        o_ui_credits* credits = ui_credits_open();
        // Id and music are copied now because the credits are destroyed during the wait below and
        // the pointer must not be read after that.
        const engine::InstanceId id = credits->id();
        const engine::SoundId music = credits->music_id;
        if (stage > 0) {
            ASSERT_GT(frames_until_stage(credits, stage), 0);
        }
        tap();
        EXPECT_TRUE(credits->is_closing());
        tap();  // a second tap changes nothing
        int gone = -1;
        for (int n = 1; n <= 400 && gone < 0; ++n) {
            rt.step_frame();
            if (!rt.exists(id))
                gone = n;
        }
        EXPECT_GT(gone, 110);
        EXPECT_LT(gone, 130);
        // The sound is asked about only after the audio has been moved on by 0.6. The check is
        // skipped when no music was started, as there is then nothing to stop.
        audio.update(0.6);
        if (music != engine::no_sound) {
            EXPECT_FALSE(audio.sound_is_playing(music));
        }
    }
}

TEST_F(CreditsTest, WithoutTapsNormalCreditsCloseOnTheirOwn) {
    const engine::InstanceId id = ui_credits_open()->id();
    // The title takes 600 frames and the roll 2580, so the rights notice begins near frame 3180.
    // Still there at 3540 and gone by 3720, the credits leave between 6 and 9 seconds after that.
    frames(60 * 59);
    EXPECT_TRUE(rt.exists(id));
    frames(60 * 3);
    EXPECT_FALSE(rt.exists(id));
}

TEST_F(CreditsTest, EndGameTapsCountOnlyInTheRightsNoticeAndOnlyOnce) {
    file_set_value("game_statistic", "is_end_game", true);
    o_ui_credits* credits = ui_credits_open_end_game();
    frames(100);
    tap();  // during the title
    ASSERT_GT(frames_until_stage(credits, 1), 0);
    frames(600);
    tap();  // during the roll
    EXPECT_FALSE(credits->is_closing());
    ASSERT_GT(frames_until_stage(credits, 2), 0);
    // Longer than the 540 frames within which normal credits are gone, so the notice is shown to
    // have no time limit here.
    frames(600);
    EXPECT_TRUE(rt.exists(credits->id()));  // the notice waits for the player
    // The fallback is the opposite of the expected value, here and after the tap, so a missing key
    // cannot pass for a stored one.
    EXPECT_EQ(file_get_value("game_statistic", "is_end_game", false), true);
    tap();
    EXPECT_TRUE(credits->is_closing());
    EXPECT_EQ(file_get_value("game_statistic", "is_end_game", true), false);
    EXPECT_TRUE(screen_blur_surface_is_need_refresh);
    // A marker that is neither true nor false: if the second tap wrote the flag again, the marker
    // would be lost. One pop-up in all shows that the question is not asked twice either.
    file_set_value("game_statistic", "is_end_game", "untouched");
    tap();
    EXPECT_EQ(file_get_value("game_statistic", "is_end_game", false), "untouched");
    EXPECT_EQ(rt.count<o_ui_pop_up_window>(), 1);
    auto* question = rt.first<o_ui_pop_up_window>();
    EXPECT_EQ(question->delay, 1.5);
    EXPECT_EQ(question->choices_array[1][2], "settings_restart_confirmation_show");
}

// The question of the end-game credits leads to the same last confirmation as the settings tab's.
TEST_F(CreditsTest, TheEndGameRestartQuestionNeedsNoSettingsTab) {
    script_execute_ext("settings_restart_confirmation_show", Value::array());
    auto* sure = rt.first<o_ui_pop_up_window>();
    ASSERT_NE(sure, nullptr);
    EXPECT_FALSE(rt.exists_kind<o_menu_settings>());
    // The second choice names the next script, so the restart takes two confirmations: the
    // credits' question leads to this window, and this one to settings_restart_game.
    EXPECT_EQ(sure->choices_array[1][2], "settings_restart_game");
}

}  // namespace
}  // namespace tolvane
