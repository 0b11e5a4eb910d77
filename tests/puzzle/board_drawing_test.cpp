// The board's autotiles: the neighbour lookup for every mask, and what the tile layer draws for small
// boards of tiles and holes.
#include "puzzle/board_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "puzzle/dots_core.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle_test_support.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

// A board from rows of '#' (a tile: a cell with a dot record), '.' (a cell with no record, still a
// tile) and ' ' (a space).
BoardGrid board(const std::vector<std::string>& rows) {
    BoardGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c == '.')
                continue;
            ObjectRecord o;
            o.t = c == ' ' ? piece::space : piece::dot;
            grid.at(x, y).o = o;
        }
    return grid;
}

std::vector<int> frames_of(const std::vector<TileDraw>& draws, TileDraw::Kind kind, int x, int y) {
    std::vector<int> frames;
    for (const TileDraw& d : draws)
        if (d.kind == kind && d.x == x && d.y == y)
            frames.push_back(d.frame);
    return frames;
}

TEST(Autotile, EveryMaskFindsItsImageAndTheListsOwnMasksTheirPlace) {
    std::set<int> seen;
    for (int sum = 0; sum < 256; ++sum) {
        std::array<int, 8> entries{};
        for (int i = 0; i < 8; ++i)
            entries[static_cast<size_t>(i)] = sum >> i & 1;
        const int index = dots_autotile_get_image_index(entries);
        ASSERT_GE(index, 0) << sum;
        ASSERT_LT(index, 47) << sum;
        seen.insert(index);
        // A list value (normalised already) maps to its own position.
        const auto* at = std::find(autotile_masks.begin(), autotile_masks.end(), 255 - sum);
        if (at != autotile_masks.end()) {
            EXPECT_EQ(index, at - autotile_masks.begin()) << sum;
        }
    }
    EXPECT_EQ(seen.size(), 47U);
}

