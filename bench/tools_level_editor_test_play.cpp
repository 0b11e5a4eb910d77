// "Test" pressed in the level editor, to the puzzle's first idle frame, against the game's own start of
// the same level file to its first idle frame as the level tab starts it (target within 1.2 times).
// Each runs on a runtime of its own with its tweens and input, made and freed outside the timing, its
// frames stepped without drawing as the headless runs step them; the shipped level 1.1 is played.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/globals.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "shell/debug_widgets.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "tools/level_editor/level_editor.h"

namespace {

using namespace tolvane;

const std::string& level_text() {
    static const std::string text = [] {
        const std::filesystem::path save =
            std::filesystem::temp_directory_path() / ("tolvane_bench_test_play_" + std::to_string(getpid()));
        std::filesystem::create_directories(save);
        setenv("TOLVANE_SAVE_DIR", save.c_str(), 1);
        if (!std::getenv("TOLVANE_DATA_DIR"))
            setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
        return engine::files_read_text(engine::FileArea::data, "levels/sentence_1.1.save").value_or("");
    }();
    return text;
}

struct Room {
    ~Room() {
        for (engine::Instance* instance : rt.all<engine::Instance>())
            rt.destroy(instance);
        rt.step_frame();
    }
    engine::Runtime rt;
    engine::Tweener tweener{rt};
    engine::Input input{rt};
};

// The board takes its first move: started, settled, nothing over it.
bool board_idle() {
    const o_dots_core* core = dots_core();
    return core && core->is_game_starting && !core->is_end_game && !core->is_left &&
           core->current_gameflow_stage == gameflow::idle && core->is_turn_available_checked &&
           !is_pop_up_showed() && !is_ui_transition_in_progress();
}

int until_idle(engine::Runtime& rt) {
    int frames = 0;
    while (!board_idle() && frames < 3000) {
        rt.step_frame();
        ++frames;
    }
    return frames;
}

void BM_TestPressedToIdle(benchmark::State& state) {
    if (level_text().empty()) {
        state.SkipWithError("no levels/sentence_1.1.save");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<Room>();
        auto* editor = room->rt.create<o_dots_level_editor>(0, 0, 0);
        room->rt.step_frame();
        std::string fault;
        if (!editor->import_level(level_text(), &fault)) {
            state.SkipWithError(fault.c_str());
            return;
        }
        room->rt.step_frame();
        const auto* test = room->rt.find_as<o_button>(editor->test_button);
        const double px = (test->x + test->width / 2) * room->rt.port.width / room->rt.view.width;
        const double py = (test->y + test->height / 2) * room->rt.port.height / room->rt.view.height;
        room->input.press(px, py);
        room->rt.step_frame();
        state.ResumeTiming();
        room->input.release(px, py);
        frames = until_idle(room->rt);
        state.PauseTiming();
        if (!board_idle())
            state.SkipWithError("the test play never took a move");
        room.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TestPressedToIdle)->Unit(benchmark::kMillisecond);

// The floor: the game's start of the same file as the level tab makes it (read, checked, its settings
// and ratio table applied, the geometry, a new game), to the first idle frame.
void BM_GameLevelStartFloor(benchmark::State& state) {
    if (level_text().empty()) {
        state.SkipWithError("no levels/sentence_1.1.save");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<Room>();
        room->rt.step_frame();
        state.ResumeTiming();
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(
            engine::files_read_text(engine::FileArea::data, "levels/sentence_1.1.save").value_or(""));
        dots_level_settings_apply(level->settings);
        dots_flexible_ratio_build_from_level();
        dots_flexible_ratio_visible(false);
        dots_level_set_geometry(level->grid.width());
        dots_new_game(std::move(level->grid), "1", 1);
        frames = until_idle(room->rt);
        state.PauseTiming();
        if (!board_idle())
            state.SkipWithError("the game's start never took a move");
        room.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameLevelStartFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
