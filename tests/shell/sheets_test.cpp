// Bottom sheets: the slide in and out, dismissal by a press above the line 100 px below the top, closing
// twice, the shop panel's after-close actions and its rows under a pop-up, and the link-info sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw/touch_zone.h"
#include "core/globals.h"
#include "core/scripts.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "messenger/characters.h"
#include "narrative/narrative_globals.h"
#include "phone/calls.h"
#include "progression/shop.h"
#include "shell/shell.h"
#include "support/save_dir.h"

namespace tolvane {
namespace {

// Drives the bottom sheets frame by frame with presses, keys and direct calls, and measures their
// slides as numbers of frames. Opener records the user events it receives, which shows what a
// closing shop sends back to the object that opened it, while two scripts of the fixture count
// handled rows and after-close runs. A sheet is destroyed once its slide out ends, so the tests
// ask the runtime by id whether it is still there. Tests that change the character registry or the
// language put them back, because those are shared by the whole program.
struct Opener : engine::Instance {
    void on_user_event(int number) override { events.push_back(number); }
    std::vector<int> events;
};

// A save folder of its own: the call link ends the tutorial, which saves.
class SheetTest : public SaveDirTest {
  protected:
    SheetTest() {
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        // shop_create refuses to open a shop offline, so the flag has to be on before a test asks
        // for one.
        is_network_connected = true;
        shop_scripts_register();
        script_register("count_row", [this](const ScriptArguments&) {
            ++rows_handled;
            return Value();
        });
        script_register("after_close", [this](const ScriptArguments&) {
            ++after_close_runs;
            return Value();
        });
    }
    ~SheetTest() override {
        // Both scripts hold a pointer to this fixture, so they must be unregistered before it
        // goes; one left behind would write into a destroyed object.
        script_unregister("after_close");
        script_unregister("count_row");
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    void tap(double x, double y) {
        input.press(x, y);
        frames(1);
        input.release(x, y);
        frames(1);
    }
    // Frames until the sheet is open, -1 when not within the limit.
    int frames_until_open(const o_ui_modal_parent* sheet, int limit = 120) {
        // The check comes after the step, so the smallest result is 1 and a sheet that opens in
        // the last allowed frame still counts.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (sheet->is_open())
                return n;
        }
        return -1;
    }
    // Takes the id and not the pointer, because the sheet may be destroyed in any of these frames.
    int frames_until_gone(engine::InstanceId id, int limit = 120) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!rt.exists(id))
                return n;
        }
        return -1;
    }
    // shop_create answers with the new panel's id as a number, or 0 when it refuses. EXPECT_NE
    // does not stop the test, so a caller can still be handed null after a failure.
    o_ui_menu_shop* open_shop() {
        const double id = shop_create(0);
        auto* shop = rt.find_as<o_ui_menu_shop>(static_cast<engine::InstanceId>(id));
        EXPECT_NE(shop, nullptr);
        return shop;
    }

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    int after_close_runs = 0;
    int rows_handled = 0;
};

TEST_F(SheetTest, ASheetWaitsTwoFramesThenSlidesUpIn0Point6Seconds) {
    auto* sheet = ui_add_contact_create();
    EXPECT_TRUE(screen_blur_surface_is_need_refresh);
    EXPECT_EQ(sheet->height, 700);
    // y is the sheet's bottom edge. In a view 1142 high it starts at 1842, which puts the top at
    // 1142, just out of sight.
    EXPECT_EQ(sheet->y, view_h + 700);
    frames(1);
    EXPECT_EQ(sheet->y, view_h + 700) << "the slide begins in the second frame";
    EXPECT_EQ(sheet->slide_progress(), 0);
    // Counted from the second frame: 36 frames are 0.6 seconds at 60 a second.
    EXPECT_EQ(frames_until_open(sheet), 36);
    EXPECT_EQ(sheet->y, view_h - screen_shift_bottom);
    EXPECT_EQ(sheet->top(), view_h - screen_shift_bottom - 700);
    EXPECT_TRUE(is_pop_up_showed()) << "a sheet counts in the modal gate";
}

