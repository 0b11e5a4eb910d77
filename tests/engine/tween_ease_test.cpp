/*
 * Checks the curves of ease(curve, t) in two passes. The first probes each enumerator at 0 and 1
 * and half a unit beyond either end, and the second compares chosen curves with values worked out
 * by hand inside the range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace tolvane::engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
    // Walks the enum by number, so it relies on in_out_elastic being the last enumerator; a curve
    // added after it would not be tested until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::in_out_elastic); ++i) {
        const Ease curve = static_cast<Ease>(i);
        EXPECT_NEAR(ease(curve, 0), 0, 1e-12) << i;
        EXPECT_NEAR(ease(curve, 1), 1, 1e-12) << i;
        EXPECT_NEAR(ease(curve, -0.5), 0, 1e-12) << i;
        EXPECT_NEAR(ease(curve, 1.5), 1, 1e-12) << i;
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease curve;
        double t, value;
    };
    // For example, in_out_cubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and in_bounce at 0.5 mirrors
    // out_bounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::linear, 0.3, 0.3},
        {Ease::in_quad, 0.5, 0.25},
        {Ease::out_quad, 0.5, 0.75},
        {Ease::in_out_quad, 0.25, 0.125},
        {Ease::in_cubic, 0.5, 0.125},
        {Ease::out_cubic, 0.5, 0.875},
        {Ease::in_out_cubic, 0.75, 0.9375},
        {Ease::in_out_quart, 0.25, 0.03125},
        {Ease::in_quint, 0.5, 0.03125},
        {Ease::out_quint, 0.5, 0.96875},
        {Ease::in_out_quint, 0.25, 0.015625},
        {Ease::out_sine, 0.5, std::sqrt(0.5)},
        {Ease::in_out_sine, 0.5, 0.5},
        {Ease::in_expo, 0.5, 0.03125},
        {Ease::in_out_expo, 0.5, 0.5},
        {Ease::in_circ, 0.5, 1 - std::sqrt(0.75)},
        {Ease::in_out_circ, 0.5, 0.5},
        {Ease::out_back, 0.5, 1.0876975},
        {Ease::in_back, 0.5, -0.0876975},
        {Ease::in_out_back, 0.5, 0.5},
        {Ease::out_bounce, 1 / 2.75, 1},
        {Ease::out_bounce, 0.5, 0.765625},
        {Ease::in_bounce, 0.5, 0.234375},
        {Ease::in_elastic, 0.5, -0.015625},
        {Ease::out_elastic, 0.5, 1.015625},
        {Ease::in_out_elastic, 0.5, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.curve, c.t), c.value, 1e-7) << static_cast<int>(c.curve) << " at " << c.t;
}

}  // namespace
}  // namespace tolvane::engine
