// The photo and video viewer driven frame by frame without a window: the growth, the tap and the pull
// that close it, resistance, springs, the pinch on phones and desktops, and the video's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "engine/video/video_player.h"
#include "messenger/messenger.h"
#include "shell/sheets.h"

namespace tolvane::testing {
namespace {

// Frames of the 0.45-s growth.
constexpr int growth = 27;

class PhotoViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TOLVANE_OS", "other", 1);
        // The clips are the game's own: whatever folder an earlier test pointed at must not hide them.
        setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
        rt = std::make_unique<engine::Runtime>();
        rt->port = {view_w, view_h};
        rt->view = {0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
        rt->gui_width = view_w;
        rt->gui_height = view_h;
        input = std::make_unique<engine::Input>(*rt);
        tweener = std::make_unique<engine::Tweener>(*rt);
        rt->create<o_gesture_controller>(0, 0, 0);
        list = rt->create<o_chat_message_list>(0, 0, -1);
        list->current_tab_name = "Vudi_Vuve";
    }
    void TearDown() override {
        player.reset();
        tweener.reset();
        input.reset();
        rt.reset();
        unsetenv("TOLVANE_OS");
    }
    o_ui_photo_controller& viewer() { return *rt->find_as<o_ui_photo_controller>(list->photo_controller); }
    o_chat_message* bubble(int type, const std::string& text, bool super = false) {
        chat_message_record r;
        r.character = "Vudi";
        r.id = ++last_id;
        r.text = text;
        r.alpha = 1;
        r.width = list->photo_width + 10;
        r.height = 225;
        o_chat_message* m = nrs_chat_push_message(r);
        m->type = type;
        m->is_super_video = super;
        m->bubble_alpha = 1;
        return m;
    }
    // A photo opened and grown.
    o_chat_message* open_photo(bool grown = true) {
        o_chat_message* m = bubble(chat_message_type_photo, "photo_forest");
        ui_show_photo(m->text, false, false, 80, 400, m->id());
        if (grown)
            frames(growth + 1);
        return m;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->step_frame();
    }
    void tap(double x, double y) {
        input->press(x, y);
        frames(1);
        input->release(x, y);
        frames(1);
    }
    // A drag from one point to another in `steps` frames, held at the end.
    void drag(double x0, double y0, double x1, double y1, int steps = 10,
              int pointer = engine::pointer_first) {
        input->press(x0, y0, pointer);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, pointer);
            frames(1);
        }
    }
    void release(double x, double y, int pointer = engine::pointer_first) {
        input->release(x, y, pointer);
        frames(1);
    }
    // Two fingers from a distance apart to another, about a centre, held at the end.
    void pinch(double cx, double cy, double from, double to, int steps = 20) {
        input->press(cx - from / 2, cy, engine::pointer_first);
        input->press(cx + from / 2, cy, engine::pointer_second);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const double d = from + (to - from) * i / steps;
            input->move(cx - d / 2, cy, engine::pointer_first);
            input->move(cx + d / 2, cy, engine::pointer_second);
            frames(1);
        }
    }
    bool closing() { return viewer().is_photo_close_in_process; }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Tweener> tweener;
    std::unique_ptr<engine::VideoPlayer> player;
    o_chat_message_list* list = nullptr;
    double last_id = 0;
};

TEST_F(PhotoViewerTest, OpeningGrowsToTheViewsWidthHidingTheBubbleAndFadingThePanel) {
    o_chat_message* m = open_photo(false);
    o_ui_photo_controller& v = viewer();
    EXPECT_TRUE(is_ui_photo_showed());
    EXPECT_EQ(m->bubble_alpha, 0);
    EXPECT_DOUBLE_EQ(v.display_target_size.x, view_w);
    EXPECT_DOUBLE_EQ(v.display_target_size.y, view_w / v.ratio);
    EXPECT_DOUBLE_EQ(v.display_target_xy.y, (view_h - view_w / v.ratio) / 2);
    frames(growth + 1);
    EXPECT_DOUBLE_EQ(v.display_size.x, view_w);
    EXPECT_NEAR(chat_answers()->image_alpha, 0, 1e-9);
    // Square corners over black once grown.
    frames(30);
    EXPECT_NEAR(v.blackout_alpha, 1, 1e-3);
    EXPECT_NEAR(v.radius, 0, 1e-3);
}

