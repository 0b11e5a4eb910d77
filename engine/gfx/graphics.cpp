/*
 * Gathers textured, coloured triangles in vertices_ and sends them in batches to the GL recorder.
 * push_quad_rect places a scaled and turned rectangle, push_quad appends it as two triangles, and
 * flush records one draw with the current shader, texture, sampler and target projection. A change
 * of texture flushes first, because a batch is drawn with a single texture. The constructor makes
 * the GL objects these draws share, so a context must already be current, and the destructor must
 * run while it still is.
 */
#include "engine/gfx/graphics.h"

#include <GLES2/gl2ext.h>
#include <GLES3/gl31.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"
#include "engine/runtime/engine_assert.h"

namespace tolvane::engine {
namespace {

// The texel multiplies the vertex colour, so with the one-pixel white texture bound the same
// shader draws plain coloured shapes.
constexpr const char* default_fragment_source = R"(#version 300 es
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    frag_colour = v_colour * texture(u_texture, v_texcoord);
}
)";

// The screen buffer drawn over the whole viewport, its row 0 (the picture's top) at the viewport's top.
constexpr const char* present_vertex_source = R"(#version 300 es
out highp vec2 v_texcoord;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_texcoord = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The coordinate is highp because mediump may carry only about ten bits, too few to tell
// neighbouring texels apart across a wide screen.
constexpr const char* present_fragment_source = R"(#version 300 es
precision mediump float;
in highp vec2 v_texcoord;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    frag_colour = texture(u_texture, v_texcoord);
}
)";

// The average of each pixel's samples, taken in sample order, over the whole viewport.
constexpr const char* resolve_vertex_source = R"(#version 310 es
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord lies at pixel centres, so 10.5 truncates to texel 10. Nothing is scaled: the source
// must line up with the viewport pixel for pixel, and u_samples must be at least 1 because the sum
// is divided by it.
constexpr const char* resolve_fragment_source = R"(#version 310 es
precision highp float;
uniform highp sampler2DMS u_texture;
uniform int u_samples;
out vec4 frag_colour;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < u_samples; ++i)
        sum += texelFetch(u_texture, at, i);
    frag_colour = sum * (1.0 / float(u_samples));
}
)";

// Batched vertices have already been through transform_ on the CPU, so flush gives this as their
// model matrix.
constexpr std::array<float, 16> identity_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

// Compiles and links; on failure logs the GL info log under `name` and returns an empty program.
gl::Program build_program(const std::string& name, const std::string& vertex, const std::string& fragment);

// Column-major matrix taking left to -1, right to 1, top to -1 and bottom to 1, so the top of a
// view lands in row 0 of the framebuffer. For a view 800 wide from 0, m[0] is 0.0025 and m[12] is
// -1, which puts x = 800 at 2 - 1 = 1.
std::array<float, 16> ortho_projection(double left, double top, double right, double bottom) {
    // An empty view would divide by zero; it shows nothing sensible either way.
    const double w = right != left ? right - left : 1, h = bottom != top ? bottom - top : 1;
    std::array<float, 16> m{};
    m[0] = static_cast<float>(2.0 / w);
    m[5] = static_cast<float>(2.0 / h);
    m[10] = 0;  // depth is ignored: vertex buffers may carry any z
    // Shifts the view's middle to 0: from 100 to 300, m[0] is 0.01 and this is -2, so x = 100
    // gives 1 - 2 = -1.
    m[12] = static_cast<float>(-(right + left) / w);
    m[13] = static_cast<float>(-(bottom + top) / h);
    m[15] = 1;
    return m;
}

// Widens the 2D transform to a column-major 4x4: x becomes a*x + c*y + tx and y becomes b*x + d*y
// + ty, with z left alone.
std::array<float, 16> model_matrix(const Transform2D& t) {
    return {static_cast<float>(t.a),
            static_cast<float>(t.b),
            0,
            0,
            static_cast<float>(t.c),
            static_cast<float>(t.d),
            0,
            0,
            0,
            0,
            1,
            0,
            static_cast<float>(t.tx),
            static_cast<float>(t.ty),
            0,
            1};
}

