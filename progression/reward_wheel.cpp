/*
 * Runs the daily reward wheel as a state machine stepped once a frame. State 0 picks the waiting
 * state: 5 for the cooldown, 7 offline, 2 without an advert, 1 ready. A tap in state 1 leads a
 * paying player straight to the spin in state 4, others through the zoom and video of state 3. At
 * rest the reward is paid, and state 6 plays its jump before returning to 0. The instance's x, y
 * and image_xscale hold the view's zoom, and image_yscale the fade of the prize and countdown, so
 * none of them describes a sprite.
 */
#include <algorithm>
#include <cmath>

#include "core/audio/sound_table.h"
#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/network/online_status.h"
#include "core/palette/palette.h"
#include "core/player/player.h"
#include "engine/data/random.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/chat_saves.h"
#include "progression/reward_tab.h"
#include "progression/shop.h"
#include "services/ads_video_state.h"
#include "services/platform_services.h"
#include "services/services_globals.h"
#include "shell/ad_consent.h"
#include "shell/notifications.h"
#include "shell/pop_up_painters.h"
#include "shell/pop_up_window.h"

namespace tolvane {
namespace {

constexpr const char* wheel_sprite = "s_ui_reward_wheel";
constexpr const char* products_sprite = "s_ui_reward_products";
constexpr int spin_glyph_frame = 6;
constexpr double zoom_scale = 0.3;
constexpr double tab_bar_strip = 100;
constexpr double booster_badge_height = 122;
// Sector i's light: its sprite and its offset from the wheel's centre, in wheel pixels.
struct light {
    const char* sprite;
    double dx, dy;
};
// The index is the sector number, running clockwise from the upper left, so the sprite numbers
// start at 6. Reordering the rows would light a different sector from the one paid.
constexpr light lights[reward_sectors] = {{"s_ui_reward_branch_6", -56, -75}, {"s_ui_reward_branch_1", 52, -75},
                                          {"s_ui_reward_branch_2", 121, -3},  {"s_ui_reward_branch_3", 56, 73},
                                          {"s_ui_reward_branch_4", -52, 73},  {"s_ui_reward_branch_5", -122, 1}};

// A text counts by its leading number, so "60abc" gives 60; a text without one, and other kinds of
// value, give 0.
double number_of(const Value& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        if (end != text.c_str())
            return read;
    }
    return 0;
}

bool on_a_phone() {
    const engine::OsType os = engine::device_os_type();
    return os == engine::OsType::ios || os == engine::OsType::android;
}

std::string plural_banner(const char* key, double n, int word_kind) {
    return language_interface_get_string(
        key, {LanguageValue(n), LanguageValue(language_interface_get_plural_word(word_kind, n, 1))});
}

}  // namespace

std::array<double, reward_sectors> reward_weights(bool all_boosters_unlocked, bool endless_lives) {
    std::array<double, reward_sectors> w =
        all_boosters_unlocked ? std::array<double, reward_sectors>{2, 2, 2, 1, 1, 2}
                              : std::array<double, reward_sectors>{1, 1, 1, 1, 1, 1};
    if (endless_lives)
        w[4] = 0;
    return w;
}

std::vector<int> reward_pile(const std::array<double, reward_sectors>& weights, const std::array<bool, 3>& unlocked) {
    std::vector<int> pile;
    // Ten is the longest pile reward_weights can lead to: 2 + 2 + 2 + 1 + 1 + 2.
    pile.reserve(10);
    for (int i = 0; i < reward_sectors; ++i) {
        // Sector and booster numbers differ: sector 1 needs booster 1, sector 3 booster 2, sector
        // 5 booster 0. With only booster 0 unlocked and all weights 1, the pile is 0, 2, 4, 5.
        if ((i == 1 && !unlocked[1]) || (i == 3 && !unlocked[2]) || (i == 5 && !unlocked[0]))
            continue;
        for (int n = 0; n < static_cast<int>(weights[static_cast<std::size_t>(i)]); ++n)
            pile.push_back(i);
    }
    return pile;
}

