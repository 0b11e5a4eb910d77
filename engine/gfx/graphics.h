// The drawing layer: one Graphics object owns the GL state, the assets (sprites, fonts, surfaces,
// shaders, vertex buffers) and the draw batch, and implements the runtime's Renderer.
//
// Coordinates: in the world pass positions are world units mapped through the view; in the GUI pass
// they are GUI units; while a surface is the target they are that surface's pixels. Angles are
// degrees, counter-clockwise, y growing downward. Colours have red in the low byte (colour.h).
//
// Every frame is drawn into a port-sized screen buffer, which frame_end shows letterboxed in the
// window and which screenshots read back, so a frame looks the same whatever the window's size.
//
// Assets are reached by small integer handles; a negative or stale handle draws nothing. A name that
// names no asset logs one error naming it (gfx_log.h) and yields the handle `no_asset`.
//
// Batching: consecutive draws that share texture, shader and state become one draw call; any change
// of state flushes. draw_calls_last_frame() counts them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/colour.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/gl_recorder.h"
#include "engine/gfx/transform.h"

union SDL_Event;
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"

namespace tolvane::engine {

class Window;
struct Letterbox;

using SpriteId = int;
using FontId = int;
using SurfaceId = int;
using ShaderId = int;
using VertexBufferId = int;
inline constexpr int no_asset = -1;

// A texture as a shader sampler or a raw quad takes it. Plain value; valid while its owner lives.
struct TextureRef {
    GLuint name = 0;
    int width = 0;
    int height = 0;
    bool mipmapped = false;
    explicit operator bool() const { return name != 0; }
};

// Texture coordinates of a sprite frame within its texture: left, top, right, bottom.
using FrameUvs = std::array<float, 4>;

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };
enum class BlendMode { normal, add, subtract, max };
enum class BlendFactor {
    zero,
    one,
    src_colour,
    inv_src_colour,
    src_alpha,
    inv_src_alpha,
    dest_alpha,
    inv_dest_alpha,
    dest_colour,
    inv_dest_colour,
    src_alpha_saturate
};
enum class PrimitiveKind { point_list, line_list, line_strip, triangle_list, triangle_strip, triangle_fan };
enum class RoundCorners { all, top };

struct Rgba8;

class Graphics : public Renderer {
  public:
    // Needs a current GLES 3.0 context (Window::open makes one). `window` is where frame_end shows
    // the frame; null draws only into the screen buffer (tests, benchmarks).
    explicit Graphics(Window* window);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The Graphics made last of those still alive. current() ends the program with a message when
    // none lives; find() answers nullptr then. There is no stand-in that draws nothing, since every
    // call here needs a GL context: code that may run without a window (tests of pure logic, tools)
    // asks find(), and measures text through text_measure.h, which answers with or without one.
    static Graphics& current();
    static Graphics* find();

    // ---- frame and passes (Renderer) ---------------------------------------------------------
    void frame_begin() override;
    // Draws at `port` from the start, so that a first frame builds the screen buffers at its size.
    void frame_begin_at(const Port& port) override;
    void world_begin(const View& view, const Port& port) override;
    void world_end() override;
    void gui_begin(double gui_width, double gui_height, const Port& port) override;
    void gui_end() override;
    void frame_end() override;

    // A frame that draws exactly what the last one drew, with nothing else sent to the GPU meanwhile,
    // is then neither drawn nor presented: the window already shows it; one whose only difference is
    // where some triangles lie on the screen is drawn only inside the rectangle they cover, then and
    // now. Off by default, so headless runs and screenshots draw every frame whole. A window event that may
    // have spoilt the picture (exposed, resized, restored) makes the next frame present again.
    void set_skip_unchanged_frames(bool skip) { skip_unchanged_frames_ = skip; }
    // Frames left undrawn that way since this Graphics was made.
    long long frames_left_undrawn() const { return gl_.frames_left_undrawn(); }
    // Frames drawn only inside the rectangle where they differ from the last.
    long long frames_drawn_in_part() const { return gl_.frames_drawn_in_part(); }
    // Frames shown by copying only their changed parts to the window (partial_present.h).
    long long frames_presented_in_part() const { return frames_presented_in_part_; }

