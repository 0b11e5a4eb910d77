/*
 * Runs the puzzle's tutorial steps, each pairing a handler with a hint text and sometimes a
 * highlighted path over board cells. At creation the controller loads the shown flags, fills the
 * director's table for the levels and starts the current level's opening step. Each frame on_step
 * advances the running step through its delay, fade in, end condition and fade out, then moves to
 * its follower or, with no step running, lets a raised director flag start one. The free functions
 * act on the first controller in the runtime, so its texts, flags and actions must be filled
 * before a step is started. Finished steps are marked in memory and written to the tutorial file
 * on destruction.
 */
#include "puzzle/tutorial.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/values.h"
#include "engine/data/random.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "puzzle/board_cell.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_start.h"
#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/sprite_settings.h"

namespace tolvane {

namespace {

using H = TutorialHandler;
using E = TutorialEvent;

// The same grey as hint_grey, held as a plain number because selected_dot_color also takes numbers
// from dots_colors. Its three bytes are equal (0x57 is 87), so the channel order makes no
// difference.
constexpr int path_grey = 0x575757;
constexpr engine::Colour hint_grey = engine::make_colour_rgb(87, 87, 87);

// Each step's handler and whether it has hint seconds.
constexpr std::array<std::pair<H, bool>, tutorial_step_count> catalogue = {{
    {H::match, false},              // 0
    {H::square, false},             // 1
    {H::before_end_timer, true},    // 2
    {H::before_first_match, false}, // 3
    {H::before_end_timer, true},    // 4
    {H::chain, false},              // 5
    {H::before_first_match, false}, // 6
    {H::charge_bomb, false},        // 7
    {H::before_end_timer, true},    // 8
    {H::pacman, false},             // 9
    {H::before_end_timer, true},    // 10
    {H::before_end_timer, true},    // 11
    {H::before_end_timer, true},    // 12
    {H::before_end_timer, true},    // 13
    {H::scanner, false},            // 14
    {H::before_end_timer, true},    // 15
    {H::fingerprints, true},        // 16
    {H::before_first_match, false}, // 17
    {H::before_end_timer, true},    // 18
    {H::before_first_match, false}, // 19
    {H::before_end_timer, true},    // 20
    {H::before_first_match, false}, // 21
    {H::before_first_match, false}, // 22
    {H::before_end_timer, true},    // 23
    {H::before_end_timer, true},    // 24
    {H::charge_bomb_2, false},      // 25
    {H::before_end_timer, true},    // 26
    {H::signal, false},             // 27
    {H::signal_continue, true},     // 28
    {H::gate, false},               // 29
    {H::close_chain, false},        // 30
    {H::before_first_match, false}, // 31
    {H::before_end_timer, true},    // 32
    {H::before_end_timer, true},    // 33
    {H::before_first_match, true},  // 34: hint seconds for the shorter delay only
}};

// One rule of the director: on this level, this event starts this step, and the follower comes
// after it. Rows of one level keep their order here when copied to the controller, and the
// searches take the first row that fits.
struct TableRow {
    const char* level;
    int step;
    E event;
    // The step to start once this one has finished and faded, or tutorial_none to end the
    // sequence.
    int follower;
};

// The director table; "25.1" takes one of its two first rows by shown flag 9.
constexpr std::array<TableRow, 24> director_table = {{
    {"1.1", 0, E::on_start, tutorial_none},
    {"1.1", 1, E::square, 2},
    {"1.2", 30, E::square, tutorial_none},
    {"2.1", 3, E::on_start, tutorial_none},
    {"2.1", 4, E::bomb_result, tutorial_none},
    {"3.1", 31, E::on_start, tutorial_none},
    {"4.1", 5, E::on_start, tutorial_none},
    {"5.1", 32, E::align_chips, tutorial_none},
    {"10.1", 6, E::on_start, tutorial_none},
    {"17.1", 7, E::on_start, 8},
    {"25.1", 9, E::on_start, 10},
    {"25.1", 10, E::on_start, 11},
    {"25.1", 12, E::pacman_square_damage, 13},
    {"31.1", 14, E::on_start, 15},
    {"31.1", 16, E::bomb_fingerprints, 33},
    {"37.1", 17, E::on_start, 18},
    {"40.1", 19, E::on_start, 20},
    {"43.1", 21, E::on_start, tutorial_none},
    {"49.1", 22, E::on_start, 23},
    {"49.1", 24, E::bugs_explosion, tutorial_none},
    {"52.1", 25, E::on_start, 26},
    {"55.1", 27, E::on_start, 28},
    {"61.1", 29, E::on_start, tutorial_none},
    {"67.1", 34, E::on_start, tutorial_none},
}};

// Reads the flag and uses it up.
bool take(bool o_dots_tutorial_controller::*flag) {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    // With no controller the answer is the same as for a flag that is not raised, so callers need
    // no check of their own.
    if (!t || !(t->*flag))
        return false;
    t->*flag = false;
    return true;
}

// Asking about an event also uses up its flag, so call this only when a true answer will be acted
// on. on_start has no flag and answers false here; dots_tutorial_director_on_start deals with
// those rows.
bool run_event(E event) {
    switch (event) {
        case E::square: return dots_tutorial_event_square();
        case E::bomb_result: return dots_tutorial_event_bomb_result();
        case E::pacman_square_damage: return dots_tutorial_event_pacman_square_damage();
        case E::bomb_fingerprints: return dots_tutorial_event_bomb_fingerprints();
        case E::bugs_explosion: return dots_tutorial_event_bugs_explosion();
        case E::align_chips: return dots_tutorial_event_align_chips();
        case E::pacman_continue: return dots_tutorial_event_pacman_continue();
        case E::on_start: return false;
    }
    return false;
}

// The active chainable piece in the cell (a dot, pacman or key), else nullptr.
const o_dots_piece* chainable_at(int x, int y) {
    const o_dots_core* core = dots_core();
    if (!core)
        return nullptr;
    const board_cell* cell = grid_cell(core->grid_of_objects, x, y);
    if (!dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
        return nullptr;
    const auto* p = engine::runtime().find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
    // A piece that is inactive, being destroyed or without a selectable colour counts as absent,
    // so callers may dereference selectable_colour() on the result.
    return p && p->is_active && !p->is_destroyed && p->selectable_colour() ? p : nullptr;
}

// Two colour names alike, compared in place (they are a letter or a few).
bool same_colour(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const char* pa = a.data();
    const char* pb = b.data();
    for (size_t k = 0; k < n; ++k)
        if (pa[k] != pb[k])
            return false;
    return true;
}

// True only while the game waits for a move that has not yet been made this turn. The checks that
// end a step early depend on this: in the middle of a move the highlighted pieces may be dying or
// inactive and would look unplayable.
bool board_idle(const o_dots_core* core) {
    return core && core->current_gameflow_stage == gameflow::idle && !core->is_player_moved_in_this_turn;
}

// Lets the signal_continue step hold back its hint while some link is still marked as destroyed.
bool link_being_destroyed() {
    for (const o_dots_link* link : engine::runtime().all<o_dots_link>())
        if (link->is_destroyed)
            return true;
    return false;
}

// An alpha already at the end it moves to stays there (for a speed not below 0): not summed again.
void step_alpha(double& alpha, bool up, double speed) {
    if (speed >= 0 && (up ? alpha == 1.0 : alpha == 0.0 && !std::signbit(alpha)))
        return;
    // The clamp makes the fade land exactly on its end: 0.98 with a speed of 0.05 gives 1.03 and
    // is cut to 1. on_step relies on this when it compares the alphas with 0.
    alpha = std::clamp(alpha + (up ? speed : -speed), 0.0, 1.0);
}

}  // namespace

o_dots_tutorial_controller* dots_tutorial_controller() {
    return engine::runtime().first<o_dots_tutorial_controller>();
}

// Gives the controller only while a prepared step has highlighted cells, and nullptr otherwise.
// The readiness test matters because a step's cells are chosen a little after it starts. A
// finished step still counts until its cells are cleared.
const o_dots_tutorial_controller* dots_tutorial_gate() {
    const o_dots_tutorial_controller* t = dots_tutorial_controller();
    return t && t->current_tutorial != tutorial_none && t->is_tutorial_ready && !t->list_of_dots_for_select.empty()
               ? t
               : nullptr;
}

// The order matters: the texts and shown flags come first because dots_tutorial_start reads both,
// then the actions, and only then the level's opening step.
void o_dots_tutorial_controller::on_create() {
    tutorial.clear();
    for (int k = 0; k < tutorial_step_count; ++k) {
        const auto& [handler, timed] = catalogue[static_cast<size_t>(k)];
        // The text keys count from 1 while steps count from 0, so step 0 reads %game_tutorial_1%.
        // Seconds of -4 mark a step without hint time, and dots_tutorial_start tests for exactly
        // that value when it picks the delay.
        tutorial.push_back({handler, language_interface_get_string("%game_tutorial_" + std::to_string(k + 1) + "%"),
                            timed ? 4.0 : -4.0});
    }
    // The shown flags and the count in one read of the tutorial file. A flag that is not a boolean and a
    // count that is not a number read as nothing shown.
    const Value root = json_decode_to_database(save_file_tutorial);
    // Looks up a key without throwing or inserting: a value that is not an object, or a missing
    // key, gives nullptr. The pointer leads into the value passed in, so root has to outlive it.
    const auto member = [](const Value& of, const std::string& key) -> const Value* {
        if (!of.is_object())
            return nullptr;
        const auto it = of.find(key);
        return it == of.end() ? nullptr : &*it;
    };
    const Value* steps = member(root, std::string(save_parent_tutorial_steps));
    for (int k = 0; k < tutorial_step_count; ++k) {
        const Value* flag = steps ? member(*steps, std::to_string(k)) : nullptr;
        is_tutorial_was_activated_array[static_cast<size_t>(k)] = flag && flag->is_boolean() && flag->get<bool>();
    }
    log("tutorial steps shown", steps ? *steps : Value::object());
    const Value* stored_count = member(root, "pacman_continue_show_count");
    const Value count = stored_count ? *stored_count : Value(0);
    // Clamped while still a double, because converting a number outside the range of int is
    // undefined. A negative count reads as 0.
    pacman_continue_show_count = count.is_number() ? static_cast<int>(std::clamp(count.get<double>(), 0.0, 1e6)) : 0;
    // Steps 10 and 11 may come back until step 10 has been finished three times. With a stored
    // count of 2 both are cleared and can show again; finishing step 10 makes the count 3, and the
    // next load leaves the flags as stored.
    if (pacman_continue_show_count < 3) {
        is_tutorial_was_activated_array[10] = false;
        is_tutorial_was_activated_array[11] = false;
    }
    current_level = dots_get_current_level_string();
    map_of_director_actions.clear();
    const bool shown_9 = is_tutorial_was_activated_array[9];
    for (const TableRow& row : director_table) {
        // Keeps one of the two opening rows. If step 9 has not been shown, the row of step 10 is
        // skipped and 9 opens the level; if it has been shown, the row of step 9 is skipped and 10
        // opens it. The third row, for step 12, stays in both cases.
        if (std::string(row.level) == "25.1" && row.event == E::on_start && (row.step == 9) == shown_9)
            continue;
        dots_tutorial_new_action(row.level, row.step, row.event, row.follower);
    }
    dots_tutorial_director_on_start(current_level);
    is_director_pacman_was_destroy = shown_9;
}

// Asked every frame while a step highlights cells and the board is idle. What the cells' pieces say
// (active, dying, their colour) is read every time; the cells and pieces themselves are looked up again
// only when something may have moved them (see HighlightPiece).
bool o_dots_tutorial_controller::highlight_playable(const o_dots_core& core) {
    const engine::Runtime& rt = engine::runtime();
    const BoardGrid& grid = core.grid_of_objects;
    // The kept pointers are used only while all of this is unchanged: the runtime and its
    // structure count, the size of the grid, the address of its first cell and the list of
    // highlighted cells. A difference in any of them may leave a pointer to something that has
    // moved or gone, so the search starts afresh.
    if (!highlight_known_ || highlight_runtime_ != &rt || highlight_structure_ != rt.structure_changes() ||
        highlight_width_ != grid.width() || highlight_height_ != grid.height() ||
        highlight_grid_ != &grid.at(0, 0) || highlight_cells_ != list_of_dots_for_select)
        return highlight_look_up(core);
    const std::string* colour = nullptr;
    for (const HighlightPiece& found : highlight_pieces_) {
        const board_cell& cell = *found.cell;
        // A cell can receive another object while the grid itself stays in place, so its record is
        // compared by id and type before the kept piece is read.
        if (!cell.o || cell.o->i != found.id || cell.o->t != found.type)
            return highlight_look_up(core);
        const o_dots_piece* p = found.piece;
        if (!p->is_active || p->is_destroyed)
            return false;
        // Comparing each piece with the one before it is enough to show that the whole list shares
        // one colour.
        if (colour && !same_colour(*colour, *found.colour))
            return false;
        colour = found.colour;
    }
    return true;
}

// The check from the cells up, keeping what it finds when every cell holds a chainable piece.
bool o_dots_tutorial_controller::highlight_look_up(const o_dots_core& core) {
    // Dropped before the search, so that an early return leaves nothing half filled for
    // highlight_playable to use.
    highlight_known_ = false;
    highlight_pieces_.clear();
    const engine::Runtime& rt = engine::runtime();
    const BoardGrid& grid = core.grid_of_objects;
    const std::string* colour = nullptr;
    bool playable = true;
    for (const auto& [x, y] : list_of_dots_for_select) {
        const board_cell* cell = grid_cell(grid, x, y);
        if (!dots_grid_is_object(cell, 1, {PieceClass::dot, PieceClass::pacman, PieceClass::key}))
            return false;
        const auto* p = rt.find_as<o_dots_piece>(dots_grid_get_obj_id(cell));
        const std::string* own = p ? p->selectable_colour() : nullptr;
        if (!own)
            return false;
        highlight_pieces_.push_back({cell, cell->o->i, cell->o->t, p, own});
        // Only the answer changes here and the loop goes on. The piece was found, so the full list
        // can still be kept and its state read again on later frames.
        if (!p->is_active || p->is_destroyed || (colour && !same_colour(*colour, *own)))
            playable = false;
        colour = own;
    }
    // Without cells there is nothing to keep, and the answer stays true.
    if (highlight_pieces_.empty())
        return playable;
    // The chainable classes are told by the record's type alone, so a cell of the same id and type
    // passes them again.
    highlight_known_ = true;
    highlight_runtime_ = &rt;
    highlight_structure_ = rt.structure_changes();
    highlight_width_ = grid.width();
    highlight_height_ = grid.height();
    highlight_grid_ = &grid.at(0, 0);
    highlight_cells_ = list_of_dots_for_select;
    return playable;
}

void o_dots_tutorial_controller::on_step() {
    is_director_pacman_was_destroy = is_tutorial_was_activated_array[9];
    const o_dots_core* core = dots_core();
    is_selecting_dots_exists = core && !core->list_of_collected_dots.empty();
    // A selected_booster of -4 means that none is selected. Without a core both flags read as
    // false.
    is_selected_boosters = core && core->selected_booster != -4;
    if (current_tutorial != tutorial_none) {
        run_handler(core);
        // fmod leaves a value under the period as it is: it is called only once the progress passes it.
        if (std::bit_cast<std::uint64_t>(animation_speed) != std::bit_cast<std::uint64_t>(path_speed_)) {
            // The advance per frame is worked out again only when the speed changes. Comparing
            // bits rather than values means that even a NaN counts as unchanged on the next frame.
            path_speed_ = animation_speed;
            path_advance_ = animation_speed / engine::frames_per_second;
        }
        // One round of the path lasts 1.15: up to 1 the lines grow, and over the last 0.15
        // draw_path fades them out. A progress of 1.14 that advances by 0.02 reaches 1.16 and
        // wraps to 0.01.
        const double progress = animation_progress + path_advance_;
        animation_progress = std::abs(progress) < 1.15 ? progress : std::fmod(progress, 1.15);
        // A finished step stays current until its hint has faded completely, and only then is the
        // director asked for a follower. With none, the cells are cleared, which also makes
        // dots_tutorial_gate return nullptr, and the director's events may start a step again from
        // this same frame.
        if (is_tutorial_done && hint_alpha == 0 &&
            dots_tutorial_director_next_tutorial(current_level, current_tutorial) == tutorial_none) {
            list_of_dots_for_select.clear();
            current_tutorial = tutorial_none;
            current_tutorial_id = tutorial_none;
        }
    }
    // The director's events each use up one of the controller's raised flags: with none raised, none fires.
    if (current_tutorial == tutorial_none)
        if (const o_dots_tutorial_controller* t = dots_tutorial_controller(); t && t->any_director_flag())
            dots_tutorial_director_events_handler(current_level);
    // While the path is invisible its progress is held at 0, so that it starts growing from the
    // first cell when it fades in.
    if (tutorial_alpha == 0)
        animation_progress = 0;
}

// The step's preparation, on the frames it is not yet ready: its flags cleared, its highlight chosen
// and the path's colour read.
void o_dots_tutorial_controller::prepare_step(TutorialHandler h) {
    // A step is prepared once. After that its flags must not be cleared again, or a match already
    // reported would be lost.
    if (is_tutorial_ready)
        return;
    switch (h) {
        case H::before_first_match:
        case H::match: is_was_match = false; break;
        case H::square:
        case H::close_chain: {
            std::vector<SquareEntry> squares = dots_get_list_of_available_square();
            // With no square on the board the step cannot be carried out. It is marked as shown
            // and done without ever becoming ready, so on_draw shows nothing of it.
            if (squares.empty()) {
                dots_tutorial_done();
                return;
            }
            engine::random_shuffle(squares);
            const SquareEntry& s = squares.front();
            select_type = 1;
            // The eight numbers are the x and y of four corners in path order. Corners 0 and 2 are
            // opposite each other, which on_draw uses to find the middle. A select_type of 1 makes
            // draw_path also join the last corner to the first.
            list_of_dots_for_select = {{s[0], s[1]}, {s[2], s[3]}, {s[4], s[5]}, {s[6], s[7]}};
            is_was_match = false;
            break;
        }
        case H::pacman:
            select_type = 0;
            // Fixed cells in one row, joined as an open path: three cells give two lines.
            list_of_dots_for_select = {{2, 2}, {3, 2}, {4, 2}};
            is_was_match = false;
            is_pacman_was_damage = false;
            is_booster_used = false;
            is_path_hidden = false;
            break;
        case H::fingerprints: is_fingerprint_was_match = false; break;
        case H::chain: is_chain_was_destroy = false; break;
        case H::charge_bomb: is_was_charging_bomb = false; break;
        case H::scanner: is_was_scanner_hit = false; break;
        case H::charge_bomb_2: is_bomb_was_match = false; break;
        case H::signal: is_signal_was_match = false; break;
        case H::gate: is_gate_was_match = false; break;
        case H::signal_continue:
            // Waits, hidden, while a link panel fades out.
            if (link_being_destroyed())
                return;
            break;
        case H::before_end_timer: break;
    }
    if (!list_of_dots_for_select.empty()) {
        const auto [x, y] = list_of_dots_for_select.front();
        const o_dots_piece* p = chainable_at(x, y);
        // The path takes its colour from the first cell only. If that cell holds no chainable
        // piece, or its colour is not in dots_colors, the path is grey and the error is logged
        // once per controller.
        const auto it = p ? dots_colors.find(*p->selectable_colour()) : dots_colors.end();
        if (it != dots_colors.end()) {
            selected_dot_color = it->second;
        } else {
            selected_dot_color = path_grey;
            if (!colour_logged_) {
                colour_logged_ = true;
                log_error("tutorial path without a piece", current_level, current_tutorial_id, x, y);
            }
        }
    }
    is_tutorial_ready = true;
}

// Runs one frame of the current step: delay, fades, preparation, timer and end test, in that
// order. It only marks the step as done; fading continues on later frames, and on_step performs
// the handover.
void o_dots_tutorial_controller::run_handler(const o_dots_core* core) {
    const puzzle_tutorial_step& step = tutorial[static_cast<size_t>(current_tutorial)];
    const H h = step.handler;
    const bool has_path = h == H::square || h == H::close_chain || h == H::pacman;
    const bool timed = h == H::before_end_timer || h == H::fingerprints || h == H::signal_continue;
    const bool prepares_first = h == H::pacman || h == H::signal_continue;

    // These two handlers prepare before the fades because the fades below read what the
    // preparation sets: is_path_hidden for pacman and is_tutorial_ready for signal_continue.
    if (prepares_first && !is_tutorial_ready)
        prepare_step(h);
    // The timer runs from the frame after the delay has run out.
    const bool timer_runs = appear_delay <= 0;
    // With a delay of 1 the count reaches 0 in this frame and the fade in begins at once, while
    // timer_runs is still false, so the timer first moves in the next frame.
    if (appear_delay > 0)
        --appear_delay;
    const bool appeared = appear_delay <= 0;
    // A selected booster also fades the hint out, and it returns if the booster is dropped before
    // the step is done.
    step_alpha(hint_alpha,
               appeared && !is_selected_boosters && !is_tutorial_done && (h != H::signal_continue || is_tutorial_ready),
               alpha_change_speed);
    // The path hides while the player is collecting dots and comes back if the step is still
    // unfinished afterwards.
    if (has_path)
        step_alpha(tutorial_alpha,
                   appeared && !is_tutorial_done && !is_selecting_dots_exists && (h != H::pacman || !is_path_hidden),
                   alpha_change_speed);
    if (!prepares_first && !is_tutorial_ready)
        prepare_step(h);
    // A finished step has only its fade out left. This also catches a step that its own
    // preparation has just ended.
    if (is_tutorial_done)
        return;
    if (timed && timer_runs && (h != H::signal_continue || is_tutorial_ready))
        --live_timer;
    // Selecting a booster counts as the time having run out, so a timed hint gives way at once.
    const bool timer_over = live_timer <= 0 || is_selected_boosters;
    bool finished = false;
    switch (h) {
        case H::before_first_match:
        case H::match:
        case H::square:
        case H::close_chain: finished = is_was_match; break;
        case H::before_end_timer:
        case H::signal_continue: finished = is_tutorial_ready && timer_over; break;
        // Needs both the match and the full hint time, in either order; a selected booster ends it
        // without them.
        case H::fingerprints: finished = (is_fingerprint_was_match && live_timer <= 0) || is_selected_boosters; break;
        case H::chain: finished = is_chain_was_destroy; break;
        case H::charge_bomb: finished = is_was_charging_bomb; break;
        case H::pacman:
            // A match or a booster hides the path, but the step goes on until the pacman has been
            // damaged.
            if (is_was_match || is_booster_used)
                is_path_hidden = true;
            finished = is_pacman_was_damage;
            break;
        case H::scanner: finished = is_was_scanner_hit; break;
        case H::charge_bomb_2: finished = is_bomb_was_match; break;
        case H::signal: finished = is_signal_was_match; break;
        case H::gate: finished = is_gate_was_match; break;
    }
    // A board that no longer lets the player do what the step asks ends it: no loop to close for
    // step 3, or highlighted cells a booster has changed.
    if (!finished && is_tutorial_ready && board_idle(core)) {
        // Step 3 ends early once no group of equal colours contains a loop. The search covers the
        // whole board, so it is reached only for that step and on an idle board.
        if (current_tutorial_id == 3 && !dots_tutorial_board_has_closable_loop())
            finished = true;
        if (!list_of_dots_for_select.empty() && !highlight_playable(*core))
            finished = true;
    }
    if (finished)
        dots_tutorial_done();
}

// Draws nothing until the step is prepared, since before that its cells and path colour are not
// set.
void o_dots_tutorial_controller::on_draw() {
    if (current_tutorial == tutorial_none || !is_tutorial_ready)
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const auto centre = [](std::pair<int, int> c) {
        return std::pair{game_field_room_pos_x + c.first * distance_between_dots,
                         game_field_room_pos_y + c.second * distance_between_dots};
    };
    const size_t n = list_of_dots_for_select.size();
    if (n > 0) {
        // The highlight sprites keep their own size at a spacing of 128 between cells and scale
        // with it otherwise.
        const double scale = distance_between_dots / 128;
        const auto mid = [&](size_t a, size_t b) {
            const auto [ax, ay] = centre(list_of_dots_for_select[a]);
            const auto [bx, by] = centre(list_of_dots_for_select[b]);
            return std::pair{(ax + bx) / 2, (ay + by) / 2};
        };
        // Only highlights of two, four or five cells have a sprite. Others, such as the three
        // cells of the pacman step, show just the path.
        const char* name = n == 2 ? "s_ui_tutorial_match" : n == 4 ? "s_ui_tutorial_square" : n == 5 ? "s_ui_tutorial_quad" : nullptr;
        const engine::SpriteId sprite = name ? dots_sprite_id(name) : engine::SpriteId{};
        if (name && gfx->sprite_exists(sprite)) {
            // The sprite sits halfway between the two cells of a pair, between opposite corners of
            // a square, or between the first and last of five cells.
            const auto [mx, my] = n == 2 ? mid(0, 1) : n == 4 ? mid(0, 2) : mid(0, 4);
            double angle = 0;
            if (n == 2) {
                const auto [ax, ay] = centre(list_of_dots_for_select[0]);
                const auto [bx, by] = centre(list_of_dots_for_select[1]);
                // Room y grows downwards while the angle turns anticlockwise, hence the minus: a
                // second cell straight below the first gives -90 degrees, one straight above gives
                // 90.
                angle = std::atan2(-(by - ay), bx - ax) * 180 / std::numbers::pi;
            }
            gfx->draw_sprite_ext(sprite, 0, mx, my, scale, scale, angle, engine::c_white, tutorial_alpha);
        }
        draw_path();
    }
    const std::string& text = tutorial[static_cast<size_t>(current_tutorial)].text;
    if (hint_alpha > 0 && !text.empty()) {
        gfx->draw_set_font(gfx->font_find("f_sf_ui_text_light"));
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::middle);
        gfx->draw_set_colour(hint_grey);
        gfx->draw_set_alpha(hint_alpha);
        // The hint slides as it fades: it starts 50 above its resting place, is 25 above it at
        // half alpha and arrives at alpha 1. It rests in the middle of the space above the board.
        const double y = (hint_alpha - 1) * 50 + std::floor((100 + screen_shift_top + dots_level_get_top_pos()) / 2);
        // The wrap width is divided by the text scale so that the drawn text fits view_w - 100.
        // With a view 1200 wide the text wraps at 1000 and is drawn up to 1100 wide.
        gfx->draw_text_ext_transformed(view_w / 2.0, y, text, -1, (view_w - 100) / 1.1, 1.1, 1.1, 0);
        // Alpha and alignment are drawing state that outlasts this call, so they are put back for
        // whatever is drawn next.
        gfx->draw_set_alpha(1);
        gfx->draw_set_halign(engine::HAlign::left);
        gfx->draw_set_valign(engine::VAlign::top);
    }
}

void o_dots_tutorial_controller::draw_path() {
    engine::Graphics* gfx = engine::Graphics::find();
    const size_t n = list_of_dots_for_select.size();
    if (!gfx || n < 2 || tutorial_alpha <= 0)
        return;
    const double count = static_cast<double>(n);
    // Progress 1 equals n units of t, one per cell, and the excess becomes the fade. With four
    // cells and a progress of 1.075, t is 4.3 and rest is 0.3, so 0.3 / 4 / 0.15 leaves half of
    // the alpha.
    const double t = animation_progress * count;
    const double rest = std::max(t - count, 0.0);
    const double alpha = std::clamp((1 - rest / count / 0.15) * tutorial_alpha, 0.0, 1.0);
    if (alpha <= 0)
        return;
    gfx->draw_set_colour(static_cast<engine::Colour>(selected_dot_color));
    gfx->draw_set_alpha(alpha);
    const double width = dots_core() ? dots_core()->chain_line_width : 8;
    // An open path has one line fewer than it has cells. It is complete one unit before t reaches
    // n and then stands still until the fade.
    const size_t lines = select_type == 1 ? n : n - 1;
    for (size_t k = 0; k < lines; ++k) {
        const double fill = std::clamp(t - static_cast<double>(k), 0.0, 1.0);
        if (fill <= 0)
            continue;
        const auto [ax, ay] = list_of_dots_for_select[k];
        // The remainder leads the last line of a closed path back to cell 0.
        const auto [bx, by] = list_of_dots_for_select[(k + 1) % n];
        const double x0 = game_field_room_pos_x + ax * distance_between_dots;
        const double y0 = game_field_room_pos_y + ay * distance_between_dots;
        const double x1 = game_field_room_pos_x + bx * distance_between_dots;
        const double y1 = game_field_room_pos_y + by * distance_between_dots;
        const double length = std::hypot(x1 - x0, y1 - y0);
        // For neighbours in a row or column the length equals the cell spacing, so the share is
        // simply the fill. Two equal cells would give length 0, and the test avoids dividing by
        // it.
        const double share = length > 0 ? fill * distance_between_dots / length : 0;
        gfx->draw_line_width(x0, y0, x0 + (x1 - x0) * share, y0 + (y1 - y0) * share, width);
    }
    gfx->draw_set_alpha(1);
}

void o_dots_tutorial_controller::on_destroy() {
    list_of_dots_for_select.clear();
    map_of_director_actions.clear();
    // One write: the shown flags (only ever true) and the count, beside the file's other keys.
    const std::vector<bool> shown = is_tutorial_was_activated_array;
    const int count = pacman_continue_show_count;
    file_update(save_file_tutorial, [&](Value& root) {
        Value& steps = root[std::string(save_parent_tutorial_steps)];
        // A missing or malformed entry is replaced by an empty object before the flags are set in
        // it.
        if (!steps.is_object())
            steps = Value::object();
        // Flags that are false are left out rather than written. on_create may have cleared steps
        // 10 and 11 in memory, and the file then keeps its stored true for them.
        for (int k = 0; k < tutorial_step_count; ++k)
            if (shown[static_cast<size_t>(k)])
                steps[std::to_string(k)] = true;
        root["pacman_continue_show_count"] = count;
        return true;
    });
}

// Appends, so a level's actions stay in the order of the calls, which decides the one found first.
void dots_tutorial_new_action(const std::string& level, int step, TutorialEvent event, int follower) {
    if (o_dots_tutorial_controller* t = dots_tutorial_controller())
        t->map_of_director_actions[level].push_back({step, event, follower});
}

// Makes a step current and resets what the previous one left. It does nothing for a step out of
// range or already shown, and the running step then stays as it was. The step's cells and flags
// are set later, by prepare_step.
void dots_tutorial_start(int step) {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    if (!t || step < 0 || step >= tutorial_step_count || t->is_tutorial_was_activated_array[static_cast<size_t>(step)])
        return;
    const puzzle_tutorial_step& entry = t->tutorial[static_cast<size_t>(step)];
    t->current_tutorial = step;
    t->current_tutorial_id = step;
    t->is_tutorial_ready = false;
    t->is_tutorial_done = false;
    t->animation_progress = 0;
    t->selected_dot_color = path_grey;
    // A step without hint time gets a negative timer here. That does no harm, because the handlers
    // that read the timer all have hint seconds in the catalogue.
    t->live_timer = entry.seconds * engine::frames_per_second;
    t->hint_alpha = 0;
    t->tutorial_alpha = 0;
    t->tutorial_alpha_target = 1;
    // Steps without hint time wait appear_delay_seconds, and the others wait the delay meant for
    // timed hints. The result is rounded to whole frames because run_handler counts it down by one
    // per frame.
    t->appear_delay = static_cast<int>(std::lround(
        (entry.seconds == -4 ? t->appear_delay_seconds : t->appear_delay_seconds_before_end_timer) *
        engine::frames_per_second));
    // Not every handler chooses cells, so those of the previous step must go, or the new step
    // would highlight them and be ended by them.
    t->list_of_dots_for_select.clear();
    t->select_type = 0;
    log("Запускаем туториал", step, entry.text, entry.seconds);
}

// Marks the current step as shown and lets it fade; current_tutorial stays set until on_step moves
// on. A second call for the same step returns early, so the count for step 10 rises only once per
// showing.
void dots_tutorial_done() {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    if (!t || t->current_tutorial == tutorial_none || t->is_tutorial_done)
        return;
    t->is_tutorial_was_activated_array[static_cast<size_t>(t->current_tutorial_id)] = true;
    if (t->current_tutorial_id == 10)
        ++t->pacman_continue_show_count;
    t->is_tutorial_done = true;
}

// False as soon as the step is done, even though its hint may still be fading on screen.
bool dots_tutorial_is_active(int step) {
    const o_dots_tutorial_controller* t = dots_tutorial_controller();
    return t && t->current_tutorial != tutorial_none && t->current_tutorial_id == step && !t->is_tutorial_done;
}

// Starts the level's first on_start action and skips rows that wait for an event. On "1.1" that is
// step 0, while step 1 waits for a square.
int dots_tutorial_director_on_start(const std::string& level) {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    if (!t)
        return tutorial_none;
    const auto it = t->map_of_director_actions.find(level);
    if (it == t->map_of_director_actions.end())
        return tutorial_none;
    for (const director_action& a : it->second)
        if (a.event == E::on_start) {
            dots_tutorial_start(a.step);
            return a.step;
        }
    return tutorial_none;
}

// Follows the table by the step that has just ended. On "17.1" step 7 leads to step 8, which has
// no row of its own, so the sequence ends there.
int dots_tutorial_director_next_tutorial(const std::string& level, int finished) {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    if (!t)
        return tutorial_none;
    const auto it = t->map_of_director_actions.find(level);
    if (it == t->map_of_director_actions.end())
        return tutorial_none;
    for (const director_action& a : it->second)
        if (a.step == finished && a.follower != tutorial_none) {
            const int follower = a.follower;
            dots_tutorial_start(follower);
            return follower;
        }
    return tutorial_none;
}

// Starts at most one step per call. It stops at the first raised flag it uses up, so flags of
// later rows remain raised for a later frame. on_step calls it only when no step is current, which
// means events raised during a step wait for it to end.
int dots_tutorial_director_events_handler(const std::string& level) {
    o_dots_tutorial_controller* t = dots_tutorial_controller();
    if (!t)
        return tutorial_none;
    const auto it = t->map_of_director_actions.find(level);
    if (it == t->map_of_director_actions.end())
        return tutorial_none;
    // Starting a step neither adds nor removes actions, so the level's list is walked in place.
    for (const director_action& a : it->second) {
        if (a.event == E::on_start || !run_event(a.event))
            continue;
        dots_tutorial_start(a.step);
        return a.step;
    }
    return tutorial_none;
}

// This and the six functions below each use up one flag of the controller, so a second call
// returns false until the flag is raised again.
bool dots_tutorial_event_square() {
    return take(&o_dots_tutorial_controller::is_director_dots_square_exists);
}
bool dots_tutorial_event_bomb_result() {
    return take(&o_dots_tutorial_controller::is_director_square_bomb_explosion);
}
bool dots_tutorial_event_pacman_square_damage() {
    return take(&o_dots_tutorial_controller::is_director_pacman_square_damage);
}
bool dots_tutorial_event_bomb_fingerprints() {
    return take(&o_dots_tutorial_controller::is_director_scanner_activate);
}
bool dots_tutorial_event_bugs_explosion() {
    return take(&o_dots_tutorial_controller::is_director_bugs_explosion);
}
bool dots_tutorial_event_align_chips() {
    return take(&o_dots_tutorial_controller::is_director_align_chips);
}
bool dots_tutorial_event_pacman_continue() {
    return take(&o_dots_tutorial_controller::is_director_pacman_eat_dot);
}

// Looks for a loop the player could close. Neighbouring pieces of equal colour are gathered into
// groups by a flood fill, and each group's pieces and neighbour pairs are counted. A 2 by 2 square
// has 4 pieces and 4 pairs and so holds a loop; three in an L have only 2 pairs and do not.
bool dots_tutorial_board_has_closable_loop() {
    const o_dots_core* core = dots_core();
    if (!core)
        return false;
    const int w = core->level_width, h = core->level_height;
    // Cells are stored column by column at x * h + y, and nullptr marks a cell without a chainable
    // piece, which no group can enter.
    std::vector<const std::string*> colour(static_cast<size_t>(w * h), nullptr);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (const o_dots_piece* p = chainable_at(x, y))
                colour[static_cast<size_t>(x * h + y)] = p->selectable_colour();
    std::vector<int> group(colour.size(), -1);
    int groups = 0;
    for (size_t start = 0; start < colour.size(); ++start) {
        if (!colour[start] || group[start] >= 0)
            continue;
        // A group with at least as many neighbour pairs as pieces holds a cycle.
        int pieces = 0, pairs = 0;
        std::vector<size_t> stack = {start};
        group[start] = groups;
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            ++pieces;
            // Undoes the index: with a height of 7, cell (2, 3) is stored at 17, and 17 / 7 gives
            // 2 with remainder 3. A height of 0 never gets here, because the list is then empty.
            const int x = static_cast<int>(i) / h, y = static_cast<int>(i) % h;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const size_t j = static_cast<size_t>(nx * h + ny);
                if (!colour[j] || *colour[j] != *colour[i])
                    continue;
                // Both cells of a pair see each other, so only the right and lower neighbours are
                // counted. Counting all four directions would double the pairs and report loops
                // that are not there.
                if (dx > 0 || dy > 0)
                    ++pairs;
                // A cell is marked when it is pushed, not when it is taken off, so it enters the
                // stack once and is counted once as a piece.
                if (group[j] < 0) {
                    group[j] = groups;
                    stack.push_back(j);
                }
            }
        }
        if (pairs >= pieces)
            return true;
        ++groups;
    }
    return false;
}

}  // namespace tolvane
