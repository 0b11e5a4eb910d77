/*
 * Guides the player through short tutorials by drawing a pulsing ring at the place to tap and
 * moving on once the step's condition holds. tutorial_start picks a tutorial and writes its id to
 * the save; on each step the controller runs that tutorial's handler, which hands a chain of step
 * numbers to chain_run, and the draw asks the shown step for its point. Those numbers are indices
 * into tutorial_step_table, which pairs a condition with a zone. tutorial_done clears both the
 * save and the controller, and an id still saved at creation starts its tutorial again from the
 * first step.
 */
#include "shell/tutorial.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/fade/fade.h"
#include "core/file_store.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_measure.h"
#include "engine/runtime/runtime.h"
#include "localisation/language_interface.h"
#include "messenger/add_contact.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/photos.h"
#include "narrative/chat_message.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_blockers.h"
#include "progression/level_lists.h"
#include "progression/progression_globals.h"
#include "puzzle/sprite_settings.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"
#include "shell/strips.h"
#include "shell/tab_bar.h"

namespace tolvane {
namespace {

constexpr const char* ring_sprite = "s_tutorial_target";
// Stands for a missing tab bar and equals no tab number, so every comparison with a tab then
// fails.
constexpr double no_tab = -4;
// The stars each level of a list needs, by its place in the list.
constexpr std::array<int, levels_in_list> level_stars_needed = {0, 1, 3, 5, 7, 9};

engine::Runtime& rt() {
    return engine::runtime();
}

o_tutorial_controller* controller() {
    return rt().first<o_tutorial_controller>();
}

// What the tutorial reads of the level tab: its hack state, played level, scroll and icon layout.
struct level_tab_view {
    bool is_hack_in_process = false;
    bool is_level_group_was_hacked = false;
    // Until the level tab has a played level these hold noone, which cannot be mistaken for list
    // 0, level 0 in the first-level condition.
    double played_level_group = noone;
    double played_level_index = noone;
    double scroll = 0;
    double distance_between_groups = 0;
    double shift_x = 0;
    double shift_y = 0;
    double distance_between_icons = 145;
    double distance_between_icons_h = 195;
};
// Copies the fields out of the level screen. That screen exists only while its tab is the active
// one, so an empty result is normal, and the conditions and zones that use it each have to test
// for it.
std::optional<level_tab_view> level_tab() {
    const o_menu_game* tab = rt().first<o_menu_game>();
    if (!tab)
        return std::nullopt;
    level_tab_view view;
    view.is_hack_in_process = tab->is_hack_in_process;
    view.is_level_group_was_hacked = tab->is_level_group_was_hacked;
    view.distance_between_groups = tab->distance_between_groups;
    view.played_level_group = tab->played_level_group;
    view.played_level_index = tab->played_level_index;
    view.scroll = tab->scroll;
    view.shift_x = tab->shift_x;
    view.shift_y = tab->shift_y;
    view.distance_between_icons = tab->distance_between_icons;
    view.distance_between_icons_h = tab->distance_between_icons_h;
    return view;
}

double active_tab() {
    const o_menu_top_and_bottom* bar = rt().first<o_menu_top_and_bottom>();
    return bar ? bar->active_menu : no_tab;
}

// Counts a chat that merely exists, whether or not it is visible at the moment.
bool chat_is_open() {
    return rt().exists_kind<o_chat_message_list>();
}

bool add_contact_is_open() {
    return rt().exists_kind<o_ui_add_contact>();
}

bool link_info_is_open() {
    return rt().exists_kind<o_ui_link_info>();
}

double strip_progress() {
    const o_ui_continue_story* strip = rt().first<o_ui_continue_story>();
    return strip ? strip->move_progress : 0;
}

// The tab icon's point in the tab bar: x from the bar, 62 px above the bottom inset.
tutorial_point tab_icon_point(double x) {
    return {x, view_h - screen_shift_bottom - 62};
}

// In the newest list, the last level neither blocked by its stars nor complete; level 0 when none.
int last_opened_level() {
    // The newest list is the last unlocked one. With no list unlocked this is -1 and the answer is
    // level 0, before any array is indexed.
    const int list = number_of_unlocked_groups - 1;
    if (list < 0 || list >= level_list_count)
        return 0;
    const int stars = game_level_number_of_stars(list);
    // Goes from the hardest level down. With 4 stars, levels 5, 4 and 3 are blocked, as they need
    // 9, 7 and 5; level 2 needs 3 and is the answer, unless its progress has reached 3, in which
    // case level 1 is tried next.
    for (int level = levels_in_list - 1; level >= 0; --level) {
        const bool blocked = level_stars_needed[static_cast<std::size_t>(level)] > stars;
        const bool complete =
            map_of_progress[static_cast<std::size_t>(list)][static_cast<std::size_t>(level)] >= 3;
        if (!blocked && !complete)
            return level;
    }
    return 0;
}

// A step outside the table, a missing controller or a row without a condition counts as not
// fulfilled, so a chain waits there and does not move on.
bool step_holds(int step) {
    const o_tutorial_controller* tutorial = controller();
    if (!tutorial || step < 0 || step >= tutorial_step_count)
        return false;
    const tutorial_step& entry = tutorial->tutorial_step_table[static_cast<std::size_t>(step)];
    return entry.condition && entry.condition();
}

// A chain: the steps in order and, for a step, the step whose condition keeps it and where it falls
// back when that condition no longer holds.
struct fall_back {
    // Read {5, 4, 4} as: at step 5, unless the condition of step 4 still holds, go back to step 4.
    // For the mini-game chains that means leaving the Internet tab brings back the ring that
    // points to it.
    int at;
    int unless;
    int to;
};

// Moves the tutorial at most one step forward per call, but as many steps back as needed. Say the
// first mini-game tutorial is at step 7 and the player leaves the Internet tab: 7, 6 and 5 fail in
// turn and the run settles on 4 in the same frame, or on 0 if a chat is open.
void chain_run(o_tutorial_controller& tutorial, const std::vector<int>& chain,
               const std::vector<fall_back>& backs) {
    // A fall-back runs the handler again at once; at most once a step of the chain, so that a table
    // error cannot keep a frame from ending.
    for (std::size_t run = 0; run <= chain.size(); ++run) {
        const int step = static_cast<int>(tutorial.current_step);
        std::size_t at = chain.size();
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i] == step)
                at = i;
        // A step that is not in the chain leaves the tutorial as it is.
        if (at == chain.size())
            return;
        // A fulfilled step hands over to its successor and the run ends, even if the successor's
        // condition already holds; that is found on the next call. Fulfilling the last step ends
        // the tutorial.
        if (step_holds(step)) {
            if (at + 1 == chain.size())
                tutorial_done();
            else
                tutorial.current_step = chain[at + 1];
            return;
        }
        const fall_back* back = nullptr;
        for (const fall_back& candidate : backs)
            if (candidate.at == step)
                back = &candidate;
        // The step is not fulfilled yet. If nothing says where to fall back, or the condition that
        // keeps it still holds, the tutorial simply waits here.
        if (!back || step_holds(back->unless))
            return;
        tutorial.current_step = back->to;
    }
    log_error("tutorial: the fall-backs of", tutorial.current_tutorial_id, "did not settle in a frame");
}

