// The frame: its passes and targets, the screen buffer, presenting it, reading it back.
#include <GLES3/gl31.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"
#include "engine/gfx/partial_present.h"
#include "engine/gfx/window.h"

namespace tolvane::engine {

const Graphics::Target& Graphics::current_target() const {
    return target_stack_.empty() ? base_target_ : target_stack_.back().second;
}

void Graphics::apply_target(const Target& target) {
    gl_.bind_framebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl_.viewport(0, 0, target.width, target.height);
}

GLuint Graphics::screen_draw_framebuffer() const {
    return samples_ > 0 ? msaa_framebuffer_.get() : screen_framebuffer_.get();
}

// With multisampling the frame is drawn into a multisampled buffer and resolved into the screen
// texture, which screenshots read and the window shows.
// Sent straight to the driver: nothing is recorded when it runs (frame_end and read-backs sync first).
// A frame drawn in part is resolved in those parts: the rest of the screen holds its last picture.
void Graphics::resolve_screen(bool in_part) {
    if (samples_ <= 0)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_framebuffer_.get());
    if (in_part && !gl_.drawn_regions().empty()) {
        for (const GlRecorder::Region& r : gl_.drawn_regions())
            resolve_blit(r.x0, r.y0, r.x1, r.y1);
    } else {
        resolve_blit(0, 0, screen_w_, screen_h_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, current_target().framebuffer);
    glViewport(0, 0, current_target().width, current_target().height);
}

// Resolves the rectangle x0..x1, y0..y1 of the multisampled buffer into the screen buffer (both
// bound). Through our own program when the buffer is a texture it can read: the average of each
// pixel's samples in sample order, as the driver's own copy takes it, without the code the driver
// builds for its copy in the first frame that uses it.
void Graphics::resolve_blit(int x0, int y0, int x1, int y1) {
    if (!msaa_texture_) {
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_.get());
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glColorMask(true, true, true, true);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glUseProgram(resolve_program_.get());
    glUniform1i(resolve_samples_uniform_, msaa_samples_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaa_texture_.get());
    glBindVertexArray(present_vao_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_DITHER);
    if (blend_.enabled)
        glEnable(GL_BLEND);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
}

void Graphics::display_reset(int antialias_samples, bool vsync) {
    flush();
    gl::foreign();
    if (window_ != nullptr)
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::clamp(antialias_samples, 0, static_cast<int>(most));
    if (samples == samples_)
        return;
    samples_ = samples;
    screen_drop();
}

// The screen buffers are built again at the same size when next drawn into or read (screen_ready): a
// start that asks for its sampling before its first frame builds them once.
void Graphics::screen_drop() {
    msaa_framebuffer_.reset();
    msaa_renderbuffer_.reset();
    msaa_texture_.reset();
    screen_framebuffer_.reset();
    screen_texture_.reset();
    screen_stale_ = true;
    if (!world_in_app_surface_)  // the old buffers are gone, whatever target is on the stack
        base_target_.framebuffer = 0;
    apply_target(current_target());
}

void Graphics::set_own_screen_copies(bool own) {
    if (own == own_screen_copies_)
        return;
    flush();
    gl::foreign();
    own_screen_copies_ = own;
    screen_drop();
}

// Builds the screen buffers that were asked for and not built yet, at the size asked last.
void Graphics::screen_ready() {
    if (screen_texture_)
        return;
    ensure_screen(screen_w_, screen_h_);
    if (!world_in_app_surface_)
        base_target_.framebuffer = screen_draw_framebuffer();
    apply_target(current_target());
}

void Graphics::ensure_screen(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (screen_texture_ && width == screen_w_ && height == screen_h_)
        return;
    gl::foreign();
    screen_stale_ = true;
    msaa_framebuffer_.reset();
    msaa_renderbuffer_.reset();
    msaa_texture_.reset();
    msaa_samples_ = 0;
    if (samples_ > 0) {
        msaa_framebuffer_ = gl::make_framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_framebuffer_.get());
        if (own_screen_copies_ && resolve_program_ &&
            samples_ <= most_texture_samples_) {  // a texture our resolve reads
            msaa_texture_ = gl::make_texture();
            glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msaa_texture_.get());
            glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, width, height, GL_TRUE);
            glGetTexLevelParameteriv(GL_TEXTURE_2D_MULTISAMPLE, 0, GL_TEXTURE_SAMPLES, &msaa_samples_);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                                   msaa_texture_.get(), 0);
        } else {
            msaa_renderbuffer_ = gl::make_renderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, msaa_renderbuffer_.get());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      msaa_renderbuffer_.get());
        }
        glColorMask(true, true, true, true);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    screen_texture_ = gl::make_texture();
    texture_upload(screen_texture_.get(), width, height, nullptr, false);
    screen_framebuffer_ = gl::make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, screen_texture_.get(), 0);
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
    screen_w_ = width, screen_h_ = height;
}