TEST_F(SheetTest, APressAboveTheLine100PxBelowTheTopCloses) {
    struct Case {
        double below_top;
        bool closes;
    };
    // The line lies inside the sheet: a press 99 below the top is on its body and still closes it,
    // while 101 is past the line and does not.
    for (const Case c : {Case{-300, true}, Case{99, true}, Case{101, false}, Case{400, false}}) {
        auto* sheet = ui_add_contact_create();
        const engine::InstanceId id = sheet->id();
        ASSERT_GT(frames_until_open(sheet), 0);
        tap(320, sheet->top() + c.below_top);
        // The sheet can still be asked here, since its slide out takes far longer than the two
        // frames of the tap.
        EXPECT_EQ(sheet->is_closing(), c.closes) << c.below_top;
        if (c.closes)
            EXPECT_GT(frames_until_gone(id), 0);
        else
            rt.destroy(sheet);
        frames(1);
    }
}

TEST_F(SheetTest, APressDuringTheSlideInDoesNotClose) {
    auto* sheet = ui_add_contact_create();
    // Ten frames in, the slide is still running. The press at height 10 lies above the sheet and
    // would close it if it were open.
    frames(10);
    tap(320, 10);
    EXPECT_FALSE(sheet->is_closing());
}

TEST_F(SheetTest, ClosingTwiceSlidesDownOnce) {
    auto* sheet = ui_add_contact_create();
    const engine::InstanceId id = sheet->id();
    ASSERT_GT(frames_until_open(sheet), 0);
    // User event 0 closes the sheet. The back key and a second event then arrive in the middle of
    // the slide and must not turn it round.
    rt.perform_user_event(id, 0);
    frames(5);
    input.key_down(SDLK_ESCAPE);
    rt.perform_user_event(id, 0);
    frames(1);
    input.key_up(SDLK_ESCAPE);
    double last_y = sheet->y;
    // Starts at 6 because five frames and then one have already run since the first close.
    int n = 6;
    while (rt.exists(id) && n < 100) {
        // y grows downwards, so on the way out it may stand still or grow; a smaller value would
        // be a move back up.
        EXPECT_GE(sheet->y, last_y) << "it never slides back up";
        last_y = sheet->y;
        frames(1);
        ++n;
    }
    EXPECT_LE(n, 42);
}

TEST_F(SheetTest, ASheetClosedBeforeItsSlideIsGoneAtOnce) {
    auto* sheet = ui_add_contact_create();
    const engine::InstanceId id = sheet->id();
    // No frame has run yet, so there is no slide to play back and the object is destroyed within
    // this call. The pointer must not be used after it.
    sheet->close();
    EXPECT_FALSE(rt.exists(id));
}

TEST_F(SheetTest, TheBackKeyUnderAPopUpClosesThePopUpNotTheSheet) {
    auto* sheet = ui_add_contact_create();
    ASSERT_GT(frames_until_open(sheet), 0);
    auto* window = ui_show_pop_up("Question", "body", Value::array());
    input.key_down(SDLK_ESCAPE);
    frames(1);
    input.key_up(SDLK_ESCAPE);
    EXPECT_TRUE(window->is_closing());
    EXPECT_FALSE(sheet->is_closing());
}

