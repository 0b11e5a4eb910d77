// The viewer's painting: the black backdrop, and the picture through the rounded-corner shader with
// its corners squaring as the backdrop darkens.
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/clock.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_painting.h"
#include "messenger/photo_catalogue.h"
#include "messenger/photo_viewer.h"

namespace tolvane {

namespace {

// Below this a top offset is no measure of the closing: a picture as tall as the view has none.
constexpr double least_top = 4;

}  // namespace

double o_ui_photo_controller::blackout_target() {
    if (is_move_in_process && std::abs(prev_zoom_pos_y) < 80) {
        last_alpha = std::clamp((500 - zoom_pos_y) / 500, 0.0, 1.0);
        return last_alpha;
    }
    if (zoom_ratio < 1) {
        last_alpha = 2 * zoom_ratio - 1;
        return last_alpha;
    }
    if (is_photo_close_in_process) {
        const double cap = std::max(last_alpha, 0.0);
        if (zoom_pos_y > 0 && std::abs(display_target_xy.y) >= least_top)
            return std::clamp((display_xy.y - initial_xy.y) / display_target_xy.y, 0.0, cap);
        if (display_target_size.x <= 0)
            return 0;
        return std::clamp((display_size.x - initial_size.x) / display_target_size.x, 0.0, cap);
    }
    last_alpha = engine::tween_progress(scale_tween);
    return last_alpha;
}

void o_ui_photo_controller::on_draw() {
    if (!is_showed)
        return;
    const double target = blackout_target();
    blackout_alpha += (target - blackout_alpha) * 0.2;
    radius = radius_max * (1 - blackout_alpha);
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;

    gfx->draw_set_colour(engine::c_black);
    gfx->draw_set_alpha(blackout_alpha);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    gfx->draw_set_alpha(1);

    photo_index = photo_get_sprite_from_files(photo_key, is_video);
    if (photo_index == engine::no_asset)
        return;
    const photo_viewer_point at = picture_xy();
    const photo_viewer_point size = picture_size();
    if (size.x <= 0 || size.y <= 0)
        return;
    const o_chat_message_list* list = chat_message_list();
    const double photo_width = list ? list->photo_width : 286 * scale_factor;

    const bool shaded =
        corners_shader_begin(*gfx, size.x / size.y, radius, 3.5 * (size.x / photo_width) / size.y);
    gfx->draw_sprite_stretched_ext(photo_index, 0, at.x, at.y, size.x, size.y, engine::c_white, 1);
    if (shaded)
        gfx->shader_reset();
    // A video's picture is laid again without the grain, fading in with the backdrop.
    if (is_video)
        gfx->draw_sprite_stretched_ext(photo_index, 0, at.x, at.y, size.x, size.y, engine::c_white,
                                       blackout_alpha);
}

}  // namespace tolvane
