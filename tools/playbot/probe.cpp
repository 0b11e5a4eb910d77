/*
 * Turns the live game objects into a ProbeView: the name of the screen in front, the controls it
 * offers with their rectangles in port pixels, and the state of the answers, feed and board.
 * probe_look builds a fresh view on each call and keeps nothing between calls. It tests the
 * screens from the topmost down and returns at the first that matches, so the order of its tests
 * decides what the view reports. The look_at helpers append to that view, and most of them pass
 * game coordinates through probe_gui_to_port. probe_describe prints a finished view as text.
 */
#include "tools/playbot/probe.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "core/globals.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"
#include "game/startup/intro.h"
#include "messenger/chat_answers_status.h"
#include "messenger/messenger.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_graph.h"
#include "phone/calls.h"
#include "shell/shell.h"

namespace tolvane {

namespace {

// The answer's own width wins where it is set; otherwise the record's ordinary width stands in.
// card_height follows the same rule.
double card_width(const chat_message_record& r) {
    return r.answer_width.value_or(r.width);
}

double card_height(const chat_message_record& r) {
    return r.answer_height.value_or(r.height);
}

// Fills the answer part of the view from the panel: its state first, then one card per answer, or
// the running wait when there are no answers.
void look_at_answers(ProbeView& v, const o_chat_answers& p) {
    ProbeAnswers& a = v.answers;
    a.takes_input = p.is_control_available();
    a.critical_banner = p.is_critical_choice_block_control == true;
    a.selected = p.selected_answer;
    a.space = probe_gui_to_port(0, p.list_height, view_w, view_h - p.list_height);
    // A send counts from either sign: the sent flag, or a message still held back in
    // delayed_message.
    a.sending = p.is_message_was_sended || p.delayed_message != nullptr;
    for (std::size_t i = 0; i < p.list_of_answers.size(); ++i) {
        const chat_message_record& r = p.list_of_answers[i];
        ProbeAnswer card;
        card.text = r.text;
        // The plot node's id is preferred, since the ending picks name answers by node id; a
        // record without a node falls back to its own id.
        card.node = r.db_message_index ? r.db_message_index->id : static_cast<std::int64_t>(r.id);
        card.relationship = r.relationship.value_or(0);
        const double w = card_width(r), h = card_height(r);
        // A record with no x yet is given the place where it will come to rest, but at_rest below
        // still stays false for it.
        const double x = r.x.value_or(p.answer_rest_x(i));
        card.rect = probe_gui_to_port(x, chat_answers_calc_y(p.list_height, h), w, h);
        // At rest means less than 1 unit from the resting x, y under 5 and the list scrolled by
        // less than 1. A card 3 units off sideways still counts as moving.
        card.at_rest = r.x && std::abs(*r.x - p.answer_rest_x(i)) < 1 && r.y < 5 && std::abs(p.scroll) < 1;
        a.cards.push_back(std::move(card));
    }
    // Needs exactly two answers and a set shift. The strip starts at the left edge, is as wide as
    // the shift and 40 high.
    if (p.list_of_answers.size() == 2 && p.second_answer_shift)
        a.peek = probe_gui_to_port(0, a.cards[0].rect.y * 0 + chat_answers_calc_y(p.list_height, 0) - 20,
                                   *p.second_answer_shift, 40);
    // The wait status is asked for only with no answers on the panel, so cards and a wait are
    // never reported together.
    if (p.list_of_answers.empty()) {
        const chat_answers_status status = chat_answers_status_get(p);
        a.waits = status.kind == chat_answers_status_kind::please_wait ||
                  status.kind == chat_answers_status_kind::tap_to_skip_time;
        // A wait that can be skipped becomes a control only once its skip line is shown; until
        // then the view says just that a wait runs.
        if (status.kind == chat_answers_status_kind::tap_to_skip_time && status.skip_shown) {
            a.skip_time = true;
            // The middle of the answer space, measured up from the bottom inset. The target is 40
            // high around it and spans the middle half of the width: on a view 400 wide, from 100
            // to 300.
            const double line = view_h - screen_shift_bottom - p.answer_space_height / 2;
            v.controls.push_back({"tap to skip time", "Tap To Skip Time",
                                  probe_gui_to_port(view_w / 4.0, line - 20, view_w / 2.0, 40)});
        }
    }
}

void look_at_chat(ProbeView& v, const o_chat_message_list& list) {
    v.chat_tab = list.current_tab_name;
    const o_dialogue_controller* dc = dialogue_controller();
    // Busy while someone types, messages are queued or a delay still runs, so a quiet feed alone
    // does not mean that the chat has finished.
    v.chat_busy = list.is_typing || (dc && (!dc->queue_of_messages.empty() || dc->message_delay > 0));
    for (const o_chat_message* m : nrs_messages())
        v.feed.emplace_back(message_id_text(message_id_make(static_cast<std::int64_t>(m->ID), m->sub_ID)),
                            m->text);
    if (const o_chat_answers* p = chat_answers())
        look_at_answers(v, *p);
}

void look_at_chats_tab(ProbeView& v, const o_menu_chat_list& chats) {
    // The rows start under the header and whatever strip is out below it.
    const double header = chat_list_header_height() + ui_banner_get_height();
    const double bottom = view_h - chat_list_tab_bar_height();
    int shown = 0;
    // Rooms of other owners are skipped without advancing the row count, because they take no
    // space on the screen. With rooms owned A, B, A and A in view, the third room sits in the
    // second row.
    for (const chat_room& room : chats.list_of_chats) {
        if (chat_room_get_player(room.name) != v.owner)
            continue;
        // The rows' touch bands as the tab tests them.
        const double y = shown * chats.row_height() + chats.scroll_draw + header;
        ++shown;
        ProbeControl row{"chat row", room.name, probe_gui_to_port(0, y, view_w, chats.avatar_size)};
        row.badge = room.is_one_new_message || chat_track_is_pending(room.track);
        // A row whose middle lies above the header's edge or below the tab bar's stays in the list
        // under another kind, so a search for "chat row" passes it over. With the header at 100
        // and an avatar of 80, a row at y 50 has its middle at 90 and is hidden.
        if (y + chats.avatar_size / 2 < header || y + chats.avatar_size / 2 > bottom)
            row.kind = "chat row hidden";
        v.controls.push_back(std::move(row));
    }
}

// The tutorial's ring, where it shows the player to tap next.
void look_at_tutorial(ProbeView& v) {
    const o_tutorial_controller* t = engine::runtime().first<o_tutorial_controller>();
    if (!t || !t->current_tutorial || !o_tutorial_controller::ring_may_show())
        return;
    const double step = t->drawn_step();
    // The step indexes the table below, so a value outside it has to be turned away before the
    // cast.
    if (step < 0 || step >= tutorial_step_count)
        return;
    const tutorial_step& s = t->tutorial_step_table[static_cast<std::size_t>(step)];
    if (!s.zone)
        return;
    // The zone is worked out at the moment of looking; a point outside the view is dropped, as no
    // tap could reach it.
    const tutorial_point at = s.zone();
    if (at[0] < 0 || at[1] < 0 || at[0] > view_w || at[1] > view_h)
        return;
    // A box of 20 by 20 centred on the point, so that the middle of the control is the point
    // itself: a point at 100, 200 gives 90 to 110 across and 190 to 210 down.
    v.controls.push_back({"tutorial ring", "tutorial " + number_to_text(t->current_tutorial_id),
                          probe_gui_to_port(at[0] - 10, at[1] - 10, 20, 20)});
}

void look_at_tab_bar(ProbeView& v) {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    if (!bar || !bar->visible)
        return;
    // Until the bar has a button width, a fifth of the view stands in for it.
    const double width = bar->button_width > 0 ? bar->button_width : view_w / 5.0;
    const double top = bar->touch_zone_top(), bottom = bar->touch_zone_bottom();
    for (int tab = 0; tab < menu_tab_count; ++tab)
        v.controls.push_back(
            {"tab", std::to_string(tab), probe_gui_to_port(width * tab, top, width, bottom - top)});
}

// The tab bar's header buttons that open something, by the script they run ("ui_add_contact_create").
void look_at_header_buttons(ProbeView& v) {
    const o_menu_top_and_bottom* bar = engine::runtime().first<o_menu_top_and_bottom>();
    const std::vector<header_button_record>* buttons = bar ? ui_header_button_list(bar->id()) : nullptr;
    if (!buttons)
        return;
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        const header_button_record& b = (*buttons)[i];
        // The action's first element is the script's name. The array, empty and string tests must
        // come before it is read, and buttons without such a name are left out.
        if (!b.visible || !b.active || !b.action.is_array() || b.action.empty() || !b.action[0].is_string())
            continue;
        // The index is the button's place in the full list, hidden ones included, so it must not
        // be replaced by a count of the buttons kept.
        const HeaderButtonPlace place = ui_header_button_zone(*bar, static_cast<int>(i));
        if (place.width > 0)
            v.controls.push_back(
                {"header button", b.action[0].get<std::string>(),
                 probe_gui_to_port(place.x, screen_shift_top, place.width, header_button_band_height)});
    }
}

// The add-contact sheet's keys and its found row, once they take taps.
void look_at_add_contact(ProbeView& v) {
    if (!engine::runtime().exists_kind<o_ui_add_contact>())
        return;
    // A key with no width is left out. These rectangles go in as they come, without
    // probe_gui_to_port.
    for (int key = 0; key < 12; ++key)
        if (const ContactRect r = contact_key_rect(key); r.w > 0)
            v.controls.push_back({"contact key", std::to_string(key), {r.x, r.y, r.w, r.h}});
    if (const ContactRect r = contact_result_rect(); r.w > 0)
        v.controls.push_back({"contact result", "", {r.x, r.y, r.w, r.h}});
}

void look_at_strips(ProbeView& v) {
    engine::Runtime& rt = engine::runtime();
    // The strip counts only when it has moved all the way in; at a progress of 0.9 it is not
    // offered yet.
    if (const o_ui_continue_story* s = rt.first<o_ui_continue_story>();
        s && s->is_drawn && s->move_progress == 1)
        v.controls.push_back(
            {"continue story", "continue story", probe_gui_to_port(0, s->y, view_w, s->height)});
    if (const o_ui_collect_to_continue* s = rt.first<o_ui_collect_to_continue>(); s && s->is_drawn)
        v.controls.push_back({"collect to continue", ui_collect_to_continue_text(s->temp_call_number),
                              probe_gui_to_port(0, s->y, view_w, s->height)});
}

}  // namespace

