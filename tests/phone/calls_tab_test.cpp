// The dial pad through its own input: keys, tones, the delete button, the gate, the call button's
// dispatch in release and developer builds, the report mail and the plot-jump answers.
#include <string>
#include <vector>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/save_files.h"
#include "core/startup/startup_globals.h"
#include "core/strings.h"
#include "engine/data/base64.h"
#include "messenger/messenger.h"
#include "phone_test_fixture.h"
#include "services/cloud_save.h"
#include "shell/shell.h"

namespace tolvane::testing {
namespace {

// Adds a dial pad to the call screens' fixture. The pad belongs to the current run, so the pointer
// is good only until the next begin() or end().
class CallsTabTest : public CallScreenTest {
  protected:
    // begin() closes a run that is still open, so a test may call this again for a fresh pad. The
    // step lets the new pad run one frame before it is tapped.
    void open_pad() {
        begin();
        pad = rt->create<o_menu_calls>(0, 0, 0);
        step();
    }
    void key(int k) { tap(calls_pad_key_rect(k)); }
    // The position in the string is the key's index: 1 is key 0, 9 is key 8, the star is 9, zero
    // is 10 and the hash is 11. Pass only these characters, since any other has no index.
    void type(const std::string& number) {
        static const std::string order = "123456789*0#";
        for (const char c : number)
            key(static_cast<int>(order.find(c)));
    }
    o_menu_calls* pad = nullptr;
};

TEST_F(CallsTabTest, KeysTypeTheirLabelsAndTheDeleteButtonTakesTheLastOff) {
    open_pad();
    EXPECT_EQ(calls_pad_delete_rect().w, 0) << "nothing to delete";
    type("103094");
    EXPECT_EQ(pad->dialed_number, "103094");
    // The button fades in, so its alpha is read only after 20 frames.
    frames(20);
    EXPECT_GT(pad->delete_button_alpha, 0.99);
    tap(calls_pad_delete_rect());
    EXPECT_EQ(pad->dialed_number, "10309");
    // A press that slides off the delete button deletes nothing.
    const PhoneRect del = calls_pad_delete_rect();
    // The release lands 60 to the right of the button's centre. The deletion belongs to a release
    // on the button, not to the press.
    press(del.x + del.w / 2, del.y + del.h / 2);
    release(del.x + del.w / 2 + 60, del.y + del.h / 2);
    EXPECT_EQ(pad->dialed_number, "10309");
    // Five taps for the five digits left. Each tap asserts that the button has a width, so it must
    // stay usable down to the last digit.
    for (int i = 0; i < 5; ++i)
        tap(calls_pad_delete_rect());
    EXPECT_EQ(pad->dialed_number, "");
    frames(20);
    EXPECT_LT(pad->delete_button_alpha, 0.01) << "the button fades once the number is empty";
}

TEST_F(CallsTabTest, ALongNumberShowsItsLastDigitsAndStaysWhole) {
    const std::string number(60, '7');
    // The text is cut from the front: of 62 characters only as many of the last ones remain as fit
    // in a width of 300. A number that fits comes back unchanged.
    const std::string shown = phone_text_tail_fitting(phone_font_display, number + "12", 300, 1);
    EXPECT_LT(shown.size(), number.size());
    EXPECT_EQ(shown.substr(shown.size() - 2), "12") << "the last digits show";
    EXPECT_EQ(phone_text_tail_fitting(phone_font_display, "555", 300, 1), "555");
    open_pad();
    // The number is set directly instead of through 60 taps. The cut concerns only what is drawn,
    // so the call must get all 60 digits.
    pad->dialed_number = number;
    calls_dispatch(*pad, false);
    ASSERT_NE(calling(), nullptr);
    EXPECT_EQ(calling()->dialed_number, number) << "the call takes the whole number";
}

TEST_F(CallsTabTest, AHeldKeySlidOffStaysHeldAndNoSecondKeyCanBePressed) {
    open_pad();
    const PhoneRect five = calls_pad_key_rect(4);
    press(five.x + five.w / 2, five.y + five.h / 2);
    frames(4);
    // The highlight is at 10 after four frames of holding.
    EXPECT_EQ(pad->list_of_buttons[4].press, 10);
    input->move(five.x - 100, five.y - 100);
    // The level is lowered by hand, because a key already at 10 could not show whether it had
    // stopped brightening once the finger left it.
    pad->list_of_buttons[4].press = 5;
    frames(3);
    EXPECT_EQ(pad->pressed_button, 4);
    EXPECT_EQ(pad->list_of_buttons[4].press, 5) << "off the key it stops brightening";
    // The tone is held while the key is: a release after 8 frames cuts it.
    EXPECT_TRUE(audio.sound_is_playing("snd_phone_key_5"));
    release(five.x - 100, five.y - 100);
    frames(1);
    EXPECT_EQ(pad->pressed_button, -1);
    EXPECT_FALSE(audio.sound_is_playing("snd_phone_key_5"));
}

TEST_F(CallsTabTest, UnderACallScreenThePadTakesNoInputButReleasesAndFadesGoOn) {
    open_pad();
    const PhoneRect one = calls_pad_key_rect(0);
    // The key is held before the call screen opens, so its release comes while the pad is blocked.
    // Without that release the key would stay held under the screen.
    press(one.x + one.w / 2, one.y + one.h / 2);
    frames(3);
    calls_place_call("555");
    step();
    release(one.x + one.w / 2, one.y + one.h / 2);
    EXPECT_EQ(pad->pressed_button, -1) << "a release still ends the held key";
    frames(12);
    EXPECT_EQ(pad->list_of_buttons[0].press, 0) << "highlights still fade";
    // The 1 was typed by the press before the call. If the blocked pad took this tap, the number
    // would be 12, and a working call button would make a second screen.
    key(1);
    tap(calls_pad_call_rect());
    EXPECT_EQ(pad->dialed_number, "1");
    EXPECT_EQ(rt->count<o_ui_outcoming_call>(), 1);
}

TEST_F(CallsTabTest, TheCallButtonRunsACodeOnlyInDeveloperBuildsAndElseCalls) {
    struct Case {
        std::string number;
        bool developer;
        bool calls;        // a call screen opens
        bool debug_after;  // debug mode afterwards
        std::string left;  // the number left on the pad
    };
    // A code must match as a whole: with one more character it is dialled as a number. In a
    // release build each code listed here is dialled too and stays on the pad, while an empty
    // number places no call in either case shown.
    const std::vector<Case> cases{
        {"3051746*#", true, false, true, "3051746*#"},
        {"3051746*#", false, true, false, "3051746*#"},
        {"3051746*#1", true, true, false, "3051746*#1"},
        {"90518*1", true, false, false, ""},
        {"90518*1", false, true, false, "90518*1"},
        {"860152739", false, true, false, "860152739"},
        {"*529637#", false, true, false, "*529637#"},
        {"555", true, true, false, "555"},
        {"", true, false, false, ""},
    };
    for (const Case& c : cases) {
        open_pad();
        // Debug mode and the offer are globals that outlive a run, so each case clears them before
        // it dispatches.
        debug_is_debug_mode = false;
        special_offer_number = noone;
        pad->dialed_number = c.number;
        calls_dispatch(*pad, c.developer);
        EXPECT_EQ(rt->exists_kind<o_ui_outcoming_call>(), c.calls) << c.number << " " << c.developer;
        if (c.calls) {
            EXPECT_EQ(rt->first<o_ui_outcoming_call>()->dialed_number, c.number);
        }
        EXPECT_EQ(debug_is_debug_mode, c.debug_after) << c.number << " " << c.developer;
        EXPECT_EQ(pad->dialed_number, c.left) << c.number << " " << c.developer;
        // The first offer code opens the offer of level 15 for a player who is made not paying.
        EXPECT_EQ(special_offer_number == noone, c.number != "90518*1" || !c.developer) << c.number;
        EXPECT_FALSE(is_cloudsave_debug_deleted);
        end();
    }
    // Leaves debug mode off for the tests that follow.
    debug_is_debug_mode = false;
}

TEST_F(CallsTabTest, TheDebugCodeSwitchesBackAndTheDeleteCodeAsksFirst) {
    open_pad();
    pad->dialed_number = "3051746*#";
    calls_dispatch(*pad, true);
    frames(2);
    EXPECT_TRUE(debug_is_debug_mode);
    EXPECT_TRUE(rt->find(pad->tmp_plot_jump_button)->visible);
    // The debug code stays on the pad after it runs, so the second dispatch reads the same text
    // and switches the mode back.
    calls_dispatch(*pad, true);
    frames(2);
    EXPECT_FALSE(debug_is_debug_mode);
    EXPECT_FALSE(rt->find(pad->tmp_plot_jump_button)->visible);
    pad->dialed_number = "860152739";
    calls_dispatch(*pad, true);
    ASSERT_TRUE(rt->exists_kind<o_ui_pop_up_window>());
    EXPECT_FALSE(is_cloudsave_debug_deleted) << "nothing is deleted before Yes";
    // Answer 0 is No. The frames after it give the window time to act on the answer before the
    // flag is read again.
    rt->first<o_ui_pop_up_window>()->fire(0);
    frames(40);
    EXPECT_FALSE(is_cloudsave_debug_deleted) << "No keeps the snapshots";
}

TEST_F(CallsTabTest, TheReportBodyCarriesTheBuildAndTheSaveReversed) {
    const std::string save = R"({"current_player":2})";
    const std::vector<std::string> lines = string_split(calls_report_body(save), "\n");
    // Five lines: three about the build, an empty one, and the save on a single line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Tolvane v1.52.57");
    EXPECT_EQ(lines[1], "22.07.2023 (11:35)");
    EXPECT_EQ(lines[2], menu_runtime_line());
    EXPECT_EQ(lines[3], "");
    // The save is encoded as base64 and the text then reversed, so reversing the last line must
    // give the plain encoding back.
    EXPECT_EQ(string_reverse(lines[4]), engine::base64_encode(save));
}

TEST_F(CallsTabTest, PlotJumpAnswersNeedAKnownMessageOrMatchingDigits) {
    begin();
    // The parser keeps each run of digits as text and drops what stands between them.
    EXPECT_EQ(quelt_linked_phrase_parse("0-5"), (std::vector<std::string>{"0", "5"}));
    EXPECT_EQ(quelt_linked_phrase_parse("a12b3c"), (std::vector<std::string>{"12", "3"}));
    EXPECT_TRUE(quelt_linked_phrase_parse("").empty());
    // In order: nothing at all, a chat without a message id, an id the chat does not have, and a
    // chat that does not exist.
    for (const char* bad : {"", "Sara_Richard", "Sara_Richard,99999", "Nobody,1"})
        EXPECT_FALSE(calls_plot_jump(bad)) << bad;
    // A jump that is accepted makes the message pending and does not open the chat itself.
    EXPECT_TRUE(calls_plot_jump("Sara_Richard,60"));
    EXPECT_EQ(dc->new_pending_chat.tab, "Sara_Richard");
    EXPECT_FALSE(calls_dialog_jump("987-654")) << "no phrase carries these digits: no jump";
}

}  // namespace
}  // namespace tolvane::testing
