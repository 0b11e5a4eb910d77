// The own rules of the standing pieces and overlays: blocks, the twin block, links, gates, locks and
// iceblocks; their steps, hit reactions, leaving and the turn advance's part for links.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/sound_table.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/gameflow.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/level_prepare.h"
#include "puzzle/piece_rules.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr int sound_block_hit = 0;
constexpr int sound_block_destroy = 1;
constexpr int sound_stone_destroy = 9;
constexpr int sound_gate_action = 16;
constexpr int sound_link_sync = 21;
constexpr double destroy_seconds = 0.2;
// The share of a lock's "DESTROY" past which its cell is free.
constexpr double lock_release_share = 0.5;
// A link's progress runs from 0 to this.
constexpr double link_full = 3;
constexpr double link_sync_rest_seconds = 0.5;
constexpr double link_sync_speed_gain = 8;

o_dots_tutorial_controller* tutorial() {
    return engine::runtime().first<o_dots_tutorial_controller>();
}

board_cell* own_cell(const o_dots_piece& p) {
    o_dots_core* core = dots_core();
    return core ? grid_cell(core->grid_of_objects, p.X, p.Y) : nullptr;
}

// A tween that ran to its end (one that is gone counts as ended).
bool ended(engine::TweenId id) {
    engine::Tweener& tweener = engine::Tweener::current();
    // An id of no_tween does not count as ended: it means the animation has not begun, and the
    // callers start it then.
    return id != engine::no_tween && (!tweener.exists(id) || tweener.finished(id));
}

engine::TweenId narrow_away(o_dots_piece& p, double seconds) {
    return engine::tween(p).to(&engine::Instance::image_xscale, 0).over(seconds).after(p.destroy_delay).start();
}

void draw_frame_of(engine::Graphics& gfx, const std::string& name, double frame, double x, double y,
                   double xscale, double yscale, double angle, int colour, double alpha) {
    const engine::SpriteId sprite = dots_sprite_id(name);
    if (!gfx.sprite_exists(sprite))
        return;
    const int frames = gfx.sprite_get_number(sprite);
    // The frame is rounded down and kept within the sprite: 7.8 in a sprite of 6 frames draws
    // frame 5. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    const double clamped = std::clamp(std::floor(frame), 0.0, static_cast<double>(std::max(frames - 1, 0)));
    gfx.draw_sprite_ext(sprite, clamped, x, y, xscale, yscale, angle, static_cast<engine::Colour>(colour), alpha);
}

}  // namespace

// ---- bomb and colour blocks -------------------------------------------------------------------------

void o_dots_bomb_block::hit_reaction() {
    // The sound of the last hit comes with the destroy tween, so hp 0 is silent here.
    if (hp == 2)
        sound_arr_play(sound_block_hit);
}

engine::TweenId o_dots_bomb_block::destroy_tween_start() {
    // The sound gets the same delay as the narrowing, so that the two stay together when a blast
    // puts off the destruction.
    sound_arr_play(sound_block_destroy, destroy_delay);
    return narrow_away(*this, destroy_seconds);
}

void o_dots_color_block::hit_reaction() {
    if (hp == 2)
        sound_arr_play(sound_block_hit);
}

engine::TweenId o_dots_color_block::destroy_tween_start() {
    sound_arr_play(sound_block_destroy, destroy_delay);
    return narrow_away(*this, destroy_seconds);
}

// ---- stone ------------------------------------------------------------------------------------------

engine::TweenId o_dots_stone::destroy_tween_start() {
    sound_arr_play(sound_stone_destroy, destroy_delay);
    return engine::tween(*this)
        .to(&engine::Instance::image_xscale, 0)
        .to(&engine::Instance::image_alpha, 0.3)
        .over(destroy_seconds)
        .after(destroy_delay)
        .start();
}

void o_dots_stone::on_step() {
    o_dots_physics_dot::on_step();
    // The bug's blast makes the stone with a width of 0 and lets it grow. The tutorial is told
    // when it is nearly full size, and clearing the flag first keeps that to one time.
    if (is_from_bug_appear && image_xscale > 0.9) {
        is_from_bug_appear = false;
        if (o_dots_tutorial_controller* t = tutorial())
            t->is_director_bugs_explosion = true;
    }
}

