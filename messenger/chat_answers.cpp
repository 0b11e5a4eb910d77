/*
 * Turns pointer input into card positions, a swap or a send, and a send into a feed message and an
 * alarm that returns the chosen node to the story. chat_answers_step leads: it refreshes the
 * band's top edge, passes the pointer to controlled_step while control is available, then eases
 * what moves either way. A card is seen at its own "x" plus the shared scroll, so a swap folds
 * scroll into "x" before zeroing it. A send copies what it still needs before chat_answers_clear
 * empties the offer.
 */
#include "messenger/chat_answers.h"

#include <algorithm>
#include <cmath>

#include "core/clock/time_controller.h"
#include "core/draw/touch_zone.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/startup/startup_globals.h"
#include "core/story_names.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "messenger/chat_answers_status.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/photos.h"
#include "messenger/sent_message.h"
#include "messenger/typing.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_blockers.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "shell/pop_up_window.h"
#include "shell/screen_transitions.h"
#include "shell/sheets.h"

namespace tolvane {

namespace {

constexpr double tap_slack = 15;
// Aim past the right edge: easing closes part of the gap each frame and would not get beyond
// view_w if it aimed there, so the flown card would not be dropped.
constexpr double phantom_past_edge = 100;
constexpr double swapped_away_gap = 200;
constexpr double discarded_sink = 300;
constexpr double discarded_lerp = 0.1;
constexpr double rise_lerp = 0.2;
// Height kept free under the sent bubble: it becomes the bubble's status_room and is taken off the
// flight's target. The diary tab uses 0.
constexpr double flight_room = 33;

double card_width(const chat_message_record& r) {
    return r.answer_width.value_or(r.width);
}

double card_height(const chat_message_record& r) {
    return r.answer_height.value_or(r.height);
}

// Tests against list_height, the edge the band is heading for, while painting uses the eased
// list_height_display. Points on the edges count as inside.
bool in_answer_space(const o_chat_answers& p, double px, double py) {
    return px >= 0 && px <= view_w && py >= p.list_height && py <= view_h;
}

// The rise in "y" is left out, so a card still coming up is hit at its resting height. A card not
// yet placed is not hit.
bool card_contains(const o_chat_answers& p, const chat_message_record& r, double offset, double px,
                   double py) {
    if (!r.x)
        return false;
    const double left = *r.x + offset;
    const double top = chat_answers_calc_y(p.list_height, card_height(r));
    return touch_zone_of(left, top, left + card_width(r), top + card_height(r)).contains(px, py);
}

std::string answer_ids(const std::vector<chat_message_record>& answers) {
    std::string ids;
    for (const chat_message_record& r : answers)
        ids += (ids.empty() ? "" : ", ") + message_id_text(message_get_full_id(r));
    return ids;
}

// S1: the selected card flies off to the right and the peeking one slides in from the left.
void swap_to_the_right(o_chat_answers& p) {
    // The phantom is a copy that flies on from where the card is seen, while the record itself
    // restarts beyond the left edge to slide into the peeking place: a 150 px card gets x = -350.
    chat_message_record& old = p.list_of_answers[p.selected_answer];
    p.phantom_answer = old;
    p.phantom_answer->x = old.x.value_or(p.scroll_initial) + p.scroll;
    old.x = -card_width(old) - swapped_away_gap;
    p.selected_answer = p.selected_answer == 0 ? 1 : p.selected_answer - 1;
    chat_message_record& now = p.list_of_answers[p.selected_answer];
    now.x = now.x.value_or(p.answer_rest_x(p.selected_answer)) + p.scroll;
    p.scroll = 0;
    // The peeking card has changed, so its visible width is worked out again in the next
    // controlled frame. Until then answer_rest_x takes 0 and aims that card fully off the left
    // edge.
    p.second_answer_shift.reset();
}

// S2: the selected card slides on to the peeking place and the other enters from the right edge.
void swap_to_the_left(o_chat_answers& p) {
    chat_message_record& old = p.list_of_answers[p.selected_answer];
    old.x = old.x.value_or(p.scroll_initial) + p.scroll;
    p.selected_answer = p.selected_answer >= 1 ? 0 : p.selected_answer + 1;
    p.list_of_answers[p.selected_answer].x = view_w;
    p.scroll = 0;
    p.second_answer_shift.reset();
}

// Needs a non-empty offer, which is_control_available ensures, as n - 1 would wrap on an empty
// one. The resting values are set first because placing, taps and easing read them.
void controlled_step(o_chat_answers& p, const chat_answers_input& in) {
    const std::size_t n = p.list_of_answers.size();
    p.selected_answer = std::min(p.selected_answer, n - 1);
    p.scroll_initial = view_w - card_width(p.list_of_answers[p.selected_answer]) - p.padding_horizontal;
    if (n == 2 && !p.second_answer_shift) {
        const double other = card_width(p.list_of_answers[(p.selected_answer + 1) % 2]);
        // Two thirds of the other card, kept within 60 to 128: a 150 px card shows 100, a 300 px
        // one 128 and a 75 px one 60.
        p.second_answer_shift = std::clamp(2.0 / 3.0 * other, 60.0, 128.0);
    }
    for (std::size_t i = 0; i < n; ++i) {
        chat_message_record& r = p.list_of_answers[i];
        if (!r.x)
            r.x = p.answer_rest_x(i);
        if (!in.held)
            r.is_hovered = false;
    }
    if (in.held && in_answer_space(p, in.x, in.y)) {
        for (chat_message_record& r : p.list_of_answers) {
            if (card_contains(p, r, p.scroll, in.x, in.y)) {
                r.is_hovered = true;
                break;
            }
        }
    }
    if (!p.is_scroll_blocked) {
        // Keeping the gap to the pointer lets a drag go on from a scroll that is still easing
        // home: scroll 10 with a press at 200 stores -190, and a move to 230 then gives 40.
        if (in.pressed)
            p.scroll_offset = p.scroll - in.x;
        if (in.held)
            p.scroll = in.x + p.scroll_offset;
        if (in.released) {
            const bool tap =
                std::abs(p.scroll) < tap_slack && in_answer_space(p, in.x, in.y) && !p.is_message_was_sended;
            bool swapped = false;
            if (tap) {
                if (n == 2 && in.x >= 0 && in.x <= p.second_answer_shift.value_or(0)) {
                    swap_to_the_right(p);
                    swapped = true;
                } else if (card_contains(p, p.list_of_answers[p.selected_answer], 0, in.x, in.y)) {
                    // The send empties the offer: nothing below is left to move.
                    if (chat_answer_try_send(p.list_of_answers[p.selected_answer]))
                        return;
                }
            }
            if (!swapped && n == 2) {
                if (p.scroll > p.swipe_threshold)
                    swap_to_the_right(p);
                else if (p.scroll < -p.swipe_threshold)
                    swap_to_the_left(p);
            }
        }
    }
    for (std::size_t i = 0; i < p.list_of_answers.size(); ++i) {
        chat_message_record& r = p.list_of_answers[i];
        if (r.x)
            r.x = lerp(*r.x, p.answer_rest_x(i), p.lerp_amount);
    }
    if (p.phantom_answer && p.phantom_answer->x) {
        p.phantom_answer->x = lerp(*p.phantom_answer->x, view_w + phantom_past_edge, p.lerp_amount);
        if (*p.phantom_answer->x > view_w)
            p.phantom_answer.reset();
    }
}

// The latest sender group of the feed that is not the player's; its sender takes the answer's
// reputation change.
std::string latest_partner() {
    // By the time the send asks, the answer is already in the feed, so the player's own groups
    // have to be passed over.
    const std::vector<o_chat_message_group*> groups = nrs_groups();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const o_chat_message_group* g = *it;
        const std::string character = _nrs_group_of_messages_get_character(*g);
        if (!g->is_player && character != story_player && !character.empty())
            return character;
    }
    return "";
}

}  // namespace

