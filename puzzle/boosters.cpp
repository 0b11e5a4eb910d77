/*
 * Runs the three boosters: 0 shuffles the level, 1 hits a single piece and 2 hits by colour. All
 * state sits on the board object. dots_booster_step moves the buttons, then turns a press into a
 * selection and a later release over a cell into dots_booster_fire, which spends one from the
 * player's stock. dots_booster_bar_draw shows what the step left behind, so positions and scales
 * are valid only after a step. Tweens started here drive the unlock growth, the bounce and the
 * rolling count, while the ring objects mark the pieces that booster 2 can be aimed at.
 */
#include "puzzle/boosters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "core/player/player.h"
#include "core/scripts.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"
#include "progression/shop.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/dots_core.h"
#include "puzzle/free_cells.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/hud.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"
#include "puzzle/statistics.h"
#include "puzzle/tutorial.h"
#include "services/platform_services.h"
#include "shell/pop_up_window.h"

namespace tolvane {

namespace {

// Change per step of the press and cancel progress: a full run from 0 to 1 takes 23 steps, as 22
// reach 0.99 and the clamp ends the last.
constexpr double press_step = 0.045;
// Share of the remaining distance a button slides each step: 100 units away becomes 90, then 81.
constexpr double slide_share = 0.1;
constexpr int booster_sound_rows[3] = {22, 23, 24};
constexpr engine::Colour dark = engine::make_colour_rgb(64, 64, 64);
constexpr engine::Colour bar_grey = engine::make_colour_rgb(230, 230, 230);
constexpr engine::Colour hint_grey = engine::make_colour_rgb(113, 110, 110);

// Shared by the drawn bar and the cancel mark's height, so the two move together with the bottom
// screen shift.
double bar_top() {
    return view_h - 110 - screen_shift_bottom;
}

// Booster indices in ascending order. A position in this list is a slot on the bar, not a booster:
// with 0 and 2 unlocked it holds {0, 2}, and booster 2 stands in slot 1.
std::vector<int> unlocked(const o_dots_core& core) {
    std::vector<int> out;
    for (int b = 0; b < 3; ++b)
        if (core.unlocked_boosters[static_cast<size_t>(b)])
            out.push_back(b);
    return out;
}

// Centre of slot i in a row of n centred on the view: two buttons stand half a gap left and right
// of the middle, three stand at one gap left, the middle and one gap right.
double target_x(int i, int n) {
    return view_w / 2.0 - (n - 1) * booster_gap / 2 + i * booster_gap;
}

// Writes the tweened scale, not booster_scale, which the step overwrites from it every time.
void set_scale(o_dots_core& core, int b, double value) {
    (b == 0   ? core.tween_booster_shuffle_scale
     : b == 1 ? core.tween_booster_shot_scale
              : core.tween_booster_color_scale) = value;
}

double scale_of(const o_dots_core& core, int b) {
    switch (b) {
        case 0:
            return core.tween_booster_shuffle_scale;
        case 1:
            return core.tween_booster_shot_scale;
        default:
            return core.tween_booster_color_scale;
    }
}

void effects_off() {
    dots_booster_select_effect_enable(false);
    dots_booster_shuffle_effect_enable(false);
}

// -4 means nothing is selected; the checks elsewhere only test for a negative value.
void deselect(o_dots_core& core) {
    core.selected_booster = -4;
    effects_off();
}

// The animated scale property of a button.
const char* const scale_properties[3] = {"shuffle_scale", "shot_scale", "color_scale"};

bool may_press(const o_dots_core& core) {
    return !core.is_end_game && core.current_gameflow_stage == gameflow::idle && !is_pop_up_showed();
}

// Old effects go off first, so switching straight from one booster to another leaves no rings or
// shuffle marks of the former. Pressing the selected button again only unselects it.
void press(o_dots_core& core, int b) {
    vibration_tap();
    effects_off();
    if (core.selected_booster == b) {
        core.selected_booster = -4;
        return;
    }
    // Only a booster in stock can be selected. Booster 1 has no board effect of its own.
    if (player_boosters[static_cast<size_t>(b)] > 0) {
        core.selected_booster = b;
        if (b == 2)
            dots_booster_select_effect_enable(true);
        else if (b == 0)
            dots_booster_shuffle_effect_enable(true);
        return;
    }
    // With none left, the press clears the selection and opens the shop with 4, 5 or 6 for
    // boosters 0, 1 and 2.
    core.selected_booster = -4;
    engine::runtime().with_instance(core.id(), [b](engine::Instance&) { shop_create(4 + b); });
}

}  // namespace

// The bar and the step read the board's copy of the unlock flags, so this must run after the
// player's flags change or a new button will not appear.
void dots_booster_update_lock_status() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    for (size_t b = 0; b < core->unlocked_boosters.size(); ++b)
        core->unlocked_boosters[b] = player_is_booster_unlocked[b];
}

