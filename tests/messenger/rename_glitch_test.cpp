// The rename glitch of "uknown" in "Jeremy - cons": its timeline in frames (zoom, length morph, rename,
// save and vibration), names of other lengths and scripts, the trigger, a history that already holds
// it, and the view put back when the chat closes mid-zoom.
#include <gtest/gtest.h>

#include "core/save_files.h"
#include "core/save_read.h"
#include "core/strings.h"
#include "messenger/messenger.h"
#include "narrative/story_engine_harness.h"
#include "services/services_globals.h"

namespace tolvane::testing {
namespace {

// Walks the text one character at a time: the lead byte gives the character's length, and each
// byte after it must have the form 10xxxxxx. Only this byte structure is checked, not whether the
// code point is assigned. An empty text is valid.
bool valid_utf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length is read from the lead byte's top bits: 0xD0, which opens many Cyrillic
        // letters, gives 6 when shifted by 5, so two bytes. A continuation byte in the lead's
        // place matches no row and gives 0.
        const std::size_t n = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // A length of 0 has to end the walk here, as adding it to i would loop forever. The second
        // half catches a character cut off at the end of the text before the loop below reads past
        // it.
        if (n == 0 || i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

class RenameGlitchTest : public StoryEngineTest {
  protected:
    // Starts the engine and opens Jeremy's chat with the names written straight into the effect,
    // so that a test can pick any pair. The old name goes into three fields, because the glitch
    // changes the shown ones while it runs. The list belongs to rt, so the reference is good only
    // until the list is destroyed or the engine stops.
    o_chat_message_list& jeremy(const std::string& before = "Unknown",
                                const std::string& after = "Subconscious") {
        start();
        list = rt->create<o_chat_message_list>(0, 0, -1);
        list->current_tab_name = "Jeremy - cons";
        chat_rename_effect& e = list->rename_effect;
        e.jeremy_name_before_glitch = e.jeremy_name_glitch_current = e.jeremy_name_glitch = before;
        e.jeremy_name_after_glitch = after;
        return *list;
    }
    // The message number and its part travel separately: push(44, 4) is part 4 of message 44, the
    // one that sets off the effect.
    void push(double id, int part) {
        chat_message_record r;
        r.id = id;
        r.sub_index = part;
        r.character = "uknown";
        r.text = "...";
        r.alpha = 1;
        chat_message_push(r);
    }
    bool renamed_in_save() { return save_read(save_key_is_unknown_changed_name, false); }
    o_chat_message_list* list = nullptr;
};

TEST_F(RenameGlitchTest, TheTimelineZoomsRenamesAtFrame318AndZoomsBack) {
    o_chat_message_list& l = jeremy();
    // The counter is global and may already hold counts from elsewhere, so the test compares it
    // with its value before the push.
    const int vibrations = vibration_long_count;
    push(44, 4);
    const chat_rename_effect& e = l.rename_effect;
    ASSERT_TRUE(e.is_zoom_running);
    EXPECT_TRUE(is_ui_transition_in_progress());
    int renamed_at = -1;
    for (int f = 1; f <= 620; ++f) {
        frames(1);
        // Only the first frame that shows the new name is kept; the -1 also makes the check below
        // fail if the rename never happens.
        if (renamed_at < 0 && e.is_jeremy_renamed)
            renamed_at = f;
        if (f == 60) {
            EXPECT_NEAR(e.rename_zoom_scale, 1, 1e-6);
        } else if (f == 150) {
            // At full zoom the view covers 1/1.7 of its normal width, so a smaller view means a
            // larger picture.
            EXPECT_NEAR(e.rename_zoom_scale, 1.7, 1e-6);
            EXPECT_NEAR(rt->view.width, view_w / 1.7, 1e-6);
        } else if (f == 317) {
            // The last frame before the switch: the save must not hold the rename before the
            // screen shows it.
            EXPECT_FALSE(renamed_in_save());
        }
    }
    EXPECT_EQ(renamed_at, 318);
    EXPECT_TRUE(renamed_in_save());
    EXPECT_EQ(vibration_long_count, vibrations + 1);
    EXPECT_EQ(e.jeremy_name_glitch_current, "Subconscious");
    EXPECT_FALSE(e.is_glitch_running);
    EXPECT_FALSE(e.is_zoom_running);
    EXPECT_FALSE(is_ui_transition_in_progress());
    EXPECT_EQ(rt->view.width, view_w);
    EXPECT_EQ(rt->view.x, 0);
    // Saved once, it never runs again.
    push(45, 2);
    EXPECT_FALSE(e.is_zoom_running);
}

TEST_F(RenameGlitchTest, TheLengthMorphsTowardsTheNewNameBeforeTheSwitch) {
    struct Case {
        const char* before;
        const char* after;
    };
    // The pairs cover a name that grows (7 to 12 characters) and one that shrinks (16 to 3), then
    // Cyrillic and a ß, where bytes and characters differ in number.
    const Case cases[] = {{"Unknown", "Subconscious"},
                          {"Somebody unknown", "Sub"},
                          {"Неизвестный", "Подсознание!!"},
                          {"Unbekannter Teilnehmer", "Unterbewußtsein"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        o_chat_message_list& l = jeremy(c.before, c.after);
        push(44, 4);
        const chat_rename_effect& e = l.rename_effect;
        const std::size_t old_length = utf8_length(c.before);
        const std::size_t new_length = utf8_length(c.after);
        // Just before the switch (p a little under 0.5, frame 317) the length is nearly the new one.
        frames(316);
        const std::size_t now = utf8_length(e.jeremy_name_glitch_current);
        if (new_length > old_length) {
            // The filler that lengthens a growing name ends in a one-byte letter, so looking at
            // the last byte alone is enough, even after Cyrillic text.
            EXPECT_EQ(e.jeremy_name_glitch_current.substr(e.jeremy_name_glitch_current.size() - 1), "A");
        }
        // The allowed gap is a tenth of the whole change plus one character: from 7 to 12 it is
        // 1.5, so 11 to 13 characters pass. The casts keep the unsigned subtraction from wrapping
        // when the name is still shorter than its goal.
        EXPECT_LE(std::abs(static_cast<double>(now) - static_cast<double>(new_length)),
                  std::abs(static_cast<double>(old_length) - static_cast<double>(new_length)) * 0.1 + 1);
        for (int f = 0; f < 300; ++f) {
            frames(1);
            // Cutting or swapping by bytes could split a character for a single frame, so both
            // strings are checked in each frame across the switch.
            ASSERT_TRUE(valid_utf8(e.jeremy_name_glitch)) << f;
            ASSERT_TRUE(valid_utf8(e.jeremy_name_glitch_current)) << f;
        }
        EXPECT_EQ(e.jeremy_name_glitch, c.after);
        // The rename is now in the save and would keep the effect from starting for the next pair,
        // so the engine stops and the save folder is emptied.
        stop();
        for (const auto& entry : std::filesystem::directory_iterator(save_dir))
            std::filesystem::remove_all(entry.path());
    }
}

// The refused pushes come first: once the zoom runs, its flag stays set and could no longer show
// that a push was ignored.
TEST_F(RenameGlitchTest, OnlyALivePartOfJeremysChatTriggers) {
    o_chat_message_list& l = jeremy();
    push(44, 3);
    EXPECT_FALSE(l.rename_effect.is_zoom_running);
    l.current_tab_name = "Sara_Richard";
    push(44, 4);
    EXPECT_FALSE(l.rename_effect.is_zoom_running);
    l.current_tab_name = "Jeremy - cons";
    push(44, 4);
    EXPECT_TRUE(l.rename_effect.is_zoom_running);
}

TEST_F(RenameGlitchTest, AHistoryHoldingTheTriggerSavesTheRenameWithoutTheEffect) {
    start();
    // 44.02 stands for a single part of message 44 and does not count, while the plain 44 in the
    // last call does. The calls that must save nothing go first, since the saved flag is not reset
    // between them.
    chat_jeremy_rename_settle_from_history("Jeremy - cons", {1, 3, 43, 44.02});
    EXPECT_FALSE(renamed_in_save());
    chat_jeremy_rename_settle_from_history("Sara_Richard", {44});
    EXPECT_FALSE(renamed_in_save());
    chat_jeremy_rename_settle_from_history("Jeremy - cons", {43, 44});
    EXPECT_TRUE(renamed_in_save());
}

TEST_F(RenameGlitchTest, ClosingTheChatMidZoomPutsTheViewBack) {
    o_chat_message_list& l = jeremy();
    push(44, 4);
    // Frame 200 lies after the zoom reaches 1.7 and before the rename at 318, so the view is still
    // narrowed when the list goes. The effect lives inside the list, hence the checks afterwards
    // read only the runtime.
    frames(200);
    ASSERT_GT(l.rename_effect.rename_zoom_scale, 1.5);
    rt->destroy(&l);
    frames(1);
    EXPECT_EQ(rt->view.width, view_w);
    EXPECT_EQ(rt->view.height, view_h);
    EXPECT_FALSE(is_ui_transition_in_progress());
}

}  // namespace
}  // namespace tolvane::testing