// The id may come from the save as any number and is later used as an array index, so it has to be
// whole and within the table. A NaN fails the first comparison.
bool is_tutorial_id(double id) {
    return id >= 0 && id < tutorial_count && id == std::floor(id);
}

}  // namespace

bool tutorial_step_handler_chat_exit() {
    return !chat_is_open() && !add_contact_is_open();
}
bool tutorial_step_handler_add_contact() {
    return add_contact_is_open();
}
bool tutorial_step_handler_chat_list() {
    return active_tab() == 0 && !chat_is_open();
}
bool tutorial_step_handler_chat_list_or_chat() {
    return active_tab() == 0 || chat_is_open();
}
bool tutorial_step_handler_internet() {
    return active_tab() == 2;
}
// Holds while the hack runs and also once it is done, so a list hacked before this step is reached
// does not leave the player stuck here.
bool tutorial_step_handler_hack_button() {
    const std::optional<level_tab_view> tab = level_tab();
    return active_tab() == 2 && tab && (tab->is_hack_in_process || tab->is_level_group_was_hacked);
}
bool tutorial_step_handler_hack_process() {
    const std::optional<level_tab_view> tab = level_tab();
    return active_tab() == 2 && tab && tab->is_level_group_was_hacked;
}
bool tutorial_step_handler_first_level() {
    const std::optional<level_tab_view> tab = level_tab();
    return active_tab() == 2 && tab && tab->played_level_group == 0 && tab->played_level_index == 0;
}
bool tutorial_step_handler_last_opened_level() {
    const std::optional<level_tab_view> tab = level_tab();
    return active_tab() == 2 && tab && tab->played_level_group == number_of_unlocked_groups - 1 &&
           tab->played_level_index == last_opened_level();
}
bool tutorial_step_handler_chat_info() {
    return link_info_is_open();
}
// Also true if the panel was never opened, so in the chains it comes straight after a step that
// waits for the panel to open.
bool tutorial_step_handler_close_chat_info() {
    return !link_info_is_open();
}
bool tutorial_step_handler_calls() {
    return active_tab() == 1;
}
bool tutorial_step_handler_continue_story() {
    return chat_current_player_get() == 1;
}
// The second half matters when the player has already switched: the strip may be gone by then, its
// progress would read 0, and the chain would otherwise wait for good.
bool tutorial_step_handler_continue_story_wait() {
    return strip_progress() > 0.7 || chat_current_player_get() == 1;
}
// The counterpart of the condition for player 1: here the step is fulfilled once player 2 is
// current.
bool tutorial_step_handler_continue_story_jeremy() {
    return chat_current_player_get() == 2;
}
bool tutorial_step_handler_continue_story_wait_jeremy() {
    return strip_progress() > 0.7 || chat_current_player_get() == 2;
}
bool tutorial_step_handler_link_info_exists() {
    return chat_is_open() && chat_shown_link_word_now().has_value();
}
bool tutorial_step_handler_waitin_locked_plot() {
    return plot_blocker_is_exists();
}

