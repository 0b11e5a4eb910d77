// What the editor draws: its background, the title, the palette's scroll indicator, the board, the
// arrow pairs and the picture of the chosen entry with its values.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/draw/draw_helpers.h"
#include "core/draw/gfx_bridge.h"
#include "core/globals.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_start.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/schematic.h"
#include "puzzle/sprite_settings.h"
#include "shell/debug_widgets.h"
#include "tools/level_editor/level_editor.h"
#include "tools/level_editor/save_manager.h"

namespace tolvane {
namespace {

// The normal background, and also the band painted behind a result line that stands over the
// conditions list.
constexpr engine::Colour near_white = engine::make_colour_rgb(245, 245, 245);
constexpr engine::Colour gray_background = engine::make_colour_rgb(170, 170, 170);
constexpr engine::Colour light_grey = engine::make_colour_rgb(200, 200, 200);
constexpr engine::Colour teal = engine::make_colour_rgb(0, 128, 128);
// The tint of a colour block whose second value is "any", a value compared for before colour_of is
// asked.
constexpr engine::Colour any_colour = engine::make_colour_rgb(245, 230, 212);

// A palette value's colour and its place in the colour table; white and 0 for anything but a key.
engine::Colour colour_of(const Value& key) {
    // The tolvane:: qualifier is needed: unqualified lookup would stop at this function in the
    // anonymous namespace and not reach the one taking a string.
    return key.is_string() ? static_cast<engine::Colour>(tolvane::colour_of(key.get<std::string>()))
                           : engine::c_white;
}

int colour_place(const Value& key) {
    // A negative index from the table is raised to 0, so the result can be added to a frame
    // number, as the twin block does.
    return key.is_string() ? std::max(dots_color_index(key.get<std::string>()), 0) : 0;
}

double number_of(const Value& v) {
    // Booleans count as 1 or 0, and values that are neither boolean nor number, such as strings,
    // count as 0. The frame arithmetic below can therefore take either property without checking
    // its kind first.
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    return v.is_number() ? v.get<double>() : 0;
}

std::string text_of(const Value& v) {
    // A boolean is written as a digit, so a switch-like property reads like the other numbers on
    // the picture.
    if (v.is_boolean())
        return v.get<bool>() ? "1" : "0";
    return value_to_text(v);
}

// Stretches the sprite to the 80 x 80 picture box whatever its own size. Callers pass frames
// worked out from property values, which may be negative (a value of 0 gives 0 - 1 = -1), so
// dots_sprite_frame gets the sprite's frame count as well and settles which frame is drawn.
void sprite(engine::Graphics& gfx, const std::string& name, double frame, double x, double y,
            engine::Colour tint = engine::c_white) {
    const engine::SpriteId s = dots_sprite_id(name);
    gfx.draw_sprite_stretched_ext(s, dots_sprite_frame(frame, gfx.sprite_get_number(s)), x, y, 80, 80, tint, 1);
}

void square(engine::Graphics& gfx, double x, double y, engine::Colour colour, double alpha) {
    gfx.draw_set_alpha(alpha);
    gfx.draw_set_colour(colour);
    gfx.draw_rectangle(x, y, x + 80, y + 80, false);
    // The alpha is drawing state that outlives this call, so it goes back to 1; text drawn over a
    // half-transparent square would otherwise inherit its 0.5.
    gfx.draw_set_alpha(1);
}

// Puts the middle of the text at (x, y), in whatever font is current; level_editor_draw_entry
// selects it before the first call.
void centred(engine::Graphics& gfx, double x, double y, const std::string& text, engine::Colour colour) {
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_set_colour(colour);
    gfx.draw_text(x, y, text);
    // Both alignments must be restored. The title and the result line in on_draw set only the
    // horizontal one and count on text hanging from its top.
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

void outlined(engine::Graphics& gfx, double x, double y, const std::string& text) {
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(engine::VAlign::middle);
    gfx.draw_set_colour(engine::c_white);
    // The fill colour comes from the draw colour set just above, while the black passed here is
    // for the outline, 2 wide.
    draw_text_outline(x, y, text, 2, engine::c_black, 8);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

}  // namespace

void o_dots_level_editor::draw_chosen_entry(double x, double y) const {
    level_editor_draw_entry(choice, x, y);
}

// Each case paints from back to front, the sprite or square first and the values over it, so the
// order of calls inside a case matters. What the two properties mean depends on the type: a colour
// key, a count or a flag. Without a Graphics nothing is drawn. The font chosen here stays selected
// afterwards.
void level_editor_draw_entry(const PaletteChoice& choice, double x, double y) {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const Value& first = choice.property_value;
    const Value& second = choice.property_two_value;
    const int type = choice.chosen_object;
    // Looked up by type. Cases that name a sprite in quotes don't use this name and keep their
    // picture whatever the lookup gives.
    const std::string own = dots_get_sprite(type);
    const double cx = x + 40;
    const double cy = y + 40;
    gfx->draw_set_font(gfx_font_find(debug_widget_font));
    switch (type) {
        case 0:
            square(*gfx, x, y, engine::c_grey, 0.5);
            break;
        case piece::space:
            square(*gfx, x, y, engine::c_grey, 1);
            break;
        case piece::dot:
            // The two random kinds are strings as well, so they must be caught before colour_of,
            // which would look them up as colour keys. They get frames 0 and 1 of "s_dot" with no
            // tint.
            if (first == "rnd")
                sprite(*gfx, "s_dot", 0, x, y);
            else if (first == "rnd_per_turn")
                sprite(*gfx, "s_dot", 1, x, y);
            else
                sprite(*gfx, own, 0, x, y, colour_of(first));
            break;
        case piece::stone:
            sprite(*gfx, "s_stone", 0, x, y);
            centred(*gfx, cx, cy, text_of(first), engine::c_white);
            break;
        case piece::bomb:
            // The frame runs against the value: 3 gives frame 0, 2 gives frame 1 and 1 gives frame
            // 2.
            sprite(*gfx, own, 3 - number_of(first), x, y);
            break;
        case piece::charge_bomb:
            sprite(*gfx, "s_charge_bomb", 0, x, y);
            // Frame 1 goes over the untinted frame 0, so the colour touches just this layer and
            // the base keeps its own look.
            sprite(*gfx, "s_charge_bomb", 1, x, y, colour_of(first));
            centred(*gfx, cx, cy, text_of(second), engine::c_white);
            break;
        case piece::chain:
            // Values count from 1 and frames from 0, so a value of 1 shows frame 0.
            sprite(*gfx, "s_chain", number_of(first) - 1, x, y);
            break;
        case piece::gate:
            // The second property acts as a flag: nonzero or true picks frame 0, zero or false
            // picks frame 1.
            sprite(*gfx, own, number_of(second) != 0 ? 0 : 1, x, y);
            centred(*gfx, cx, cy, text_of(first), engine::c_black);
            break;
        case piece::twin_block:
            sprite(*gfx, "s_twin_block", colour_place(first), x, y);
            // The two halves are separate frames of one sprite. The second half's frames start at
            // 6, so places 2 and 4 in the colour table draw frames 2 and 10.
            sprite(*gfx, "s_twin_block", 6 + colour_place(second), x, y);
            break;
        case piece::armour_block:
            // Two looks cover all higher values: 1 gives frame 0, while 2, 3 and above are capped
            // at frame 1.
            sprite(*gfx, own, std::min(number_of(first) - 1, 1.0), x, y);
            break;
        case piece::colour_block:
            // The frame is capped at 1 as for the armour block. The tint comes from the second
            // property, and the number written over it is the first.
            sprite(*gfx, own, std::min(number_of(first) - 1, 1.0), x, y,
                   second == "any" ? any_colour : colour_of(second));
            centred(*gfx, cx, cy, text_of(first), engine::c_white);
            break;
        case piece::turn_block:
            square(*gfx, x, y, teal, 1);
            centred(*gfx, cx, cy, text_of(first), engine::c_white);
            break;
        case piece::gravity_box:
            sprite(*gfx, "s_gravity_box_clean", number_of(first) - 1, x, y);
            break;
        case piece::ice_block:
            square(*gfx, x, y, engine::make_colour_rgb(0, 255, 255), 0.5);
            centred(*gfx, cx, cy, text_of(first), engine::c_blue);
            break;
        case piece::portal:
            sprite(*gfx, own, 0, x, y);
            centred(*gfx, cx, cy, text_of(first), engine::c_black);
            break;
        case piece::bin:
            sprite(*gfx, "s_bin", 0, x, y);
            outlined(*gfx, cx, cy, text_of(first));
            break;
        case piece::countdown:
            sprite(*gfx, own, 0, x, y);
            // The first value sits 10 below the top edge and the second in the middle, so both
            // stay readable on one picture.
            outlined(*gfx, cx, y + 10, text_of(first));
            outlined(*gfx, cx, cy, text_of(second));
            break;
        case piece::flask:
            sprite(*gfx, own, 0, x, y);
            outlined(*gfx, cx, cy, text_of(first));
            // This text is centred on the bottom edge itself, so its lower half reaches below the
            // 80 x 80 box.
            outlined(*gfx, cx, y + 80, text_of(second));
            break;
        case piece::pacman:
            sprite(*gfx, own, 0, x, y, colour_of(first));
            centred(*gfx, cx, cy, text_of(second), engine::c_white);
            break;
        case piece::key:
            // The tinted dot has to come first, because the key's own sprite is laid over it
            // untinted.
            sprite(*gfx, dots_get_sprite(piece::dot), 0, x, y, colour_of(first));
            sprite(*gfx, own, 0, x, y);
            break;
        default:  // goal dot, powder, dead pixel, link, fire, fire spawner, lock
            sprite(*gfx, own, 0, x, y);
            break;
    }
}

// Draws from back to front and leaves early when fewer layers apply: after the frame figures while
// the ratio table is open, and after the result line while another panel is open or the editor is
// hidden. It also moves the arrow and Value widgets, whose rows follow the board, and ends by
// computing the geometry that cell_at reads in the next step.
void o_dots_level_editor::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // A running test play is recognised by its core object existing, not by a flag of the editor.
    const bool test_play = dots_core() != nullptr;
    const bool manager = engine::runtime().first<o_dots_save_manager>() != nullptr;
    // 1. The background, unless the game or the save manager draws its own.
    if (!test_play && !manager) {
        gfx->draw_set_alpha(1);
        gfx->draw_set_colour(gray_mode() ? gray_background : near_white);
        gfx->draw_rectangle(0, 0, view_w, view_h, false);
    }
    // The frame rate and the frame's CPU time, at the top right.
    {
        using clock = std::chrono::steady_clock;
        // Being static, this survives between calls, so the difference below is the time from one
        // draw to the next.
        static clock::time_point last = clock::now();
        const clock::time_point now = clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        char line[48];
        // A gap of 16.7 ms prints "60 fps 16.7 ms". A gap of zero prints 0 fps instead of dividing
        // by it.
        std::snprintf(line, sizeof line, "%.0f fps %.1f ms", ms > 0 ? 1000 / ms : 0, ms);
        gfx->draw_set_font(gfx_font_find(debug_widget_font));
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_halign(engine::HAlign::right);
        gfx->draw_text(view_w - 5, 5, line);
        gfx->draw_set_halign(engine::HAlign::left);
    }
    // 2. The ratio table draws itself.
    if (is_flexible_ratio_setup)
        return;
    // 3. The title.
    if (!is_conditions_setup && !is_sprites_setup && !is_animations_setup && !manager) {
        gfx->draw_set_font(gfx_font_find(debug_widget_font));
        gfx->draw_set_halign(engine::HAlign::centre);
        // In a test play the title moves 105 lower and turns light grey, as the background is then
        // not the editor's.
        const double top = test_play ? screen_shift_y + 110 : screen_shift_y + 5;
        gfx->draw_set_colour(test_play ? light_grey : engine::c_black);
        gfx->draw_text(view_w / 2.0, top, level_name);
        gfx->draw_text(view_w / 2.0, top + 25, level_save_time);
        gfx->draw_set_halign(engine::HAlign::left);
    }
    // The last command's result, for three seconds, on the free line at the bottom of the view: in the
    // main view, and over the conditions panel's list, whose "Test" may be refused too.
    if (!status_line.empty() && engine::runtime().frame() < status_until && !test_play && !manager &&
        !is_sprites_setup && !is_animations_setup) {
        gfx->draw_set_font(gfx_font_find(debug_widget_font));
        gfx->draw_set_halign(engine::HAlign::centre);
        // A long reason wraps, its last line on the bottom line.
        const double width = view_w - 20;
        const double lines = gfx->string_height_ext(status_line, -1, width) - gfx->string_height("A");
        const double top = view_h - 26 - lines;
        if (is_conditions_setup) {
            // The rows of the conditions list may reach this far down, so a band from 6 above the
            // text to the bottom of the view is painted before the text.
            gfx->draw_set_colour(near_white);
            gfx->draw_rectangle(0, top - 6, view_w, view_h, false);
        }
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_text_ext(view_w / 2.0, top, status_line, -1, width);
        gfx->draw_set_halign(engine::HAlign::left);
    }
    // 4. The rest is the main view's.
    if (!main_view())
        return;
    // 5. The palette's scroll indicator.
    const double end_offset = -(27 * (button_height + 10) - objects_region_height);
    // At scroll_lerp -344 of -688 this is 0.5. The clamp matters because a drag can carry the
    // offset past an end for a moment, and an offset of zero or more means nothing to scroll, so
    // the division is skipped.
    const double p = end_offset < 0 ? std::clamp(scroll_lerp / end_offset, 0.0, 1.0) : 0;
    gfx->draw_set_colour(engine::make_colour_rgb(64, 64, 64));
    // The bar is 80 high and its top travels the region's height less 80, so at 1 it ends exactly
    // on the region's lower edge.
    gfx->draw_rectangle(0, objects_region_y + (objects_region_height - 80) * p, 4,
                        objects_region_y + (objects_region_height - 80) * p + 80, false);
    // 6. The board.
    for (int X = 0; X < level_width; ++X)
        for (int Y = 0; Y < level_height; ++Y)
            dots_level_draw(grid_of_level_editor, X, Y, game_field_room_pos_x - 38, game_field_room_pos_y - 38, 76,
                            19, true, static_cast<double>(engine::runtime().frame()));
    // 7. The arrow pairs under the board; the Value field on the second pair's row.
    const double arrow_line = 76.0 * level_height + game_field_room_pos_y - 38 + 10;
    // An id that finds no instance is skipped, so the layout doesn't depend on each widget
    // existing.
    const auto place = [](engine::InstanceId id, double x, double y) {
        if (engine::Instance* w = engine::runtime().find(id)) {
            w->x = x;
            w->y = y;
        }
    };
    // Measured from the caption the arrows were created with, spaces included. The left arrow's
    // right edge then falls 10 short of the picture, which spans 40 to either side of the view's
    // middle.
    const double arrow_width = debug_widget_size("    <    ").width;
    place(left_button, view_w / 2.0 - 40 - 10 - arrow_width, arrow_line);
    place(right_button, view_w / 2.0 + 40 + 10, arrow_line);
    place(left_button_2, view_w / 2.0 - 40 - 10 - arrow_width, arrow_line + button_height + 10);
    place(right_button_2, view_w / 2.0 + 40 + 10, arrow_line + button_height + 10);
    // The Value field shows only for entries without a second pair: it takes the right arrow's place,
    // clear of the picture.
    place(input_button, view_w / 2.0 + 40 + 10, arrow_line + button_height + 10);
    // 8. The chosen entry.
    draw_chosen_entry(view_w / 2.0 - 40, arrow_line);
    // 9. The geometry for the next frame.
    dots_level_calc_position(level_width, objects_region_y, objects_region_height);
}

}  // namespace tolvane