// Gives a booster at a set level and turn. One the player already has unlocked is skipped, so the
// gift of three is not repeated on later calls in the same turn.
void dots_booster_unlock_controller() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    struct FreeUnlock {
        const char* level;
        int booster;
        double turns;
    };
    static constexpr FreeUnlock unlocks[] = {{"9.1", 0, 2}, {"11.1", 1, 0}, {"12.1", 2, 5}};
    const std::string level = dots_get_current_level_string();
    for (const FreeUnlock& u : unlocks) {
        // The turn must match exactly: for level 9.1 a call at turn 3 no longer unlocks booster 0.
        if (level != u.level || player_is_booster_unlocked[static_cast<size_t>(u.booster)] ||
            dots_current_turn() != u.turns)
            continue;
        // At scale 0 the newly unlocked button takes its slot on the bar but stays unseen until
        // dots_booster_unlock_grow brings it to 1.
        dots_booster_unlock_shrink(u.booster);
        player_booster_unlock(u.booster);
        dots_booster_update_lock_status();
        player_booster_change(u.booster, 3);
    }
}

// Midway between the board's bottom and the bar. The drawing and the release test both use it, so
// the mark and its active band stay in step.
double dots_booster_cancel_y() {
    return std::floor((dots_level_get_bottom_pos() + bar_top()) / 2);
}

// Half a cell is added because the grid position is a cell's centre. With cells of 80 and cell 0
// centred at 60, x = 101 gives (101 - 60 + 40) / 80 = 1.01, so column 1. Flooring before the range
// check matters: a plain cast would turn -0.3 into column 0 and accept a point off the board.
std::optional<std::pair<int, int>> dots_booster_target_cell(const o_dots_core& core, double x, double y) {
    const double cx = std::floor((x - dots_grid_x_in_px(0) + distance_between_dots / 2) / distance_between_dots);
    const double cy = std::floor((y - dots_grid_y_in_px(0) + distance_between_dots / 2) / distance_between_dots);
    if (cx < 0 || cy < 0 || cx >= core.level_width || cy >= core.level_height)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(cx), static_cast<int>(cy)};
}

// Uses the selected booster on a cell. Each refusal returns before anything is changed, so the
// booster stays selected and the stock is untouched; true means one was spent.
bool dots_booster_fire(o_dots_core& core, int x, int y) {
    // Kept in a local because deselect() resets the selection, while the sound, stock and
    // statistic at the end still need the index.
    const int b = core.selected_booster;
    board_cell* cell = grid_cell(core.grid_of_objects, x, y);
    if (b < 0 || !cell)
        return false;
    auto* piece = engine::runtime().find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
    if (b == 0) {
        // The cell only has to hold an uncovered dot or box; the shuffle itself takes no cell and
        // works on the whole level.
        if (!dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::box}) || dots_grid_is_covered(cell))
            return false;
        deselect(core);
        dots_level_shuffle();
        dots_check_availability_new_turn(core, 0);
    } else if (b == 1) {
        // Spent only where the hit lands: on the piece, or on the chain over it.
        if (!piece || !piece->is_active || dots_grid_is_covered(cell) ||
            !dots_grid_is_object(cell, 1,
                                 {PieceClass::dot, PieceClass::key, PieceClass::rnd_per_dot, PieceClass::block,
                                  PieceClass::stone, PieceClass::box, PieceClass::fire, PieceClass::pacman}))
            return false;
        dots_obj_hit(piece, 1);
        deselect(core);
        // Leaving the idle stage blocks further presses and shots until the turn flow returns to
        // it.
        core.current_gameflow_stage = gameflow::hit;
        core.is_turn_available_checked = false;
    } else {
        const std::string* colour = piece ? piece->selectable_colour() : nullptr;
        if (!colour || dynamic_cast<o_dots_pacman*>(piece) || dots_grid_is_covered(cell) ||
            dots_grid_is_chain(cell) != engine::noone ||
            !dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::rnd_per_dot, PieceClass::key}))
            return false;
        // Copied before the hit, since the pointer comes from the piece and the hit may remove
        // that piece.
        const std::string hit = *colour;
        deselect(core);
        core.do_no_generate_color = hit;
        dots_dot_destroy_by_color_hit(hit);
        core.current_gameflow_stage = gameflow::hit;
        core.is_turn_available_checked = false;
    }
    // Reached only after a booster has taken effect, so this is the one place where it is paid for
    // and counted.
    sound_arr_play(booster_sound_rows[b], 0, true);
    player_booster_change(b, -1);
    dots_statistic_change(b, 1);
    core.is_booster_used = true;
    if (o_dots_tutorial_controller* tutorial = dots_tutorial_controller())
        tutorial->is_booster_used = true;
    return true;
}

