// The level editor's save manager and the prompt overlay, each beside its floor in the same run:
// - opening the manager over 300 level files (the shipped levels and editor saves of dense 10 x 10
//   boards to make 300), to its last preview, against reading and parsing the same files bare plus one
//   preview each through one surface (target within 1.2 times), and its opening frame alone (target
//   under 250 ms);
// - the prompt overlay's frame with a 200 KB text against the same overlay with a 20-byte text (target
//   within 1.5 times);
// - Save of a dense 10 x 10 board, and the editor's return from a test play, each beside its bare floor;
// - a manager frame (step and draw) while the wheel scrolls its 300 entries, against drawing the
//   entries in the window bare, their previews and their three texts (target within 1.5 times).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/prompt_overlay.h"
#include "bench/gl_scene.h"
#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "engine/data/files.h"
#include "engine/gfx/graphics.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/schematic.h"
#include "shell/debug_widgets.h"
#include "tools/level_editor/level_editor.h"
#include "tools/level_editor/save_manager.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

struct ManagerScene {
    bench::GlScene gl;
    o_dots_level_editor* editor = nullptr;
    std::vector<std::pair<engine::FileArea, std::string>> files;
    bool ok = false;
};

ManagerScene* scene() {
    static ManagerScene* s = [] {
        auto* sc = new ManagerScene();
        const fs::path save = fs::temp_directory_path() / ("tolvane_bench_manager_" + std::to_string(getpid()));
        fs::create_directories(save / "levels");
        setenv("TOLVANE_SAVE_DIR", save.c_str(), 1);
        if (!std::getenv("TOLVANE_DATA_DIR"))
            setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
        sc->ok = sc->gl.open();
        if (!sc->ok)
            return sc;
        sc->editor = sc->gl.rt->create<o_dots_level_editor>(0, 0, 0);
        for (const std::string& f : engine::files_list(engine::FileArea::data, "levels/", "sentence_*.save"))
            sc->files.push_back({engine::FileArea::data, "levels/" + f});
        // Editor saves of dense boards, as many as make 300 files.
        BoardGrid grid(10, 10);
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                grid.at(x, y) = *level_cell_from_text(R"({"o":{"c":"r","t":1},"s":{"4":{"h":2,"t":4}}})", nullptr);
        LevelFile shipped = *dots_level_parse(*engine::files_read_text(engine::FileArea::data, sc->files[0].second), nullptr);
        const std::string text = dots_level_text(grid, shipped.settings, 0);
        for (int i = 0; sc->files.size() < 300; ++i) {
            const std::string name = "levels/sentence_save" + std::to_string(i) + ".save";
            std::ofstream(save / name, std::ios::binary) << text;
            sc->files.push_back({engine::FileArea::save, name});
        }
        sc->gl.rt->step_frame();
        return sc;
    }();
    return s;
}

bool ready(benchmark::State& state) {
    if (scene()->ok)
        return true;
    state.SkipWithError("no GL context");
    return false;
}

// The opening frame alone: the list read, parsed and sorted, the buttons made, the first previews.
void BM_ManagerOpeningFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Runtime& rt = *scene()->gl.rt;
    for (auto _ : state) {
        auto* manager = rt.create<o_dots_save_manager>(0, 0, 0);
        glFinish();
        state.PauseTiming();
        rt.destroy(manager);
        rt.step_frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManagerOpeningFrame)->Unit(benchmark::kMillisecond);

