#include "engine/gfx/gl_recorder.h"

#include <algorithm>
#include <cstring>

namespace tolvane::engine {
namespace {

// The recorder of the Graphics drawing now; the GL owners and uploads reach it through gl::foreign().
GlRecorder* active_recorder = nullptr;

std::uint32_t bits(GLint value) {
    std::uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

GLint signed_value(std::uint32_t value) {
    GLint out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

}  // namespace

void gl::foreign() {
    if (active_recorder != nullptr)
        active_recorder->sync();
}

bool GlRecorder::Call::operator==(const Call& other) const {
    return std::memcmp(this, &other, sizeof(Call)) == 0;
}

GlRecorder::GlRecorder() : outer_(active_recorder) {
    active_recorder = this;
}

GlRecorder::~GlRecorder() {
    sync();
    if (active_recorder == this)
        active_recorder = outer_;
}

void GlRecorder::begin_frame() {
    recording_ = true;
    framebuffer_known_ = false;
    mask_all_ = false;
    uncleared_draw_ = false;
    ran_early_ = false;
    cleared_.clear();
}

void GlRecorder::sync() {
    foreign_ = true;
    if (ran_ < calls_.size()) {
        run_pending(true);
        ran_early_ = true;
    }
}

bool GlRecorder::end_frame(bool may_skip) {
    const bool unchanged = may_skip && recording_ && !ran_early_ && !foreign_ && !foreign_before_ &&
                           !uncleared_draw_ && calls_ == last_calls_ && data_ == last_data_;
    run_pending(!unchanged);
    recording_ = false;
    foreign_before_ = foreign_;
    foreign_ = false;
    ran_ = 0;
    std::swap(calls_, last_calls_);
    std::swap(data_, last_data_);
    calls_.clear();
    data_.clear();
    if (unchanged)
        ++undrawn_;
    return unchanged;
}

void GlRecorder::run_pending(bool draw) {
    for (; ran_ < calls_.size(); ++ran_)
        run(calls_[ran_], draw);
}

// What a frame must know to tell whether its picture depends only on its own calls: which target
// each draw goes to, and whether that target was cleared whole earlier in the frame.
void GlRecorder::track(const Call& call) {
    switch (call.op) {
        case Op::bind_framebuffer:
            if (call.a == GL_FRAMEBUFFER || call.a == GL_DRAW_FRAMEBUFFER) {
                framebuffer_ = call.b;
                framebuffer_known_ = true;
            }
            break;
        case Op::colour_mask:
            mask_all_ = call.a && call.b && call.c && call.d;
            break;
        case Op::clear:
            if (framebuffer_known_ && mask_all_ &&
                std::find(cleared_.begin(), cleared_.end(), framebuffer_) == cleared_.end())
                cleared_.push_back(framebuffer_);
            break;
        case Op::draw_arrays:
            if (!framebuffer_known_ ||
                std::find(cleared_.begin(), cleared_.end(), framebuffer_) == cleared_.end())
                uncleared_draw_ = true;
            break;
        default:
            break;
    }
}

void GlRecorder::add(const Call& call) {
    if (!recording_) {
        foreign_ = true;
        run(call, true);
        return;
    }
    track(call);
    calls_.push_back(call);
}

void GlRecorder::run(const Call& call, bool draw) const {
    switch (call.op) {
        case Op::use_program:
            glUseProgram(call.a);
            break;
        case Op::uniform_matrix4:
            glUniformMatrix4fv(signed_value(call.a), 1, GL_FALSE, call.f);
            break;
        case Op::uniform_i:
            glUniform1i(signed_value(call.a), signed_value(call.b));
            break;
        case Op::uniform_f:
            switch (call.b) {
                case 1:
                    glUniform1f(signed_value(call.a), call.f[0]);
                    break;
                case 2:
                    glUniform2f(signed_value(call.a), call.f[0], call.f[1]);
                    break;
                case 3:
                    glUniform3f(signed_value(call.a), call.f[0], call.f[1], call.f[2]);
                    break;
                default:
                    glUniform4f(signed_value(call.a), call.f[0], call.f[1], call.f[2], call.f[3]);
                    break;
            }
            break;
        case Op::active_texture:
            glActiveTexture(call.a);
            break;
        case Op::bind_texture:
            glBindTexture(GL_TEXTURE_2D, call.a);
            break;
        case Op::bind_sampler:
            glBindSampler(call.a, call.b);
            break;
        case Op::bind_vertex_array:
            glBindVertexArray(call.a);
            break;
        case Op::bind_buffer:
            glBindBuffer(GL_ARRAY_BUFFER, call.a);
            break;
        case Op::buffer_data:
            if (draw)
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.b), data_.data() + call.a,
                             GL_STREAM_DRAW);
            break;
        case Op::draw_arrays:
            if (draw)
                glDrawArrays(call.a, signed_value(call.b), signed_value(call.c));
            break;
        case Op::vertex_attrib2f:
            glVertexAttrib2f(call.a, call.f[0], call.f[1]);
            break;
        case Op::enable:
            glEnable(call.a);
            break;
        case Op::disable:
            glDisable(call.a);
            break;
        case Op::blend_func:
            glBlendFuncSeparate(call.a, call.b, call.c, call.d);
            break;
        case Op::blend_equation:
            glBlendEquation(call.a);
            break;
        case Op::colour_mask:
            glColorMask(call.a != 0, call.b != 0, call.c != 0, call.d != 0);
            break;
        case Op::clear_colour:
            glClearColor(call.f[0], call.f[1], call.f[2], call.f[3]);
            break;
        case Op::clear:
            if (draw)
                glClear(GL_COLOR_BUFFER_BIT);
            break;
        case Op::bind_framebuffer:
            glBindFramebuffer(call.a, call.b);
            break;
        case Op::viewport:
            glViewport(signed_value(call.a), signed_value(call.b), signed_value(call.c),
                       signed_value(call.d));
            break;
    }
}

void GlRecorder::use_program(GLuint program) {
    add({Op::use_program, program});
}

void GlRecorder::uniform_matrix4(GLint location, const float* matrix) {
    Call call{Op::uniform_matrix4, bits(location)};
    std::memcpy(call.f, matrix, sizeof call.f);
    add(call);
}

void GlRecorder::uniform_i(GLint location, GLint value) {
    add({Op::uniform_i, bits(location), bits(value)});
}

void GlRecorder::uniform_f(GLint location, int count, float x, float y, float z, float w) {
    Call call{Op::uniform_f, bits(location), static_cast<std::uint32_t>(count)};
    call.f[0] = x, call.f[1] = y, call.f[2] = z, call.f[3] = w;
    add(call);
}

void GlRecorder::active_texture(GLenum unit) {
    add({Op::active_texture, unit});
}

void GlRecorder::bind_texture(GLuint texture) {
    add({Op::bind_texture, texture});
}

void GlRecorder::bind_sampler(GLuint unit, GLuint sampler) {
    add({Op::bind_sampler, unit, sampler});
}

void GlRecorder::bind_vertex_array(GLuint vao) {
    add({Op::bind_vertex_array, vao});
}

void GlRecorder::bind_buffer(GLuint buffer) {
    add({Op::bind_buffer, buffer});
}

void GlRecorder::buffer_data(const void* bytes, std::size_t size) {
    if (!recording_) {
        foreign_ = true;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), bytes, GL_STREAM_DRAW);
        return;
    }
    const std::size_t at = data_.size();
    data_.resize(at + size);
    std::memcpy(data_.data() + at, bytes, size);
    add({Op::buffer_data, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)});
}

