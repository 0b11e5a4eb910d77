/*
 * Owns one texture of fixed size whose pixels update() overwrites in place; drawing goes through
 * Graphics, and draw_fit only works out a rectangle for draw_stretched.
 */
#include "engine/gfx/stream_texture.h"

#include <algorithm>
#include <vector>

#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {

StreamTexture::StreamTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    texture_ = gl::make_texture();
    std::vector<std::uint8_t> black(static_cast<std::size_t>(width_) * height_ * 4, 0);
    // Alpha is every fourth byte, starting at index 3; left at 0, the initial black would be
    // transparent.
    for (std::size_t i = 3; i < black.size(); i += 4)
        black[i] = 255;
    texture_upload(texture_.get(), width_, height_, black.data(), false);
}

StreamTexture::StreamTexture(int width, int height, const std::uint8_t* rgba, int stride)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    // The direct upload takes no stride, so it needs tightly packed rows and a size that was not
    // raised to 1.
    if (rgba == nullptr || width_ != width || height_ != height || stride != width * 4) {
        *this = StreamTexture(width, height);
        update(rgba, stride);
        return;
    }
    texture_ = gl::make_texture();
    texture_upload(texture_.get(), width_, height_, rgba, false);
}

void StreamTexture::update(const std::uint8_t* rgba, int stride) {
    if (rgba == nullptr)
        return;
    gl::foreign();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts the row length in pixels: a stride of 1040 bytes is 260 pixels, even if only 256
    // are shown.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // This setting is global to the context and would skew later uploads if left in place.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void StreamTexture::draw_stretched(Graphics& graphics, double x, double y, double width, double height,
                                   double alpha) const {
    graphics.draw_texture_stretched(texture(), x, y, width, height, c_white, alpha);
}

void StreamTexture::draw_fit(Graphics& graphics, double x, double y, double width, double height,
                             double alpha) const {
    // The smaller ratio makes both sides fit: 1920x1080 in 800x600 is drawn 800x450, 75 below the
    // top.
    const double scale = std::min(width / width_, height / height_);
    const double w = width_ * scale, h = height_ * scale;
    draw_stretched(graphics, x + (width - w) / 2, y + (height - h) / 2, w, h, alpha);
}

}  // namespace tolvane::engine
