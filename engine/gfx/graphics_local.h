// Internals of Graphics shared by its .cpp files; nothing outside engine/gfx includes this.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/graphics.h"

namespace tolvane::engine {

// The vertex stage of the default program, which fragment-only shaders of data/shaders share.
inline constexpr const char* gfx_default_vertex_source = R"(#version 300 es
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

struct Graphics::SpriteAsset {
    std::string name;
    std::string image_path;  // empty for sprites made at run time from memory
    std::string group;
    int width = 0, height = 0;
    double xorigin = 0, yorigin = 0;
    std::vector<std::array<int, 4>> frames;  // x, y, width, height in the image
    gl::Texture texture;
    int texture_width = 0, texture_height = 0;
    bool mipmapped = false;
    bool runtime = false;      // made by sprite_add or from a surface: deleting frees the slot
    bool load_failed = false;  // the image did not load: logged once, drawn as nothing
};

struct Glyph {
    int page = -1;  // -1: nothing to draw (a space, or a glyph the font lacks and renders empty)
    int x = 0, y = 0, width = 0, height = 0;
    int x_offset = 0;  // where the rendered cell starts against the pen
    int y_offset = 0;  // where it starts against the line's top (a fallback face's baseline differs)
    double advance = 0;
};

// The face that draws the glyphs a font lacks ("∞" in Noto Sans), at the font's own size: a file of
// data/fonts.
inline constexpr const char* fallback_font_file = "DejaVuSans.ttf";

struct TtfFontCloser {
    void operator()(TTF_Font* font) const {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
};

struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

struct Graphics::FontAsset {
    std::string name;
    std::string path;
    int size = 0;
    // The font files' bytes, read once a process and shared by every size: FreeType reads glyphs from
    // memory instead of through stdio. Declared before the faces, which read them until they close.
    std::shared_ptr<const std::vector<char>> bytes;
    std::shared_ptr<const std::vector<char>> fallback_bytes;
    std::unique_ptr<TTF_Font, TtfFontCloser> font;
    // Opened the first time the font lacks a glyph; null when the fallback face cannot open.
    std::unique_ptr<TTF_Font, TtfFontCloser> fallback;
    bool fallback_tried = false;
    double line_height = 0;
    std::unordered_map<char32_t, double> advances;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<gl::Texture> pages;
    int page_x = 0, page_y = 0, row_height = 0;

    double advance(char32_t cp);
    // The face that draws the code point: the font's own, else the fallback's, else null.
    TTF_Font* face_for(char32_t cp);
    // Finds room for a width × height cell in the atlas, opening a page when the last one is full.
    void atlas_place(int width, int height, int* page, int* x, int* y);
};

struct Graphics::SurfaceAsset {
    gl::Texture texture;
    gl::Framebuffer framebuffer;
    int width = 0, height = 0;
};

struct Graphics::ShaderAsset {
    std::string name;
    gl::Program program;
    bool compiled = false;
    bool plain_vertex = false;  // the default vertex stage: positions go through the two matrices
    GLint u_projection = -1, u_model = -1, u_texture = -1;
    std::unordered_map<std::string, int> samplers;  // name -> texture stage
    int next_stage = 1;
};

struct Graphics::VertexBufferAsset {
    gl::Buffer buffer;
    gl::VertexArray vao;
    int count = 0;
};

inline constexpr int atlas_page_size = 1024;

// Orthographic projection of the rectangle (left, top)-(right, bottom) onto a target whose memory
// row 0 is the top: every target is a texture, and the screen buffer is read back top row first.
std::array<float, 16> ortho_projection(double left, double top, double right, double bottom);
std::array<float, 16> model_matrix(const Transform2D& t);

// RGBA pixels of an image file (PNG, JPEG, ...), or empty with `error` set.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
Image image_load(const std::string& path, std::string* error);
void texture_upload(GLuint texture, int width, int height, const std::uint8_t* rgba, bool mipmaps);

}  // namespace tolvane::engine
