// The video player's picture on screen: each decoded frame goes into a streaming texture, and while a
// video plays it is drawn over everything at the end of the GUI pass, fitted to the GUI on black.
//
// It sits in the runtime's renderer slot in front of the drawing layer: attach() takes the renderer
// that is there (the Graphics) and passes every call on to it, drawing the video just before the GUI
// pass ends. Attach it after the Graphics has been made the renderer; destroy it, or detach it, before
// the Graphics or the runtime goes. Frames that arrive without a Graphics are dropped.
#pragma once

#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/video/video_decoder.h"

namespace tolvane::engine {

class StreamTexture;
class VideoPlayer;

class VideoScreen : public Renderer, public FrameSink {
  public:
    // Becomes the player's frame sink. The player must outlive the screen.
    explicit VideoScreen(VideoPlayer& player);
    ~VideoScreen() override;
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;

    void attach(Runtime& runtime);
    void detach();

    void video_frame(const VideoFrame& frame) override;

    void frame_begin() override;
    void frame_begin_at(const Port& port) override;
    void world_begin(const View& view, const Port& port) override;
    void world_end() override;
    void gui_begin(double gui_width, double gui_height, const Port& port) override;
    void gui_end() override;
    void frame_end() override;

  private:
    void draw();

    VideoPlayer& player_;
    std::unique_ptr<StreamTexture> texture_;
    Runtime* runtime_ = nullptr;
    Renderer* inner_ = nullptr;
    double gui_width_ = 0;
    double gui_height_ = 0;
};

}  // namespace tolvane::engine
