// The puzzle's level file. A file the reader takes keeps its promises: a board of 1 to 10 cells each
// way, every cell's text reading back to the same cell, and the writer's file of that board and its
// settings read again to the same cells and the same bytes. Its board is then prepared and played a
// little: every piece takes one hit and the stages run, so the pieces' rules meet whatever the reader
// lets through (under the sanitizers, out-of-range counts and casts show here).
#include <string>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "fuzz/fuzz_support.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/pieces.h"
#include "puzzle/ratio_table.h"

using namespace tolvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvane::fuzz::fuzz_environment_prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelFault fault;
    const std::optional<LevelFile> level = dots_level_parse(text, &fault);
    if (!level) {
        FUZZ_CHECK(!fault.fault.empty());
        return 0;
    }
    const BoardGrid& grid = level->grid;
    FUZZ_CHECK(grid.width() >= 1 && grid.width() <= 10 && grid.height() >= 1 && grid.height() <= 10);
    FUZZ_CHECK(level->settings.goals.contains("max_turns") && level->settings.goals.at("max_turns") >= 1);
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y) {
            const std::string cell_text = level_cell_to_text(grid.at(x, y));
            const std::optional<board_cell> again = level_cell_from_text(cell_text, nullptr);
            FUZZ_CHECK(again.has_value());
            FUZZ_CHECK(level_cell_to_text(*again) == cell_text);
        }
    const std::string saved = dots_level_text(grid, level->settings, 43000);
    const std::optional<LevelFile> reread = dots_level_parse(saved);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(dots_level_text(reread->grid, reread->settings, 43000) == saved);

    // The board, prepared and settled, then one hit on every piece and the stages to rest.
    engine::Runtime runtime;
    engine::Tweener tweener(runtime);
    view_w = 720;
    view_h = 1280;
    dots_dot_colors_init(1);
    puzzle_random_seed = 7;
    dots_goal_init();
    dots_level_settings_apply(reread->settings);
    dots_flexible_ratio_build_from_level();
    dots_level_set_geometry(reread->grid.width());
    BoardGrid board = reread->grid;
    dots_new_game(std::move(board), "fuzz", 1);
    const auto run_frames = [&](int frames) {
        for (int f = 0; f < frames && dots_core(); ++f)
            runtime.step_frame();
    };
    run_frames(600);
    for (o_dots_piece* piece : runtime.all<o_dots_piece>())
        dots_obj_hit(piece, 1);
    if (o_dots_core* core = dots_core())
        core->current_gameflow_stage = gameflow::hit;
    run_frames(600);
    if (o_dots_core* core = dots_core()) {
        dots_next_turn(*core);
        run_frames(600);
    }
    // The board goes while its tweener still runs, for the pop-ups it closes.
    if (o_dots_core* core = dots_core())
        runtime.destroy(core);
    runtime.step_frame();
    puzzle_random_seed.reset();
    return 0;
}
