// The bot's look at a running level: the board's state, the booster bar's buttons, and the rows of the
// shop panel a level or the level tab opens.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "engine/runtime/runtime.h"
#include "puzzle/board_cell.h"
#include "puzzle/boosters.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_end.h"
#include "puzzle/puzzle_globals.h"
#include "puzzle/tutorial.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"
#include "tools/playbot/probe.h"

namespace tolvane {

// Positions are shifted by the view's corner and then scaled, while sizes are only scaled. With a
// view 500 wide starting at x 100 and a port 1000 wide, world x 150 lands at (150 - 100) * 2 =
// 100. The floor of 1.0 keeps a view of zero size from dividing by zero.
ProbeRect probe_world_to_port(double x, double y, double w, double h) {
    const engine::Runtime& rt = engine::runtime();
    const double sx = rt.port.width / std::max(1.0, rt.view.width);
    const double sy = rt.port.height / std::max(1.0, rt.view.height);
    return {(x - rt.view.x) * sx, (y - rt.view.y) * sy, w * sx, h * sy};
}

// The grid functions give the middle of the cell, so half a spacing comes off each axis. The bot's
// drags take centre_x and centre_y of this square and so get that middle back.
ProbeRect probe_board_cell(int x, int y) {
    const double d = distance_between_dots;
    return probe_world_to_port(dots_grid_x_in_px(x) - d / 2, dots_grid_y_in_px(y) - d / 2, d, d);
}

void probe_look_at_board(ProbeView& v) {
    const o_dots_core* core = dots_core();
    if (!core)
        return;
    ProbeBoard& b = v.board;
    b.shown = true;
    b.level = static_cast<std::int64_t>(core->id());
    b.selected_booster = core->selected_booster;
    // A level that was left also counts as ended, so won and lost can both be false here;
    // act_on_board then counts neither.
    b.ended = core->is_end_game || core->is_left;
    b.won = b.ended && dots_is_win();
    b.lost = b.ended && !b.won && dots_is_loose();
    // The idle stage alone is not enough: the turn check must have run, and no pop-up, transition
    // or modal sheet may be up.
    b.idle = core->is_game_starting && !b.ended && core->current_gameflow_stage == gameflow::idle &&
             core->is_turn_available_checked && !is_pop_up_showed() && !is_ui_transition_in_progress() &&
             !engine::runtime().exists_kind<o_ui_modal_parent>();
    b.takes_move = b.idle && core->selected_booster == -4;
    if (const o_dots_tutorial_controller* t = dots_tutorial_controller()) {
        b.tutorial_step = t->current_tutorial_id;
        b.tutorial_select_type = t->select_type;
        // Without the gate the cell list stays empty, which is how act_on_board knows to choose
        // its own move.
        if (dots_tutorial_gate()) {
            b.tutorial_cells = t->list_of_dots_for_select;
            b.tutorial_path_appearing = !t->is_tutorial_done && !t->is_path_hidden && t->tutorial_alpha < 1;
        }
    }
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // An x of 0 is taken as a button not placed yet. Skipped boosters leave no gap, so match a
        // button by its text, not by its place in the list.
        if (!core->unlocked_boosters[i] || core->booster_pos_x[i] == 0)
            continue;
        const double r = booster_circle_size / 2;
        ProbeControl c{"booster", std::to_string(k),
                       probe_world_to_port(core->booster_pos_x[i] - r, core->booster_pos_y - r, 2 * r, 2 * r)};
        // The badge means at least one is owned; act_on_board presses a booster's button for a
        // move only then.
        c.badge = player_boosters[i] > 0;
        b.boosters.push_back(std::move(c));
    }
}

void probe_look_at_shop(ProbeView& v) {
    const o_ui_menu_shop* shop = engine::runtime().first<o_ui_menu_shop>();
    if (!shop || !shop->is_open())
        return;
    // Rows stack straight down from under the header, so row 2 with a product height of 100 starts
    // 200 below rows_top.
    const double rows_top = shop->top() + shop->header_height;
    for (std::size_t i = 0; i < shop->list_of_products.size(); ++i) {
        const shop_product& p = shop->list_of_products[i];
        ProbeControl row{"shop row", p.product_id,
                         probe_gui_to_port(0, rows_top + static_cast<double>(i) * shop->product_height, view_w,
                                           shop->product_height)};
        row.label = o_ui_menu_shop::row_labels(p).first;
        v.controls.push_back(std::move(row));
    }
}

}  // namespace tolvane