// Scales each axis on its own: with a GUI 400 wide on a port 800 wide, x 10 becomes 20. The lower
// limit of 1 keeps a GUI size of zero from dividing by zero.
ProbeRect probe_gui_to_port(double x, double y, double w, double h) {
    const engine::Runtime& rt = engine::runtime();
    const double sx = rt.port.width / std::max(1.0, rt.gui_width);
    const double sy = rt.port.height / std::max(1.0, rt.gui_height);
    return {x * sx, y * sy, w * sx, h * sy};
}

// True while the transition slide is in states 1 to 3, and in state 4 once its tween no longer
// plays or there is no tweener. Without a slide, or in any other state, the answer is false.
bool probe_frame_needs_drawing() {
    const o_transition_controller_universal* slide =
        engine::runtime().first<o_transition_controller_universal>();
    if (!slide)
        return false;
    if (slide->state >= 1 && slide->state <= 3)
        return true;
    const engine::Tweener* tweener = engine::Current<engine::Tweener>::find();
    return slide->state == 4 && (!tweener || !tweener->is_playing(slide->transition_tween));
}

// Returns the first match in the order the controls were added, or null. The pointer leads into
// this view's own list, so it must not outlive the view or a change to its controls.
const ProbeControl* ProbeView::find(const std::string& kind) const {
    for (const ProbeControl& c : controls)
        if (c.kind == kind)
            return &c;
    return nullptr;
}