// One frame per width of number: 0 to 9 gives 0, 10 to 99 gives 1, and 100 upwards gives 2.
int dots_booster_stamp_frame(double count) {
    return count > 99 ? 2 : count > 9 ? 1 : 0;
}

// Positions and scales are updated before the input is read, so the press test uses the places the
// buttons have reached in this step.
void dots_booster_step(o_dots_core& core, const engine::Input& input) {
    core.booster_pos_y = view_h - 83 - screen_shift_bottom;
    const std::vector<int> shown = unlocked(core);
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        const size_t b = static_cast<size_t>(shown[static_cast<size_t>(i)]);
        const double target = target_x(i, n);
        double& x = core.booster_pos_x[b];
        // Zero stands for a button not yet placed: it jumps to its slot, while those already on
        // the bar slide over to make room.
        x = x == 0 ? target : x + (target - x) * slide_share;
    }
    for (size_t b = 0; b < 3; ++b) {
        core.booster_scale[b] = scale_of(core, static_cast<int>(b));
        const double delta = core.selected_booster == static_cast<int>(b) ? press_step : -press_step;
        core.booster_pressing_progress[b] = std::clamp(core.booster_pressing_progress[b] + delta, 0.0, 1.0);
    }
    core.booster_cancel_alpha =
        std::clamp(core.booster_cancel_alpha + (core.selected_booster >= 0 ? press_step : -press_step), 0.0, 1.0);

    // The rings' pulse.
    core.effect_booster_scale +=
        core.effect_booster_scale_speed * (core.effect_booster_scale_target - core.effect_booster_scale);
    // The approach slows down as it nears the target, so close enough counts as arrived. The
    // target then flips between the two bounds, growing at 0.08 and shrinking at 0.05. A target
    // equal to neither bound ends the pulse there.
    if (std::fabs(core.effect_booster_scale - core.effect_booster_scale_target) < 0.0025) {
        if (core.effect_booster_scale_target == core.effect_booster_min_scale) {
            core.effect_booster_scale_target = core.effect_booster_max_scale;
            core.effect_booster_scale_speed = 0.08;
        } else if (core.effect_booster_scale_target == core.effect_booster_max_scale) {
            core.effect_booster_scale_target = core.effect_booster_min_scale;
            core.effect_booster_scale_speed = 0.05;
        }
    }

    const engine::InputPoint at = input.world();
    if (input.pressed() && may_press(core))
        for (int b : shown) {
            // The touch circle follows the button's scale, so a button shrunk for its unlock can
            // hardly be hit.
            const double radius = booster_circle_size * core.booster_scale[static_cast<size_t>(b)] / 2;
            if (std::hypot(at.x - core.booster_pos_x[static_cast<size_t>(b)], at.y - core.booster_pos_y) <= radius) {
                press(core, b);
                break;
            }
        }
    // A press selects and a release aims, so both a tap followed by a tap on a cell and a drag
    // from the button to a cell work. Releasing on the button itself falls below the cancel band
    // and, with the board above the bar, on no cell, so the selection stays.
    if (!input.released() || core.selected_booster < 0)
        return;
    // The cancel band runs from 70 above the mark to 44 above the buttons' centres. It is tested
    // before the stage and the pop-up, so cancelling works even while firing is blocked.
    if (at.y >= dots_booster_cancel_y() - 70 && at.y <= core.booster_pos_y - 44) {
        deselect(core);
        return;
    }
    if (core.current_gameflow_stage != gameflow::idle || is_pop_up_showed())
        return;
    if (const auto target = dots_booster_target_cell(core, at.x, at.y))
        dots_booster_fire(core, target->first, target->second);
}

