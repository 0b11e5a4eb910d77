// The add-contact sheet on the story engine's fixture plot, with the game's own encounter table: the
// keypad's keys and their limits, the search as text against the encounters' numbers, the scan that
// fades its status line only when the stage changes, the result row's tap and the add of the chat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/pub_sub.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/narrative_globals.h"
#include "narrative/story_engine_harness.h"
#include "services/services_globals.h"
#include "support/chat_checks.h"

namespace tolvane::testing {
namespace {

// Notes the values of every event_add_contact delivered to it.
struct AddContactProbe : engine::Instance {
    // pub_sub_vars is copied at the moment of delivery, one entry for each event, so the length of
    // the list also tells how often the event came.
    void on_user_event(int number) override {
        if (number == pub_sub_user_event)
            heard.push_back(pub_sub_vars);
    }
    std::vector<Value> heard;
};

// Each test calls begin() itself and then creates the sheets it needs. SetUp only registers the
// scripts and writes the save; the game starts in begin(), so a test can still replace the save in
// between.
class AddContactTest : public StoryEngineTest {
  protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        add_contact_scripts_register();
        put("chat.kestel_save", R"({"current_player":2})");
    }
    // Without an argument no encounter is active and a new sheet waits for input; with an index
    // the sheet fills in that encounter's number and searches at once.
    void begin(double encounter = noone) {
        start();
        // The phone's port is smaller than the view, as on the headless runner.
        rt->port = {420, 750};
        // The view keeps its full size while the port is 420 by 750, so view units have to be
        // scaled before they can be tapped. The rects from contact_key_rect and
        // contact_result_rect are already in port units.
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        dc->add_character_active_encounter_index = encounter;
        frames(2);
        // Cleared last, so the tests count only the taps that follow the start-up.
        vibration_tap_count = 0;
    }
    o_ui_add_contact* open_sheet() {
        o_ui_add_contact* sheet = ui_add_contact_create();
        // The keys have no box until the sheet has finished sliding in, so the helper waits for
        // that, within a limit.
        EXPECT_TRUE(run_until([&] { return sheet->is_open(); }, 120));
        return sheet;
    }
    void tap_port(double x, double y) {
        // Press and release are each followed by a step, so that the game sees them in different
        // frames.
        input->press(x, y);
        step();
        input->release(x, y);
        step();
    }
    void tap_key(int key) {
        const ContactRect r = contact_key_rect(key);
        ASSERT_GT(r.w, 0) << key;
        tap_port(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Runs the scan to its end; false when it has not ended within the limit.
    bool scan(const o_ui_add_contact* sheet, int limit = 3000) {
        return run_until([&] { return sheet->search_stage != o_ui_add_contact::stage_searching; }, limit);
    }
    Value rows_of_save() { return saved("plot"); }
    void type(o_ui_add_contact& sheet, const std::string& digits) {
        for (const char c : digits)
            contact_add_num(sheet, c - '0');
    }
};

TEST_F(AddContactTest, TheKeysTypeInTheirOrderRefuseASeventhDigitAndDeleteUntilEmpty) {
    begin();
    o_ui_add_contact* sheet = open_sheet();
    EXPECT_EQ(sheet->input_contact_id, "");
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_idle) << "no encounter: nothing is searched";
    // Key positions are not digits: 0 to 4 type 1 to 5, 6 to 9 type their own number and 10 types
    // 0.
    for (int key = 0; key < 5; ++key)
        tap_key(key);
    EXPECT_EQ(sheet->input_contact_id, "12345");
    tap_key(contact_key_delete);
    EXPECT_EQ(sheet->input_contact_id, "1234");
    tap_key(6);
    tap_key(7);
    EXPECT_EQ(sheet->input_contact_id, "123467");
    tap_key(8);
    EXPECT_EQ(sheet->input_contact_id, "123467") << "a seventh digit is refused";
    EXPECT_FALSE(contact_add_num(*sheet, 9));
    for (int i = 0; i < 6; ++i)
        tap_key(contact_key_delete);
    EXPECT_EQ(sheet->input_contact_id, "");
    // The six deletes have emptied the field, so one more has nothing to remove and answers false.
    EXPECT_FALSE(contact_del_num(*sheet));
    tap_key(9);
    tap_key(10);
    EXPECT_EQ(sheet->input_contact_id, "90");
    // Two digits are enough to start a scan; a number that is too short fails only at its end.
    tap_key(contact_key_search);
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_searching);
    EXPECT_FALSE(sheet->is_closing()) << "the keypad lies below the sheet's dismissal band";
}

TEST_F(AddContactTest, ANumberIsFoundOnlyWhenAllSixDigitsMatchAnEncounter) {
    struct Case {
        const char* typed;
        int stage;
        std::optional<contact_search_result> result;
        const char* status;
    };
    // "10088" is the beginning of a number that exists, which shows that a prefix does not match.
    const Case cases[] = {
        {"100888", o_ui_add_contact::stage_found, contact_search_result{"oliver", 1},
         "%add_contact_find_success%"},
        {"314876", o_ui_add_contact::stage_found, contact_search_result{"missis_fisher", 2},
         "%add_contact_find_success%"},
        {"10088", o_ui_add_contact::stage_not_found, std::nullopt, "%add_contact_find_failed%"},
        {"000000", o_ui_add_contact::stage_not_found, std::nullopt, "%add_contact_find_failed%"},
    };
    begin();
    for (const Case& c : cases) {
        o_ui_add_contact* sheet = open_sheet();
        type(*sheet, c.typed);
        const int taps = vibration_tap_count;
        rt->perform_user_event(sheet->id(), o_ui_add_contact::user_event_search);
        ASSERT_TRUE(scan(sheet)) << c.typed;
        // The outcome is set before the status line has changed to it: fading out and in takes 0.3
        // s each, 36 frames together, and 40 cover that.
        frames(40);
        EXPECT_EQ(sheet->search_stage, c.stage) << c.typed;
        EXPECT_EQ(sheet->search_result, c.result) << c.typed;
        EXPECT_EQ(sheet->status_string, language_interface_get_string(c.status)) << c.typed;
        EXPECT_EQ(sheet->status_opacity(), 1) << c.typed;
        EXPECT_EQ(vibration_tap_count, taps + 1) << c.typed;
        rt->destroy(sheet);
        step();
    }
}

TEST_F(AddContactTest, SearchingAnEmptyFieldStartsNoScan) {
    begin();
    o_ui_add_contact* sheet = open_sheet();
    tap_key(contact_key_search);
    // Long enough to show a scan that did start: after 36 frames of fading at most 15 frames pass
    // per percent, so about ten percent would be counted by then.
    frames(200);
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_idle);
    EXPECT_EQ(sheet->search_percent, 0);
    EXPECT_EQ(sheet->status_string, "");
    EXPECT_EQ(vibration_tap_count, 0);
}