// ---- turn block -------------------------------------------------------------------------------------

void o_dots_turn_block::death_check() {
    // This takes the place of the shared check, so neither death hook runs and the turns are given
    // whether or not is_destroy_event is set.
    if (hp != 0 || is_destroyed)
        return;
    is_destroyed = true;
    if (dots_goal_is_exist("max_turns")) {
        dots_goal_add("max_turns", turn);
        // The remaining turns are worked out again after the goal has grown, since the core holds
        // its own copy of the number.
        if (o_dots_core* core = dots_core())
            core->remain_turns = dots_remain_turns();
    }
}

void o_dots_turn_block::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "TurnBlock", "IDLE");
}

void o_dots_turn_block::on_step() {
    o_dots_piece::on_step();
    animation_event_step(animation);
}

void o_dots_turn_block::on_user_event(int number) {
    if (number != 2) {
        o_dots_piece::on_user_event(number);
        return;
    }
    if (!is_destroyed)
        return;
    // Hiding the block also serves as the mark that "DESTROY" is over, which the last test of this
    // method reads.
    if (animation_is_complete(animation, "DESTROY"))
        visible = false;
    if (destroy_tween == engine::no_tween) {
        // The wait, and "DESTROY" after the same delay.
        destroy_tween = engine::tween(*this)
                            .to(&engine::Instance::image_xscale, image_xscale)
                            .over(destroy_seconds)
                            .after(destroy_delay)
                            .start();
        animation_start_delay(animation, "DESTROY", destroy_delay);
        return;
    }
    engine::Tweener& tweener = engine::Tweener::current();
    const bool waited = ended(destroy_tween);
    // The order of the two tests matters: a tween that is gone counts as waited, and its progress
    // is then not asked for.
    if (is_delete_from_grid && !is_was_deleted_from_grid &&
        (waited || tweener.progress(destroy_tween) > 0.4)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    // Both the wait and the animation must be over, in whichever order they end. Going after the
    // wait alone would cut "DESTROY" short.
    if (waited && !visible)
        engine::runtime().destroy(this);
}

// ---- twin block -------------------------------------------------------------------------------------

void o_dots_twin_block::chain_hit(int damage, const std::string& colour) {
    // A hit on the chain's own cell clears both halves whatever the colours. Otherwise a half
    // needs its own colour and its own bit in damage, so a block with one colour on both halves
    // loses both in one hit when both bits are set.
    if (damage_is_chain_cell(damage)) {
        hp_1 = hp_2 = 0;
        return;
    }
    if (colour == color && (damage & damage_twin_first_half) != 0)
        hp_1 = 0;
    if (colour == color_2 && (damage & damage_twin_second_half) != 0)
        hp_2 = 0;
}

void o_dots_twin_block::on_step() {
    // Blasts reach it through the counters every piece has; it keeps them as its own count.
    is_blown_up += is_blowing_up_from_bomb + is_blowing_up_from_charge_bomb;
    // Emptied once taken over, or the same blast would be added again in the next step.
    is_blowing_up_from_bomb = is_blowing_up_from_charge_bomb = 0;
    if (is_hit > 0) {
        is_hit = 0;
        // A plain hit carries no colour here, so it takes both halves.
        hp_1 = hp_2 = 0;
    }
    if (is_blown_up > 0) {
        engine::tween(*this).to(&o_dots_twin_block::blend_black, 1).over(destroy_seconds).start();
        // This must stand before the narrowing starts below, which reads the delay: a blown-up
        // block goes at once.
        destroy_delay = 0;
        is_blown_up -= 1;
        hp_1 = hp_2 = 0;
    }
    // With one half gone the block stays, and on_draw shows that half as empty.
    if (hp_1 > 0 || hp_2 > 0)
        return;
    // The block runs its whole end in this step, not through the destroy event. Its record stays
    // until the narrowing is over, so the cell is taken until then.
    if (destroy_tween == engine::no_tween) {
        destroy_tween = narrow_away(*this, destroy_seconds);
        is_destroyed = true;
    } else if (ended(destroy_tween)) {
        delete_own_record();
        engine::runtime().destroy(this);
    }
}

void o_dots_twin_block::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const double keep = 1 - std::clamp(blend_black, 0.0, 1.0);
    // A blend_black of 0.5 leaves 127.5, which rounds to a grey of 128.
    const int grey = static_cast<int>(std::lround(255 * keep));
    const int blend = engine::make_colour_rgb(grey, grey, grey);
    // The sprite holds both halves: frames from 0 by colour index for the first, with 5 once it is
    // gone, and the same from 6, with 11, for the second. Colour index 2 on both sides draws
    // frames 2 and 8.
    draw_frame_of(*gfx, "s_twin_block", hp_1 > 0 ? color_ind : 5, x, y, image_xscale, image_yscale, 0, blend,
                  image_alpha);
    draw_frame_of(*gfx, "s_twin_block", hp_2 > 0 ? 6 + color_2_ind : 11, x, y, image_xscale, image_yscale, 0,
                  blend, image_alpha);
}