// The whole opening: from the first frame to the frame that renders the last preview, frames drawn.
void BM_ManagerOpening(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Runtime& rt = *scene()->gl.rt;
    size_t listed = 0;
    int frames = 0;
    for (auto _ : state) {
        auto* manager = rt.create<o_dots_save_manager>(0, 0, 0);
        frames = 1;
        while (manager->previews_left() > 0) {
            rt.step_frame();
            ++frames;
        }
        listed = manager->list_of_saves.size();
        glFinish();
        state.PauseTiming();
        rt.destroy(manager);
        rt.step_frame();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(listed);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ManagerOpening)->Unit(benchmark::kMillisecond);

// The floor: the same files read and parsed bare, one preview each through one surface.
void BM_ManagerOpeningFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    engine::Graphics& g = *scene()->gl.graphics;
    std::vector<engine::SpriteId> sprites;
    for (auto _ : state) {
        const engine::SurfaceId surface = g.surface_create(256, 256);
        for (const auto& [area, file] : scene()->files) {
            std::optional<LevelFile> level = dots_level_parse(engine::files_read_text(area, file).value_or(""), nullptr);
            if (level)
                sprites.push_back(dots_level_generate_preview(&level->grid, surface, 190, 190));
        }
        g.surface_free(surface);
        glFinish();
        state.PauseTiming();
        for (engine::SpriteId s : sprites)
            g.sprite_delete(s);
        sprites.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ManagerOpeningFloor)->Unit(benchmark::kMillisecond);

// A manager frame while the wheel scrolls the 300 entries down and up again, their previews done.
int window_entries = 6;

void BM_ManagerScrollingFrame(benchmark::State& state) {
    if (!ready(state))
        return;
    ManagerScene& s = *scene();
    engine::Runtime& rt = *s.gl.rt;
    auto* manager = rt.create<o_dots_save_manager>(0, 0, 0);
    while (manager->previews_left() > 0)
        rt.step_frame();
    rt.step_frame();
    int frame = 0;
    int most = 0;
    for (auto _ : state) {
        // Forty notches down, forty up: the list always moving, never at its ends for long.
        s.gl.input->scroll((frame++ / 40) % 2 == 0 ? -1 : 1);
        rt.step_frame();
        glFinish();
        state.PauseTiming();
        int shown = 0;
        for (size_t k = 0; k < manager->list_of_saves_filtered.size(); ++k)
            shown += manager->in_window(manager->entry_top(k)) ? 1 : 0;
        most = std::max(most, shown);
        state.ResumeTiming();
    }
    window_entries = most;
    state.counters["entries"] = static_cast<double>(manager->list_of_saves.size());
    state.counters["in_window"] = most;
    rt.destroy(manager);
    rt.step_frame();
}
BENCHMARK(BM_ManagerScrollingFrame)->Unit(benchmark::kMicrosecond);

// The floor: as many entries as the window held at most, each its preview and its three texts (the
// name, where the file lies, the summary) drawn bare over the background, in a frame of its own.
void BM_ManagerScrollingFrameFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    ManagerScene& s = *scene();
    engine::Graphics& g = *s.gl.graphics;
    std::vector<engine::SpriteId> sprites;
    std::vector<std::string> summaries;
    const engine::SurfaceId surface = g.surface_create(256, 256);
    for (int k = 0; k < window_entries; ++k) {
        const auto& [area, file] = s.files[static_cast<size_t>(k)];
        std::optional<LevelFile> level = dots_level_parse(engine::files_read_text(area, file).value_or(""), nullptr);
        sprites.push_back(level ? dots_level_generate_preview(&level->grid, surface, 190, 190) : engine::no_asset);
        summaries.push_back(level ? save_manager_summary(*level, "01.01.2026 (00:00)") : "");
    }
    g.surface_free(surface);
    double offset = 0;
    for (auto _ : state) {
        offset = offset > -200 ? offset - 13 : 0;
        g.frame_begin();
        g.world_begin(s.gl.rt->view, s.gl.rt->port);
        g.draw_set_colour(engine::make_colour_rgb(245, 245, 245));
        g.draw_rectangle(0, 0, view_w, view_h, false);
        g.draw_set_font(gfx_font_find(debug_widget_font));
        for (int k = 0; k < window_entries; ++k) {
            const double top = 90 + 210.0 * k + offset;
            if (sprites[static_cast<size_t>(k)] != engine::no_asset)
                g.draw_sprite(sprites[static_cast<size_t>(k)], 0, 40, top);
            g.draw_set_colour(engine::c_black);
            g.draw_set_halign(engine::HAlign::right);
            g.draw_text_transformed(520, top, "save" + std::to_string(k), 0.7, 0.7, 0);
            g.draw_text_transformed(520, top + 18, "shipped", 0.7, 0.7, 0);
            g.draw_set_halign(engine::HAlign::left);
            g.draw_text_ext_transformed(240, top, summaries[static_cast<size_t>(k)], -1, 300, 0.7, 0.7, 0);
        }
        g.world_end();
        g.gui_begin(view_w, view_h, s.gl.rt->port);
        g.gui_end();
        g.frame_end();
        glFinish();
    }
    for (engine::SpriteId sprite : sprites)
        if (sprite != engine::no_asset)
            g.sprite_delete(sprite);
}
BENCHMARK(BM_ManagerScrollingFrameFloor)->Unit(benchmark::kMicrosecond);

