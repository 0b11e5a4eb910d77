// The photo and video viewer of the open chat: a tapped picture grows out of its bubble to the view's
// width over a darkening backdrop; a photo can be pinched, panned and flung, a video plays in the
// full-screen video player once its picture has grown. Either flies back into its bubble on closing.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"

namespace tolvane {

struct photo_viewer_point {
    double x = 0;
    double y = 0;
};

class o_ui_photo_controller : public engine::Instance {
  public:
    void on_step() override;
    void on_end_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_alarm(int index) override;
    void on_user_event(int number) override;
    void on_async(const engine::AsyncEvent& event) override;

    // Counts down a playing video's own length and two seconds more; then the viewer closes.
    static constexpr int alarm_video_limit = 0;
    // Seconds past a clip's own length after which it no longer holds the viewer.
    static constexpr double video_overrun = 2;

    std::string photo_key;  // the normalised key, for the catalogue's lookups while painting
    engine::SpriteId photo_index = engine::no_asset;
    double ratio = 1;
    bool is_video = false;
    bool is_super_video = false;
    std::string video_name;
    bool is_video_playing = false;
    engine::InstanceId message_id = engine::noone;
    photo_viewer_point photo_xy, photo_size;
    photo_viewer_point initial_xy, initial_size;
    photo_viewer_point display_target_xy, display_target_size;
    photo_viewer_point display_xy, display_size;
    engine::TweenId scale_tween = engine::no_tween;
    double open_progress = 0;  // the value scale_tween animates
    bool is_showed = false;
    double zoom_ratio = 1;
    double prev_zoom_ratio = 1;
    double y_close_zoom_ratio = 1;
    double zoom_pos_x = 0;
    double zoom_pos_y = 0;
    double prev_zoom_pos_y = 0;
    int zoom_touch_1_id = noone;
    int zoom_touch_2_id = noone;
    double zoom_line_length = 0;
    bool is_zoom_in_process = false;
    bool is_move_in_process = false;
    bool is_photo_close_in_process = false;
    double mid_point_x = 0;
    double mid_point_y = 0;
    double prev_mid_point_x = 0;
    double prev_mid_point_y = 0;
    double zoom_scroll_velocity_x = 0;
    double zoom_scroll_velocity_y = 0;
    double zoom_scroll_velocity_ratio = 0.4;
    double zoom_scroll_velocity_fading = 0.1;
    double delta_zoom_scroll_x = 0;
    double delta_zoom_scroll_y = 0;
    std::array<double, 4> photo_borders{};  // top, right, bottom, left
    double last_alpha = 0;
    double blackout_alpha = 0;
    double radius_max = 0.11;
    double radius = 0.11;
    // On desktops the fixed second point of a mouse pinch (the Part's `__win_zoom_touch_1_x/_y`; a
    // leading double underscore is reserved in C++).
    std::optional<photo_viewer_point> win_zoom_touch_1;

    // An opening asked for while another picture shows: it opens once that one has closed.
    struct pending_opening {
        std::string key;
        bool is_video = false;
        bool is_super_video = false;
        double x = 0;
        double y = 0;
        engine::InstanceId message = engine::noone;
    };
    std::optional<pending_opening> pending;

    // The picture's painted rectangle this frame: the display place with zoom, shrink and pan.
    photo_viewer_point picture_xy() const;
    photo_viewer_point picture_size() const;
    // The backdrop's target opacity by the four cases of the painting, storing it where they say.
    double blackout_target();

    // Opens at once, over whatever shows: ui_show_photo is the way in that waits its turn.
    void open(const pending_opening& request);

  private:
    void video_start();
    void video_end(bool stop_player);
};

// Opens the viewer of the open chat on a picture at (x, y), the top-left corner of the picture in the
// bubble of `message`; waits while another picture shows. Nothing without a chat screen.
void ui_show_photo(const std::string& key, bool is_video, bool is_super_video, double x, double y,
                   engine::InstanceId message);
// A viewer or, with `with_sheets`, a bottom sheet is in front of the chat.
bool is_ui_photo_showed(bool with_sheets = true);

}  // namespace tolvane
