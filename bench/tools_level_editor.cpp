// The level editor's frames, each beside its floor in the same run:
// - the main view's frame (step and draw) on a 10 x 10 board holding every kind with ice under its
//   dots, the palette mid-scroll and the arrows shown, against the same 100 cells drawn bare with the
//   schematic plus the editor's shown widgets drawn bare, each its box and text (target within 1.3 times);
// - a painting drag frame (the hold rule on a new cell each frame) against the idle main-view frame
//   (target within 1.05 times); every cell the drag painted is put back untimed, so both frames draw
//   the same board (the drag used to leave a row of plain dots behind, and every later frame was cheap);
// - the conditions panel's frame against its shown widgets drawn bare (within 1.3 times);
// - the animation switcher's creation (load and rows) against an ordered parse of the same
//   "animations.json" (within 1.5 times).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <filesystem>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/gl_scene.h"
#include "core/draw/gfx_bridge.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/schematic.h"
#include "shell/debug_widgets.h"
#include "tools/animations_settings.h"
#include "tools/level_editor/level_editor.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

struct EditorScene {
    bench::GlScene gl;
    o_dots_level_editor* editor = nullptr;
    bool ok = false;
};

EditorScene* scene() {
    static EditorScene* s = [] {
        auto* sc = new EditorScene();
        const fs::path save = fs::temp_directory_path() / ("tolvane_bench_editor_" + std::to_string(getpid()));
        fs::create_directories(save);
        setenv("TOLVANE_SAVE_DIR", save.c_str(), 1);
        if (!std::getenv("TOLVANE_DATA_DIR"))
            setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
        sc->ok = sc->gl.open();
        if (!sc->ok)
            return sc;
        sc->editor = sc->gl.rt->create<o_dots_level_editor>(0, 0, 0);
        sc->editor->resize_board(10, 10);
        // Every kind, one a cell in palette order, ice under every dot.
        const auto& palette = level_editor_objects_array();
        for (int i = 0; i < 100; ++i) {
            PaletteChoice choice;
            const int type = palette[static_cast<size_t>(i) % palette.size()].type;
            level_editor_choose(choice, type == 0 ? piece::dot : type);
            level_editor_step_properties(choice, false, true, false, true);
            choice.property_two_value = choice.property_two_value.is_null() ? Value(20) : choice.property_two_value;
            board_cell& cell = sc->editor->grid_of_level_editor.at(i % 10, i / 10);
            if (type == piece::chain || type == piece::gravity_box) {
                PaletteChoice dot;
                level_editor_step_properties(dot, false, false, false, false);
                level_editor_hold_rule(cell, dot);
            }
            level_editor_hold_rule(cell, choice);
            if (const ObjectRecord* o = dots_grid_get_obj(&cell); o && o->t == piece::dot) {
                PaletteChoice ice;
                level_editor_choose(ice, piece::ice_block);
                level_editor_step_properties(ice, false, false, false, false);
                level_editor_hold_rule(cell, ice);
            }
        }
        // The palette half-way down its list, the chosen entry with both arrow pairs.
        const double end_offset = -(27 * (sc->editor->button_height + 10) - sc->editor->objects_region_height);
        sc->editor->scroll = std::min(0.0, end_offset / 2);
        sc->editor->scroll_lerp = sc->editor->scroll;
        level_editor_choose(sc->editor->choice, piece::flask);
        for (int i = 0; i < 3; ++i)
            sc->gl.rt->step_frame();
        return sc;
    }();
    return s;
}