namespace {

// The driver builds each frame's scene in many small blocks, some 20-30 MB in all, and frees them when
// the frame is drawn. With the C library's default the freed top of the heap is handed back to the
// system every frame and faulted in again the next, which made a plain editor frame four to five
// times dearer than the same frame drawn while anything else happened to sit at the heap's top.
// Keep up to 64 MB of freed memory and take allocations under 4 MB from the heap.
void keep_frame_memory() {
#if defined(__GLIBC__)
    // A static's initialiser runs once per process, so further Graphics objects do not set these
    // process-wide options again.
    static const bool once = [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        // Larger blocks are mapped on their own and go back to the system when freed, so the trim
        // threshold does not hold them.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        return true;
    }();
    (void)once;
#endif
}

}  // namespace

// The window may be null: the present program is then not built and no event watch is added, but
// drawing is set up all the same.
Graphics::Graphics(Window* window) : window_(window) {
    keep_frame_memory();
    if (TTF_Init() != 0)  // counted: balanced by TTF_Quit in the destructor
        gfx_error(std::string("font rasteriser does not start: ") + TTF_GetError());

    default_program_ = build_program("default", gfx_default_vertex_source, default_fragment_source);
    assert_that(static_cast<bool>(default_program_), "the built-in shader must compile");
    if (window_ != nullptr) {
        present_program_ = build_program("present", present_vertex_source, present_fragment_source);
        present_vao_ = gl::make_vertex_array();
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Multisample textures and the resolve shader's version need ES 3.1. On 3.0 resolve_program_
    // stays empty, and unlike the default program its absence is not asserted.
    if (major > 3 || (major == 3 && minor >= 1)) {
        glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &most_texture_samples_);
        resolve_program_ = build_program("resolve", resolve_vertex_source, resolve_fragment_source);
        if (resolve_program_)
            resolve_samples_uniform_ = glGetUniformLocation(resolve_program_.get(), "u_samples");
        // The resolve also builds its corners from gl_VertexID and reads no attributes, so a bare
        // vertex array is enough; one is made here when there was no window to make it for.
        if (!present_vao_)
            present_vao_ = gl::make_vertex_array();
    }

    vao_ = gl::make_vertex_array();
    vbo_ = gl::make_buffer();
    glBindVertexArray(vao_.get());
    // glVertexAttribPointer stores the buffer bound at that moment in the bound vertex array, so
    // both binds must come before the attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised: 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

    white_texture_ = gl::make_texture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    texture_upload(white_texture_.get(), 1, 1, white, false);

    glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool anisotropic =
        extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic") != nullptr;
    for (int i = 0; i < 8; ++i) {
        // The index bits are 1 for linear, 2 for repeat and 4 for mipmapped, the layout
        // sampler_for relies on. Sampler 5 is linear and mipmapped with clamped edges.
        const bool linear = i & 1, repeat = i & 2, mip = i & 4;
        const GLuint s = samplers_[static_cast<std::size_t>(i)];
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                            mip ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                : (linear ? GL_LINEAR : GL_NEAREST));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        // The parameter exists only with the extension; setting it without would raise a GL error.
        if (mip && anisotropic)
            glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(blend_.src, blend_.dest, blend_.src_alpha, blend_.dest_alpha);
    glBlendEquation(blend_.equation);
    // Room for 4096 quads of six vertices, so ordinary batches do not reallocate.
    vertices_.reserve(6 * 4096);

    // The screen buffers are built when first needed (screen_ready), once the first frame's size and
    // the display's sampling are known.
    screen_w_ = std::max(port_.width, 1), screen_h_ = std::max(port_.height, 1);
    // The sizes are at least 1, so the projection is never built from an empty view.
    base_target_ = {0, screen_w_, screen_h_, ortho_projection(0, 0, screen_w_, screen_h_)};
    apply_target(base_target_);
    if (window_ != nullptr)
        SDL_AddEventWatch(&Graphics::window_event_watch, this);
}