tutorial_point tutorial_step_zone_chat_exit() {
    return {50, screen_shift_top + 50};
}
// The middle of the "Add" label, which ends 30 from the right edge. With view_w 720 and a label
// 120 wide the ring stands at x = 720 - 60 - 30 = 630. Measuring the translated text keeps it
// centred in any language.
tutorial_point tutorial_step_zone_add_contact() {
    const engine::FontId font = engine::Graphics::find()
                                    ? engine::Graphics::find()->font_find("f_sf_ui_text_regular_mid_2")
                                    : engine::no_asset;
    const std::string label = language_interface_get_string("%chat_list_add_new_contact%");
    return {view_w - engine::text_measure(font, label).width / 2 - 30, screen_shift_top + 50};
}
tutorial_point tutorial_step_zone_chat_list() {
    const o_menu_top_and_bottom* bar = rt().first<o_menu_top_and_bottom>();
    if (!bar)
        return tutorial_zone_off_screen;
    return tab_icon_point(bar->icon_padding + bar->icon_size / 2);
}
// The Internet tab is the third of five equal columns, so its middle is the middle of the screen.
tutorial_point tutorial_step_zone_internet() {
    if (!rt().exists_kind<o_menu_top_and_bottom>())
        return tutorial_zone_off_screen;
    return tab_icon_point(view_w / 2.0);
}
tutorial_point tutorial_step_zone_hack_button() {
    const std::optional<level_tab_view> tab = level_tab();
    const o_menu_top_and_bottom* bar = rt().first<o_menu_top_and_bottom>();
    if (!tab || !bar)
        return tutorial_zone_off_screen;
    return {tab->scroll + (number_of_unlocked_groups - 1) * tab->distance_between_groups + view_w / 2.0,
            (view_h - bar->bottom_height + view_h / 2.0 + 211.5) / 2 - 25};
}
tutorial_point tutorial_step_zone_hide() {
    return tutorial_zone_off_screen;
}
tutorial_point tutorial_step_zone_first_level() {
    const std::optional<level_tab_view> tab = level_tab();
    if (!tab)
        return tutorial_zone_off_screen;
    return {tab->shift_x - 10, tab->shift_y};
}
// The icons stand three to a row, so the remainder gives the column and the whole-number quotient
// the row. Level 4 is in column 1 of row 1: with the default distances, 145 right of and 195 below
// the list's first icon.
tutorial_point tutorial_step_zone_last_opened_level() {
    const std::optional<level_tab_view> tab = level_tab();
    if (!tab)
        return tutorial_zone_off_screen;
    const int index = last_opened_level();
    return {tab->shift_x + (number_of_unlocked_groups - 1) * tab->distance_between_groups +
                (index % 3) * tab->distance_between_icons,
            tab->shift_y + (index / 3) * tab->distance_between_icons_h};
}
tutorial_point tutorial_step_zone_chat_info() {
    if (!chat_is_open())
        return tutorial_zone_off_screen;
    return {view_w - 50.0, screen_shift_top + 50};
}
// One and a half columns from the left is the middle of the second tab.
tutorial_point tutorial_step_zone_calls() {
    const o_menu_top_and_bottom* bar = rt().first<o_menu_top_and_bottom>();
    if (!bar)
        return tutorial_zone_off_screen;
    return tab_icon_point(bar->button_width * 1.5);
}
tutorial_point tutorial_step_zone_continue_story() {
    // On the strip where it stands now, beside its label rather than over it; the ring is 128 wide at
    // scale 1 and pulses to 1.47.
    const std::optional<StripLabelPlace> label = ui_continue_story_label_place();
    if (!label)
        return tutorial_zone_off_screen;
    // The ring's radius at its widest, about 94. A label ending at 400 puts the centre at about
    // 502; one ending at 600 would put it at 702, and on a screen 720 wide it is held at about 626
    // so that the ring is not cut off.
    constexpr double ring_reach = 64 * 1.47;
    return {std::min(view_w - ring_reach, label->right + ring_reach + 8), label->y};
}
tutorial_point tutorial_step_zone_link_info() {
    // Read from the feed's layout each time, so the ring stands where the word is now, drawn or not.
    const std::optional<chat_point> word = chat_is_open() ? chat_shown_link_word_now() : std::nullopt;
    return word ? *word : tutorial_zone_off_screen;
}

