// The board controller o_dots_core: one instance plays one level. It owns the board (the grid of cells
// with their records, and through the records the pieces), the level's derived grids and goal
// bookkeeping, and drives play through the turn-flow stage machine in its end step.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/tween_setters.h"
#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "puzzle/board_cell.h"
#include "puzzle/gameflow.h"

namespace tolvane {

// The turn-flow stages.
namespace gameflow {
inline constexpr int new_turn = 0;
inline constexpr int idle = 1;
inline constexpr int hit = 2;
inline constexpr int charging = 3;
inline constexpr int blowing_up = 4;
inline constexpr int charge_destroy = 5;
inline constexpr int falling = 6;
inline constexpr int explosion = 7;
inline constexpr int open_locks = 8;
inline constexpr int virus_attack = 9;
inline constexpr int check_turn_status = 10;
}  // namespace gameflow

// Bit of grid_of_level_meta_info on the bottom playable cell of a column.
inline constexpr int meta_column_bottom = 2;

class o_dots_core : public engine::Instance,
                    public tween_field_turns_counter_scale,
                    public tween_field_booster_bounce_scale,
                    public tween_field_booster_shuffle_scale,
                    public tween_field_booster_shot_scale,
                    public tween_field_booster_color_scale {
  public:
    void on_create() override;
    void on_end_step() override;
    void on_user_event(int number) override;
    void on_alarm(int index) override;
    void on_destroy() override;

    // Board.
    int level_width = 0;
    int level_height = 0;
    std::string level_number = "-1";
    int level_sub_number = -1;
    BoardGrid grid_of_objects;
    Grid<int> grid_of_damage;
    Grid<int> grid_of_level_meta_info;
    std::vector<std::vector<engine::InstanceId>> list_of_links_groups;
    std::map<std::string, double> map_of_goal_alpha;
    std::map<std::string, double> map_of_goal_alpha_target;
    double remain_turns = 0;
    // The level's statistics entry (statistics.h).
    std::array<double, 4> statistic_array{};

    // Turn flow.
    bool is_game_starting = false;
    int current_gameflow_stage = gameflow::falling;
    std::array<const char*, 11> gameflow_stage_string{};
    bool is_player_moved_in_this_turn = false;
    bool is_turn_available_checked = false;
    bool is_first_turn = true;
    bool is_first_turn_and_idle = true;
    bool is_end_game = false;
    bool is_fired_dot_was_destroyed = false;
    bool is_black_fire_was_destroyed = false;
    int extra_turns_count = 0;
    // Boards left without a move and shuffled (or recoloured) back to one; a no-moves ending sets
    // is_no_moves_end.
    int board_repairs = 0;
    bool is_no_moves_end = false;
    std::vector<double> end_game_goals_array = std::vector<double>(6, 0);
    // The objects that take the stage events (gameflow.h).
    std::vector<puzzle_object> exploding_obj;
    // When the level began, in seconds of the device clock, for the progression event.
    double time_start = 0;

    // Turn counter: it warns from this many turns left.
    int turns_counter_threshold = 5;
    bool is_turns_counter_enabled = false;
    engine::TweenId turns_counter_tween = engine::no_tween;
    // The frame of the moves caption for the language in force.
    int moves_sprite_index = 0;

    // Boosters (0 shuffle, 1 shot, 2 colour hit): the selected one (-4 none) and which are unlocked.
    int selected_booster = -4;
    std::array<bool, 3> unlocked_boosters{};
    std::array<std::string, 3> booster_hint{};
    engine::TweenId booster_bounce_tween = engine::no_tween;
    // The count's roll under the bounce (on image_yscale), and a new button's growing in.
    engine::TweenId booster_roll_tween = engine::no_tween;
    engine::TweenId booster_grow_tween = engine::no_tween;
    double booster_pos_y = 0;
    std::array<double, 3> booster_pos_x{};
    std::array<double, 3> booster_scale{};
    std::array<double, 3> booster_pressing_progress{};
    std::array<double, 3> booster_remain_display{};
    double booster_cancel_alpha = 0;
    int booster_bounce_type = -4;
    // The selection rings' pulse.
    double effect_booster_min_scale = 0.88 * 76 / 128;
    double effect_booster_max_scale = 76.0 / 128;
    double effect_booster_scale = 0;
    double effect_booster_scale_target = 0;
    double effect_booster_scale_speed = 0.1;
    // Set once a booster was spent in this level.
    bool is_booster_used = false;

    // Interface: the header's back button (an index in the header list), the debug "WIN" switch and the
    // two layers the controller owns.
    int header_button_back = -1;
    engine::InstanceId debug_win_button = engine::noone;
    engine::InstanceId layer_labels = engine::noone;
    engine::InstanceId layer_chain_line = engine::noone;
    engine::InstanceId layer_board_back = engine::noone;
    // The level has been left: leaving runs once.
    bool is_left = false;
    // The loss pop-up asked for the coin shop, which opens once that pop-up has gone.
    bool is_coin_shop_pending = false;
    // The start pop-up while it is open.
    engine::InstanceId start_window = engine::noone;

    // Chain input.
    void on_begin_step() override;
    std::vector<engine::InstanceId> list_of_collected_dots;
    bool is_square_action = false;
    double chain_line_width = 8;
    bool is_dot_select_allowed = false;
    bool is_player_control_available = false;
    // The primary pointer as the begin step saw it, for the selection test of every piece this frame.
    bool is_pointer_held = false;
    double pointer_x = 0;
    double pointer_y = 0;
    // The puzzle tutorial director, looked up once a frame.
    engine::InstanceId tutorial_controller = engine::noone;
    std::string do_no_generate_color;  // "" for none
    long long counter = 0;

    // Falling.
    double height_of_obj_creation = 350;
    // Entrances each piece has passed this settling, as [piece, cell index]; a piece goes through an
    // entrance at most once until the board settles, so an exit draining into its own entrance ends.
    std::vector<std::pair<engine::InstanceId, int>> teleports_this_settling;

    // The board settled in the last falling frame.
    bool is_settled = false;
    // Whether the board has a gate, a lock and a chain, as the pieces' steps ask it: found again only
    // once an instance was made or has gone since (the runtime's count of such changes when found).
    struct OverlayKinds {
        std::uint64_t at_changes = ~std::uint64_t{0};
        bool gate = false;
        bool lock = false;
        bool chain = false;
    };
    OverlayKinds overlay_kinds;

    // Drawing (board_drawing.h): the tile layer and the two shadow passes (-4 while not made), the tile
    // images' masks and the phase of the flow textures.
    int surface_spaces = -4;
    int blur_surface_pass_1 = -4;
    int blur_surface_pass_2 = -4;
    std::vector<int> list_of_autotile_masks;
    double texture_scroll_progress = 0;
};

// The turn flow's stage handlers, one frame each (turn_flow.cpp).
void dots_stage_hit(o_dots_core& core);
void dots_stage_falling(o_dots_core& core);
void dots_stage_blowing_up(o_dots_core& core);
void dots_stage_charge_destroy(o_dots_core& core);
void dots_stage_new_turn(o_dots_core& core);
// The turn advance: the turn counted, pacmen not hit step, fire and then black fire spread, per-turn
// dots take a new colour, the hit marks and the refill's colour exclusion are cleared.
void dots_next_turn(o_dots_core& core);
void dots_stage_idle(o_dots_core& core);
// Counts the bombs at 0 hit points down and fires their 3 x 3 blasts (stage_blasts.cpp).
void dots_stage_explosion(o_dots_core& core);
// Opens the locks at 0 hit points.
void dots_stage_open_locks(o_dots_core& core);
// The back key: during the start pop-up it leaves with 2; with no pop-up it asks to exit.
void dots_back_key(o_dots_core& core);
// The tutorial step in force lets the chain be played: no step, a step not ready or one without cells;
// a chain step with exactly its cells; a contour step with its square closed over its cells.
bool dots_tutorial_release_allowed(const o_dots_core& core);
// The release of the chain when the finger lifts.
void dots_chain_release(o_dots_core& core);

// The controller while a level runs, else nullptr.
o_dots_core* dots_core();
// True while a level is being played.
bool is_in_mini_game();

// Creates the controller for a loaded board: its grids, the pacman goals, the goal list, and the goals
// pop-up when the dialogue controller exists (else play begins at once). Refused while a level runs:
// one controller plays at a time. True when made.
bool dots_new_game(BoardGrid grid, const std::string& level, int sub_level);
// The running level as "level.sub-level".
std::string dots_get_current_level_string();

// One frame of the falling stage; true when the board has settled.
bool dots_game_falling_frame();
void dots_game_step_optimal();
void dots_game_spawn_optimal();
bool dots_game_is_settled();

}  // namespace tolvane