// ---- chain ------------------------------------------------------------------------------------------

engine::TweenId o_dots_chain::destroy_tween_start() {
    // Set as the fade begins, not when the chain is gone.
    if (o_dots_tutorial_controller* t = tutorial())
        t->is_chain_was_destroy = true;
    return engine::tween(*this)
        .to(&engine::Instance::image_alpha, 0)
        .over(destroy_animation_seconds())
        .after(destroy_delay)
        .start();
}

void o_dots_chain::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    draw_frame_of(*gfx, "s_chain", 0, x, y, image_xscale, 1, image_angle, 0xFFFFFF, image_alpha);
    // Here image_yscale is the opacity of the crossing strand and not a height, which is why both
    // strands are drawn with a y scale of 1. At an alpha of 0.8 and an image_yscale of 0.5 the
    // strand is drawn at 0.4.
    if (image_yscale > 0)
        draw_frame_of(*gfx, "s_chain", 1, x, y, image_xscale, 1, image_angle, 0xFFFFFF,
                      image_alpha * std::min(image_yscale, 1.0));
}

// ---- link -------------------------------------------------------------------------------------------

void o_dots_link::hit_reaction() {
    // A hit fills the link up from any level; it does not add to it.
    progress = link_full;
    if (o_dots_tutorial_controller* t = tutorial())
        t->is_signal_was_match = true;
}

void o_dots_link::on_step() {
    o_dots_piece::on_step();
    if (!is_sync_started)
        return;
    // The climb is kept in sync_progress with its fractions, and progress shows it rounded: 1.4
    // counts as 1, 1.5 as 2, and 2.5 already as the full 3. The speed grows as it goes, so the
    // later counts come faster.
    if (progress < link_full) {
        sync_progress += sync_speed / engine::frames_per_second;
        progress = std::min(link_full, std::round(sync_progress));
        sync_speed += link_sync_speed_gain / engine::frames_per_second;
    }
    engine::Runtime& rt = engine::runtime();
    for (engine::InstanceId id : link_group) {
        const auto* other = rt.find_as<o_dots_link>(id);
        // The whole group has to be full before any of it goes on. An id that no longer finds a
        // link does not hold up the rest.
        if (other && other->progress < link_full)
            return;
    }
    sound_arr_play(sound_link_sync);
    // The rest is counted in frames: at 60 frames a second, 0.5 s is 30.
    alarm[0] = link_sync_rest_seconds * engine::frames_per_second;
    // Ends the climb, so the sound and the alarm come once for this link. When the alarm runs out,
    // is_sync_done lets the destroy event begin.
    is_sync_started = false;
}

void o_dots_link::on_alarm(int index) {
    if (index == 0)
        is_sync_done = true;
}

void o_dots_link::on_user_event(int number) {
    // The shared charge-bomb handling is skipped for a link; the event just answers true.
    if (number == 1) {
        event_return(true);
        return;
    }
    if (number == 2) {
        // A link is marked destroyed before its climb begins, so is_destroyed alone would shrink
        // it while it is still counting up.
        if (is_destroyed && is_sync_done)
            destroy_animation_step();
        return;
    }
    o_dots_piece::on_user_event(number);
}

