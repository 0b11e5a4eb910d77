// The bot's way to the stars the story waits on: through the Internet tab as a player goes, hacking a
// new list, tapping the last opened level, "Start" on its goals pop-up (the bot's pop-up rule), the
// board played move by move with the level bot's policy through drags along the cell centres and the
// booster bar's buttons, and "Collect" on the tab's win pop-up. A lost level is played again with the
// lives left; out of lives, the bot buys five in the shop when its coins cover them, else waits for one.
// Once in a run, with lives to spare, it opens the lives shop from the header for its advert row.
#include <algorithm>

#include "app/game_host.h"
#include "core/globals.h"
#include "core/values.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "progression/level_tab.h"
#include "puzzle/dots_core.h"
#include "puzzle/level_bot.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"
#include "tools/playbot/playbot.h"

namespace tolvane {
namespace {

// The lives shop's row of five lives, and what it costs.
constexpr const char* five_lives = "5_lives";
constexpr double five_lives_price = 9;
// How long the bot gives an offer opened from the tab's button before it tries the button again.
constexpr std::int64_t offer_retry_frames = 600;

// In the newest list, the last level neither locked by its stars nor full; -1 when none.
int last_opened_level(int list) {
    const int stars = game_level_number_of_stars(list);
    for (int slot = levels_in_list - 1; slot >= 0; --slot)
        if (level_stars_needed(slot) <= stars &&
            map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(slot)] < 3)
            return slot;
    return -1;
}

}  // namespace

bool PlayBot::wants_lives() const {
    return player_lives <= 0 && !player_is_endless_lives;
}