o_chat_answers* chat_answers() {
    return engine::runtime().first<o_chat_answers>();
}

// Half the spare height goes above the card: with no border and a space of 245, an 85 px card lies
// 80 px below band_bottom, and one taller than the space starts above it.
double chat_answers_calc_y(double band_bottom, double height) {
    const o_chat_answers* p = chat_answers();
    const double border = p ? p->answer_space_border : 0;
    const double space = p ? p->answer_space_height : 245;
    return band_bottom + border + (space - height) / 2;
}

// The unselected card rests with its right edge at second_answer_shift: width 300 and shift 128
// give x = -172.
double o_chat_answers::answer_rest_x(std::size_t index) const {
    if (index >= list_of_answers.size())
        return 0;
    if (index == selected_answer)
        return scroll_initial;
    return -card_width(list_of_answers[index]) + second_answer_shift.value_or(0);
}

bool o_chat_answers::is_control_available() const {
    return is_wait_answer && !list_of_answers.empty() && !is_ui_transition_in_progress() &&
           !is_ui_photo_showed() && !engine::runtime().exists_kind<o_ui_modal_parent>() &&
           !is_pop_up_showed() && is_critical_choice_block_control != true;
}

void o_chat_answers::on_create() {
    if (const o_chat_message_list* l = chat_message_list()) {
        padding_horizontal = l->padding_horizontal;
        radius = l->radius;
        margin_h = l->margin_h;
        margin_v = l->margin_v;
        photo_margin_h = l->photo_margin_h;
        photo_margin_v = l->photo_margin_v;
        message_max_width = l->answer_message_max_width;
        photo_width = l->photo_width;
        file_icon_size = l->file_icon_size;
        file_margin_h = l->file_margin_h;
        file_margin_v = l->file_margin_v;
        answer_space_border = l->answer_space_border;
        answer_space_height = l->answer_space_height;
        list_height = l->list_height;
    } else {
        list_height = y;
    }
    list_height_display = list_height;
}

