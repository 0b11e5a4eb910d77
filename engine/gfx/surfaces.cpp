/*
 * Manages off-screen surfaces, each a texture with a framebuffer, in slots whose index is the
 * SurfaceId. Setting a target pushes it on target_stack_ and resetting pops it; with the stack
 * empty, drawing goes to base_target_, which is the screen or the off-screen frame of the world
 * pass. Anything that switches targets or frees a surface flushes first, so queued quads land
 * where they were meant to.
 */
#include <algorithm>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {

// The common check for ids: negative, out of range and freed ones all give null, so callers need a
// single test.
Graphics::SurfaceAsset* Graphics::surface_slot(SurfaceId surface) const {
    if (surface < 0 || static_cast<std::size_t>(surface) >= surfaces_.size())
        return nullptr;
    return surfaces_[static_cast<std::size_t>(surface)].get();
}

SurfaceId Graphics::surface_create(int width, int height) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // Only the upper limit is an error; sizes below 1 are raised to 1 further down.
    if (width > most || height > most) {
        gfx_error("surface " + std::to_string(width) + "x" + std::to_string(height) +
                  " is larger than the GPU's " + std::to_string(most) + " pixels");
        return no_asset;
    }
    flush();
    gl::foreign();
    auto s = std::make_unique<SurfaceAsset>();
    s->width = std::max(width, 1);
    s->height = std::max(height, 1);
    s->texture = gl::make_texture();
    texture_upload(s->texture.get(), s->width, s->height, nullptr, false);
    s->framebuffer = gl::make_framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, s->framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->texture.get(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gfx_error("surface " + std::to_string(width) + "x" + std::to_string(height) + " could not be made");
        // Binds the former target again before returning, since the incomplete framebuffer is
        // still bound and is destroyed with `s`.
        apply_target(current_target());
        return no_asset;
    }
    // New texture storage has undefined contents, so it is cleared to transparent. glClear obeys
    // the colour mask, hence the mask is opened first and then put back.
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
    apply_target(current_target());
    // Ids are never reused, so a stale id of a freed surface keeps reading as gone.
    surfaces_.push_back(std::move(s));
    return static_cast<SurfaceId>(surfaces_.size() - 1);
}

bool Graphics::surface_exists(SurfaceId surface) const {
    return surface_slot(surface) != nullptr;
}

void Graphics::surface_free(SurfaceId surface) {
    if (surface_slot(surface) == nullptr)
        return;
    // Queued quads may still read from this surface or be meant for it, so they go out while it
    // exists.
    flush();
    for (const auto& [id, target] : target_stack_)
        if (id == surface) {
            gfx_error("a surface was freed while it was the drawing target; targets reset");
            target_stack_.clear();
            apply_target(base_target_);
            // Clearing the stack invalidates the loop's iterator and references, so the loop has
            // to end here.
            break;
        }
    if (batch_texture_.name == surfaces_[static_cast<std::size_t>(surface)]->texture.get())
        batch_texture_ = {};
    surfaces_[static_cast<std::size_t>(surface)].reset();
    // Losing the app surface may also mean that base_target_ points at a framebuffer that is gone.
    if (surface == app_surface_)
        app_surface_dropped();
}

// The world pass that was drawing into the off-screen frame goes on straight to the screen.
void Graphics::app_surface_dropped() {
    app_surface_ = no_asset;
    if (!world_in_app_surface_)
        return;
    world_in_app_surface_ = false;
    base_target_.framebuffer = screen_draw_framebuffer();
    base_target_.width = screen_w_, base_target_.height = screen_h_;
    // With another surface still on the stack, drawing stays there and only base_target_ is
    // changed.
    if (target_stack_.empty())
        apply_target(base_target_);
}

int Graphics::surface_get_width(SurfaceId surface) const {
    const SurfaceAsset* s = surface_slot(surface);
    return s != nullptr ? s->width : 0;
}

int Graphics::surface_get_height(SurfaceId surface) const {
    const SurfaceAsset* s = surface_slot(surface);
    return s != nullptr ? s->height : 0;
}

