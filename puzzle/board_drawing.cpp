#include "puzzle/board_drawing.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/log.h"
#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/free_cells.h"
#include "puzzle/level_editor_world.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/ratio_table.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

const std::array<int, 47> autotile_masks = {1,  4,   5,   16,  17,  20,  21,  64,  65,  68,  69,  80,
                                            81, 84,  85,  193, 197, 209, 213, 7,   23,  71,  87,  28,
                                            92, 29,  93,  112, 113, 116, 117, 221, 119, 199, 215, 31,
                                            95, 124, 125, 241, 245, 223, 247, 253, 127, 255, 0};

namespace {

// The shadow is blurred at just under half the view's size.
constexpr double blur_scale = 0.4966666;
constexpr double blur_step = 0.02 * blur_scale * 0.44;
constexpr int no_surface = -4;

const engine::Colour tile_tint = engine::make_colour_rgb(240, 240, 240);
const engine::Colour shadow_tint = engine::make_colour_rgb(128, 128, 128);

// Neighbour offsets in the order up, right, down, left and up-right, down-right, down-left, up-left.
constexpr std::array<std::array<int, 2>, 4> sides = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
constexpr std::array<std::array<int, 2>, 4> diagonals = {{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

bool surface_ok(const engine::Graphics& gfx, int surface) {
    return surface != no_surface && gfx.surface_exists(surface);
}

void free_surface(engine::Graphics* gfx, int& surface) {
    if (gfx && surface != no_surface && gfx->surface_exists(surface))
        gfx->surface_free(surface);
    surface = no_surface;
}

void build_tile_layer(engine::Graphics& gfx, o_dots_core& core) {
    free_surface(&gfx, core.surface_spaces);
    core.surface_spaces = gfx.surface_create(view_w, view_h);
    if (!gfx.surface_set_target(core.surface_spaces))
        return;
    gfx.draw_clear_alpha(engine::c_white, 0);
    // Coverage adds up: a filler's soft edge over a tile must not thin the tile's opacity.
    gfx.set_blend_factors_separate(engine::BlendFactor::src_alpha, engine::BlendFactor::inv_src_alpha,
                                   engine::BlendFactor::one, engine::BlendFactor::inv_src_alpha);
    const double s = distance_between_dots;
    const engine::SpriteId tiles = dots_sprite_id("s_space_new");
    const engine::SpriteId fillers = dots_sprite_id("s_space_new_corner_filler");
    const engine::SpriteId corners = dots_sprite_id("s_space_new_corners");
    // Each of the three sprites is its own texture: drawn kind by kind they make three batches, not a
    // batch a cell. The order does not change the layer: every draw is white, and the coverage each
    // adds, 1 - (1 - a)(1 - b), is the same whichever comes first.
    std::vector<TileDraw> draws = dots_autotile_tile_draws(core.grid_of_objects);
    std::stable_sort(draws.begin(), draws.end(),
                     [](const TileDraw& a, const TileDraw& b) { return a.kind < b.kind; });
    for (const TileDraw& d : draws) {
        const double cx = game_field_room_pos_x + d.x * s;
        const double cy = game_field_room_pos_y + d.y * s;
        if (d.kind == TileDraw::corner_filler) {
            const auto& o = diagonals[static_cast<size_t>(d.frame)];
            gfx.draw_sprite_ext(fillers, d.frame, cx + o[0] * s / 2, cy + o[1] * s / 2, 1, 1, 0,
                                engine::c_white, 1);
        } else {
            // Whole pixels, so that neighbouring tiles meet without a half-covered seam between them.
            const double left = std::round(cx - s / 2);
            const double top = std::round(cy - s / 2);
            gfx.draw_sprite_stretched_ext(d.kind == TileDraw::tile ? tiles : corners, d.frame, left, top,
                                          std::round(cx + s / 2) - left, std::round(cy + s / 2) - top,
                                          engine::c_white, 1);
        }
    }
    gfx.set_blend_mode(engine::BlendMode::normal);
    gfx.surface_reset_target();
}

void build_shadow(engine::Graphics& gfx, o_dots_core& core) {
    free_surface(&gfx, core.blur_surface_pass_1);
    free_surface(&gfx, core.blur_surface_pass_2);
    const int w = static_cast<int>(view_w * blur_scale);
    const int h = static_cast<int>(view_h * blur_scale);
    core.blur_surface_pass_1 = gfx.surface_create(w, h);
    core.blur_surface_pass_2 = gfx.surface_create(w, h);
    const engine::ShaderId blur = gfx.shader_find("glsl_blur");
    const int offset = gfx.shader_get_uniform(blur, "u_OffsetFactor");
    gfx.shader_set(blur);
    if (gfx.surface_set_target(core.blur_surface_pass_2)) {
        gfx.draw_clear_alpha(engine::c_black, 0);
        gfx.shader_set_uniform_f(offset, 0.0F, static_cast<float>(blur_step * w / h), 0.0F);
        gfx.draw_surface_stretched_ext(core.surface_spaces, 0, 0, w, h, shadow_tint, 1);
        gfx.surface_reset_target();
    }
    if (gfx.surface_set_target(core.blur_surface_pass_1)) {
        gfx.draw_clear_alpha(engine::c_black, 0);
        gfx.shader_set_uniform_f(offset, static_cast<float>(blur_step), 0.0F, 0.0F);
        gfx.draw_surface(core.blur_surface_pass_2, 0, 0);
        gfx.surface_reset_target();
    }
    gfx.shader_reset();
}

// The tile layer and the shadow, each built when missing (at the board's first frame, or after the
// surfaces were lost). A build leaves normal blending behind it.
void build_missing_layers(engine::Graphics& gfx, o_dots_core& core) {
    // Linear filtering, the game's own, for the builds as for the drawing: a rebuild after a lost
    // surface must give the same layers as the first build. It stays on for the rest of the frame.
    gfx.set_texture_filter(true);
    const bool tiles_lost = !surface_ok(gfx, core.surface_spaces);
    if (tiles_lost)
        build_tile_layer(gfx, core);
    if (tiles_lost || !surface_ok(gfx, core.blur_surface_pass_1) || !surface_ok(gfx, core.blur_surface_pass_2))
        build_shadow(gfx, core);
}

// ---- the pieces the board draws: spawners, charge bombs, portals and fires ---------------------------

int dot_colour(const std::string& key) {
    const auto it = dots_colors.find(key);
    return it == dots_colors.end() ? 0xFFFFFF : it->second;
}

// A charge bomb darkens to black as it collapses.
int darkened(int colour, double blackness) {
    const double keep = 1 - std::clamp(blackness, 0.0, 1.0);
    const auto channel = [&](int shift) {
        return static_cast<int>(((colour >> shift) & 0xFF) * keep) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A piece's sprite frame at its position, its art (drawn for a whole cell) scaled to the cell.
void draw_at_cell(engine::Graphics& gfx, engine::SpriteId sprite, int frame, const engine::Instance& piece,
                  double angle, int colour, double alpha) {
    if (!gfx.sprite_exists(sprite))
        return;
    const double scale = distance_between_dots / std::max(gfx.sprite_get_width(sprite), 1);
    gfx.draw_sprite_ext(sprite, frame, piece.x, piece.y, scale * piece.image_xscale,
                        scale * piece.image_yscale, angle, static_cast<engine::Colour>(colour), alpha);
}

double portal_angle(const o_dots_portal& portal) {
    return portal.is_in ? 0 : 180;
}

template <class T>
std::vector<const T*> shown() {
    std::vector<const T*> pieces;
    for (const T* p : engine::runtime().all<T>())
        if (p->visible)
            pieces.push_back(p);
    return pieces;
}

// The pieces the board draws for them, gathered once a frame.
struct BoardPieces {
    std::vector<const o_dots_fire_spawner*> spawners = shown<o_dots_fire_spawner>();
    std::vector<const o_dots_charge_bomb*> bombs = shown<o_dots_charge_bomb>();
    std::vector<const o_dots_portal*> portals = shown<o_dots_portal>();
    std::vector<const o_dots_fire_2*> fires = shown<o_dots_fire_2>();
    bool empty() const { return spawners.empty() && bombs.empty() && portals.empty() && fires.empty(); }
};

// Steps 6 and 7: the bases under the flow.
void draw_bases(engine::Graphics& gfx, const BoardPieces& pieces) {
    const engine::SpriteId spawner_base = dots_sprite_id("s_fire_spawner_1");
    for (const o_dots_fire_spawner* spawner : pieces.spawners)
        draw_at_cell(gfx, spawner_base, 0, *spawner, spawner->image_angle, 0xFFFFFF, spawner->image_alpha);
    const engine::SpriteId bomb = dots_sprite_id(dots_get_sprite(19));
    for (const o_dots_charge_bomb* b : pieces.bombs)
        draw_at_cell(gfx, bomb, 0, *b, b->image_angle, darkened(0xFFFFFF, b->blackness), b->image_alpha);
}

// Step 8: each family's base frame with its flow texture scrolled inside.
class FlowLayer {
  public:
    explicit FlowLayer(engine::Graphics& gfx) : gfx_(gfx) {
        shader_ = gfx.shader_find("glsl_texture_scroll");
        base_uvs_ = gfx.shader_get_uniform(shader_, "u_vBaseUVS");
        shift_ = gfx.shader_get_uniform(shader_, "u_vTextureShift");
        size_ = gfx.shader_get_uniform(shader_, "u_vTextureSize");
        stage_ = gfx.shader_get_sampler_index(shader_, "u_sVirusTexture");
        gfx.shader_set(shader_);
        gfx.texture_set_stage_filter(stage_, true);
    }
    ~FlowLayer() {
        gfx_.shader_reset();
        gfx_.texture_set_stage(stage_, {});
    }
    FlowLayer(const FlowLayer&) = delete;
    FlowLayer& operator=(const FlowLayer&) = delete;

    // The family's flow texture, base frame and strength, for the pieces drawn next.
    void family(const std::string& flow, const std::string& base, int frame, double strength) {
        const engine::SpriteId texture = dots_sprite_id(flow);
        base_ = dots_sprite_id(base);
        frame_ = frame;
        gfx_.texture_set_stage(stage_, gfx_.sprite_get_texture(texture, 0));
        const engine::FrameUvs f = gfx_.sprite_get_uvs(texture, 0);
        gfx_.shader_set_uniform_f(size_, f[2], f[3], static_cast<float>(strength));
        const engine::FrameUvs b = gfx_.sprite_get_uvs(base_, frame);
        gfx_.shader_set_uniform_f(base_uvs_, b[0], b[1], b[2], b[3]);
    }
    // One piece of the family: its base frame with the flow moved by the shift.
    void piece(const engine::Instance& p, double shift_x, double shift_y, double angle, int colour) {
        // The texture repeats every whole shift: send only the fraction, which keeps its precision in
        // the shader however far the phase has grown.
        const auto wrapped = [](double v) { return static_cast<float>(v - std::floor(v)); };
        const std::array<float, 2> shift = {wrapped(shift_x), wrapped(shift_y)};
        // A uniform goes to the shader at once, so each change ends the batch: pieces sharing a shift
        // (fires, spawners, charge bombs, portals of one column and way) are drawn in one batch.
        if (shift != sent_shift_) {
            gfx_.shader_set_uniform_f(shift_, shift[0], shift[1]);
            sent_shift_ = shift;
        }
        draw_at_cell(gfx_, base_, frame_, p, angle, colour, p.image_alpha);
    }

  private:
    engine::Graphics& gfx_;
    engine::ShaderId shader_ = engine::no_asset;
    int base_uvs_ = -1, shift_ = -1, size_ = -1, stage_ = -1;
    engine::SpriteId base_ = engine::no_asset;
    int frame_ = 0;
    std::array<float, 2> sent_shift_ = {-1, -1};  // no shift is negative
};

void draw_flow(engine::Graphics& gfx, const BoardPieces& pieces, double P) {
    FlowLayer layer(gfx);
    if (!pieces.portals.empty()) {
        layer.family("s_flow_portal", dots_get_sprite(5), 1, 1);
        for (const o_dots_portal* p : pieces.portals)
            layer.piece(*p, p->x / view_w, p->is_in ? -P : P, portal_angle(*p), p->image_blend);
    }
    if (!pieces.fires.empty()) {
        layer.family("s_flow_virus", dots_get_sprite(1), 0, 0.6);
        for (const o_dots_fire_2* f : pieces.fires)
            layer.piece(*f, 0, -P, 0, 0xFFFFFF);
    }
    if (!pieces.spawners.empty()) {
        layer.family("s_flow_virus", dots_get_sprite(20), 1, 0.6);
        for (const o_dots_fire_spawner* s : pieces.spawners)
            layer.piece(*s, 0, -P, 0, 0xFFFFFF);
    }
    if (!pieces.bombs.empty()) {
        layer.family("s_flow_charge_bomb", dots_get_sprite(19), 1, 0.3);
        for (const o_dots_charge_bomb* b : pieces.bombs)
            layer.piece(*b, 0, -P / 2, 0, darkened(dot_colour(b->color), b->blackness));
    }
}

// Steps 9 and 10: the portals' rims over their flow, and the charge bombs' glow added in their colour.
void draw_rims_and_glow(engine::Graphics& gfx, const BoardPieces& pieces) {
    const engine::SpriteId rim = dots_sprite_id("s_portal_1");
    for (const o_dots_portal* p : pieces.portals)
        draw_at_cell(gfx, rim, 0, *p, portal_angle(*p), p->image_blend, p->image_alpha);
    if (pieces.bombs.empty())
        return;
    gfx.set_blend_mode(engine::BlendMode::add);
    const engine::SpriteId bomb = dots_sprite_id(dots_get_sprite(19));
    for (const o_dots_charge_bomb* b : pieces.bombs)
        draw_at_cell(gfx, bomb, 2, *b, b->image_angle, darkened(dot_colour(b->color), b->blackness),
                     b->image_alpha / 2);
    gfx.set_blend_mode(engine::BlendMode::normal);
}

// Step 11: the free cells and the spawn values they give, while D is held in debug mode.
void draw_debug_overlay(engine::Graphics& gfx) {
    if (!debug_is_debug_mode)
        return;
    const engine::Input* in = engine::Current<engine::Input>::find();
    if (!in || !in->key_held(SDLK_d))
        return;
    gfx.draw_set_font(gfx.font_find("f_mono"));
    gfx.draw_set_colour(engine::c_grey);
    gfx.draw_set_alpha(1);
    const double free = dots_level_request_number_of_free_cells();
    gfx.draw_text(100, 140, number_to_text(free));
    double y = 160;
    const auto line = [&](const std::string& name) {
        gfx.draw_text(100, y, number_to_text(dots_flexible_ratio_get_value(name, free)));
        y += 20;
    };
    line("link_ratio");
    line("square_ratio");
    for (const std::string& key : colour_keys)
        line(key);
}

}  // namespace

void dots_autotile_init(o_dots_core& core) {
    core.surface_spaces = no_surface;
    core.blur_surface_pass_1 = no_surface;
    core.blur_surface_pass_2 = no_surface;
    core.list_of_autotile_masks.assign(autotile_masks.begin(), autotile_masks.end());
}

void dots_autotile_free(o_dots_core& core) {
    engine::Graphics* gfx = engine::Graphics::find();
    free_surface(gfx, core.surface_spaces);
    free_surface(gfx, core.blur_surface_pass_1);
    free_surface(gfx, core.blur_surface_pass_2);
    core.list_of_autotile_masks.clear();
}

int dots_autotile_normalise(int mask) {
    int out = mask & 0xFF;
    for (int k = 1; k < 8; k += 2) {
        const bool before = (mask >> (k - 1)) & 1;
        const bool after = (mask >> ((k + 1) % 8)) & 1;
        if (!(before && after))
            out &= ~(1 << k);
    }
    return out;
}

int dots_autotile_get_image_index(std::span<const int> neighbor_mask) {
    game_assert(neighbor_mask.size() == 8, "length of neighbor_mask less than 8");
    int sum = 0;
    for (size_t i = 0; i < 8; ++i)
        sum += (neighbor_mask[i] != 0 ? 1 : 0) << i;
    const int value = dots_autotile_normalise(255 - sum);
    for (size_t i = 0; i < autotile_masks.size(); ++i)
        if (autotile_masks[i] == value)
            return static_cast<int>(i);
    // Every normalised mask is in the list: this is a programmer's check only.
    game_assert_fail("Uncorrect value in list_of_autotile_masks! \n" + std::to_string(value) + " " +
                     std::to_string(sum));
}

bool dots_autotile_is_tile(const BoardGrid& grid, int x, int y) {
    const board_cell* cell = grid_cell(grid, x, y);
    if (!cell)
        return false;
    return !cell->o || cell->o->t != piece::space;
}

int dots_autotile_side_mask(const BoardGrid& grid, int x, int y) {
    int mask = 0;
    for (size_t i = 0; i < sides.size(); ++i)
        if (dots_autotile_is_tile(grid, x + sides[i][0], y + sides[i][1]))
            mask |= 1 << i;
    return mask;
}

std::vector<TileDraw> dots_autotile_tile_draws(const BoardGrid& grid) {
    std::vector<TileDraw> draws;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) {
            const int mask = dots_autotile_side_mask(grid, x, y);
            if (dots_autotile_is_tile(grid, x, y)) {
                draws.push_back({TileDraw::tile, mask, x, y});
                for (size_t k = 0; k < diagonals.size(); ++k)
                    if (dots_autotile_is_tile(grid, x + diagonals[k][0], y + diagonals[k][1]))
                        draws.push_back({TileDraw::corner_filler, static_cast<int>(k), x, y});
                continue;
            }
            for (int i = 0; i < 4; ++i)
                if ((mask >> i & 1) && (mask >> ((i + 1) % 4) & 1))
                    draws.push_back({TileDraw::space_corner, i, x, y});
        }
    return draws;
}

void dots_autotile_draw_tiles(o_dots_core& core) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    build_missing_layers(*gfx, core);
    gfx->draw_surface_ext(core.surface_spaces, 0, 0, 1, 1, 0, tile_tint, 1);
    gfx->draw_surface_stretched_ext(core.blur_surface_pass_1, 0, 0, view_w, view_h, engine::c_white, 0.35);
}

std::string dots_board_gui_text(const o_dots_core& core) {
    const engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    const int stage = core.current_gameflow_stage;
    const bool known = stage >= 0 && stage < static_cast<int>(core.gameflow_stage_string.size()) &&
                       core.gameflow_stage_string[static_cast<size_t>(stage)];
    return "\n" + std::to_string(tweener ? tweener->count_playing() : 0) + "\n" +
           number_to_text(core.booster_scale[2]) +
           "\nStage: " + (known ? core.gameflow_stage_string[static_cast<size_t>(stage)] : "");
}

void dots_board_draw_gui(const o_dots_core& core) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || engine::device_os_type() != engine::OsType::macos)
        return;
    gfx->draw_set_alpha(1);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_bold_mid"));
    gfx->draw_set_colour(engine::make_colour_rgb(128, 0, 0));
    gfx->draw_text(10, 10, dots_board_gui_text(core));
}