double reward_calc_angle(const Value& reward_angle, const Value& wheel_angle) {
    // fmod keeps the sign, so the difference may be negative here. Reward 60 with the wheel at 350
    // gives −290, then 70: the wheel goes on through 360 instead of turning back.
    double diff = std::fmod(number_of(reward_angle) - number_of(wheel_angle), 360.0);
    // Into [-180, 180), then forward only.
    if (diff >= 180)
        diff -= 360;
    else if (diff < -180)
        diff += 360;
    return diff < 0 ? diff + 360 : diff;
}

int reward_lit_sector(double wheel_angle) {
    // Adding half a sector puts the borders midway between centres: 29 gives 59 / 60, sector 0,
    // and 30 gives sector 1. At 350 the quotient is 6, which the modulo brings back to 0.
    const int sector = static_cast<int>(std::floor(std::round(wheel_angle + 30) / reward_sector_size)) % reward_sectors;
    return sector < 0 ? sector + reward_sectors : sector;
}

// Moves first and sets the speed afterwards, so a spin's first frame does not turn the wheel. The
// order matters to the braking formula, which counts on the speed being reduced before the next
// move.
bool reward_spin_step(reward_spin& s, int turns) {
    s.wheel_angle = std::fmod(s.wheel_angle + s.speed, 360.0);
    if (s.time_of_rotation > 0) {
        --s.time_of_rotation;
        s.speed = s.target_speed;
    } else if (s.stop_acceleration == noone) {
        // Braking is worked out once, from the angle where full speed ends. Frame-by-frame moves
        // of v − a, v − 2a and so on add up to v² / 2a − v / 2, hence the extra half speed in the
        // divisor. With v = 16 and 60 + 720 degrees to go, a is 256 / 1576, about 0.162, and the
        // wheel rests after some 99 frames. At least two full turns keep the divisor above zero.
        const double distance = reward_calc_angle(s.reward_angle, s.wheel_angle) + 360.0 * turns;
        s.stop_acceleration = s.speed * s.speed / (2 * (distance + s.speed / 2));
    }
    // During full speed there is no braking value yet, and the frame ends here.
    if (s.stop_acceleration == noone)
        return false;
    if (s.speed > 0)
        s.speed -= s.stop_acceleration;
    if (s.speed > 0)
        return false;
    // Clearing both values readies the next spin; the angle is kept, so that spin starts from
    // where this one rested.
    s.speed = 0;
    s.stop_acceleration = noone;
    return true;
}

void o_menu_reward::on_create() {
    const bool all_unlocked = std::all_of(player_is_booster_unlocked.begin(), player_is_booster_unlocked.end(),
                                          [](bool b) { return b; });
    // The weights and the row of boosters below are fixed at creation, while the draw in event 7
    // reads the unlock flags anew. A booster unlocked later joins the pile with its old weight.
    const std::array<double, reward_sectors> w = reward_weights(all_unlocked, player_is_endless_lives);
    for (int i = 0; i < reward_sectors; ++i)
        list_of_reward.push_back({10.0 + i, w[static_cast<std::size_t>(i)]});
    for (int k = 0; k < player_booster_count; ++k)
        if (player_is_booster_unlocked[static_cast<std::size_t>(k)])
            unlocked_boosters.push_back(k);
    double sprite_w = 608;
    double sprite_h = 608;
    if (engine::Graphics* gfx = engine::Graphics::find()) {
        const engine::SpriteId sprite = gfx->sprite_find(wheel_sprite);
        if (gfx->sprite_exists(sprite)) {
            sprite_w = gfx->sprite_get_width(sprite);
            sprite_h = gfx->sprite_get_height(sprite);
        }
    }
    // The wheel takes 95% of the view's width, whatever the sprite's size; the check keeps a
    // scale_factor of 0 from dividing.
    weel_scale = 0.95 * view_w / sprite_w / (scale_factor > 0 ? scale_factor : 1);
    weel_height = sprite_h * weel_scale;
    weel_x = view_w / 2.0;
    weel_y = screen_shift_top + 230 + weel_height / 2;
    description_y = weel_y + weel_height / 2 + 100;
    booster_y = (view_h + weel_y) / 2 + 88;
    // A short screen cannot hold the wheel, two lines of description and the boosters at those places
    // above the tab bar: the wheel moves up and the rest packs below it.
    const double bar_top = view_h - screen_shift_bottom - tab_bar_strip;
    if (description_y + 80 > booster_y || booster_y + booster_badge_height > bar_top) {
        // The 212 holds a gap of 14, 76 for the description and 122 for the boosters. With bar_top
        // at 1000 and a wheel 600 high, the centre is at most 488, the wheel ends at 788, the
        // description starts at 802 and the boosters at 878.
        weel_y = std::min(weel_y, bar_top - 212 - weel_height / 2);
        description_y = weel_y + weel_height / 2 + 14;
        booster_y = bar_top - booster_badge_height;
    }
    tween_setter_register("reward_product_jump");
}

