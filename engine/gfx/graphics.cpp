#include "engine/gfx/graphics.h"

#include <GLES2/gl2ext.h>
#include <SDL2/SDL_image.h>

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"
#include "engine/gfx/window.h"

namespace tolvane::engine {
namespace {

Graphics* g_current = nullptr;

constexpr const char* default_vertex_source = R"(#version 300 es
in vec4 a_position;
in vec2 a_texcoord;
in vec4 a_colour;
uniform mat4 u_projection;
uniform mat4 u_model;
out vec2 v_texcoord;
out vec4 v_colour;
void main() {
    gl_Position = u_projection * u_model * vec4(a_position.xy, 0.0, 1.0);
    v_texcoord = a_texcoord;
    v_colour = a_colour;
}
)";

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

constexpr std::array<float, 16> identity_matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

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
    return GL_ONE;
}

}  // namespace

// Compiles and links; on failure logs the GL info log under `name` and returns an empty program.
gl::Program build_program(const std::string& name, const std::string& vertex, const std::string& fragment);

std::array<float, 16> ortho_projection(double left, double top, double right, double bottom) {
    // An empty view would divide by zero; it shows nothing sensible either way.
    const double w = right != left ? right - left : 1, h = bottom != top ? bottom - top : 1;
    std::array<float, 16> m{};
    m[0] = static_cast<float>(2.0 / w);
    m[5] = static_cast<float>(2.0 / h);
    m[10] = 0;  // depth is ignored: vertex buffers may carry any z
    m[12] = static_cast<float>(-(right + left) / w);
    m[13] = static_cast<float>(-(bottom + top) / h);
    m[15] = 1;
    return m;
}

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

Graphics::Graphics(Window* window) : window_(window) {
    previous_current_ = g_current;
    g_current = this;
    if (TTF_Init() != 0)  // counted: balanced by TTF_Quit in the destructor
        gfx_error(std::string("font rasteriser does not start: ") + TTF_GetError());

    default_program_ = build_program("default", default_vertex_source, default_fragment_source);
    assert(default_program_ && "the built-in shader must compile");

    vao_ = gl::make_vertex_array();
    vbo_ = gl::make_buffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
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
        const bool linear = i & 1, repeat = i & 2, mip = i & 4;
        const GLuint s = samplers_[static_cast<std::size_t>(i)];
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                            mip ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                : (linear ? GL_LINEAR : GL_NEAREST));
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        if (mip && anisotropic)
            glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(blend_.src, blend_.dest, blend_.src_alpha, blend_.dest_alpha);
    glBlendEquation(blend_.equation);
    vertices_.reserve(6 * 4096);

    ensure_screen(port_.width, port_.height);
    base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_,
                    ortho_projection(0, 0, screen_w_, screen_h_)};
    apply_target(base_target_);
}

Graphics::~Graphics() {
    // Assets hold GL names: free them while the context is still current, before the shared objects.
    vertex_buffers_.clear();
    shaders_.clear();
    surfaces_.clear();
    fonts_.clear();
    sprites_.clear();
    glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    TTF_Quit();
    if (g_current == this)
        g_current = previous_current_;
}

Graphics& Graphics::current() {
    assert(g_current != nullptr && "no Graphics exists");
    return *g_current;
}

bool Graphics::has_current() {
    return g_current != nullptr;
}

GLuint Graphics::sampler_for(bool linear, bool repeat, bool mipmapped) {
    return samplers_[static_cast<std::size_t>((linear ? 1 : 0) | (repeat ? 2 : 0) | (mipmapped ? 4 : 0))];
}

void texture_upload(GLuint texture, int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Sampler objects decide filtering; these only keep the texture complete without one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

Image image_load(const std::string& path, std::string* error) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        if (error != nullptr)
            *error = IMG_GetError();
        return image;
    }
    // ABGR8888 is R, G, B, A bytes in memory on a little-endian machine: what GL_RGBA takes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        if (error != nullptr)
            *error = SDL_GetError();
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(row) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// ---- the batch --------------------------------------------------------------------------------

void Graphics::use_texture(const TextureRef& texture) {
    if (texture.name != batch_texture_.name || texture.mipmapped != batch_texture_.mipmapped) {
        flush();
        batch_texture_ = texture;
    }
}

