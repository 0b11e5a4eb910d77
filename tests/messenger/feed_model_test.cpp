// The feed model: which records open a new sender group, what a message takes from its record, and
// that closing the chat leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "messenger/messenger.h"

namespace tolvane::testing {
namespace {

// The id doubles as the text's number, cut to a whole one, so id 12 gives "text 12". The default
// alpha of 1 makes a record of the history, shown at once; a test passes 0 for a live one that
// fades in.
chat_message_record record_of(std::string character, double id, double alpha = 1) {
    chat_message_record r;
    r.character = std::move(character);
    r.id = id;
    r.text = "text " + std::to_string(static_cast<int>(id));
    r.alpha = alpha;
    r.width = 100;
    r.height = 60;
    return r;
}

// Holds a runtime with an open chat and no window. The tests push records through the nrs_
// functions, which take no list argument, and then read the groups back or count the runtime's
// instances.
class FeedModelTest : public ::testing::Test {
  protected:
    // The runtime comes first because the input and the tweener are built on it. The list comes
    // last and stands for the open chat, without which a push returns null.
    void SetUp() override {
        rt = std::make_unique<engine::Runtime>();
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        list = rt->create<o_chat_message_list>(0, 0, -1);
    }
    // Reverse order of SetUp: the tweener and the input were given a reference to the runtime, so
    // they must go before it.
    void TearDown() override {
        tweener.reset();
        input.reset();
        rt.reset();
    }
    // The feed as the character of each group and the count of its messages.
    std::vector<std::pair<std::string, std::size_t>> shape() {
        std::vector<std::pair<std::string, std::size_t>> out;
        for (o_chat_message_group* g : nrs_groups())
            out.emplace_back(g->character, nrs_group_messages(*g).size());
        return out;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    // Not owned here: the runtime creates and destroys it, so the pointer must not be used once a
    // test has destroyed the list.
    o_chat_message_list* list = nullptr;
};

using Shape = std::vector<std::pair<std::string, std::size_t>>;

struct GroupCase {
    const char* name;
    // Each push: sender, flashback, force_new_group.
    struct Push {
        const char* character;
        bool is_memory;
        bool force;
    };
    std::vector<Push> pushes;
    // Groups in feed order, as shape() returns them: two Bill entries in a row mean a split, a
    // single {"Bill", 2} means the second message joined.
    Shape expected;
    bool last_group_is_memory;
};

TEST_F(FeedModelTest, GroupsFollowTheSenderAndTheForcedSplitOnly) {
    const std::vector<GroupCase> cases = {
        {"first record", {{"Bill", false, false}}, {{"Bill", 1}}, false},
        {"same sender", {{"Bill", false, false}, {"Bill", false, false}}, {{"Bill", 2}}, false},
        {"other sender",
         {{"Bill", false, false}, {"Player", false, false}},
         {{"Bill", 1}, {"Player", 1}},
         false},
        // A flashback line of the group's sender joins it, and the group keeps its first message's flag.
        {"flashback of the same sender",
         {{"Bill", false, false}, {"Bill", true, false}},
         {{"Bill", 2}},
         false},
        {"flashback first", {{"Bill", true, false}, {"Bill", false, false}}, {{"Bill", 2}}, true},
        {"force_new_group",
         {{"Bill", false, false}, {"Bill", false, true}},
         {{"Bill", 1}, {"Bill", 1}},
         false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture. Without this, Bill's message from the first case would
        // still be there when the second starts, and the counts would add up.
        nrs_clean_memory();
        double id = 1;
        for (const GroupCase::Push& p : c.pushes) {
            chat_message_record r = record_of(p.character, id++);
            r.is_memory = p.is_memory;
            ASSERT_NE(nrs_chat_push_message(r, p.force), nullptr);
        }
        EXPECT_EQ(shape(), c.expected);
        ASSERT_NE(nrs_last_group(), nullptr);
        EXPECT_EQ(nrs_last_group()->is_memory, c.last_group_is_memory);
    }
}

// Each of the first three rows also sets a flag of lower rank, so the row fails if the order of
// the checks changes: file with photo is a file, photo with video is a photo, video with a system
// line is a video.
TEST_F(FeedModelTest, MessageTypeIsFileThenPhotoThenVideoThenSystemLine) {
    struct TypeCase {
        bool is_file, is_photo, is_video, is_group;
        int expected;
    };
    const std::vector<TypeCase> cases = {
        {true, true, false, false, chat_message_type_file},
        {false, true, true, false, chat_message_type_photo},
        {false, false, true, true, chat_message_type_video},
        {false, false, false, true, chat_message_type_system},
        {false, false, false, false, chat_message_type_text},
    };
    for (const TypeCase& c : cases) {
        chat_message_record r = record_of("Bill", 7);
        r.is_file = c.is_file;
        r.is_photo = c.is_photo;
        r.is_video = c.is_video;
        r.is_group = c.is_group;
        // Set on every row, whatever its type, to show that the message drops what does not fit:
        // the size stays with files, and the super flag with messages whose type came out as
        // video. The photo row has is_video set too and still loses it.
        r.file_size = "2.4 MB";
        r.is_super_video = true;
        o_chat_message* m = nrs_chat_push_message(r);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type, c.expected);
        EXPECT_EQ(m->file_size, c.is_file ? "2.4 MB" : "");
        EXPECT_EQ(m->is_super_video, c.expected == chat_message_type_video);
    }
    // A group made around a system line is a system-line group.
    nrs_clean_memory();
    // The feed has just been emptied, so this notice is the first message of its group rather than
    // one more in a group left by the rows above.
    chat_message_record notice = record_of("Bill", 8);
    notice.is_group = true;
    nrs_chat_push_message(notice);
    EXPECT_TRUE(nrs_last_group()->is_group);
}

TEST_F(FeedModelTest, MessageTakesItsRecordAndPointsBackToIt) {
    chat_message_record r = record_of("Bill", 12);
    r.sub_index = 2;
    r.relationship = -1;
    r.link_arr = {{"Tomas", 1, "tomas"}};
    r.is_has_link = true;
    o_chat_message* m = nrs_chat_push_message(r);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sub_ID, 2);
    // The part number counts as hundredths: 12 + 2 / 100 = 12.02.
    EXPECT_DOUBLE_EQ(m->full_id(), 12.02);
    EXPECT_EQ(m->relationship, -1);
    EXPECT_EQ(m->link_text_arr, r.link_arr);
    // The link back: the record kept in the message carries the id of the instance made from it.
    EXPECT_EQ(m->record.instance, m->id());
    EXPECT_EQ(m->record.text, "text 12");