void dots_link_destroy(o_dots_link& link, const std::vector<engine::InstanceId>& group) {
    // Set directly and not through the death check, which then finds the link already destroyed
    // and runs no death hook. The caller counts the goal once for the whole group.
    link.is_destroyed = true;
    link.is_sync_started = true;
    link.link_group = group;
    // The climb starts from the charge the link has left, so a link at 3 is full at once and one
    // at 1 has to catch up.
    link.sync_progress = link.progress;
}

void dots_links_next_turn(o_dots_core& core) {
    engine::Runtime& rt = engine::runtime();
    auto& groups = core.list_of_links_groups;
    for (auto group = groups.begin(); group != groups.end();) {
        // The groups are tested before the links fade, so a charge of 1 still counts this turn. A
        // link hit in one turn keeps its 3; left alone, it is tested at 3, 2 and 1 in the next
        // three turns and at 0 in the fourth.
        const bool charged = std::ranges::all_of(*group, [&](engine::InstanceId id) {
            const auto* link = rt.find_as<o_dots_link>(id);
            return link && link->progress > 0;
        });
        // The test for all is also true of an empty group, so emptiness is asked for separately;
        // such a group stays in the list and earns nothing.
        if (!charged || group->empty()) {
            ++group;
            continue;
        }
        // The ids need no check here, since the test above has just found a link for each of them.
        for (engine::InstanceId id : *group)
            dots_link_destroy(*rt.find_as<o_dots_link>(id), *group);
        dots_goal_add_progress("8");
        group = groups.erase(group);
    }
    for (o_dots_link* link : rt.all<o_dots_link>()) {
        // A link that has begun its last climb must not fade any more.
        if (!link->is_was_hit && !link->is_destroyed)
            link->progress = std::max(0.0, link->progress - 1);
        link->is_was_hit = false;
    }
}

// ---- gate -------------------------------------------------------------------------------------------

void o_dots_gate::on_create() {
    o_dots_piece::on_create();
    animation_event_create(animation, *this, "Gate", "IDLE");
}

void o_dots_gate::on_step() {
    // A hit counts only on a closed gate. When two closed partners are hit in the same step, the
    // first opens both, and the second finds itself open and lets its hit pass.
    if (is_hit > 0 && !is_open) {
        sound_arr_play(sound_gate_action);
        for (o_dots_gate* gate : engine::runtime().all<o_dots_gate>())
            if (gate->number == number) {
                if (gate->is_open)
                    animation_start(gate->animation, "CLOSE", true);
                else
                    animation_start(gate->animation, "OPEN");
                // Each gate turns from its own state, so a closed gate and an open partner change
                // places.
                gate->is_open = !gate->is_open;
            }
        if (o_dots_tutorial_controller* t = tutorial())
            t->is_gate_was_match = true;
    }
    // Cleared even when the gate was open, so that a hit is not saved up and acted on once it
    // closes.
    is_hit = 0;
    animation_event_step(animation);
}

double o_dots_gate::draw_frame() const {
    // At rest the frame shows the state, 0 for open and 1 for closed; in motion the animation
    // chooses it.
    if (animation.current_animation == "IDLE")
        return is_open ? 0 : 1;
    return animation.current_frame;
}

const char* o_dots_gate::draw_sprite_name() const {
    // The pointer leads into the animation's own string, so it is good only until that name
    // changes.
    return animation.current_animation == "IDLE" || animation.sprite_name.empty() ? nullptr
                                                                                  : animation.sprite_name.c_str();
}

// ---- lock -------------------------------------------------------------------------------------------

void o_dots_lock::on_create() {
    o_dots_piece::on_create();
    image_alpha = 0.8;
    animation_event_create(animation, *this, "Lock", "IDLE");
}

