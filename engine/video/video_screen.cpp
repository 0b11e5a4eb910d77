/*
 * Takes decoded pictures as the player's frame sink and paints them from gui_end(), while relaying
 * the runtime's renderer calls to the renderer it displaced. Pictures arrive through
 * video_frame(), which can run inside draw() itself when the player hands over its first one.
 * draw() fills the size noted by gui_begin(), so that call must come first.
 */
#include "engine/video/video_screen.h"

#include "engine/gfx/graphics.h"
#include "engine/gfx/stream_texture.h"
#include "engine/video/video_player.h"

namespace tolvane::engine {

VideoScreen::VideoScreen(VideoPlayer& player) : player_(player) {
    player_.set_frame_sink(this);
}

VideoScreen::~VideoScreen() {
    detach();
    player_.set_frame_sink(nullptr);
}

void VideoScreen::attach(Runtime& runtime) {
    // Puts the old renderer back first; otherwise a second attach() to the same runtime would take
    // this screen as its own inner_ and recurse.
    detach();
    runtime_ = &runtime;
    inner_ = runtime.renderer();
    runtime.set_renderer(this);
}

void VideoScreen::detach() {
    if (runtime_ && runtime_->renderer() == this)
        runtime_->set_renderer(inner_);
    runtime_ = nullptr;
    inner_ = nullptr;
}

void VideoScreen::video_frame(const VideoFrame& frame) {
    if (!Graphics::find())
        return;
    // update() takes no size, so a 640x360 frame after 1280x720 ones needs a new texture; later
    // 640x360 frames refill it.
    if (!texture_ || texture_->width() != frame.width || texture_->height() != frame.height)
        texture_ = std::make_unique<StreamTexture>(frame.width, frame.height, frame.rgba, frame.stride);
    else
        texture_->update(frame.rgba, frame.stride);
}

void VideoScreen::frame_begin() {
    if (inner_)
        inner_->frame_begin();
}
void VideoScreen::frame_begin_at(const Port& port) {
    if (inner_)
        inner_->frame_begin_at(port);
}
void VideoScreen::world_begin(const View& view, const Port& port) {
    if (inner_)
        inner_->world_begin(view, port);
}
void VideoScreen::world_end() {
    if (inner_)
        inner_->world_end();
}
void VideoScreen::gui_begin(double gui_width, double gui_height, const Port& port) {
    gui_width_ = gui_width;
    gui_height_ = gui_height;
    if (inner_)
        inner_->gui_begin(gui_width, gui_height, port);
}
void VideoScreen::gui_end() {
    draw();
    if (inner_)
        inner_->gui_end();
}
void VideoScreen::frame_end() {
    if (inner_)
        inner_->frame_end();
}

void VideoScreen::draw() {
    // Must precede the checks: it may create texture_ through video_frame(), or end a video that
    // failed.
    player_.show_first_picture();
    Graphics* drawing = Graphics::find();
    if (!player_.is_playing() || !texture_ || !drawing)
        return;
    Graphics& graphics = *drawing;
    // Saved and put back below, so later drawing does not inherit black at full alpha.
    Colour colour = graphics.draw_get_colour();
    double alpha = graphics.draw_get_alpha();
    // The game's screen must not show around a video of another shape.
    graphics.draw_set_colour(c_black);
    graphics.draw_set_alpha(1);
    graphics.draw_rectangle(0, 0, gui_width_, gui_height_, false);
    texture_->draw_fit(graphics, 0, 0, gui_width_, gui_height_);
    graphics.draw_set_colour(colour);
    graphics.draw_set_alpha(alpha);
}

}  // namespace tolvane::engine