// SDL calls this as events are queued, with the pointer given to SDL_AddEventWatch. It only raises
// a flag, for events after which the window may no longer show the last picture presented.
int Graphics::window_event_watch(void* graphics, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                static_cast<Graphics*>(graphics)->screen_stale_ = true;
                break;
            default:
                break;
        }
    }
    // SDL ignores the result of an event watch.
    return 1;
}

// The watch goes first so that no event reaches an object being torn down, and the hooks run while
// the assets still exist.
Graphics::~Graphics() {
    if (window_ != nullptr)
        SDL_DelEventWatch(&Graphics::window_event_watch, this);
    for (const std::function<void()>& hook : destroy_hooks_)
        hook();
    // Assets hold GL names: free them while the context is still current, before the shared objects.
    vertex_buffers_.clear();
    shaders_.clear();
    surfaces_.clear();
    fonts_.clear();
    sprites_.clear();
    // samplers_ holds bare GL names, which nothing else would release.
    glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    TTF_Quit();
}

Graphics& Graphics::current() {
    return Current<Graphics>::get("no Graphics exists: nothing can be drawn without a window");
}

Graphics* Graphics::find() {
    return Current<Graphics>::find();
}

// Must match the bits the constructor used: linear and mipmapped without repeat gives 1 + 4 = 5.
GLuint Graphics::sampler_for(bool linear, bool repeat, bool mipmapped) {
    return samplers_[static_cast<std::size_t>((linear ? 1 : 0) | (repeat ? 2 : 0) | (mipmapped ? 4 : 0))];
}

// The pending vertices belong to the old texture, so they are flushed before batch_texture_
// changes. The mipmapped flag counts as a difference because flush picks the sampler by it.
void Graphics::use_texture(const TextureRef& texture) {
    if (texture.name != batch_texture_.name || texture.mipmapped != batch_texture_.mipmapped) {
        flush();
        batch_texture_ = texture;
    }
}

// The count is in vertices, three to a triangle. The pointer holds only until the next reserve or
// flush, since growing the vector may move it.
Graphics::Vertex* Graphics::reserve(int count) {
    const std::size_t at = vertices_.size();
    vertices_.resize(at + static_cast<std::size_t>(count));
    return vertices_.data() + at;
}

// Uniform values belong to the program in use, so it is bound before they are set. A location of
// -1 means the program has no such uniform, and the call is left out.
void Graphics::bind_program_for_draw(const std::array<float, 16>& model) {
    GLuint program = default_program_.get();
    GLint u_projection = -1, u_model = -1, u_texture = -1;
    if (shader_ >= 0 && static_cast<std::size_t>(shader_) < shaders_.size() && shaders_[shader_] &&
        shaders_[shader_]->compiled) {
        const ShaderAsset& s = *shaders_[shader_];
        program = s.program.get();
        u_projection = s.u_projection;
        u_model = s.u_model;
        u_texture = s.u_texture;
    } else {
        u_projection = glGetUniformLocation(program, "u_projection");
        u_model = glGetUniformLocation(program, "u_model");
        u_texture = glGetUniformLocation(program, "u_texture");
    }
    gl_.use_program(program);
    if (u_projection >= 0)
        gl_.uniform_matrix4(u_projection, current_target().projection.data());
    if (u_model >= 0)
        gl_.uniform_matrix4(u_model, model.data());
    // Unit 0 is where flush binds the texture and its sampler.
    if (u_texture >= 0)
        gl_.uniform_i(u_texture, 0);
}