template <class Body>
void timed_frames(benchmark::State& state, const Body& body) {
    body();  // glyphs into the atlas, textures loaded
    for (auto _ : state) {
        body();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = scene()->gl.graphics->draw_calls_last_frame();
}

bool ready(benchmark::State& state) {
    if (scene()->ok)
        return true;
    state.SkipWithError("no GL context");
    return false;
}

// What a shown widget draws: its box (or a toggle's disc) and its text, where it stands.
struct BareWidget {
    double x, y, width, height;
    std::string text;
    bool toggle;
};

std::vector<BareWidget> shown_widgets() {
    std::vector<BareWidget> out;
    for (engine::Instance* i : scene()->gl.rt->all<engine::Instance>()) {
        if (!i->visible)
            continue;
        if (auto* b = dynamic_cast<o_button*>(i))
            out.push_back({b->x, b->y, b->width, b->height, b->text, false});
        else if (auto* t = dynamic_cast<o_text_button*>(i))
            out.push_back({t->x, t->y, t->width, t->height, t->beg_text + t->text + t->end_text, false});
        else if (auto* r = dynamic_cast<o_radio_button*>(i))
            out.push_back({r->x, r->y, r->width, r->height, r->text, true});
    }
    return out;
}

// The shown widgets drawn bare: each one's grey box or disc and its text, in the widgets' font, with
// none of their stepping, measuring or state.
void draw_bare_widgets(const std::vector<BareWidget>& widgets) {
    engine::Graphics& g = *scene()->gl.graphics;
    g.draw_set_font(gfx_font_find(debug_widget_font));
    for (const BareWidget& w : widgets) {
        g.draw_set_alpha(0.6);
        if (w.toggle)
            g.draw_circle_colour(w.x + 15, w.y + 15, 15, engine::c_white, engine::c_grey, false);
        else
            g.draw_rectangle_colour(w.x, w.y, w.x + w.width, w.y + w.height, engine::c_grey, engine::c_grey,
                                    engine::c_white, engine::c_white, false);
        g.draw_set_alpha(1);
        g.draw_set_colour(engine::c_black);
        gfx_text_draw_top_left(w.x + (w.toggle ? 35 : 10), w.y + 5, w.text);
    }
}

// A frame drawn bare: a white view, then `draw`, with no instance stepped or drawn.
template <class Draw>
void bare_frame(const Draw& draw) {
    EditorScene& s = *scene();
    engine::Graphics& g = *s.gl.graphics;
    g.frame_begin();
    g.world_begin(s.gl.rt->view, s.gl.rt->port);
    g.draw_set_colour(engine::c_white);
    g.draw_rectangle(0, 0, view_w, view_h, false);
    draw();
    g.world_end();
    g.gui_begin(view_w, view_h, s.gl.rt->port);
    g.gui_end();
    g.frame_end();
}

void BM_EditorMainViewFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Runtime& rt = *scene()->gl.rt;
    timed_frames(state, [&rt] { rt.step_frame(); });
    state.counters["widgets"] = static_cast<double>(shown_widgets().size());
}
BENCHMARK(BM_EditorMainViewFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same cells through the schematic and the shown widgets drawn bare.
void BM_EditorMainViewFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    EditorScene& s = *scene();
    const std::vector<BareWidget> widgets = shown_widgets();
    const BoardGrid& grid = s.editor->grid_of_level_editor;
    const double left = game_field_room_pos_x - 38;
    const double top = game_field_room_pos_y - 38;
    timed_frames(state, [&] {
        bare_frame([&] {
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y)
                    dots_level_draw(grid, x, y, left, top, 76, 19, true);
            draw_bare_widgets(widgets);
        });
    });
}
BENCHMARK(BM_EditorMainViewFloor)->Unit(benchmark::kMicrosecond);

// A drag over the board: every frame the pointer stands on another cell, whose hold rule runs.
void BM_EditorPaintingDragFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    EditorScene& s = *scene();
    engine::Runtime& rt = *s.gl.rt;
    const double sx = rt.port.width / rt.view.width;
    const double sy = rt.port.height / rt.view.height;
    level_editor_choose(s.editor->choice, piece::dot);
    const double y = game_field_room_pos_y + 76 * 4;
    // The board as the idle frame draws it, taken before the press paints its first cell: the press's
    // dot over cell 0 of the row stood where the board's costliest picture had been, and left unmended
    // it made every drag frame cheaper than the idle one.
    BoardGrid& grid = s.editor->grid_of_level_editor;
    const BoardGrid before = grid;
    s.gl.input->press(game_field_room_pos_x * sx, y * sy);
    rt.step_frame();  // the press paints cell 0; the timed frames each paint a new one
    int cell = 0;
    int painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid = before;
        cell = (cell + 1) % 8;
        s.gl.input->move((game_field_room_pos_x + 76 * (1 + cell)) * sx, y * sy);
        state.ResumeTiming();
        rt.step_frame();
        state.PauseTiming();
        glFinish();
        if (level_cell_to_text(grid.at(1 + cell, 4)) != level_cell_to_text(before.at(1 + cell, 4)))
            ++painted;
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = s.gl.graphics->draw_calls_last_frame();
    // Each frame must have painted its cell, or the figure is an idle frame's.
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
    s.gl.input->release(game_field_room_pos_x * sx, y * sy);
    rt.step_frame();
    grid = before;
    level_editor_choose(s.editor->choice, piece::flask);
    rt.step_frame();
}
BENCHMARK(BM_EditorPaintingDragFrame)->Unit(benchmark::kMicrosecond);