TEST_F(PhotoViewerTest, ATapClosesOnlyAtZoomOneOnceGrownAndTheBubbleAndPanelComeBack) {
    o_chat_message* m = open_photo(false);
    frames(5);
    tap(320, 571);
    EXPECT_FALSE(closing()) << "a tap during the growth";
    frames(growth);
    tap(320, 571);
    EXPECT_TRUE(closing());
    EXPECT_EQ(m->bubble_alpha, 0);
    frames(growth + 2);
    EXPECT_FALSE(is_ui_photo_showed());
    EXPECT_EQ(m->bubble_alpha, 1);
    frames(10);
    EXPECT_NEAR(chat_answers()->image_alpha, 1, 1e-9);
}

TEST_F(PhotoViewerTest, APullDownFromTheTopClosesAndDimsAndShrinksByDistance) {
    struct Case {
        double pull;
        double backdrop;  // the target opacity while held
        double shrink;
    };
    const std::vector<Case> cases = {
        {100, 0.8, 1 - 100 / 3000.0}, {500, 0, 1 - 500 / 3000.0}, {750, 0, 0.75}, {1000, 0, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pull);
        open_photo();
        drag(320, 100, 320, 100 + c.pull, 20);
        // The shrink follows the pan of the frame before.
        frames(1);
        o_ui_photo_controller& v = viewer();
        EXPECT_NEAR(v.zoom_pos_y, c.pull, 1e-6);
        EXPECT_NEAR(v.y_close_zoom_ratio, c.shrink, 1e-6);
        EXPECT_NEAR(v.blackout_target(), c.backdrop, 1e-6);
        release(320, 100 + c.pull);
        EXPECT_TRUE(closing());
        frames(60);
        EXPECT_FALSE(is_ui_photo_showed());
    }
}

TEST_F(PhotoViewerTest, AtZoomOneSidewaysAndUpMeetResistanceAndEaseBack) {
    struct Case {
        double dx, dy;
    };
    for (const Case& c : std::vector<Case>{{400, 0}, {-400, 0}, {0, -400}}) {
        SCOPED_TRACE(c.dx + 10 * c.dy);
        open_photo();
        drag(320, 571, 320 + c.dx, 571 + c.dy, 40);
        o_ui_photo_controller& v = viewer();
        EXPECT_LT(std::abs(v.zoom_pos_x), 200);
        EXPECT_LT(std::abs(v.zoom_pos_y), 200);
        EXPECT_GT(std::abs(v.zoom_pos_x) + std::abs(v.zoom_pos_y), 100);
        release(320 + c.dx, 571 + c.dy);
        frames(120);
        EXPECT_FALSE(closing());
        EXPECT_NEAR(v.zoom_pos_x, 0, 0.5);
        EXPECT_NEAR(v.zoom_pos_y, 0, 0.5);
        v.on_user_event(0);
        frames(60);
    }
}

TEST_F(PhotoViewerTest, PinchingOnAPhoneZoomsSpringsBackToTwoAndAHalfOrClosesBelowOne) {
    setenv("TOLVANE_OS", "android", 1);
    open_photo();
    pinch(320, 571, 100, 600);
    o_ui_photo_controller& v = viewer();
    EXPECT_GT(v.zoom_ratio, 3.5);
    input->release(20, 571, engine::pointer_first);
    input->release(620, 571, engine::pointer_second);
    frames(90);
    EXPECT_NEAR(v.zoom_ratio, 2.5, 1e-3);
    EXPECT_FALSE(closing());
    // The spring anchors on the pinch's centre: that point of the picture stays under it.
    EXPECT_NEAR((320 - v.zoom_pos_x) / (view_w * v.zoom_ratio), 320.0 / view_w, 0.02);

    pinch(320, 571, 400, 20);
    EXPECT_DOUBLE_EQ(v.zoom_ratio, 0.5) << "the zoom stops at 0.5";
    EXPECT_NEAR(v.blackout_target(), 0, 1e-9) << "the backdrop is clear at 0.5";
    input->release(310, 571, engine::pointer_first);
    input->release(330, 571, engine::pointer_second);
    frames(1);
    EXPECT_TRUE(closing());
}