// Switches the rings that mark the pieces booster 2 can be aimed at.
void dots_booster_select_effect_enable(bool on) {
    o_dots_core* core = dots_core();
    engine::Runtime& rt = engine::runtime();
    if (!core)
        return;
    if (!on) {
        // Rings shrink towards 0.2 by 15% of the distance per step, so about 9% of it is left when
        // the 15-step alarm removes them.
        core->effect_booster_scale_speed = 0.15;
        core->effect_booster_scale_target = 0.2;
        for (o_effect_booster_select* ring : rt.all<o_effect_booster_select>())
            if (!ring->alarm_is_counting(0))
                ring->alarm[0] = 15;
        return;
    }
    // Rings still shrinking from an earlier selection go at once, so no piece carries two.
    for (o_effect_booster_select* ring : rt.all<o_effect_booster_select>())
        rt.destroy(ring);
    for (int x = 0; x < core->level_width; ++x)
        for (int y = 0; y < core->level_height; ++y) {
            const board_cell* cell = grid_cell(core->grid_of_objects, x, y);
            if (!dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::rnd_per_dot, PieceClass::key}) ||
                dots_grid_is_chain(cell) != engine::noone)
                continue;
            const auto* piece = rt.find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
            const std::string* colour = piece ? piece->selectable_colour() : nullptr;
            if (!piece || !piece->is_active || !colour)
                continue;
            auto* ring = rt.create<o_effect_booster_select>(piece->x, piece->y, -4);
            // Held by id, not pointer, so the ring can outlive its piece.
            ring->parent_dot = piece->id();
            const auto it = dots_colors.find(*colour);
            ring->image_blend = it == dots_colors.end() ? 0xFFFFFF : it->second;
        }
    // The speed is not set here: press() has just switched the effects off, which leaves 0.15, so
    // the first swell is quicker than those that follow.
    core->effect_booster_scale = 0.2;
    core->effect_booster_scale_target = core->effect_booster_max_scale;
}

void dots_booster_shuffle_effect_enable(bool on) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // Visits every dot in both directions: switching off clears them all, switching on marks only
    // those not locked in their cell.
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>())
        dot->is_booster_shuffle_effect =
            on && dots_grid_is_lock(grid_cell(core->grid_of_objects, dot->X, dot->Y)) == engine::noone;
}

// Bounces a button and rolls its number to the new count. Both start after 0.3 seconds and end
// almost together, at 0.96 and 0.95.
void dots_booster_bounce(int booster) {
    o_dots_core* core = dots_core();
    engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    if (!core || !tweener || booster < 0 || booster > 2)
        return;
    // Without this, an unfinished bounce would go on writing the same properties as the new one.
    tweener->discard(core->booster_bounce_tween);
    tweener->discard(core->booster_roll_tween);
    core->booster_bounce_type = booster;
    core->booster_bounce_tween = engine::tween(*core)
                                     .to("booster_bounce_scale", 0.92)
                                     .over(0.16)
                                     .after(0.3)
                                     .ease(engine::Ease::out_quad)
                                     .then()
                                     .to("booster_bounce_scale", 0)
                                     .over(0.5)
                                     .ease(engine::Ease::out_quint)
                                     .start();
    // image_yscale serves as the progress of the count's roll. Zeroing it now keeps the old number
    // on show during the delay.
    core->image_yscale = 0;
    core->booster_roll_tween = engine::tween(*core)
                                   .to(&engine::Instance::image_yscale, 1)
                                   .over(0.65)
                                   .after(0.3)
                                   .ease(engine::Ease::out_quint)
                                   .start();
}

void dots_booster_unlock_shrink(int booster) {
    o_dots_core* core = dots_core();
    if (!core || booster < 0 || booster > 2)
        return;
    // A growth still running would overwrite the zero on its next update.
    if (auto* tweener = engine::Current<engine::Tweener>::find())
        tweener->discard(core->booster_grow_tween);
    set_scale(*core, booster, 0);
}