TEST_F(SheetTest, AfterCloseActionsRunOnceWhicheverEndComesFirst) {
    for (const bool countdown_first : {false, true}) {
        Opener* opener = rt.create<Opener>(0, 0, 0);
        o_ui_menu_shop* shop = nullptr;
        // The shop is created with the opener as the current instance, which is how it knows where
        // to send its event. The argument 12 comes back as user event 2, and the 3 names the shop
        // that opens next.
        rt.with_instance(opener->id(), [&](engine::Instance&) {
            shop = rt.find_as<o_ui_menu_shop>(static_cast<engine::InstanceId>(shop_create(0, 3, 12)));
        });
        ASSERT_NE(shop, nullptr);
        ASSERT_GT(frames_until_open(shop), 0);
        shop->close();
        // A slower slide leaves the end to the 42-frame countdown.
        if (countdown_first)
            engine::tween_set_speed(shop->move_tween, 0.5);
        // Two ends compete: the slide, over after 36 frames, and the countdown of 42. At half
        // speed the slide would need about 72 frames, so the countdown gets there first.
        EXPECT_EQ(frames_until_gone(shop->id()), countdown_first ? 42 : 36) << countdown_first;
        EXPECT_EQ(opener->events, std::vector<int>{2}) << countdown_first;
        const std::vector<o_ui_menu_shop*> next = rt.all<o_ui_menu_shop>();
        ASSERT_EQ(next.size(), 1u) << "the next shop opens once";
        EXPECT_EQ(next[0]->currency, "₵");
        frames(5);
        EXPECT_EQ(rt.all<o_ui_menu_shop>().size(), 1u);
        // The follow-up shop and the opener are removed, so that the second pass counts only its
        // own shop and events.
        rt.destroy(next[0]);
        rt.destroy(opener);
        frames(1);
    }
}

TEST_F(SheetTest, AScriptAfterCloseRunsAsAScript) {
    // With noone no shop follows. A text as the last argument is run as a script of that name,
    // where a number is sent as a user event.
    auto* shop =
        rt.find_as<o_ui_menu_shop>(static_cast<engine::InstanceId>(shop_create(0, noone, "after_close")));
    ASSERT_GT(frames_until_open(shop), 0);
    shop->close();
    // Sixty frames are past both the slide of 36 and the countdown of 42, so a second run would
    // have shown by now.
    frames(60);
    EXPECT_EQ(after_close_runs, 1);
}

TEST_F(SheetTest, AShopRowBuysOnlyFromAnOpenPanelWithNothingOverIt) {
    auto* shop = open_shop();
    ASSERT_EQ(shop->list_of_products.size(), 6u);
    // Sends the rows' presses to the counting script, so the count tells which taps reached a row.
    shop->shopping_handler = "count_row";
    // Still sliding in.
    frames(20);
    // The middle of the first row: 120 of header and half of a row 120 high. The top is read at
    // the moment of the tap because the panel is still moving.
    tap(320, shop->top() + 120 + 60);
    EXPECT_EQ(rows_handled, 0);
    ASSERT_GT(frames_until_open(shop), 0);
    const double row_y = shop->top() + 120 + 60;
    // Under a confirmation pop-up.
    const engine::InstanceId window =
        ui_show_pop_up("Buy?", "body", Value::array({Value::array({"Yes", 4, noone})}))->id();
    // Gives the window time to stand open. The same wait after closing it lets it go, so that the
    // next tap at the same place can reach the row.
    frames(40);
    tap(320, row_y);
    EXPECT_EQ(rows_handled, 0);
    ui_close_pop_up(window);
    frames(40);
    tap(320, row_y);
    EXPECT_EQ(rows_handled, 1);
    // Sliding out.
    shop->close();
    frames(5);
    tap(320, shop->top() + 120 + 60);
    EXPECT_EQ(rows_handled, 1);
}

