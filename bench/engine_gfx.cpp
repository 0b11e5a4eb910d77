// The drawing layer's CPU cost: a frame of 5,000 sprites and 500 text lines through the batch, the
// same number of vertices sent by one bare glDrawArrays, and string-width measurement.
// Run with SDL_VIDEODRIVER=offscreen; GPU work is waited for outside the timed part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/graphics.h"
#include "engine/gfx/window.h"

namespace tolvane::engine {
namespace {

// Changing either count also changes the bare benchmark's load, since that one takes its vertex
// count from a frame drawn with these numbers.
constexpr int sprite_count = 5000;
constexpr int text_lines = 500;

// What the benchmarks share: one context, one drawing layer and the assets they draw with. A null
// graphics means that no window could be opened, so each benchmark tests it before anything else.
struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    SpriteId dot = no_asset;
    FontId font = no_asset;
    std::vector<std::string> lines;
};

// Built on the first call and handed out again afterwards. The scene is never deleted, so no GL
// object is torn down during static destruction at exit.
Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        std::string error;
        sc->window = Window::open({"bench", 405, 720, false, false}, &error);
        if (!sc->window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            // The half-filled scene is kept: later calls get the same null graphics and don't try
            // to open the window again.
            return sc;
        }
        // No window to show frames in: presenting would time the driver's swap, not the drawing layer.
        sc->graphics = std::make_unique<Graphics>(nullptr);
        sc->dot = sc->graphics->sprite_find("s_demo_dot");
        sc->font = sc->graphics->font_find("f_sf_ui_text_regular_small");
        for (int i = 0; i < text_lines; ++i)
            sc->lines.push_back((i % 2 == 0 ? "Message " : "Сообщение ") + std::to_string(i) + " — ok");
        return sc;
    }();
    return s;
}

// Every call draws the same picture, as positions, angles and subimages come from the index alone.
// Sprite 20 lands at x = 740 % 720 = 20 and y = 1820 % 1280 = 540, turned by 20 degrees. The x
// pattern repeats after 720 sprites and the y pattern after 1280, so no two of the 5,000 share a
// place.
void draw_frame(Scene& s) {
    Graphics& g = *s.graphics;
    g.frame_begin();
    g.gui_begin(720, 1280, Port{720, 1280});
    for (int i = 0; i < sprite_count; ++i)
        g.draw_sprite_ext(s.dot, i % 4, (i * 37) % 720, (i * 91) % 1280, 0.5, 0.5, i % 360, c_white, 1);
    g.draw_set_font(s.font);
    for (int i = 0; i < text_lines; ++i)
        g.draw_text((i * 53) % 600, (i * 29) % 1250, s.lines[i]);
    g.gui_end();
    g.frame_end();
}

void BM_FrameSpritesAndText(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    draw_frame(s);  // glyphs into the atlas before timing
    for (auto _ : state) {
        draw_frame(s);
        // The wait keeps one frame's GPU work from piling up into the next timed frame.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    state.counters["vertices"] = static_cast<double>(s.graphics->vertices_last_frame());
}
BENCHMARK(BM_FrameSpritesAndText)->Unit(benchmark::kMillisecond);

// The floor: as many vertices, as textured 32 × 32 quads at the sprites' places, built beforehand and
// sent in one upload and one draw call through an equivalent shader.
void BM_BareDrawArraysSameVertices(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    // Drawn here too, so that the vertex count is there even when this benchmark is run alone
    // through a filter.
    draw_frame(s);
    const long long count = s.graphics->vertices_last_frame();
    // 20 bytes: position at 0, texture coordinates at 8, colour at 16. The attribute pointers
    // below spell out these offsets, so the two must change together.
    struct V {
        float x, y, u, v;
        std::uint8_t c[4];
    };
    std::vector<V> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    // Adds whole quads of two triangles while six more vertices fit; a remainder below six is
    // dropped.
    for (long long q = 0; static_cast<long long>(vertices.size()) + 6 <= count; ++q) {
        // Maps the 720 × 1280 view to clip space, -1 to 1. Quad 20, at pixel (20, 540), gets x =
        // 20 / 360 - 1 = -0.944 and y = 540 / 640 - 1 = -0.156.
        const float x = static_cast<float>((q * 37) % 720) / 360.0f - 1,
                    y = static_cast<float>((q * 91) % 1280) / 640.0f - 1;
        const float w = 32.0f / 360.0f, h = 32.0f / 640.0f;
        const V a{x, y, 0, 0, {255, 255, 255, 255}}, b{x + w, y, 0.25f, 0, {255, 255, 255, 255}},
            c{x + w, y + h, 0.25f, 1, {255, 255, 255, 255}}, d{x, y + h, 0, 1, {255, 255, 255, 255}};
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    const char* vs =
        "#version 300 es\nin vec4 a_position;\nin vec2 a_texcoord;\nin vec4 a_colour;\nout vec2 t;\nout vec4 "
        "k;\n"
        "void main() { gl_Position = vec4(a_position.xy, 0, 1); t = a_texcoord; k = a_colour; }\n";
    const char* fs =
        "#version 300 es\nprecision mediump float;\nin vec2 t;\nin vec4 k;\nuniform sampler2D u_texture;\n"
        "out vec4 c;\nvoid main() { c = k * texture(u_texture, t); }\n";
    GLuint program = glCreateProgram();
    for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(program, sh);
        // Only marks the shader for deletion; it lives on while attached to the program.
        glDeleteShader(sh);
    }
    // Attribute locations take effect at the next link, so they must be bound before it.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texcoord");
    glBindAttribLocation(program, 2, "a_colour");
    glLinkProgram(program);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // Normalised, so that byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(16));
    glUseProgram(program);
    // The sampler uniform is never set and so keeps its initial value 0, which is texture unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.graphics->sprite_get_texture(s.dot, 0).name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (auto _ : state) {
        // The upload is inside the loop because the floor includes sending the vertices each
        // frame, not just drawing them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glFlush();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    state.counters["draw_calls"] = 1;
    // The count really sent, which can be up to five below the frame's.
    state.counters["vertices"] = static_cast<double>(vertices.size());
}
BENCHMARK(BM_BareDrawArraysSameVertices)->Unit(benchmark::kMillisecond);

void BM_StringWidth1000Distinct(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::string> texts;
    // The number makes each string distinct, while the endings mix in accented letters: string 1
    // is "Строка 7919 plus loin, déjà".
    for (int i = 0; i < 1000; ++i)
        texts.push_back("Строка " + std::to_string(i * 7919) + (i % 3 == 0 ? " größer" : " plus loin, déjà"));
    s.graphics->draw_set_font(s.font);
    // The same 1,000 strings are measured in every iteration; their sum is handed to DoNotOptimize
    // so that the calls can't be dropped as unused.
    for (auto _ : state) {
        double total = 0;
        for (const std::string& t : texts)
            total += s.graphics->string_width(t);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StringWidth1000Distinct)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane::engine

BENCHMARK_MAIN();
