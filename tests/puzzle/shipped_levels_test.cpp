// The level check: every shipped level loads, fits a phone's view, has a goal the board and its piles
// can give, and no portal layout or overlay that play cannot resolve.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/data/files.h"
#include "puzzle/board_cell.h"
#include "puzzle/level_file.h"
#include "puzzle_test_support.h"
#include "support/board_dump.h"

namespace tolvane {
namespace {

struct Census {
    std::map<int, int> objects;
    std::map<int, int> overlays;
};

Census census_of(const BoardGrid& grid) {
    Census c;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y) {
            const board_cell& cell = grid.at(x, y);
            if (cell.o)
                c.objects[cell.o->t] += 1;
            for (const auto& [type, s] : cell.s)
                c.overlays[type] += 1;
        }
    return c;
}

void check_level(const std::string& name, const LevelFile& level) {
    const LevelSettings& s = level.settings;
    const BoardGrid& grid = level.grid;
    EXPECT_LE(grid.width(), 8) << name << ": a 640-wide view holds 8 columns";
    EXPECT_LE(grid.height(), 10) << name;
    const auto goal = [&](const char* key) {
        const auto it = s.goals.find(key);
        return it == s.goals.end() ? 0.0 : it->second;
    };
    EXPECT_GE(goal("max_turns"), 1) << name;
    bool has_goal = false;
    for (const char* key : {"r", "g", "b", "y", "p", "4", "9", "14", "19", "26", "28", "8", "22", "30"})
        has_goal = has_goal || goal(key) > 0;
    EXPECT_TRUE(has_goal) << name;
    int colours = 0;
    for (const char* key : {"r", "g", "b", "y", "p"}) {
        const auto on = s.enable.find(key);
        const auto bag = s.chance.find(key);
        if (on != s.enable.end() && on->second && bag != s.chance.end() && !bag->second.empty() &&
            bag->second[0] > 0)
            ++colours;
        if (goal(key) > 0) {
            EXPECT_TRUE(on != s.enable.end() && on->second)
                << name << ": goal " << key << " of a colour that is off";
        }
    }
    EXPECT_GE(colours, 2) << name;

    const Census c = census_of(grid);
    const auto pile_on = [&](const char* kind) {
        const auto it = s.enable.find(kind);
        return it != s.enable.end() && it->second;
    };
    EXPECT_LE(goal("4"), c.overlays.contains(4) ? c.overlays.at(4) : 0) << name << ": ice blocks";
    EXPECT_LE(goal("19"), c.objects.contains(19) ? c.objects.at(19) : 0) << name << ": charge bombs";
    EXPECT_LE(goal("22"), c.objects.contains(22) ? c.objects.at(22) : 0) << name << ": pacmen";
    EXPECT_LE(goal("30"), c.overlays.contains(30) ? c.overlays.at(30) : 0) << name << ": locks";
    EXPECT_LE(goal("8"), c.objects.contains(8) ? c.objects.at(8) : 0) << name << ": links";
    if (goal("28") > 0) {
        EXPECT_TRUE(c.objects.contains(27)) << name << ": bin letters without a bin";
    }
    if (goal("9") > 0) {
        EXPECT_TRUE(c.objects.contains(9) || pile_on("9")) << name << ": goal dots";
    }
    if (!pile_on("14") && !c.objects.contains(18)) {
        EXPECT_LE(goal("14"), c.objects.contains(14) ? c.objects.at(14) : 0) << name << ": stones";
    }

    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y) {
            const board_cell& cell = grid.at(x, y);
            if (cell.s.contains(13)) {
                EXPECT_TRUE(cell.o && (cell.o->t == piece::dot || cell.o->t == piece::key))
                    << name << ": a chain over no dot or key at " << x << "," << y;
            }
            if (cell.o && (cell.o->t == piece::stone || cell.o->t == piece::charge_bomb)) {
                EXPECT_GE(cell.o->h_or(0), 1) << name << " at " << x << "," << y;
            }
            if (!cell.s.contains(5) || !cell.s.at(5).p_t.value_or(false))
                continue;
            // An entrance needs an exit of its number, and that exit may not stand above it in its column.
            const double number = cell.s.at(5).n_or(0);
            bool has_exit = false;
            for (int ex = 0; ex < grid.width(); ++ex)
                for (int ey = 0; ey < grid.height(); ++ey) {
                    const board_cell& other = grid.at(ex, ey);
                    if (!other.s.contains(5) || other.s.at(5).p_t.value_or(false) ||
                        other.s.at(5).n_or(0) != number)
                        continue;
                    has_exit = true;
                    EXPECT_FALSE(ex == x && ey < y) << name << ": an exit drains into its own entrance";
                }
            EXPECT_TRUE(has_exit) << name << ": an entrance without an exit at " << x << "," << y;
        }
}

TEST(ShippedLevels, EveryLevelPassesTheLevelCheck) {
    const std::filesystem::path dir = engine::files_data_dir() / "levels";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".save")
            continue;
        const std::string name = entry.path().filename().string();
        LevelFault fault;
        const std::optional<LevelFile> level =
            dots_level_parse(test::read_text_file(entry.path().string()), &fault);
        ASSERT_TRUE(level) << name << ": " << fault.fault << " (cell " << fault.cell_index << ")";
        check_level(name, *level);
        ++checked;
    }
    // List 0: six levels of three sub-levels.
    EXPECT_GE(checked, 18);
    for (int level = 1; level <= 6; ++level)
        for (int sub = 1; sub <= 3; ++sub)
            EXPECT_TRUE(std::filesystem::exists(
                dir / ("sentence_" + std::to_string(level) + "." + std::to_string(sub) + ".save")));
}

// Every shipped level, once its first refill has settled, has a piece in every cell that is not a
// space: an empty cell the refill cannot reach would stay a hole.
class ShippedLevelsSettled : public test::PuzzleBoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedLevelsSettled, OpensWithoutHoles) {
    const std::string name = std::string("sentence_") + GetParam() + ".save";
    std::optional<LevelFile> file =
        dots_level_parse(test::read_text_file((engine::files_data_dir() / "levels" / name).string()));
    ASSERT_TRUE(file) << name;
    puzzle_random_seed = 7;
    dots_goal_init();
    dots_level_settings_apply(file->settings);
    dots_flexible_ratio_build_from_level();
    dots_level_set_geometry(file->grid.width());
    debug_is_delayed_destroy_enabled = true;
    dots_new_game(std::move(file->grid), "test", 1);
    ASSERT_NE(dots_core(), nullptr) << name;
    ASSERT_GE(settle(), 0) << name << " never settled";
    const o_dots_core& core = *dots_core();
    std::string holes;
    for (int x = 0; x < core.level_width; ++x)
        for (int y = 0; y < core.level_height; ++y)
            if (dots_grid_is_ready_to_place(&core.grid_of_objects.at(x, y)))
                holes += " " + std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(holes, "") << name << " opens with holes at";
}

INSTANTIATE_TEST_SUITE_P(List0, ShippedLevelsSettled,
                         ::testing::Values("1.1", "1.2", "1.3", "2.1", "2.2", "2.3", "3.1", "3.2", "3.3", "4.1",
                                           "4.2", "4.3", "5.1", "5.2", "5.3", "6.1", "6.2", "6.3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = std::string("Level_") + info.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

}  // namespace
}  // namespace tolvane
