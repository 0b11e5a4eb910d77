/*
 * Draws what lies behind and over the board's pieces from the state the controller holds, and runs
 * two small animations on that state. The label layer sets the order within a frame: piece labels,
 * flash, header, one step of the goal fade, goal strip, turn counter, booster bar, with later
 * parts painting over earlier ones. The fade and the goal strip share the controller's alpha map,
 * while the turn counter shows the flag and scale that dots_turns_counter_update switches and
 * hands to a tween. Font and colour stay as last set, so each part sets its own before drawing.
 */
#include "puzzle/hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/ease.h"
#include "localisation/language.h"
#include "puzzle/board_drawing.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/goals.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"
#include "shell/header_buttons.h"

namespace tolvane {

namespace {

constexpr engine::Colour dark = engine::make_colour_rgb(64, 64, 64);
constexpr engine::Colour header_grey = engine::make_colour_rgb(230, 230, 230);
constexpr engine::Colour corner_grey = engine::make_colour_rgb(215, 215, 215);
constexpr engine::Colour complete_grey = engine::make_colour_rgb(208, 208, 208);
constexpr double cell = 76;
constexpr double sprite_size = 128;
constexpr double header_height = 100;
constexpr double goal_strip_width = 400;
constexpr double goal_fade_per_frame = 0.3;
constexpr double counter_scale = 0.72;

// Draws a sprite as a square of `size` px centred at (x, y); a missing sprite draws nothing.
void draw_square(engine::Graphics& gfx, const std::string& name, double frame, double x, double y, double size,
                 int colour, double alpha) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    // A size of zero or less is a normal input here: the goal strip's elastic mark passes through
    // such sizes.
    if (!gfx.sprite_exists(sprite) || size <= 0)
        return;
    // One scale, taken from the width, serves both axes, so a sprite that is not square keeps its
    // proportions. The floor of 1 keeps a zero width out of the division.
    const double width = std::max(gfx.sprite_get_width(sprite), 1);
    const double scale = size / width;
    gfx.draw_sprite_ext(sprite, dots_sprite_frame(frame, gfx.sprite_get_number(sprite)), x, y, scale, scale, 0,
                        static_cast<engine::Colour>(colour), alpha);
}

// Alpha and both alignments go back to 1, left and top after the text, so later drawing can rely
// on them. Font and colour are not put back.
void text_at(engine::Graphics& gfx, const char* font, double x, double y, const std::string& text,
             engine::Colour colour, double alpha, double scale = 1, engine::VAlign valign = engine::VAlign::middle) {
    gfx.draw_set_font(gfx.font_find(font));
    gfx.draw_set_halign(engine::HAlign::centre);
    gfx.draw_set_valign(valign);
    gfx.draw_set_colour(colour);
    gfx.draw_set_alpha(alpha);
    gfx.draw_text_transformed(x, y, text, scale, scale, 0);
    gfx.draw_set_alpha(1);
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

// Rounds down before printing, so progress never reads higher than it is: 2.9 shows as 2.
std::string whole(double v) {
    // Held within the range of the cast; not a number shows as 0.
    const double held = std::isnan(v) ? 0 : std::clamp(std::floor(v), -1e15, 1e15);
    return std::to_string(static_cast<long long>(held));
}

// The goal's icon: the sprite, its tint and its share of the cell.
struct GoalIcon {
    std::string sprite;
    int colour = 0xFFFFFF;
    double share = 1;
};

// The first match wins, so the order matters: a key of dots_colors gets the tinted dot even if
// pacman_colors holds it too, and a key that no test names falls through to the sprite looked up
// by the key itself. The pacman's share of 0.85 makes its icon 76 * 0.85 = 64.6 px wide.
GoalIcon goal_icon(const std::string& key) {
    if (dots_colors.contains(key))
        return {dots_get_sprite(1), colour_of(key), 1};
    if (const auto it = pacman_colors.find(key); it != pacman_colors.end())
        return {dots_get_sprite(22), it->second, 0.85};
    if (key == "26")
        return {"s_fingerprint", 0xFFFFFF, 1};
    if (key == "4")
        return {"s_goal_iceblock", 0xFFFFFF, 1};
    if (key == "28")
        return {"s_goal_bin_letter", 0xFFFFFF, 1};
    return {dots_get_sprite(key), 0xFFFFFF, 1};
}

void draw_header(engine::Graphics& gfx, const o_dots_core& core) {
    const double bottom = header_height + screen_shift_top;
    gfx.draw_set_alpha(1);
    gfx.draw_set_colour(header_grey);
    gfx.draw_rectangle(0, 0, view_w, bottom, false);
    gfx.draw_set_colour(corner_grey);
    // The darker corner is 100 px wide, and the turn counter centres its figures and caption in it
    // at view_w - 50.
    gfx.draw_rectangle(view_w - 100, 0, view_w, bottom, false);
    // The button is drawn with the controller as the current instance, not the label layer whose
    // draw event is running.
    engine::runtime().with_instance(core.id(),
                                    [](engine::Instance&) { ui_header_button_draw(screen_shift_top, 100, 1); });
}

void draw_goal_strip(engine::Graphics& gfx, o_dots_core& core) {
    const int n = static_cast<int>(level_list_of_goals.size());
    if (n == 0)
        return;
    const double y = screen_shift_top + 39;
    for (int i = 0; i < n; ++i) {
        const std::string& key = level_list_of_goals[static_cast<size_t>(i)];
        const double x = dots_goal_strip_x(i, n);
        const double alpha = core.map_of_goal_alpha[key];
        // Cubing makes the icon and its text vanish faster than the stored alpha falls: 0.7 draws
        // at 0.343 and 0.4 at 0.064.
        const double a = alpha * alpha * alpha;
        const GoalIcon icon = goal_icon(key);
        draw_square(gfx, icon.sprite, 0, x, y, cell * icon.share, icon.colour, a);
        const std::string progress = whole(dots_goal_peek_progress(key)) + " / " + whole(dots_goal_get(key));
        text_at(gfx, "f_work_sans", x, y + cell / 3, progress, dark, a, 1.2, engine::VAlign::top);
        // The completion mark grows as the icon goes: at a = 1 the ease gives 0 and nothing is
        // drawn, at a = 0 it gives 1 and the mark rests at 76 * 1.07 = 81.32 px, just covering the
        // cell. An elastic ease swings below zero on its way, hence the test that follows.
        const double mark = engine::ease(engine::Ease::in_elastic, 1 - a);
        if (mark > 0) {
            draw_square(gfx, "s_dot_2", 0, x, y, cell * 1.07 * mark, complete_grey, 1);
            draw_square(gfx, "s_ui_goal_complete", 0, x, y, cell * 1.07 * mark, 0xFFFFFF, 1);
        }
    }
}

void draw_turn_counter(engine::Graphics& gfx, const o_dots_core& core) {
    const engine::Colour colour = core.is_turns_counter_enabled ? static_cast<engine::Colour>(color_red) : dark;
    // Our display font is taller than the one the layout was drawn for: scaled so the figures clear the
    // caption under them.
    text_at(gfx, "f_sf_ui_display_thin_big", view_w - 50, screen_shift_top + 36, whole(core.remain_turns), colour,
            1, counter_scale * core.tween_turns_counter_scale);
    const engine::SpriteId moves = dots_sprite_id("s_ui_moves");
    if (gfx.sprite_exists(moves))
        gfx.draw_sprite_ext(moves, core.moves_sprite_index, view_w - 50, screen_shift_top + 67, 0.6, 0.6, 0, dark,
                            0.86);
}

}  // namespace

void dots_turns_counter_update(o_dots_core& core) {
    const bool warn = core.remain_turns <= core.turns_counter_threshold;
    // Acts only when the warning changes. With a threshold of 5, going from 6 turns to 5 starts
    // the pulse, and going from 5 to 4 returns here, so the running pulse is not restarted every
    // turn.
    if (warn == core.is_turns_counter_enabled)
        return;
    core.is_turns_counter_enabled = warn;
    auto* tweener = engine::Current<engine::Tweener>::find();
    // The old pulse must go before the scale is reset, or it would go on writing to the same
    // property.
    if (tweener)
        tweener->discard(core.turns_counter_tween);
    core.turns_counter_tween = engine::no_tween;
    core.tween_turns_counter_scale = 1;
    // Without a tweener or the registered property the warning still shows, as the red colour
    // alone.
    if (!warn || !tweener || !tweener->property_is_registered("turns_counter_scale"))
        return;
    // One round is a wait of 1 s, 0.2 s up to 1.3 and 0.8 s back to 1, which makes the 2 s period.
    core.turns_counter_tween = engine::tween(core)
                                   .to("turns_counter_scale", 1.3)
                                   .over(0.2)
                                   .ease(engine::Ease::out_cubic)
                                   .after(1)
                                   .then()
                                   .to("turns_counter_scale", 1)
                                   .over(0.8)
                                   .ease(engine::Ease::out_back)
                                   .repeat(engine::tween_forever)
                                   .start();
}

// The label layer calls this once per draw, so the speed follows drawn frames. A goal whose target
// is 0 goes from 1 to 0.7, 0.4, 0.1 and, held by the clamp, 0 on the fourth frame.
void dots_goal_strip_fade(o_dots_core& core) {
    for (const std::string& key : level_list_of_goals)
        if (core.map_of_goal_alpha_target[key] == 0)
            core.map_of_goal_alpha[key] = std::clamp(core.map_of_goal_alpha[key] - goal_fade_per_frame, 0.0, 1.0);
}

// Each goal gets an equal slot and the row is centred on the view. Four goals have slots of 100 px
// and stand at -150, -50, 50 and 150 from the middle; a single goal stands on the middle itself.
double dots_goal_strip_x(int index, int count) {
    const double d = goal_strip_width / std::max(count, 1);
    return view_w / 2.0 - (count - 1) * d / 2 + index * d;
}

int dots_moves_sprite_index() {
    static constexpr std::array<const char*, 4> codes = {"en", "ru", "de", "fr"};
    const std::string& code = language_get_language_code();
    int index = 0;
    for (size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i])
            index = static_cast<int>(i);
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::SpriteId sprite = gfx ? dots_sprite_id("s_ui_moves") : -1;
    const int frames = gfx && gfx->sprite_exists(sprite) ? gfx->sprite_get_number(sprite) : 0;
    // An unlisted language keeps index 0. A listed one falls back to 0 when the sprite is too
    // short: "de" is 2, which a sprite of two frames does not have. Without graphics the frame
    // count is 0, so the answer is 0 as well.
    return index < frames ? index : 0;
}

