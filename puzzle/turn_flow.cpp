// The least turn flow of the board controller: the touch state and the chain's release in its begin
// step, and the stages that apply the hits, let the board settle, advance the turn and check the end.
#include <algorithm>
#include <string>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/current.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/colours.h"
#include "puzzle/pieces/dot.h"
#include "puzzle/dots_core.h"
#include "puzzle/effects.h"
#include "puzzle/gameflow.h"
#include "puzzle/pieces/fire.h"
#include "puzzle/goals.h"
#include "puzzle/hits.h"
#include "puzzle/hud.h"
#include "puzzle/pieces/pacman.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/squares.h"
#include "narrative/dialogue_controller.h"
#include "puzzle/boosters.h"
#include "puzzle/level_end.h"
#include "puzzle/moves.h"
#include "shell/header_buttons.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"

namespace tolvane {

namespace {

void clear_damage(o_dots_core& core) {
    core.grid_of_damage = Grid<int>(core.level_width, core.level_height, 0);
}

int damage_at(const o_dots_core& core, const o_dots_piece& p) {
    return grid_get(core.grid_of_damage, p.X, p.Y).value_or(0);
}

// Hits every piece of a kind whose cell carries damage and whose condition holds.
template <class Kind, class Condition>
void hit_neighbours(const o_dots_core& core, Condition condition) {
    for (Kind* p : engine::runtime().all<Kind>())
        if (damage_at(core, *p) != 0 && condition(*p))
            dots_obj_hit(p, 1);
}

// The pieces of the chain colour's side damage, in the release's order of kinds.
void hit_chain_neighbours(const o_dots_core& core, const std::string& colour) {
    const auto any = [](const o_dots_piece&) { return true; };
    const auto active = [](const o_dots_piece& p) { return p.is_active; };
    hit_neighbours<o_dots_bomb>(core, active);
    hit_neighbours<o_dots_gravity_box>(core, active);
    hit_neighbours<o_dots_fire_2>(core, any);
    hit_neighbours<o_dots_black_fire>(core, any);
    hit_neighbours<o_dots_color_block>(
        core, [&](const o_dots_color_block& b) { return b.color == colour || b.color == "any"; });
    hit_neighbours<o_dots_turn_block>(core, any);
    hit_neighbours<o_dots_stone>(core, active);
    hit_neighbours<o_dots_flask>(core, any);
    hit_neighbours<o_dots_bin>(core, any);
    hit_neighbours<o_dots_bug>(core, any);
    hit_neighbours<o_dots_gate>(core, [](const o_dots_gate& g) { return !g.is_open; });
    hit_neighbours<o_dots_link>(core, any);
    for (o_dots_twin_block* twin : engine::runtime().all<o_dots_twin_block>())
        if (const int damage = damage_at(core, *twin); damage != 0)
            twin->chain_hit(damage, colour);
}

bool pop_up_open() {
    return engine::runtime().exists_kind<o_ui_pop_up_window>();
}

}  // namespace

void dots_back_key(o_dots_core& core) {
    engine::Runtime& rt = engine::runtime();
    if (rt.exists(core.start_window)) {
        ui_close_pop_up(pop_up_every_window);
        dots_leave_backward(2);
    } else if (!is_pop_up_showed()) {
        dots_try_exit();
    }
}

void o_dots_core::on_begin_step() {
    if (!dialogue_controller())
        sound_delay_controller();
    ui_header_button_step(screen_shift_top);
    dots_level_end_step(*this);
    // A board without input (a test of the settling alone) plays no chain.
    const engine::Input* in = engine::Current<engine::Input>::find();
    if (in && in->back_pressed() && !is_ui_transition_in_progress())
        dots_back_key(*this);
    if (!is_game_starting || !in)
        return;
    const engine::Input& input = *in;
    if (input.released())
        dots_chain_release(*this);
    is_player_control_available =
        current_gameflow_stage == gameflow::idle && !pop_up_open() && !is_end_game && selected_booster == -4;
    dots_booster_step(*this, input);
    if (input.pressed() && is_player_control_available)
        is_dot_select_allowed = true;
    is_pointer_held = input.held();
    if (!is_pointer_held)
        is_dot_select_allowed = false;
    const engine::InputPoint at = input.world();
    pointer_x = at.x;
    pointer_y = at.y;
    const auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>();
    tutorial_controller = tutorial ? tutorial->id() : engine::noone;
}

bool dots_tutorial_release_allowed(const o_dots_core& core) {
    const auto* tutorial = engine::runtime().find_as<o_dots_tutorial_controller>(core.tutorial_controller);
    if (!tutorial || tutorial->current_tutorial == -4)
        return true;
    // Steps 1 and 3 teach the closed loop: an open chain is played for nothing.
    if (!core.is_square_action && (dots_tutorial_is_active(1) || dots_tutorial_is_active(3)))
        return false;
    if (!tutorial->is_tutorial_ready)
        return true;
    const size_t cells = tutorial->list_of_dots_for_select.size();
    const size_t entries = core.list_of_collected_dots.size();
    if (cells == 0)
        return true;
    // A contour step wants its square closed: every cell and the closing entry.
    if (tutorial->select_type == 1)
        return core.is_square_action && entries == cells + 1;
    return entries == cells;
}

void dots_chain_release(o_dots_core& core) {
    if (core.list_of_collected_dots.size() >= 2 && dots_tutorial_release_allowed(core)) {
        const std::vector<o_dots_piece*> chain = dots_chain_pieces(core);
        const std::string* first = chain.empty() ? nullptr : chain.front()->selectable_colour();
        const std::string colour = first ? *first : std::string();
        clear_damage(core);
        if (!core.is_square_action) {
            for (engine::InstanceId id : core.list_of_collected_dots)
                dots_dot_destroy_by_id(id);
        } else {
            core.do_no_generate_color = colour;
            dots_turn_dots_to_bombs(dots_square_get_internal_dots(core.list_of_collected_dots));
            dots_dot_destroy_by_color(colour);
        }
        if (auto* tutorial = engine::runtime().first<o_dots_tutorial_controller>())
            tutorial->is_was_match = true;
        core.is_first_turn = false;
        core.is_player_moved_in_this_turn = true;
        dots_obj_dots_keys_pacman_damage();
        hit_chain_neighbours(core, colour);
        clear_damage(core);
        core.current_gameflow_stage = gameflow::hit;
    }
    core.list_of_collected_dots.clear();
    core.is_square_action = false;
}

namespace {

// The death check (user event 0) of every kind does nothing but for a piece at hp 0 not yet dying, so
// the round asks only those, each as its turn comes.
bool may_die(const o_dots_piece& p) {
    return p.hp == 0 && !p.is_destroyed;
}

}  // namespace

void dots_stage_hit(o_dots_core& core) {
    dots_gameflow_event_iterator(core.exploding_obj, 0, false, may_die);
    core.current_gameflow_stage = gameflow::falling;
}

void dots_stage_falling(o_dots_core& core) {
    if (!dots_game_falling_frame())
        return;
    core.teleports_this_settling.clear();
    engine::Runtime& rt = engine::runtime();
    const auto at_zero = [](const auto* piece) { return piece->hp == 0; };
    const auto any_at_zero = [&](const auto& pieces) { return std::ranges::any_of(pieces, at_zero); };
    if (any_at_zero(rt.all<o_dots_lock>()))
        core.current_gameflow_stage = gameflow::open_locks;
    else if (any_at_zero(rt.all<o_dots_bomb>()))
        core.current_gameflow_stage = gameflow::explosion;
    else if (any_at_zero(rt.all<o_dots_charge_bomb>()))
        core.current_gameflow_stage = gameflow::blowing_up;
    else
        core.current_gameflow_stage = core.is_player_moved_in_this_turn ? gameflow::new_turn : gameflow::idle;
}

void dots_stage_blowing_up(o_dots_core& core) {
    engine::Runtime& rt = engine::runtime();
    const std::vector<o_dots_piece*> pieces = rt.all<o_dots_piece>();
    bool dying = false;
    bool blown = false;
    for (const o_dots_piece* p : pieces) {
        if (!p->is_hit_taking())
            continue;
        dying = dying || p->is_destroyed;
        blown = blown || p->is_blowing_up;
    }
    if (dying || blown) {
        core.current_gameflow_stage = gameflow::falling;
        return;
    }
    bool all_out = true;
    for (o_dots_charge_bomb* bomb : rt.all<o_dots_charge_bomb>()) {
        if (bomb->hp != 0)
            continue;
        if (bomb->current_stage == 0)
            bomb->current_stage = 1;
        all_out = all_out && bomb->current_stage >= 3;
    }
    if (all_out)
        core.current_gameflow_stage = gameflow::charge_destroy;
}

void dots_stage_charge_destroy(o_dots_core& core) {
    dots_gameflow_event_iterator(core.exploding_obj, 0, false, may_die);
    const bool answered = dots_gameflow_event_iterator(core.exploding_obj, 1, true);
    if (answered && !engine::runtime().exists_kind<o_effect_blowing_up>())
        core.current_gameflow_stage = gameflow::falling;
}

void dots_stage_new_turn(o_dots_core& core) {
    core.is_turn_available_checked = false;
    engine::Runtime& rt = engine::runtime();
    // A turn advance waits for moving pieces where pacmen and keys may act on them.
    bool moving = false;
    for (const o_dots_physics_dot* p : rt.all<o_dots_physics_dot>())
        moving = moving || p->is_moving;
    const bool actors = rt.exists_kind<o_dots_pacman>() || rt.exists_kind<o_dots_key>() ||
                        rt.exists_kind<o_dots_powder>() || rt.exists_kind<o_dots_dead_pixel>();
    if (moving && actors)
        return;
    dots_next_turn(core);
    core.is_player_moved_in_this_turn = false;
    core.current_gameflow_stage = gameflow::hit;
}

void dots_next_turn(o_dots_core& core) {
    dots_goal_add_progress("max_turns");
    engine::Runtime& rt = engine::runtime();
    // Keys turn into dots before the pacmen walk, so a pacman may eat one.
    dots_keys_into_dots();
    for (o_dots_pacman* pacman : rt.all<o_dots_pacman>())
        if (!pacman->is_was_hit)
            dots_pacman_move(*pacman);
    // Each kind spreads once a turn, and not in the turn after one of it was destroyed.
    if (core.is_fired_dot_was_destroyed)
        core.is_fired_dot_was_destroyed = false;
    else
        dots_fire_generate_new_fire(piece::fire);
    if (core.is_black_fire_was_destroyed)
        core.is_black_fire_was_destroyed = false;
    else
        dots_fire_generate_new_fire(piece::black_fire);
    for (o_dots_dot* dot : rt.all<o_dots_dot>()) {
        if (!dot->is_rnd_per_turn || dot->is_destroyed)
            continue;
        // Another colour than its own (the pick drops the exclusion on a one-colour level).
        dot->color = dots_dot_random_color(dot->color);
        dot->color_ind = dots_color_index(dot->color);
        dot->booster_hit_color = dot->color;
    }
    dots_overlay_dots_next_turn();
    dots_bugs_next_turn();
    // Groups are tested before uncharged links fade, so a link hit in the turn before keeps its group.
    dots_links_next_turn(core);
    for (o_dots_piece* p : rt.all<o_dots_piece>())
        p->is_was_hit = false;
    core.remain_turns = dots_remain_turns();
    dots_turns_counter_update(core);
    core.do_no_generate_color.clear();
    dots_booster_unlock_controller();
    if (o_dots_tutorial_controller* tutorial = dots_tutorial_controller()) {
        const std::string level = dots_get_current_level_string();
        if (level == "1.1" || level == "1.2")
            tutorial->is_director_dots_square_exists = !dots_get_list_of_available_square().empty();
        if (level == "5.1" && dots_goal_peek_progress("max_turns") == 2)
            tutorial->is_director_align_chips = true;
    }
}

void dots_stage_idle(o_dots_core& core) {
    if (!core.is_turn_available_checked) {
        core.is_turn_available_checked = true;
        // The win is tested before the repair: a winning last move on a board without moves wins.
        if (!dots_is_win())
            dots_check_availability_new_turn(core, 0);
        if (dots_core() == &core && !core.is_left)
            dots_check_end_game(core);
    }
    if (core.is_first_turn_and_idle) {
        core.is_first_turn_and_idle = false;
        engine::Runtime& rt = engine::runtime();
        if (!rt.exists_kind<o_dots_tutorial_controller>())
            rt.create<o_dots_tutorial_controller>(0, 0, -25);
        dots_booster_unlock_controller();
    }
}

}  // namespace tolvane
