// The interface tutorial: its chains and fall-backs, the ends by what the player does, the triggers,
// the ring's fades, a bad saved id and the screens it reads being absent.
#include <gtest/gtest.h>

#include "core/file_store.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/add_contact.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "progression/level_lists.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// The screens the tutorial reads, without what they do of their own.
struct TestBar : o_menu_top_and_bottom {
    // Emptying creation leaves the bar without its own setup, so the fixture sets active_menu by
    // hand.
    void on_create() override {}
};
// Its mere presence is what counts: creating one moves the contact tutorial from step 9 to step
// 10.
struct TestLinkInfo : o_ui_link_info {
    void on_create() override {}
    void on_step() override {}
    void on_alarm(int) override {}
};
struct TestChat : o_chat_message_list {
    void on_create() override {}
    void on_step() override {}
    void on_destroy() override {}
};
// The ring fades out while an instance of this exists and fades back in once it is destroyed.
struct ModalScreen : engine::Instance, ModalGateScreen {};
// A chat laid out as the game lays it whose feed moves only where the test scrolls it.
struct StillChat : o_chat_message_list {
    // Unlike TestChat it keeps its own creation and destruction, so messages can be pushed and
    // laid out. Without a step, scroll and scroll_draw keep the values a test writes.
    void on_step() override {}
};