void o_layer_board_back::on_draw() {
    if (o_dots_core* core = dots_core()) {
        dots_board_draw(*core);
        return;
    }
    // With no controller the view is filled with plain white.
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::c_white);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
}

void o_layer_board_back::on_draw_gui() {
    if (const o_dots_core* core = dots_core())
        dots_board_draw_gui(*core);
}

void o_layer_chain_line::on_draw() {
    const o_dots_core* core = dots_core();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!core || !gfx)
        return;
    const std::vector<o_dots_piece*> chain = dots_chain_line_pieces(*core);
    if (chain.empty())
        return;
    // The whole line takes the first piece's colour, or white when that piece has none.
    const std::string* key = chain.front()->selectable_colour();
    gfx->draw_set_colour(static_cast<engine::Colour>(key ? colour_of(*key) : 0xFFFFFF));
    gfx->draw_set_alpha(1);
    for (size_t i = 1; i < chain.size(); ++i)
        gfx->draw_line_width(chain[i - 1]->x, chain[i - 1]->y, chain[i]->x, chain[i]->y, core->chain_line_width);
    // A closed square has no loose end, so the segment to the pointer is left out. For a chain of
    // one piece that segment is the whole line.
    if (!core->is_square_action)
        gfx->draw_line_width(chain.back()->x, chain.back()->y, core->pointer_x, core->pointer_y,
                             core->chain_line_width);
}