void o_menu_reward::on_destroy() {
    view_reset();
    // The view belongs to the runtime and no later step of this tab will write it, so leaving in
    // mid-zoom has to restore its size here.
    engine::Runtime& rt = engine::runtime();
    rt.view.width = view_w;
    rt.view.height = view_h;
}

// The tween goes first, or it would keep writing the fields reset below. The view itself follows
// when on_step next copies them.
void o_menu_reward::view_reset() {
    if (engine::Tweener* tweener = engine::Current<engine::Tweener>::find())
        tweener->discard(tween_view_zoom);
    tween_view_zoom = engine::no_tween;
    x = 0;
    y = 0;
    image_xscale = 1;
}

// Shrinks the view to 0.3 of its size around the wheel: x at 0.35 · view_w centres it across, and
// y lies half the small view's height above weel_y. State 3 waits for the end of this tween.
void o_menu_reward::zoom_start() {
    tween_view_zoom = engine::tween(*this)
                          .to("image_xscale", zoom_scale)
                          .to("x", (view_w - zoom_scale * view_w) / 2)
                          .to("y", weel_y - zoom_scale * view_h / 2)
                          .over(1.5)
                          .ease(engine::Ease::in_out_cubic)
                          .start();
}

// Swells the product to the given scale and brings it back to 1, replacing a jump still under way
// so that two never drive the same value. With fade_after the chain goes on to fade image_yscale
// to 0, and state 6 lasts until that is done.
void o_menu_reward::jump(double to, double up_seconds, engine::Ease up, double back_seconds, engine::Ease back,
                         bool fade_after) {
    if (engine::Tweener* tweener = engine::Current<engine::Tweener>::find())
        tweener->discard(tween_jump);
    engine::TweenBuilder line = engine::tween(*this);
    line.to("reward_product_jump", to).over(up_seconds).ease(up).then().to("reward_product_jump", 1).over(back_seconds).ease(back);
    if (fade_after)
        line.then().after(0.8).to("image_yscale", 0).over(0.6).ease(engine::Ease::in_out_cubic);
    tween_jump = line.start();
}

bool o_menu_reward::on_spin_button(double px, double py) const {
    // 223 by 125 is the button's size in wheel pixels, so the touch area grows and shrinks with
    // the wheel.
    const double half_w = 223 * weel_scale / 2;
    const double half_h = 125 * weel_scale / 2;
    return std::abs(px - weel_x) <= half_w && std::abs(py - weel_y) <= half_h;
}

void o_menu_reward::video_ended(bool finished) {
    // An answer outside state 3 is dropped, so a video that reports after the wait was given up
    // cannot start a spin.
    if (current_state != 3)
        return;
    if (finished) {
        on_user_event(8);
        return;
    }
    view_reset();
    current_state = 0;
}

