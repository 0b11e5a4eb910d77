// The adaptive view: one logical coordinate space at least 640 units wide whose height follows the
// screen's shape, worked out once at start-up, with the room kept free at the top and bottom edges.
//
// The desktop build is a phone simulator: it measures one of a few test devices (a window 750 pixels
// high) instead of a real display, with that device's safe insets. The arithmetic is kept apart in
// `adaptive_view_compute` so that the phone path (real display, real insets) is the same code.
#pragma once

#include "core/world.h"

#include "core/globals.h"

namespace tolvane {

// What a screen measures as, in device pixels, with its safe insets.
struct ScreenMeasure {
    double width = 0;
    double height = 0;
    // Insets as the device reports them (pixels), or, for a test device, already in view units.
    double inset_top = 0;
    double inset_bottom = 0;
    bool insets_in_pixels = true;
};

struct AdaptiveView {
    double screen_width = 0;  // after turning to portrait
    double screen_height = 0;
    double screen_ratio = 0;
    double scale_factor = 1;
    int view_w = 0;
    int view_h = 0;
    double view_scale_ratio = 1;
    double screen_shift_top = 0;
    double screen_shift_bottom = 0;
};

// The desktop's test device: ratio 0.75 (0), 0.6666 (1), 0.4618 with insets 75 and 58 (4), else 0.56.
ScreenMeasure adaptive_view_test_device(int test_device);

// Steps 2 to 9 of the view: portrait turn, ratio, scale factor, view size and insets with their margin.
AdaptiveView adaptive_view_compute(const ScreenMeasure& screen);

// Builds the view for the test device on the desktop, sets the globals above, binds the runtime's view,
// port and GUI layer to it and sets the rendering state. Logs "scale factor", "resolution" and
// "window size".
void adaptive_view_init(int test_device = 2);

// What the view asks of the app: to size its window to the simulated screen, in pixels. The inert
// default has no window to size.
class AdaptiveViewWorld {
  public:
    virtual ~AdaptiveViewWorld() = default;
    virtual void window_resize(int, int) {}
};
inline AdaptiveViewWorld& adaptive_view_world() {
    return WorldSlot<AdaptiveViewWorld>::get();
}

}  // namespace tolvane