// Waits for a plot blocker, then leads out of the chat, to the Internet tab, through the hack and
// to the first level. Step 6 has no visible ring, as it only waits for the hack to finish.
void tutorial_handler_mini_game_first_time(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {18, 0, 4, 5, 6, 7}, {{4, 0, 0}, {5, 4, 4}, {6, 5, 5}, {7, 6, 6}});
}
// The same path without the wait at the start, and it ends once the list is hacked, without asking
// for a level.
void tutorial_handler_mini_game_second_time(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {0, 4, 5, 6}, {{4, 0, 0}, {5, 4, 4}, {6, 5, 5}});
}
// Leaves the chat, goes to the chats tab and ends when the add-contact screen opens. Moving to
// another tab before that brings back step 2.
void tutorial_handler_add_new_contact(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {0, 2, 1}, {{2, 0, 0}, {1, 2, 2}});
}
void tutorial_handler_open_info(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {9, 10}, {});
}
void tutorial_handler_link_info(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {17, 16, 10}, {{16, 17, 17}});
    // Leaving the chat ends the tutorial, whatever its step.
    if (tutorial.current_tutorial && !chat_is_open())
        tutorial_done();
}
// Step 13 waits without a ring until the strip has moved far enough, then step 12 rings it until
// player 1 is current. With a chat open, step 2 fails and 13 falls back to 3, but an open chat
// fulfils 3, so the run returns to 13 in the same frame. On another tab it stays at 3, with the
// ring on the chats tab.
void tutorial_handler_continue_story(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {3, 13, 12}, {{13, 2, 3}, {12, 13, 13}});
}
void tutorial_handler_continue_story_jeremy(o_tutorial_controller& tutorial) {
    chain_run(tutorial, {3, 15, 14}, {{15, 2, 3}, {14, 15, 15}});
}