// Events 0 to 5 pay the sector of the same number, which lets on_step pass the drawn reward
// straight in. Event 6 asks for the video, 7 draws the reward and sets up the spin, and 8 does the
// same and starts it.
void o_menu_reward::on_user_event(int number) {
    switch (number) {
        case 0:
            ui_show_reward_string(plural_banner("%coins_shop_reward_string%", 2, 1), 0);
            player_coins_change(2);
            break;
        case 1:
            ui_show_reward_string(language_interface_get_string("%booster_shot_shop_reward_string%", 1), 2);
            player_booster_change(1, 1);
            break;
        case 2:
            ui_show_reward_string(plural_banner("%coins_shop_reward_string%", 1, 1), 0);
            player_coins_change(1);
            break;
        case 3:
            ui_show_reward_string(language_interface_get_string("%booster_color_hit_shop_reward_string%", 1), 4);
            player_booster_change(2, 1);
            break;
        case 4:
            ui_show_reward_string(plural_banner("%lives_shop_product_reward_string%", 1, 2), 1);
            player_lives_change(1);
            break;
        case 5:
            ui_show_reward_string(language_interface_get_string("%booster_shuffle_shop_reward_string%", 1), 3);
            player_booster_change(0, 1);
            break;
        case 6:
            video_wait_frames = 0;
            ads_show_video(2);
            break;
        case 7: {
            view_reset();
            std::array<double, reward_sectors> weights{};
            for (int i = 0; i < reward_sectors; ++i)
                weights[static_cast<std::size_t>(i)] = list_of_reward[static_cast<std::size_t>(i)][1];
            pile_of_reward = reward_pile(weights, player_is_booster_unlocked);
            engine::random_shuffle(pile_of_reward);
            // Each pile entry is equally likely, so a weight of 2 doubles the chance: in a full
            // pile of ten, sector 0 has 2 in 10 and the life 1 in 10. The 0 is for an empty pile,
            // which has no front.
            reward = pile_of_reward.empty() ? 0 : pile_of_reward.front();
            // The angle is the sector's centre, as reward_lit_sector expects: reward 3 gives 180,
            // and 210 / 60 lights sector 3.
            reward_wheel_angle = reward * sector_size;
            spin.reward_angle = reward_wheel_angle;
            spin.time_of_rotation = duration_of_rotation * engine::frames_per_second;
            spin.stop_acceleration = noone;
            spin_turns = static_cast<int>(engine::random_int(2, 3));
            break;
        }
        case 8:
            on_user_event(7);
            current_state = 4;
            break;
        default:
            break;
    }
}