// Takes the first window that is showed and not closing, lists its buttons and stops there. It
// returns true even if that window has no buttons, so the caller still names the screen a pop-up.
bool probe_look_at_pop_ups(ProbeView& v) {
    for (const o_ui_pop_up_window* w : engine::runtime().all<o_ui_pop_up_window>()) {
        if (!w->is_showed || w->is_closing())
            continue;
        const std::vector<o_ui_pop_up_window::ButtonRect> rects = w->button_rects();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& r = rects[i];
            std::string label;
            // The label is the first element of the matching choice. A button without a
            // well-formed choice is still listed, with an empty label.
            if (w->choices_array.is_array() && i < w->choices_array.size() &&
                w->choices_array[i].is_array() && w->choices_array[i].size() > 0)
                label = value_to_text(w->choices_array[i][0]);
            v.controls.push_back(
                {"pop-up button", label, probe_gui_to_port(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1)});
        }
        return true;
    }
    return false;
}

ProbeView probe_look() {
    engine::Runtime& rt = engine::runtime();
    ProbeView v;
    v.frame = rt.frame();
    // A platform card stands over everything and takes every tap while it shows.
    if (const engine::Input* in = engine::Current<engine::Input>::find(); in && in->card().is_open()) {
        v.screen = "platform card";
        const engine::CardLayout layout = engine::platform_card_layout(rt.gui_width, rt.gui_height);
        for (const auto& [kind, text, r] : {std::tuple{"card first", &in->card().first(), layout.first},
                                             std::tuple{"card second", &in->card().second(), layout.second}})
            v.controls.push_back({kind, *text, probe_gui_to_port(r.left, r.top, r.right - r.left, r.bottom - r.top)});
        // Carries the card's message for reading only; its rectangle is empty, so it is no place
        // to tap.
        v.controls.push_back({"card text", in->card().text(), {}});
        return v;
    }
    const o_dialogue_controller* dc = dialogue_controller();
    // With no dialogue controller the story is not running yet, so the only thing on offer is the
    // disclaimer, and that only at stage 0, before it is passed and after its tap lock has run
    // out.
    if (!dc) {
        v.screen = "start";
        if (const o_intro_controller* intro = rt.first<o_intro_controller>();
            intro && intro->stage == 0 && !intro->is_pass_disclaimer &&
            !intro->alarm_is_counting(o_intro_controller::alarm_tap_lock)) {
            v.screen = "disclaimer";
            v.controls.push_back({"disclaimer", "disclaimer", probe_gui_to_port(0, 0, view_w, view_h)});
        }
        return v;
    }
    v.owner = chat_current_player_get();
    if (const o_menu_top_and_bottom* bar = rt.first<o_menu_top_and_bottom>())
        v.active_tab = bar->active_menu;

    if (const o_ui_game_final_result* end = rt.first<o_ui_game_final_result>()) {
        v.screen = "epilogue";
        v.epilogue = end->strings_arr;
        v.epilogue_index = end->current_string_index;
        return v;
    }
    if (rt.exists_kind<o_ui_credits>()) {
        v.screen = "credits";
        return v;
    }
    probe_look_at_extras(v);
    // An advert is tested before the consent, so it names the screen when both are present.
    if (v.advert.present) {
        v.screen = "advert";
        return v;
    }
    if (v.consent_stage >= 0) {
        v.screen = "advert consent";
        return v;
    }
    // The chat and the board are read before the pop-up test, so a view named "pop-up" or "sheet"
    // still carries the feed, the answers and the board beneath. Moving these calls down would
    // lose them there.
    if (const o_chat_message_list* list = chat_message_list())
        look_at_chat(v, *list);
    probe_look_at_board(v);
    if (probe_look_at_pop_ups(v)) {
        v.screen = "pop-up";
        return v;
    }
    if (rt.exists_kind<o_ui_skip_time>()) {
        v.screen = "skip time";
        return v;
    }
    if (const o_menu_login* card = rt.first<o_menu_login>()) {
        v.screen = "owner card";
        // The card names the screen as soon as it exists, but its control waits until it takes a
        // tap. The band starts halfway down and is a quarter of the view high: 400 to 600 on a
        // view 800 high.
        if (card->takes_tap())
            v.controls.push_back(
                {"owner card", "Continue", probe_gui_to_port(0, view_h / 2.0, view_w, view_h / 4.0)});
        return v;
    }
    if (rt.exists_kind<o_ui_incoming_call>()) {
        v.screen = "incoming call";
        probe_look_at_calls(v);
        return v;
    }
    if (rt.exists_kind<o_ui_outcoming_call>()) {
        v.screen = "outgoing call";
        probe_look_at_calls(v);
        return v;
    }
    if (const o_ui_modal_parent* sheet = rt.first<o_ui_modal_parent>()) {
        v.screen = "sheet";
        // The header control comes only with an open sheet, while the contact and shop controls
        // are looked for either way.
        if (sheet->is_open())
            v.controls.push_back(
                {"sheet header", sheet->header, probe_gui_to_port(0, sheet->top(), view_w, 100)});
        look_at_add_contact(v);
        probe_look_at_shop(v);
        return v;
    }
    // Tested before the board, the tabs and the strips, so none of these is reported as the screen
    // while a slide still moves them.
    if (is_ui_transition_in_progress()) {
        v.screen = "transition";
        return v;
    }
    if (v.board.shown) {
        v.screen = "board";
        return v;
    }
    // Reached only when nothing covers the game, so the tutorial's ring is never offered under a
    // pop-up, a sheet or a transition.
    look_at_tutorial(v);
    // An open chat returns before the tab bar is looked at, so its view offers no tabs.
    if (chat_message_list()) {
        v.screen = "chat";
        look_at_strips(v);
        return v;
    }
    look_at_tab_bar(v);
    if (const o_menu_chat_list* chats = menu_chat_list()) {
        v.screen = "chats";
        look_at_header_buttons(v);
        look_at_strips(v);
        look_at_chats_tab(v, *chats);
        return v;
    }
    v.screen = "other tab";
    look_at_strips(v);
    probe_look_at_calls(v);
    return v;
}

