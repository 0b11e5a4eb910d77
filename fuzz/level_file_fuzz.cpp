// The puzzle's level file. A file the reader takes keeps its promises: a board of 1 to 10 cells each
// way, every cell's text reading back to the same cell, and the writer's file of that board and its
// settings read again to the same cells and the same bytes.
#include <string>

#include "fuzz/fuzz_support.h"
#include "puzzle/level_file.h"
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
    return 0;
}
