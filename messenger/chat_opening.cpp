/*
 * Connects the saved "plot" rows, the records of the chats tab and the open chat's feed. A reload
 * builds records from the rows. Adding a message updates the save first, then the record, then the
 * open screen, so all three carry the same track. Opening a chat creates the list and header
 * instances, settles the date dividers and send times, replays the saved ids as history and
 * resumes the story last. The steps share state through the current o_chat_message_list, which
 * must exist before the feed can be loaded.
 */
#include "messenger/chat_opening.h"

#include <chrono>
#include <cmath>

#include "core/clock/time_controller.h"
#include "core/dates.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/story_names.h"
#include "engine/data/datetime.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/runtime.h"
#include "localisation/language.h"
#include "localisation/language_interface.h"
#include "messenger/characters.h"
#include "messenger/chat_answers.h"
#include "messenger/chat_saves.h"
#include "messenger/chat_screen.h"
#include "messenger/chats_tab.h"
#include "messenger/delivery_status.h"
#include "messenger/feed_layout.h"
#include "messenger/feed_model.h"
#include "messenger/messenger_globals.h"
#include "messenger/messenger_internal.h"
#include "messenger/typing.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "shell/header_buttons.h"
#include "shell/notifications.h"

namespace tolvane {

using namespace messenger_detail;

namespace {

long long micros_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

// An id whose node is not in the plot counts as one part, so the divider search treats it as an
// undivided message.
int parts_of(const std::string& tab, double id) {
    const plot_node* node = message_get_by_id(tab, static_cast<double>(message_id_node(id)));
    return node ? message_get_number_of_sub_messages(*node) : 1;
}

// Empty while the feed holds no message, so the first message replayed into a fresh feed is never
// forced.
std::optional<double> feed_last_node() {
    const o_chat_message* last = nrs_last_message();
    if (!last)
        return std::nullopt;
    return last->ID;
}

// The last of the player's messages in the rebuilt feed shows as read, with its saved send time.
void feed_mark_last_answer_read(const o_chat_message_list& list) {
    const std::vector<o_chat_message_group*> groups = nrs_groups();
    // Walks from the newest group back and stops at the first one of the player. If that group has
    // no messages the search ends there; an older answer is not marked in its place.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!(*group)->is_player)
            continue;
        const std::vector<o_chat_message*> messages = nrs_group_messages(**group);
        if (messages.empty())
            return;
        o_chat_message& last = *messages.back();
        last.status_scale = 1;
        last.status_alpha = 1;
        last.status_room = 33;
        last.status = 3;
        const std::string key = message_id_text(last.full_id());
        const Value& times = list.map_of_chat_messages_time;
        // Without a saved send time the status word stands alone.
        last.time = "";
        if (times.is_object() && times.contains(key))
            last.time = date_string_hh_mm(times[key]);
        else
            log("chat_load: no send time saved for", key, "in", list.current_tab_name);
        last.status_string = _nrs_message_get_status_string(3);
        return;
    }
}

}  // namespace

std::size_t chat_history_limit_of(const std::string& tab) {
    return tab == "Bot" ? chat_history_limit_bot : chat_history_limit;
}

// Clearing the list frees each chat_room, so no pointer or reference to a record may be kept
// across this call.
void chat_room_reload_chats() {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return;
    const auto start = std::chrono::steady_clock::now();
    chats->list_of_chats.clear();
    const Value rows = save_get_value("plot", undefined);
    // A missing or malformed "plot" is handled like a new game: one record, whose history is just
    // the start message, and no write to the save. Without a dialogue controller the list stays
    // empty.
    if (!rows.is_array()) {
        if (const o_dialogue_controller* dc = dialogue_controller())
            chat_room_new(dc->start_tab_name, {dc->start_message_id}, dc->start_message_id,
                          time_correct_get(), noone);
    } else {
        for (chat_plot_entry& entry : chat_plot_entries_read())
            chat_room_new(entry.tab, std::move(entry.messages), entry.track, entry.last_message_time,
                          entry.last_message_stamp.value_or(noone));
    }
    chat_room_calc_border(chat_list_header_height(), chat_list_tab_bar_height());
    log("chat_room_reload_chats", micros_since(start), "us");
    // Runs after the records are in place, since it can move just a record that exists. It
    // reorders the list in memory and leaves the saved rows as they are.
    chat_room_bot_to_top();
}