TEST_F(SheetTest, ShopRowsAndPrices) {
    auto* shop = open_shop();
    // Six rows of 120, a header of 120 and 40 below the last row: 880.
    EXPECT_EQ(shop->height, 6 * 120 + 120 + 40);
    EXPECT_EQ(shop->list_of_products[0].price, "$0.49") << "user event 1 fills the store prices";
    ASSERT_GT(frames_until_open(shop), 0);
    const double rows_top = shop->top() + 120;
    // A row holds its top edge but not its bottom one, so 119 below the first edge is row 0 and
    // 120 is row 1. The six rows end at 720, which is already no row.
    EXPECT_EQ(shop->row_at(rows_top - 1), noone);
    EXPECT_EQ(shop->row_at(rows_top), 0);
    EXPECT_EQ(shop->row_at(rows_top + 119), 0);
    EXPECT_EQ(shop->row_at(rows_top + 120), 1);
    EXPECT_EQ(shop->row_at(rows_top + 6 * 120), noone);
}

TEST_F(SheetTest, TheShopIsRefusedUnderThePopUpGateAndOffline) {
    ui_show_pop_up("Notice", "body", Value::array());
    EXPECT_EQ(shop_create(0), 0);
    is_network_connected = false;
    // A shop that follows another passes the gate, so it is the missing network alone that refuses
    // this one.
    EXPECT_EQ(shop_create(0, 3), 0);
    is_network_connected = true;
    EXPECT_NE(shop_create(0, 3), 0) << "a shop that follows another is not held by the gate";
}

TEST_F(SheetTest, ALinkTappedUnderTheGateOpensNothing) {
    // The open sheet itself closes the gate, for links that would show a sheet as well as for
    // those that would place a call.
    auto* sheet = ui_add_contact_create();
    ASSERT_GT(frames_until_open(sheet), 0);
    EXPECT_EQ(ui_link_info_create("suzan"), nullptr);
    EXPECT_EQ(ui_link_info_create("call_103094"), nullptr);
    EXPECT_FALSE(rt.exists_kind<o_ui_link_info>());
    EXPECT_FALSE(rt.exists_kind<o_ui_outcoming_call>());
}

TEST_F(SheetTest, TheCallLinkPlacesTheCallInsteadOfASheet) {
    auto* tutorial = rt.create<o_tutorial_controller>(0, 0, -1000);
    // The current step is held both as a pointer and as a number, so the two are set together and
    // name the same step.
    tutorial->current_tutorial = &tutorial->tutorial[2];
    tutorial->current_tutorial_id = 2;
    // Null only says that no sheet was made; the call is a separate object, looked up below, and
    // it dials the part of the link after "call_".
    EXPECT_EQ(ui_link_info_create("call_103094"), nullptr);
    EXPECT_FALSE(rt.exists_kind<o_ui_link_info>());
    const o_ui_outcoming_call* call = rt.first<o_ui_outcoming_call>();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->dialed_number, "103094");
    EXPECT_NE(call->call_sound_id, noone);
    EXPECT_FALSE(tutorial_is_active(2));
}

// Every key of the keypad takes a finger: a press anywhere within 48 port pixels (74 view units) about
// its middle is on it, also just outside its drawn box, and never on a neighbour; the last row's zone
// stays on the sheet.
TEST_F(SheetTest, TheKeypadsKeysTakeAPressAFingersSizeAboutTheirMiddle) {
    auto* sheet = ui_add_contact_create();
    ASSERT_GT(frames_until_open(sheet), 0);
    for (int key = 0; key < contact_key_count; ++key) {
        const ContactRect box = contact_key_box(*sheet, key);
        const double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        EXPECT_GE(box.w, touch_target_min) << key;
        // Presses one unit inside the upper and the lower edge of the zone: with a zone 74 high
        // that is 36 above and 36 below the middle.
        for (const double dy : {-touch_target_min / 2 + 1, touch_target_min / 2 - 1}) {
            input.press(cx, cy + dy);
            frames(1);
            EXPECT_EQ(sheet->pressed_button, key) << key << " at " << dy;
            input.release(cx, sheet->top() - 300);  // released off the keys: no action
            frames(1);
        }
        EXPECT_LE(cy + touch_target_min / 2, sheet->top() + sheet->height) << key;
    }
}

