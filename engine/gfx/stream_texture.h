// A texture whose pixels are replaced often (video frames): make it once at the frame size, hand it
// each new RGBA frame, and draw it stretched or fitted where it should show.
//
//     StreamTexture video(width, height);
//     video.update(rgba, width * 4);                        // after decoding a frame
//     video.draw_fit(graphics(), 0, 0, gui_w, gui_h);       // in the GUI pass, letterboxed
#pragma once

#include <cstdint>

#include "engine/gfx/gl.h"
#include "engine/gfx/graphics.h"

namespace tolvane::engine {

class StreamTexture {
  public:
    // Needs a current GL context (a Graphics exists) and must go before it. Sizes below 1 become 1;
    // starts black.
    StreamTexture(int width, int height);
    // Starts with these pixels instead (as update() takes them), sent to the GPU once.
    StreamTexture(int width, int height, const std::uint8_t* rgba, int stride);

    int width() const { return width_; }
    int height() const { return height_; }
    // Replaces the pixels: `height` rows of `width` RGBA pixels, rows `stride` bytes apart (top row
    // first); `rgba` must hold height × stride bytes. Null changes nothing.
    void update(const std::uint8_t* rgba, int stride);
    TextureRef texture() const { return {texture_.get(), width_, height_, false}; }

    // Stretched over the rectangle.
    void draw_stretched(Graphics& graphics, double x, double y, double width, double height,
                        double alpha = 1) const;
    // As large as fits in the rectangle with its own shape, centred (black bars stay undrawn).
    void draw_fit(Graphics& graphics, double x, double y, double width, double height,
                  double alpha = 1) const;

  private:
    gl::Texture texture_;
    int width_ = 1, height_ = 1;
};

}  // namespace tolvane::engine