void Graphics::flush() {
    if (vertices_.empty())
        return;
    const bool shader_broken = shader_ >= 0 && (static_cast<std::size_t>(shader_) >= shaders_.size() ||
                                                !shaders_[shader_] || !shaders_[shader_]->compiled);
    if (shader_broken) {  // a shader that failed to build draws nothing (its error is logged)
        vertices_.clear();
        return;
    }
    // With no target on the stack the batch goes to the screen, whose buffers may not have been
    // built yet.
    if (target_stack_.empty())
        screen_ready();
    bind_program_for_draw(identity_matrix);
    gl_.active_texture(GL_TEXTURE0);
    gl_.bind_texture(batch_texture_ ? batch_texture_.name : white_texture_.get());
    gl_.bind_sampler(0, sampler_for(texture_linear_, texture_repeat_, batch_texture_.mipmapped));
    gl_.bind_vertex_array(vao_.get());
    gl_.bind_buffer(vbo_.get());
    // Indexing is in range here because a missing or uncompiled shader has already returned above.
    const bool plain = shader_ < 0 || shaders_[shader_]->plain_vertex;
    // Must come just before buffer_data, since it describes the vertices of the next upload.
    gl_.geometry(current_target().projection.data(), identity_matrix.data(), plain, sizeof(Vertex));
    gl_.buffer_data(vertices_.data(), vertices_.size() * sizeof(Vertex));
    gl_.draw_arrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++draw_calls_;
    vertices_sent_ += static_cast<long long>(vertices_.size());
    // Clearing keeps the capacity, so the next batch reuses the memory.
    vertices_.clear();
}

void Graphics::push_quad(const TextureRef& texture, const float (&xy)[8], const float (&uv)[8], Rgba8 c) {
    // Has to precede reserve: a flush afterwards would send the six new vertices unfilled and
    // empty the vector under the pointer.
    use_texture(texture);
    Vertex* v = reserve(6);
    // Corners run around the outline, and the two triangles share the diagonal from 0 to 2.
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        // Applied as each vertex is written, so transform_ can change between quads without a
        // flush.
        transform_.apply(xy[2 * k], xy[2 * k + 1], v[i].x, v[i].y);
        v[i].u = uv[2 * k];
        v[i].v = uv[2 * k + 1];
        v[i].r = c.r, v[i].g = c.g, v[i].b = c.b, v[i].a = c.a;
    }
}

void Graphics::push_quad_rect(const TextureRef& texture, double x, double y, double w, double h,
                              const FrameUvs& uvs, double xorigin, double yorigin, double xscale,
                              double yscale, double angle, Rgba8 colour) {
    // Edges are measured from the origin point, which lands on (x, y). With w = 32, xorigin = 16,
    // xscale = 2 and x = 100, l is -32 and r is 32, so the quad spans 68 to 132. A negative scale
    // swaps the edges and mirrors the picture, which still draws because face culling is off.
    const double l = -xorigin * xscale, t = -yorigin * yscale;
    const double r = (w - xorigin) * xscale, b = (h - yorigin) * yscale;
    float xy[8];
    if (angle == 0) {
        const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i) {
            xy[2 * i] = static_cast<float>(x + px[i]);
            xy[2 * i + 1] = static_cast<float>(y + py[i]);
        }
    } else {
        // Scale is already in the edges, so only the turn about the origin point and the move to
        // (x, y) remain.
        const Transform2D m = Transform2D::translation(x, y) * Transform2D::rotation(angle);
        const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i)
            m.apply(px[i], py[i], xy[2 * i], xy[2 * i + 1]);
    }
    // uvs holds left, top, right, bottom, spread here in the same corner order as xy.
    const float uv[8] = {uvs[0], uvs[1], uvs[2], uvs[1], uvs[2], uvs[3], uvs[0], uvs[3]};
    push_quad(texture, xy, uv, colour);
}

// Works on a copy and keeps the length. There is no escape, so a doubled # becomes two line
// breaks.
std::string text_hash_to_newline(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '#')
            c = '\n';
    return out;
}

}  // namespace tolvane::engine
