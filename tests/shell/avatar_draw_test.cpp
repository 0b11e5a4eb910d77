// The round avatar on a real context: through the circle shader the corners of the picture are cut
// away and its middle kept; a sprite that does not exist draws nothing. The picture is the grain
// noise, an opaque square.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "phone_screen_test.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// One avatar in the world layer, on a plain green ground.
struct AvatarScreen : engine::Instance {
    void on_draw() override {
        engine::Graphics& g = engine::graphics();
        g.draw_set_colour(ground);
        g.draw_set_alpha(1);
        g.draw_rectangle(0, 0, view_w, view_h, false);
        ui_draw_avatar(sprite, 0, 100, 100, 300, 300, engine::c_white, ground, 1, true);
    }
    static constexpr engine::Colour ground = engine::make_colour_rgb(0, 160, 0);
    engine::SpriteId sprite = engine::no_asset;
};

class AvatarDrawTest : public testing::PhoneScreenTest {
  protected:
    void SetUp() override {
        if (!open_phone_screen("avatar"))
            return;
        screen = rt->create<AvatarScreen>(0, 0, 0);
    }
    bool is_ground(Rgb c) { return c.r == 0 && c.g == 160 && c.b == 0; }

    AvatarScreen* screen = nullptr;
};

TEST_F(AvatarDrawTest, TheShaderKeepsTheInscribedCircleOnly) {
    screen->sprite = g().sprite_find("s_noise_rgb");
    ASSERT_TRUE(g().sprite_exists(screen->sprite));
    frames(1);
    EXPECT_FALSE(is_ground(at_view(250, 250))) << "the middle of the picture is gone";
    EXPECT_FALSE(is_ground(at_view(250, 110))) << "the top of the circle is gone";
    for (const auto& [x, y] : {std::pair{106.0, 106.0}, {394.0, 106.0}, {106.0, 394.0}, {394.0, 394.0}})
        EXPECT_TRUE(is_ground(at_view(x, y))) << "a corner at " << x << ", " << y << " was drawn";
}

TEST_F(AvatarDrawTest, AMissingPortraitDrawsNothing) {
    frames(1);
    EXPECT_TRUE(is_ground(at_view(250, 250)));
}

}  // namespace
}  // namespace tolvane
