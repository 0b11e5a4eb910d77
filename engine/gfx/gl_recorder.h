// The GL calls of a frame, kept until its end.
//
// Between frame_begin and frame_end the drawing layer's state and draw calls are recorded here instead
// of going to the driver. At the frame's end they run in the order they were made; when the frame made
// exactly the calls the last one made, and nothing else touched the GPU in between, its picture is the
// one already on the screen, so only the state calls run and nothing is drawn or presented.
//
// Any other GL call (an upload, a read-back, a delete, a compile) first runs what is recorded, through
// gl::foreign(), so the driver always sees the calls in the order the game made them; it also marks
// the frame and the next one as changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/gl.h"

namespace tolvane::engine {

class GlRecorder {
  public:
    GlRecorder();
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    // From here until end_frame calls are recorded.
    void begin_frame();
    // Runs what the frame recorded. With `may_skip`, a frame equal to the last one (same calls, no other
    // GPU work during it or the frame before, every target it draws into cleared first) runs only its
    // state calls and answers true: the screen already shows it.
    bool end_frame(bool may_skip);
    bool recording() const { return recording_; }
    // Runs what is recorded so far, before a call the recorder does not hold.
    void sync();

    void use_program(GLuint program);
    void uniform_matrix4(GLint location, const float* matrix);
    void uniform_i(GLint location, GLint value);
    void uniform_f(GLint location, int count, float x, float y = 0, float z = 0, float w = 0);
    void active_texture(GLenum unit);
    void bind_texture(GLuint texture);
    void bind_sampler(GLuint unit, GLuint sampler);
    void bind_vertex_array(GLuint vao);
    void bind_buffer(GLuint buffer);
    void buffer_data(const void* bytes, std::size_t size);
    void draw_arrays(GLenum mode, GLint first, GLsizei count);
    void vertex_attrib2f(GLuint index, float x, float y);
    void enable(GLenum capability, bool on);
    void blend_func(GLenum src, GLenum dest, GLenum src_alpha, GLenum dest_alpha);
    void blend_equation(GLenum equation);
    void colour_mask(bool r, bool g, bool b, bool a);
    void clear_colour(float r, float g, float b, float a);
    void clear();
    void bind_framebuffer(GLenum target, GLuint framebuffer);
    void viewport(GLint x, GLint y, GLsizei width, GLsizei height);

    // Frames that ran only their state calls since this recorder was made.
    long long frames_left_undrawn() const { return undrawn_; }

  private:
    enum class Op : std::uint32_t {
        use_program,
        uniform_matrix4,
        uniform_i,
        uniform_f,
        active_texture,
        bind_texture,
        bind_sampler,
        bind_vertex_array,
        bind_buffer,
        buffer_data,
        draw_arrays,
        vertex_attrib2f,
        enable,
        disable,
        blend_func,
        blend_equation,
        colour_mask,
        clear_colour,
        clear,
        bind_framebuffer,
        viewport,
    };
    // Every field four bytes wide, so a call has no padding and two lists compare byte for byte.
    struct Call {
        Op op{};
        std::uint32_t a = 0, b = 0, c = 0, d = 0;
        float f[16] = {};
        bool operator==(const Call& other) const;
    };

    void add(const Call& call);
    void run(const Call& call, bool draw) const;
    void run_pending(bool draw);
    void track(const Call& call);

    bool recording_ = false;
    std::vector<Call> calls_, last_calls_;
    std::vector<std::uint8_t> data_, last_data_;
    std::size_t ran_ = 0;          // calls of this frame already sent to the driver
    bool foreign_ = false;         // other GPU work since the last frame ended
    bool foreign_before_ = false;  // ... and before that frame ended
    bool ran_early_ = false;       // this frame's calls were sent before its end
    bool uncleared_draw_ = false;  // a draw into a target this frame had not cleared
    std::uint32_t framebuffer_ = 0;
    bool framebuffer_known_ = false;
    bool mask_all_ = false;
    std::vector<std::uint32_t> cleared_;
    long long undrawn_ = 0;
    GlRecorder* outer_ = nullptr;
};

}  // namespace tolvane::engine