void chat_room_add(const std::string& tab, double message_id, bool show_banner) {
    if (chat_room_get_player(tab) == noone) {
        log_error("chat_room_add: the tab", tab, "has no chat link; refused");
        return;
    }
    // A track below zero marks a message that is still to be delivered: adding message 12 stores
    // track -12.
    const double track = -message_id;
    log("chat_room_add", tab, track);

    // Stays empty for a chat without a saved row. The stamp is then noone and the record starts
    // with no history.
    std::vector<double> saved;
    if (std::optional<chat_plot_entry> entry = chat_plot_entry_read(tab))
        saved = std::move(entry->messages);
    const std::optional<double> last_id = saved.empty() ? std::nullopt : std::optional<double>(saved.back());
    // The whole part of the last saved id: the new-messages divider's place.
    const double stamp = last_id ? static_cast<double>(message_id_node(*last_id)) : noone;

    file_update(save_file_main, [&](Value& root) {
        if (!root.is_object())
            root = Value::object();
        if (!root.contains("plot") || !root["plot"].is_array()) {
            if (root.contains("plot"))
                log_error("chat_room_add: \"plot\" is not a list; it is started afresh");
            root["plot"] = Value::array();
        }
        Value& rows = root["plot"];
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (row_is_tab(*it, tab)) {
                // The row is copied out because erase destroys it. Just the track changes; the
                // saved messages and the last message time move to the front with it.
                Value row = *it;
                row["track"] = track;
                rows.erase(it);
                rows.insert(rows.begin(), std::move(row));
                // Leaves at once, because the erase and insert have invalidated the loop's
                // iterator.
                return true;
            }
        }
        // A new chat starts with an empty message list; the pending message is known by its track
        // alone until it is delivered.
        rows.insert(rows.begin(), Value{{"tab", tab},
                                        {"track", track},
                                        {"last_message_time", time_correct_get()},
                                        {"messages", Value::array()}});
        return true;
    });

    o_chat_message_list* open = chat_message_list();
    if (menu_chat_list()) {
        if (open && open->current_tab_name == tab)
            chat_answers_clear();
        if (chat_room_find_by_name(tab)) {
            chat_room_set_list_of_choices(tab, saved, track);
            chat_room_set_top_position(tab);
            // Looked up after the move on purpose: moving to the top shifts records between slots,
            // so a pointer taken earlier could now refer to another chat.
            chat_room* room = chat_room_find_by_name(tab);
            chat_room_update_status(*room);
            room->last_message_stamp = stamp;
        } else {
            // Position 0 matches the row just put at the front of the save.
            chat_room_new(tab, saved, track, time_correct_get(), noone, 0);
        }
    }

    if (open) {
        if (open->current_tab_name == tab) {
            open->last_message_stamp = stamp;
            // Delivery into the feed happens just when this chat is the open one and the node is
            // in the plot. Otherwise the message waits in the save as the negative track set
            // above.
            if (const plot_node* node =
                    message_get_by_id(tab, static_cast<double>(message_id_node(message_id))))
                dialog_process_message(node, node->actor_name.value_or("") == story_player, true,
                                       message_id_part(message_id));
        } else if (chat_current_player_is_need_change_get() == 0) {
            chat_back_button_set_new_message_string();
        }
    }

    // A chat without history has no stamp to set, so this call is skipped for it.
    if (stamp != noone)
        chat_room_set_last_message_stamp(tab, stamp);
    // The pending chat is done only when this is its chat: a contact added while another chat's next
    // line is still on its way must leave that line to land, or the story skips it for good.
    const message_ref pending = message_ref_from_value(chat_pending_chat_read());
    if (pending.is_none() || pending.tab == tab)
        chat_set_pending_chat("", noone);
    if (show_banner)
        ui_show_notification(Value(tab),
                             Value(language_interface_get_string("%chat_new_message_notification_active%")));
    // Comes last so that "Bot" ends above the chat just moved to the top. In the save the new
    // chat's row remains first.
    chat_room_bot_to_top();
}