void o_menu_reward::on_step() {
    // This halts the whole machine, a running spin included, until another player is current.
    if (chat_current_player_get() == 1)
        return;
    engine::Runtime& rt = engine::runtime();
    // Off a phone no video is played, so the flag is forced to keep state 2 from holding the wheel
    // back.
    if (!on_a_phone())
        is_ads_loaded = true;
    if (!rt.exists_kind<o_ui_gdpr>()) {
        rt.view.width = view_w * image_xscale;
        rt.view.height = view_h * image_xscale;
        rt.view.x = x;
        rt.view.y = y;
    }
    if (is_ads_control_lock) {
        x = 0;
        y = 0;
        image_xscale = 1;
    }
    // The counter times the button's jump in state 1. At 60 frames a second the beat is 150
    // frames, and since 18000 is a multiple of that, the wrap does not disturb it.
    counter = std::fmod(counter + 1, 18000);
    is_start_hovered = false;
    const bool online = time_is_correct() && is_device_online_strict();
    const bool cooldown = time_is_reward_cooldown_timer_exists();

    switch (current_state) {
        case 0:
            // The order decides what the player sees: a running cooldown shows its countdown even
            // when offline, and being offline comes before a lacking advert.
            current_state = cooldown ? 5 : !online ? 7 : is_ads_loaded ? 1 : 2;
            break;
        case 1: {
            if (!online) {
                current_state = 7;
                break;
            }
            if (std::fmod(counter, 2.5 * engine::frames_per_second) == 0)
                jump(1.3, 0.2, engine::Ease::out_cubic, 0.8, engine::Ease::out_back, false);
            engine::Input* in = engine::Current<engine::Input>::find();
            if (!in || is_pop_up_showed())
                break;
            const engine::InputPoint at = in->world();
            if (!on_spin_button(at.x, at.y))
                break;
            if (in->held())
                is_start_hovered = true;
            if (in->released()) {
                // Consumed so that the same release is not taken again by something else.
                in->consume_release();
                if (in_app_is_paying_player) {
                    on_user_event(7);
                    current_state = 4;
                } else if (!engine::tween_exists(tween_view_zoom) || engine::tween_completed(tween_view_zoom)) {
                    zoom_start();
                    // −1 marks the zoom as still running; event 6 sets 0 when it asks for the
                    // video, and the count of waiting frames starts there.
                    video_wait_frames = -1;
                    current_state = 3;
                }
            }
            break;
        }
        case 2:
            if (!online)
                current_state = 7;
            else if (is_ads_loaded)
                current_state = 1;
            break;
        case 3:
            // Two phases share this state: first the zoom plays out, then a phone asks for the
            // video while other devices spin at once. The time limit below counts only frames
            // without the advert lock, so a long video is not cut short.
            if (video_wait_frames < 0) {
                if (engine::tween_exists(tween_view_zoom) && !engine::tween_completed(tween_view_zoom))
                    break;
                if (on_a_phone()) {
                    on_user_event(6);
                } else {
                    view_reset();
                    on_user_event(7);
                    current_state = 4;
                }
                break;
            }
            // A video that never answers leaves the wheel usable again.
            if (!is_ads_control_lock && ++video_wait_frames > reward_video_limit_seconds * engine::frames_per_second)
                video_ended(false);
            break;
        case 4:
            if (reward_spin_step(spin, spin_turns)) {
                // Paid in the same step that starts the cooldown, and only once at rest, since
                // state 6 follows at once.
                on_user_event(reward);
                time_reward_cooldown_timer_set(reward_cooldown_seconds);
                jump(1.3, 0.45, engine::Ease::out_cubic, 1.2, engine::Ease::out_bounce, true);
                sound_arr_play(11, 0.86);
                current_state = 6;
            }
            break;
        case 5:
            if (!cooldown)
                current_state = 0;
            break;
        case 6:
            if (!engine::tween_exists(tween_jump) || engine::tween_completed(tween_jump)) {
                // The fade-out left image_yscale at 0; bringing it back fades in the countdown
                // that state 5 draws with it.
                engine::tween(*this).to("image_yscale", 1).over(0.6).ease(engine::Ease::in_out_cubic).start();
                is_was_rewarded = true;
                current_state = 0;
            }
            break;
        case 7:
            if (online)
                current_state = 0;
            break;
        default:
            break;
    }
}

