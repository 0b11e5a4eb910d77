// The pieces draw what their animation shows: a bomb's blast reaches over its 3 x 3 square, a lock in
// "HIDE" and a blast effect still waiting draw nothing, a gate shutting shows its bars moving in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/runtime/runtime.h"
#include "puzzle/animation.h"
#include "puzzle/effects.h"
#include "puzzle/pieces.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

class AnimationDrawTest : public testing::GlTest {
  protected:
    void SetUp() override { open_graphics("animations", 320, 160); }
    // The screen's alpha-blind brightness at a point after drawing the instances on black.
    int lit(const std::vector<engine::Instance*>& instances, int x, int y) {
        g().frame_begin();
        g().draw_clear(engine::c_black);
        for (engine::Instance* i : instances)
            i->on_draw();
        const std::vector<std::uint8_t> px = g().screen_read_pixels(x, y, 1, 1);
        g().frame_end();
        return px.size() >= 3 ? px[0] + px[1] + px[2] : -1;
    }
    engine::Runtime rt;
};

TEST_F(AnimationDrawTest, PiecesDrawTheFrameTheirAnimationShows) {
    if (!graphics_)
        return;
    auto* bomb = rt.create<o_dots_bomb>(80, 80, 0);
    bomb->hp = 3;
    // A cell and a half from the bomb: only the blast reaches there.
    EXPECT_EQ(lit({bomb}, 80 + 60, 80), 0);
    animation_start(bomb->animation, "EXPLOSION");
    for (int step = 0; step < 10; ++step)
        animation_event_step(bomb->animation);
    EXPECT_GT(lit({bomb}, 80 + 60, 80), 0);

    auto* lock = rt.create<o_dots_lock>(240, 80, 0);
    EXPECT_GT(lit({lock}, 240, 90), 0);
    animation_start(lock->animation, "HIDE", true);
    EXPECT_EQ(lit({lock}, 240, 90), 0);

    auto* blast = rt.create<o_effect_blowing_up>(160, 80, 0);
    EXPECT_EQ(lit({blast}, 160, 80), 0);  // "IDLE": nothing yet
    blast->animation_start_delay(0.05);
    for (int step = 0; step < 3; ++step)
        blast->on_step();
    EXPECT_EQ(blast->animation.current_animation, "EXPLOSION");
    EXPECT_GT(lit({blast}, 160 + 5, 80), 0);

    // The open gate has no bar a third of the way in; shutting, its bars pass there.
    auto* gate = rt.create<o_dots_gate>(240, 80, 0);
    gate->is_open = true;
    const int column = 240 - 38 + 22;
    EXPECT_EQ(lit({gate}, column, 60), 0);
    animation_start(gate->animation, "CLOSE", true);
    bool crossed = false;
    for (int step = 0; step < 15 && !crossed; ++step) {
        animation_event_step(gate->animation);
        crossed = lit({gate}, column, 60) > 0;
    }
    EXPECT_TRUE(crossed);
}

}  // namespace
}  // namespace tolvane