void o_dots_lock::on_step() {
    if (is_hit > 0) {
        // Hits gathered within one step cost a single point together, and hp stops at 0.
        hp = std::max(0.0, hp - 1);
        is_hit = 0;
    }
    // The ended animation is asked for as well, so a "DESTROY" that has just finished and is no
    // longer current still gets its last handling.
    if (animation.current_animation == "DESTROY" || animation.end_animation_event == "DESTROY") {
        const bool complete = animation_is_complete(animation, "DESTROY");
        // A "DESTROY" too short to pass half still frees the cell as the lock goes.
        if (!is_was_destroyed && (complete || animation_get_progress(animation, "DESTROY") > lock_release_share)) {
            is_was_destroyed = true;
            board_cell* cell = own_cell(*this);
            // Only the lock's own record is taken away, not one that another lock has put in the
            // cell.
            if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::lock); s && s->i == id())
                dots_grid_delete_special(cell, piece::lock);
        }
        if (complete) {
            engine::runtime().destroy(this);
            // The lock is on its way out, so its animation is not stepped again.
            return;
        }
    }
    animation_event_step(animation);
}

const char* o_dots_lock::draw_sprite_name() const {
    return animation.current_animation == "IDLE" || animation.sprite_name.empty() ? nullptr
                                                                                  : animation.sprite_name.c_str();
}

// ---- iceblock ---------------------------------------------------------------------------------------

void dots_iceblock_destroy(const o_dots_piece& piece) {
    board_cell* cell = own_cell(piece);
    SpecialRecord* ice = dots_grid_find_special_by_type(cell, piece::ice_block);
    if (!ice)
        return;
    // A record without a count is taken as one layer, so it drops to 0, while 3 drops to 2.
    const double left = std::max(0.0, ice->h_or(1) - 1);
    ice->h = left;
    // The record and the piece have to agree, since the piece breaks by its own hp in its next
    // step.
    if (auto* ice_piece = engine::runtime().find_as<o_dots_iceblock>(ice->i))
        ice_piece->hp = left;
}

void o_dots_iceblock::on_step() {
    hp = std::max(0.0, hp);
    if (hp != 0)
        return;
    if (destroy_tween == engine::no_tween) {
        is_destroyed = true;
        destroy_tween = engine::tween(*this).to(&engine::Instance::image_xscale, 0).over(destroy_seconds).start();
        // Counted in the branch that starts the tween, which runs once for an iceblock.
        if (dots_goal_is_exist("4"))
            dots_goal_add_progress("4");
        return;
    }
    if (!ended(destroy_tween))
        return;
    board_cell* cell = own_cell(*this);
    // The ice keeps its place among the cell's specials until the narrowing is over, and then
    // removes just the record with its own id.
    if (const SpecialRecord* s = dots_grid_find_special_by_type(cell, piece::ice_block); s && s->i == id())
        dots_grid_delete_special(cell, piece::ice_block);
    engine::runtime().destroy(this);
}

void o_dots_iceblock::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    // The width's scale is used for both directions, so the square closes towards its centre
    // although image_xscale alone is tweened.
    const double half = distance_between_dots / 2 * image_xscale;
    gfx->draw_set_alpha(image_alpha);
    gfx->draw_set_colour(engine::make_colour_rgb(0, 255, 255));
    gfx->draw_rectangle(x - half, y - half, x + half, y + half, false);
    gfx->draw_set_alpha(1);
    gfx->draw_set_colour(engine::make_colour_rgb(0, 0, 255));
    gfx->draw_set_halign(engine::HAlign::centre);
    gfx->draw_set_valign(engine::VAlign::middle);
    gfx->draw_text(x + half - 10, y - half + 10, std::to_string(whole_count(hp)));
    // Alignment and colour belong to the shared drawing state, as does the alpha reset above; left
    // as they are, they would carry over into whatever is drawn next.
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    gfx->draw_set_colour(engine::c_white);
}

}  // namespace tolvane

