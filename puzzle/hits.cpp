/*
 * Carries damage to a piece and onward to its removal, and builds the chain that causes much of
 * it. dots_obj_hit decides whether a piece accepts a hit but merely records it in is_hit;
 * dots_obj_event_step later turns the record into lost hp and performs user event 3. Blast counts
 * go through the same two steps and also mark the pieces that darken or shrink away.
 * dots_obj_selecting edits list_of_collected_dots from the pointer's position, with
 * is_square_action telling that the chain is closed and so lists one piece twice.
 */
#include "puzzle/hits.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/log.h"
#include "engine/data/random.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/gameflow.h"
#include "puzzle/puzzle_globals.h"
#include "services/platform_services.h"

namespace tolvane {

namespace {

board_cell* cell_of(const o_dots_piece& piece) {
    o_dots_core* core = dots_core();
    return core ? grid_cell(core->grid_of_objects, piece.X, piece.Y) : nullptr;
}

bool is_lock_or_gate(const o_dots_piece& piece) {
    return dynamic_cast<const o_dots_lock*>(&piece) || dynamic_cast<const o_dots_gate*>(&piece);
}

void notify_pacmen() {
    engine::Runtime& rt = engine::runtime();
    for (o_dots_pacman* pacman : rt.all<o_dots_pacman>())
        rt.perform_user_event(pacman->id(), 10);
}

// The tutorial step in force lets the piece take part.
bool tutorial_allows(const o_dots_core& core, const o_dots_piece& piece) {
    const auto* tutorial = engine::runtime().find_as<o_dots_tutorial_controller>(core.tutorial_controller);
    if (!tutorial || tutorial->current_tutorial == -4 || !tutorial->is_tutorial_ready ||
        tutorial->list_of_dots_for_select.empty())
        return true;
    const auto& cells = tutorial->list_of_dots_for_select;
    return std::find(cells.begin(), cells.end(), std::pair(piece.X, piece.Y)) != cells.end();
}

const std::string* colour_of_entry(engine::InstanceId id) {
    const auto* p = engine::runtime().find_as<o_dots_piece>(id);
    return p ? p->selectable_colour() : nullptr;
}

}  // namespace

void dots_obj_event_create(o_dots_piece& piece) {
    piece.hp = 1;
    piece.is_hit = 0;
    piece.is_was_hit = false;
    piece.is_blowing_up = false;
    piece.is_active = true;
    piece.is_destroy_event = true;
    piece.is_delete_from_grid = true;
    piece.is_destroyed = false;
    piece.destroy_tween = engine::no_tween;
    piece.destroy_delay = 0;
    piece.is_was_deleted_from_grid = false;
    piece.is_blowing_up_from_charge_bomb = 0;
    piece.is_blowing_up_from_bomb = 0;
    piece.is_fast_destroy = false;
    piece.is_destroyed_by_booster_hit = false;
}

bool dots_obj_hit(o_dots_piece* piece, double damage) {
    if (!piece)
        return false;
    // Locks and gates are handled before the active and cover tests, and the damage passed in is
    // dropped: a hit of 5 is recorded as 1.
    if (is_lock_or_gate(*piece)) {
        piece->is_hit = 1;
        return true;
    }
    if (!piece->is_active)
        return false;
    const board_cell* cell = cell_of(*piece);
    // This comes before the overlay test, so a chain overlay in a covered cell is spared along
    // with the piece.
    if (dots_grid_is_covered(cell))
        return false;
    // The overlay takes the hit in the piece's stead, unless the piece is the overlay itself,
    // which then goes on to take the damage like any other.
    if (const engine::InstanceId chain = dots_grid_is_chain(cell);
        chain != engine::noone && chain != piece->id()) {
        if (auto* overlay = engine::runtime().find_as<o_dots_piece>(chain))
            overlay->is_hit = 1;
        return false;
    }
    // The damage is assigned, not added: hits of 1 and then 3 before the next step cost 3, and in
    // the other order they cost 1.
    piece->is_hit = damage;
    piece->is_was_hit = true;
    return true;
}

bool dots_obj_hit(engine::InstanceId piece, double damage) {
    return dots_obj_hit(engine::runtime().find_as<o_dots_piece>(piece), damage);
}

void dots_obj_event_step(o_dots_piece& piece) {
    // Blast counts pass through dots_obj_hit so that gates, locks and overlays still shield the
    // piece. The bomb count goes second and replaces the charge bomb's damage when both are set.
    if (piece.is_blowing_up_from_charge_bomb != 0)
        dots_obj_hit(&piece, piece.is_blowing_up_from_charge_bomb);
    if (piece.is_blowing_up_from_bomb != 0)
        dots_obj_hit(&piece, piece.is_blowing_up_from_bomb);
    if (piece.is_hit > 0) {
        // A plain hit removes the piece without waiting, while a blast keeps the destroy_delay
        // already set.
        if (piece.is_blowing_up_from_charge_bomb == 0 && piece.is_blowing_up_from_bomb == 0)
            piece.destroy_delay = 0;
        // hp stops at exactly 0 (1 less 3 gives 0, not -2), which the later test for hp equal to 0
        // relies on. is_hit is cleared before event 3, so a hit dealt by that handler survives
        // until the next step.
        piece.hp = std::max(0.0, piece.hp - piece.is_hit);
        piece.is_hit = 0;
        engine::runtime().perform_user_event(piece.id(), 3);
    }
    // A survivor forgets the blast, even one that was refused above. A piece at 0 keeps its counts
    // because the darkening and the destruction read them; it can therefore be hit again on later
    // steps, and event 3 can be performed more than once.
    if (piece.hp > 0) {
        piece.is_blowing_up_from_charge_bomb = 0;
        piece.is_blowing_up_from_bomb = 0;
        piece.is_destroyed_by_booster_hit = false;
    }
    if (piece.is_blowing_up_from_bomb != 0)
        piece.is_blowing_up = true;
}

void dots_obj_blackout_event_step(o_dots_piece& piece) {
    if (piece.is_blowing_up_from_bomb == 0)
        return;
    engine::Tweener& tweener = engine::Tweener::current();
    // The blast count stays set over many frames, so without this test blackout would be thrown
    // back to 0 and the tween started anew each time.
    if (piece.blackout_tween != engine::no_tween && tweener.exists(piece.blackout_tween))
        return;
    piece.blackout = 0;
    // A booster hit darkens later: it is complete after 0.25 + 0.07 = 0.32 s, against 0.17 s
    // otherwise.
    const double delay = piece.is_destroyed_by_booster_hit ? 0.25 : 0.1;
    piece.blackout_tween = engine::tween(piece).to(&o_dots_piece::blackout, 1).over(0.07).after(delay).start();
    log("TWEEN BLOWING UP");
}

int dots_obj_blackout_event_draw(const o_dots_piece& piece, int colour) {
    if (piece.blackout_tween == engine::no_tween || !engine::Tweener::current().exists(piece.blackout_tween))
        return colour;
    // Scaling every channel alike scales the HSV value and keeps hue and saturation.
    const double keep = 1 - std::clamp(piece.blackout, 0.0, 1.0);
    // Each channel is scaled and rounded by itself, then put back in place: with blackout at 0.25,
    // 0xFF8000 becomes 0xBF6000.
    const auto channel = [&](int shift) {
        return static_cast<int>(std::lround(((colour >> shift) & 0xFF) * keep)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void dots_lock_open() {
    engine::Runtime& rt = engine::runtime();
    // dots_obj_hit marks the chosen lock at once, so two calls before the locks' next step pick
    // two different locks.
    std::vector<engine::InstanceId> free;
    // A lock at 0 is already opening: a key spent on it would open nothing.
    for (const o_dots_lock* lock : rt.all<o_dots_lock>())
        if (lock->hp > 0 && lock->is_hit == 0)
            free.push_back(lock->id());
    if (const std::optional<engine::InstanceId> chosen = engine::random_choose(free))
        dots_obj_hit(*chosen);
}

void dots_obj_event_destroy_by_charge_bomb(o_dots_piece& piece) {
    // This answer stands if the function returns early; otherwise the last line replaces it, since
    // the slot keeps only the latest value.
    event_return(true);
    if (piece.hp != 0 || piece.is_blowing_up_from_charge_bomb == 0)
        return;
    piece.is_destroyed = true;
    engine::Tweener& tweener = engine::Tweener::current();
    // The work is spread over repeated calls: one starts the shrinking, those during it change
    // nothing, and the one that finds the tween finished removes the piece. That last call still
    // answers false, so the pass that removes a piece does not yet count it as settled.
    if (piece.destroy_tween == engine::no_tween || !tweener.exists(piece.destroy_tween)) {
        piece.destroy_tween = engine::tween(piece)
                                  .to(&engine::Instance::image_xscale, 0)
                                  .over(0.1)
                                  .after(piece.destroy_delay)
                                  .start();
    } else if (tweener.finished(piece.destroy_tween)) {
        // The record leaves the grid while the instance still exists, and the flag keeps it from
        // being deleted twice.
        if (!piece.is_was_deleted_from_grid) {
            piece.delete_own_record();
            piece.is_was_deleted_from_grid = true;
        }
        engine::runtime().destroy(&piece);
    }
    event_return(false);
}

// A square of four pieces is listed as A, B, C, D, A, so its 5 entries count as 4.
int dots_chain_distinct_count(const o_dots_core& core) {
    const int entries = static_cast<int>(core.list_of_collected_dots.size());
    return core.is_square_action ? entries - 1 : entries;
}

std::vector<o_dots_piece*> dots_chain_pieces(const o_dots_core& core) {
    std::vector<o_dots_piece*> pieces;
    for (engine::InstanceId id : core.list_of_collected_dots)
        if (auto* p = engine::runtime().find_as<o_dots_piece>(id))
            pieces.push_back(p);
    return pieces;
}

void dots_obj_dots_keys_pacman_damage() {
    o_dots_core* core = dots_core();
    if (!core)
        return;
    engine::Runtime& rt = engine::runtime();
    // A position for which the damage grid gives no value counts as off the chain.
    const auto on_chain_cell = [&](const o_dots_piece& p) {
        const std::optional<int> value = grid_get(core->grid_of_damage, p.X, p.Y);
        return value && damage_is_chain_cell(*value);
    };
    for (o_dots_dot* dot : rt.all<o_dots_dot>())
        if (dot->is_active && on_chain_cell(*dot))
            dots_obj_hit(dot, 1);
    auto* tutorial = rt.first<o_dots_tutorial_controller>();
    for (o_dots_pacman* pacman : rt.all<o_dots_pacman>()) {
        if (!pacman->is_active || !on_chain_cell(*pacman))
            continue;
        if (tutorial) {
            tutorial->is_pacman_was_damage = true;
            if (core->is_square_action)
                tutorial->is_director_pacman_square_damage = true;
        }
        // The damage is the number of distinct pieces in the chain: a chain of 5 deals 5 to the
        // pacman, where a dot or key takes 1.
        dots_obj_hit(pacman, dots_chain_distinct_count(*core));
    }
    for (o_dots_key* key : rt.all<o_dots_key>())
        if (key->is_active && on_chain_cell(*key))
            dots_obj_hit(key, 1);
}

void dots_obj_selecting(o_dots_piece& piece) {
    // The cheap tests first: every selectable piece runs this every frame.
    o_dots_core* core = dots_core();
    const std::string* colour = piece.selectable_colour();
    if (!core || !colour || !core->is_dot_select_allowed || !core->is_player_control_available ||
        piece.is_destroyed || !piece.is_active)
        return;
    if (!core->is_pointer_held)
        return;
    const double distance = std::hypot(core->pointer_x - piece.x, core->pointer_y - piece.y);
    // With a dots_radius of 20 the pointer has to be within 44 of the piece.
    if (distance > select_reach_radii * dots_radius || !tutorial_allows(*core, piece))
        return;
    auto& chain = core->list_of_collected_dots;
    if (chain.empty()) {
        // The first piece has nothing to be compared with, so the one thing that bars it here is a
        // chain overlay in its cell.
        if (dots_grid_is_chain(cell_of(piece)) == engine::noone) {
            sound_select_dot();
            dots_dot_collect_by_id(piece);
        }
        return;
    }
    auto* last = engine::runtime().find_as<o_dots_piece>(chain.back());
    const bool in_chain = std::find(chain.begin(), chain.end(), piece.id()) != chain.end();
    if (!in_chain) {
        const std::string* first_colour = colour_of_entry(chain.front());
        // A newcomer must touch the last entry and match the colour of the first. If either can no
        // longer be found nothing joins, and a closed chain takes no more pieces.
        if (!core->is_square_action && last && dots_dot_is_neighbor(piece, *last) && first_colour &&
            *first_colour == *colour) {
            sound_select_dot();
            dots_dot_collect_by_id(piece);
        }
        return;
    }
    if (chain.size() < 2)
        return;
    // Going back to the second-to-last entry undoes the last: in A, B, C a return to B drops C. In
    // the closed A, B, C, D, A it is D that drops the closing A and opens the chain again, and
    // there the pointer must come nearer, within 16 instead of 30 at a dots_radius of 20.
    if (chain[chain.size() - 2] == piece.id()) {
        const double reach = core->is_square_action ? back_track_closed_radii : back_track_open_radii;
        if (distance <= reach * dots_radius) {
            // The pacmen are told while the chain and is_square_action are still as before; on
            // closing, below, they are told after the change.
            notify_pacmen();
            chain.pop_back();
            core->is_square_action = false;
            vibration_short();
            sound_select_dot();
        }
        return;
    }
    // The second-to-last entry was dealt with above, so this is an older one: from C in A, B, C
    // the pointer reaches A, which is collected a second time as the closing entry.
    if (!core->is_square_action && last && last != &piece && dots_dot_is_neighbor(piece, *last)) {
        dots_dot_collect_by_id(piece);
        core->is_square_action = true;
        notify_pacmen();
        dots_dot_effect_contour_closure(*colour);
    }
}

}  // namespace tolvane