// The stretch begins right after the end of the latest stored divider and runs to the last saved
// id. There is no result for an empty history, when nothing follows that divider, or when dividers
// exist but none ends at a saved id.
std::optional<chat_date_divider> chat_date_divider_find(const std::string& tab,
                                                        const std::vector<double>& ids) {
    if (ids.empty())
        return std::nullopt;
    std::optional<double> begin;
    const auto dividers = chat_room_time_stamp_load(tab);
    if (!dividers || dividers->empty()) {
        const double first = ids.front();
        // With no divider stored the stretch covers the whole history given, starting at part 1
        // when the first message has several parts.
        begin = parts_of(tab, first) > 1 ? message_id_make(message_id_node(first), 1) : first;
    } else {
        // Searches from the newest id back, so the latest message that closes a divider decides
        // and older dividers are ignored.
        for (std::size_t n = ids.size(); n-- > 0;) {
            const std::int64_t node = message_id_node(ids[n]);
            std::optional<double> largest;
            // Several dividers can end inside one message at different parts; the furthest end
            // counts.
            for (const auto& [key, entry] : *dividers) {
                const std::optional<double> end = message_id_from_text(key);
                if (end && message_id_node(*end) == node && (!largest || *end > *largest))
                    largest = *end;
            }
            if (!largest)
                continue;
            const std::optional<double> next =
                n + 1 < ids.size() ? std::optional<double>(ids[n + 1]) : std::nullopt;
            // Example with ids 7 and 8, where 7 has three parts: a divider ending at part 2 makes
            // the stretch begin at part 3 of 7, one ending at part 3 makes it begin at 8. If 7
            // were the last id, the second case would leave no beginning and so no divider.
            const int parts = parts_of(tab, ids[n]);
            if (parts <= 1)
                begin = next;
            else if (message_id_part(*largest) + 1 <= parts)
                begin = message_id_make(node, message_id_part(*largest) + 1);
            else
                begin = next;
            break;
        }
    }
    if (!begin)
        return std::nullopt;
    const double last = ids.back();
    // Part 0 stands for the whole message, so the end is moved to its final part: a last id of
    // three parts saved with part 0 ends at part 3. An id that already names a part is kept.
    double end = last;
    if (message_id_part(last) == 0 && parts_of(tab, last) > 1)
        end = message_id_make(message_id_node(last), parts_of(tab, last));
    return chat_date_divider{*begin, end};
}

void chat_room_open_chat(const chat_room& room) {
    const auto start = std::chrono::steady_clock::now();
    // The record may be freed by a reload while the chat opens: everything is taken from a copy.
    const std::string tab = room.name;
    const double track = room.track;
    const std::vector<double> saved = room.list_of_choices;
    const std::optional<double> last_message_time = room.last_message_time;

    engine::Runtime& rt = engine::runtime();
    // Created first because chat_load finds the screen through chat_message_list() and rebuilds
    // nothing without one.
    auto* list = rt.create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = tab;
    auto* header = rt.create<o_chat_header>(0, 0, -6);
    header->tab = tab;

    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_open_chat, Value::array({tab, track}));
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->message_delay = 0;
    list->track_index = track;

    // The screen keeps its own copy: a reload frees the record while the chat is open.
    list->list_of_saved_choices = Value::array({tab});
    // The tab's name takes index 0, so saved id n sits at index n + 1.
    for (double id : saved)
        list->list_of_saved_choices.push_back(id);

    if (!saved.empty() && last_message_time) {
        const std::optional<chat_date_divider> divider = chat_date_divider_find(tab, saved);
        // A divider is stored when the last message lies more than one day from the device clock:
        // three days gives one, half a day does not.
        if (divider && engine::datetime_span_days(*last_message_time, engine::clock_device_datetime()) > 1)
            chat_room_time_stamp_save(tab, divider->begin, divider->end, *last_message_time);
    }
    // Read after the save above, so a divider stored a moment ago is included. The map stays
    // undefined for a chat that has none.
    list->map_of_time_stamp = undefined;
    if (const auto stamps = chat_room_time_stamp_load(tab)) {
        list->map_of_time_stamp = Value::object();
        for (const auto& [end, entry] : *stamps)
            list->map_of_time_stamp[end] = Value::array({entry.first, entry.second});
    }
    // Must be set before chat_load, which compares each replayed message's predecessor with this
    // stamp.
    list->last_message_stamp = room.last_message_stamp;

    // Goes before chat_load, which looks up the send time of the player's last answer while it
    // finishes the feed.
    chat_message_time_load(tab);
    chat_load(tab, saved);

    list->is_chat_online = room.is_online;
    chat_calc_border();
    // All three scroll values start equal, at the border computed from the loaded feed, so the
    // chat opens in place with no distance left to scroll.
    list->new_message_scroll = list->bottom_border_begin;
    list->scroll = list->bottom_border_begin;
    list->scroll_draw = list->bottom_border_begin;

    // The header buttons belong to the chat screen: back (user event 0) and the contact card (1).
    rt.with_instance(list->id(), [&tab, list](engine::Instance&) {
        list->header_button_left = ui_header_button_new(10, "", 10);
        list->header_button_right = ui_header_button_new(20, chat_room_get_avatar(tab), 11);
    });
    log("chat_room_open_chat", tab, micros_since(start), "us");
    // Resuming can add new messages, so it waits until the history, borders and header buttons are
    // ready.
    dialog_resume_from_track(tab, track);
    log("chat_room_open_chat resumed", tab, micros_since(start), "us");
}