TEST_F(PhotoViewerTest, AZoomHoldsThePointUnderThePinchAndPansNoFurtherThanThePicturesBottom) {
    setenv("TOLVANE_OS", "android", 1);
    open_photo();  // 4:3 without a window: 640 x 480, its top 331 px down the view
    o_ui_photo_controller& v = viewer();
    const double top = (view_h - view_w * 3.0 / 4.0) / 2;
    const double height = view_w * 3.0 / 4.0;
    ASSERT_DOUBLE_EQ(v.display_target_xy.y, top);
    // The share of the picture's height under a line of the view.
    const auto share_under = [&](double y) { return (y - top - v.zoom_pos_y) / (height * v.zoom_ratio); };
    for (const double y : {420.0, 571.0, 760.0}) {
        SCOPED_TRACE(y);
        const double before = share_under(y);
        pinch(320, y, 200, 300, 10);
        EXPECT_GT(v.zoom_ratio, 1.2);
        EXPECT_NEAR(share_under(y), before, 1e-6);
        input->release(170, y, engine::pointer_first);
        input->release(470, y, engine::pointer_second);
        frames(1);
    }
    // Pushed far up, the picture springs back until its bottom rests at the view's bottom less its top.
    frames(120);
    drag(320, 900, 320, 100, 20);
    release(320, 100);
    frames(240);
    EXPECT_NEAR(v.zoom_pos_y, -height * (v.zoom_ratio - 1), 0.5);
    EXPECT_NEAR(top + v.zoom_pos_y + height * v.zoom_ratio, view_h - top, 0.5);
}

TEST_F(PhotoViewerTest, OnDesktopsBothMouseButtonsPinchAgainstAPoint300PxRight) {
    open_photo();
    input->press(200, 571, engine::pointer_first);
    input->press(200, 571, engine::pointer_mouse_right);
    frames(1);
    o_ui_photo_controller& v = viewer();
    ASSERT_TRUE(v.win_zoom_touch_1.has_value());
    EXPECT_DOUBLE_EQ(v.win_zoom_touch_1->x, 500);
    // Moving the mouse 150 px left makes the fingers 450 apart instead of 300.
    for (int i = 1; i <= 10; ++i) {
        input->move(200 - 15 * i, 571, engine::pointer_first);
        frames(1);
    }
    EXPECT_GT(v.zoom_ratio, 1.3);
    EXPECT_DOUBLE_EQ(v.win_zoom_touch_1->x, 500) << "the second point stays where the pinch began";
    input->release(50, 571, engine::pointer_mouse_right);
    input->release(50, 571, engine::pointer_first);
    frames(1);
    EXPECT_FALSE(v.win_zoom_touch_1.has_value());
    EXPECT_FALSE(closing());
}

TEST_F(PhotoViewerTest, AZoomedPhotoClosesWhenPulledFromItsTopButOnlyPansFromLower) {
    setenv("TOLVANE_OS", "android", 1);
    open_photo();
    pinch(320, 571, 100, 200);
    input->release(270, 571, engine::pointer_first);
    input->release(370, 571, engine::pointer_second);
    frames(60);
    o_ui_photo_controller& v = viewer();
    ASSERT_GT(v.zoom_ratio, 1.5);
    // Scrolled well below its top border, a pull down pans and springs back without closing.
    ASSERT_LT(v.zoom_pos_y, -80);
    const double before = v.zoom_pos_y;
    // A short pull, so that the picture stays more than 80 px below its top border.
    drag(320, 300, 320, 350, 10);
    release(320, 350);
    EXPECT_FALSE(closing());
    EXPECT_GT(v.zoom_pos_y, before);

    // Scrolled to its top edge, the same pull closes it.
    drag(320, 300, 320, 300 - before + 100, 30);
    release(320, 300 - before + 100);
    frames(60);
    ASSERT_FALSE(closing());
    ASSERT_NEAR(v.zoom_pos_y, 0, 0.5);
    drag(320, 300, 320, 500, 10);
    release(320, 500);
    EXPECT_TRUE(closing());
}

TEST_F(PhotoViewerTest, AFlingIsSeededOnceByTheLastMovementAndFades) {
    setenv("TOLVANE_OS", "android", 1);
    open_photo();
    pinch(320, 571, 100, 200);
    input->release(270, 571, engine::pointer_first);
    input->release(370, 571, engine::pointer_second);
    frames(60);
    o_ui_photo_controller& v = viewer();
    drag(320, 571, 300, 571, 4);  // 5 px a frame to the left
    release(300, 571);
    EXPECT_NEAR(v.zoom_scroll_velocity_x, -5 * 0.4 * 0.9, 1e-6);
    frames(200);
    EXPECT_NEAR(v.zoom_scroll_velocity_x, 0, 1e-6);
    EXPECT_EQ(v.delta_zoom_scroll_x, 0) << "a spent movement never seeds another fling";
}