void o_tutorial_controller::on_create() {
    // A row's place is its step number, and the chains and fall-backs above use these numbers.
    // Inserting or moving a row would silently change what all of them mean, so new steps belong
    // at the end. Rows with the hide zone are steps that wait without showing a ring.
    tutorial_step_table = {{
        {tutorial_step_handler_chat_exit, tutorial_step_zone_chat_exit},
        {tutorial_step_handler_add_contact, tutorial_step_zone_add_contact},
        {tutorial_step_handler_chat_list, tutorial_step_zone_chat_list},
        {tutorial_step_handler_chat_list_or_chat, tutorial_step_zone_chat_list},
        {tutorial_step_handler_internet, tutorial_step_zone_internet},
        {tutorial_step_handler_hack_button, tutorial_step_zone_hack_button},
        {tutorial_step_handler_hack_process, tutorial_step_zone_hide},
        {tutorial_step_handler_first_level, tutorial_step_zone_first_level},
        {tutorial_step_handler_last_opened_level, tutorial_step_zone_last_opened_level},
        {tutorial_step_handler_chat_info, tutorial_step_zone_chat_info},
        {tutorial_step_handler_close_chat_info, tutorial_step_zone_hide},
        {tutorial_step_handler_calls, tutorial_step_zone_calls},
        {tutorial_step_handler_continue_story, tutorial_step_zone_continue_story},
        {tutorial_step_handler_continue_story_wait, tutorial_step_zone_hide},
        {tutorial_step_handler_continue_story_jeremy, tutorial_step_zone_continue_story},
        {tutorial_step_handler_continue_story_wait_jeremy, tutorial_step_zone_hide},
        {tutorial_step_handler_chat_info, tutorial_step_zone_link_info},
        {tutorial_step_handler_link_info_exists, tutorial_step_zone_hide},
        {tutorial_step_handler_waitin_locked_plot, tutorial_step_zone_hide},
    }};
    // A row's place is the tutorial's id, which is also what the save holds. The list gives
    // tutorial_start its opening step, while the order after that comes from the handler's chain,
    // so the first step must occur in that chain or the tutorial would never advance. Ids 4 and 7
    // share a handler and differ in the size of the ring.
    tutorial = {{
        {tutorial_handler_mini_game_first_time, {18, 0, 4, 5, 7}},
        {tutorial_handler_mini_game_second_time, {0, 4, 5}},
        {tutorial_handler_add_new_contact, {0, 2, 1}},
        {tutorial_handler_open_info, {9, 10}},
        {tutorial_handler_link_info, {17, 16, 10}},
        {tutorial_handler_continue_story, {3, 13, 12}},
        {tutorial_handler_continue_story_jeremy, {3, 15, 14}},
        {tutorial_handler_link_info, {17, 16, 10}},
    }};
    // The reset has to come before the save is read, because tutorial_start fills these same
    // fields.
    current_tutorial = nullptr;
    current_tutorial_id = noone;
    current_step = noone;
    previous_step = noone;
    red_ring_alpha = 0;
    red_ring_alpha_target = 0;

    const Value saved = save_key_get(save_key_interface_tutorial);
    // A saved value that is not a number is turned into -1, which is no tutorial's id.
    const double id = saved.is_number() ? saved.get<double>() : -1;
    if (is_tutorial_id(id)) {
        tutorial_start(id);
    } else if (id != noone) {
        // A damaged or edited save must not stop every start: it counts as no tutorial.
        log_error("tutorial: the saved interface tutorial is none of ours", saved);
        save_key_set(save_key_interface_tutorial, noone);
    }
}

// The ring stays away while a pop-up, a fade, a screen transition or a photo is showing. It fades
// out and in again with them, and the tutorial's step is not affected.
bool o_tutorial_controller::ring_may_show() {
    const o_fade_controller* fade = rt().first<o_fade_controller>();
    return !is_pop_up_showed() && !(fade && fade->is_fade_in_process) && !is_ui_transition_in_progress() &&
           !is_ui_photo_showed();
}

// Fades the ring between steps. When a handler changes the step from 4 to 5, the target drops to 0
// and the ring fades out at step 4's place; once alpha reaches 0, previous_step becomes 5, the
// target returns to 1 and the ring fades in at its new place.
void o_tutorial_controller::on_step() {
    const bool shows = red_ring_alpha_target == 1 && ring_may_show();
    red_ring_alpha = std::clamp(
        red_ring_alpha + (shows ? tutorial_ring_alpha_speed : -tutorial_ring_alpha_speed), 0.0, 1.0);
    if (red_ring_alpha_target == 0 && red_ring_alpha == 0) {
        red_ring_alpha_target = 1;
        previous_step = current_step;
    }
    if (current_tutorial && current_tutorial->handler) {
        current_tutorial->handler(*this);
        // If the step changes again during the fade-out nothing has to be done, since the turn at
        // zero alpha picks up whatever step is current by then.
        if (previous_step != current_step && red_ring_alpha_target != 0)
            red_ring_alpha_target = 0;
    }
}

// While fading out, the ring keeps the place of the old step; otherwise it would jump to the new
// place while still visible. Right after a start there is no old step, so the current one is used.
double o_tutorial_controller::drawn_step() const {
    return red_ring_alpha_target == 0 && previous_step != noone ? previous_step : current_step;
}