TEST(Autotile, NormalisingKeepsACornerOnlyWithBothItsSides) {
    EXPECT_EQ(dots_autotile_normalise(0b0000'0010), 0);    // corner 1 alone
    EXPECT_EQ(dots_autotile_normalise(0b0000'0011), 1);    // with side 0 only
    EXPECT_EQ(dots_autotile_normalise(0b0000'0111), 7);    // with sides 0 and 2
    EXPECT_EQ(dots_autotile_normalise(0b1100'0001), 193);  // corner 7 wraps to side 0
    EXPECT_EQ(dots_autotile_normalise(0b1000'0001), 1);    // corner 7 without side 6
    EXPECT_EQ(dots_autotile_normalise(255), 255);
}

TEST(Autotile, ANeighbourArrayOfAnotherLengthStops) {
    const std::array<int, 7> seven{};
    EXPECT_DEATH(dots_autotile_get_image_index(seven), "length of neighbor_mask less than 8");
}

TEST(Autotile, SideMasksAndFillersFollowTheNeighbours) {
    // A lone tile draws frame 0; a tile closed in on four sides frame 15; a missing record is a tile.
    const BoardGrid lone = board({"   ", " # ", "   "});
    EXPECT_EQ(frames_of(dots_autotile_tile_draws(lone), TileDraw::tile, 1, 1), std::vector<int>{0});
    const BoardGrid full = board({"###", "#.#", "###"});
    const std::vector<TileDraw> full_draws = dots_autotile_tile_draws(full);
    EXPECT_EQ(frames_of(full_draws, TileDraw::tile, 1, 1), std::vector<int>{15});
    EXPECT_EQ(frames_of(full_draws, TileDraw::corner_filler, 1, 1), (std::vector<int>{0, 1, 2, 3}));
    // The board's edge is no tile: the top-left corner has only right and down.
    EXPECT_EQ(frames_of(full_draws, TileDraw::tile, 0, 0), std::vector<int>{2 | 4});

    // Two tiles touching only diagonally each draw the filler toward the other.
    const BoardGrid diagonal = board({" #", "# "});
    const std::vector<TileDraw> d = dots_autotile_tile_draws(diagonal);
    EXPECT_EQ(frames_of(d, TileDraw::corner_filler, 0, 1), std::vector<int>{0});  // up-right
    EXPECT_EQ(frames_of(d, TileDraw::corner_filler, 1, 0), std::vector<int>{2});  // down-left
    // The spaces between them round the inner corners: (0, 0) has tiles right and down (frame 1),
    // (1, 1) up and left (frame 3).
    EXPECT_EQ(frames_of(d, TileDraw::space_corner, 0, 0), std::vector<int>{1});
    EXPECT_EQ(frames_of(d, TileDraw::space_corner, 1, 1), std::vector<int>{3});
}

TEST(Autotile, ASpaceRoundsOnlyCornersBetweenTwoTiles) {
    // Above and right of the space at (0, 1) are tiles: frame 0. At the left edge the outside is no tile.
    const BoardGrid g = board({"##", " #", "  "});
    const std::vector<TileDraw> d = dots_autotile_tile_draws(g);
    EXPECT_EQ(frames_of(d, TileDraw::space_corner, 0, 1), std::vector<int>{0});
    EXPECT_TRUE(frames_of(d, TileDraw::space_corner, 0, 2).empty());
    EXPECT_FALSE(dots_autotile_is_tile(g, -1, 0));
    EXPECT_FALSE(dots_autotile_is_tile(g, 0, 3));
}

// The tile layer drawn for real: opaque over the whole board, seams included, clear outside it, and the
// shadow drawn from it.
class TileLayerTest : public testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("tiles", 240, 240);
        if (!graphics_)
            return;
        // As the game draws: mipmapped sprites.
        g().set_mipmaps(true);
        saved_ = {view_w, view_h};
        view_w = 240;
        view_h = 240;
        distance_between_dots = 50.4;
        game_field_room_pos_x = 45.3;
        game_field_room_pos_y = 45.3;
    }
    void TearDown() override {
        view_w = saved_[0];
        view_h = saved_[1];
        distance_between_dots = 76;
        game_field_room_pos_x = 0;
        game_field_room_pos_y = 0;
        GlTest::TearDown();
    }
    std::array<int, 2> saved_{};
};

TEST_F(TileLayerTest, TheBoardIsOpaqueToItsSeamsAndTheHoleStaysClear) {
    if (!graphics_)
        return;
    o_dots_core core;
    dots_autotile_init(core);
    // Four cells by four, with a hole at (2, 1).
    core.grid_of_objects = board({"####", "## #", "####", "#.##"});
    g().frame_begin();
    dots_autotile_draw_tiles(core);
    g().frame_end();
    ASSERT_TRUE(g().surface_exists(core.surface_spaces));
    ASSERT_TRUE(g().surface_exists(core.blur_surface_pass_1));
    const auto alpha = [&](double x, double y) {
        return g().surface_read_pixels(core.surface_spaces, static_cast<int>(x), static_cast<int>(y), 1,
                                       1)[3];
    };
    const double s = distance_between_dots;
    const double left = game_field_room_pos_x - s / 2;
    // Along every row and column boundary inside the board, away from the hole.
    for (int k = 1; k < 4; ++k)
        for (double t = left + 6; t < left + 4 * s - 6; t += 1) {
            const double edge = left + k * s;
            const bool near_hole = t > left + 2 * s - 2 && t < left + 3 * s + 2;
            if (!near_hole) {
                EXPECT_EQ(alpha(t, edge), 255) << "row seam " << k << " at " << t;
                EXPECT_EQ(alpha(edge, t), 255) << "column seam " << k << " at " << t;
            }
        }
    EXPECT_EQ(alpha(left + 2.5 * s, left + 1.5 * s), 0);  // the hole
    EXPECT_EQ(alpha(5, 5), 0);                            // off the board
    // A lost layer is rebuilt at the next draw.
    g().surfaces_lose_all();
    g().frame_begin();
    dots_autotile_draw_tiles(core);
    g().frame_end();
    EXPECT_TRUE(g().surface_exists(core.surface_spaces));
    EXPECT_TRUE(g().surface_exists(core.blur_surface_pass_2));
    dots_autotile_free(core);
    EXPECT_EQ(core.surface_spaces, -4);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The board's own pieces (portals, fires, spawners, charge bombs) drawn by the board with their flow,
// on the drawing fixture: an L-shaped board with a hole, two portal pairs, a fire, a spawner and a red
// and a yellow charge bomb.
class FlowLayerTest : public test::PuzzleBoardTest {
  protected:
    void SetUp() override {
        PuzzleBoardTest::SetUp();
        std::string error;
        setenv("TOLVANE_DATA_DIR", TOLVANE_SOURCE_DATA_DIR, 1);
        window_ = engine::Window::open({"flow", 240, 240, false, false}, &error);
        if (!window_)
            TOLVANE_GL_CONTEXT_MISSING(error);
        graphics_ = std::make_unique<engine::Graphics>(window_.get());
        graphics_->set_mipmaps(true);
        core_ = start("board_drawing.save");
        ASSERT_NE(core_, nullptr);
        // Past the pieces' fade-in.
        for (int i = 0; i < 60; ++i)
            runtime.step_frame();
        target_ = graphics_->surface_create(view_w, view_h);
    }
    void TearDown() override {
        graphics_.reset();
        window_.reset();
        PuzzleBoardTest::TearDown();
    }
    // The board frame at the flow's phase, read back as RGBA rows.
    std::vector<std::uint8_t> draw(double phase) {
        engine::Graphics& g = *graphics_;
        core_->texture_scroll_progress = phase - 0.01;
        g.frame_begin();
        g.surface_set_target(target_);
        dots_board_draw(*core_);
        g.surface_reset_target();
        g.frame_end();
        return g.surface_read_pixels(target_, 0, 0, view_w, view_h);
    }
    struct Rgb {
        int r, g, b;
    };
    static Rgb at(const std::vector<std::uint8_t>& px, double x, double y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(view_w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    template <class T>
    T* piece_at(int X, int Y) {
        for (T* p : runtime.all<T>())
            if (p->X == X && p->Y == Y)
                return p;
        return nullptr;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Graphics> graphics_;
    o_dots_core* core_ = nullptr;
    int target_ = -1;
};

TEST_F(FlowLayerTest, EachPieceShowsItsFlowAndPortalsTurnOverAsExits) {
    if (!graphics_)
        return;
    const std::vector<std::uint8_t> px = draw(0.5);
    const double q = distance_between_dots * 0.34;  // from a cell's centre to its portal's mouth
    const auto violet = [](Rgb c) { return c.b > c.g + 40 && c.r > c.g; };
    const o_dots_portal* entrance = piece_at<o_dots_portal>(0, 2);
    const o_dots_portal* exit = piece_at<o_dots_portal>(4, 6);
    ASSERT_TRUE(entrance && exit);
    // An entrance's mouth at the foot of its cell, an exit's (turned over) at its top.
    EXPECT_TRUE(violet(at(px, entrance->x, entrance->y + q)));
    EXPECT_FALSE(violet(at(px, entrance->x, entrance->y - q)));
    EXPECT_TRUE(violet(at(px, exit->x, exit->y - q)));
    EXPECT_FALSE(violet(at(px, exit->x, exit->y + q)));

    // The fire and the spawner's flame glow orange with the fire's flow, not the white of their base.
    const o_dots_fire_2* fire = piece_at<o_dots_fire_2>(4, 5);
    const o_dots_fire_spawner* spawner = piece_at<o_dots_fire_spawner>(1, 1);
    ASSERT_TRUE(fire && spawner);
    for (const Rgb c : {at(px, fire->x, fire->y), at(px, spawner->x, spawner->y + 6)}) {
        EXPECT_GT(c.r, c.b + 60);
        EXPECT_GT(c.r, c.g);
    }
    // Each charge bomb's core in its own colour.
    const Rgb red = at(px, piece_at<o_dots_charge_bomb>(0, 5)->x + 8, piece_at<o_dots_charge_bomb>(0, 5)->y);
    const Rgb yellow =
        at(px, piece_at<o_dots_charge_bomb>(6, 5)->x + 8, piece_at<o_dots_charge_bomb>(6, 5)->y);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(yellow.g, yellow.b + 60);
}

TEST_F(FlowLayerTest, TheFlowMovesWithItsPhaseAndRepeatsEachWholeShift) {
    if (!graphics_)
        return;
    const o_dots_fire_2* fire = piece_at<o_dots_fire_2>(4, 5);
    ASSERT_NE(fire, nullptr);
    // The sum of channel differences over the middle of the fire between two phases.
    const auto change = [&](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int sum = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const Rgb p = at(a, fire->x + dx, fire->y + dy), q = at(b, fire->x + dx, fire->y + dy);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        return sum;
    };
    const std::vector<std::uint8_t> first = draw(0.5);
    EXPECT_EQ(change(first, draw(0.5)), 0);
    EXPECT_GT(change(first, draw(0.75)), 17 * 17 * 6);
    // A whole period later the flow is where it was.
    EXPECT_LT(change(first, draw(1.5)), 17 * 17);
    EXPECT_EQ(core_->texture_scroll_progress, 1.5);
}

TEST_F(FlowLayerTest, AFrameAfterTheSurfacesWereLostIsTheSameFrame) {
    if (!graphics_)
        return;
    const std::vector<std::uint8_t> before = draw(0.5);
    // Lost as a headless run's script loses them, at the start of the next frame (whose drawing
    // rebuilds the board's layers).
    engine::InputScript::Parsed script = engine::InputScript::parse(
        "{\"frame\": " + std::to_string(runtime.frame()) + ", \"event\": \"surfaces_lost\"}");
    ASSERT_TRUE(script.ok()) << script.error;
    engine::Input input(runtime);
    engine::InputScriptPlayer player(runtime, input, std::move(script.script));
    runtime.step_frame();
    ASSERT_TRUE(player.done());
    EXPECT_FALSE(graphics_->surface_exists(target_));
    // One more board frame into the window, as in the game; the test's own surface comes after, so
    // that it cannot take the number of a lost layer.
    graphics_->frame_begin();
    dots_board_draw(*core_);
    graphics_->frame_end();
    target_ = graphics_->surface_create(view_w, view_h);
    EXPECT_TRUE(draw(0.5) == before);
}

TEST_F(FlowLayerTest, TheFrameThatBuildsTheLayersShowsThem) {
    if (!graphics_)
        return;
    // A frame that builds the tile layer and the shadow (the board's first, or the first after a loss)
    // shows the tiles as every later frame does, not the backdrop over them.
    const std::vector<std::uint8_t> built = draw(0.5);
    for (int* surface : {&core_->surface_spaces, &core_->blur_surface_pass_1, &core_->blur_surface_pass_2}) {
        graphics_->surface_free(*surface);
        *surface = -4;
    }
    EXPECT_TRUE(draw(0.5) == built);
    EXPECT_TRUE(draw(0.5) == built);
}

TEST_F(FlowLayerTest, PortalsInOtherColumnsFlowAtOtherPhases) {
    if (!graphics_)
        return;
    const std::vector<std::uint8_t> px = draw(0.5);
    const o_dots_portal* a = piece_at<o_dots_portal>(0, 2);
    const o_dots_portal* b = piece_at<o_dots_portal>(6, 3);
    ASSERT_TRUE(a && b && a->is_in && b->is_in);
    // The left and right thirds of the two entrances' mouths, beside their dots.
    int sum = 0;
    const double q = distance_between_dots * 0.34;
    for (double dx : {-28.0, -24.0, -20.0, 20.0, 24.0, 28.0})
        for (double dy = -3; dy <= 3; dy += 1) {
            const Rgb p = at(px, a->x + dx, a->y + q + dy), r = at(px, b->x + dx, b->y + q + dy);
            sum += std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b);
        }
    EXPECT_GT(sum, 6 * 7 * 12);
}

TEST_F(FlowLayerTest, ThePiecesTheBoardDrawsDrawNothingThemselves) {
    if (!graphics_)
        return;
    engine::Graphics& g = *graphics_;
    g.frame_begin();
    g.surface_set_target(target_);
    g.draw_clear_alpha(engine::c_black, 0);
    piece_at<o_dots_portal>(0, 2)->on_draw();
    piece_at<o_dots_fire_2>(4, 5)->on_draw();
    piece_at<o_dots_fire_spawner>(1, 1)->on_draw();
    g.surface_reset_target();
    g.frame_end();
    const std::vector<std::uint8_t> px = g.surface_read_pixels(target_, 0, 0, view_w, view_h);
    bool clear = true;
    for (size_t i = 3; i < px.size() && clear; i += 4)
        clear = px[i] == 0;
    EXPECT_TRUE(clear);
}

}  // namespace
}  // namespace tolvane
