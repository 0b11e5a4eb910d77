/*
 * Paints board cells as flat pictures, straight from their records and without any piece
 * instances. dots_level_draw sets up a CellPainter for one square, then draws the frame, the
 * object and the overlays on top of it, in that order. The preview functions run it over a whole
 * grid with a surface as the drawing target and turn the result into a sprite. The helpers change
 * the shared colour, alpha, font and alignment freely; dots_level_draw puts the colour back and
 * resets alpha and alignment at its end.
 */
#include "puzzle/schematic.h"

#include <algorithm>
#include <cmath>

#include "core/draw/draw_helpers.h"
#include "core/log.h"
#include "puzzle/colours.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

engine::Colour colour_of(const std::optional<std::string>& key) {
    // The qualified name matters: a plain colour_of would find this function first, turn the
    // string into an optional again and recurse without end. A record without a colour gives
    // white, which leaves a sprite untinted.
    return key ? static_cast<engine::Colour>(tolvane::colour_of(*key)) : engine::c_white;
}

// Gives a colour's position for use as a frame number; a missing colour and a negative index both
// become 0.
int colour_place(const std::optional<std::string>& key) {
    return key ? std::max(dots_color_index(*key), 0) : 0;
}

std::string number_text(double v) {
    return number_to_text(v);
}

// One cell's square in drawing coordinates. It keeps a reference to the drawing layer, so it must
// not outlive it; dots_level_draw makes one per call on the stack.
struct CellPainter {
    engine::Graphics& gfx;
    double left, top, size;

    double cx() const { return left + size / 2; }
    double cy() const { return top + size / 2; }

    // A frame of a named sprite stretched over the square (inset on every side), clamped into its frames.
    void sprite(const std::string& name, double frame, engine::Colour colour = engine::c_white,
                double alpha = 1, double inset = 0) {
        const engine::SpriteId s = dots_sprite_id(name);
        if (!gfx.sprite_exists(s))
            return;
        // The inset comes off both sides: a square of 40 with inset 5 leaves a picture of 30.
        // Clamping the frame keeps odd record values drawable, so with 4 frames a frame of 6 shows
        // the last one and -1 the first.
        gfx.draw_sprite_stretched_ext(s, dots_sprite_frame(frame, gfx.sprite_get_number(s)), left + inset,
                                      top + inset, size - 2 * inset, size - 2 * inset, colour, alpha);
    }
    void fill(engine::Colour colour, double alpha) {
        gfx.draw_set_colour(colour);
        gfx.draw_set_alpha(alpha);
        // The far edge is one less than the size, so a square of 40 at 0 ends at 39 and its
        // neighbour starts at 40. Without it, translucent fills would overlap along the shared
        // edge.
        gfx.draw_rectangle(left, top, left + size - 1, top + size - 1, false);
        gfx.draw_set_alpha(1);
    }
    // The board's interface font; without one set, nothing would be written.
    void set_font() { gfx.draw_set_font(gfx.font_find("f_work_sans")); }
    void text(const std::string& words, double y_shift = 0, engine::Colour colour = engine::c_white,
              double alpha = 1) {
        set_font();
        gfx.draw_set_halign(engine::HAlign::centre);
        gfx.draw_set_valign(engine::VAlign::middle);
        gfx.draw_set_colour(colour);
        gfx.draw_set_alpha(alpha);
        gfx.draw_text(cx(), cy() + y_shift, words);
        gfx.draw_set_alpha(1);
    }
    // White on eight black copies, as the pieces' numbers; the copies in the text's own font.
    void outlined(const std::string& words, double y_shift = 0) {
        set_font();
        draw_label_outlined(gfx, cx(), cy() + y_shift, words);
    }