TEST_F(AddContactTest, TheFirstEncounterInTableOrderWinsAndUnnumberedOnesArePassedOver) {
    begin();
    EXPECT_EQ(contact_find("100888"), (contact_search_result{"oliver", 1}));
    // This encounter takes its number from the variable and stands before oliver in the table, so
    // it wins once both share 100888. Erasing the variable leaves it without a number, and the
    // search passes it over.
    variables_map["may_mother"] = "100888";
    EXPECT_EQ(contact_find("100888"), (contact_search_result{"Mrs_May_Sara", 1}));
    variables_map.erase("may_mother");
    variables_map["hanna_mother"] = "100888";
    EXPECT_EQ(contact_find("100888"), (contact_search_result{"Mother_Hanna_Sara", 1}));
    EXPECT_EQ(contact_find("751850"), std::nullopt) << "the variable is gone from the map";
    // An encounter without a number must not match an empty text.
    EXPECT_EQ(contact_find(""), std::nullopt);
}

// Fading at every percent would hold each of the hundred steps for 0.6 s.
TEST_F(AddContactTest, TheStatusLineFadesOnceWhenTheScanBeginsAndCountsInPlace) {
    begin();
    o_ui_add_contact* sheet = open_sheet();
    ASSERT_EQ(sheet->status_opacity(), 1);
    type(*sheet, "100888");
    rt->perform_user_event(sheet->id(), o_ui_add_contact::user_event_search);
    int frames_run = 0;
    double last_percent = 0;
    bool shown = false;
    std::vector<std::string> texts;
    while (sheet->search_stage == o_ui_add_contact::stage_searching && frames_run < 3000) {
        step();
        ++frames_run;
        // The percent may rise by one per change and only while the line is fully visible, so no
        // step is skipped or hidden in a fade.
        if (sheet->search_percent != last_percent) {
            EXPECT_EQ(sheet->status_opacity(), 1) << "the scan advanced during a fade at " << last_percent;
            EXPECT_EQ(sheet->search_percent, last_percent + 1);
            last_percent = sheet->search_percent;
        }
        // Uses the value of shown from the frame before. Once the searching line has been fully
        // visible it has to stay so; the stage test leaves out the frame in which the result
        // arrives and a new fade may begin.
        if (shown && sheet->search_stage == o_ui_add_contact::stage_searching) {
            EXPECT_EQ(sheet->status_opacity(), 1) << "the line faded again at " << last_percent;
        }
        shown = shown ||
                (sheet->status_stage == o_ui_add_contact::stage_searching && sheet->status_opacity() == 1);
        if (sheet->status_stage == o_ui_add_contact::stage_searching &&
            (texts.empty() || texts.back() != sheet->status_string))
            texts.push_back(sheet->status_string);
    }
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_found);
    // 0.3 s out and 0.3 s in, then a hundred delays of 1 to 15 frames.
    EXPECT_GE(frames_run, 36 + 100);
    // The upper bound is 36 + 1500 + 2 = 1538 frames, two of them slack, and well under the loop's
    // own limit of 3000.
    EXPECT_LE(frames_run, 36 + 100 * 15 + 2);
    ASSERT_GE(texts.size(), 2u);
    const std::string searching = language_interface_get_string("%add_contact_find_process%");
    EXPECT_EQ(texts.front(), searching + " 0%");
    EXPECT_EQ(texts.back(), searching + " 99%");
}