namespace tolvane {

namespace {

constexpr int sound_bug_explosion = 19;
constexpr int sound_bug_stone = 20;
constexpr int sound_powder_armour = 17;
constexpr double bug_hold_seconds = 0.2;

// A piece made in a cell at once, without falling in.
template <class Make>
auto made_in_place(Make make) {
    o_dots_core* core = dots_core();
    const double lift = core ? core->height_of_obj_creation : 0;
    // The height is shared by the whole core, so it is 0 just while the piece is made. If it were
    // not put back, later pieces would lose their fall as well.
    if (core)
        core->height_of_obj_creation = 0;
    auto* made = make();
    if (core)
        core->height_of_obj_creation = lift;
    return made;
}

// For a piece that another one replaces in its cell. Its death is not counted, and it leaves the
// cell's record alone, because by the end of its animation that record belongs to the successor.
void die_quietly(o_dots_piece& p) {
    p.hp = 0;
    p.is_destroy_event = false;
    p.is_delete_from_grid = false;
}

}  // namespace

// ---- bug --------------------------------------------------------------------------------------------

void o_dots_bug::on_alarm(int index) {
    if (index == 0)
        is_stop_of_physics = false;
}

void o_dots_bug::on_user_event(int event) {
    if (event != 2) {
        o_dots_physics_dot::on_user_event(event);
        return;
    }
    if (!is_destroyed)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    if (destroy_tween == engine::no_tween) {
        // A bug that ran out of time swells for 0.3 s and collapses for 0.23 s, 0.53 s after the
        // delay; one destroyed earlier shrinks like other pieces.
        if (is_timer_over) {
            sound_arr_play(sound_bug_explosion);
            destroy_tween = engine::tween(*this)
                                .to(&engine::Instance::image_xscale, 1.35)
                                .to(&engine::Instance::image_yscale, 1.35)
                                .over(0.3)
                                .ease(engine::Ease::in_out_back)
                                .after(destroy_delay)
                                .then()
                                .to(&engine::Instance::image_xscale, 0)
                                .to(&engine::Instance::image_yscale, 0)
                                .to(&engine::Instance::image_alpha, 0.4)
                                .over(0.23)
                                .ease(engine::Ease::in_quint)
                                .start();
        } else {
            destroy_tween = o_dots_piece::destroy_tween_start();
        }
        // Set as the destruction starts, and not while the alarm is already counting, so that the
        // hold on the physics is not drawn out.
        if (is_stop_of_physics && !alarm_is_counting(0))
            alarm[0] = bug_hold_seconds * engine::frames_per_second;
        return;
    }
    const bool done = ended(destroy_tween);
    if (is_delete_from_grid && !is_was_deleted_from_grid && (done || tweener.progress(destroy_tween) > 0.4)) {
        delete_own_record();
        is_was_deleted_from_grid = true;
    }
    if (!done)
        return;
    // The stones come after the collapse and before the destroy, since their number is read from
    // the bug. A bug that was beaten in time leaves none.
    if (is_timer_over)
        dots_bug_blow_up(*this);
    engine::runtime().destroy(this);
}

void dots_bug_blow_up(o_dots_bug& bug) {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    std::vector<o_dots_dot*> dots;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        const board_cell* cell = grid_cell(core->grid_of_objects, dot->X, dot->Y);
        // The dot must be its cell's own object. One held in a gravity box finds the box's id
        // there and is passed over, as are chained and flask-marked dots.
        if (dot->hp > 0 && dot->is_active && !dot->is_destroyed && !dot->is_flask_effect && cell && cell->o &&
            cell->o->i == dot->id() && dots_grid_is_chain(cell) == engine::noone)
            dots.push_back(dot);
    }
    engine::random_shuffle(dots);
    // Taking the front of the shuffled list cannot pick a dot twice. With a number of 3 and two
    // dots left, two stones are made.
    const size_t stones = std::min(dots.size(), static_cast<size_t>(whole_count(bug.number)));
    for (size_t i = 0; i < stones; ++i) {
        o_dots_dot& dot = *dots[i];
        die_quietly(dot);
        // Marking it here makes the death check turn back, so the ice under the dot keeps its
        // layer.
        dot.is_destroyed = true;
        dot.is_fast_destroy = true;
        o_dots_stone* stone = made_in_place([&] { return dots_stone_create(dot.X, dot.Y, 2); });
        ObjectRecord record(piece::stone);
        record.h = 2;
        record.i = stone->id();
        // The stone's record replaces the dot's, and the dot, which dies without deleting a
        // record, will not remove it.
        dots_grid_set_object(grid_cell(core->grid_of_objects, dot.X, dot.Y), std::move(record));
        stone->is_from_bug_appear = true;
        stone->image_xscale = 0;
        engine::tween(*stone)
            .to(&engine::Instance::image_xscale, 1.3)
            .over(0.25)
            .then()
            .to(&engine::Instance::image_xscale, 1)
            .over(0.2)
            .ease(engine::Ease::in_elastic)
            .start();
        sound_arr_play(sound_bug_stone);
    }
}