    // Without "sub_index" the part number is 0 and the full id is the node's.
    o_chat_message* whole = nrs_chat_push_message(record_of("Bill", 13));
    EXPECT_EQ(whole->sub_ID, 0);
    EXPECT_DOUBLE_EQ(whole->full_id(), 13);
}

TEST_F(FeedModelTest, PlayersMessageStartsWithItsStatusFieldsAndTheClockTime) {
    // The time is a count of days, so .5 is noon, 8.0 / 24 adds eight hours and 7.0 / 1440 seven
    // minutes.
    engine::clock_set_fixed(45726.5 + 8.0 / 24 + 7.0 / 1440);  // 20:07
    o_chat_message* mine = nrs_chat_push_message(record_of("Player", 1));
    o_chat_message* theirs = nrs_chat_push_message(record_of("Bill", 2));
    // The clock is shared by the whole process, so it is put back before the checks. The message
    // keeps the time as text from its push, so the checks still see 20:07.
    engine::clock_use_system();
    EXPECT_EQ(mine->time, "20:07");
    EXPECT_EQ(mine->status, 0);
    EXPECT_EQ(mine->status_room, 0);
    EXPECT_EQ(mine->status_scale, 1);
    EXPECT_EQ(theirs->time, "");
    // Two senders make two groups, the player's first because it was pushed first.
    EXPECT_TRUE(nrs_groups().front()->is_player);
    EXPECT_FALSE(nrs_groups().back()->is_player);
}

// The record's alpha decides: 0 starts a tween on bubble_alpha, 1 leaves the bubble opaque with no
// tween at all.
TEST_F(FeedModelTest, LiveRecordFadesInOver32HundredthsAndHistoryShowsAtOnce) {
    o_chat_message* live = nrs_chat_push_message(record_of("Bill", 1, 0));
    o_chat_message* history = nrs_chat_push_message(record_of("Bill", 2, 1));
    EXPECT_NE(live->alpha_tween, engine::no_tween);
    EXPECT_EQ(history->alpha_tween, engine::no_tween);
    EXPECT_EQ(history->bubble_alpha, 1);
    // 0.32 s is 19.2 frames: still short of 1 after 19, opaque after 20.
    for (int i = 0; i < 19; ++i)
        rt->step_frame();
    EXPECT_LT(live->bubble_alpha, 1);
    // After 19 of 19.2 frames the fade is nearly done. The lower bound catches a bubble that stays
    // dark and jumps to 1 at the end.
    EXPECT_GT(live->bubble_alpha, 0.9);
    // The twentieth step passes the end of the fade, and the value must stop at exactly 1 instead
    // of overshooting.
    rt->step_frame();
    EXPECT_DOUBLE_EQ(live->bubble_alpha, 1);
}

// Odd ids go to Bill and even ones to the player, so no neighbours share a sender and five
// messages make five groups.
TEST_F(FeedModelTest, CleaningTheFeedLeavesNoGroupMessageOrFlight) {
    for (int i = 1; i <= 5; ++i)
        nrs_chat_push_message(record_of(i % 2 ? "Bill" : "Player", i));
    EXPECT_EQ(rt->count<o_chat_message>(), 5);
    EXPECT_EQ(rt->count<o_chat_message_group>(), 5);
    // Two answers still flying toward their bubbles.
    for (int i = 0; i < 2; ++i)
        rt->create<o_chat_player_sended_message>(0, 0, -1);
    // Also has to remove the two flights, which were created directly in the runtime and never
    // pushed to the feed. The list itself stays, so the push below still works.
    nrs_clean_memory();
    EXPECT_EQ(rt->count<o_chat_message>(), 0);
    EXPECT_EQ(rt->count<o_chat_message_group>(), 0);
    EXPECT_EQ(rt->count<o_chat_player_sended_message>(), 0);
    EXPECT_TRUE(nrs_groups().empty());
    EXPECT_EQ(nrs_last_message(), nullptr);

    // Destroying the chat screen frees its feed too.
    nrs_chat_push_message(record_of("Bill", 9));
    rt->destroy(list);
    // Counted with no frame stepped in between: the feed goes within the destroy call.
    EXPECT_EQ(rt->count<o_chat_message>(), 0);
    EXPECT_EQ(rt->count<o_chat_message_group>(), 0);
}

TEST_F(FeedModelTest, NothingIsPushedWithoutAnOpenChat) {
    // Closes the chat that SetUp opened.
    rt->destroy(list);
    EXPECT_EQ(nrs_chat_push_message(record_of("Bill", 1)), nullptr);
    // A refused push must not leave a message instance behind that belongs to no group.
    EXPECT_EQ(rt->count<o_chat_message>(), 0);
}

}  // namespace
}  // namespace tolvane::testing