void o_tutorial_controller::on_draw_gui() {
    if (!current_tutorial || is_in_mini_game())
        return;
    engine::Graphics* gfx = engine::Graphics::find();
    const double step = drawn_step();
    if (!gfx || step < 0 || step >= tutorial_step_count)
        return;
    const tutorial_step& entry = tutorial_step_table[static_cast<std::size_t>(step)];
    if (!entry.zone)
        return;
    // The zone is asked anew on each draw, so the ring follows scrolling lists, moving strips and
    // changes of layout.
    const tutorial_point at = entry.zone();
    const o_menu_top_and_bottom* bar = rt().first<o_menu_top_and_bottom>();
    // The pulse is the tab bar's red-dot scale, so ring and dots beat together; without a bar the
    // ring keeps a fixed size. Tutorial 7 draws it smaller: at a pulse of 1.4 its scale is 0.98.
    const double scale = (bar ? bar->tween_red_dot_scale : 1) * (current_tutorial_id == 7 ? 0.7 : 1);
    const engine::SpriteId ring = gfx->sprite_find(ring_sprite);
    if (gfx->sprite_exists(ring))
        gfx->draw_sprite_ext(ring, 0, at[0], at[1], scale, scale, 0, engine::c_white, red_ring_alpha);
}

// Both checks come before front(), which is undefined on an empty list.
int tutorial_get_first_step(const tutorial_row* row) {
    if (!row)
        game_assert_fail(std::string("tutorial is invalid"));
    if (row->steps.empty())
        game_assert_fail(std::string("tutorial is invalid (steps is not array)"));
    return row->steps.front();
}

// Returns 1 when the tutorial was accepted and 0 for noone or an unknown id. A tutorial already
// running is replaced, in the save as well.
int tutorial_start(double id) {
    if (id == noone)
        return 0;
    if (!is_tutorial_id(id)) {
        log_error("tutorial: no tutorial", id);
        return 0;
    }
    // Saved before the controller is looked up, so a start without one is not lost: on_create
    // reads the id when the controller is made.
    save_key_set(save_key_interface_tutorial, id);
    o_tutorial_controller* tutorial = controller();
    if (!tutorial)
        return 1;
    // With alpha and target both at 0, the next on_step takes the fade-out as finished and lets
    // the ring fade in from nothing at the first step.
    tutorial->previous_step = noone;
    tutorial->red_ring_alpha_target = 0;
    tutorial->red_ring_alpha = 0;
    tutorial->current_tutorial_id = id;
    tutorial->current_tutorial = &tutorial->tutorial[static_cast<std::size_t>(id)];
    tutorial->current_step = tutorial_get_first_step(tutorial->current_tutorial);
    return 1;
}

// The save is cleared even without a controller, so the tutorial does not come back when one is
// next created.
void tutorial_done() {
    save_key_set(save_key_interface_tutorial, noone);
    if (o_tutorial_controller* tutorial = controller()) {
        tutorial->current_tutorial = nullptr;
        tutorial->current_tutorial_id = noone;
        tutorial->current_step = noone;
    }
}

bool tutorial_is_active(double id) {
    const o_tutorial_controller* tutorial = controller();
    return tutorial && tutorial->current_tutorial && tutorial->current_tutorial_id == id;
}

// Starts the tutorial tied to a message, given its chat and its id. The tests are independent and
// each tutorial_start replaces the one before, so if several match, the last one wins, with the
// add-contact encounters coming after the fixed cases.
void tutorial_chat_check(const std::string& tab, double id) {
    if (tab == "Vudi_Vuve") {
        if (id == 1796 || id == 59)
            tutorial_start(7);
        if (id == 1824)
            tutorial_start(0);
    }
    if (tab == "Sara_Richard" && id == 60)
        tutorial_start(3);
    if (const o_dialogue_controller* dialogue = dialogue_controller()) {
        for (const add_character_encounter& encounter : dialogue->add_character_encounters_array)
            if (encounter.source_tab == tab && encounter.source_node == id)
                tutorial_start(2);
    }
}

// Takes the chat's name from the open chat screen, so a message that arrives without one starts
// nothing.
void tutorial_chat_check(const chat_message_record& message) {
    const o_chat_message_list* chat = rt().first<o_chat_message_list>();
    if (!chat)
        return;
    tutorial_chat_check(chat->current_tab_name, message.id);
}

}  // namespace tolvane
