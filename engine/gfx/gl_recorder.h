// The GL calls of a frame, kept until its end.
//
// Between frame_begin and frame_end the drawing layer's state and draw calls are recorded here instead
// of going to the driver. At the frame's end they run in the order they were made; when the frame made
// exactly the calls the last one made, and nothing else touched the GPU in between, its picture is the
// one already on the screen, so only the state calls run and nothing is drawn or presented.
//
// A frame that differs from the last only in where some of its triangles lie on the screen, in how
// many triangles a batch has (a circle's segments follow its radius), or in the values a shader is
// given for some draws, is drawn only inside the rectangles those draws covered then and cover now:
// everything outside them would be drawn as it already is.
//
// Whatever a frame draws on the screen before a clear of the whole screen is covered by it: those
// draws and clears are not sent (a full-screen layer that starts with a clear, such as an advert, does
// not pay for the screens under it). Their state calls still run, and the other targets are drawn as
// recorded, since a later draw may read them.
//
// Any other GL call (an upload, a read-back, a delete, a compile) first runs what is recorded, through
// gl::foreign(), so the driver always sees the calls in the order the game made them; it also marks
// the frame and the next one as changed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gfx/gl.h"

namespace tolvane::engine {

class GlRecorder {
  public:
    // A rectangle of the screen in window pixels (row 0 at the bottom), x1 and y1 past its end.
    struct Region {
        int x0, y0, x1, y1;
    };

    GlRecorder();
    ~GlRecorder();
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    // From here until end_frame calls are recorded.
    void begin_frame();
    // The framebuffer the frame is shown from and its size in pixels.
    void set_screen(GLuint framebuffer, int width, int height);
    // Runs what the frame recorded. With `may_skip`, a frame equal to the last one (same calls, no other
    // GPU work during it or the frame before, every target it draws into cleared first) runs only its
    // state calls and answers true: the screen already shows it.
    // With `may_skip`, a frame that differs from the last only in the screen positions or the number
    // of triangles drawn with `geometry` given, or in uniform values, is drawn only inside the
    // rectangles they cover.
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
    // How the next buffer_data's vertices land on the target: the projection and model matrices, whether
    // the program's vertex stage is the plain one (position through both matrices), and the vertex
    // size, with the position as two floats at its start.
    void geometry(const float* projection, const float* model, bool plain_vertex, std::uint32_t stride);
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

    // Whether screen draws covered by a later whole-screen clear are left out (on by default).
    void set_skip_covered(bool skip) { skip_covered_ = skip; }
    // Draws and clears of the last frame left out because a later clear covered them.
    long long covered_last_frame() const { return covered_last_; }
    // Frames that ran only their state calls since this recorder was made.
    long long frames_left_undrawn() const { return undrawn_; }
    // Frames drawn inside a rectangle only.
    long long frames_drawn_in_part() const { return drawn_in_part_; }
    // Whether anything was drawn or cleared outside a frame since the last call.
    bool take_drawing_outside_frames() { return std::exchange(drew_outside_, false); }
    // The rectangles the last frame was drawn in; empty when it was drawn whole or not at all.
    const std::vector<Region>& drawn_regions() const { return drawn_regions_; }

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

    struct Geometry {
        std::size_t call = 0;  // the buffer_data it describes
        float projection[16] = {};
        float model[16] = {};
        bool plain = false;
        std::uint32_t stride = 0;
        std::uint32_t framebuffer = 0;
        bool framebuffer_known = false;
    };
    void add(const Call& call);
    void run(const Call& call, bool draw) const;
    void run_pending(bool draw);
    // Marks in covered_ the screen draws and clears from `from` on that a later whole-screen clear
    // covers; answers how many.
    std::size_t mark_covered(std::size_t from);
    void run_inside(const std::vector<Region>& regions);
    bool cut_batch(std::size_t at, const Region& region, std::size_t& next_geometry,
                   std::vector<std::uint8_t>& kept) const;
    void track(const Call& call);
    bool changed_regions(std::vector<Region>* regions, bool* nothing_shows);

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
    std::vector<Geometry> geometry_;
    Geometry next_geometry_;
    bool next_geometry_set_ = false;
    GLuint screen_ = 0;
    int screen_w_ = 0, screen_h_ = 0;
    long long undrawn_ = 0;
    long long drawn_in_part_ = 0;
    std::vector<Region> drawn_regions_;
    bool drew_outside_ = false;
    bool skip_covered_ = true;
    std::vector<std::uint8_t> covered_;
    long long covered_frame_ = 0, covered_last_ = 0;
    GlRecorder* outer_ = nullptr;
};

}  // namespace tolvane::engine
