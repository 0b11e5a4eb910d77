// The puzzle's label layer on the 9 × 9 bench board with four goals, the three boosters in its bar and
// the turn counter: the header with its back button, the goal strip, the counter and its caption, the
// bar with its buttons, stamps and counts; against its floor, the same rectangles, sprites and texts
// drawn directly (target within 1.5 times, CPU of this thread). GPU work is waited for outside the timed
// part. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/gl_scene.h"
#include "bench/puzzle_fixture.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/boosters.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hud.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/sprite_settings.h"
#include "shell/header_buttons.h"

namespace tolvane {
namespace {

// The bench level with goals of 10 blue, green and yellow dots beside its 20 red.
std::string four_goal_text() {
    // Edits the level as plain text before it is parsed. A pattern that is not found leaves the
    // text as it was, with no message, so the fixture must keep this exact spacing and key order;
    // the goals counter reported by run() shows how many goals the board really got.
    std::string text = bench::puzzle_fixture_text("bench_9x9.save");
    // Each pattern reaches into the next key or the closing brace, which ties it to one place:
    // "b":0 is changed only where a key starting with flex follows. Only the first match is
    // replaced.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"b\":0,\"flex", "\"b\":10,\"flex"},
                                   {"\"g\":0,\"link", "\"g\":10,\"link"},
                                   {"\"y\":0}", "\"y\":10}"}})
        if (const size_t at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
    return text;
}

// Both pointers stay null when any step of the setup fails, and run() tests them before drawing.
struct Scene : bench::GlScene {
    o_dots_core* core = nullptr;
    engine::Instance* labels = nullptr;
};

Scene* scene() {
    static Scene* s = [] {
        auto* sc = new Scene();
        if (!sc->open())
            return sc;
        player_is_booster_unlocked = {true, true, true};
        // Counts of one, two and three digits, so the bar's texts come in three lengths.
        player_boosters = {5, 12, 150};
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(four_goal_text());
        if (!level) {
            std::fprintf(stderr, "the bench level does not load\n");
            return sc;
        }
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        // The width has to be read before the next line, which moves the grid out of the level.
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "bench", 1);
        // Settled, the bar's buttons in their places.
        for (int i = 0; i < 120; ++i)
            sc->rt->step_frame();
        sc->core = dots_core();
        // The label layer is looked up by the id the core holds, and the pointer is then kept. No
        // frame is stepped after the setup, so the board stays as it is here through both
        // benchmarks.
        sc->labels = sc->core ? sc->rt->find(sc->core->layer_labels) : nullptr;
        return sc;
    }();
    return s;
}

// Both benchmarks draw through this same frame and world pass, so its cost is equal on the two
// sides and only the draw callback differs.
void frame(Scene& s, void (*draw)(Scene&)) {
    engine::Graphics& g = *s.graphics;
    g.frame_begin();
    g.world_begin(s.rt->view, s.rt->port);
    draw(s);
    g.world_end();
    g.frame_end();
}

void labels_frame(Scene& s) {
    // Calling the layer's own draw event leaves the pieces and the rest of the board out of the
    // frame.
    s.labels->on_draw();
}

// Sets font, alignment and colour on every call and does not put them back; floor_frame resets the
// alignment once at its end.
void text(engine::Graphics& g, const char* font, double x, double y, const std::string& t, double scale) {
    g.draw_set_font(g.font_find(font));
    g.draw_set_halign(engine::HAlign::centre);
    g.draw_set_valign(engine::VAlign::middle);
    g.draw_set_colour(engine::make_colour_rgb(64, 64, 64));
    g.draw_text_transformed(x, y, t, scale, scale, 0);
}

void sprite(engine::Graphics& g, const char* name, int frame, double x, double y, double scale,
            engine::Colour colour = engine::c_white) {
    g.draw_sprite_ext(dots_sprite_id(name), frame, x, y, scale, scale, 0, colour, 1);
}

// What the layer puts on the screen, drawn directly at the same places.
void floor_frame(Scene& s) {
    engine::Graphics& g = *s.graphics;
    const o_dots_core& core = *s.core;
    const double top = screen_shift_top;
    g.draw_set_colour(engine::make_colour_rgb(230, 230, 230));
    g.draw_rectangle(0, 0, view_w, 100 + top, false);
    // Painted over the right end of the header: a block 100 wide, with the turn counter centred in
    // it at view_w - 50.
    g.draw_set_colour(engine::make_colour_rgb(215, 215, 215));
    g.draw_rectangle(view_w - 100, 0, view_w, 100 + top, false);
    ui_header_button_draw(top, 100, 1);
    const int n = static_cast<int>(level_list_of_goals.size());
    for (int i = 0; i < n; ++i) {
        const std::string& key = level_list_of_goals[static_cast<size_t>(i)];
        const double x = dots_goal_strip_x(i, n);
        // A goal whose key has no entry in dots_colors is drawn white, so a missing colour never
        // dereferences end().
        const auto it = dots_colors.find(key);
        sprite(g, "s_dot", 0, x, top + 39, 76.0 / 128,
               it == dots_colors.end() ? engine::c_white : it->second);
        // A fixed string for each goal, so no number formatting is timed here. The caption sits 76
        // / 3, about 25.3, below the dot's centre.
        text(g, "f_work_sans", x, top + 39 + 76.0 / 3, "0 / 10", 1.2);
    }
    text(g, "f_sf_ui_display_thin_big", view_w - 50, top + 36, "20", 0.72);
    sprite(g, "s_ui_moves", 0, view_w - 50, top + 67, 0.6);
    g.draw_set_colour(engine::make_colour_rgb(230, 230, 230));
    g.draw_rectangle(0, view_h - 110 - screen_shift_bottom, view_w, view_h, false);
    for (int b = 0; b < 3; ++b) {
        // The places are read from the core rather than computed, which is why the scene is
        // stepped until the buttons have settled.
        const double x = core.booster_pos_x[static_cast<size_t>(b)], y = core.booster_pos_y;
        sprite(g, "s_ui_booster_circle", 0, x, y, 88.0 / 128);
        sprite(g, "s_boosters", b, x, y, 66.0 / 128);
        sprite(g, "s_ui_booster_stamp", b, x, y + 32, 1);
        // The cast makes to_string print a whole number: 150 gives "150", where a floating value
        // would give "150.000000".
        text(g, "f_work_sans", x, y + 49.5,
             std::to_string(static_cast<int>(player_boosters[static_cast<size_t>(b)])), 1.3);
    }
    // text() leaves centre and middle alignment in the graphics state, which outlives the frame;
    // left and top are set again for whatever draws text next.
    g.draw_set_halign(engine::HAlign::left);
    g.draw_set_valign(engine::VAlign::top);
}

void run(benchmark::State& state, void (*draw)(Scene&)) {
    Scene* s = scene();
    if (!s->graphics || !s->core || !s->labels) {
        state.SkipWithError("no GL context or no board");
        return;
    }
    // An untimed frame with the same callback takes any first-use cost before the loop begins.
    frame(*s, draw);
    for (auto _ : state) {
        frame(*s, draw);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s->graphics->draw_calls_last_frame();
    // Reported beside the time because the work grows with the number of goals; two results
    // compare only when this matches.
    state.counters["goals"] = static_cast<double>(level_list_of_goals.size());
}

void BM_LabelLayer(benchmark::State& state) {
    run(state, labels_frame);
}
BENCHMARK(BM_LabelLayer)->Unit(benchmark::kMicrosecond);

void BM_LabelLayerFloor(benchmark::State& state) {
    run(state, floor_frame);
}
BENCHMARK(BM_LabelLayerFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