TEST_F(PhotoViewerTest, SheetsCountAsShownOnlyWhenAsked) {
    EXPECT_FALSE(is_ui_photo_showed());
    rt->create<o_ui_modal_parent>(0, 0, 0);
    EXPECT_TRUE(is_ui_photo_showed());
    EXPECT_FALSE(is_ui_photo_showed(false));
    open_photo();
    EXPECT_TRUE(is_ui_photo_showed(false));
}

TEST_F(PhotoViewerTest, TheClosingBackdropOfAPictureAsTallAsTheViewStaysANumber) {
    open_photo();
    o_ui_photo_controller& v = viewer();
    for (double top : {0.0, 1e-9, -2.0, 2.0}) {
        SCOPED_TRACE(top);
        v.is_photo_close_in_process = true;
        v.last_alpha = 1;
        v.zoom_pos_y = 30;
        v.display_target_xy.y = top;
        v.display_xy.y = v.initial_xy.y + 100;
        const double a = v.blackout_target();
        EXPECT_TRUE(std::isfinite(a));
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1);
    }
}

TEST_F(PhotoViewerTest, ASuperVideoDueWhileAPhotoShowsWaitsAndTheFirstBubbleComesBack) {
    o_chat_message* photo = open_photo();
    o_chat_message* video = bubble(chat_message_type_video, "video_jeremy_nightmere_1", true);
    ui_show_photo(video->text, true, true, 80, 700, video->id());
    EXPECT_EQ(viewer().message_id, photo->id()) << "the shown picture keeps its bubble";
    EXPECT_EQ(video->bubble_alpha, 1);
    tap(320, 571);
    frames(growth + 3);
    EXPECT_EQ(photo->bubble_alpha, 1);
    EXPECT_EQ(viewer().message_id, video->id());
    EXPECT_TRUE(viewer().is_video);
    EXPECT_EQ(video->bubble_alpha, 0);
}

TEST_F(PhotoViewerTest, AVideoStartsOnlyOnceGrownAndAPressDuringTheGrowthClosesIt) {
    player = std::make_unique<engine::VideoPlayer>();
    player->attach(*rt);
    o_chat_message* m = bubble(chat_message_type_video, "video_surv_1");
    ui_show_photo(m->text, true, false, 80, 400, m->id());
    frames(growth - 1);
    EXPECT_FALSE(viewer().is_video_playing);
    frames(2);
    EXPECT_TRUE(viewer().is_video_playing);
    EXPECT_EQ(player->name(), "video_surv_1");
    frames(30);
    EXPECT_TRUE(player->is_playing()) << "the grown picture does not count as shrinking";
    input->press(320, 571);
    frames(1);
    EXPECT_TRUE(closing());
    frames(1);
    EXPECT_FALSE(player->is_playing());
    input->release(320, 571);
    frames(growth * 2);

    ui_show_photo(m->text, true, false, 80, 400, m->id());
    frames(10);
    input->press(320, 571);
    frames(1);
    input->release(320, 571);
    frames(growth * 2);
    EXPECT_FALSE(is_ui_photo_showed());
    EXPECT_EQ(player->name(), "");
    EXPECT_EQ(m->bubble_alpha, 1);
    player->detach();
}

TEST_F(PhotoViewerTest, AVideoThatFailsOrNeverEndsDoesNotHoldTheViewer) {
    setenv("TOLVANE_OS", "android", 1);
    // Without a player every video fails: the viewer closes in the frame of the answer.
    o_chat_message* m = bubble(chat_message_type_video, "video_surv_1", true);
    ui_show_photo(m->text, true, true, 80, 400, m->id());
    frames(growth + 2);
    EXPECT_TRUE(closing());
    frames(growth + 2);
    EXPECT_FALSE(is_ui_photo_showed());

    // A key that names no clip of the game plays nothing and closes a super video too.
    ui_show_photo("../sounds/snd_long", true, true, 80, 400, m->id());
    frames(growth + 2);
    EXPECT_TRUE(closing());
    frames(growth + 2);

    // A super video on a phone ignores presses; one whose end never comes closes 2 s after its length.
    player = std::make_unique<engine::VideoPlayer>();
    player->attach(*rt);
    ui_show_photo(m->text, true, true, 80, 400, m->id());
    frames(growth + 2);
    ASSERT_TRUE(player->is_playing());
    const double length = player->length();
    ASSERT_GT(length, 0);
    tap(320, 571);
    EXPECT_FALSE(closing());
    player->stop();  // it never answers now
    frames(static_cast<int>(length * 60) + 60);
    EXPECT_FALSE(closing());
    frames(70);
    EXPECT_TRUE(closing());
    player->detach();
}

}  // namespace
}  // namespace tolvane::testing
