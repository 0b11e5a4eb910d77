// The story map panel drawn on a real GL context: the picture scaled to the view's width under the
// header, only while the chat screen shows the map's chat.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "messenger/messenger.h"
#include "phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

class MapPanelDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("map"))
            return;
        const engine::SurfaceId paper = g().surface_create(320, 200);
        ASSERT_TRUE(g().surface_set_target(paper));
        g().draw_clear(engine::make_colour_rgb(200, 30, 30));
        g().surface_reset_target();
        picture = g().sprite_create_from_surface(paper, 0, 0, 320, 200, 0, 0);
        g().surface_free(paper);
        // The chat screen's list and header at their own depths: the panel lies between them.
        chat = rt->create<o_chat_message_list>(0, 0, -1);
        chat->current_tab_name = story_map_chat;
        rt->create<o_chat_header>(0, 0, -6);
    }
    engine::SpriteId picture = engine::no_asset;
    o_chat_message_list* chat = nullptr;
};

TEST_F(MapPanelDrawTest, ThePictureFillsTheViewsWidthBelowTheHeaderInTheMapChatOnly) {
    o_ui_map* panel = ui_map_panel_create(picture, 320, 200);
    ASSERT_NE(panel, nullptr);
    frames(40);
    const double bar = ui_map_bar_height();
    ASSERT_EQ(panel->y, bar + 400);
    const Rgb inside = at_view(600, bar + 380);
    EXPECT_EQ(inside.r, 200);
    EXPECT_EQ(inside.g, 30);
    EXPECT_NE(at_view(600, bar + 420).r, 200) << "the picture ends at the panel's bottom edge";
    chat->current_tab_name = "Sara_Richard";
    frames(1);
    EXPECT_NE(at_view(600, bar + 380).r, 200) << "drawn in the map's chat only";
}

}  // namespace
}  // namespace tolvane
