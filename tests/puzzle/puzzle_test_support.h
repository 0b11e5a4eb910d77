// A running board for the puzzle's tests: a runtime, its tweener, a fresh save folder and the fixture
// levels of tests/fixtures/puzzle loaded as the level start loads them, without the level tab.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/level_file.h"
#include "puzzle/level_start.h"
#include "puzzle/ratio_table.h"
#include "support/board_dump.h"
#include "support/save_dir.h"

namespace tolvane::test {

inline std::string puzzle_fixture_path(const std::string& name) {
    return std::string(TOLVANE_TEST_FIXTURES_DIR) + "/puzzle/" + name;
}

inline std::string puzzle_fixture(const std::string& name) {
    return read_text_file(puzzle_fixture_path(name));
}

class PuzzleBoardTest : public SaveDirTest {
  protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        view_w = 720;
        view_h = 1280;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
        puzzle_random_seed = 7;
    }
    void TearDown() override {
        puzzle_random_seed.reset();
        SaveDirTest::TearDown();
    }

    // Loads a fixture as the level start does and creates the board; play begins at once.
    o_dots_core* start(const std::string& fixture, std::optional<unsigned long long> seed = 7,
                       const std::string& level_name = "test", int sub_level = 1) {
        puzzle_random_seed = seed;
        dots_goal_init();
        std::optional<LevelFile> level = dots_level_parse(puzzle_fixture(fixture));
        EXPECT_TRUE(level) << fixture;
        if (!level)
            return nullptr;
        return start_level(std::move(*level), level_name, sub_level);
    }
    // The same with a level already read (a fixture a test has changed).
    o_dots_core* start_level(LevelFile level, const std::string& level_name = "test", int sub_level = 1) {
        dots_level_settings_apply(level.settings);
        dots_flexible_ratio_build_from_level();
        dots_level_set_geometry(level.grid.width());
        debug_is_delayed_destroy_enabled = true;
        dots_new_game(std::move(level.grid), level_name, sub_level);
        return dots_core();
    }

    // Runs frames until the board rests in the idle stage; the number of frames run, -1 past the limit.
    int settle(int limit = 3000) {
        for (int frame = 1; frame <= limit; ++frame) {
            runtime.step_frame();
            const o_dots_core* core = dots_core();
            if (core && core->current_gameflow_stage == gameflow::idle)
                return frame;
        }
        return -1;
    }

    engine::Runtime runtime;
    engine::Tweener tweener{runtime};
};

}  // namespace tolvane::test