TEST_F(AddContactTest, ADigitTypedDuringTheScanIsSearchedAndAfterTheResultStartsAFreshNumber) {
    begin();
    o_ui_add_contact* sheet = open_sheet();
    type(*sheet, "10088");
    tap_key(contact_key_search);
    // Past the 36 frames of fading but well before the earliest end at 136, so the digit falls
    // into the running scan.
    frames(60);
    ASSERT_EQ(sheet->search_stage, o_ui_add_contact::stage_searching);
    tap_key(8);
    EXPECT_EQ(sheet->input_contact_id, "100888") << "typing during the scan keeps the number";
    ASSERT_TRUE(scan(sheet));
    EXPECT_EQ(sheet->search_result, (contact_search_result{"oliver", 1}));

    // Key 4 types 5. With a result in place the first digit replaces the old number and clears
    // is_make_search; the next one is appended again.
    tap_key(4);
    EXPECT_EQ(sheet->input_contact_id, "5");
    EXPECT_FALSE(sheet->is_make_search);
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_found) << "the result stays until the next search";
    EXPECT_TRUE(sheet->search_result.has_value());
    tap_key(3);
    EXPECT_EQ(sheet->input_contact_id, "54");
}

TEST_F(AddContactTest, OpeningDuringAnEncounterFillsItsNumberAndScansWithNoKeyPressed) {
    begin(3);
    // Created without open_sheet, because the number and the scan have to be there at once, before
    // the sheet has slid in.
    o_ui_add_contact* sheet = ui_add_contact_create();
    EXPECT_EQ(sheet->input_contact_id, "100888");
    EXPECT_EQ(sheet->search_stage, o_ui_add_contact::stage_searching);
    EXPECT_TRUE(sheet->is_make_search);
    ASSERT_TRUE(scan(sheet));
    EXPECT_EQ(sheet->search_result, (contact_search_result{"oliver", 1}));
}

TEST_F(AddContactTest, AFoundContactTakesATapOnceFullyShownAndOpensItsNewChat) {
    begin(3);
    auto* probe = rt->create<AddContactProbe>(0, 0, 0);
    // Subscribing names no instance, so it has to run with the probe as the current one.
    rt->with_instance(probe->id(),
                      [&](engine::Instance&) { pub_sub_subscribe(pub_sub_controller()->event_add_contact); });
    o_ui_add_contact* sheet = ui_add_contact_create();
    // Kept because the tap may destroy the sheet; the check after it asks for the id first and
    // touches the pointer only while the instance exists.
    const engine::InstanceId id = sheet->id();
    ASSERT_TRUE(scan(sheet));
    EXPECT_EQ(contact_result_rect().w, 0) << "the row is still fading in";
    ASSERT_TRUE(run_until([&] { return sheet->result_opacity() >= 1; }, 60));
    const ContactRect row = contact_result_rect();
    ASSERT_GT(row.w, 0);
    EXPECT_EQ(row.w, 420);

    tap_port(row.x + row.w / 2, row.y + row.h / 2);
    EXPECT_TRUE(!rt->exists(id) || sheet->is_closing());
    EXPECT_EQ(contact_result_rect().w, 0);
    const Value plot = rows_of_save();
    ASSERT_TRUE(plot.is_array());
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot[0]["tab"], "oliver");
    EXPECT_EQ(plot[0]["track"], -1);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0], Value::array({"oliver"}));
    ASSERT_NE(chat_message_list(), nullptr);
    EXPECT_EQ(chat_message_list()->current_tab_name, "oliver");
}