Graphics::Vertex* Graphics::reserve(int count) {
    const std::size_t at = vertices_.size();
    vertices_.resize(at + static_cast<std::size_t>(count));
    return vertices_.data() + at;
}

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
    glUseProgram(program);
    if (u_projection >= 0)
        glUniformMatrix4fv(u_projection, 1, GL_FALSE, current_target().projection.data());
    if (u_model >= 0)
        glUniformMatrix4fv(u_model, 1, GL_FALSE, model.data());
    if (u_texture >= 0)
        glUniform1i(u_texture, 0);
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
    bind_program_for_draw(identity_matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch_texture_ ? batch_texture_.name : white_texture_.get());
    glBindSampler(0, sampler_for(texture_linear_, texture_repeat_, batch_texture_.mipmapped));
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++draw_calls_;
    vertices_sent_ += static_cast<long long>(vertices_.size());
    vertices_.clear();
}

void Graphics::push_quad(const TextureRef& texture, const float (&xy)[8], const float (&uv)[8], Rgba8 c) {
    use_texture(texture);
    Vertex* v = reserve(6);
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        transform_.apply(xy[2 * k], xy[2 * k + 1], v[i].x, v[i].y);
        v[i].u = uv[2 * k];
        v[i].v = uv[2 * k + 1];
        v[i].r = c.r, v[i].g = c.g, v[i].b = c.b, v[i].a = c.a;
    }
}

void Graphics::push_quad_rect(const TextureRef& texture, double x, double y, double w, double h,
                              const FrameUvs& uvs, double xorigin, double yorigin, double xscale,
                              double yscale, double angle, Rgba8 colour) {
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
        const Transform2D m = Transform2D::translation(x, y) * Transform2D::rotation(angle);
        const double px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
        for (int i = 0; i < 4; ++i)
            m.apply(px[i], py[i], xy[2 * i], xy[2 * i + 1]);
    }
    const float uv[8] = {uvs[0], uvs[1], uvs[2], uvs[1], uvs[2], uvs[3], uvs[0], uvs[3]};
    push_quad(texture, xy, uv, colour);
}

// ---- state --------------------------------------------------------------------------------------