void Graphics::frame_begin_at(const Port& port) {
    port_ = port;
    frame_begin();
}

void Graphics::frame_begin() {
    flush();
    gl_.begin_frame();
    draw_calls_ = 0;
    vertices_sent_ = 0;
    if (!target_stack_.empty()) {
        gfx_error("a surface was still the target when the frame ended; targets reset");
        target_stack_.clear();
    }
    ensure_screen(port_.width, port_.height);
    gl_.set_screen(screen_draw_framebuffer(), screen_w_, screen_h_);
    base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_,
                    ortho_projection(0, 0, screen_w_, screen_h_)};
    apply_target(base_target_);
    gl_.colour_mask(true, true, true, true);
    gl_.clear_colour(0, 0, 0, 1);
    gl_.clear();
    gl_.colour_mask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
    // The state the frame starts from, set by the frame itself, so that it can be run again.
    gl_.enable(GL_BLEND, blend_.enabled);
    gl_.blend_func(blend_.src, blend_.dest, blend_.src_alpha, blend_.dest_alpha);
    gl_.blend_equation(blend_.equation);
    for (std::size_t stage = 1; stage < stages_.size(); ++stage) {
        const Stage& st = stages_[stage];
        gl_.active_texture(GL_TEXTURE0 + static_cast<GLenum>(stage));
        gl_.bind_texture(st.texture ? st.texture.name : white_texture_.get());
        gl_.bind_sampler(static_cast<GLuint>(stage), sampler_for(st.linear, st.repeat, st.texture.mipmapped));
    }
    gl_.active_texture(GL_TEXTURE0);
}

void Graphics::world_begin(const View& view, const Port& port) {
    flush();
    target_stack_.clear();
    port_ = port;
    ensure_screen(port.width, port.height);
    transform_ = Transform2D{};
    transform_stack_.clear();
    const auto projection = ortho_projection(view.x, view.y, view.x + view.width, view.y + view.height);
    world_in_app_surface_ = app_surface_enabled_;
    if (world_in_app_surface_) {
        const int w = app_surface_w_ > 0 ? app_surface_w_ : port.width;
        const int h = app_surface_h_ > 0 ? app_surface_h_ : port.height;
        if (!surface_exists(app_surface_) || surface_get_width(app_surface_) != w ||
            surface_get_height(app_surface_) != h) {
            if (app_surface_ >= 0)
                surface_free(app_surface_);
            app_surface_ = surface_create(w, h);
        }
        const SurfaceAsset* s = surface_slot(app_surface_);
        base_target_ = {s->framebuffer.get(), s->width, s->height, projection};
        apply_target(base_target_);
        draw_clear_alpha(c_black, 1);
    } else {
        base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_, projection};
        apply_target(base_target_);
    }
}

void Graphics::world_end() {
    flush();
    target_stack_.clear();
    if (!world_in_app_surface_)
        return;
    world_in_app_surface_ = false;
    base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_,
                    ortho_projection(0, 0, screen_w_, screen_h_)};
    apply_target(base_target_);
    // The frame replaces what is under it, alpha and all, as a screen would show it.
    const BlendState kept_blend = blend_;
    const ShaderId kept_shader = shader_;
    const Transform2D kept_transform = transform_;
    shader_ = no_asset;
    transform_ = Transform2D{};
    set_blend_enable(false);
    draw_texture_stretched(surface_get_texture(app_surface_), 0, 0, screen_w_, screen_h_);
    set_blend_state(kept_blend);
    shader_ = kept_shader;
    transform_ = kept_transform;
}

void Graphics::gui_begin(double gui_width, double gui_height, const Port& port) {
    flush();
    target_stack_.clear();
    port_ = port;
    ensure_screen(port.width, port.height);
    transform_ = Transform2D{};
    transform_stack_.clear();
    base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_,
                    ortho_projection(0, 0, gui_width, gui_height)};
    apply_target(base_target_);
}

void Graphics::gui_end() {
    flush();
    target_stack_.clear();
}

