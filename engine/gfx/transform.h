// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Angles are in degrees,
// counter-clockwise on screen (y grows downward), as everywhere in the game.
#pragma once

#include <cmath>
#include <numbers>

namespace tolvane::engine {

struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Transform2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform2D rotation(double degrees) {
        const double r = degrees * std::numbers::pi / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        // Counter-clockwise on a y-down screen.
        return {cs, -sn, sn, cs, 0, 0};
    }
    // This transform applied after `inner`.
    Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    void apply(double x, double y, float& out_x, float& out_y) const {
        out_x = static_cast<float>(a * x + c * y + tx);
        out_y = static_cast<float>(b * x + d * y + ty);
    }
    bool is_identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace tolvane::engine