void Graphics::set_blend_state(const BlendState& blend) {
    if (blend == blend_)
        return;
    flush();
    blend_ = blend;
    if (blend_.enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFuncSeparate(blend_.src, blend_.dest, blend_.src_alpha, blend_.dest_alpha);
    glBlendEquation(blend_.equation);
}

void Graphics::set_blend_mode(BlendMode mode) {
    BlendState b;
    b.enabled = blend_.enabled;
    switch (mode) {
        case BlendMode::normal:
            break;
        case BlendMode::add:
            b.src = GL_SRC_ALPHA, b.dest = GL_ONE, b.src_alpha = GL_SRC_ALPHA, b.dest_alpha = GL_ONE;
            break;
        case BlendMode::subtract:
            b.src = GL_SRC_ALPHA, b.dest = GL_ONE, b.src_alpha = GL_SRC_ALPHA, b.dest_alpha = GL_ONE;
            b.equation = GL_FUNC_REVERSE_SUBTRACT;
            break;
        case BlendMode::max:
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
    const std::array<bool, 4> mask{red, green, blue, alpha};
    if (mask == colour_write_)
        return;
    flush();
    colour_write_ = mask;
    glColorMask(red, green, blue, alpha);
}

void Graphics::set_texture_filter(bool linear) {
    if (linear == texture_linear_)
        return;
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
    if (transform_stack_.empty()) {
        transform_ = Transform2D{};
        return;
    }
    transform_ = transform_stack_.back();
    transform_stack_.pop_back();
}

void Graphics::transform_translate(double x, double y) {
    transform_ = transform_ * Transform2D::translation(x, y);
}
void Graphics::transform_scale(double sx, double sy) {
    transform_ = transform_ * Transform2D::scaling(sx, sy);
}
void Graphics::transform_rotate(double degrees) {
    transform_ = transform_ * Transform2D::rotation(degrees);
}

// ---- targets and passes -------------------------------------------------------------------------

const Graphics::Target& Graphics::current_target() const {
    return target_stack_.empty() ? base_target_ : target_stack_.back().second;
}

void Graphics::apply_target(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
}

GLuint Graphics::screen_draw_framebuffer() const {
    return samples_ > 0 ? msaa_framebuffer_.get() : screen_framebuffer_.get();
}

// With multisampling the frame is drawn into a multisampled buffer and resolved into the screen
// texture, which screenshots read and the window shows.
void Graphics::resolve_screen() {
    if (samples_ <= 0)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_framebuffer_.get());
    glBlitFramebuffer(0, 0, screen_w_, screen_h_, 0, 0, screen_w_, screen_h_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, current_target().framebuffer);
}

void Graphics::display_reset(int antialias_samples, bool vsync) {
    flush();
    if (window_ != nullptr)
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::clamp(antialias_samples, 0, static_cast<int>(most));
    if (samples == samples_)
        return;
    samples_ = samples;
    const int w = screen_w_, h = screen_h_;
    screen_w_ = 0;  // rebuild the screen buffers at the same size
    ensure_screen(w, h);
    if (target_stack_.empty())
        base_target_.framebuffer = screen_draw_framebuffer();
    apply_target(current_target());
}

void Graphics::ensure_screen(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (screen_texture_ && width == screen_w_ && height == screen_h_)
        return;
    msaa_framebuffer_.reset();
    msaa_renderbuffer_.reset();
    if (samples_ > 0) {
        msaa_renderbuffer_ = gl::make_renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_renderbuffer_.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        msaa_framebuffer_ = gl::make_framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_framebuffer_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaa_renderbuffer_.get());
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

void Graphics::frame_begin() {
    flush();
    draw_calls_ = 0;
    vertices_sent_ = 0;
    if (!target_stack_.empty()) {
        gfx_error("a surface was still the target when the frame ended; targets reset");
        target_stack_.clear();
    }
    ensure_screen(port_.width, port_.height);
    base_target_ = {screen_draw_framebuffer(), screen_w_, screen_h_,
                    ortho_projection(0, 0, screen_w_, screen_h_)};
    apply_target(base_target_);
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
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
    resolve_screen();
    draw_calls_last_ = draw_calls_;
    vertices_last_ = vertices_sent_;
    present();
    apply_target(current_target());
}

void Graphics::present() {
    if (window_ == nullptr)
        return;
    const int dw = window_->drawable_width(), dh = window_->drawable_height();
    if (dw <= 0 || dh <= 0)
        return;
    // Letterbox the port into the drawable, keeping its shape.
    const double scale = std::min(static_cast<double>(dw) / screen_w_, static_cast<double>(dh) / screen_h_);
    const int w = static_cast<int>(std::lround(screen_w_ * scale)),
              h = static_cast<int>(std::lround(screen_h_ * scale));
    const int x0 = (dw - w) / 2, y0 = (dh - h) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_framebuffer_.get());
    // The screen buffer's row 0 is the picture's top; the window's row 0 is its bottom.
    glBlitFramebuffer(0, 0, screen_w_, screen_h_, x0, y0 + h, x0 + w, y0, GL_COLOR_BUFFER_BIT,
                      scale == 1.0 ? GL_NEAREST : GL_LINEAR);
    glColorMask(colour_write_[0], colour_write_[1], colour_write_[2], colour_write_[3]);
    window_->swap();
}

void Graphics::application_surface_enable(bool enable) {
    app_surface_enabled_ = enable;
}

void Graphics::application_surface_resize(int width, int height) {
    app_surface_w_ = std::max(width, 0);
    app_surface_h_ = std::max(height, 0);
}

// ---- read-back ---------------------------------------------------------------------------------

std::vector<std::uint8_t> Graphics::read_framebuffer(GLuint framebuffer, int x, int y, int width,
                                                     int height) {
    flush();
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), screen_w_, screen_h_, 32,
                                                              screen_w_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        gfx_error("screenshot \"" + path + "\": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        gfx_error("screenshot \"" + path + "\" not saved: " + IMG_GetError());
    return ok;
}

std::string text_hash_to_newline(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '#')
            c = '\n';
    return out;
}

}  // namespace tolvane::engine