    // Screen draws that a later clear of the whole screen covers (a full-screen layer drawn over the
    // game) are not sent; the picture is the same. On by default; off only to compare pictures.
    void set_skip_covered_draws(bool skip) { gl_.set_skip_covered(skip); }
    // The screen buffer resolved from its samples and drawn into the window through programs of our
    // own (on by default; off, or where the context cannot, through the driver's copies). The pixels
    // are the same; off only to compare pictures.
    void set_own_screen_copies(bool own);
    // Draws and clears of the last frame left out that way.
    long long covered_draws_last_frame() const { return gl_.covered_last_frame(); }

    int draw_calls_this_frame() const { return draw_calls_; }
    int draw_calls_last_frame() const { return draw_calls_last_; }
    // Vertices the batch sent in the last finished frame (vertex buffers not counted).
    long long vertices_last_frame() const { return vertices_last_; }
    // Sends whatever is batched now. Drawing calls do this themselves when state changes.
    void flush();

    // Multisampling of the screen buffer (0 for none; capped at what the GPU offers) and vertical
    // sync of the window. Surfaces are never multisampled.
    void display_reset(int antialias_samples, bool vsync);
    int display_samples() const { return samples_; }

    // The world pass drawn into an off-screen frame (the application surface) rather than straight to
    // the screen buffer; world_end then puts it over the port. Off by default.
    void application_surface_enable(bool enable);
    bool application_surface_is_enabled() const { return app_surface_enabled_; }
    // Size of the off-screen frame; 0 × 0 (the default) follows the port.
    void application_surface_resize(int width, int height);
    // The off-screen frame as a surface (no_asset before the first world pass with it enabled).
    SurfaceId application_surface() const { return app_surface_; }

    // ---- draw state ---------------------------------------------------------------------------
    void draw_set_colour(Colour colour) { colour_ = colour; }
    void draw_set_alpha(double alpha) { alpha_ = alpha; }
    Colour draw_get_colour() const { return colour_; }
    double draw_get_alpha() const { return alpha_; }
    void draw_set_halign(HAlign align) { halign_ = align; }
    void draw_set_valign(VAlign align) { valign_ = align; }
    HAlign draw_get_halign() const { return halign_; }
    VAlign draw_get_valign() const { return valign_; }

    void set_blend_mode(BlendMode mode);
    void set_blend_factors(BlendFactor src, BlendFactor dest);
    void set_blend_factors_separate(BlendFactor src, BlendFactor dest, BlendFactor src_alpha,
                                    BlendFactor dest_alpha);
    void set_blend_enable(bool enable);
    // Which channels drawing writes; (true, true, true, false) keeps the target's alpha.
    void set_colour_write(bool red, bool green, bool blue, bool alpha);
    // Linear filtering (else nearest) and repeat wrapping of the main texture of later draws.
    void set_texture_filter(bool linear);
    void set_texture_repeat(bool repeat);
    // Sprite textures loaded from now on get mipmaps (at most 4 levels below the image), used when
    // filtering is linear.
    void set_mipmaps(bool enable) { mipmaps_ = enable; }
    // Segments of a full circle; 0 (default) picks them from the radius.
    void set_circle_precision(int segments) { circle_precision_ = segments; }

    // Transform stack, applied to every later position (inside the pass's own view or GUI mapping).
    void transform_push();
    void transform_pop();  // popping the last level resets to identity
    void transform_translate(double x, double y);
    void transform_scale(double sx, double sy);
    void transform_rotate(double degrees);
    void transform_set(const Transform2D& transform) { transform_ = transform; }
    const Transform2D& transform_get() const { return transform_; }