    // The two random kinds use fixed frames of s_dot because they have no colour to show yet;
    // other dots use the sprite chosen in the settings table, tinted.
    void dot(const ObjectRecord& o) {
        if (o.c == "rnd")
            sprite("s_dot", 0);
        else if (o.c == "rnd_per_turn")
            sprite("s_dot", 1);
        else
            sprite(dots_get_sprite(1), 0, colour_of(o.c));
    }
    // The frame counts up as h counts down: 3 gives frame 0, 1 gives frame 2, and a record without
    // h is drawn as 3.
    void bomb(const ObjectRecord& o) { sprite(dots_get_sprite(6), 3 - o.h_or(3)); }
    // The coloured dot goes first, so that the untinted key lies on top of it.
    void key(const ObjectRecord& o) {
        sprite(dots_get_sprite(1), 0, colour_of(o.c));
        sprite(dots_get_sprite(31), 0);
    }
};

// Chooses the picture by piece type, with fallback values for fields the record leaves out. A type
// without a case draws nothing, so its cell shows just the frame and any overlays.
void draw_object(CellPainter& p, const ObjectRecord& o, double radius, bool is_draw_text, double frame) {
    const auto number = [&](double v) {
        if (is_draw_text)
            p.text(number_text(v));
    };
    switch (o.t) {
        case piece::dot:
            p.dot(o);
            break;
        case piece::space:
            p.fill(engine::make_colour_rgb(128, 128, 128), 1);
            break;
        case piece::bomb:
            p.bomb(o);
            break;
        case piece::armour_block:
            p.sprite(dots_get_sprite(7), o.h_or(1) - 1);
            break;
        case piece::link:
            p.sprite(dots_get_sprite(8), 0);
            break;
        case piece::goal_dot:
            p.sprite(dots_get_sprite(9), 0);
            break;
        case piece::colour_block:
            // Just two frames are used, the first for h of 1 and the second for anything higher;
            // at h = 5 the frame is 1 and the number tells the rest.
            p.sprite(dots_get_sprite(10), std::min(o.h_or(1) - 1, 1.0),
                     o.c == "any" ? engine::make_colour_rgb(245, 230, 212) : colour_of(o.c));
            number(o.h_or(1));
            break;
        case piece::turn_block:
            p.fill(engine::make_colour_rgb(0, 128, 128), 1);
            number(o.trn.value_or(1));
            break;
        case piece::fire:
            // The board draws fire as a dot with its flow; the preview has no flow, so a flame.
            p.sprite("s_fire", 0);
            break;
        case piece::stone:
            p.sprite("s_stone", 0);
            number(o.h_or(1));
            break;
        case piece::gravity_box:
            // The content is drawn first and the box over it at alpha 0.8, so the held piece shows
            // through. Held types not listed here leave the box looking empty.
            if (o.ob) {
                const ObjectRecord& held = *o.ob;
                if (held.t == piece::dot)
                    p.dot(held);
                else if (held.t == piece::stone) {
                    p.sprite("s_stone", held.h_or(1) - 1);
                    number(held.h_or(1));
                } else if (held.t == piece::bomb)
                    p.bomb(held);
                else if (held.t == piece::goal_dot)
                    p.sprite(dots_get_sprite(9), 0);
                else if (held.t == piece::key)
                    p.key(held);
            }
            p.sprite("s_gravity_box_clean", o.h_or(1) - 1, engine::c_white, 0.8);
            break;
        case piece::twin_block:
            p.sprite("s_twin_block", colour_place(o.c));
            // The sheet holds the second colour's half six frames after the first: colours at
            // places 2 and 4 draw frames 2 and 10. A seventh colour place would run into the
            // second half.
            p.sprite("s_twin_block", 6 + colour_place(o.c2));
            break;
        case piece::black_fire: {
            // The radius swings between 0.6 and 0.8 of the given one, so 12 to 16 for a radius of
            // 20, once in about 126 frames. With frame left at 0 the sine is 0 and the disc stays
            // at 0.7.
            const double r = 0.7 * radius + 0.1 * radius * std::sin(frame / 20);
            p.gfx.draw_circle_colour(p.cx(), p.cy(), r, engine::make_colour_rgb(255, 160, 64),
                                     engine::c_black, false);
            break;
        }
        case piece::charge_bomb:
            p.sprite("s_charge_bomb", 0);
            p.sprite("s_charge_bomb", 1, colour_of(o.c));
            number(o.h_or(20));
            break;
        case piece::fire_spawner:
            p.sprite(dots_get_sprite(20), 0);
            break;
        case piece::black_fire_spawner:
            p.sprite("s_black_fire_spawner", 0);
            break;
        case piece::pacman:
            p.sprite(dots_get_sprite(22), 0, colour_of(o.c));
            p.outlined(number_text(o.h_or(1)));  // always, also with the numbers off
            break;
        case piece::flask:
            p.sprite(dots_get_sprite(25), 0);
            if (is_draw_text) {
                p.outlined(number_text(o.n_or(1)));
                // The second number sits half a cell lower, on the bottom edge, so that it doesn't
                // cover the first.
                p.outlined(number_text(o.h_or(0)), p.size / 2);
            }
            break;
        case piece::bin:
            p.sprite("s_bin", 0);
            if (is_draw_text)
                p.outlined(number_text(o.n_or(1)));
            break;
        case piece::countdown:
            p.sprite(dots_get_sprite(29), 0);
            if (is_draw_text) {
                p.outlined(number_text(o.n_or(3)), -p.size / 3);
                p.outlined(number_text(o.h_or(5)));
            }
            break;
        case piece::key:
            p.key(o);
            break;
        default:
            break;
    }
}

