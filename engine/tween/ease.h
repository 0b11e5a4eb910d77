// Easing curves: each maps the linear progress t of an animation (0 to 1) to the eased amount.
//
// The curves are the usual families in their in, out and in-out forms. Tweens use them, and screens that
// ease a value of their own ("the opacity is a quintic ease-in of the progress") call ease() directly.
#pragma once

namespace tolvane::engine {

enum class Ease {
    linear,
    in_quad,
    out_quad,
    in_out_quad,
    in_cubic,
    out_cubic,
    in_out_cubic,
    in_quart,
    out_quart,
    in_out_quart,
    in_quint,
    out_quint,
    in_out_quint,
    in_sine,
    out_sine,
    in_out_sine,
    in_expo,
    out_expo,
    in_out_expo,
    in_circ,
    out_circ,
    in_out_circ,
    in_back,
    out_back,
    in_out_back,
    in_bounce,
    out_bounce,
    in_out_bounce,
    in_elastic,
    out_elastic,
    in_out_elastic,
};

// The eased amount at progress t. t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1 (back and
// elastic overshoot in between).
double ease(Ease curve, double t);

}  // namespace tolvane::engine