void Graphics::frame_end() {
    flush();
    const bool may_skip = skip_unchanged_frames_ && !screen_stale_ &&
                          (window_ == nullptr || (window_->drawable_width() == presented_w_ &&
                                                  window_->drawable_height() == presented_h_));
    const bool undrawn = gl_.end_frame(may_skip);
    draw_calls_last_ = draw_calls_;
    vertices_last_ = vertices_sent_;
    if (undrawn)
        return;
    gl_.take_drawing_outside_frames();
    resolve_screen(true);
    present();
    if (window_ == nullptr)
        screen_stale_ = false;  // the screen buffer is the picture
    const Target& target = current_target();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

void Graphics::present() {
    if (window_ == nullptr)
        return;
    const int dw = window_->drawable_width(), dh = window_->drawable_height();
    if (dw <= 0 || dh <= 0)
        return;
    const bool same_drawable = !screen_stale_ && presented_w_ == dw && presented_h_ == dh;
    screen_stale_ = false;
    presented_w_ = dw, presented_h_ = dh;
    // Letterbox the port into the drawable, keeping its shape.
    const Letterbox box = present_letterbox(dw, dh, screen_w_, screen_h_);
    std::vector<GlRecorder::Region> parts;
    if (window_->can_copy_part() && same_drawable)
        parts = present_window_regions(gl_.drawn_regions(), box, screen_w_, screen_h_);
    const PresentKind kind = present_choose({window_->can_copy_part(), back_has_picture_ && same_drawable,
                                             static_cast<long long>(dw) * dh, &parts});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(true, true, true, true);
    if (kind == PresentKind::whole)
        present_whole(box);
    else
        present_in_part(box, parts, kind == PresentKind::fill_in_part);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
}

void Graphics::present_whole(const Letterbox& box) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    present_blit(box);
    window_->swap();
    back_has_picture_ = false;  // a swap leaves the back buffer undefined
}

// The parts are stretched from the whole picture, each under its scissor, so that their pixels are
// the whole stretch's; with `fill` the back buffer holds nothing yet and gets the whole picture.
void Graphics::present_in_part(const Letterbox& box, const std::vector<GlRecorder::Region>& parts,
                               bool fill) {
    if (fill) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        present_blit(box);
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const GlRecorder::Region& r : parts) {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            present_blit(box);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    for (const GlRecorder::Region& r : parts)
        window_->copy_part(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    back_has_picture_ = true;
    ++frames_presented_in_part_;
}

// Draws the screen buffer into the letterbox of the bound framebuffer, upright, as a
// quad through a program of our own: the driver's own copy builds its code in the first frame that
// uses it (tens of milliseconds on a software renderer), while ours is built with the other shaders
// and comes from the driver's cache. Leaves the viewport, the program, unit 0's texture and sampler and
// the vertex array to whoever draws next, and blending as the drawing layer set it.
void Graphics::present_blit(const Letterbox& box) {
    if (!own_screen_copies_ || !present_program_) {  // the driver's copy
        present_stretch(screen_framebuffer_.get(), screen_w_, screen_h_, box);
        return;
    }
    const bool linear = box.scale != 1.0;
    glViewport(box.x0, box.y0, box.w, box.h);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glUseProgram(present_program_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, screen_texture_.get());
    glBindSampler(0, sampler_for(linear, false, false));
    glBindVertexArray(present_vao_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnable(GL_DITHER);
    if (blend_.enabled)
        glEnable(GL_BLEND);
}

void Graphics::application_surface_enable(bool enable) {
    app_surface_enabled_ = enable;
}

void Graphics::application_surface_resize(int width, int height) {
    app_surface_w_ = std::max(width, 0);
    app_surface_h_ = std::max(height, 0);
}

std::vector<std::uint8_t> Graphics::read_framebuffer(GLuint framebuffer, int x, int y, int width,
                                                     int height) {
    flush();
    gl::foreign();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (pixels.empty())
        return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    apply_target(current_target());
    return pixels;
}

std::vector<std::uint8_t> Graphics::screen_read_pixels(int x, int y, int width, int height) {
    flush();
    screen_ready();
    // A finished frame is resolved already, whole or where it was drawn: read what the window shows.
    const bool drawing = gl_.recording() || gl_.take_drawing_outside_frames();
    gl::foreign();
    if (drawing)
        resolve_screen();
    return read_framebuffer(screen_framebuffer_.get(), x, y, width, height);
}

std::vector<std::uint8_t> Graphics::surface_read_pixels(SurfaceId surface, int x, int y, int width,
                                                        int height) {
    const SurfaceAsset* s = surface_slot(surface);
    if (s == nullptr)
        return {};
    return read_framebuffer(s->framebuffer.get(), x, y, width, height);
}

bool Graphics::screenshot_save(const std::string& path) {
    std::vector<std::uint8_t> pixels = screen_read_pixels(0, 0, screen_w_, screen_h_);
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), screen_w_, screen_h_, 32,
                                                                screen_w_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        gfx_error("screenshot \"" + path + "\": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface.get(), path.c_str()) == 0;
    if (!ok)
        gfx_error("screenshot \"" + path + "\" not saved: " + IMG_GetError());
    return ok;
}

}  // namespace tolvane::engine