// Overlays lie over a piece already drawn, which is why the ice fill and the lock are translucent
// and the chain is inset by 5.
void draw_overlay(CellPainter& p, const SpecialRecord& s, bool is_draw_text) {
    switch (s.t) {
        case piece::ice_block:
            p.fill(engine::make_colour_rgb(0, 255, 255), 0.2);
            if (is_draw_text)
                p.text(number_text(s.h_or(1)), 0, engine::make_colour_rgb(0, 0, 255), 0.7);
            break;
        case piece::portal: {
            const engine::SpriteId sprite = dots_sprite_id(dots_get_sprite(5));
            // Drawn scaled instead of stretched because it must turn: a record without p_t, or
            // with it false, is rotated by half a circle. The factor takes 128 as full size, so a
            // cell of 64 draws at 0.5.
            if (p.gfx.sprite_exists(sprite))
                p.gfx.draw_sprite_ext(sprite, 0, p.cx(), p.cy(), p.size / 128, p.size / 128,
                                      s.p_t.value_or(false) ? 0 : 180, engine::c_white, 1);
            if (is_draw_text)
                p.text(number_text(s.n_or(0)), 0, engine::c_black);
            break;
        }
        case piece::chain:
            p.sprite("s_chain", s.h_or(1) - 1, engine::c_white, 1, 5);
            break;
        case piece::dead_pixel:
            p.sprite(dots_get_sprite(16), 0);
            break;
        case piece::powder:
            p.sprite(dots_get_sprite(23), 0);
            break;
        case piece::gate:
            // An h of 0 selects the second frame; any other value, or none, selects the first.
            p.sprite(dots_get_sprite(24), s.h_or(1) != 0 ? 0 : 1);
            if (is_draw_text)
                p.text(number_text(s.n_or(0)), 0, engine::c_black);
            break;
        case piece::lock:
            p.sprite(dots_get_sprite(30), 0, engine::c_white, 0.8);
            break;
        default:
            break;
    }
}

}  // namespace

