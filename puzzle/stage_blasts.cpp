// The bombs' countdown and their 3 x 3 blasts, and the opening of locks at 0.
#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/goals.h"
#include "puzzle/tutorial.h"
#include "puzzle/hits.h"
#include "puzzle/pieces.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

constexpr double frames_per_second = 60;
constexpr int sound_lock_open = 12;
// A lock opening holds the stage until this share of its "DESTROY", so the pieces under it are
// free before the board falls.
constexpr double lock_hold_share = 0.6;

// The classes a bomb blast reaches.
constexpr std::initializer_list<PieceClass> blast_classes = {
    PieceClass::dot,  PieceClass::bomb,   PieceClass::block, PieceClass::stone, PieceClass::box, PieceClass::pacman,
    PieceClass::flask, PieceClass::fire, PieceClass::bug,   PieceClass::link,  PieceClass::key};

bool a_piece_dying_from_a_bomb(const o_dots_core& core) {
    (void)core;
    // Looks at every piece on the board, so one dying piece holds back all the waiting bombs.
    for (const o_dots_piece* p : engine::runtime().all<o_dots_piece>())
        if (p->is_hit_taking() && p->is_blowing_up)
            return true;
    return false;
}

// Only marks the victims and gives them the bomb's delay; no hit points are taken here. The mark
// is a count, so a piece between two bombs gets 2, while the delay is that of the bomb handled
// last.
void blast(o_dots_core& core, o_dots_bomb& bomb) {
    for (int x = bomb.X - 1; x <= bomb.X + 1; ++x)
        for (int y = bomb.Y - 1; y <= bomb.Y + 1; ++y) {
            // A bomb at the edge also asks for cells outside the board, such as x = -1; a null
            // cell is passed over.
            const board_cell* cell = grid_cell(core.grid_of_objects, x, y);
            if (!cell || !dots_grid_is_object(cell, 1, blast_classes))
                continue;
            auto* victim = engine::runtime().find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
            if (!victim || victim == &bomb || victim->is_destroyed)
                continue;
            victim->is_blowing_up_from_bomb += 1;
            victim->destroy_delay = bomb.target_destroy_delay;
        }
}

}  // namespace

// Each bomb moves at most one stage per call: 0 waits for its hit points to run out, 1 counts
// down, 2 blasts and 3 is done. The stage is kept in the bomb, so a countdown goes on from there
// when the game flow leaves and comes back.
void dots_stage_explosion(o_dots_core& core) {
    const bool dying = a_piece_dying_from_a_bomb(core);
    bool blasts_pending = false;
    for (o_dots_bomb* bomb : engine::runtime().all<o_dots_bomb>()) {
        switch (bomb->current_stage) {
            case 0:
                if (bomb->hp <= 0) {
                    bomb->current_stage = 1;
                    // Seconds become whole steps: 0.5 s gives an alarm of 30.
                    bomb->alarm[0] = std::round(bomb->prepare_to_explosion_time * frames_per_second);
                }
                break;
            case 1:
                // The dying test was taken once before the loop, so all bombs whose alarm has run
                // out advance in the same call.
                if (!dying && !bomb->alarm_is_counting(0))
                    bomb->current_stage = 2;
                break;
            case 2:
                bomb->tremble_x = bomb->tremble_y = 0;
                bomb->start_leaving();
                blast(core, *bomb);
                bomb->current_stage = 3;
                break;
            default:
                break;
        }
        // Read after the switch, so a bomb that has just started its countdown counts as pending
        // and one that has just blasted does not.
        blasts_pending = blasts_pending || bomb->current_stage == 1 || bomb->current_stage == 2;
    }
    // Dying pieces send the flow to the hit stage even with bombs pending; those still at 0 hit
    // points bring it back here after the fall.
    if (!blasts_pending || dying)
        core.current_gameflow_stage = gameflow::hit;
}

void dots_stage_open_locks(o_dots_core& core) {
    bool holding = false;
    for (o_dots_lock* lock : engine::runtime().all<o_dots_lock>()) {
        // The falling stage returns here while a lock at 0 hit points exists, so the flag keeps
        // the goal progress and the sound to once per lock.
        if (lock->hp == 0 && !lock->is_destroyed) {
            lock->is_destroyed = true;
            animation_start(lock->animation, "DESTROY");
            animation_start(lock->animation, "HIDE");
            dots_goal_add_progress("30");
            sound_arr_play(sound_lock_open, 0.25);
        }
        // Tested for every lock, not just those opened in this call: one at 0.59 still holds the
        // stage, one at 0.6 does not.
        if (lock->animation.current_animation == "DESTROY" &&
            animation_get_progress(lock->animation, "DESTROY") < lock_hold_share)
            holding = true;
    }
    if (!holding)
        core.current_gameflow_stage = gameflow::falling;
}

}  // namespace tolvane