// The player on the chats tab adds a contact while another chat's next line is due in a few seconds
// (as when the number is typed from memory before the line that gives it has landed): the line is
// still delivered to its chat, so the story skips nothing.
TEST_F(AddContactTest, AContactAddedWhileAnotherChatsLineIsPendingSkipsNothing) {
    begin();
    chat_set_pending_chat("Sara_Richard", 58);
    ASSERT_TRUE(contact_add_contact(contact_search_result{"oliver", 1}));
    EXPECT_EQ(chat_message_list()->current_tab_name, "oliver");
    // Opening oliver must not replace the pending line, neither in memory nor in the save, or
    // Sara_Richard would not get node 58.
    EXPECT_EQ(dc->new_pending_chat, (message_ref{"Sara_Richard", 58}));
    EXPECT_EQ(saved("pending_chat"), Value::array({"Sara_Richard", 58}));
    // The saved track becomes the negative node id, -58, once the line is delivered.
    ASSERT_TRUE(run_until([&] { return saved_chat_track("Sara_Richard") == -58; }, 600));
    EXPECT_TRUE(dc->new_pending_chat.is_none());
    EXPECT_EQ(rows_of_save()[1]["tab"], "oliver");  // the line's chat moved to the top
}

TEST_F(AddContactTest, AContactAlreadyAddedShowsItsRowButTakesNoTap) {
    put("chat.kestel_save",
        R"({"current_player":2,"plot":[{"tab":"oliver","track":6,"last_message_time":46000.4,"messages":[1]}]})");
    begin();
    o_ui_add_contact* sheet = open_sheet();
    type(*sheet, "100888");
    tap_key(contact_key_search);
    ASSERT_TRUE(scan(sheet));
    frames(30);
    EXPECT_TRUE(sheet->is_contact_exist);
    EXPECT_EQ(sheet->result_opacity(), 1);
    EXPECT_EQ(contact_result_rect().w, 0);
    // contact_result_rect gives no box for an added contact, so the tap is aimed with
    // contact_result_box, whose view units are scaled to the port: the centre times 420 / view_w
    // and 750 / view_h.
    const ContactRect row = contact_result_box(*sheet);
    tap_port((row.x + row.w / 2) * 420 / view_w, (row.y + row.h / 2) * 750 / view_h);
    EXPECT_FALSE(sheet->is_closing());
    EXPECT_FALSE(sheet->is_contact_click);
    EXPECT_EQ(rows_of_save()[0]["track"], 6);
}

TEST_F(AddContactTest, AnAddWithoutAResultOrWithoutAChatToOpenIsLoggedAndLeavesTheSheet) {
    struct Case {
        std::optional<contact_search_result> result;
        const char* error;
    };
    const Case cases[] = {{std::nullopt, "search_result is unknown"},
                          {contact_search_result{"nowhere", 1}, "nowhere"}};
    begin();
    for (const auto& [result, error] : cases) {
        o_ui_add_contact* sheet = open_sheet();
        // The result and the stage are planted, so that the add meets these two states without
        // going through a search.
        sheet->search_result = result;
        sheet->search_stage = o_ui_add_contact::stage_found;
        rt->perform_user_event(sheet->id(), o_ui_add_contact::user_event_add);
        EXPECT_FALSE(sheet->is_closing());
        EXPECT_FALSE(contact_add_contact(result));
        EXPECT_TRUE(has_error_with(error)) << error;
        EXPECT_TRUE(is_undefined(saved("plot")));
        EXPECT_EQ(chat_message_list(), nullptr);
        rt->destroy(sheet);
        step();
    }
}

TEST_F(AddContactTest, TheBotsBoxesNeedAnOpenSheet) {
    begin();
    EXPECT_EQ(contact_key_rect(0).w, 0);
    o_ui_add_contact* sheet = ui_add_contact_create();
    frames(10);
    EXPECT_EQ(contact_key_rect(0).w, 0) << "keys take no tap while the sheet slides";
    ASSERT_TRUE(run_until([&] { return sheet->is_open(); }, 120));
    // One below the first key and one past the last: an index out of range gives an empty box.
    EXPECT_EQ(contact_key_rect(-1).w, 0);
    EXPECT_EQ(contact_key_rect(contact_key_count).w, 0);
    EXPECT_EQ(contact_result_rect().w, 0);
    // Every key lies inside the sheet, below its band and apart from the others.
    const double top = sheet->top() * 750 / view_h;
    for (int key = 0; key < contact_key_count; ++key) {
        const ContactRect r = contact_key_rect(key);
        EXPECT_GT(r.y, top + 100 * 750.0 / view_h) << key;
        EXPECT_LE(r.x + r.w, 420) << key;
        EXPECT_LE(r.y + r.h, 750) << key;
        for (int other = 0; other < key; ++other) {
            const ContactRect o = contact_key_rect(other);
            // Two boxes are apart when one lies wholly to the right, left, below or above the
            // other; shared edges are allowed.
            EXPECT_TRUE(r.x >= o.x + o.w || o.x >= r.x + r.w || r.y >= o.y + o.h || o.y >= r.y + r.h)
                << key << " overlaps " << other;
        }
    }
}

}  // namespace
}  // namespace tolvane::testing