// Each test gets one runtime with a bar on the messages tab and one tutorial controller. Chats are
// opened only by the tests that need them.
class TutorialTest : public SaveDirTest {
  protected:
    // The base set-up comes first because the controller reads the saved tutorial id when it is
    // created.
    void SetUp() override {
        SaveDirTest::SetUp();
        bar = rt.create<TestBar>(0, 0, 0);
        bar->active_menu = 0;
        tutorial = rt.create<o_tutorial_controller>(0, 0, -1000);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void open_chat(const std::string& tab = "Vudi_Vuve") {
        chat = rt.create<TestChat>(0, 0, 0);
        chat->current_tab_name = tab;
    }
    void close_chat() {
        rt.destroy(chat);
        // A null pointer means that no chat is open; the fall-back test relies on this to decide
        // whether there is one to close.
        chat = nullptr;
    }
    // A chat holding one bot line "See Tomas" whose second word links; its feed's top at the border.
    o_chat_message* open_chat_with_link() {
        still = rt.create<StillChat>(0, 0, 0);
        still->current_tab_name = "Vudi_Vuve";
        chat_message_record r;
        r.character = "Bill";
        r.id = 1;
        r.text = "See Tomas";
        r.alpha = 1;
        r.width = 300;
        r.height = 50;
        r.is_has_link = true;
        // Each entry holds a word, its index and an optional target. Only the second word has a
        // target, so it is the one the ring must find.
        r.link_arr = {{"See", 0, std::nullopt}, {"Tomas", 1, "tomas"}};
        o_chat_message* m = nrs_chat_push_message(r);
        // The border has to be worked out after the message is pushed and before it is read for
        // the scroll. Both scroll values are set because no step runs to bring one to the other.
        chat_calc_border();
        still->scroll = still->scroll_draw = still->bottom_border_begin;
        return m;
    }
    void close_chat_with_link() {
        rt.destroy(still);
        still = nullptr;
    }
    // The default 12345 is neither noone nor a tutorial id, so a missing entry can be told from a
    // saved "none".
    double saved() { return file_get_value("tutorial", "interface_tutorial", 12345).get<double>(); }

    // The input and the tweener hold on to this runtime, so it is declared first: it is built
    // before them and destroyed after them.
    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    TestBar* bar = nullptr;
    TestChat* chat = nullptr;
    StillChat* still = nullptr;
    o_tutorial_controller* tutorial = nullptr;
};

TEST_F(TutorialTest, StartsAndEndsAreSavedAndTheRowGivesTheFirstStep) {
    EXPECT_EQ(tutorial_start(noone), 0);
    // The valid ids are 0 to 7, and refusing noone must leave all of them inactive.
    for (double id = 0; id < 8; ++id)
        EXPECT_FALSE(tutorial_is_active(id));
    EXPECT_EQ(tutorial_start(5), 1);
    EXPECT_TRUE(tutorial_is_active(5));
    EXPECT_EQ(tutorial->current_step, 3);
    EXPECT_EQ(saved(), 5);
    EXPECT_EQ(tutorial_start(8), 0);  // none of ours: nothing changes
    EXPECT_TRUE(tutorial_is_active(5));
    tutorial_done();
    EXPECT_FALSE(tutorial_is_active(5));
    EXPECT_EQ(tutorial->current_step, noone);
    EXPECT_EQ(saved(), noone);
    // Indexed by tutorial id: tutorial 0 begins at step 18, tutorial 3 at step 9, tutorials 5 and
    // 6 both at step 3.
    const std::array<int, 8> first = {18, 0, 0, 9, 17, 3, 3, 17};
    for (std::size_t id = 0; id < first.size(); ++id)
        EXPECT_EQ(tutorial_get_first_step(&tutorial->tutorial[id]), first[id]) << id;
}

TEST_F(TutorialTest, FallBacksDropSeveralStepsInOneFrame) {
    rt.create<o_menu_game>(0, 0, 0);
    struct Case {
        bool chat_open;
        double expected;
    };
    for (const Case& c : {Case{false, 4}, Case{true, 0}}) {
        SCOPED_TRACE(c.chat_open);
        tutorial_start(0);
        // Starting tutorial 0 puts it at step 18, so the step is overwritten after the start,
        // never before it.
        tutorial->current_step = 5;  // at the hack button
        bar->active_menu = 0;
        if (c.chat_open)
            open_chat();
        // One frame has to be enough for the whole fall: from 5 to 4 with no chat open, and from 5
        // down to 0 with one open.
        frames(1);
        EXPECT_EQ(tutorial->current_step, c.expected);
        if (chat)
            close_chat();
    }
}

TEST_F(TutorialTest, TheContinueStoryTutorialStaysAtItsWaitWhileAChatIsOpen) {
    tutorial_start(5);
    // On another tab the tutorial waits at step 3 however many frames pass; back on tab 0 a single
    // frame takes it to 13.
    bar->active_menu = 1;
    frames(3);
    EXPECT_EQ(tutorial->current_step, 3);
    bar->active_menu = 0;
    frames(1);
    EXPECT_EQ(tutorial->current_step, 13);
    open_chat("Jeremy - cons");
    frames(5);
    EXPECT_EQ(tutorial->current_step, 13);  // its fall-back to 3 comes straight back
    EXPECT_TRUE(tutorial_is_active(5));
}

TEST_F(TutorialTest, TheAddContactTutorialEndsWhenTheSheetOpens) {
    tutorial_start(2);
    // Moves forward take one step a frame: this tutorial starts at step 0, reaches 2 after the
    // first frame and 1 after the second. The numbers are names of steps, not their order.
    frames(1);
    EXPECT_EQ(tutorial->current_step, 2);
    frames(1);
    EXPECT_EQ(tutorial->current_step, 1);
    frames(3);
    EXPECT_TRUE(tutorial_is_active(2));
    rt.create<o_ui_add_contact>(0, 0, -1000);
    frames(1);
    EXPECT_FALSE(tutorial_is_active(2));
    EXPECT_EQ(saved(), noone);
}

TEST_F(TutorialTest, TheLinkTutorialsEndWhenTheChatCloses) {
    for (double id : {4.0, 7.0}) {
        SCOPED_TRACE(id);
        ASSERT_NE(open_chat_with_link(), nullptr);
        const double shown = still->scroll_draw;
        // Step 17 waits for the link word to come into view and step 16 points at it. Only the
        // drawn scroll is moved, which is enough to switch between the two.
        still->scroll_draw = -1000;  // the link word above the header
        tutorial_start(id);
        frames(3);
        EXPECT_EQ(tutorial->current_step, 17);
        still->scroll_draw = shown;
        frames(1);
        EXPECT_EQ(tutorial->current_step, 16);
        still->scroll_draw = -1000;  // scrolled away again
        frames(1);
        EXPECT_EQ(tutorial->current_step, 17);
        close_chat_with_link();
        frames(1);
        EXPECT_FALSE(tutorial_is_active(id));
    }
}

TEST_F(TutorialTest, TheLinkRingStandsWhereTheLinkWordIsNowInFramesThatAreNotDrawn) {
    // With drawing off, the ring's place cannot depend on anything a draw call would have worked
    // out.
    rt.set_draw_enabled(false);
    const o_chat_message* m = open_chat_with_link();
    ASSERT_NE(m, nullptr);
    tutorial_start(7);
    frames(2);
    ASSERT_EQ(tutorial->current_step, 16);
    // Without a window a character is 10 px and a line 20 px: "Tomas" spans 40 to 90 px of the text.
    const double word_x = 2 * still->padding_horizontal + still->avatar_size + still->margin_h + 65;
    const double border = still->bottom_border_begin;
    // Scrolls on both sides of the border, one of them at half a pixel, show that the ring moves
    // exactly with the feed and is not rounded.
    for (const double scroll : {border, border - 120, border + 50, border - 37.5}) {
        SCOPED_TRACE(scroll);
        still->scroll = still->scroll_draw = scroll;
        frames(1);
        const tutorial_point ring = tutorial_step_zone_link_info();
        EXPECT_DOUBLE_EQ(ring[0], word_x);
        EXPECT_DOUBLE_EQ(ring[1], scroll + still->margin_v + 2 + 10);
        const std::optional<chat_point> word = chat_link_word_now(*m);
        ASSERT_TRUE(word.has_value());
        EXPECT_EQ(ring, *word);
        EXPECT_EQ(tutorial->current_step, 16);
    }
    // Under the header the word takes no tap, and the ring leaves it.
    still->scroll_draw = still->bar_height - 40;
    frames(1);
    EXPECT_FALSE(chat_link_word_now(*m).has_value());
    EXPECT_EQ(tutorial_step_zone_link_info(), tutorial_zone_off_screen);
    EXPECT_EQ(tutorial->current_step, 17);
    close_chat_with_link();
}

TEST_F(TutorialTest, EachPartOfATriggerMessageStartsItsTutorialAgain) {
    open_chat("Vudi_Vuve");
    tutorial_chat_check("Vudi_Vuve", 1796);
    EXPECT_TRUE(tutorial_is_active(7));
    // Moved on by hand, so that a restart shows as a return to 17, the first step of tutorial 7.
    tutorial->current_step = 16;
    tutorial_chat_check("Vudi_Vuve", 1796);  // the message's next part: same node id
    EXPECT_EQ(tutorial->current_step, 17);
    struct Trigger {
        const char* tab;
        double id;
        double tutorial;
    };
    for (const Trigger& t :
         {Trigger{"Vudi_Vuve", 1824, 0}, Trigger{"Vudi_Vuve", 59, 7}, Trigger{"Sara_Richard", 60, 3}}) {
        // No tutorial is ended between these triggers: each one replaces the tutorial that is
        // running.
        tutorial_chat_check(t.tab, t.id);
        EXPECT_TRUE(tutorial_is_active(t.tutorial)) << t.tab << " " << t.id;
    }
    tutorial_done();
    // Ids that trigger in one chat are tried in another. Chat and id must match together, so
    // nothing starts.
    for (const Trigger& t :
         {Trigger{"Sara_Richard", 59, 0}, Trigger{"Vudi_Vuve", 60, 0}, Trigger{"general_chat", 1796, 0}})
        tutorial_chat_check(t.tab, t.id);
    EXPECT_EQ(tutorial->current_tutorial, nullptr);
}

TEST_F(TutorialTest, TheRingFadesInFifteenFramesAndOutAtTheOldPointOnAStepChange) {
    open_chat("Sara_Richard");
    tutorial_start(3);  // the contact button of the chat header
    // The first frame only takes up step 9; the fade needs the next fifteen, so the alpha is below
    // 1 after 15 frames in all and exactly 1 after 16.
    frames(1);
    EXPECT_EQ(tutorial->previous_step, 9);
    frames(14);
    EXPECT_LT(tutorial->red_ring_alpha, 1);
    frames(1);
    EXPECT_EQ(tutorial->red_ring_alpha, 1);

    auto* modal = rt.create<ModalScreen>(0, 0, 0);
    frames(14);
    EXPECT_GT(tutorial->red_ring_alpha, 0);
    frames(1);
    EXPECT_EQ(tutorial->red_ring_alpha, 0);
    rt.destroy(modal);
    frames(16);
    EXPECT_EQ(tutorial->red_ring_alpha, 1);

    rt.create<TestLinkInfo>(0, 0, -1000);  // the sheet it pointed to
    // The current step changes at once, but the drawn step stays at 9 until the ring is gone. That
    // is 1 + 13 frames still at the old point, and the fifteenth brings alpha 0 and step 10.
    frames(1);
    EXPECT_EQ(tutorial->current_step, 10);
    EXPECT_EQ(tutorial->drawn_step(), 9);  // fading out where it stood
    frames(13);
    EXPECT_EQ(tutorial->drawn_step(), 9);
    frames(1);
    EXPECT_EQ(tutorial->red_ring_alpha, 0);
    EXPECT_EQ(tutorial->drawn_step(), 10);
}

TEST_F(TutorialTest, ASavedIdThatNamesNoTutorialCountsAsNoneAndIsPutRight) {
    rt.destroy(tutorial);  // the game has one controller
    struct Case {
        const char* file;
        double running;
    };
    // An id past the end, a fraction, a text and a negative number all end as noone; 6 is a real
    // tutorial and resumes.
    for (const Case& c :
         {Case{R"({"interface_tutorial":99})", noone}, Case{R"({"interface_tutorial":2.5})", noone},
          Case{R"({"interface_tutorial":"x"})", noone}, Case{R"({"interface_tutorial":-7})", noone},
          Case{R"({"interface_tutorial":6})", 6}, Case{"{}", noone}}) {
        SCOPED_TRACE(c.file);
        put("tutorial", c.file);
        auto* started = rt.create<o_tutorial_controller>(0, 0, -1000);
        EXPECT_EQ(started->current_tutorial_id, c.running);
        // Bad ids are overwritten with noone in the file. An empty object is left without an
        // entry, so saved() gives its default 12345.
        EXPECT_EQ(saved(), c.running == noone && std::string(c.file) == "{}" ? 12345 : c.running);
        rt.destroy(started);
    }
}

// The continue-story ring stands on the strip where the strip is now, beside its label: its circle at
// the largest pulse stays clear of the label and on the screen.
TEST_F(TutorialTest, TheContinueStoryRingFollowsTheStripAndLeavesItsLabelFree) {
    auto* strip = rt.create<o_ui_continue_story>(0, 0, 0);
    for (const double y : {-40.0, 142.0, 230.0}) {
        // No frame runs after the move, so the ring's place must be read from the strip itself and
        // not from a stored copy.
        strip->y = y;
        const std::optional<StripLabelPlace> label = ui_continue_story_label_place();
        ASSERT_TRUE(label.has_value());
        const tutorial_point at = tutorial_step_zone_continue_story();
        EXPECT_DOUBLE_EQ(at[1], label->y) << y;
        // The circle's radius is 64 and its largest pulse 1.47, so it reaches 94.08 px to each
        // side of its centre. The small tolerance below lets it touch the screen's edge.
        EXPECT_GE(at[0] - 64 * 1.47, label->right) << y;
        EXPECT_LE(at[0] + 64 * 1.47, view_w + 1e-9) << y;
    }
    rt.destroy(strip);
    frames(1);
    EXPECT_EQ(tutorial_step_zone_continue_story(), tutorial_zone_off_screen);
}

TEST_F(TutorialTest, AbsentScreensMakeConditionsFalseAndZonesOffScreen) {
    // The fixture's bar is the only screen present, so destroying it leaves the conditions and
    // zones nothing to read.
    rt.destroy(bar);
    EXPECT_FALSE(tutorial_step_handler_chat_list());
    EXPECT_FALSE(tutorial_step_handler_internet());
    EXPECT_FALSE(tutorial_step_handler_hack_button());
    for (auto zone : {tutorial_step_zone_chat_list, tutorial_step_zone_internet, tutorial_step_zone_calls,
                      tutorial_step_zone_hack_button, tutorial_step_zone_first_level,
                      tutorial_step_zone_last_opened_level, tutorial_step_zone_chat_info,
                      tutorial_step_zone_continue_story})
        EXPECT_EQ(zone(), tutorial_zone_off_screen);
    tutorial_start(0);
    frames(3);  // no screens, no crash, no move
    // Step 18 is where tutorial 0 starts, so it has neither moved on nor ended.
    EXPECT_EQ(tutorial->current_step, 18);
}

}  // namespace
}  // namespace tolvane
