// The level check: every shipped level loads, fits a phone's view, has a goal the board and its piles
// can give, and no portal layout or overlay that play cannot resolve.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/data/files.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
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

// The pieces that stay where they stand (links, blocks, charge bombs, spawners, flasks, bins, ...).
bool is_fixed_piece(int t) {
    static const std::set<int> fixed = {piece::armour_block, piece::link, piece::colour_block, piece::turn_block,
                                        piece::dead_pixel,  piece::twin_block,   piece::charge_bomb,
                                        piece::fire_spawner, piece::black_fire_spawner, piece::powder,
                                        piece::flask,       piece::bin};
    return fixed.contains(t);
}

// The first empty cell the refill cannot reach at the start, as "x,y" (empty when there is none): the
// refill comes down each column from the top and stops at a chained or locked piece, a closed gate or a
// piece that stays where it stands; it falls through spaces.
std::string unreachable_hole(const BoardGrid& grid) {
    for (int x = 0; x < grid.width(); ++x) {
        bool held = false;
        for (int y = 0; y < grid.height(); ++y) {
            const board_cell& cell = grid.at(x, y);
            const auto gate = cell.s.find(piece::gate);
            if (cell.s.contains(piece::chain) || cell.s.contains(piece::lock) ||
                (gate != cell.s.end() && gate->second.h_or(0) == 0) || (cell.o && is_fixed_piece(cell.o->t)))
                held = true;
            else if (!cell.o && held)
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

// Whether the file's board holds a loop to close of one concrete colour: a group of touching dots of that
// colour with at least as many touching pairs as dots.
bool has_concrete_loop(const BoardGrid& grid) {
    const auto colour_at = [&](int x, int y) -> std::string {
        if (x < 0 || y < 0 || x >= grid.width() || y >= grid.height())
            return "";
        const board_cell& cell = grid.at(x, y);
        if (!cell.o || cell.o->t != piece::dot || !cell.o->c || cell.o->c->size() != 1 || !cell.s.empty())
            return "";
        return *cell.o->c;
    };
    std::set<std::pair<int, int>> seen;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y) {
            const std::string colour = colour_at(x, y);
            if (colour.empty() || seen.contains({x, y}))
                continue;
            std::vector<std::pair<int, int>> group = {{x, y}};
            seen.insert({x, y});
            int pairs = 0;
            for (size_t i = 0; i < group.size(); ++i) {
                const auto [gx, gy] = group[i];
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    if (colour_at(gx + dx, gy + dy) != colour)
                        continue;
                    ++pairs;  // each pair is met from both ends
                    if (seen.insert({gx + dx, gy + dy}).second)
                        group.emplace_back(gx + dx, gy + dy);
                }
            }
            if (pairs / 2 >= static_cast<int>(group.size()))
                return true;
        }
    return false;
}

// The same hash as scripts/level_tune's: FNV-1a of 64 bits over the file's bytes, in hex.
std::string level_hash(const std::string& bytes) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char byte : bytes)
        h = (h ^ byte) * 0x100000001B3ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void check_level(const std::string& name, const LevelFile& level) {
    const LevelSettings& s = level.settings;
    const BoardGrid& grid = level.grid;
    EXPECT_LE(grid.width(), 8) << name << ": a 640-wide view holds 8 columns";
    EXPECT_LE(grid.height(), 10) << name;
    const auto goal = [&](const std::string& key) {
        const auto it = s.goals.find(key);
        return it == s.goals.end() ? 0.0 : it->second;
    };
    EXPECT_GE(goal("max_turns"), 1) << name;
    bool has_goal = false;
    for (const char* key : {"r", "g", "b", "y", "p", "4", "9", "14", "19", "26", "28", "8", "22", "30"})
        has_goal = has_goal || goal(key) > 0;
    EXPECT_TRUE(has_goal) << name;
    int goals = 0;
    for (const auto& [key, target] : s.goals)
        goals += key != "max_turns" && target > 0;
    EXPECT_LE(goals, 5) << name << ": the goal strip holds five";
    EXPECT_EQ(unreachable_hole(grid), "") << name << ": an empty cell the refill cannot reach";
    int colours = 0;
    for (const std::string& key : colour_keys) {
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

std::optional<LevelFile> shipped(const std::string& name) {
    return dots_level_parse(
        test::read_text_file((engine::files_data_dir() / "levels" / ("sentence_" + name + ".save")).string()));
}

TEST(LevelCheck, AnEmptyCellBelowAHeldPieceIsRefusedAndOneBelowASpaceTaken) {
    struct Case {
        const char* what;
        int top;  // the piece above the empty cell (0: none), or
        int overlay;  // an overlay over a dot there
        bool open_gate;
        const char* hole;
    };
    const std::vector<Case> cases = {
        {"nothing above", 0, 0, false, ""},
        {"a space", piece::space, 0, false, ""},
        {"a falling stone", piece::stone, 0, false, ""},
        {"a chained dot", piece::dot, piece::chain, false, "0,1"},
        {"a locked dot", piece::dot, piece::lock, false, "0,1"},
        {"a dot under a closed gate", piece::dot, piece::gate, false, "0,1"},
        {"a dot under an open gate", piece::dot, piece::gate, true, ""},
        {"a charge bomb", piece::charge_bomb, 0, false, "0,1"},
        {"a flask", piece::flask, 0, false, "0,1"},
        {"a link", piece::link, 0, false, "0,1"},
        {"a bomb block", piece::armour_block, 0, false, "0,1"},
    };
    for (const Case& c : cases) {
        BoardGrid grid(1, 2, board_cell{});
        if (c.top)
            grid.at(0, 0).o = ObjectRecord(c.top);
        if (c.overlay) {
            SpecialRecord overlay(c.overlay);
            if (c.overlay == piece::gate)
                overlay.h = c.open_gate ? 1 : 0;
            grid.at(0, 0).s.emplace(c.overlay, overlay);
        }
        EXPECT_EQ(unreachable_hole(grid), c.hole) << c.what;
    }
}

// The teaching levels hold what their steps read and show.
TEST(ShippedLevels, TheTeachingLevelsHoldWhatTheirStepsRead) {
    const auto kinds = [](const LevelFile& level) {
        std::set<int> found;
        for (int x = 0; x < level.grid.width(); ++x)
            for (int y = 0; y < level.grid.height(); ++y) {
                const board_cell& cell = level.grid.at(x, y);
                if (cell.o)
                    found.insert(cell.o->t);
                for (const auto& [type, overlay] : cell.s)
                    found.insert(type);
            }
        return found;
    };
    // The squares step of "1.1" and "1.2" waits for a closable square: three colours, a refill that
    // often completes one.
    for (const char* name : {"1.1", "1.2"}) {
        const std::optional<LevelFile> level = shipped(name);
        ASSERT_TRUE(level) << name;
        int colours = 0;
        for (const std::string& c : colour_keys)
            colours += level->settings.enable.contains(c) && level->settings.enable.at(c);
        EXPECT_EQ(colours, 3) << name;
        EXPECT_GE(level->settings.ratio_rows.at("square_ratio").at(0), 0.5) << name;
    }
    // "2.1" drops open chains until a loop: one is there from the start, of colours the file names.
    const std::optional<LevelFile> loop = shipped("2.1");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(has_concrete_loop(loop->grid));
    // "25.1" draws its first path over (2, 2)-(4, 2): two red dots into a red pacman, nothing below
    // them to fall in.
    const std::optional<LevelFile> vermin = shipped("25.1");
    ASSERT_TRUE(vermin);
    ASSERT_GE(vermin->grid.width(), 5);
    for (int x : {2, 3}) {
        const board_cell& cell = vermin->grid.at(x, 2);
        EXPECT_TRUE(cell.o && cell.o->t == piece::dot && cell.o->c == "r") << x;
    }
    const board_cell& pacman = vermin->grid.at(4, 2);
    EXPECT_TRUE(pacman.o && pacman.o->t == piece::pacman && pacman.o->c == "r");
    for (int x = 2; x <= 4; ++x)
        for (int y = 3; y < vermin->grid.height(); ++y)
            EXPECT_TRUE(vermin->grid.at(x, y).o) << x << "," << y;
    // "31.1" counts 25 marked dots from its scanners.
    const std::optional<LevelFile> scanners = shipped("31.1");
    ASSERT_TRUE(scanners);
    EXPECT_EQ(scanners->settings.goals.at("26"), 25);
    // The free shuffle of "9.1" and the colour hit of "12.1" need turns to be tried.
    EXPECT_GE(shipped("9.1")->settings.goals.at("max_turns"), 3);
    EXPECT_GE(shipped("12.1")->settings.goals.at("max_turns"), 6);
    // Each kind on the level that teaches it.
    const std::vector<std::pair<const char*, int>> taught = {
        {"17.1", piece::charge_bomb}, {"25.1", piece::pacman},  {"31.1", piece::flask},
        {"37.1", piece::fire},        {"40.1", piece::fire_spawner}, {"43.1", piece::goal_dot},
        {"49.1", piece::countdown},   {"52.1", piece::bomb},    {"55.1", piece::link},
        {"61.1", piece::gate},        {"67.1", piece::key},     {"67.1", piece::lock},
    };
    bool changing = false;
    const std::optional<LevelFile> per_turn = shipped("10.1");
    ASSERT_TRUE(per_turn);
    for (int x = 0; x < per_turn->grid.width(); ++x)
        for (int y = 0; y < per_turn->grid.height(); ++y)
            changing = changing || (per_turn->grid.at(x, y).o && per_turn->grid.at(x, y).o->c == "rnd_per_turn");
    EXPECT_TRUE(changing) << "10.1 has no dot changing its colour every turn";
    for (const auto& [name, kind] : taught) {
        const std::optional<LevelFile> level = shipped(name);
        ASSERT_TRUE(level) << name;
        EXPECT_TRUE(kinds(*level).contains(kind)) << name << " lacks kind " << kind;
    }
}

// Every shipped level was played by the tuning run as it stands: its file's hash is in the report.
TEST(ShippedLevels, EveryLevelIsInTheTuningReport) {
    const std::string report =
        test::read_text_file(std::string(TOLVANE_SOURCE_DATA_DIR) + "/../content/levels/report.csv");
    ASSERT_FALSE(report.empty());
    std::map<std::string, std::string> hashes;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const size_t comma = line.find(',');
        if (comma != std::string::npos)
            hashes[line.substr(0, comma)] = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
    }
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::files_data_dir() / "levels")) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("sentence_") || entry.path().extension() != ".save")
            continue;
        const std::string name = file.substr(9, file.size() - 9 - 5);
        EXPECT_EQ(hashes[name], level_hash(test::read_text_file(entry.path().string())))
            << name << ": changed since the tuning run (scripts/level_tune)";
        ++checked;
    }
    EXPECT_EQ(checked, 270);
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