void dots_booster_unlock_grow(int booster) {
    o_dots_core* core = dots_core();
    engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    if (!core || !tweener || booster < 0 || booster > 2)
        return;
    tweener->discard(core->booster_grow_tween);
    // The out_back curve overshoots, so the button swells a little past full size before settling
    // at 1.
    core->booster_grow_tween =
        engine::tween(*core).to(scale_properties[booster], 1).over(0.5).ease(engine::Ease::out_back).start();
}

// Lets the growth be started by script name. The check makes repeated calls harmless.
void dots_booster_scripts_register() {
    if (script_exists(Value("dots_booster_unlock_grow")))
        return;
    script_register("dots_booster_unlock_grow", [](const ScriptArguments& a) {
        // A missing or non-numeric argument is ignored; a number out of range is turned away by
        // the called function.
        if (!a.empty() && a[0].is_number())
            dots_booster_unlock_grow(static_cast<int>(a[0].get<double>()));
        return undefined;
    });
}

// A burst that grows from 0.35 to full size while fading out over 0.8 seconds; the step then
// removes it.
void o_effect_booster_shot::on_create() {
    image_xscale = image_yscale = 0.35;
    image_alpha = 1;
    tween_ = engine::tween(*this)
                 .to(&engine::Instance::image_xscale, 1)
                 .to(&engine::Instance::image_yscale, 1)
                 .to(&engine::Instance::image_alpha, 0)
                 .over(0.8)
                 .start();
}

void o_effect_booster_shot::on_step() {
    // Having no tween also counts as finished, so a burst that could not start one does not
    // linger.
    if (tween_ == engine::no_tween || engine::Tweener::current().finished(tween_))
        engine::runtime().destroy(this);
}

void o_effect_booster_shot::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::SpriteId burst = gfx ? dots_sprite_id("s_effect_booster_select") : -1;
    if (!gfx || !gfx->sprite_exists(burst))
        return;
    gfx->draw_sprite_ext(burst, 0, x, y, image_xscale, image_yscale, 0, engine::c_white, image_alpha);
}

void o_effect_booster_select::on_create() {
    image_alpha = 0.4;
    // Hidden until the first step copies the shared scale, which avoids a flash at full size.
    image_xscale = image_yscale = 0;
}

// Every ring takes its scale from the board object, so all of them pulse in unison.
void o_effect_booster_select::on_step() {
    if (const o_dots_core* core = dots_core())
        image_xscale = image_yscale = core->effect_booster_scale;
}

// Alarm 0 is set when the select effect is switched off, giving the ring time to shrink first.
void o_effect_booster_select::on_alarm(int index) {
    if (index == 0)
        engine::runtime().destroy(this);
}

void o_effect_booster_select::on_draw() {
    // Follows a moving piece; once the piece is gone the ring stays at its last place.
    if (const auto* piece = engine::runtime().find(parent_dot)) {
        x = piece->x;
        y = piece->y;
    }
    engine::Graphics* gfx = engine::Graphics::find();
    const engine::SpriteId ring = gfx ? dots_sprite_id("s_effect_booster_select") : -1;
    if (!gfx || !gfx->sprite_exists(ring))
        return;
    gfx->draw_sprite_ext(ring, 0, x, y, image_xscale, image_yscale, 0, static_cast<engine::Colour>(image_blend),
                         image_alpha);
}

