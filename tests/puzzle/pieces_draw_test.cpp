// What each piece kind draws for its hit points and states: a frame per state where the kind has one
// (and the last frame again past it), the stone shrinking whole, the black fire's disc, the key and the
// flask's mark drawn over by the label layer, dead pixels and powder at their cell's size.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/animation.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "support/gl_test.h"

namespace tolvane {
namespace {

constexpr int centre = 60;
constexpr int side = 120;

class PiecesDrawTest : public testing::GlTest {
  protected:
    void SetUp() override {
        open_graphics("pieces", side, side);
        if (!graphics_)
            return;
        dots_colors_list.clear();
        dots_dot_colors_init(1);
    }
    // The screen's pixels (RGBA rows) after drawing `draw` on black.
    std::vector<std::uint8_t> shot(const std::function<void()>& draw) {
        g().frame_begin();
        g().draw_clear(engine::c_black);
        draw();
        std::vector<std::uint8_t> px = g().screen_read_pixels(0, 0, side, side);
        g().frame_end();
        return px;
    }
    std::vector<std::uint8_t> shot(engine::Instance& piece) {
        return shot([&] { piece.on_draw(); });
    }
    static int lit(const std::vector<std::uint8_t>& px, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 4;
        return px[i] + px[i + 1] + px[i + 2];
    }
    // The width and height of what is lit.
    static std::pair<int, int> extent(const std::vector<std::uint8_t>& px) {
        int left = side, right = -1, top = side, bottom = -1;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (lit(px, x, y) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? std::pair{0, 0} : std::pair{right - left + 1, bottom - top + 1};
    }
    template <class T>
    T* make() {
        return rt.create<T>(centre, centre, 0);
    }
    // Every state in `states` draws its own picture; the last is drawn again by `beyond`, when given.
    template <class T>
    void states_differ(T& piece, const std::vector<std::function<void(T&)>>& states,
                       const std::function<void(T&)>& beyond = {}) {
        std::vector<std::vector<std::uint8_t>> seen;
        for (size_t i = 0; i < states.size(); ++i) {
            states[i](piece);
            seen.push_back(shot(piece));
            EXPECT_GT(extent(seen.back()).first, 0) << "state " << i << " draws nothing";
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(seen[i], seen[j]) << "states " << j << " and " << i << " look alike";
        }
        if (beyond) {
            beyond(piece);
            EXPECT_EQ(shot(piece), seen.back()) << "past the last state";
        }
    }
    engine::Runtime rt;
    engine::Tweener tweener{rt};
};

TEST_F(PiecesDrawTest, EachHitPointAndStateHasItsFrame) {
    if (!graphics_)
        return;
    const auto hp = [](double v) { return [v](auto& p) { p.hp = v; }; };
    SCOPED_TRACE("stone");
    states_differ<o_dots_stone>(*make<o_dots_stone>(), {hp(1), hp(2)}, hp(5));
    SCOPED_TRACE("bomb block");
    states_differ<o_dots_bomb_block>(*make<o_dots_bomb_block>(), {hp(1), hp(2)}, hp(3));
    SCOPED_TRACE("colour block");
    auto* block = make<o_dots_color_block>();
    block->color = "r";
    states_differ<o_dots_color_block>(*block, {hp(1), hp(2)}, hp(4));
    SCOPED_TRACE("gravity box");
    states_differ<o_dots_gravity_box>(*make<o_dots_gravity_box>(), {hp(1), hp(2)}, hp(3));
    SCOPED_TRACE("flask");
    // Its frame follows its fill, 3 less its hit points, taken at its step.
    const auto fill = [](double v) {
        return [v](o_dots_flask& f) {
            f.hp = v;
            f.on_step();
        };
    };
    states_differ<o_dots_flask>(*make<o_dots_flask>(), {fill(3), fill(2), fill(1)}, fill(0));
    SCOPED_TRACE("link");
    const auto charge = [](double v) { return [v](o_dots_link& l) { l.progress = v; }; };
    states_differ<o_dots_link>(*make<o_dots_link>(), {charge(0), charge(1), charge(2), charge(3)});
    SCOPED_TRACE("twin block");
    auto* twin = make<o_dots_twin_block>();
    twin->color_ind = 0;
    twin->color_2_ind = 2;
    const auto halves = [](double a, double b) {
        return [a, b](o_dots_twin_block& t) {
            t.hp_1 = a;
            t.hp_2 = b;
        };
    };
    states_differ<o_dots_twin_block>(*twin, {halves(1, 1), halves(0, 1), halves(1, 0), halves(0, 0)});
    // Its colours by their indices: another first colour, another picture.
    twin->hp_1 = twin->hp_2 = 1;
    const std::vector<std::uint8_t> red_blue = shot(*twin);
    twin->color_ind = 1;
    EXPECT_NE(shot(*twin), red_blue);
    SCOPED_TRACE("gate");
    const auto open = [](bool v) { return [v](o_dots_gate& gate) { gate.is_open = v; }; };
    states_differ<o_dots_gate>(*make<o_dots_gate>(), {open(true), open(false)});
    SCOPED_TRACE("lock");
    auto* lock = make<o_dots_lock>();
    const std::vector<std::uint8_t> closed = shot(*lock);
    animation_start(lock->animation, "DESTROY", true);
    for (int step = 0; step < 8; ++step)
        animation_event_step(lock->animation);
    EXPECT_EQ(lock->animation.current_animation, "DESTROY");
    EXPECT_NE(shot(*lock), closed);
}

TEST_F(PiecesDrawTest, AColourBlockOfAnyColourIsCream) {
    if (!graphics_)
        return;
    auto* block = make<o_dots_color_block>();
    block->color = "any";
    const std::vector<std::uint8_t> any = shot(*block);
    block->color = "r";
    const std::vector<std::uint8_t> red = shot(*block);
    // Its brightest pixel is the sprite's tinted cream (245, 230, 212): red over green over blue, all
    // near one another; the red block's is red.
    const auto brightest = [](const std::vector<std::uint8_t>& px) {
        size_t best = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4)
            if (px[i] + px[i + 1] + px[i + 2] > px[best] + px[best + 1] + px[best + 2])
                best = i;
        return std::array<int, 3>{px[best], px[best + 1], px[best + 2]};
    };
    const std::array<int, 3> c = brightest(any);
    EXPECT_GE(c[0], c[1]);
    EXPECT_GE(c[1], c[2]);
    EXPECT_GT(c[2], c[0] * 0.8);
    const std::array<int, 3> r = brightest(red);
    EXPECT_LT(r[1], r[0] * 0.8);
}

TEST_F(PiecesDrawTest, TheStoneShrinksWholeByBothItsScales) {
    if (!graphics_)
        return;
    auto* stone = make<o_dots_stone>();
    const auto [width, height] = extent(shot(*stone));
    ASSERT_GT(width, 40);
    // Squashed to half its height, it is half as wide too.
    stone->image_yscale = 0.5;
    const auto [squashed_w, squashed_h] = extent(shot(*stone));
    EXPECT_NEAR(squashed_w, width / 2.0, 2);
    EXPECT_NEAR(squashed_h, height / 2.0, 2);
    // Narrowed to nothing, nothing is left.
    stone->image_yscale = 1;
    stone->image_xscale = 0;
    EXPECT_EQ(extent(shot(*stone)).first, 0);
}

TEST_F(PiecesDrawTest, TheBlackFireIsADiscThatBreathesWithTheBoardsFrames) {
    if (!graphics_)
        return;
    auto* fire = make<o_dots_black_fire>();
    fire->image_xscale = 1;
    // No board: frame 0, radius 1.1 dot radii (20.9 px).
    std::vector<std::uint8_t> px = shot(*fire);
    EXPECT_GT(lit(px, centre, centre), 0);
    EXPECT_EQ(px[(centre * side + centre) * 4 + 2] < px[(centre * side + centre) * 4], true);  // orange
    EXPECT_GT(lit(px, centre + 19, centre), 0);
    EXPECT_EQ(lit(px, centre + 22, centre), 0);
    EXPECT_NEAR(extent(px).first, 2 * 20.9, 2);
    // At frame 31 (a quarter of its period): 1.2 dot radii (22.8 px).
    auto* core = rt.create<o_dots_core>(0, 0, 0);
    core->counter = 31;
    px = shot(*fire);
    EXPECT_NEAR(extent(px).first, 2 * 22.8, 2);
    rt.destroy(core);
}

TEST_F(PiecesDrawTest, TheLabelLayerDrawsTheKeyOverAKeyAndTheMarkOverAMarkedDot) {
    if (!graphics_)
        return;
    auto* key = make<o_dots_key>();
    key->color = "r";
    auto* dot = make<o_dots_dot>();
    dot->color = "r";
    const std::vector<std::uint8_t> dot_alone = shot(*dot);
    rt.destroy(dot);
    EXPECT_EQ(shot(*key), dot_alone);
    // The label layer adds the key, and only over a visible key.
    const std::vector<std::uint8_t> with_key = shot([&] {
        key->on_draw();
        dots_label_layer_pieces_draw(g());
    });
    EXPECT_NE(with_key, dot_alone);
    key->visible = false;
    EXPECT_EQ(shot([&] { dots_label_layer_pieces_draw(g()); }), shot([] {}));

    // A dot the flask marked wears the mark, drawn by the label layer too, growing with its pop.
    auto* marked = make<o_dots_dot>();
    marked->color = "b";
    EXPECT_EQ(shot([&] { dots_label_layer_pieces_draw(g()); }), shot([] {}));
    marked->is_flask_effect = true;
    const std::vector<std::uint8_t> mark = shot([&] { dots_label_layer_pieces_draw(g()); });
    EXPECT_GT(extent(mark).first, 0);
    EXPECT_LE(extent(mark).first, 76);
    marked->flask_effect_scale = 1.4;
    EXPECT_GT(extent(shot([&] { dots_label_layer_pieces_draw(g()); })).first, extent(mark).first);
}

TEST_F(PiecesDrawTest, DeadPixelsAndPowderFillTheirCellUnturned) {
    if (!graphics_)
        return;
    auto* pixel = make<o_dots_dead_pixel>();
    const std::vector<std::uint8_t> upright = shot(*pixel);
    EXPECT_GT(extent(upright).first, 0);
    EXPECT_LE(extent(upright).first, 76);
    // Its own scale and angle are not its drawing's; its blend colour is.
    pixel->image_xscale = 0.5;
    pixel->image_angle = 45;
    EXPECT_EQ(shot(*pixel), upright);
    pixel->image_blend = engine::make_colour_rgb(255, 0, 0);
    EXPECT_NE(shot(*pixel), upright);
    rt.destroy(pixel);

    auto* powder = make<o_dots_powder>();
    powder->image_xscale = 0.5;
    powder->image_angle = 30;
    const std::vector<std::uint8_t> px = shot(*powder);
    const auto [w, h] = extent(px);
    EXPECT_LE(w, 76);
    EXPECT_LE(h, 76);
    // Nothing outside the cell square.
    EXPECT_EQ(lit(px, centre - 39, centre), 0);
    EXPECT_EQ(lit(px, centre + 38, centre), 0);
    powder->image_alpha = 0;
    EXPECT_EQ(extent(shot(*powder)).first, 0);
}

}  // namespace
}  // namespace tolvane