    // ---- shapes (current colour and alpha) ----------------------------------------------------
    // Rectangles include both corners: (x, y) to (x, y) is one pixel.
    void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
    // Corner colours: top-left, top-right, bottom-right, bottom-left (equal pairs: a vertical gradient).
    void draw_rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3,
                               Colour c4, bool outline);
    // Corner arcs of `radius`, clamped to half the shorter side.
    void draw_roundrect(double x1, double y1, double x2, double y2, double radius, bool outline,
                        RoundCorners corners = RoundCorners::all);
    void draw_line(double x1, double y1, double x2, double y2) { draw_line_width(x1, y1, x2, y2, 1); }
    void draw_line_width(double x1, double y1, double x2, double y2, double width);
    void draw_circle(double x, double y, double radius, bool outline);
    void draw_circle_colour(double x, double y, double radius, Colour centre, Colour rim, bool outline);
    void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
    void draw_point(double x, double y) { draw_rectangle(x, y, x, y, false); }

    // Primitives from vertices; points and lines are 1 unit wide. Vertices without a colour take the
    // current colour and alpha. A textured primitive maps (u, v) in 0..1 onto the texture.
    void primitive_begin(PrimitiveKind kind, TextureRef texture = {});
    void primitive_vertex(double x, double y);
    void primitive_vertex_colour(double x, double y, Colour colour, double alpha);
    void primitive_vertex_texture(double x, double y, double u, double v);
    void primitive_vertex_texture_colour(double x, double y, double u, double v, Colour colour, double alpha);
    void primitive_end();
    // The same from an array of vertices in one call.
    struct PrimitiveVertex {
        double x = 0, y = 0;
        Colour colour = c_white;
        double alpha = 1;
        double u = 0, v = 0;
    };
    void draw_primitive(PrimitiveKind kind, std::span<const PrimitiveVertex> vertices,
                        TextureRef texture = {});

    // A whole texture stretched over a rectangle (video frames, raw pictures).
    void draw_texture_stretched(TextureRef texture, double x, double y, double width, double height,
                                Colour colour = c_white, double alpha = 1);

    // ---- sprites ------------------------------------------------------------------------------
    // A sprite of data/sprites by name (its texture is loaded on first use or by prefetch).
    SpriteId sprite_find(std::string_view name);
    bool sprite_exists(SpriteId sprite) const;
    int sprite_get_number(SpriteId sprite) const;  // frames; 0 for a bad handle
    int sprite_get_width(SpriteId sprite);         // of a frame; loads the image if need be
    int sprite_get_height(SpriteId sprite);
    double sprite_get_xoffset(SpriteId sprite) const;  // origin
    double sprite_get_yoffset(SpriteId sprite) const;
    std::string sprite_get_name(SpriteId sprite) const;
    FrameUvs sprite_get_uvs(SpriteId sprite, double frame);
    TextureRef sprite_get_texture(SpriteId sprite, double frame);
    // Loads an image file (PNG or JPEG) as a sprite of `frames` equal frames side by side.
    SpriteId sprite_add(const std::string& path, int frames, double xorigin, double yorigin);
    // Copies a surface's region into a new one-frame sprite.
    SpriteId sprite_create_from_surface(SurfaceId surface, int x, int y, int width, int height,
                                        double xorigin, double yorigin);
    // Frees a sprite made at run time (sprite_add, from a surface); data sprites only drop their texture.
    void sprite_delete(SpriteId sprite);
    // Bytes held by the textures of all sprites now (4 a pixel, a third more with mipmaps).
    std::size_t sprite_texture_bytes() const;

    // Frames wrap round (frame 5 of 4 is frame 1; fractions round down).
    void draw_sprite(SpriteId sprite, double frame, double x, double y);
    void draw_sprite_ext(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                         double angle, Colour colour, double alpha);
    void draw_sprite_stretched(SpriteId sprite, double frame, double x, double y, double width,
                               double height);
    void draw_sprite_stretched_ext(SpriteId sprite, double frame, double x, double y, double width,
                                   double height, Colour colour, double alpha);
    // Part of a frame: the frame's rectangle (left, top, width, height) drawn with its top-left at (x, y).
    void draw_sprite_part(SpriteId sprite, double frame, double left, double top, double width, double height,
                          double x, double y);
    void draw_sprite_part_ext(SpriteId sprite, double frame, double left, double top, double width,
                              double height, double x, double y, double xscale, double yscale, Colour colour,
                              double alpha);

    // Loads (or frees) the textures of every data sprite whose "group" is `group`. With `most` at 0 or
    // more, loads at most that many of those not loaded yet. Answers how many are still not loaded
    // (an image that does not load counts as loaded: it is never tried again).
    int texture_prefetch(std::string_view group, int most = -1);
    void texture_flush(std::string_view group);

    // ---- text ---------------------------------------------------------------------------------
    // A font of data/fonts/fonts.json by name.
    FontId font_find(std::string_view name);
    // Warm-up, so that a screen's first frame does not rasterise and compile: opens up to `most` more
    // fonts of the table (in its order) and puts every code point of `code_points` of each into its
    // atlas; answers how many fonts are still to warm.
    int fonts_warm(std::u32string_view code_points, int most);
    // Compiles up to `most` more shaders of data/shaders (in name order); answers how many are left.
    int shaders_warm(int most);
    bool font_exists(FontId font) const;
    void draw_set_font(FontId font) { font_ = font; }
    FontId draw_get_font() const { return font_; }

    // UTF-8 text; "\n" breaks a line ("#" does only through text_hash_to_newline). `separation` is
    // the distance between line tops, negative for the font's own; `width` wraps at spaces (a word
    // longer than the width is cut), negative for no wrapping. Alignment applies per line
    // horizontally and to the block vertically.
    void draw_text(double x, double y, std::string_view text) { draw_text_ext(x, y, text, -1, -1); }
    void draw_text_ext(double x, double y, std::string_view text, double separation, double width);
    void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                               double angle) {
        draw_text_ext_transformed(x, y, text, -1, -1, xscale, yscale, angle);
    }
    void draw_text_ext_transformed(double x, double y, std::string_view text, double separation, double width,
                                   double xscale, double yscale, double angle);
    // Measures as drawing lays out, in the current font, unscaled.
    double string_width(std::string_view text) { return string_width_ext(text, -1, -1); }
    double string_height(std::string_view text) { return string_height_ext(text, -1, -1); }
    double string_width_ext(std::string_view text, double separation, double width);
    double string_height_ext(std::string_view text, double separation, double width);

    // ---- surfaces -----------------------------------------------------------------------------
    // An off-screen RGBA canvas, cleared to transparent black. Sizes below 1 become 1.
    SurfaceId surface_create(int width, int height);
    // False once freed, or lost with the GPU's memory (surfaces_lose_all); the owner makes a new one.
    bool surface_exists(SurfaceId surface) const;
    void surface_free(SurfaceId surface);
    int surface_get_width(SurfaceId surface) const;
    int surface_get_height(SurfaceId surface) const;
    TextureRef surface_get_texture(SurfaceId surface) const;
    // Later drawing goes into the surface, in its pixels, until the matching reset. Returns false
    // (and changes nothing) for a surface that does not exist.
    bool surface_set_target(SurfaceId surface);
    void surface_reset_target();
    // Drops every surface's GPU memory as a lost device would; the game must notice and recreate.
    void surfaces_lose_all();

    // Clears the whole current target.
    void draw_clear(Colour colour) { draw_clear_alpha(colour, 1); }
    void draw_clear_alpha(Colour colour, double alpha);

    void draw_surface(SurfaceId surface, double x, double y);
    void draw_surface_ext(SurfaceId surface, double x, double y, double xscale, double yscale, double angle,
                          Colour colour, double alpha);
    void draw_surface_stretched(SurfaceId surface, double x, double y, double width, double height);
    void draw_surface_stretched_ext(SurfaceId surface, double x, double y, double width, double height,
                                    Colour colour, double alpha);
    void draw_surface_part(SurfaceId surface, double left, double top, double width, double height, double x,
                           double y);

    // ---- shaders ------------------------------------------------------------------------------
    // data/shaders/<name>.fsh with an optional <name>.vsh (else the default vertex shader). See
    // data/shaders/README.md for the attributes, varyings and uniforms they share.
    ShaderId shader_find(std::string_view name);
    bool shader_is_compiled(ShaderId shader) const;
    // Later drawing goes through the shader; a shader that did not compile draws nothing.
    void shader_set(ShaderId shader);
    void shader_reset();
    ShaderId shader_current() const { return shader_; }
    // Uniform location in a shader, -1 when it has none of that name. Setters act on the current shader.
    int shader_get_uniform(ShaderId shader, std::string_view name);
    void shader_set_uniform_f(int uniform, float x);
    void shader_set_uniform_f(int uniform, float x, float y);
    void shader_set_uniform_f(int uniform, float x, float y, float z);
    void shader_set_uniform_f(int uniform, float x, float y, float z, float w);
    // A sampler's texture stage (1..7; stage 0 is the drawn texture), -1 when the shader has none.
    int shader_get_sampler_index(ShaderId shader, std::string_view name);
    void texture_set_stage(int stage, TextureRef texture);
    void texture_set_stage_repeat(int stage, bool repeat);
    void texture_set_stage_filter(int stage, bool linear);

    // ---- vertex buffers -----------------------------------------------------------------------
    // Vertices of 16 bytes: x, y, z as little-endian 32-bit floats, then red, green, blue, alpha bytes.
    // Trailing bytes that make no whole vertex are dropped with an error.
    VertexBufferId vertex_buffer_create(std::span<const std::uint8_t> bytes);
    int vertex_buffer_vertex_count(VertexBufferId buffer) const;
    // Draws the buffer under the current transform, shader and blend state, in its vertices' colours.
    void vertex_buffer_submit(VertexBufferId buffer, PrimitiveKind kind = PrimitiveKind::triangle_list,
                              TextureRef texture = {});
    void vertex_buffer_delete(VertexBufferId buffer);

    // ---- read-back ----------------------------------------------------------------------------
    int screen_width() const { return screen_w_; }
    int screen_height() const { return screen_h_; }
    // RGBA bytes of a rectangle, top row first, from the screen buffer or a surface.
    std::vector<std::uint8_t> screen_read_pixels(int x, int y, int width, int height);
    std::vector<std::uint8_t> surface_read_pixels(SurfaceId surface, int x, int y, int width, int height);
    // Saves the last finished frame (the screen buffer) as a PNG. False with an error logged on failure.
    bool screenshot_save(const std::string& path);

    // ---- lifetime ---------------------------------------------------------------------------------
    // Runs `hook` when this Graphics is destroyed, before its assets are freed: whatever keeps this
    // Graphics' handles drops them there, so that they never reach a Graphics made later.
    void on_destroy(std::function<void()> hook) { destroy_hooks_.push_back(std::move(hook)); }

    // Implementation detail of sprites, fonts and surfaces (graphics_local.h).
    struct SpriteAsset;
    struct FontAsset;
    struct SurfaceAsset;
    struct ShaderAsset;
    struct VertexBufferAsset;

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct BlendState {
        bool enabled = true;
        GLenum src = GL_SRC_ALPHA, dest = GL_ONE_MINUS_SRC_ALPHA;
        GLenum src_alpha = GL_ONE, dest_alpha = GL_ONE_MINUS_SRC_ALPHA;
        GLenum equation = GL_FUNC_ADD;
        bool operator==(const BlendState&) const = default;
    };
    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        std::array<float, 16> projection{};
    };

    // Batch entry points: the texture (white when empty) and its triangles in target units.
    void use_texture(const TextureRef& texture);
    Vertex* reserve(int vertices);
    void push_quad(const TextureRef& texture, const float (&xy)[8], const float (&uv)[8], Rgba8 colour);
    void push_quad_rect(const TextureRef& texture, double x, double y, double w, double h,
                        const FrameUvs& uvs, double xorigin, double yorigin, double xscale, double yscale,
                        double angle, Rgba8 colour);
    void push_triangle_coloured(double x1, double y1, Rgba8 c1, double x2, double y2, Rgba8 c2, double x3,
                                double y3, Rgba8 c3);
    void push_thick_line(double x1, double y1, double x2, double y2, double width, Rgba8 colour);
    void set_blend_state(const BlendState& blend);
    void bind_program_for_draw(const std::array<float, 16>& model);
    void apply_target(const Target& target);
    const Target& current_target() const;
    int circle_segments(double radius) const;
    SpriteAsset* sprite_ready(SpriteId sprite, double frame, int* frame_index);
    FontAsset* font_ready();
    SurfaceAsset* surface_slot(SurfaceId surface) const;
    void ensure_screen(int width, int height);
    void screen_ready();
    void screen_drop();
    void app_surface_dropped();
    GLuint screen_draw_framebuffer() const;
    void resolve_screen(bool in_part = false);
    void resolve_blit(int x0, int y0, int x1, int y1);
    void present();
    void present_whole(const Letterbox& box);
    void present_in_part(const Letterbox& box, const std::vector<GlRecorder::Region>& parts, bool fill);
    void present_blit(const Letterbox& box);
    GLuint sampler_for(bool linear, bool repeat, bool mipmapped);
    void load_sprite_index();
    void load_font_index();
    std::vector<std::uint8_t> read_framebuffer(GLuint framebuffer, int x, int y, int width, int height);

    Current<Graphics> current_{this};
    // Made before and gone after every asset, whose GL names it may still refer to.
    GlRecorder gl_;
    Window* window_ = nullptr;
    bool skip_unchanged_frames_ = false;
    bool own_screen_copies_ = true;
    bool screen_stale_ = true;  // the window's picture must be presented again
    int presented_w_ = 0, presented_h_ = 0;
    bool back_has_picture_ = false;  // the window's back buffer holds the last picture (no swap since)
    long long frames_presented_in_part_ = 0;
    static int window_event_watch(void* graphics, SDL_Event* event);

    // GL objects shared by every draw.
    gl::Program default_program_;
    gl::Program present_program_;  // the screen buffer drawn into the window (present_blit)
    gl::VertexArray present_vao_;  // no attributes: the quad is made from the vertex index
    gl::Program resolve_program_;  // the multisampled buffer resolved (resolve_blit); none before GLES 3.1
    GLint resolve_samples_uniform_ = -1;
    GLint most_texture_samples_ = 0;
    gl::VertexArray vao_;
    gl::Buffer vbo_;
    gl::Texture white_texture_;
    std::array<GLuint, 8> samplers_{};
    std::vector<std::function<void()>> destroy_hooks_;
    gl::Texture screen_texture_;
    gl::Framebuffer screen_framebuffer_;
    int screen_w_ = 0, screen_h_ = 0;
    int samples_ = 0;
    gl::Renderbuffer msaa_renderbuffer_;
    gl::Texture msaa_texture_;  // in place of the renderbuffer when resolve_program_ can read it
    GLint msaa_samples_ = 0;    // the texture's samples, which may be more than asked for
    gl::Framebuffer msaa_framebuffer_;

    // The batch.
    std::vector<Vertex> vertices_;
    TextureRef batch_texture_;
    int draw_calls_ = 0;
    int draw_calls_last_ = 0;
    long long vertices_sent_ = 0;
    long long vertices_last_ = 0;

    // Draw state.
    Colour colour_ = c_white;
    double alpha_ = 1;
    HAlign halign_ = HAlign::left;
    VAlign valign_ = VAlign::top;
    BlendState blend_;
    std::array<bool, 4> colour_write_{true, true, true, true};
    bool texture_linear_ = true;
    bool texture_repeat_ = false;
    bool mipmaps_ = false;
    int circle_precision_ = 0;
    Transform2D transform_;
    std::vector<Transform2D> transform_stack_;

    // Primitive being built.
    PrimitiveKind primitive_kind_ = PrimitiveKind::triangle_list;
    TextureRef primitive_texture_;
    std::vector<Vertex> primitive_vertices_;
    bool primitive_open_ = false;

    // Targets: the pass's base target and the surfaces set above it.
    Target base_target_;
    std::vector<std::pair<SurfaceId, Target>> target_stack_;
    bool app_surface_enabled_ = false;
    bool world_in_app_surface_ = false;
    int app_surface_w_ = 0, app_surface_h_ = 0;
    SurfaceId app_surface_ = no_asset;
    Port port_;

    // Assets.
    std::vector<std::unique_ptr<SpriteAsset>> sprites_;
    std::unordered_map<std::string, SpriteId> sprite_names_;
    bool sprite_index_loaded_ = false;
    std::vector<std::unique_ptr<FontAsset>> fonts_;
    std::size_t fonts_warmed_ = 0;
    std::vector<std::string> shaders_to_warm_;
    bool shaders_listed_ = false;
    std::unordered_map<std::string, FontId> font_names_;
    bool font_index_loaded_ = false;
    FontId font_ = no_asset;
    std::vector<std::unique_ptr<SurfaceAsset>> surfaces_;
    std::vector<std::unique_ptr<ShaderAsset>> shaders_;
    std::unordered_map<std::string, ShaderId> shader_names_;
    ShaderId shader_ = no_asset;
    std::vector<std::unique_ptr<VertexBufferAsset>> vertex_buffers_;
    struct Stage {
        TextureRef texture;
        bool repeat = false;
        bool linear = true;
    };
    std::array<Stage, 8> stages_{};
};

// The Graphics that is drawing now; shorthand for Graphics::current().
inline Graphics& graphics() {
    return Graphics::current();
}

// The text with every "#" turned into a line break, for the texts that write breaks that way.
std::string text_hash_to_newline(std::string_view text);

}  // namespace tolvane::engine