TEST_F(SheetTest, LinkInfoRows) {
    // The registry is emptied so that a lookup cannot be answered from it, and the copy puts it
    // back at the end.
    const std::vector<character_row> registry = db_characters;
    db_characters.clear();
    ui_link_info_init();
    EXPECT_EQ(map_of_link_info.size(), 8u);
    struct Case {
        Value link;
        std::string sprite, name;
    };
    for (const Case& c :
         {Case{"suzan", "s_link_portrait_suzan", "%suzan%"}, Case{"michel", "s_avatar_michel", "%michel_link%"},
          // Neither in the table nor a character: the placeholder's rule and the name itself.
          Case{"Mister X.", "s_avatar_mister_x_", "Mister X."}}) {
        // The placeholder's sprite is built from the name in lower case, with an underscore for
        // each space and full stop: "Mister X." gives s_avatar_mister_x_.
        const link_info_entry row = ui_link_info_entry(c.link.get<std::string>());
        EXPECT_EQ(row.sprite, c.sprite);
        EXPECT_EQ(row.name, c.name);
    }
    // The characters of a group chat are the registry's group chat.
    characters_info_init();
    // A list of names stands for a group chat, which has one shared name and no relations of its
    // own.
    auto* group = ui_link_info_create(Value::array({"Sara", "Richard"}));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->link_info_arr.name, language_interface_get_string("%general_chat%"));
    EXPECT_FALSE(group->relationship_value.has_value());
    db_characters = registry;
}

// A character outside the link table is taken from the registry: its name and description in the
// player's language, and its relations where it has them.
TEST_F(SheetTest, LinkInfoOfACharacterComesFromTheRegistryInThePlayersLanguage) {
    const std::vector<character_row> registry = db_characters;
    // The language is chosen before the registry and the link table are built, so that the texts
    // they take are Russian.
    language_set_by_language_code("ru");
    characters_info_init();
    ui_link_info_init();
    reputation_map["Richard"] = 1;
    auto* richard = ui_link_info_create("Richard");
    ASSERT_NE(richard, nullptr);
    EXPECT_EQ(richard->image_description, "Ричард");
    EXPECT_EQ(richard->info, "Ваш муж. Вы три месяца живете раздельно.");
    EXPECT_EQ(richard->link_info_arr.sprite, "s_avatar_richard");
    EXPECT_EQ(richard->relationship_value, std::optional<double>(1));
    // Taller by the relations caption and its line.
    EXPECT_DOUBLE_EQ(richard->height, ui_link_info_height("Ричард", richard->info, true));
    rt.destroy(richard);
    frames(1);

    // A person of the link table has a description and no relations.
    auto* suzan = ui_link_info_create("suzan");
    ASSERT_NE(suzan, nullptr);
    EXPECT_EQ(suzan->image_description, language_interface_get_string("%suzan%"));
    // Asks for at least one character other than a space, so a blank description does not pass.
    EXPECT_NE(suzan->info.find_first_not_of(' '), std::string::npos);
    EXPECT_FALSE(suzan->relationship_value.has_value());
    rt.destroy(suzan);
    frames(1);
    // The reputation map, the registry and the language outlive this test, so all three are put
    // back for those that follow.
    reputation_map.erase("Richard");
    db_characters = registry;
    language_set_by_language_code("en");
}

TEST_F(SheetTest, LinkInfoHeightWithAndWithoutRelations) {
    // Without a window every line is 20 high and 10 wide a byte: a 100-byte description wraps in two.
    const std::string description(100, 'a');
    const double plain = ui_link_info_height("Suzan", description, false);
    // The sum is 635, in which the description's two lines take 40. With relations the sheet is
    // 675 high.
    EXPECT_EQ(plain, 40 + 20 + 35 + 315 + 70 + 120 + 35);
    EXPECT_EQ(ui_link_info_height("Suzan", description, true) - plain, 40) << "the caption and one line more";
}

}  // namespace
}  // namespace tolvane
