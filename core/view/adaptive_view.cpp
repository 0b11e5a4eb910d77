/*
 * Turns a screen measurement into the logical view that the game draws in. adaptive_view_init
 * picks a test device, lets adaptive_view_compute do the arithmetic without touching a global,
 * then copies the result into the globals and the runtime and asks the world to size the window.
 * The view and GUI count in logical units, the port and window in pixels.
 */
#include "core/view/adaptive_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

ScreenMeasure adaptive_view_test_device(int test_device) {
    double ratio = 0.56;
    ScreenMeasure screen;
    switch (test_device) {
        case 0:
            ratio = 0.75;
            break;
        case 1:
            ratio = 0.6666;
            break;
        case 4:
            ratio = 0.4618;
            screen.inset_top = 75;
            screen.inset_bottom = 58;
            break;
        default:
            break;
    }
    screen.height = 750;
    screen.width = 750 * ratio;  // not rounded
    screen.insets_in_pixels = false;
    return screen;
}

AdaptiveView adaptive_view_compute(const ScreenMeasure& screen) {
    AdaptiveView view;
    view.screen_width = screen.width;
    view.screen_height = screen.height;
    if (view.screen_width > view.screen_height)
        std::swap(view.screen_width, view.screen_height);
    if (view.screen_height <= 0 || view.screen_width <= 0) {
        view.screen_width = 420;  // a screen that reports nothing is treated as the default shape
        view.screen_height = 750;
    }
    view.screen_ratio = view.screen_width / view.screen_height;
    // t is 1 for ratio 0.56 and narrower, which gives scale 1 and a width of 640, and it shrinks
    // as the screen gets wider. Ratio 0.75: t = 0.7467, scale = 3.8 - 2.8 * 0.7467 = 1.709, view
    // 1093 by 1458.
    const double t = 0.56 / std::max(view.screen_ratio, 0.56);
    view.scale_factor = 3.8 + (1 - 3.8) * t;
    const double reference_width = 640 * view.scale_factor;
    view.view_w = static_cast<int>(std::floor(reference_width));
    view.view_h = static_cast<int>(std::floor(reference_width / view.screen_ratio));
    view.view_scale_ratio = view.screen_width / reference_width;

    double top = screen.inset_top;
    double bottom = screen.inset_bottom;
    if (screen.insets_in_pixels) {
        // 1080 pixels across a view of 640 units is 1.6875 pixels per unit, so an inset of 135
        // pixels becomes 80 units.
        const double pixels_per_unit = view.screen_width / view.view_w;
        top /= pixels_per_unit;
        bottom /= pixels_per_unit;
    }
    // A reported inset gets 12 units of margin, so 75 becomes 87; no inset means a fixed 42. The
    // bottom gets no margin.
    view.screen_shift_top = top != 0 ? top + 12 : 42;
    view.screen_shift_bottom = bottom;
    return view;
}

void adaptive_view_init(int test_device) {
    const AdaptiveView view = adaptive_view_compute(adaptive_view_test_device(test_device));
    screen_ratio = view.screen_ratio;
    scale_factor = view.scale_factor;
    view_w = view.view_w;
    view_h = view.view_h;
    app_surface_width = view.view_w;
    app_surface_height = view.view_h;
    view_scale_ratio = view.view_scale_ratio;
    screen_shift_top = view.screen_shift_top;
    screen_shift_bottom = view.screen_shift_bottom;
    main_view = 0;
    log("scale factor", scale_factor);

    // The port and window need whole pixels, which a test width may not be: 750 * 0.4618 = 346.35
    // becomes 346.
    const int port_w = static_cast<int>(std::lround(view.screen_width));
    const int port_h = static_cast<int>(std::lround(view.screen_height));
    engine::Runtime& rt = engine::runtime();
    rt.view = engine::View{0, 0, static_cast<double>(view_w), static_cast<double>(view_h)};
    rt.port = engine::Port{port_w, port_h};
    rt.gui_width = view_w;
    rt.gui_height = view_h;
    // Without graphics the view is still set; only the rendering state is left out.
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        gfx->application_surface_enable(false);
        gfx->set_texture_filter(true);
        gfx->set_texture_repeat(true);
    }
    adaptive_view_world().window_resize(port_w, port_h);
    log("resolution", view_w, view_h);
    log("window size", port_w, port_h);
}

}  // namespace tolvane