// The first line names the screen; controls, answers, board, panel and feed follow, each only
// where the view has something to show.
std::string probe_describe(const ProbeView& v) {
    std::ostringstream out;
    out << "screen \"" << v.screen << "\" at frame " << v.frame << ", owner " << v.owner << ", tab "
        << v.active_tab;
    if (!v.chat_tab.empty())
        out << ", chat \"" << v.chat_tab << "\"" << (v.chat_busy ? " (busy)" : "");
    out << "\n";
    for (const ProbeControl& c : v.controls)
        out << "  " << c.kind << (c.badge ? " [1]" : "") << " \"" << c.text << "\" at " << c.rect.x << ","
            << c.rect.y << " " << c.rect.w << "x" << c.rect.h << "\n";
    const ProbeAnswers& a = v.answers;
    for (std::size_t i = 0; i < a.cards.size(); ++i) {
        const ProbeAnswer& c = a.cards[i];
        out << "  answer " << c.node << (i == a.selected ? " (selected)" : "")
            << (c.at_rest ? "" : " (moving)") << " \"" << c.text << "\" at " << c.rect.x << "," << c.rect.y
            << " " << c.rect.w << "x" << c.rect.h << "\n";
    }
    // A tutorial step below 0 prints nothing. Step 2 with highlighted cells prints as "tutorial
    // step 2 gating", and without them as "tutorial step 2".
    if (v.board.shown)
        out << "  board: level " << v.board.level << (v.board.takes_move ? ", takes a move" : "")
            << (v.board.ended ? ", ended" : "") << ", booster " << v.board.selected_booster
            << (v.board.tutorial_step >= 0 ? ", tutorial step " + std::to_string(v.board.tutorial_step) +
                                                 (v.board.tutorial_cells.empty() ? "" : " gating")
                                           : "")
            << "\n";
    // The panel's line needs a card or a running wait, so a send with neither leaves no trace in
    // the text.
    if (!a.cards.empty() || a.waits)
        out << "  panel: " << (a.takes_input ? "takes input" : "deaf")
            << (a.critical_banner ? ", critical banner" : "") << (a.waits ? ", a wait runs" : "")
            << (a.sending ? ", sending" : "") << "\n";
    if (!v.feed.empty())
        out << "  feed: " << v.feed.size() << " messages, last " << v.feed.back().first << " \""
            << v.feed.back().second << "\"\n";
    return out.str();
}

}  // namespace tolvane
