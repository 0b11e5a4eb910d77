// Header buttons: their zones and anchors, a tap's press, slide and release, the guards that keep them
// still (banner band, modal gate, transition), the consumed release and the setters' bad indices.
// Frames run without a drawing layer: text is measured by the fixed rule of 10 px a byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/scripts.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/new_message_banner.h"
#include "services/services_globals.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// An owner with one button that takes input every step and notes whether a release was left over.
struct Owner : engine::Instance {
    void on_create() override { button = ui_header_button_new(style, label, 10); }
    void on_step() override {
        ui_header_button_step(screen_shift_top);
        if (engine::input().released())
            releases_left.push_back(engine::runtime().frame());
    }
    void on_user_event(int number) override { events.push_back(number); }
    void on_destroy() override { ui_header_button_clean(); }

    int style = header_button_right;
    std::string label = "Add";
    int button = -1;
    std::vector<int> events;
    std::vector<std::int64_t> releases_left;
};

class HeaderButtonTest : public ::testing::Test {
  protected:
    HeaderButtonTest() {
        rt.port = {view_w, view_h};
        rt.gui_width = view_w;
        rt.gui_height = view_h;
        vibration_tap_count = 0;
        is_ads_control_lock = false;
        owner = rt.create<Owner>(0, 0, 0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.step_frame();
    }
    // "Add" on the right: 30 px of text, a zone 65 wide ending 12 px before the edge.
    static constexpr double button_x = 640 - 12 - 30;
    static constexpr double button_y = 42 + 50;

    engine::Runtime rt;
    engine::Input input{rt};
    engine::Tweener tweener{rt};
    Owner* owner = nullptr;
};

TEST(HeaderButtonPlace, ZonesAndAnchorsOfTheStylesInUse) {
    // A 40-px text and a 70-px coin text on the 640-wide view.
    struct Case {
        int style;
        double x, width, anchor;
    };
    const Case cases[] = {
        {10, 0, 130, 30},       // back arrow on the left
        {42, 0, 130, 30},       // the same in the new-message colour
        {20, 553, 75, 553},     // avatar on the right: 75 wide, anchor at view_w - 87
        {4, 553, 75, 619},      // text on the right, 12 px from the edge
        {132, 553, 75, 619},    // coins: the same place
        {896, 445, 75, 484},    // lives beside the coins: 50 px plus the coin text from the edge
        {2 | 16, 0, 75, 12},    // avatar on the left
        {2 | 512, 0, 130, 30},  // the left side wins over "beside the coins"
    };
    for (const Case& c : cases) {
        const HeaderButtonPlace place = ui_header_button_place(c.style, 40, 70);
        EXPECT_DOUBLE_EQ(place.x, c.x) << c.style;
        EXPECT_DOUBLE_EQ(place.width, c.width) << c.style;
        EXPECT_DOUBLE_EQ(place.anchor, c.anchor) << c.style;
    }
    // The lives button moves left as the coin text grows.
    EXPECT_DOUBLE_EQ(ui_header_button_place(896, 40, 100).x, 415);
}

TEST(HeaderTitlePlace, ATitleStaysCentredMovesToTheFreeSideOrShrinksToTheRoom) {
    struct Case {
        double width, left, right;
        double centre, scale;
    };
    const Case cases[] = {
        {100, 140, 540, 320, 1},    // fits centred
        {300, 200, 560, 350, 1},    // would reach the back label: moved right, against the left edge
        {300, 80, 420, 270, 1},     // would reach the avatar: moved left
        {400, 200, 560, 380, 0.9},  // wider than the room: centred in it and shrunk
        {0, 200, 560, 320, 1},
    };
    for (const Case& c : cases) {
        const HeaderTitlePlace place = ui_header_title_place(c.width, {c.left, c.right});
        EXPECT_DOUBLE_EQ(place.centre, c.centre) << c.width << " in " << c.left << "-" << c.right;
        EXPECT_DOUBLE_EQ(place.scale, c.scale) << c.width << " in " << c.left << "-" << c.right;
    }
}

// The chat header: the back label ("New message" in the player's language) on the left, the contact's
// avatar on the right, and a title between that never touches either.
TEST_F(HeaderButtonTest, TheTitleRoomEndsBeforeTheBackLabelAndTheAvatarInEveryLanguage) {
    for (const char* code : {"en", "de", "ru", "fr"}) {
        language_set_by_language_code(code);
        owner->label = "";
        rt.with_instance(owner->id(), [&](engine::Instance&) {
            ui_header_button_set_style(owner->button, header_button_left | header_button_back_arrow);
            ui_header_button_set_label(owner->button, Value("%chat_1_new_message%"));
            ui_header_button_new(header_button_avatar | header_button_right, Value("s_avatar"), noone);
        });
        const double label_end =
            65 + engine::text_measure(engine::no_asset, language_interface_get_string("%chat_1_new_message%"))
                     .width;
        const HeaderTitleRoom room = ui_header_title_room(*owner);
        EXPECT_GT(room.left, label_end) << code;
        EXPECT_LT(room.right, 640 - 87) << code;
        for (const double width : {70.0, 160.0, 400.0}) {
            const HeaderTitlePlace place = ui_header_title_place(width, room);
            EXPECT_GE(place.centre - width * place.scale / 2, room.left - 1e-9) << code << " " << width;
            EXPECT_LE(place.centre + width * place.scale / 2, room.right + 1e-9) << code << " " << width;
        }
        rt.with_instance(owner->id(), [&](engine::Instance&) { ui_header_button_clean(); });
        rt.with_instance(owner->id(), [&](engine::Instance&) {
            owner->button = ui_header_button_new(4, Value("Add"), 10);
        });
    }
    language_set_by_language_code("en");
}

TEST_F(HeaderButtonTest, ATapRunsTheActionOnceAtTheReleaseAfterAHapticAtThePress) {
    input.press(button_x, button_y);
    frames(1);
    EXPECT_EQ(vibration_tap_count, 1);
    EXPECT_TRUE((*ui_header_button_list(owner->id()))[0].pressed);
    EXPECT_TRUE(owner->events.empty());
    input.release(button_x, button_y);
    frames(1);
    EXPECT_EQ(owner->events, std::vector<int>{0});
    EXPECT_TRUE(owner->releases_left.empty()) << "the release was not consumed";
    EXPECT_FALSE((*ui_header_button_list(owner->id()))[0].pressed);
    EXPECT_EQ(vibration_tap_count, 1);
}

TEST_F(HeaderButtonTest, OnlyAPressThatBeganOnTheButtonAndEndsOnItFires) {
    // Slid off and lifted outside: nothing, though the button looked pressed while held.
    input.press(button_x, button_y);
    frames(1);
    input.move(300, button_y);
    frames(1);
    EXPECT_TRUE((*ui_header_button_list(owner->id()))[0].pressed);
    input.release(300, button_y);
    frames(1);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_FALSE((*ui_header_button_list(owner->id()))[0].pressed);

    // Slid off and back on: fires once.
    input.press(button_x, button_y);
    frames(1);
    input.move(300, button_y);
    frames(1);
    input.move(button_x, button_y);
    frames(1);
    input.release(button_x, button_y);
    frames(1);
    EXPECT_EQ(owner->events, std::vector<int>{0});

    // Begun outside and lifted on it: nothing.
    input.press(300, button_y);
    frames(1);
    input.move(button_x, button_y);
    frames(1);
    input.release(button_x, button_y);
    frames(1);
    EXPECT_EQ(owner->events, std::vector<int>{0});
}

TEST_F(HeaderButtonTest, NoButtonFiresInTheBannerBandUnderTheGateOrDuringATransition) {
    const auto tap = [this](const std::function<void()>& before_each_frame) {
        before_each_frame();
        input.press(button_x, button_y);
        frames(1);
        before_each_frame();
        input.release(button_x, button_y);
        frames(1);
    };
    struct Guard {
        const char* name;
        std::function<engine::InstanceId()> make;
    };
    auto* swipe = rt.create<o_transition_controller_swipe>(0, 0, -100);
    const Guard guards[] = {
        {"new-message banner",
         [this] {
             auto* banner = rt.create<o_ui_new_message_notification>(0, 0, 0);
             banner->y = 0;
             banner->height = button_y + 10;
             return banner->id();
         }},
        {"reward banner",
         [this] {
             auto* banner = rt.create<o_ui_reward_notification>(0, 0, 0);
             banner->y = 0;
             banner->height = button_y + 10;
             return banner->id();
         }},
        {"pop-up window", [] { return ui_show_pop_up("Header", "Body", Value::array())->id(); }},
        {"owner-switch card", [this] { return rt.create<o_menu_login>(0, 0, 0)->id(); }},
    };
    for (const Guard& guard : guards) {
        const engine::InstanceId screen = guard.make();
        tap([] {});
        EXPECT_TRUE(owner->events.empty()) << guard.name;
        rt.destroy(screen);
        frames(1);
    }
    is_ads_control_lock = true;
    tap([] {});
    EXPECT_TRUE(owner->events.empty()) << "rewarded advert";
    is_ads_control_lock = false;
    tap([swipe] { swipe->is_transition_in_progress = true; });
    EXPECT_TRUE(owner->events.empty()) << "transition";
    EXPECT_EQ(vibration_tap_count, 0);

    // A banner above the button's line leaves it free.
    auto* banner = rt.create<o_ui_new_message_notification>(0, 0, 0);
    banner->y = 0;
    banner->height = button_y - 10;
    tap([] {});
    EXPECT_EQ(owner->events, std::vector<int>{0});
}

TEST_F(HeaderButtonTest, HiddenAndInactiveButtonsIgnoreTouchesAndAnUnknownActionStillTakesTheRelease) {
    rt.with_instance(owner->id(), [](engine::Instance&) { ui_header_button_set_active(0, false); });
    input.press(button_x, button_y);
    frames(1);
    input.release(button_x, button_y);
    frames(1);
    EXPECT_EQ(vibration_tap_count, 0);
    EXPECT_EQ(owner->releases_left.size(), 1u);

    rt.with_instance(owner->id(), [](engine::Instance&) {
        ui_header_button_set_active(0, true);
        ui_header_button_set_event(0, "no_such_script");
    });
    input.press(button_x, button_y);
    frames(1);
    input.release(button_x, button_y);
    frames(1);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_EQ(owner->releases_left.size(), 1u) << "an unknown action's release was left over";

    rt.with_instance(owner->id(), [](engine::Instance&) { ui_header_button_set_visible(0, false); });
    input.press(button_x, button_y);
    frames(1);
    input.release(button_x, button_y);
    frames(1);
    EXPECT_EQ(owner->releases_left.size(), 2u);
}

TEST_F(HeaderButtonTest, SettersWithABadIndexOrWithoutAListChangeNothing) {
    const std::vector<header_button_record> before = *ui_header_button_list(owner->id());
    rt.with_instance(owner->id(), [](engine::Instance&) {
        for (int index : {-1, 1, 99}) {
            ui_header_button_set_style(index, 896);
            ui_header_button_set_label(index, "x");
            ui_header_button_set_event(index, 11);
            ui_header_button_set_visible(index, false);
            ui_header_button_set_active(index, false);
        }
    });
    const std::vector<header_button_record>& after = *ui_header_button_list(owner->id());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].style, before[0].style);
    EXPECT_EQ(after[0].label, before[0].label);
    EXPECT_TRUE(after[0].visible);
    EXPECT_TRUE(after[0].active);

    // An instance without a list: setters, step, draw and clean do nothing.
    auto* other = rt.create<engine::Instance>(0, 0, 0);
    rt.with_instance(other->id(), [](engine::Instance&) {
        ui_header_button_set_visible(0, false);
        ui_header_button_step(42);
        ui_header_button_draw(42, 100, 1);
        ui_header_button_clean();
    });
    EXPECT_EQ(ui_header_button_list(other->id()), nullptr);
    EXPECT_TRUE(ui_header_button_list(owner->id())->at(0).visible);
}

TEST_F(HeaderButtonTest, EachOwnerHasItsOwnListAndAGoneOwnersListIsGone) {
    auto* second = rt.create<Owner>(0, 0, 0);
    EXPECT_EQ(second->button, 0);  // a list of its own, starting at 0
    rt.with_instance(second->id(), [](engine::Instance&) { ui_header_button_new(4, "More", -4); });
    EXPECT_EQ(ui_header_button_list(second->id())->size(), 2u);
    EXPECT_EQ(ui_header_button_list(owner->id())->size(), 1u);
    const engine::InstanceId gone = second->id();
    rt.destroy(second);
    EXPECT_EQ(ui_header_button_list(gone), nullptr);
}

}  // namespace
}  // namespace tolvane