void PlayBot::act_on_board() {
    const ProbeBoard& b = view_.board;
    if (b.level != board_level_) {
        board_level_ = b.level;
        board_end_counted_ = false;
        booster_target_.reset();
        booster_fired_.reset();
        booster_refused_ = false;
        ++report_.levels_played;
        report_.level_frames.emplace_back(view_.frame, -1);
        trace("board up");
    }
    if (b.ended) {
        if (!board_end_counted_ && (b.won || b.lost)) {
            board_end_counted_ = true;
            ++(b.won ? report_.levels_won : report_.levels_lost);
            report_.level_frames.back().second = view_.frame;
            last_progress_frame_ = view_.frame;
            trace(b.won ? "level won" : "level lost");
        }
        return;
    }
    // A booster counts once the board has spent it.
    if (booster_fired_) {
        const auto [k, before] = *booster_fired_;
        if (player_boosters[static_cast<std::size_t>(k)] < before) {
            ++report_.boosters_used;
            booster_fired_.reset();
        } else if (b.selected_booster != k) {
            booster_fired_.reset();
        }
    }
    const o_dots_core* core = dots_core();
    if (!core || !b.idle)
        return;
    const auto booster_button = [&](int k) -> const ProbeControl* {
        for (const ProbeControl& c : b.boosters)
            if (c.text == std::to_string(k))
                return &c;
        return nullptr;
    };
    if (b.selected_booster >= 0) {
        // A selected booster fires on its target cell; one the bot did not mean is pressed off again.
        // A booster still selected after its cell's tap was refused there: the bot plays chains for
        // the rest of the level.
        if (booster_target_ && booster_target_->first == b.selected_booster) {
            const ProbeRect cell = probe_board_cell(booster_target_->second.first, booster_target_->second.second);
            booster_fired_ = {b.selected_booster, player_boosters[static_cast<std::size_t>(b.selected_booster)]};
            booster_target_.reset();
            last_progress_frame_ = view_.frame;
            tap(cell.centre_x(), cell.centre_y());
            return;
        }
        booster_refused_ = booster_refused_ || booster_fired_.has_value();
        booster_fired_.reset();
        booster_target_.reset();
        if (const ProbeControl* button = booster_button(b.selected_booster))
            tap(button->rect.centre_x(), button->rect.centre_y());
        return;
    }
    if (!b.takes_move)
        return;
    // Under a tutorial step that gates the chain the bot follows the highlighted path once it has
    // been shown, as a player does; otherwise it plays freely. A board without a move is shuffled by the game itself; the bot
    // waits for it.
    std::optional<BotMove> move;
    if (!b.tutorial_cells.empty()) {
        if (b.tutorial_path_appearing)
            return;
        move = BotMove{b.tutorial_cells, -4, {0, 0}, 1};
        if (b.tutorial_select_type == 1)
            move->cells.push_back(b.tutorial_cells.front());
        ++report_.tutorial_paths;
    } else {
        move = dots_bot_choose_move(*core);
    }
    if (!move) {
        if (no_move_since_ < 0)
            no_move_since_ = view_.frame;
        return;
    }
    no_move_since_ = -1;
    if (move->booster >= 0 && !booster_refused_) {
        if (const ProbeControl* button = booster_button(move->booster); button && button->badge) {
            booster_target_ = {move->booster, move->target};
            tap(button->rect.centre_x(), button->rect.centre_y());
            return;
        }
    }
    if (move->cells.size() < 2)
        return;
    std::vector<std::pair<double, double>> points;
    for (const auto& [x, y] : move->cells) {
        const ProbeRect cell = probe_board_cell(x, y);
        points.emplace_back(cell.centre_x(), cell.centre_y());
    }
    ++report_.turns;
    last_progress_frame_ = view_.frame;
    if (!options_.level.empty()) {
        std::string line;
        for (const auto& [x, y] : move->cells)
            line += (line.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        report_.moves.push_back(std::move(line));
    }
    drag(points);
}

bool PlayBot::watch_level() {
    if (options_.level.empty())
        return true;
    if (board_end_counted_) {
        report_.finished = true;
        report_.frames = view_.frame;
        return false;
    }
    if (report_.levels_played == 0) {
        // The level start's refusal comes as a pop-up of its own, and no board.
        const std::string refused = language_interface_get_string("%level_open_error%");
        for (const o_ui_pop_up_window* w : host_.runtime().all<o_ui_pop_up_window>())
            if (w->is_showed && value_to_text(w->text) == refused) {
                report_.level_refused = refused;
                fail("the level was refused: " + refused);
                return false;
            }
        return true;
    }
    const o_dots_core* core = dots_core();
    if (!core || view_.board.ended) {
        stage_since_ = no_move_since_ = -1;
        return true;
    }
    const std::string last_move = report_.moves.empty() ? "none" : report_.moves.back();
    if (core->current_gameflow_stage == gameflow::idle) {
        stage_since_ = -1;
    } else {
        no_move_since_ = -1;
        if (stage_since_ < 0)
            stage_since_ = view_.frame;
        if (view_.frame - stage_since_ > options_.stage_bound) {
            fail("the turn has stood at stage " + std::to_string(core->current_gameflow_stage) + " for " +
                 std::to_string(view_.frame - stage_since_) + " frames (frame " + std::to_string(view_.frame) +
                 ", last move " + last_move + ")");
            return false;
        }
    }
    if (no_move_since_ >= 0 && view_.frame - no_move_since_ > options_.no_move_bound) {
        fail("the board has offered no move for " + std::to_string(view_.frame - no_move_since_) +
             " frames and not ended (frame " + std::to_string(view_.frame) + ", last move " + last_move + ")");
        return false;
    }
    return true;
}

void PlayBot::act_on_shop() {
    // The rows show once the panel is open; it is closed unless the bot is here for lives it can buy.
    const ProbeControl* row = nullptr;
    bool open = false;
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "shop row") {
            open = true;
            if (c.text == five_lives)
                row = &c;
        }
    if (!open)
        return;
    if (wants_life_advert_) {
        wants_life_advert_ = false;
        // The row offers its video only when it says so; while it counts its cooldown down (a start
        // after one was watched, the clock not two hours on) the bot closes the shop as a player would.
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "shop row" && c.text == "watch_video") {
                if (c.label != language_interface_get_string("%lives_shop_product_for_video%")) {
                    ++report_.advert_rows_waiting;
                    trace("advert row not offering a video: " + c.label);
                    break;
                }
                trace("advert row tapped");
                tap(c.rect.centre_x(), c.rect.centre_y());
                return;
            }
    }
    if (row && wants_lives() && player_coins >= five_lives_price && !buying_lives_) {
        buying_lives_ = true;
        bought_from_ = {player_lives, player_coins};
        tap(row->rect.centre_x(), row->rect.centre_y());
        return;
    }
    buying_lives_ = false;
    back();
}

bool PlayBot::confirm_purchase() {
    if (!buying_lives_)
        return false;
    // The confirmation's buttons are No and Yes, in that order.
    const ProbeControl* yes = nullptr;
    for (const ProbeControl& c : view_.controls)
        if (c.kind == "pop-up button")
            yes = &c;
    buying_lives_ = false;
    if (!yes)
        return false;
    ++report_.pop_up_taps[yes->text];
    tap(yes->rect.centre_x(), yes->rect.centre_y());
    return true;
}

