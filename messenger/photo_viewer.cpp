/*
 * Moves one picture between its chat bubble and the view and turns pointer input into zoom, pan
 * and closing. ui_show_photo opens a request at once or leaves it in pending, which on_step takes
 * up when the viewer is free. One tween drives open_progress; on_step blends the bubble's place
 * with the target by it, and zoom and pan are added on top. Closing is that tween reversed, asked
 * for through on_user_event(0). Photos take their gestures in on_step, while a video is started
 * there once grown and closed by a press, a player event or the limit alarm.
 */
#include "messenger/photo_viewer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/draw/gesture.h"
#include "core/globals.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/async_event.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video_player.h"
#include "messenger/chat_answers.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_model.h"
#include "messenger/photo_catalogue.h"
#include "shell/sheets.h"

namespace tolvane {

namespace {

constexpr double out_of_bounds_reach = 200;
// A drag counts as a closing pull when the picture stood within this distance of its top as the
// drag began.
constexpr double top_reach = 80;
// After release a zoom above this loses a fifth of its excess per frame: 5 becomes 4.5, then 4.1.
constexpr double zoom_spring_above = 2.5;
constexpr double zoom_spring = 0.2;
// Share of an overshoot taken back per frame after release: 100 past a border leaves 87, then
// about 76.
constexpr double pan_spring = 0.13;
constexpr double open_seconds = 0.45;

bool on_phone() {
    const engine::OsType os = engine::device_os_type();
    return os == engine::OsType::android || os == engine::OsType::ios;
}

// Lines breaks before a tab go (the tab stays) and spaces become "_".
std::string normalised_key(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The bounds test comes first, so a newline that ends the key is kept.
        if (key[i] == '\n' && i + 1 < key.size() && key[i + 1] == '\t')
            continue;
        out += key[i] == ' ' ? '_' : key[i];
    }
    return out;
}

std::string lower_case(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Looks the bubble up by its id on each call, since it may be gone when the picture returns; then
// nothing happens.
void bubble_set_alpha(engine::InstanceId message, double alpha) {
    auto* m = engine::runtime().find_as<o_chat_message>(message);
    if (!m)
        return;
    // A bubble still fading in would otherwise be shown again by its own animation.
    engine::tween_discard(m->alpha_tween);
    m->alpha_tween = engine::no_tween;
    m->bubble_alpha = alpha;
}

void answers_fade(double to, double seconds) {
    o_chat_answers* answers = chat_answers();
    if (!answers)
        return;
    // An older fade still running would pull image_alpha towards its own end, so it goes before
    // the new one starts.
    engine::tween_discard(answers->tween_alpha);
    answers->tween_alpha =
        engine::tween(*answers).to("image_alpha", to).over(seconds).ease(engine::Ease::in_out_cubic).start();
}

// Share of the reach an axis is pulled beyond its border: 0 inside, 1 at the full reach.
double beyond_ratio(double over) {
    return over > 0 ? std::min(over / out_of_bounds_reach, 1.0) : 0;
}

}  // namespace

photo_viewer_point o_ui_photo_controller::picture_size() const {
    return {display_size.x * zoom_ratio * y_close_zoom_ratio,
            display_size.y * zoom_ratio * y_close_zoom_ratio};
}

// The shrinking of a closing pull is centred sideways: in a view 400 wide a ratio of 0.75 makes
// the picture 300 wide and moves it in by 50. Downwards there is no such correction.
photo_viewer_point o_ui_photo_controller::picture_xy() const {
    return {display_xy.x + zoom_pos_x + view_w * (1 - y_close_zoom_ratio) / 2, display_xy.y + zoom_pos_y};
}

void o_ui_photo_controller::open(const pending_opening& request) {
    const std::string key = normalised_key(request.key);
    log("photo opens", key);
    photo_key = key;
    photo_index = photo_get_sprite_from_files(key, request.is_video);
    ratio = photo_get_aspect_ratio(key, request.is_video);
    // The heights below divide by the ratio, so zero, negative, infinite and NaN values all become
    // a square; NaN is caught because it fails every comparison.
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1;

    is_video = request.is_video;
    is_super_video = request.is_super_video;
    video_name = lower_case(key);
    is_video_playing = false;
    alarm[alarm_video_limit] = 0;
    const o_chat_message_list* list = chat_message_list();
    const double photo_width = list ? list->photo_width : 286 * scale_factor;
    photo_xy = {request.x, request.y};
    photo_size = {photo_width, photo_width / ratio};
    // The displayed place starts equal to the bubble's, so the picture first covers exactly the
    // spot the bubble gives up.
    display_xy = initial_xy = photo_xy;
    display_size = initial_size = photo_size;
    // The picture scaled to the view's width, centred on the view.
    display_target_size = {static_cast<double>(view_w), view_w / ratio};
    display_target_xy = {0, (view_h - display_target_size.y) / 2};

    engine::tween_discard(scale_tween);
    open_progress = 0;
    // The back easing dips a little below 0 and rises a little above 1 on its way, so
    // open_progress is no clean 0 to 1 range for its readers.
    scale_tween = engine::tween(*this)
                      .from_to(&o_ui_photo_controller::open_progress, 0, 1)
                      .over(open_seconds)
                      .ease(engine::Ease::in_out_back)
                      .start();

    message_id = request.message;
    // The same viewer serves one picture after another, so the gesture state has to start afresh.
    // The closing flag matters most: it stays set after a closing, and left so it would block the
    // gestures of the next photo.
    zoom_ratio = prev_zoom_ratio = 1;
    y_close_zoom_ratio = 1;
    zoom_pos_x = zoom_pos_y = 0;
    prev_zoom_pos_y = 0;
    zoom_touch_1_id = zoom_touch_2_id = noone;
    zoom_line_length = 0;
    is_zoom_in_process = is_move_in_process = is_photo_close_in_process = false;
    last_alpha = blackout_alpha = 0;
    zoom_scroll_velocity_x = zoom_scroll_velocity_y = 0;
    delta_zoom_scroll_x = delta_zoom_scroll_y = 0;
    photo_borders = {0, 0, 0, 0};
    win_zoom_touch_1.reset();
    is_showed = true;

    // The flying picture stands in for the bubble from here on; on_step shows the bubble again
    // after the closing, on_destroy if the viewer goes earlier.
    bubble_set_alpha(message_id, 0);
    answers_fade(0, 0.4);
}

void ui_show_photo(const std::string& key, bool is_video, bool is_super_video, double x, double y,
                   engine::InstanceId message) {
    o_chat_message_list* list = chat_message_list();
    auto* viewer = list ? engine::runtime().find_as<o_ui_photo_controller>(list->photo_controller) : nullptr;
    if (!viewer)
        return;
    const o_ui_photo_controller::pending_opening request{key, is_video, is_super_video, x, y, message};
    // Opening over a shown picture would take its bubble with it: the new one waits its turn.
    if (viewer->is_showed || engine::tween_is_playing(viewer->scale_tween)) {
        log("photo waits for the viewer to close", key);
        // There is room for one waiting request, so a later one replaces it.
        viewer->pending = request;
        return;
    }
    viewer->pending.reset();
    viewer->open(request);
}

bool is_ui_photo_showed(bool with_sheets) {
    engine::Runtime& rt = engine::runtime();
    if (with_sheets && rt.exists_kind<o_ui_modal_parent>())
        return true;
    // The chat screen makes the only viewer and takes it with it.
    const auto* viewer = rt.first<o_ui_photo_controller>();
    return viewer && viewer->is_showed;
}

void o_ui_photo_controller::video_start() {
    const std::string clip = photo_video_file(video_name);
    // Without a file is_video_playing stays false, so on_step asks again in the next frame while
    // the viewer stays open.
    if (clip.empty()) {
        // Nothing else would close a super video on a phone.
        if (is_super_video)
            on_user_event(0);
        return;
    }
    engine::VideoPlayer& player = engine::VideoPlayer::current();
    // Set before play is called, so that on_step does not start the clip again while the player's
    // answer is awaited.
    is_video_playing = true;
    // A refusal answers with an error in the next frame, which closes the viewer.
    if (player.play(clip, id()) && player.length() > 0)
        alarm[alarm_video_limit] = static_cast<int>(std::ceil((player.length() + video_overrun) * 60));
}

// The player is shared, so it is stopped only while its name matches video_name. on_async passes
// false because the player has by then reported the end or error itself.
void o_ui_photo_controller::video_end(bool stop_player) {
    if (stop_player && is_video_playing) {
        engine::VideoPlayer& player = engine::VideoPlayer::current();
        if (player.is_playing() && player.name() == video_name)
            player.stop();
    }
    is_video_playing = false;
    alarm[alarm_video_limit] = 0;
}

void o_ui_photo_controller::on_step() {
    if (pending && !is_showed && !engine::tween_is_playing(scale_tween)) {
        // The copy is needed because open takes its request by reference and the reset destroys
        // the stored one.
        const pending_opening request = *pending;
        pending.reset();
        open(request);
    }
    if (!engine::tween_exists(scale_tween))
        return;
    const double p = open_progress;
    const double vw = view_w;
    const double vh = view_h;
    // The open picture's own top and height: a photo less tall than the view sits lower than its top.
    const bool has_height = display_target_size.y > 0;
    const double picture_top = has_height ? display_target_xy.y : 0;
    const double picture_h = has_height ? display_target_size.y : vh;
    // The range zoom_pos may rest in: at zoom 2 in a view 400 wide, from -400 to 0 sideways. At
    // zoom 1 both ends are 0.
    photo_borders = {0, -vw * (zoom_ratio - 1), -picture_h * (zoom_ratio - 1), 0};
    const double top = photo_borders[0];
    const double right = photo_borders[1];
    const double bottom = photo_borders[2];
    const double left = photo_borders[3];
    const double x_ratio =
        zoom_pos_x > left ? beyond_ratio(zoom_pos_x - left) : beyond_ratio(right - zoom_pos_x);
    // Only the bottom border resists. Pulling down past the top stays undamped, as that is the
    // movement that closes the viewer.
    const double y_ratio = beyond_ratio(bottom - zoom_pos_y);

    display_size = {initial_size.x + (display_target_size.x - initial_size.x) * p,
                    initial_size.y + (display_target_size.y - initial_size.y) * p};
    display_xy = {initial_xy.x + (display_target_xy.x - initial_xy.x) * p,
                  initial_xy.y + (display_target_xy.y - initial_xy.y) * p};
    // The playing tween is asked as well, since p is 0 or less in the first frames of the opening.
    is_showed = engine::tween_is_playing(scale_tween) || p > 0;

    if (is_video) {
        // Closing only reverses the tween; the clip is stopped here, in the next step that finds
        // the picture shrinking.
        const bool shrinking = engine::tween_direction(scale_tween) < 0 || is_photo_close_in_process;
        if (is_showed && !shrinking && engine::tween_completed(scale_tween) && !is_video_playing)
            video_start();
        else if (is_video_playing && shrinking)
            video_end(true);
    }

    // The direction tells the end of a closing from the start of an opening, where the progress is
    // 0 too.
    if (engine::tween_progress(scale_tween) == 0 && engine::tween_direction(scale_tween) < 0)
        bubble_set_alpha(message_id, 1);

    // The zoom keeps the picture's point under the centre where it was, moved by the centre's movement.
    const auto anchor = [&](double centre_x, double centre_y, double move_x, double move_y) {
        // qx and qy are the centre's place as a share of the picture at the previous zoom. With a
        // view of 400, a centre at 100, no pan and zoom going from 1 to 2, qx is 0.25 and
        // zoom_pos_x becomes 100 - 800 * 0.25 = -100. With an unchanged zoom the result is simply
        // the old position plus the movement.
        const double qx = (centre_x - zoom_pos_x) / (vw * prev_zoom_ratio);
        const double qy = (centre_y - picture_top - zoom_pos_y) / (picture_h * prev_zoom_ratio);
        zoom_pos_x = move_x + centre_x - vw * zoom_ratio * qx;
        zoom_pos_y = move_y + centre_y - picture_top - picture_h * zoom_ratio * qy;
    };

    engine::Input& in = engine::input();
    const bool phone = on_phone();
    const bool pinch = phone ? in.held(engine::pointer_first) && in.held(engine::pointer_second)
                             : in.held(engine::pointer_first) && in.held(engine::pointer_mouse_right);

    if (is_video)
        return;

    if (pinch) {
        zoom_touch_1_id = 0;
        zoom_touch_2_id = 1;
    } else if (!in.held(engine::pointer_first)) {
        zoom_touch_1_id = zoom_touch_2_id = noone;
        win_zoom_touch_1.reset();
        // prev_zoom_pos_y is not updated while the pointer is held, so it still tells where the
        // picture stood when the drag began.
        const bool pulled_from_top =
            is_move_in_process && std::abs(prev_zoom_pos_y) < top_reach && zoom_pos_y > 0;
        if (zoom_ratio < 1 || pulled_from_top) {
            if (!is_photo_close_in_process) {
                // The picture flies back into its bubble from where it was let go.
                const double fold = zoom_ratio * y_close_zoom_ratio;
                // Zoom, shrink and pan are folded into the display and target rectangles before
                // being reset, so the painted picture does not jump. At zoom 0.8 a target 400 wide
                // becomes 320 with zoom 1, and the reversed tween runs from there to the bubble.
                display_size = {display_size.x * fold, display_size.y * fold};
                display_target_size = {display_target_size.x * fold, display_target_size.y * fold};
                const double shift_x = zoom_pos_x + vw * (1 - y_close_zoom_ratio) / 2;
                display_xy = {display_xy.x + shift_x, display_xy.y + zoom_pos_y};
                display_target_xy = {display_target_xy.x + shift_x, display_target_xy.y + zoom_pos_y};
                zoom_ratio = 1;
                zoom_pos_x = zoom_pos_y = 0;
                y_close_zoom_ratio = 1;
                on_user_event(0);
                prev_zoom_ratio = 1;
            }
        } else if (zoom_ratio > zoom_spring_above) {
            zoom_ratio += (zoom_spring_above - zoom_ratio) * zoom_spring;
        }
        if (!is_photo_close_in_process) {
            if (zoom_pos_x > left)
                zoom_pos_x += (left - zoom_pos_x) * pan_spring;
            else if (zoom_pos_x < right)
                zoom_pos_x += (right - zoom_pos_x) * pan_spring;
            if (zoom_pos_y > top)
                zoom_pos_y += (top - zoom_pos_y) * pan_spring;
            else if (zoom_pos_y < bottom)
                zoom_pos_y += (bottom - zoom_pos_y) * pan_spring;
            // Called without movement, so a zoom springing back shrinks around the last gesture's
            // centre. prev_zoom_ratio may only catch up afterwards, as the anchor needs both
            // values.
            anchor(prev_mid_point_x, prev_mid_point_y, 0, 0);
            prev_zoom_ratio = zoom_ratio;
        }
        is_zoom_in_process = false;
        is_move_in_process = false;
        prev_zoom_pos_y = zoom_pos_y;
    }

    if (!is_photo_close_in_process) {
        if (pinch) {
            const engine::InputPoint first = in.gui(engine::pointer_first);
            // With a mouse the second point is set once, 300 to the right of where the pinch
            // began, and stays until the first button is up; moving away from it zooms in.
            if (!phone && !win_zoom_touch_1)
                win_zoom_touch_1 = photo_viewer_point{first.x + 300, first.y};
            const photo_viewer_point second =
                phone ? photo_viewer_point{in.gui(engine::pointer_second).x, in.gui(engine::pointer_second).y}
                      : *win_zoom_touch_1;
            zoom_scroll_velocity_x = zoom_scroll_velocity_y = 0;
            mid_point_x = (first.x + second.x) / 2;
            mid_point_y = (first.y + second.y) / 2;
            // The floor of 50 keeps the divisor below from nearing zero and stops close fingers
            // from making the zoom leap.
            const double d = std::max(std::hypot(second.x - first.x, second.y - first.y), 50.0);
            if (!is_zoom_in_process) {
                is_zoom_in_process = true;
                zoom_line_length = d;
                prev_mid_point_x = mid_point_x;
                prev_mid_point_y = mid_point_y;
            }
            // The zoom follows four fifths of the relative change in distance: from 100 to 150 at
            // zoom 1 it becomes 1.4. The range reaches below 1 because letting go there closes the
            // viewer.
            zoom_ratio = std::clamp(zoom_ratio + 0.8 * zoom_ratio * (d / zoom_line_length - 1), 0.5, 5.0);
            zoom_line_length = d;
            const double move_x = (mid_point_x - prev_mid_point_x) * (1 - x_ratio);
            const double move_y = (mid_point_y - prev_mid_point_y) * (1 - y_ratio);
            prev_mid_point_x = mid_point_x;
            prev_mid_point_y = mid_point_y;
            anchor(mid_point_x, mid_point_y, move_x, move_y);
            prev_zoom_ratio = zoom_ratio;
        } else if (in.held(engine::pointer_first)) {
            const engine::InputPoint at = in.gui(engine::pointer_first);
            mid_point_x = at.x;
            mid_point_y = at.y;
            // The first frame of a drag only records the point, so the picture does not jump to
            // the pointer, and it halts a fling still running.
            if (!is_move_in_process) {
                is_move_in_process = true;
                prev_mid_point_x = mid_point_x;
                prev_mid_point_y = mid_point_y;
                zoom_scroll_velocity_x = zoom_scroll_velocity_y = 0;
            }
            const double move_x = (mid_point_x - prev_mid_point_x) * (1 - x_ratio);
            const double move_y = (mid_point_y - prev_mid_point_y) * (1 - y_ratio);
            prev_mid_point_x = mid_point_x;
            prev_mid_point_y = mid_point_y;
            // A pull of 300 shrinks the picture to 0.9, and from 750 on it stays at 0.75. A drag
            // begun further from the top only pans.
            if (std::abs(prev_zoom_pos_y) < top_reach)
                y_close_zoom_ratio = std::clamp((3000 - zoom_pos_y) / 3000, 0.75, 1.0);
            delta_zoom_scroll_x = move_x;
            delta_zoom_scroll_y = move_y;
            anchor(mid_point_x, mid_point_y, move_x, move_y);
        } else {
            // The last drag movement seeds the fling once, in the first frame after the release.
            if (zoom_scroll_velocity_x == 0 && zoom_scroll_velocity_y == 0) {
                // A last movement of 20 starts the fling at 8, and fading makes it 7.2, then 6.48.
                // The movement is cleared below so that a spent fling is not seeded again.
                zoom_scroll_velocity_x = delta_zoom_scroll_x * zoom_scroll_velocity_ratio;
                zoom_scroll_velocity_y = delta_zoom_scroll_y * zoom_scroll_velocity_ratio;
            }
            delta_zoom_scroll_x = delta_zoom_scroll_y = 0;
            zoom_pos_x += zoom_scroll_velocity_x;
            zoom_pos_y += zoom_scroll_velocity_y;
        }
        // A tap closes only a fully opened, unzoomed photo, so tapping a magnified one leaves it
        // in place.
        if (gesture_check_tap() && zoom_ratio == 1 && engine::tween_progress(scale_tween) == 1 &&
            engine::tween_direction(scale_tween) > 0) {
            gesture_reset_tap();
            on_user_event(0);
        }
    }

    zoom_scroll_velocity_x -= zoom_scroll_velocity_x * zoom_scroll_velocity_fading;
    zoom_scroll_velocity_y -= zoom_scroll_velocity_y * zoom_scroll_velocity_fading;
}

void o_ui_photo_controller::on_end_step() {
    if (!is_video || !is_showed || is_photo_close_in_process)
        return;
    // A super video on a phone ignores presses and ends by the player's event, the alarm or a
    // missing file.
    if (is_super_video && on_phone())
        return;
    const bool opened = display_target_size.x != initial_size.x || display_target_size.y != initial_size.y;
    if (opened && engine::input().pressed(engine::pointer_first))
        on_user_event(0);
}

// The alarm counts steps at 60 a second: a clip of 10 seconds sets it to 720. It catches a player
// that never reports its end.
void o_ui_photo_controller::on_alarm(int index) {
    if (index != alarm_video_limit || !is_video_playing)
        return;
    log_error("the video outlasted its own length, the viewer closes", video_name);
    video_end(true);
    on_user_event(0);
}

void o_ui_photo_controller::on_async(const engine::AsyncEvent& event) {
    if (event.kind != "video" || !event.data.is_object() ||
        event.data.value("type", "") != "sp_video_extension")
        return;
    const std::string what = event.data.value("data", "");
    if (what == "error")
        log_error("the video cannot be played", video_name, event.data.value("message", ""));
    else if (what != "finish")
        return;
    video_end(false);
    on_user_event(0);
}

void o_ui_photo_controller::on_user_event(int number) {
    if (number != 0)
        return;
    // A second request during the closing stops here; reversing again would send the picture back
    // to full size.
    if (!is_showed || engine::tween_direction(scale_tween) <= 0)
        return;
    // Back along the same curve over the time run so far.
    engine::tween_reverse(scale_tween);
    answers_fade(1, 0.6);
    is_photo_close_in_process = true;
}

// The bubble was made transparent on opening and would stay so if the viewer went away before
// flying back.
void o_ui_photo_controller::on_destroy() {
    video_end(true);
    if (is_showed || engine::tween_is_playing(scale_tween))
        bubble_set_alpha(message_id, 1);
}

}  // namespace tolvane