void o_chat_answers::on_destroy() {
    list_of_answers.clear();
    phantom_answer.reset();
    phantom_discarded_message.reset();
    delayed_message = nullptr;
}

void o_chat_answers::on_alarm(int index) {
    if (index != alarm_delayed_message || !delayed_message)
        return;
    // Cleared before the call, so that a node set for a later alarm during the processing is not
    // wiped afterwards.
    const plot_node* node = delayed_message;
    delayed_message = nullptr;
    dialog_process_message(node);
}

void o_chat_answers::on_step() {
    if (!visible)
        return;
    const engine::Input& in = engine::input();
    const engine::InputPoint at = in.gui();
    chat_answers_step(*this, {in.pressed(), in.held(), in.released(), at.x, at.y});
}

void chat_answers_step(o_chat_answers& p, const chat_answers_input& in) {
    if (const o_chat_message_list* l = chat_message_list())
        p.list_height = l->list_height;
    // A gesture begun outside the panel stays blocked through its release, since the flag falls
    // further down, after controlled_step has run.
    if (in.pressed && !in_answer_space(p, in.x, in.y))
        p.is_scroll_blocked = true;
    // The block is worked out here, not only in painting, so that it holds in runs that draw nothing.
    if (!p.is_critical_choice_block_control && chat_answers_is_critical_choice(p))
        p.is_critical_choice_block_control = true;

    if (p.is_control_available()) {
        controlled_step(p, in);
    } else if (p.is_critical_choice_block_control == true && in.released && in_answer_space(p, in.x, in.y)) {
        // controlled_step does not run in this frame, so the release that lifts the banner cannot
        // also send or swap. The value stays false until a send resets it, which keeps the banner
        // from returning for this choice.
        p.is_critical_choice_block_control = false;
    }

    if (p.phantom_discarded_message && p.phantom_discarded_message->x) {
        p.phantom_discarded_shift_y =
            lerp(p.phantom_discarded_shift_y, p.phantom_discarded_target_y, discarded_lerp);
        // Going from 0 towards 300 by a tenth of the gap per frame, the card comes within 1 px on
        // the 55th frame and is dropped.
        if (std::abs(p.phantom_discarded_target_y) - std::abs(p.phantom_discarded_shift_y) < 1)
            p.phantom_discarded_message.reset();
    }
    if (in.released)
        p.is_scroll_blocked = false;
    // During a drag the next held frame sets scroll again from the pointer; once let go, this
    // brings it home.
    p.scroll = lerp(p.scroll, 0, p.lerp_amount);
    p.is_message_was_sended = engine::runtime().exists_kind<o_chat_player_sended_message>();

    if (in.pressed && p.list_of_answers.empty()) {
        const chat_answers_status status = chat_answers_status_get(p);
        if (status.kind == chat_answers_status_kind::tap_to_skip_time && status.skip_shown)
            chat_answers_skip_time_press(p, in.x, in.y);
    }
    // The obstacles are listed again here because is_control_available is false for an empty
    // offer.
    if (in.released && p.list_of_answers.empty() && in.y >= p.list_height + p.answer_space_border &&
        in.x >= 0 && in.x <= view_w && in.y <= view_h && !is_pop_up_showed() &&
        !is_ui_transition_in_progress() && !is_ui_photo_showed() &&
        !engine::runtime().exists_kind<o_ui_modal_parent>())
        speed_up_show_unlock_pop_up();
    // The cards ease their rise here, not in painting, so that a run that draws nothing still sends.
    if (!is_ui_transition_in_progress()) {
        // The rise waits for a transition to end, and sending waits with it, as it needs "y" below
        // 5: from 100 that takes 14 frames.
        for (chat_message_record& r : p.list_of_answers)
            r.y = lerp(r.y, 0, rise_lerp);
        for (std::optional<chat_message_record>* r : {&p.phantom_answer, &p.phantom_discarded_message})
            if (*r)
                (*r)->y = lerp((*r)->y, 0, rise_lerp);
    }
}

void chat_answers_new_answers(std::vector<chat_message_record> answers) {
    o_chat_answers* panel = chat_answers();
    if (!panel)
        return;
    if (answers.empty() || answers.size() > 2) {
        const o_chat_message_list* l = chat_message_list();
        log_error("Number of answers should be 1 or 2!", l ? l->current_tab_name : std::string(),
                  answer_ids(answers));
        return;
    }
    chat_answers_clear();
    for (chat_message_record& r : answers) {
        r.x.reset();
        log("answer offered", r.text, message_id_text(message_get_full_id(r)));
        panel->list_of_answers.push_back(std::move(r));
    }
}