// Draws from back to front: the bar, the cancel mark, then each unlocked button with its hint,
// circle, icon and count.
void dots_booster_bar_draw(engine::Graphics& gfx, o_dots_core& core) {
    gfx.draw_set_alpha(1);
    gfx.draw_set_colour(bar_grey);
    gfx.draw_rectangle(0, bar_top(), view_w, view_h, false);
    const auto sprite = [&](const char* name) { return dots_sprite_id(name); };
    const engine::SpriteId cancel = sprite("s_ui_booster_cancel");
    // in_quint keeps the mark faint for most of the fade: halfway through, its alpha is only
    // 0.5^5, about 0.03.
    const double cancel_alpha = engine::ease(engine::Ease::in_quint, core.booster_cancel_alpha);
    if (gfx.sprite_exists(cancel) && cancel_alpha > 0)
        gfx.draw_sprite_ext(cancel, 0, view_w / 2, dots_booster_cancel_y(), 0.48, 0.48, 0, engine::c_white,
                            cancel_alpha);
    // Centred on (x, y) whatever the sprite's origin: the icons' origin is their top-left corner.
    const auto square = [&](engine::SpriteId s, double frame, double x, double y, double size, engine::Colour c) {
        if (!gfx.sprite_exists(s) || size <= 0)
            return;
        const double w = std::max(gfx.sprite_get_width(s), 1);
        const double h = std::max(gfx.sprite_get_height(s), 1);
        const double k = size / w;
        const int frames = std::max(gfx.sprite_get_number(s), 1);
        // The offset cancels the sprite's origin: a 100-wide sprite with its origin at the left,
        // drawn at size 50, has k = 0.5 and starts at x - 25. Size sets the width and the height
        // keeps its proportion. The frame is held to the last one the sprite has.
        gfx.draw_sprite_ext(s, std::min(frame, frames - 1.0), x + (gfx.sprite_get_xoffset(s) - w / 2) * k,
                            y + (gfx.sprite_get_yoffset(s) - h / 2) * k, k, k, 0, c, 1);
    };
    for (int b : unlocked(core)) {
        const size_t i = static_cast<size_t>(b);
        const double s = core.booster_scale[i];
        const double x = core.booster_pos_x[i];
        const double y = core.booster_pos_y;
        const double progress = core.booster_pressing_progress[i];
        if (progress > 0) {
            gfx.draw_set_font(gfx.font_find("f_sf_ui_text_light"));
            gfx.draw_set_halign(engine::HAlign::centre);
            gfx.draw_set_valign(engine::VAlign::middle);
            gfx.draw_set_colour(hint_grey);
            gfx.draw_set_alpha(engine::ease(engine::Ease::in_quint, progress));
            gfx.draw_text_ext(view_w / 2.0, std::floor((100 + screen_shift_top + dots_level_get_top_pos()) / 2),
                              core.booster_hint[i], -1, view_w - 100);
            gfx.draw_set_alpha(1);
        }
        // Press progress as a lift factor. The curve dips below 0 and rises above 1 near its ends,
        // so the button recoils slightly; at 1 it stands 9 higher, its circle 1.2 times and its
        // icon 1.4 times as large.
        double k = engine::ease(engine::Ease::in_out_back, progress);
        if (core.booster_bounce_type == b)
            k += core.tween_booster_bounce_scale;
        const double lifted = y - 9 * k;
        const double count = player_boosters[i];
        square(sprite("s_ui_booster_circle"), core.selected_booster == b ? 1 : 0, x, lifted,
               booster_circle_size * s * (1 + 0.2 * k), engine::c_white);
        square(sprite(count > 0 ? "s_boosters" : "s_boosters_grey"), b, x, lifted,
               booster_icon_size * s * (1 + 0.4 * k), engine::c_white);
        double shown = count;
        // Rolls from the number last shown to the real count: from 0 to 3 at progress 0.4 it shows
        // round(1.2) = 1. Other buttons record their count here, and that becomes the starting
        // number of their next roll.
        if (core.booster_bounce_type == b)
            shown = std::round(core.booster_remain_display[i] + (count - core.booster_remain_display[i]) * core.image_yscale);
        else
            core.booster_remain_display[i] = count;
        const engine::SpriteId stamp = sprite("s_ui_booster_stamp");
        if (gfx.sprite_exists(stamp))
            gfx.draw_sprite_ext(stamp, dots_booster_stamp_frame(shown), x, y + 32, s, s, 0, engine::c_white, 1);
        gfx.draw_set_font(gfx.font_find("f_work_sans"));
        gfx.draw_set_halign(engine::HAlign::centre);
        gfx.draw_set_valign(engine::VAlign::middle);
        gfx.draw_set_colour(dark);
        // An empty stock shows a plus, matching the press that opens the shop.
        gfx.draw_text_transformed(x, y + 49.5, shown == 0 ? std::string("+") : std::to_string(static_cast<int>(shown)),
                                  1.3 * s, 1.3 * s, 0);
    }
    // Alignment is shared drawing state, so it is put back for whatever draws text next.
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
}

}  // namespace tolvane
