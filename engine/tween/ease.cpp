/*
 * Turns a curve and a linear progress into an eased amount with closed formulas that hold no
 * state. ease() clamps the progress, then picks the formula; bounce and the higher powers go
 * through small helpers. The in form of bounce is its out form turned around, 1 - f(1 - t), and
 * its in-out form joins half-size copies of both at 0.5.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvane::engine {
namespace {

constexpr double pi = std::numbers::pi;
// Sets how far the back curves overshoot: in_back dips to about -0.1 near t = 0.42 before it
// climbs to 1.
constexpr double back_c1 = 1.70158;
constexpr double back_c2 = back_c1 * 1.525;
// One more than back_c1, so that in_back ends at back_c3 - back_c1 = 1.
constexpr double back_c3 = back_c1 + 1;

// Four parabolas of equal steepness. Because n1 is d1 squared, the first reaches 1 at t = 1 / d1,
// and the later ones touch 1 at both ends of their span with lows of 0.75, 0.9375 and 0.984375, so
// the pieces join without a jump.
double out_bounce(double t) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

double power(double t, int n) {
    double out = t;
    for (int i = 1; i < n; ++i)
        out *= t;
    return out;
}

// The in-out form of a power curve: t^n on the first half, mirrored on the second.
double in_out_power(double t, int n) {
    // For n = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the halves
    // meet at 0.5.
    return t < 0.5 ? power(2 * t, n) / 2 : 1 - power(-2 * t + 2, n) / 2;
}

}  // namespace

double ease(Ease curve, double t) {
    // The circ curves rely on this: outside 0 to 1 their square roots would take a negative
    // number.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case Ease::linear:
            return t;
        case Ease::in_quad:
            return t * t;
        case Ease::out_quad:
            return 1 - (1 - t) * (1 - t);
        case Ease::in_out_quad:
            return in_out_power(t, 2);
        case Ease::in_cubic:
            return t * t * t;
        case Ease::out_cubic:
            return 1 - power(1 - t, 3);
        case Ease::in_out_cubic:
            return in_out_power(t, 3);
        case Ease::in_quart:
            return power(t, 4);
        case Ease::out_quart:
            return 1 - power(1 - t, 4);
        case Ease::in_out_quart:
            return in_out_power(t, 4);
        case Ease::in_quint:
            return power(t, 5);
        case Ease::out_quint:
            return 1 - power(1 - t, 5);
        case Ease::in_out_quint:
            return in_out_power(t, 5);
        case Ease::in_sine:
            return 1 - std::cos(t * pi / 2);
        case Ease::out_sine:
            return std::sin(t * pi / 2);
        case Ease::in_out_sine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::in_expo:
            // 2^-10 is about 0.001, not 0, so the start is answered apart; out_expo does the same
            // at its end.
            return t == 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::out_expo:
            return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::in_out_expo:
            if (t == 0 || t == 1)
                return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::in_circ:
            return 1 - std::sqrt(1 - t * t);
        case Ease::out_circ:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::in_out_circ:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::in_back:
            return back_c3 * t * t * t - back_c1 * t * t;
        case Ease::out_back:
            return 1 + back_c3 * power(t - 1, 3) + back_c1 * power(t - 1, 2);
        case Ease::in_out_back:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((back_c2 + 1) * 2 * t - back_c2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((back_c2 + 1) * (t * 2 - 2) + back_c2) + 2) / 2;
        case Ease::in_bounce:
            return 1 - out_bounce(1 - t);
        case Ease::out_bounce:
            return out_bounce(t);
        case Ease::in_out_bounce:
            return t < 0.5 ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
        case Ease::in_elastic:
            // At 0 the formula leaves about -0.0005, so the ends are answered outright.
            if (t == 0 || t == 1)
                return t;
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * pi / 3));
        case Ease::out_elastic:
            if (t == 0 || t == 1)
                return t;
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * pi / 3)) + 1;
        case Ease::in_out_elastic:
            if (t == 0 || t == 1)
                return t;
            return t < 0.5
                       ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * (2 * pi / 4.5))) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * (2 * pi / 4.5))) / 2 + 1;
    }
    // Reached for a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace tolvane::engine