void chat_answers_clear() {
    o_chat_answers* panel = chat_answers();
    if (!panel)
        return;
    // The phantoms are left alone, so the discarded card goes on sinking after a send has emptied
    // the offer.
    panel->list_of_answers.clear();
    panel->selected_answer = 0;
    log("answers cleared");
}

bool chat_answers_is_critical_choice(const o_chat_answers& p) {
    const o_chat_message_list* l = chat_message_list();
    if (!l || !p.is_wait_answer || p.list_of_answers.size() != 2)
        return false;
    // The step and the painting both ask every frame; tab and track together identify the choice,
    // so a stored result spares them the plot graph.
    const std::string key = l->current_tab_name + "|" + message_id_text(l->track_index);
    if (auto it = cache_critical_choice.find(key); it != cache_critical_choice.end())
        return it->second;
    const plot_node* node = message_get_by_id(l->current_tab_name, std::floor(l->track_index));
    if (!node) {
        cache_critical_choice[key] = false;
        return false;
    }
    const std::vector<const plot_node*> next = message_get_list_of_next_messages(*node);
    if (next.empty())
        return false;
    // The mark is the text of the first node that follows the track's node; the offered records
    // are not looked at.
    const bool critical = next.front() && next.front()->text == "CRITICAL";
    cache_critical_choice[key] = critical;
    // Like the first sight of the key, the block takes effect from the next frame.
    return false;
}

bool chat_answer_try_send(const chat_message_record& answer) {
    o_chat_answers* panel = chat_answers();
    if (!panel || answer.y >= 5)
        return false;
    panel->second_answer_shift.reset();
    chat_answer_send(answer);
    return true;
}

// Takes a copy because the caller passes a card of list_of_answers, which chat_answers_clear
// destroys before the reputation change and the node are read.
void chat_answer_send(chat_message_record answer) {
    o_chat_answers* panel = chat_answers();
    o_chat_message_list* list = chat_message_list();
    if (!panel || !list)
        return;
    o_chat_answers& p = *panel;
    // Back to unset, since a leftover false would keep the next critical choice from being
    // blocked.
    p.is_critical_choice_block_control.reset();
    // Painting adds "y" to a card's place, so what is left of the rise would shift the flying
    // copy.
    answer.y = 0;
    chat_message_record copy = answer;
    copy.x.reset();
    copy.is_hovered = false;
    const bool diary = list->current_tab_name == diary_tab;

    const double old_bottom = list->bottom_border_begin;
    o_chat_message* pushed = chat_message_push(copy);
    if (pushed) {
        pushed->status_room = diary ? 0 : flight_room;
        copy.instance = pushed->id();
    }
    chat_calc_border();
    chat_follow_new_content(*list, old_bottom - list->bottom_border_begin);
    chat_save();
    chat_last_message_time_save(time_correct_get());

    const double start_y = chat_answers_calc_y(p.list_height, copy.height);
    // With list_height 1000, padding 20 and height 80 the flight ends at 867, or at 900 in the
    // diary.
    const double target_y =
        p.list_height - list->padding_between_different_characters - copy.height - (diary ? 0 : flight_room);
    nrs_sended_message_new(copy, start_y, target_y);
    p.is_message_was_sended = true;

    if (p.list_of_answers.size() == 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (i == p.selected_answer)
                continue;
            // Copied before the clear below, or there would be no card left to sink.
            p.phantom_discarded_message = p.list_of_answers[i];
            if (!p.phantom_discarded_message->x)
                p.phantom_discarded_message->x = p.answer_rest_x(i);
            p.phantom_discarded_shift_y = 0;
            p.phantom_discarded_target_y = discarded_sink;
        }
    }
    chat_answers_clear();

    // A change of exactly 1 or -1 counts; unset, 0 and larger values leave the reputation as it
    // is.
    if (const int change = copy.relationship.value_or(0); change == 1 || change == -1) {
        const std::string actor = latest_partner();
        if (!actor.empty()) {
            if (change == 1)
                reputation_plus(actor);
            else
                reputation_minus(actor);
        }
    }
    const o_dialogue_controller* dc = dialogue_controller();
    const double pause = dc ? dc->duration_between_player_messages : 2.1;
    const bool debug_speed = debug_is_fast_messages || debug_is_instant_messages;
    // The alarm counts frames, so seconds are multiplied by 60: a pause of 1.5 gives 90.
    p.alarm[o_chat_answers::alarm_delayed_message] =
        debug_speed ? 1 : static_cast<int>(std::round(pause * 60));
    p.delayed_message = copy.db_message_index;
}

}  // namespace tolvane
