/*
 * Paints the header band and the bottom tab bar and swaps the screen shown between them. On each
 * step the bar object refreshes its coin and life texts and reads the touch; a tap on another tab
 * ends in menu_go_to, which destroys the old screen, dresses the two header buttons and creates
 * the next screen through the row's create pointer. Drawing only reads that state, in paint, both
 * for the bar's own draw and for draw_menu_top_and_bottom. The tab table and both header buttons
 * must exist before the first menu_go_to, which uses them.
 */
#include "shell/tab_bar.h"

#include <algorithm>
#include <cmath>

#include "core/clock/time_controller.h"
#include "core/clock/timers.h"
#include "core/dates.h"
#include "core/draw/draw_helpers.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/palette/palette.h"
#include "core/player/player.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/messenger.h"
#include "narrative/navigation.h"
#include "narrative/plot_blockers.h"
#include "phone/calls.h"
#include "progression/level_lists.h"
#include "progression/reward_tab.h"
#include "progression/shop.h"
#include "puzzle/sprite_settings.h"
#include "services/platform_services.h"
#include "shell/pop_up_window.h"
#include "shell/settings_tab.h"
#include "shell/strips.h"

namespace tolvane {
namespace {

constexpr const char* font_caption = "f_sf_ui_text_regular_big";
constexpr const char* font_label = "f_sf_ui_text_medium_mid";
constexpr const char* font_timer = "f_sf_ui_text_regular_small";
constexpr const char* font_version = "f_mono";

constexpr int coins_shop = 0;
constexpr int lives_shop = 3;
constexpr int lives_style = header_button_owner_text | header_button_heart | header_button_beside_coins;
constexpr int coins_style = header_button_right | header_button_owner_text;
constexpr int user_event_coins_shop = 10;
constexpr int user_event_lives_shop = 11;

// Gives each screen type a plain function with the signature menu_tab_entry::create wants, so that
// the table can hold screens of different types side by side.
template <class Tab>
engine::Instance* create_tab(double x, double y, double depth) {
    return engine::runtime().create<Tab>(x, y, depth);
}

// The rows must stand in the order of their tab numbers: menu_go_to uses the tab number as an
// index into this table, while drawing and touch go by row and then read target_menu. The icon
// bases go up by two because each icon has two frames, so the reward tab owns frames 6 and 7.
std::array<menu_tab_entry, menu_tab_count> tab_table() {
    return {{
        {"%menu_chats%", 0, 0, "%menu_chats%", &create_tab<o_menu_chat_list>},
        {"%menu_calls%", 2, 1, "%menu_calls%", &create_tab<o_menu_calls>},
        {"%menu_game%", 4, 2, "%menu_game%", &create_tab<o_menu_game>},
        {"%menu_reward%", 6, 3, "%menu_reward_full%", &create_tab<o_menu_reward>},
        {"%menu_settings%", 8, 4, "%menu_settings%", &create_tab<o_menu_settings>},
    }};
}

template <class Tab>
void destroy_all() {
    engine::Runtime& rt = engine::runtime();
    for (Tab* screen : rt.all<Tab>())
        rt.destroy(screen);
}

// Every screen type in tab_table has to be named here as well. One left out would stay alive under
// the next tab, and two tab screens would then exist at once.
void destroy_tab_screens() {
    destroy_all<o_menu_chat_list>();
    destroy_all<o_menu_calls>();
    destroy_all<o_menu_game>();
    destroy_all<o_menu_reward>();
    destroy_all<o_menu_settings>();
}

// The header buttons of a tab, as the running tab bar's: the lives button beside the coins on the
// Internet and reward tabs, "Add" on the messages tab, nothing on the settings tab and, on owner 1's
// phone, nothing on the Internet tab either.
void dress_header(o_menu_top_and_bottom& bar, int tab) {
    const int lives = bar.header_button_demi_right;
    const int right = bar.header_button_right;
    // The common case is set first, coins on the right and no lives button, so that nothing of the
    // previous tab's dressing remains. The branches below then state only how their tab differs.
    ui_header_button_set_visible(lives, false);
    ui_header_button_set_visible(right, true);
    ui_header_button_set_style(right, coins_style);
    ui_header_button_set_label(right, "player_coins_string");
    ui_header_button_set_event(right, user_event_coins_shop);
    if (tab == 0) {
        // Here the label is the finished text and not the name of a variable, so the style goes
        // without header_button_owner_text. With that flag the text would be taken for a name to
        // look up, as "player_coins_string" is in header_button_text.
        ui_header_button_set_style(right, header_button_right);
        ui_header_button_set_label(right, language_interface_get_string("%chat_list_add_new_contact%"));
        ui_header_button_set_event(right, Value::array({"ui_add_contact_create"}));
    } else if (tab == 2 || tab == 3) {
        ui_header_button_set_visible(lives, true);
        ui_header_button_set_style(lives, lives_style);
        ui_header_button_set_label(lives, "player_lives_string");
        ui_header_button_set_event(lives, user_event_lives_shop);
    } else if (tab == 4) {
        ui_header_button_set_visible(right, false);
    }
    // This has to follow the branches above, because the one for tab 2 has just made the lives
    // button visible.
    if (tab == 2 && chat_current_player_get() == 1) {
        ui_header_button_set_visible(lives, false);
        ui_header_button_set_visible(right, false);
    }
}

// A colour 99 % of the way toward the grey of the theme: the tint of a tab under a held finger.
engine::Colour hover_tint(engine::Colour colour) {
    const int grey = is_night_mode ? 90 : 190;
    return color_mix(engine::make_colour_rgb(grey, grey, grey), colour, 0.01);
}

// Seconds from the corrected now to the expiry, as a span value for the date texts.
double time_left(double expiry) {
    return date_calc_span(time_correct_get(), expiry);
}

// Shown on the same two tabs where dress_header shows the lives button, and for owner 2 only. The
// timers stand to the left of the coin text, so that text is measured first, in the font of the
// header buttons.
void draw_life_timers(engine::Graphics& gfx, const o_menu_top_and_bottom& bar) {
    if (chat_current_player_get() != 2 || (bar.active_menu != 2 && bar.active_menu != 3))
        return;
    const double coins =
        engine::text_measure(gfx.font_find(header_button_font), bar.player_coins_string).width;
    const double top = screen_shift_top + 70;
    // While the clock is not known to be correct, a running timer still shows, but with tildes in
    // place of digits, since a span counted from a wrong time would mislead.
    const bool trusted = time_is_correct();
    // A restore timer may exist while the lives are already full; it is drawn only when there is a
    // life left to restore.
    const bool restore = time_restore_live_timer_is_exist() && player_lives < player_default_lives;
    const bool endless = time_is_endless_live_timer_exist();
    const std::string endless_text = !endless ? ""
                                     : trusted
                                         ? date_string_hh_mm_ss(time_left(time_endless_live_timer_get()))
                                         : "~~:~~:~~";
    // The endless text is built before the layout because its own width decides how far left it
    // has to move when both timers are shown.
    const LifeTimerLefts lefts = ui_life_timer_lefts(
        coins, restore, engine::text_measure(gfx.font_find(font_timer), endless_text).width);
    if (restore) {
        const std::string text =
            trusted ? date_string_mm_ss(time_left(time_restore_live_timer_get())) : "~~:~~";
        draw_text_at(gfx, font_timer, lefts.restore, top, text, color_current(color_header_text), 1,
                     engine::HAlign::left, engine::VAlign::top);
    }
    if (endless)
        draw_text_at(gfx, font_timer, lefts.endless, top, endless_text, color_current(color_header_text), 1,
                     engine::HAlign::left, engine::VAlign::top);
}

// The icons, then the labels, then the dots: none overlaps another tab's, so drawing them kind by kind
// looks the same and lets each kind go in one batch.
void draw_tabs(engine::Graphics& gfx, const o_menu_top_and_bottom& bar) {
    const double icon_top = bar.bar_top() + 11;
    // The left edge of tab i's icon. Icons, labels and dots are all placed from it, so a change
    // here moves all three together.
    const auto left_of = [&bar](int i) { return i * bar.button_width + bar.icon_padding; };
    const auto is_active = [&bar](int i) {
        return bar.menu_array[static_cast<std::size_t>(i)].target_menu == bar.active_menu;
    };
    const engine::SpriteId icons = gfx.sprite_find("s_ui_bottom_menu_icons");
    for (int i = 0; i < menu_tab_count; ++i) {
        const bool active = is_active(i);
        // By night the active tab keeps its outline icon.
        const int frame =
            bar.menu_array[static_cast<std::size_t>(i)].icon_base + (active && !is_night_mode ? 1 : 0);
        // The tint for a held finger goes to inactive tabs only, as letting go on the active tab
        // switches nothing.
        engine::Colour tint = color_current(active ? color_icons_active : color_icons);
        if (i == bar.hovered_menu && !active)
            tint = hover_tint(tint);
        gfx.draw_sprite_stretched_ext(icons, frame, left_of(i), icon_top, bar.icon_size, bar.icon_size, tint,
                                      1);
    }
    for (int i = 0; i < menu_tab_count; ++i)
        draw_text_at(gfx, font_label, left_of(i) + bar.icon_size / 2, icon_top + bar.icon_size,
                     language_interface_get_string(bar.menu_array[static_cast<std::size_t>(i)].label_key),
                     color_current(is_active(i) ? color_icons_text_active : color_icons_text), 1,
                     engine::HAlign::centre, engine::VAlign::top, -1, 0.62);
    // The dot is 2r wide and starts r/2 inside the icon's right edge, so it hangs over the top
    // right corner. At scale 1, r is 9 and the dot is 18 wide, starting 4.5 inside the edge; at
    // 1.4, r is 12.6 and it is 25.2 wide, starting 6.3 inside.
    const engine::SpriteId dot = gfx.sprite_find("s_ui_phone_button");
    const double r = 9 * bar.tween_red_dot_scale;
    for (int i = 0; i < menu_tab_count; ++i)
        if (menu_red_dot_is_shown(bar.menu_array[static_cast<std::size_t>(i)].target_menu, bar.active_menu))
            gfx.draw_sprite_stretched_ext(dot, 0, left_of(i) + bar.icon_size - r / 2, icon_top - r / 2, 2 * r,
                                          2 * r, color_current(color_new_messages_circle), 1);
}

// Draws from back to front: the header band, its caption and timers, then the bottom bar with its
// tabs, and the header buttons last so that they lie over the band. Without graphics it draws
// nothing.
void paint(o_menu_top_and_bottom& bar) {
    engine::Graphics* drawing = engine::Graphics::find();
    if (!drawing)
        return;
    engine::Graphics& gfx = *drawing;
    gfx.draw_set_alpha(1);
    gfx.draw_set_colour(color_current(color_header_bg));
    gfx.draw_rectangle(0, 0, view_w, bar.height, false);

    const std::string caption = language_interface_get_string(bar.active_menu_label);
    const double caption_width = engine::text_measure(gfx.font_find(font_caption), caption).width;
    // Shrinks a long caption so that it does not run into the header buttons, and never enlarges a
    // short one. With view_w 720 the limit is 403.2: a caption 600 wide gets 403.2 / 643, about
    // 0.63, while one 300 wide would get 1.18 and is held at 1.
    const double scale = std::min(1.0, 0.56 * view_w / (caption_width + 43));
    draw_text_at(gfx, font_caption, 31, bar.height - 43, caption, color_current(color_header_text), 1,
                 engine::HAlign::left, engine::VAlign::middle, -1, scale);

    // The version block takes the right end of the header, which is free on this tab because
    // dress_header hides both buttons there.
    if (bar.active_menu == 4) {
        const std::string block = std::string(menu_version_line) + "\n" +
                                  date_string_dd_mm_yy_hh_mm(menu_build_datetime) + "\n" +
                                  menu_runtime_line();
        draw_text_at(gfx, font_version, view_w - 10, screen_shift_top + 10, block, color_current(color_icons),
                     0.5, engine::HAlign::right, engine::VAlign::top, -1, 0.9);
    }
    draw_life_timers(gfx, bar);

    gfx.draw_set_alpha(1);
    gfx.draw_set_colour(color_current(color_bottom_bg));
    gfx.draw_rectangle(0, bar.bar_top(), view_w, view_h, false);
    draw_tabs(gfx, bar);

    // Alignment and alpha belong to the shared graphics state, so they are put back to plain
    // values before the header buttons and whatever is drawn after them.
    gfx.draw_set_halign(engine::HAlign::left);
    gfx.draw_set_valign(engine::VAlign::top);
    gfx.draw_set_alpha(1);
    ui_header_button_draw(screen_shift_top, 100, 1);
}

// Each choice is its text, a number and the action behind it. "No" carries noone, so it has no
// action of its own, while "Yes" names perform_game_end.
void show_exit_pop_up() {
    const Value choices = Value::array({
        Value::array({language_interface_get_string("%pop_up_no%"), 2, noone}),
        Value::array({language_interface_get_string("%pop_up_yes%"), 4, "perform_game_end"}),
    });
    ui_show_pop_up(language_interface_get_string("%exit_game_caption%"),
                   language_interface_get_string("%exit_game_body%"), choices);
}

}  // namespace

void o_menu_top_and_bottom::on_create() {
    // Both bands grow by the screen's inset on their side, so their content keeps clear of it
    // while the colour reaches the edge.
    height = 100 + screen_shift_top;
    bottom_height = 100 + screen_shift_bottom;
    menu_array = tab_table();
    // A fifth of the width is one column, and the icon sits in its middle. With view_w 500 a
    // column is 100, the padding (100 - 55) / 2 = 22.5, and the third icon starts at 2 * 100 +
    // 22.5 = 222.5.
    icon_padding = (view_w / 5.0 - icon_size) / 2;
    button_width = 2 * icon_padding + icon_size;
    // Starting at the real count keeps the coin text from running up from zero when the bar
    // appears.
    player_coins_smooth = player_coins;

    header_button_demi_right =
        ui_header_button_new(lives_style, "player_lives_string", user_event_lives_shop);
    header_button_right = ui_header_button_new(coins_style, "player_coins_string", user_event_coins_shop);
    // The first tab opens through the ordinary switch. It is not refused as already active, since
    // active_menu still holds noone; the table and the button numbers it needs are set above.
    menu_go_to(0);

    is_mouse_pressed = false;
    tween_red_dot_scale = 1;
    // The pulse needs a tweener and the registered setter. Without either the scale stays 1 and
    // the dots, like the tutorial's ring that borrows this scale, are drawn without pulsing.
    if (engine::Current<engine::Tweener>::find() && tween_setter_register("red_dot_scale"))
        red_dot_tween = engine::tween(*this)
                            .to("red_dot_scale", 1.4)
                            .over(0.7)
                            .ease(engine::Ease::in_out_quint)
                            .ping_pong(engine::tween_forever)
                            .start();
}

void o_menu_top_and_bottom::on_destroy() {
    ui_header_button_clean();
}

void o_menu_top_and_bottom::on_user_event(int number) {
    if (number == 0)
        shop_create(coins_shop);
    else if (number == 1)
        shop_create(lives_shop);
}

// Resolves the names that dress_header sets as labels; the spelling has to match in both places,
// as an unknown name yields an empty text.
std::string o_menu_top_and_bottom::header_button_text(std::string_view variable) const {
    if (variable == "player_coins_string")
        return player_coins_string;
    if (variable == "player_lives_string")
        return player_lives_string;
    return "";
}

// With columns 100 wide, x = 250 falls in tab 2. The right edge, x = 500, gives 5 and is clamped
// to 4, and a negative x is clamped to 0. Before on_create has set a width the answer is 0, which
// avoids a division by zero.
int o_menu_top_and_bottom::tab_at(double x) const {
    const int tab = button_width > 0 ? static_cast<int>(std::floor(x / button_width)) : 0;
    return std::clamp(tab, 0, number_of_buttons - 1);
}

double o_menu_top_and_bottom::bar_top() const {
    return view_h - bottom_height;
}

double o_menu_top_and_bottom::touch_zone_bottom() const {
    return view_h - screen_shift_bottom;
}

// For view_h 1280 and a bottom inset of 30, bottom_height is 130: the bar is drawn from 1150 down
// to 1280, while touches count from 1120 to 1250. The strip along the very edge of the screen
// therefore takes no taps.
double o_menu_top_and_bottom::touch_zone_top() const {
    return touch_zone_bottom() - bottom_height;
}

void o_menu_top_and_bottom::on_step() {
    // Closes a tenth of the gap on each step, so the shown count glides: from 100 towards 200 it
    // goes 110, 119, 127.1. Coins still deferred are left out of the goal. This runs before the
    // early return below, so the texts stay current while the bar is hidden.
    player_coins_smooth += (player_coins - player_coins_deffered - player_coins_smooth) * 0.1;
    player_lives_string = player_is_endless_lives
                              ? " \u221e   "
                              : number_to_text(player_lives) + "/" + number_to_text(5) + " +";
    player_coins_string = "\u20b5" + number_to_text(std::round(player_coins_smooth)) + " +";

    engine::Runtime& rt = engine::runtime();
    const o_chat_message_list* chat = rt.first<o_chat_message_list>();
    visible = !(chat && chat->visible) && !is_in_mini_game();
    const engine::Input* in = engine::Current<engine::Input>::find();
    // The start-up controller is the one screen above the shell that holds the gate.
    if (!visible || rt.exists_kind<ModalGateScreen>()) {
        // take_tab_input does not run while the bar is hidden, so a release has to disarm here
        // too. Otherwise a press made just before a chat opened would stay armed and let a later
        // release switch tabs.
        if (in && in->released())
            is_mouse_pressed = false;
        return;
    }
    // Cleared on every step and set again only while a finger is held in the touch zone, so the
    // tint vanishes as soon as the finger leaves.
    hovered_menu = noone;
    take_tab_input();
    ui_header_button_step(screen_shift_top);
    // A chat that exists but is not visible also holds back the exit question, unlike the
    // visibility test above, which looks at chat->visible.
    if (!is_in_mini_game() && !chat && is_back_button_pressed())
        show_exit_pop_up();
}

// A tap is a press and a release that both fall in the touch zone. The tab is taken from where the
// finger lifts, so sliding from one tab to another before letting go chooses the second.
void o_menu_top_and_bottom::take_tab_input() {
    const engine::Input* in = engine::Current<engine::Input>::find();
    if (!in)
        return;
    const bool released = in->released();
    // A pop-up or the ads lock blocks new presses and switches, but the release at the end of this
    // method is still seen and disarms.
    if (!is_pop_up_showed() && !is_ads_control_lock) {
        const engine::InputPoint at = in->gui();
        if (at.y >= touch_zone_top() && at.y <= touch_zone_bottom()) {
            if (in->pressed())
                is_mouse_pressed = true;
            const int tab = tab_at(at.x);
            if (in->held())
                hovered_menu = tab;
            if (released && is_mouse_pressed) {
                is_mouse_pressed = false;
                const int target = menu_array[static_cast<std::size_t>(tab)].target_menu;
                if (target != active_menu) {
                    vibration_tap();
                    menu_go_to(target);
                }
            }
        }
    }
    // Every release disarms, so that a drag ending on the bar later switches nothing.
    if (released)
        is_mouse_pressed = false;
}

void o_menu_top_and_bottom::on_draw() {
    paint(*this);
}

bool menu_go_to(int tab) {
    engine::Runtime& rt = engine::runtime();
    o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>();
    if (!bar)
        return false;
    if (tab < 0 || tab >= menu_tab_count) {
        log_error("menu_go_to: no tab ", tab);
        return false;
    }
    if (tab == bar->active_menu)
        return false;
    // The switch runs with the bar as the current instance, whichever object called menu_go_to.
    rt.with_instance(bar->id(), [tab](engine::Instance& self) {
        auto& owner = static_cast<o_menu_top_and_bottom&>(self);
        owner.active_menu = tab;
        owner.active_menu_label = menu_get_label(tab);
        // The old screens go before the new one is created; in the other order this call would
        // destroy the new screen too.
        destroy_tab_screens();
        dress_header(owner, tab);
        owner.menu_array[static_cast<std::size_t>(tab)].create(0, 0, 0);
        ui_info_banner_show();
        player_coins_deffered_set(0);
    });
    return true;
}

std::string menu_get_label(int tab) {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    if (!bar)
        return "";
    std::string label;
    for (const menu_tab_entry& row : bar->menu_array)
        if (row.target_menu == tab)
            label = row.full_label_key;
    return label;
}

// With view_w 720 and coins 100 wide, the restore timer starts at 493 and a lone endless timer at
// 457. When both show and the endless text is 80 wide, it has to end 12 before 493, so it starts
// at 493 - 12 - 80 = 401.
LifeTimerLefts ui_life_timer_lefts(double coins, bool restore_shown, double endless_width) {
    constexpr double gap = 12;
    const double restore = view_w - 127 - coins;
    double endless = view_w - 163 - coins;
    if (restore_shown)
        endless = std::min(endless, restore - gap - endless_width);
    return {restore, endless};
}

void draw_menu_top_and_bottom() {
    engine::Runtime& rt = engine::runtime();
    if (o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>())
        rt.with_instance(bar->id(),
                         [](engine::Instance& self) { paint(static_cast<o_menu_top_and_bottom&>(self)); });
}

bool menu_red_dot_is_shown(int tab, int active_menu) {
    if (chat_current_player_get() != 2 || tab == active_menu)
        return false;
    // Tabs 0 and 2 read this flag in opposite ways, so at any moment only one of the two can carry
    // a dot.
    const bool blocked = plot_blocker_list_complete_is_exists() || plot_blocker_stars_is_exists();
    switch (tab) {
        case 0:
            return !blocked;
        case 2:
            return blocked;
        case 3:
            return !time_is_reward_cooldown_timer_exists();
        default:
            return false;
    }
}

// Clang defines __GNUC__ as well, so it has to be tested first, or a Clang build would report the
// GCC version it claims to match. With any other compiler the line reads "Runtime AOT v0".
std::string menu_runtime_line() {
    // The game runs compiled ahead of time; the version is the compiler's that built it.
#if defined(__clang__)
    const std::string version = std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) +
                                "." + std::to_string(__clang_patchlevel__);
#elif defined(__GNUC__)
    const std::string version = std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                                std::to_string(__GNUC_PATCHLEVEL__);
#else
    const std::string version = "0";
#endif
    return "Runtime AOT v" + version;
}

}  // namespace tolvane