int dots_board_backdrop_colour() {
    const LevelEditorWorld& editor = level_editor_world();
    const int grey = editor.exists() && editor.gray_mode() ? 166 : 240;
    return static_cast<int>(engine::make_colour_rgb(grey, grey, grey));
}

void dots_board_draw(o_dots_core& core) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // Built first: a build inside the front-to-back blending below would leave it normal, and the
    // backdrop would then cover the tiles on the frame that built them.
    build_missing_layers(*gfx, core);
    // Front to back: each layer adds itself only where the earlier ones left the frame clear.
    gfx->draw_clear_alpha(engine::c_black, 0);
    gfx->set_blend_factors(engine::BlendFactor::src_alpha_saturate, engine::BlendFactor::one);
    dots_autotile_draw_tiles(core);
    gfx->draw_set_colour(static_cast<engine::Colour>(dots_board_backdrop_colour()));
    gfx->draw_set_alpha(1);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    gfx->set_blend_mode(engine::BlendMode::normal);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_font(gfx->font_find("f_sf_ui_text_bold_mid"));
    const BoardPieces pieces;
    draw_bases(*gfx, pieces);
    core.texture_scroll_progress += 0.01;
    if (!pieces.empty()) {
        draw_flow(*gfx, pieces, core.texture_scroll_progress);
        draw_rims_and_glow(*gfx, pieces);
    }
    draw_debug_overlay(*gfx);
}

}  // namespace tolvane