void prompt_frames(benchmark::State& state, const std::string& text) {
    if (!ready(state))
        return;
    ManagerScene& s = *scene();
    PromptOverlay overlay(*s.gl.input);
    overlay.attach(*s.gl.rt);
    s.gl.input->prompt().open("Copy this string", text, engine::noone, engine::text_prompt_long_limit);
    s.gl.rt->step_frame();
    for (auto _ : state) {
        s.gl.rt->step_frame();
        glFinish();
    }
    s.gl.input->prompt().cancel();
    s.gl.rt->step_frame();
    overlay.detach();
}

void BM_PromptOverlayLongText(benchmark::State& state) {
    prompt_frames(state, std::string(200 * 1024, 'x'));
}
BENCHMARK(BM_PromptOverlayLongText)->Unit(benchmark::kMicrosecond);

void BM_PromptOverlayShortTextFloor(benchmark::State& state) {
    prompt_frames(state, std::string(20, 'x'));
}
BENCHMARK(BM_PromptOverlayShortTextFloor)->Unit(benchmark::kMicrosecond);

// Save of a dense 10 x 10 board (the text checked as the game reads it, then written) against the
// level text of the same board and its atomic write bare (target within 1.3 times).
void dense_board(o_dots_level_editor& editor) {
    editor.resize_board(10, 10);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            editor.grid_of_level_editor.at(x, y) =
                *level_cell_from_text(R"({"o":{"c":"r","t":1},"s":{"4":{"h":2,"t":4}}})", nullptr);
}

void BM_EditorSaveDense(benchmark::State& state) {
    if (!ready(state))
        return;
    o_dots_level_editor& editor = *scene()->editor;
    dense_board(editor);
    std::string fault;
    for (auto _ : state)
        if (!editor.save_level("bench_dense", &fault))
            state.SkipWithError(fault.c_str());
}
BENCHMARK(BM_EditorSaveDense)->Unit(benchmark::kMicrosecond);

void BM_EditorSaveDenseFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    o_dots_level_editor& editor = *scene()->editor;
    dense_board(editor);
    for (auto _ : state) {
        const std::string text = dots_level_save(editor.grid_of_level_editor);
        engine::files_write_text(engine::FileArea::save, "levels/sentence_bench_floor.save", text);
    }
}
BENCHMARK(BM_EditorSaveDenseFloor)->Unit(benchmark::kMicrosecond);

// The editor taking its board back after a test play (one call) against reading that text bare
// (target within 1.2 times).
void BM_TestPlayReturn(benchmark::State& state) {
    if (!ready(state))
        return;
    o_dots_level_editor& editor = *scene()->editor;
    dense_board(editor);
    editor.current_save = dots_level_save(editor.grid_of_level_editor);
    for (auto _ : state)
        editor.test_play_ended(0);
}
BENCHMARK(BM_TestPlayReturn)->Unit(benchmark::kMicrosecond);

void BM_TestPlayReturnFloor(benchmark::State& state) {
    if (!ready(state))
        return;
    o_dots_level_editor& editor = *scene()->editor;
    dense_board(editor);
    const std::string text = dots_level_save(editor.grid_of_level_editor);
    for (auto _ : state)
        benchmark::DoNotOptimize(dots_level_load(text));
}
BENCHMARK(BM_TestPlayReturnFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane

BENCHMARK_MAIN();