// ---- the turn advance's pieces ----------------------------------------------------------------------

void dots_keys_into_dots() {
    engine::Runtime& rt = engine::runtime();
    o_dots_core* core = dots_core();
    if (!core)
        return;
    // While a single lock stands, the keys are still needed and all of them stay.
    for (const o_dots_lock* lock : rt.all<o_dots_lock>())
        if (!lock->is_destroyed)
            return;
    for (o_dots_key* key : rt.all<o_dots_key>()) {
        if (key->is_destroyed || key->hp == 0)
            continue;
        // Unlike a dot under the bug's blast, the key is not marked destroyed here. The death
        // check does that later, without counting it.
        die_quietly(*key);
        board_cell* cell = grid_cell(core->grid_of_objects, key->X, key->Y);
        if (!cell || !cell->o)
            continue;
        auto* box = rt.find_as<o_dots_gravity_box>(cell->o->i);
        // The cell holds either the key itself or a box around it. When it names some other piece,
        // no dot is made.
        if (!box && cell->o->i != key->id())
            continue;
        o_dots_dot* dot = made_in_place([&] { return dots_dot_create(key->X, key->Y, key->color); });
        ObjectRecord record(piece::dot);
        record.c = key->color;
        record.i = dot->id();
        if (box && box->inner_piece == key->id()) {
            // The box keeps holding: the new dot is its content, out of play.
            dot->is_active = false;
            box->inner_piece = dot->id();
            // The box's inner_piece and its held record change together, because the release needs
            // both to put the dot into the cell.
            cell->o->ob = std::make_unique<ObjectRecord>(std::move(record));
        } else if (!box) {
            dots_grid_set_object(cell, std::move(record));
        }
    }
}

void dots_bugs_next_turn() {
    for (o_dots_bug* bug : engine::runtime().all<o_dots_bug>()) {
        // A timer at 0 is not running, so such a bug is passed over and does not go off a second
        // time.
        if (bug->timer <= 0 || bug->is_destroyed)
            continue;
        bug->timer -= 1;
        if (bug->timer <= 0) {
            bug->timer = 0;
            // A timer of 2 goes to 1 this turn and to 0 in the next. The bug is then given a hit
            // like any other, and is_timer_over turns its end into the explosion.
            bug->is_hit = 1;
            bug->is_timer_over = true;
        }
    }
}

void dots_overlay_dots_next_turn() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    for (o_dots_dot* dot : engine::runtime().all<o_dots_dot>()) {
        if (dot->is_destroyed)
            continue;
        const board_cell* cell = grid_cell(core->grid_of_objects, dot->X, dot->Y);
        // A dot that is not its cell's own object, such as one held in a box, is untouched by the
        // overlays.
        if (!cell || !cell->o || cell->o->i != dot->id())
            continue;
        if (dots_grid_is_dead_pixel(cell) && !dot->is_rnd_per_turn) {
            dot->color = dots_dot_random_color(dot->color);
            dot->color_ind = dots_color_index(dot->color);
            dot->booster_hit_color = dot->color;
        }
        // Powder arms a dot that went through the turn without a hit. The test for exactly 1 keeps
        // the armour from piling up: after many quiet turns the dot still has 2.
        if (!dot->is_was_hit && dots_grid_is_powder(cell) && dot->hp == 1) {
            dot->hp = 2;
            sound_arr_play(sound_powder_armour);
        }
    }
}

}  // namespace tolvane