void chat_load(const std::string& tab, const std::vector<double>& list_of_choices) {
    // Runs before the check for an open screen, so it takes place even when there is no feed to
    // rebuild.
    chat_jeremy_rename_settle_from_history(tab, list_of_choices);
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    const auto start = std::chrono::steady_clock::now();
    list->current_tab_name = tab;
    log("chat_load", tab, list_of_choices.size() + 1);
    const std::size_t limit = chat_history_limit_of(tab);
    // Index of the first id to replay. With a limit of 64, 100 saved ids start at 36 and 40 start
    // at 0; the comparison also keeps the unsigned subtraction from wrapping.
    const std::size_t first = list_of_choices.size() > limit ? list_of_choices.size() - limit : 0;
    for (std::size_t i = first; i < list_of_choices.size(); ++i) {
        const double id = list_of_choices[i];
        // An id that the plot no longer knows is logged and passed over, and the rest of the
        // history still loads.
        if (const plot_node* node = message_get_by_id(tab, static_cast<double>(message_id_node(id))))
            chat_load_messages(*node, message_id_part(id));
        else
            log_error("chat_load: saved id", message_id_text(id), "of", tab, "is not in the plot; skipped");
    }
    log("chat_load", tab, micros_since(start), "us");
    nrs_typing_init();
    if (tab != diary_tab)
        feed_mark_last_answer_read(*list);
}

void chat_load_messages(const plot_node& node, int part) {
    if (message_is_pass(node))
        return;
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    const int parts = std::max(1, message_get_number_of_sub_messages(node));
    const std::string text = message_get_text(node);
    const std::vector<std::string_view> pieces = plot_text_split(text);
    const int shown = static_cast<int>(pieces.size());
    // For a text of three pieces, part 0 replays all three, part 2 the first two, and part 5 is
    // cut to three.
    const int last = part == 0 ? shown : std::min(part, shown);
    for (int k = 1; k <= last; ++k) {
        chat_message_source source = chat_message_source_of(node);
        source.text = std::string(pieces[static_cast<std::size_t>(k - 1)]);
        // The index is set just for divided messages; an undivided one keeps the value its source
        // came with.
        if (shown > 1 || parts > 1)
            source.sub_index = k;
        // A piece that yields no record is dropped without stopping the pieces after it.
        std::optional<chat_message_record> record = message_convert_to_chat_message(source, 1, 0);
        if (!record)
            continue;
        // History arrives in its finished state: these fields are filled in before the push, and a
        // file counts as already sent.
        record->delivery_status = 1;
        record->relationship_alpha = 1;
        if (record->is_file)
            record->is_was_sended = true;
        // Read anew for each piece, since every push changes which message is last. The push is
        // forced when that message matches the new-messages stamp; an empty feed or a stamp of
        // noone leaves it unforced.
        const std::optional<double> last_node = feed_last_node();
        const bool force = list->last_message_stamp != noone && last_node &&
                           message_id_same(list->last_message_stamp, *last_node);
        nrs_chat_push_message(std::move(*record), force);
    }
}

}  // namespace tolvane
