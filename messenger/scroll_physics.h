// The scrolling of the messenger's lists (the open chat's feed and the chats tab): a drag with a rubber
// band past the borders, a fling that continues the last movement, the spring back, the glide to new
// content where the list has one, the clamp and the painted position following the target.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvane {

// What one frame of a list's scrolling reads of the input and the screen's state.
struct chat_scroll_input {
    bool controls_available = true;
    bool held = false;
    bool press_started = false;  // the button went down this frame
    double pointer_y = 0;
    bool in_list = true;  // the pointer is in the list band
};

namespace scroll_detail {
inline constexpr double rubber_band = 0.4;
inline constexpr double spring_back = 0.18;
inline constexpr double decay_inside = 0.035;
inline constexpr double decay_beyond = 0.15;
inline constexpr double glide = 0.3;
inline constexpr double glide_lock = 5;
inline constexpr double follow = 0.6;
inline constexpr double at_rest = 0.00001;

inline double sign_of(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}  // namespace scroll_detail

// One frame of a list's scrolling. `List` has scroll, scroll_draw, scroll_offset, scroll_velocity,
// scroll_velocity_ratio, the four borders, is_mouse_pressed and is_scroll_blocked; a list that glides
// to new content also has an optional new_message_scroll.
template <class List>
void scroll_physics_step(List& l, const chat_scroll_input& in) {
    using namespace scroll_detail;
    constexpr bool glides = requires {
        l.new_message_scroll.reset();
    };
    const bool over_top = l.scroll > l.top_border_begin;
    const bool over_bottom = l.scroll < l.bottom_border_begin;

    if (in.press_started && !in.in_list)
        l.is_scroll_blocked = true;

    bool glide_done = true;
    if constexpr (glides)
        glide_done = !l.new_message_scroll || std::abs(*l.new_message_scroll - l.scroll) < glide_lock;
    if (in.controls_available && glide_done) {
        if (in.held) {
            if (in.press_started) {
                if (in.in_list)
                    l.is_scroll_blocked = false;
                l.scroll_offset = l.scroll - in.pointer_y;
                l.scroll_velocity = 0;
                if constexpr (glides)
                    l.new_message_scroll.reset();
                l.scroll_draw = l.scroll;
                l.is_mouse_pressed = true;
            }
            if (!l.is_scroll_blocked)
                l.scroll = in.pointer_y + l.scroll_offset;
            if (over_top)
                l.scroll -= rubber_band * (l.scroll - l.top_border_begin);
            else if (over_bottom)
                l.scroll -= rubber_band * (l.scroll - l.bottom_border_begin);
        } else {
            if (!over_top && !over_bottom) {
                if (std::abs(l.scroll_velocity) < at_rest)
                    l.scroll_velocity = std::abs(l.scroll - l.scroll_draw) * l.scroll_velocity_ratio;
                l.scroll += l.scroll_velocity * sign_of(l.scroll - l.scroll_draw);
            }
            l.is_mouse_pressed = false;
        }
    }

    double decay = decay_inside;
    if (over_top) {
        l.scroll += (l.top_border_begin - l.scroll) * spring_back;
        l.scroll += l.scroll_velocity;
        decay = decay_beyond;
    } else if (over_bottom) {
        l.scroll += (l.bottom_border_begin - l.scroll) * spring_back;
        l.scroll -= l.scroll_velocity;
        decay = decay_beyond;
    }

    if constexpr (glides) {
        if (l.new_message_scroll) {
            l.scroll_velocity = 0;
            l.scroll += (*l.new_message_scroll - l.scroll) * glide;
            if (std::abs(*l.new_message_scroll - l.scroll) < at_rest)
                l.new_message_scroll.reset();
        }
    }

    l.scroll_velocity += (0 - l.scroll_velocity) * decay;
    l.scroll = std::min(l.scroll, l.top_border_end);
    l.scroll = std::max(l.scroll, l.bottom_border_end);
    l.scroll_draw += (l.scroll - l.scroll_draw) * follow;
}

}  // namespace tolvane