void o_menu_reward::on_draw() {
    engine::Graphics* gfx = engine::Graphics::find();
    if (!gfx)
        return;
    const engine::Colour background = color_current(color_chat_bg);
    gfx->draw_set_colour(background);
    gfx->draw_set_alpha(1);
    gfx->draw_rectangle(0, 0, view_w, view_h, false);
    if (chat_current_player_get() == 1)
        return;
    gfx->draw_sprite_ext(gfx->sprite_find(wheel_sprite), 0, weel_x, weel_y, weel_scale, weel_scale, 0,
                         engine::c_white, 1);
    // The wheel sprite itself is drawn unrotated; the turning is just this lit sector moving round
    // the rim. In state 4 the same number picks the product shown in the centre.
    const int lit = reward_lit_sector(spin.wheel_angle);
    const bool lights_on = current_state == 4 || current_state == 6 || is_was_rewarded;
    for (int i = 0; i < reward_sectors; ++i) {
        const light& l = lights[i];
        gfx->draw_sprite_ext(gfx->sprite_find(l.sprite), lights_on && i == lit ? 1 : 0, weel_x + l.dx * weel_scale,
                             weel_y + l.dy * weel_scale, weel_scale, weel_scale, 0, engine::c_white, 1);
    }
    const engine::SpriteId products = gfx->sprite_find(products_sprite);
    const double jump_scale = tween_reward_product_jump_value * weel_scale;
    std::string description;
    switch (current_state) {
        case 1:
        case 3:
            gfx->draw_sprite_ext(products, spin_glyph_frame, weel_x, weel_y, jump_scale, jump_scale, 0,
                                 is_start_hovered ? engine::make_colour_rgb(230, 230, 230) : engine::c_white, 1);
            if (!in_app_is_paying_player)
                description = language_interface_get_string("%menu_reward_description%");
            break;
        case 2:
        case 7:
            gfx->draw_sprite_ext(products, spin_glyph_frame, weel_x, weel_y, weel_scale, weel_scale, 0, engine::c_black,
                                 0.2);
            description = language_interface_get_string(current_state == 2 ? "%ads_not_loaded%"
                                                                           : "%menu_no_internet_pop_up_body%");
            break;
        case 4:
            gfx->draw_sprite_ext(products, lit, weel_x, weel_y, jump_scale, jump_scale, 0, engine::c_white, 1);
            break;
        case 5: {
            const double end = time_reward_cooldown_timer_get();
            const double now = time_correct_get();
            // Without an end time or a trusted clock there is nothing to count, so dashes show.
            // The max holds an expired timer at zero until state 5 leaves.
            const std::string left = end == noone || !time_is_correct()
                                         ? "~~:~~:~~"
                                         : date_string_hh_mm_ss(std::max(0.0, date_calc_span(now, end)));
            gfx->draw_set_font(gfx->font_find("f_mono"));
            gfx->draw_set_halign(engine::HAlign::centre);
            gfx->draw_set_valign(engine::VAlign::middle);
            gfx->draw_set_colour(engine::make_colour_rgb(26, 26, 26));
            gfx->draw_set_alpha(image_yscale);
            gfx->draw_text_transformed(weel_x, weel_y, left, 1.4, 1.4, 0);
            gfx->draw_set_alpha(1);
            break;
        }
        case 6:
            gfx->draw_sprite_ext(products, lit, weel_x, weel_y, jump_scale, jump_scale, 0, engine::c_white,
                                 image_yscale);
            break;
        default:
            break;
    }
    if (!description.empty()) {
        gfx->draw_set_font(gfx->font_find("f_sf_ui_text_regular_mid"));
        gfx->draw_set_halign(engine::HAlign::centre);
        gfx->draw_set_valign(engine::VAlign::top);
        gfx->draw_set_colour(engine::c_black);
        gfx->draw_set_alpha(1);
        gfx->draw_text_ext(weel_x, description_y, description, -1, view_w - 100);
    }
    gfx->draw_set_halign(engine::HAlign::left);
    gfx->draw_set_valign(engine::VAlign::top);
    const double n = static_cast<double>(unlocked_boosters.size());
    for (std::size_t i = 0; i < unlocked_boosters.size(); ++i) {
        const int k = unlocked_boosters[i];
        // Spaces the badges 133 apart around the middle: three stand at −133, 0 and 133, a single
        // one at 0. The amounts are read at each draw, so a reward shows at once.
        ui_draw_booster(view_w / 2.0 - (n - 1) * 66.5 + 133 * static_cast<double>(i), booster_y, 1, k,
                        player_boosters[static_cast<std::size_t>(k)], false);
    }
}

}  // namespace tolvane