bool PlayBot::pass_level_tab() {
    engine::Runtime& rt = host_.runtime();
    if (bought_from_ && view_.screen != "pop-up") {
        const auto [lives, coins] = *bought_from_;
        if (player_lives > lives) {
            report_.lives_bought += static_cast<int>(player_lives - lives);
            report_.coins_spent += static_cast<int>(coins - player_coins);
            bought_from_.reset();
            last_progress_frame_ = rt.frame();
        } else if (!rt.exists_kind<o_ui_menu_shop>() && !is_pop_up_showed()) {
            bought_from_.reset();
        }
    }
    if (waiting_for_life_ && !wants_lives()) {
        waiting_for_life_ = false;
        ++report_.lives_waited_for;
    }
    const int last = number_of_unlocked_groups - 1;
    if (last < 0)
        return false;
    // The stars the strip asks for: a gate whose count is reached lifts at the story's next re-test (up
    // to 2 s later), and a level started in between would win a star the uninterrupted story never
    // asked for, as many as the re-test's timing allows, which a restart moves.
    const bool stars_wanted =
        plot_blocker_stars_missing() > 0 || (plot_blocker_list_complete_is_exists() &&
                                             game_level_number_of_stars(last) < level_list_complete_stars);
    // A special offer whose pop-up was lost (a restart while it showed) stays open behind the tab's
    // offer button: the bot takes it there as it takes it from the pop-up, a few tries an offer.
    const int offer = level_tab_offer_button_kind();
    const bool offer_open = (offer == 15 || offer == 26 || offer == 44) && offer_tries_[offer] < 3 &&
                            rt.frame() - offer_tapped_at_ > offer_retry_frames;
    if (!stars_wanted && !offer_open)
        return false;
    if (view_.screen == "chat") {
        back();
        return true;
    }
    if (view_.active_tab != 2) {
        for (const ProbeControl& c : view_.controls)
            if (c.kind == "tab" && c.text == "2") {
                tap(c.rect.centre_x(), c.rect.centre_y());
                return true;
            }
        return false;
    }
    o_menu_game* tab = rt.first<o_menu_game>();
    if (!tab || !tab->visible || !tab->control_available() || tab->page_progress() < 0.98)
        return true;
    if (offer_open) {
        ++offer_tries_[offer];
        offer_tapped_at_ = rt.frame();
        const level_tab_button_box box = level_tab_offer_button_box();
        const ProbeRect r = probe_gui_to_port(box.x, box.y, 0, 0);
        trace("special offer " + std::to_string(offer) + " opened from the level tab");
        tap(r.x, r.y);
        return true;
    }
    if (tab->current_level_group != last) {
        const level_tab_switch_button& right = tab->list_of_switch_group_buttons[1];
        const ProbeRect r = probe_gui_to_port(right.x, right.y, 0, 0);
        tap(r.x, r.y);
        return true;
    }
    if (!tab->is_level_group_was_hacked) {
        const ProbeRect r = probe_gui_to_port(view_w / 2.0, view_h / 2.0, 0, 0);
        ++report_.hacks;
        tap(r.x, r.y);
        return true;
    }
    // Once in a run, a life for a rewarded advert from the lives shop, watched to its end.
    if (!life_advert_asked_ && !wants_lives())
        if (const ProbeControl* lives = view_.find("lives button")) {
            life_advert_asked_ = true;
            wants_life_advert_ = true;
            trace("lives shop opened for an advert");
            tap(lives->rect.centre_x(), lives->rect.centre_y());
            return true;
        }
    const int slot = last_opened_level(last);
    if (slot < 0)
        return false;
    // Out of lives and of the coins for five: the player waits for the clock to give one back.
    if (wants_lives() && player_coins < five_lives_price) {
        if (!waiting_for_life_)
            trace("waiting for a life");
        waiting_for_life_ = true;
        last_progress_frame_ = rt.frame();
        return true;
    }
    const ProbeRect r = probe_gui_to_port(tab->icon_x(last, slot), tab->icon_y(slot), 0, 0);
    ++report_.levels_started;
    trace("level " + std::to_string(slot + 1) + " of list " + std::to_string(last + 1) + " opened, " +
          std::to_string(static_cast<int>(plot_blocker_stars_missing())) + " stars missing");
    tap(r.x, r.y);
    return true;
}

}  // namespace tolvane