void GlRecorder::draw_arrays(GLenum mode, GLint first, GLsizei count) {
    add({Op::draw_arrays, mode, bits(first), bits(count)});
}

void GlRecorder::vertex_attrib2f(GLuint index, float x, float y) {
    Call call{Op::vertex_attrib2f, index};
    call.f[0] = x, call.f[1] = y;
    add(call);
}

void GlRecorder::enable(GLenum capability, bool on) {
    add({on ? Op::enable : Op::disable, capability});
}

void GlRecorder::blend_func(GLenum src, GLenum dest, GLenum src_alpha, GLenum dest_alpha) {
    add({Op::blend_func, src, dest, src_alpha, dest_alpha});
}

void GlRecorder::blend_equation(GLenum equation) {
    add({Op::blend_equation, equation});
}

void GlRecorder::colour_mask(bool r, bool g, bool b, bool a) {
    add({Op::colour_mask, r ? 1u : 0u, g ? 1u : 0u, b ? 1u : 0u, a ? 1u : 0u});
}

void GlRecorder::clear_colour(float r, float g, float b, float a) {
    Call call{Op::clear_colour};
    call.f[0] = r, call.f[1] = g, call.f[2] = b, call.f[3] = a;
    add(call);
}

void GlRecorder::clear() {
    add({Op::clear});
}

void GlRecorder::bind_framebuffer(GLenum target, GLuint framebuffer) {
    add({Op::bind_framebuffer, target, framebuffer});
}

void GlRecorder::viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    add({Op::viewport, bits(x), bits(y), bits(width), bits(height)});
}

}  // namespace tolvane::engine