// The idle frame with the pointer held still in a corner off the board and every widget: the drag
// frame's cost beside this one is the hold rule's. It once ran at a fifth of the idle frame with the
// same calls: the held pointer's record sat at the heap's top and kept the driver's freed frame memory
// from going back to the system, which every other frame paid for (the graphics layer now keeps it).
void BM_EditorHeldPointerFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    EditorScene& s = *scene();
    engine::Runtime& rt = *s.gl.rt;
    s.gl.input->press(3, 1100);
    rt.step_frame();
    timed_frames(state, [&rt] { rt.step_frame(); });
    s.gl.input->release(3, 1100);
    rt.step_frame();
}
BENCHMARK(BM_EditorHeldPointerFrame)->Unit(benchmark::kMicrosecond);

// The conditions panel open, its widgets shown, stepped and drawn.
void BM_EditorConditionsFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    EditorScene& s = *scene();
    engine::Runtime& rt = *s.gl.rt;
    s.editor->is_conditions_setup = true;
    rt.step_frame();
    timed_frames(state, [&rt] { rt.step_frame(); });
    state.counters["widgets"] = static_cast<double>(shown_widgets().size());
    s.editor->is_conditions_setup = false;
    rt.step_frame();
}
BENCHMARK(BM_EditorConditionsFrame)->Unit(benchmark::kMicrosecond);

// The floor: the panel's shown widgets drawn bare on a white view.
void BM_EditorConditionsFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    EditorScene& s = *scene();
    s.editor->is_conditions_setup = true;
    s.gl.rt->step_frame();
    const std::vector<BareWidget> widgets = shown_widgets();
    s.editor->is_conditions_setup = false;
    s.gl.rt->step_frame();
    timed_frames(state, [&] { bare_frame([&] { draw_bare_widgets(widgets); }); });
    state.counters["widgets"] = static_cast<double>(widgets.size());
}
BENCHMARK(BM_EditorConditionsFloor)->Unit(benchmark::kMicrosecond);

// The switcher's creation: "animations.json" loaded and its rows (with their buttons) built.
void BM_AnimationSwitcherCreate(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Runtime& rt = *scene()->gl.rt;
    size_t rows = 0;
    for (auto _ : state) {
        auto* panel = rt.create<o_dots_animations_settings>(0, 0, 0);
        state.PauseTiming();
        rows = panel->list_of_buttons_animations_settings.size();
        rt.destroy(panel);
        rt.step_frame();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
// Each iteration frees the panel in an untimed frame, so the count is fixed.
BENCHMARK(BM_AnimationSwitcherCreate)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The floor: the same file read and parsed in its order, with the same untimed frame between two
// reads as the creation has between two panels (a frame leaves the caches cold for what follows).
void BM_AnimationSwitcherFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Runtime& rt = *scene()->gl.rt;
    size_t kinds = 0;
    for (auto _ : state) {
        const std::string text = file_text_read("animations.json");
        const nlohmann::ordered_json table = nlohmann::ordered_json::parse(text, nullptr, false);
        kinds = table.size();
        benchmark::DoNotOptimize(kinds);
        state.PauseTiming();
        rt.step_frame();
        state.ResumeTiming();
    }
    state.counters["kinds"] = static_cast<double>(kinds);
}
BENCHMARK(BM_AnimationSwitcherFloor)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
