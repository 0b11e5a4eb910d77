/*
 * Checks the small helpers behind the screens: points for outlines, starbursts and rings, bounded
 * grid access, the tap check, and setters that tweens find by name. The drawing helpers return
 * their points, so the tests compare coordinates without a window. Angles run anticlockwise while
 * y grows downward, so 90° points straight up, to a negative y. Taps and tweens need a runtime,
 * and their results show only after step_frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/draw/draw_helpers.h"
#include "core/draw/gesture.h"
#include "core/draw/grid.h"
#include "core/draw/tween_setters.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace tolvane {
namespace {

// Sine and cosine leave tiny rounding errors, for example in y at 360°, so exact comparison would
// fail.
void expect_point(const DrawPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(DrawHelpers, OutlineCopiesGoRoundFromUpperRight) {
    const std::vector<DrawPoint> four = draw_text_outline_offsets(2, 4);
    ASSERT_EQ(four.size(), 4u);
    // A copy at distance 2 and 45° is shifted by 2 * cos 45° = sqrt(2) on each axis.
    const double d = std::sqrt(2.0);
    expect_point(four[0], d, -d);  // 45°: right and up
    expect_point(four[1], -d, -d);
    expect_point(four[2], -d, d);
    expect_point(four[3], d, d);
    const std::vector<DrawPoint> eight = draw_text_outline_offsets(2, 8);
    ASSERT_EQ(eight.size(), 8u);
    // Eight copies stand 45° apart and start at 45°, so index i lies at (i + 1) * 45°, and index 7
    // at 360°.
    expect_point(eight[7], 2, 0);  // the last at 360°
    EXPECT_TRUE(draw_text_outline_offsets(2, 0).empty());
}

TEST(DrawHelpers, StarburstRaysFillTheFirstHalfOfEachSector) {
    const std::vector<DrawPoint> corners = draw_starburst_triangles(0, 0, 4, 10, 0);
    // Four rays make four triangles of three corners, each starting at the centre, so ray n begins
    // at index 3n. Sectors are 90° wide and a ray covers the first 45°: index 4 is ray 1 at 90°,
    // index 10 is ray 3 at 270°.
    ASSERT_EQ(corners.size(), 12u);
    expect_point(corners[0], 0, 0);
    expect_point(corners[1], 10, 0);                                              // 0°
    expect_point(corners[2], 20 * std::cos(M_PI / 4), -20 * std::sin(M_PI / 4));  // 10 further, at 45°
    expect_point(corners[4], 0, -10);                                             // 90°
    expect_point(corners[10], 0, 10);                                             // 270°
    // A larger angle turns the burst clockwise.
    expect_point(draw_starburst_triangles(0, 0, 4, 10, 90)[1], 0, 10);
}

TEST(DrawHelpers, RingStripEndsExactlyAtTheSweepAndZeroSweepIsOneDot) {
    const RingShape ring = draw_ring_shape(64, 64, 51, 59, 90, 20, 6);
    // Angles 90, 84, 78, 72, then the exact end 70.
    ASSERT_EQ(ring.strip.size(), 10u);
    expect_point(ring.strip[0], 64, 64 - 51);
    expect_point(ring.strip[1], 64, 64 - 59);
    const DrawPoint last = draw_point_at(64, 64, 59, 70);
    expect_point(ring.strip[9], last.x, last.y);
    // The round caps are as wide as the ring: the radius is (59 - 51) / 2 = 4, and the centre lies
    // midway, at (51 + 59) / 2 = 55.
    EXPECT_EQ(ring.cap_radius, 4);
    expect_point(ring.start_cap, 64, 64 - 55);

    const RingShape dot = draw_ring_shape(64, 64, 51, 59, 30, 0, 6);
    EXPECT_TRUE(dot.strip.empty());
    expect_point(dot.start_cap, dot.end_cap.x, dot.end_cap.y);
}

TEST(GridHelpers, BoundsOfTheGridAndOfTheCaller) {
    Grid<int> grid(4, 3, 0);
    grid_set(grid, 1, 2, 7);
    grid_set(grid, 4, 0, 9);  // outside: dropped
    grid_set(grid, -1, 0, 9);
    EXPECT_EQ(grid_get(grid, 1, 2), 7);
    EXPECT_EQ(grid_get_dirty(grid, 1, 2), 7);
    EXPECT_FALSE(grid_get(grid, -1, 0));
    EXPECT_FALSE(grid_get(grid, 4, 0));
    EXPECT_FALSE(grid_get(grid, 0, 3));
    EXPECT_EQ(grid_get(grid, 3, 0), 0);
    // The last two arguments are the caller's own width and height: with width 3 the columns run
    // from 0 to 2, so column 3 is out.
    EXPECT_FALSE(grid_get(grid, 3, 0, 3, 3));  // inside the grid, outside the level
    EXPECT_EQ(grid_get(grid, 1, 2, 9, 9), 7);  // a larger level size still stops at the grid
    int sum = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            sum += grid.at(x, y);
    // Only the 7 may be found, so neither dropped write landed in another cell, as (4, 0) would if
    // it ran on into (0, 1).
    EXPECT_EQ(sum, 7);
}

TEST(TapHelpers, OneControlConsumesATap) {
    engine::Runtime rt;
    engine::Input input{rt};
    EXPECT_FALSE(gesture_check_tap());  // no controller
    rt.create<o_gesture_controller>(0, 0, 0);
    input.press(10, 10);
    rt.step_frame();
    EXPECT_FALSE(gesture_check_tap());
    input.release(10, 10);
    rt.step_frame();
    EXPECT_TRUE(gesture_check_tap());
    // Marks the tap as used, so a second control asking in the same step does not react to it too.
    gesture_reset_tap();
    EXPECT_FALSE(gesture_check_tap());
    rt.step_frame();
    EXPECT_FALSE(gesture_check_tap());

    input.press(10, 10);  // a drag is not a tap
    rt.step_frame();
    // 190 units between press and release are too far for a tap.
    input.move(10, 200);
    input.release(10, 200);
    rt.step_frame();
    EXPECT_FALSE(gesture_check_tap());
}

// Each setter needs its own field struct among the bases of the instance. Core has two of them;
// Plain has none and trips the assertion below.
struct Core : engine::Instance, tween_field_turns_counter_scale, tween_field_booster_bounce_scale {};
struct Plain : engine::Instance {};

TEST(TweenSetters, ReadWriteAndDriveARegisteredTween) {
    engine::Runtime rt;
    engine::Tweener tweener{rt};
    auto* core = rt.create<Core>(0, 0, 0);
    // Called without a value a setter reads the field; called with one it writes and returns an
    // empty result.
    EXPECT_EQ(set_turns_counter_scale(*core), 1);
    EXPECT_EQ(set_booster_bounce_scale(*core), 0);
    EXPECT_FALSE(set_turns_counter_scale(*core, 1.3).has_value());
    EXPECT_EQ(core->tween_turns_counter_scale, 1.3);

    // The tween below finds its property by this name, so registration has to come before it
    // starts. A name with no setter is refused with false.
    EXPECT_TRUE(tween_setter_register("turns_counter_scale"));
    EXPECT_FALSE(tween_setter_register("no_such_property"));
    engine::tween(*core).to("turns_counter_scale", 2).over(0.5).ease(engine::Ease::linear).start();
    // Half a second is 30 frames, which take the scale from 1.3 to exactly 2.
    for (int frame = 0; frame < 30; ++frame)
        rt.step_frame();
    EXPECT_DOUBLE_EQ(core->tween_turns_counter_scale, 2);

    auto* plain = rt.create<Plain>(0, 0, 0);
    // The call runs in a child process, so the abort it expects does not end the other tests.
    EXPECT_DEATH(set_turns_counter_scale(*plain), "Assertion error! the instance has no field");
}

}  // namespace
}  // namespace tolvane
