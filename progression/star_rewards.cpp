/*
 * Pays out a claimed level star and everything that follows from it: coins, list-completion
 * rewards, the next level's unlock, a possible offer and the review prompt. game_reward_star
 * credits the balance first, then starts the star animation if the level menu is open or shows a
 * plain banner if not. The animation holds back the displayed coins through player_coins_deffered
 * and releases them when it is destroyed. Pop-ups and banners only announce rewards, so closing
 * one costs the player nothing.
 */
#include "progression/star_rewards.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/globals.h"
#include "core/player/player.h"
#include "core/save_files.h"
#include "core/scripts.h"
#include "core/values.h"
#include "engine/gfx/graphics.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/ease.h"
#include "localisation/language_interface.h"
#include "progression/level_lists.h"
#include "progression/shop.h"
#include "progression/special_offers.h"
#include "services/platform_services.h"
#include "shell/notifications.h"
#include "shell/pop_up_window.h"
#include "shell/review_request.h"

namespace tolvane {
namespace {

constexpr int sound_row_game_win = 10;
constexpr int sound_row_reward_star = 11;
constexpr int reward_kind_coins = 0;
constexpr int reward_kind_shot = 2;
// The booster's index, which differs from its banner kind: the shot is 1 here and 2 in
// reward_kind_shot.
constexpr int booster_shot = 1;

std::string text(std::string_view key) {
    return language_interface_get_string(key);
}

void coin_banner(double n) {
    ui_show_reward_string(
        language_interface_get_string("%coins_shop_reward_string%",
                                      {n, language_interface_get_plural_word(language_word_coin, n,
                                                                             language_style_capital)}),
        reward_kind_coins);
}

// Credits nothing; callers must grant the coins and the booster themselves.
void list_complete_banners(int coins, bool with_shot) {
    coin_banner(coins);
    if (with_shot)
        ui_show_reward_string(language_interface_get_string("%booster_shot_shop_reward_string%", {1}),
                              reward_kind_shot);
}

// List 0 rewards coins alone, later lists add one shot booster. The button carries the same
// amounts on to the banner script, so they must match what game_reward_star granted.
void list_complete_pop_up(int list, int coins) {
    Value icons = Value::array(
        {Value::array({Value::array({"s_ui_coin", 0, 1}),
                       language_interface_get_string("%net_level_reward_list_done_coins%", {coins})})});
    if (list != 0)
        icons.push_back(Value::array({Value::array({"s_boosters", 1, 1}), text("%booster_shot_shop_caption%")}));
    const Value body =
        Value::array({Value::array({Value::array({text("%net_collect_all_stars_completed%"), 36})}), icons});
    sound_arr_play(sound_row_game_win);
    ui_show_pop_up(Value::array({text("%net_collect_all_stars_completed_caption%"), 128}), body,
                   Value::array({Value::array({text("%net_level_reward_pop_up_take_reward%"), text_style_bold,
                                               Value::array({"level_tab_list_banners", coins, list != 0})})}),
                   pop_up_style_starburst, 3);
}

// Called on each claim, so an existing registration ends it early.
void register_scripts() {
    if (script_exists(Value("level_tab_list_banners")))
        return;
    script_register("level_tab_list_banners", [](const ScriptArguments& args) {
        if (args.size() >= 2 && args[0].is_number())
            list_complete_banners(args[0].get<int>(), args[1] == Value(true));
        return undefined;
    });
}

}  // namespace

// Runs from 4 at frame 0 to 1 at the full duration, bouncing on the way; the clamp holds it at 1
// afterwards.
double reward_stars_scale(int frames) {
    const double t = std::clamp(frames / static_cast<double>(o_ui_reward_stars::duration), 0.0, 1.0);
    return 4 - 3 * engine::ease(engine::Ease::out_bounce, t);
}

// Centres n stars around a point 4 left of x. With x = 100, n = 3 and d = 20 the stars stand at
// 76, 96 and 116.
double reward_stars_x(double x, int k, int n, double d) {
    return x + k * d - (n * d - d) / 2 - 4;
}

void o_ui_reward_stars::on_create() {
    scale = 4;
    alpha = 0;
    sound_arr_play(sound_row_reward_star, 0.41);
}

void o_ui_reward_stars::on_step() {
    // Closes 6% of the remaining gap each step: 0.06, then 0.1164, nearing 1 without overshooting.
    alpha += (1 - alpha) * 0.06;
    ++tick;
    scale = reward_stars_scale(tick);
    // Looked up anew each step because the menu can close mid-animation. Ending early still goes
    // through on_destroy, which settles the held-back coins.
    o_menu_game* tab = menu_game();
    if (!tab) {
        engine::runtime().destroy(this);
        return;
    }
    if (tick >= duration) {
        tab->is_level_group_complete_percent_scale_effect = true;
        engine::runtime().destroy(this);
    }
}

void o_ui_reward_stars::on_draw() {
    const o_menu_game* tab = menu_game();
    engine::Graphics* gfx = engine::Graphics::find();
    if (!tab || !gfx)
        return;
    const engine::SpriteId star = gfx->sprite_find("s_ui_game_star");
    // The spacing grows with the scale, so the stars start four times as far apart and close in on
    // their places as they shrink.
    const double d = tab->distance_between_stars * scale;
    for (int k = 0; k < star_number; ++k)
        gfx->draw_sprite_ext(star, 0, reward_stars_x(x, k, star_number, d), y - tab->icon_height / 2 - 20,
                             0.81 * scale, 0.81 * scale, 0, engine::make_colour_rgb(132, 132, 132), alpha);
}

void o_ui_reward_stars::on_destroy() {
    if (o_menu_game* tab = menu_game())
        tab->hidden_stars_index = noone;
    // The coins were credited with the claim; the header's counter catches up now.
    player_coins_deffered_set(std::max(0.0, player_coins_deffered - coin_reward_value));
    coin_banner(coin_reward_value);
}

// Grants one claim for a slot of a list. A progress of 0 or less means there is nothing to pay:
// the pending claim is cleared and no coins move.
void game_reward_star(int list, int slot, int coins) {
    register_scripts();
    const int s = game_level_progress(list, slot, true);
    if (s <= 0) {
        save_key_set(save_key_pending_claim, noone);
        return;
    }
    o_menu_game* tab = menu_game();
    player_coins_change(coins);
    const int last = number_of_unlocked_groups - 1;
    if (game_level_number_of_stars(last) == level_list_complete_stars) {
        // Text keys count lists from 1: with three groups unlocked, last is 2 and the key is
        // %level_list_3_goal%.
        const std::string goal = "%level_list_" + std::to_string(last + 1) + "_goal%";
        sound_arr_play(sound_row_game_win);
        ui_show_pop_up(text("%net_level_collect_all_data_pop_up_caption%"), text(goal),
                       Value::array({Value::array({text("%pop_up_ok%"), text_style_bold, noone})}),
                       pop_up_style_starburst, 1);
    }
    // Read after the claim, so it includes the new star; the full-list reward and the unlock below
    // both compare against this total.
    const int list_stars = game_level_number_of_stars(list);
    if (list_stars == level_list_full_stars) {
        const int list_coins = list == 0 ? 10 : 5;
        // Granted with the claim, so that no way of closing the pop-up loses it.
        player_coins_change(list_coins);
        if (list != 0)
            player_booster_change(booster_shot, 1);
        list_complete_pop_up(list, list_coins);
    }
    if (tab) {
        // Hides the slot's own stars while the animated ones fly in. The star's coins are added to
        // the held-back amount, not set, so an animation still running keeps its share.
        tab->hidden_stars_index = slot;
        player_coins_deffered_set(player_coins_deffered + coins);
        // Places the stars over the slot's icon in a centred grid of three columns and two rows.
        // Slot 4 is column 1, row 1: x is view_w / 2 and y is (view_h + distance_between_icons_h)
        // / 2.
        auto* stars = engine::runtime().create<o_ui_reward_stars>(
            (view_w - 2 * tab->distance_between_icons) / 2 + (slot % 3) * tab->distance_between_icons,
            (view_h - tab->distance_between_icons_h) / 2 + (slot / 3) * tab->distance_between_icons_h, -20);
        stars->star_number = s;
        stars->coin_reward_value = coins;
        tab->number_of_collected_stars_old = list_stars - 1;
    } else {
        coin_banner(coins);
    }
    // Finds the level whose requirement equals the new total. Equality, not "at least", keeps
    // levels opened earlier from being announced again, and the break allows one unlock per claim.
    for (int next = 0; next < levels_in_list; ++next) {
        if (level_stars_needed(next) != list_stars)
            continue;
        if (tab) {
            tab->map_of_levels[static_cast<std::size_t>(list)][static_cast<std::size_t>(next)].is_new = true;
            game_save_new_label();
        } else {
            // Without the menu there is no map to update, so the saved labels are edited directly;
            // a missing or too short array is left alone.
            Value labels = save_key_get(save_key_levels_new_label);
            const std::size_t place = static_cast<std::size_t>(list * levels_in_list + next);
            if (labels.is_array() && place < labels.size()) {
                labels[place] = true;
                save_key_set(save_key_levels_new_label, labels);
            }
        }
        // Level numbers start at 1 and run on across lists, so list 0, next 0 is level 1; the
        // offers are matched against this number.
        const int level = list * levels_in_list + next + 1;
        game_special_offer_unlock(level);
        analytics_next_level(level);
        break;
    }
    if (s == 1)
        ui_ask_review(list * levels_in_list + slot + 1);
}

// Accepts a number or a text. Text that does not start with a number reads as 0, as does any other
// type, and the banner is still shown.
void game_reward_n_coins(const Value& count) {
    double n = 0;
    if (count.is_number())
        n = count.get<double>();
    else if (count.is_string())
        n = std::atof(count.get<std::string>().c_str());
    player_coins_change(n);
    coin_banner(n);
}

// Grants the list reward directly, without the pop-up; amounts come from the caller, not from the
// list.
void game_reward_list_complete(int coins, bool with_shot) {
    player_coins_change(coins);
    list_complete_banners(coins, with_shot);
    if (with_shot)
        player_booster_change(booster_shot, 1);
}

}  // namespace tolvane
