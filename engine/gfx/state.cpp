// Draw state: blending, write masks, texture sampling and the transform stack.
#include "engine/gfx/graphics_local.h"

namespace tolvane::engine {
namespace {

// Translates the engine's blend factors into GL constants, so callers of the factor setters need
// not know GL.
GLenum gl_factor(BlendFactor f) {
    switch (f) {
        case BlendFactor::zero:
            return GL_ZERO;
        case BlendFactor::one:
            return GL_ONE;
        case BlendFactor::src_colour:
            return GL_SRC_COLOR;
        case BlendFactor::inv_src_colour:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::src_alpha:
            return GL_SRC_ALPHA;
        case BlendFactor::inv_src_alpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::dest_alpha:
            return GL_DST_ALPHA;
        case BlendFactor::inv_dest_alpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::dest_colour:
            return GL_DST_COLOR;
        case BlendFactor::inv_dest_colour:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::src_alpha_saturate:
            return GL_SRC_ALPHA_SATURATE;
    }
    // Reached only by a value outside the named factors, for instance one cast from an integer.
    return GL_ONE;
}

}  // namespace

// The other blend setters end here. An unchanged state returns early, which keeps the current
// batch going; otherwise the queued quads are flushed first, since they must be drawn with the
// blending they were queued under.
void Graphics::set_blend_state(const BlendState& blend) {
    if (blend == blend_)
        return;
    flush();
    blend_ = blend;
    gl_.enable(GL_BLEND, blend_.enabled);
    gl_.blend_func(blend_.src, blend_.dest, blend_.src_alpha, blend_.dest_alpha);
    gl_.blend_equation(blend_.equation);
}

// Starts from a default BlendState and carries over only the enabled flag, so no factor or
// equation from an earlier mode survives. Normal mode is those defaults.
void Graphics::set_blend_mode(BlendMode mode) {
    BlendState b;
    b.enabled = blend_.enabled;
    switch (mode) {
        case BlendMode::normal:
            break;
        case BlendMode::add:
            // Adds the source weighted by its alpha: 0.8 at alpha 0.5 over 0.3 gives 0.7.
            b.src = GL_SRC_ALPHA, b.dest = GL_ONE, b.src_alpha = GL_SRC_ALPHA, b.dest_alpha = GL_ONE;
            break;
        case BlendMode::subtract:
            b.src = GL_SRC_ALPHA, b.dest = GL_ONE, b.src_alpha = GL_SRC_ALPHA, b.dest_alpha = GL_ONE;
            // Reverse subtract takes the source away from the destination: 0.8 at alpha 0.5 over
            // 0.6 leaves 0.2.
            b.equation = GL_FUNC_REVERSE_SUBTRACT;
            break;
        case BlendMode::max:
            // Each destination channel is weighted by one minus the source channel, so a source
            // channel at 1 removes what was there.
            b.src = GL_SRC_ALPHA, b.dest = GL_ONE_MINUS_SRC_COLOR, b.src_alpha = GL_SRC_ALPHA,
            b.dest_alpha = GL_ONE_MINUS_SRC_COLOR;
            break;
    }
    set_blend_state(b);
}

void Graphics::set_blend_factors(BlendFactor src, BlendFactor dest) {
    set_blend_factors_separate(src, dest, src, dest);
}

void Graphics::set_blend_factors_separate(BlendFactor src, BlendFactor dest, BlendFactor src_alpha,
                                          BlendFactor dest_alpha) {
    // Copies the current state to keep the enabled flag. The equation is set back to add, or an
    // earlier subtract mode would go on applying to the new factors.
    BlendState b = blend_;
    b.src = gl_factor(src), b.dest = gl_factor(dest);
    b.src_alpha = gl_factor(src_alpha), b.dest_alpha = gl_factor(dest_alpha);
    b.equation = GL_FUNC_ADD;
    set_blend_state(b);
}

void Graphics::set_blend_enable(bool enable) {
    BlendState b = blend_;
    b.enabled = enable;
    set_blend_state(b);
}

void Graphics::set_colour_write(bool red, bool green, bool blue, bool alpha) {
    // The mask is kept in colour_write_ as well as sent to GL, because clears open all channels
    // and then restore it from there.
    const std::array<bool, 4> mask{red, green, blue, alpha};
    if (mask == colour_write_)
        return;
    flush();
    colour_write_ = mask;
    gl_.colour_mask(red, green, blue, alpha);
}

void Graphics::set_texture_filter(bool linear) {
    if (linear == texture_linear_)
        return;
    // No GL call is made here: the flush lets queued quads finish with the old filter before the
    // field changes.
    flush();
    texture_linear_ = linear;
}

void Graphics::set_texture_repeat(bool repeat) {
    if (repeat == texture_repeat_)
        return;
    flush();
    texture_repeat_ = repeat;
}

void Graphics::transform_push() {
    transform_stack_.push_back(transform_);
}

void Graphics::transform_pop() {
    // A pop without a matching push resets to a default Transform2D instead of reading an empty
    // stack.
    if (transform_stack_.empty()) {
        transform_ = Transform2D{};
        return;
    }
    transform_ = transform_stack_.back();
    transform_stack_.pop_back();
}

void Graphics::transform_translate(double x, double y) {
    // The new step is multiplied on the right, as in the two methods below, so call order matters:
    // translate then scale gives current * T * S, which differs from current * S * T.
    transform_ = transform_ * Transform2D::translation(x, y);
}
void Graphics::transform_scale(double sx, double sy) {
    transform_ = transform_ * Transform2D::scaling(sx, sy);
}
void Graphics::transform_rotate(double degrees) {
    transform_ = transform_ * Transform2D::rotation(degrees);
}

}  // namespace tolvane::engine