TextureRef Graphics::surface_get_texture(SurfaceId surface) const {
    const SurfaceAsset* s = surface_slot(surface);
    if (s == nullptr)
        return {};
    return {s->texture.get(), s->width, s->height, false};
}

// Each successful call needs a matching surface_reset_target. On false nothing was pushed, and a
// reset would then pop an outer target.
bool Graphics::surface_set_target(SurfaceId surface) {
    const SurfaceAsset* s = surface_slot(surface);
    if (s == nullptr) {
        gfx_error("surface_set_target: surface " + std::to_string(surface) + " does not exist");
        return false;
    }
    flush();
    // The projection covers the surface from 0, 0 to its size, so drawing coordinates are the
    // surface's own pixels.
    Target target{s->framebuffer.get(), s->width, s->height, ortho_projection(0, 0, s->width, s->height)};
    target_stack_.emplace_back(surface, target);
    apply_target(target);
    return true;
}

void Graphics::surface_reset_target() {
    if (target_stack_.empty())
        return;
    flush();
    target_stack_.pop_back();
    apply_target(current_target());
}

// Empties each slot but keeps the slots themselves, so old ids read as gone and new surfaces get
// fresh ones. Targets are reset before the framebuffers are destroyed.
void Graphics::surfaces_lose_all() {
    flush();
    if (!target_stack_.empty()) {
        target_stack_.clear();
        apply_target(base_target_);
    }
    batch_texture_ = {};
    for (auto& s : surfaces_)
        s.reset();
    app_surface_dropped();
}

// Flushes first so that quads queued before the clear are drawn before it and not on top of it.
void Graphics::draw_clear_alpha(Colour colour, double alpha) {
    flush();
    if (target_stack_.empty())
        screen_ready();
    const Rgba8 c = to_rgba8(colour, alpha);
    // A clear replaces every channel, whatever the write mask says.
    gl_.colour_mask(true, true, true, true);
    gl_.clear_colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    gl_.clear();
    // Puts the caller's write mask back, as set_colour_write would otherwise see no change and
    // skip the GL call.
    gl_.colour_mask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
}

void Graphics::draw_surface(SurfaceId surface, double x, double y) {
    draw_surface_ext(surface, x, y, 1, 1, 0, c_white, alpha_);
}

// A surface that is gone gives an empty TextureRef and draws nothing, without a log line.
// Position, scale and angle act from its corner, as the origin is 0, 0.
void Graphics::draw_surface_ext(SurfaceId surface, double x, double y, double xscale, double yscale,
                                double angle, Colour colour, double alpha) {
    const TextureRef t = surface_get_texture(surface);
    if (!t)
        return;
    push_quad_rect(t, x, y, t.width, t.height, {0, 0, 1, 1}, 0, 0, xscale, yscale, angle,
                   to_rgba8(colour, alpha));
}

void Graphics::draw_surface_stretched(SurfaceId surface, double x, double y, double width, double height) {
    draw_surface_stretched_ext(surface, x, y, width, height, c_white, alpha_);
}

void Graphics::draw_surface_stretched_ext(SurfaceId surface, double x, double y, double width, double height,
                                          Colour colour, double alpha) {
    const TextureRef t = surface_get_texture(surface);
    if (!t)
        return;
    push_quad_rect(t, x, y, width, height, {0, 0, 1, 1}, 0, 0, 1, 1, 0, to_rgba8(colour, alpha));
}

void Graphics::draw_surface_part(SurfaceId surface, double left, double top, double width, double height,
                                 double x, double y) {
    const TextureRef t = surface_get_texture(surface);
    if (!t)
        return;
    // Pixel positions become fractions of the surface: on one 200 wide, left 50 and width 100 give
    // 0.25 to 0.75.
    const FrameUvs uvs{static_cast<float>(left / t.width), static_cast<float>(top / t.height),
                       static_cast<float>((left + width) / t.width),
                       static_cast<float>((top + height) / t.height)};
    push_quad_rect(t, x, y, width, height, uvs, 0, 0, 1, 1, 0, to_rgba8(c_white, alpha_));
}

}  // namespace tolvane::engine