std::vector<o_dots_piece*> dots_chain_line_pieces(const o_dots_core& core) {
    std::vector<o_dots_piece*> pieces;
    // The chain holds ids, so a piece that no longer exists is skipped and the line joins its
    // neighbours directly.
    for (engine::InstanceId id : core.list_of_collected_dots)
        if (auto* p = engine::runtime().find_as<o_dots_piece>(id))
            pieces.push_back(p);
    return pieces;
}

void o_layer_labels::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    dots_label_layer_pieces_draw(*gfx);
    // The flash covers the board and the piece labels but not the header and what follows, which
    // are painted after it. It needs no controller.
    if (image_alpha > 0) {
        gfx->draw_set_colour(engine::c_white);
        gfx->draw_set_alpha(image_alpha);
        gfx->draw_rectangle(0, 0, view_w, view_h, false);
        gfx->draw_set_alpha(1);
    }
    o_dots_core* core = dots_core();
    if (!core)
        return;
    draw_header(*gfx, *core);
    // Fading before the strip is drawn makes a goal's first faded step visible in the same frame.
    dots_goal_strip_fade(*core);
    draw_goal_strip(*gfx, *core);
    draw_turn_counter(*gfx, *core);
    dots_booster_bar_draw(*gfx, *core);
}

}  // namespace tolvane
