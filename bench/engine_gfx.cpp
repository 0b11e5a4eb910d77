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

constexpr int sprite_count = 5000;
constexpr int text_lines = 500;

struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    SpriteId dot = no_asset;
    FontId font = no_asset;
    std::vector<std::string> lines;
};

Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        std::string error;
        sc->window = Window::open({"bench", 405, 720, false, false}, &error);
        if (!sc->window) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return sc;
        }
        sc->graphics = std::make_unique<Graphics>(sc->window.get());
        sc->dot = sc->graphics->sprite_find("s_demo_dot");
        sc->font = sc->graphics->font_find("f_sf_ui_text_regular_small");
        for (int i = 0; i < text_lines; ++i)
            sc->lines.push_back((i % 2 == 0 ? "Message " : "Сообщение ") + std::to_string(i) + " — ok");
        return sc;
    }();
    return s;
}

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
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.graphics->draw_calls_last_frame();
    state.counters["vertices"] = static_cast<double>(s.graphics->vertices_last_frame());
}
BENCHMARK(BM_FrameSpritesAndText)->Unit(benchmark::kMillisecond);

// The floor: the frame's vertex count, already built, in one upload and one draw call.
void BM_BareDrawArraysSameVertices(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    draw_frame(s);
    const long long count = s.graphics->vertices_last_frame();
    struct V {
        float x, y, u, v;
        std::uint8_t c[4];
    };
    std::vector<V> vertices(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {static_cast<float>(i % 720) / 360.0f - 1,
                       static_cast<float>(i % 1280) / 640.0f - 1,
                       0,
                       0,
                       {255, 255, 255, 255}};
    const char* vs =
        "#version 300 es\nin vec4 a_position;\nvoid main() { gl_Position = vec4(a_position.xy, 0, 1); }\n";
    const char* fs =
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    GLuint program = glCreateProgram();
    for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(kind);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(program, sh);
        glDeleteShader(sh);
    }
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glUseProgram(program);
    for (auto _ : state) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
        glFlush();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    state.counters["draw_calls"] = 1;
    state.counters["vertices"] = static_cast<double>(count);
}
BENCHMARK(BM_BareDrawArraysSameVertices)->Unit(benchmark::kMillisecond);

void BM_StringWidth1000Distinct(benchmark::State& state) {
    Scene& s = *scene();
    if (!s.graphics) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back("Строка " + std::to_string(i * 7919) + (i % 3 == 0 ? " größer" : " plus loin, déjà"));
    s.graphics->draw_set_font(s.font);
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