void dots_level_draw(const BoardGrid& grid, int X, int Y, double shift_x, double shift_y, double size,
                     double radius, bool is_draw_text, double frame) {
    engine::Graphics* gfx = engine::Graphics::find();
    const board_cell* cell = grid_cell(grid, X, Y);
    if (!gfx || !cell)
        return;
    // Column and row are multiplied by the side here, so callers pass the shift of the whole grid,
    // not of the cell.
    CellPainter p{*gfx, shift_x + X * size, shift_y + Y * size, size};
    const engine::Colour previous_colour = gfx->draw_get_colour();
    gfx->draw_set_colour(engine::make_colour_rgb(128, 128, 128));
    gfx->draw_set_alpha(1);
    gfx->draw_rectangle(p.left, p.top, p.left + size - 1, p.top + size - 1, true);
    if (cell->o)
        draw_object(p, *cell->o, radius, is_draw_text, frame);
    gfx->draw_set_alpha(1);
    // The overlays come in the order of the cell's container, and that order decides which one
    // covers another when a cell has several.
    for (const auto& [type, s] : cell->s)
        draw_overlay(p, s, is_draw_text);
    gfx->draw_set_alpha(1);
    // Text drawing leaves centred alignment behind, so it goes back to left and top for whatever
    // is drawn next. Alpha ends at 1 whatever it was before the call.
    gfx->draw_set_colour(previous_colour);
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
}

// The longer side of the board sets the cell: a width of 200 and a board of 8 by 10 give 200 / 10
// - 1 = 19.
double dots_level_preview_cell_side(double preview_w, int width, int height) {
    return preview_w / std::max(width, height) - 1;
}

// Centres the columns: in the same example 8 cells of 19 take 152 of the 200, which leaves 24 on
// each side.
double dots_level_preview_shift_x(double preview_w, int width, int height) {
    return (preview_w - width * dots_level_preview_cell_side(preview_w, width, height)) / 2;
}

engine::SpriteId dots_level_generate_preview(const Value& save_map, engine::SurfaceId surface, int preview_w,
                                             int preview_h) {
    LevelFault fault;
    // The value is turned back into text so that it passes through the level parser and meets the
    // same checks as a level file.
    const std::optional<LevelFile> level = dots_level_parse(save_map.dump(), &fault);
    if (!level)
        log_error("level preview of a save that does not load", fault.fault, fault.cell_index);
    // The pointer leads into the local level, which stays alive until the call returns. A null
    // grid still produces a sprite, just a blank one.
    return dots_level_generate_preview(level ? &level->grid : nullptr, surface, preview_w, preview_h);
}

engine::SpriteId dots_level_generate_preview(const BoardGrid* grid, engine::SurfaceId surface, int preview_w,
                                             int preview_h) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx || !gfx->surface_exists(surface))
        return engine::no_asset;
    // One missing size replaces both, so a width given without a height is dropped as well.
    if (preview_w <= 0 || preview_h <= 0) {
        preview_w = gfx->surface_get_width(surface);
        preview_h = gfx->surface_get_height(surface);
    }
    // Keeps the copied area inside the surface: asking 300 by 100 of a 256 by 256 surface gives
    // 256 by 100.
    preview_w = std::min(preview_w, gfx->surface_get_width(surface));
    preview_h = std::min(preview_h, gfx->surface_get_height(surface));
    gfx->surface_set_target(surface);
    // Clears to fully transparent, so nothing from an earlier use of the surface remains and the
    // gaps around the board stay see-through.
    gfx->draw_clear_alpha(engine::c_black, 0);
    if (grid) {
        const double side = dots_level_preview_cell_side(preview_w, grid->width(), grid->height());
        const double shift_x = dots_level_preview_shift_x(preview_w, grid->width(), grid->height());
        // Rows start at 0 with no vertical centring. The numbers are off and frame keeps its
        // default, so the same grid and size give the same still picture.
        for (int x = 0; x < grid->width(); ++x)
            for (int y = 0; y < grid->height(); ++y)
                dots_level_draw(*grid, x, y, shift_x, 0, side, side / 2, false);
    }
    // The target is released before the surface is read into a sprite; each path that sets the
    // target must reach this reset, or later drawing would land on the surface.
    gfx->surface_reset_target();
    return gfx->sprite_create_from_surface(surface, 0, 0, preview_w, preview_h, 0, 0);
}

}  // namespace tolvane
