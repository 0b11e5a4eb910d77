// The puzzle tutorial: the director o_dots_tutorial_controller with its catalogue of 35 steps and the
// table of which step a level starts, on its first idle or on a board event, and which step follows a
// finished one; the steps' handlers, the event scripts the director polls, and the flags the pieces
// raise on it. While a ready step highlights cells, chain input takes only those cells in its shape.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/instance.h"

namespace tolvane {

class o_dots_core;
class o_dots_piece;
struct board_cell;

inline constexpr int tutorial_step_count = 35;
inline constexpr int tutorial_none = -4;

// The handlers of the steps.
enum class TutorialHandler {
    before_first_match,
    match,
    square,
    close_chain,
    before_end_timer,
    fingerprints,
    chain,
    charge_bomb,
    pacman,
    scanner,
    charge_bomb_2,
    signal,
    signal_continue,
    gate,
};

struct puzzle_tutorial_step {
    TutorialHandler handler = TutorialHandler::match;
    std::string text;
    double seconds = -4;  // 4, or -4 for none
};

// The event scripts of the director table.
enum class TutorialEvent {
    on_start,
    square,
    bomb_result,
    pacman_square_damage,
    bomb_fingerprints,
    bugs_explosion,
    align_chips,
    pacman_continue,
};

struct director_action {
    int step = 0;
    TutorialEvent event = TutorialEvent::on_start;
    int follower = tutorial_none;
};

class o_dots_tutorial_controller : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    std::vector<puzzle_tutorial_step> tutorial;
    std::map<std::string, std::vector<director_action>> map_of_director_actions;

    // The running step's catalogue index, -4 while idle (the entry is tutorial[current_tutorial]).
    int current_tutorial = tutorial_none;
    int current_tutorial_id = tutorial_none;
    bool is_tutorial_ready = false;
    bool is_tutorial_done = false;
    // The highlight: 0 an open line, 1 a closed loop; then the [X, Y] cells in path order. No cells:
    // no highlight and no gating.
    int select_type = 0;
    std::vector<std::pair<int, int>> list_of_dots_for_select;
    int selected_dot_color = 0x575757;
    double animation_progress = 0;
    double animation_speed = 0.6;
    double tutorial_alpha = 0;
    double tutorial_alpha_target = 0;
    double hint_alpha = 0;
    double alpha_change_speed = 0.06;
    int appear_delay = 0;
    double appear_delay_seconds = 0.7;
    double appear_delay_seconds_before_end_timer = 0.6;
    double live_timer = -4;
    bool is_selecting_dots_exists = false;
    bool is_selected_boosters = false;
    std::vector<bool> is_tutorial_was_activated_array = std::vector<bool>(tutorial_step_count, false);
    int pacman_continue_show_count = 0;
    std::string current_level;
    bool is_director_pacman_was_destroy = false;
    // Step 9 hides its path after the first chain or booster.
    bool is_path_hidden = false;

    // Completion flags, raised by the pieces.
    bool is_was_match = false;
    bool is_chain_was_destroy = false;
    bool is_was_charging_bomb = false;
    bool is_pacman_was_damage = false;
    bool is_booster_used = false;
    bool is_was_scanner_hit = false;
    bool is_bomb_was_match = false;
    bool is_signal_was_match = false;
    bool is_gate_was_match = false;
    bool is_fingerprint_was_match = false;
    // Event flags, read by the event scripts.
    bool is_director_dots_square_exists = false;
    bool is_director_square_bomb_explosion = false;
    bool is_director_pacman_square_damage = false;
    bool is_director_scanner_activate = false;
    bool is_director_bugs_explosion = false;
    bool is_director_align_chips = false;
    bool is_director_pacman_eat_dot = false;
    bool any_director_flag() const {
        return is_director_dots_square_exists || is_director_square_bomb_explosion ||
               is_director_pacman_square_damage || is_director_scanner_activate ||
               is_director_bugs_explosion || is_director_align_chips || is_director_pacman_eat_dot;
    }

  private:
    void run_handler(const o_dots_core* core);
    void prepare_step(TutorialHandler h);
    void draw_path();
    // Whether the highlighted cells still hold active chainable pieces of one colour.
    bool highlight_playable(const o_dots_core& core);
    bool highlight_look_up(const o_dots_core& core);
    bool colour_logged_ = false;
    // What the highlight check found when it last looked its cells up: for each cell its place in the
    // grid, the id and type of the record there, the piece of that id and the colour it answers (a
    // chainable kind answers its own colour member). While the runtime has made and destroyed no
    // instance since (its structure count), every piece found still lives; while the grid keeps its
    // size and storage, the places still hold the cells. A cell holding the same id and type then holds
    // the same piece, so only what the pieces say (active, dying, colour) is read again.
    struct HighlightPiece {
        const board_cell* cell = nullptr;
        engine::InstanceId id = engine::noone;
        int type = 0;
        const o_dots_piece* piece = nullptr;
        const std::string* colour = nullptr;
    };
    bool highlight_known_ = false;
    std::vector<HighlightPiece> highlight_pieces_;
    std::vector<std::pair<int, int>> highlight_cells_;
    const void* highlight_runtime_ = nullptr;
    std::uint64_t highlight_structure_ = 0;
    const board_cell* highlight_grid_ = nullptr;
    int highlight_width_ = 0;
    int highlight_height_ = 0;
    // The path's advance a frame, worked out again only when its speed (to the bit) changes.
    double path_speed_ = 0;
    double path_advance_ = 0;
};

// The controller while one exists, else nullptr.
o_dots_tutorial_controller* dots_tutorial_controller();

void dots_tutorial_new_action(const std::string& level, int step, TutorialEvent event, int follower);
void dots_tutorial_start(int step);
void dots_tutorial_done();
bool dots_tutorial_is_active(int step);
// The step started, or -4 when none.
int dots_tutorial_director_on_start(const std::string& level);
int dots_tutorial_director_next_tutorial(const std::string& level, int finished);
int dots_tutorial_director_events_handler(const std::string& level);

// The event scripts: each answers its flag and clears it.
bool dots_tutorial_event_square();
bool dots_tutorial_event_bomb_result();
bool dots_tutorial_event_pacman_square_damage();
bool dots_tutorial_event_bomb_fingerprints();
bool dots_tutorial_event_bugs_explosion();
bool dots_tutorial_event_align_chips();
bool dots_tutorial_event_pacman_continue();

// Whether the board holds a loop that can be closed: a group of touching same-colour active chainable
// pieces with at least as many neighbour pairs as pieces.
bool dots_tutorial_board_has_closable_loop();

// The gate in force: a ready step with highlighted cells.
const o_dots_tutorial_controller* dots_tutorial_gate();

}  // namespace tolvane
