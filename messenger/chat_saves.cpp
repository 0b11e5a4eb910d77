/*
 * Moves the open chat, and a few keys of the story's state, between memory and the main save file.
 * Reads take the whole "plot" list and pass a matching row through entry_of, which checks it field
 * by field. Writes go through file_update, whose callback edits the freshly read tree and returns
 * false to leave the file alone. chat_save is what creates a chat's row, so it has to run before
 * the single-field writers, which only log an error when the row is missing. Several setters also
 * change the live copy on the chat screen or the dialogue controller.
 */
#include "messenger/chat_saves.h"

#include <cmath>

#include "core/clock/time_controller.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "messenger/characters.h"
#include "messenger/chat_opening.h"
#include "messenger/chat_screen.h"
#include "messenger/feed_model.h"
#include "messenger/messenger_internal.h"
#include "narrative/dialogue_controller.h"
#include "narrative/plot_graph.h"
#include "shell/strips.h"

namespace tolvane {

using namespace messenger_detail;

namespace {

// A number of a row, or nothing with a logged line naming the tab and the key when it is something else.
std::optional<double> row_number(const Value& row, const std::string& tab, const char* key) {
    const auto it = row.find(key);
    // An absent key and a stored null are the same quiet case: nothing is returned and nothing is
    // logged.
    if (it == row.end() || it->is_null())
        return std::nullopt;
    // A number that is infinite or NaN fails here too and falls through to the logged case.
    if (it->is_number() && std::isfinite(it->get<double>()))
        return it->get<double>();
    log_error("chat save: the row of", tab, "holds a", key, "that is not a number:", *it);
    return std::nullopt;
}

// Each field is read on its own, so a damaged one costs that field and not the row. The track
// falls back to 0, which is not a pending track, while the two optional numbers keep "absent"
// apart from a stored 0.
chat_plot_entry entry_of(const Value& row, const std::string& tab) {
    chat_plot_entry entry;
    entry.tab = tab;
    entry.track = row_number(row, tab, "track").value_or(0);
    entry.last_message_time = row_number(row, tab, "last_message_time");
    entry.last_message_stamp = row_number(row, tab, "last_message_stamp");
    if (const auto it = row.find("messages"); it != row.end()) {
        if (!it->is_array()) {
            log_error("chat save: the row of", tab, "holds \"messages\" that is not a list");
        } else {
            for (const Value& id : *it) {
                // Zero and negative ids are dropped along with non-numbers, and the rest keep
                // their order: [12, -3, "x", 14.02] gives [12, 14.02] and two logged lines.
                if (id.is_number() && std::isfinite(id.get<double>()) && id.get<double>() > 0)
                    entry.messages.push_back(id.get<double>());
                else
                    log_error("chat save: the row of", tab,
                              "holds a \"messages\" entry that is not a positive "
                              "number:",
                              id);
            }
        }
    }
    if (const auto it = row.find("chat_messages_time"); it != row.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            if (value.is_number() && std::isfinite(value.get<double>()))
                entry.chat_messages_time[key] = value.get<double>();
            else
                log_error("chat save: the row of", tab,
                          "holds a \"chat_messages_time\" value that is not a "
                          "number under",
                          key);
        }
    }
    if (const auto it = row.find("time_stamp"); it != row.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // The size is checked before the elements are indexed, since value[1] does not exist
            // in a shorter list. The accepted shape is the one chat_room_time_stamp_save writes.
            if (value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_number())
                entry.time_stamp[key] = {value[0].get<std::string>(), value[1].get<double>()};
            else
                log_error("chat save: the row of", tab,
                          "holds a \"time_stamp\" entry that is not [text, "
                          "number] under",
                          key);
        }
    }
    return entry;
}

// The tab of a row, or nothing (with a logged line) for a row that cannot be a chat's.
std::optional<std::string> row_tab(const Value& row, std::size_t index) {
    if (!row.is_object()) {
        log_error("chat save: \"plot\" row", index, "is not an object; skipped");
        return std::nullopt;
    }
    std::string tab = save_row_read<std::string>(row, plot_row_tab, "");
    if (tab.empty()) {
        log_error("chat save: \"plot\" row", index, "has no tab; skipped");
        return std::nullopt;
    }
    return tab;
}

// One field of the row of a tab, for the single-field updates: a missing "plot" or row is a logged
// error and leaves the file as it was.
void row_field_set(const std::string& tab, const char* key, const Value& value, const char* caller) {
    file_update(save_file_main, [&](Value& root) {
        // The key is tested before root["plot"] is used, because indexing a missing key of a
        // writable object would insert it.
        if (!root.is_object() || !root.contains("plot") || !root["plot"].is_array()) {
            log_error(caller, ": call chat_save before this function!", tab);
            return false;
        }
        Value* row = row_of(root["plot"], tab);
        if (!row) {
            log_error(caller, ": plot map does not exist!", tab);
            return false;
        }
        (*row)[key] = value;
        return true;
    });
}

// The open chat's feed as chat_save walks it.
std::vector<chat_feed_id> feed_ids() {
    // Keeps the feed's order, with one entry per message, so a node shown in three parts appears
    // here three times; chat_save_collapse merges them.
    std::vector<chat_feed_id> ids;
    for (const o_chat_message* message : nrs_messages())
        ids.push_back({message_id_node(message->ID), message->sub_ID});
    return ids;
}

// Parses the whole row though only the stamps are wanted, so damage in its other fields is logged
// here as well.
std::map<std::string, std::pair<std::string, double>> time_stamps_of(const Value& row,
                                                                     const std::string& tab) {
    return entry_of(row, tab).time_stamp;
}

}  // namespace

// The id 57 has part 0 and is stored as an integer; 57.02 has part 2 and stays a floating number.
// The readers test is_number, which accepts both forms.
Value chat_id_value(double id) {
    // Whole ids are stored as integers, as the rows of earlier runs hold them.
    if (message_id_part(id) == 0)
        return Value(static_cast<std::int64_t>(message_id_node(id)));
    return Value(id);
}

std::vector<chat_plot_entry> chat_plot_entries_read() {
    std::vector<chat_plot_entry> entries;
    const Value rows = save_get_value("plot", undefined);
    // A save without "plot" gives an empty result with no logged line; a "plot" of another type is
    // treated as damage and logged below.
    if (is_undefined(rows))
        return entries;
    if (!rows.is_array()) {
        log_error("chat save: \"plot\" is not a list");
        return entries;
    }
    // row_tab acts as the filter, and its index serves only the log. Rows that share a tab are not
    // merged: each one gives its own entry.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const std::optional<std::string> tab = row_tab(rows[i], i))
            entries.push_back(entry_of(rows[i], *tab));
    return entries;
}

// The first matching row wins. A "plot" that is not a list gives nothing here without a logged
// line, unlike in chat_plot_entries_read.
std::optional<chat_plot_entry> chat_plot_entry_read(const std::string& tab) {
    const Value rows = save_get_value("plot", undefined);
    if (!rows.is_array())
        return std::nullopt;
    for (const Value& row : rows)
        if (row_is_tab(row, tab))
            return entry_of(row, tab);
    return std::nullopt;
}

// Feed (10,0), (11,1), (11,2), (12,1) with 3 parts in node 12 gives [10, 11, 12.01]; once (12,2)
// and (12,3) have followed, the last id becomes 12.
std::vector<double> chat_save_collapse(const std::vector<chat_feed_id>& feed,
                                       const std::optional<int>& last_node_parts) {
    std::vector<double> ids;
    if (feed.empty())
        return ids;
    // An id is added only where the node changes, and the last message is left to the code below.
    // Only neighbours are merged, so nodes 10, 11, 10 give three ids.
    for (std::size_t i = 0; i + 1 < feed.size(); ++i)
        if (feed[i].node != feed[i + 1].node)
            ids.push_back(static_cast<double>(feed[i].node));
    const chat_feed_id& last = feed.back();
    // Saved whole when the part count is unknown, when the message has no parts, or when the last
    // part is reached or passed. With 3 parts, part 2 is saved as node + 0.02 and part 3 as the
    // bare node.
    if (!last_node_parts || last.part <= 0 || last.part >= *last_node_parts)
        ids.push_back(static_cast<double>(last.node));
    else
        ids.push_back(message_id_make(last.node, last.part));
    return ids;
}

// With a limit of 100 and 130 saved ids the result is 30. The comparison comes first because
// subtracting a larger unsigned number would wrap round to a huge count.
std::size_t chat_save_older_ids_count(const std::string& tab, std::size_t saved_ids) {
    const std::size_t limit = chat_history_limit_of(tab);
    return saved_ids > limit ? saved_ids - limit : 0;
}

// The row's "messages" are replaced, not extended: first the old ids that the feed never loaded,
// then the feed's own ids collapsed. Both are worked out before the file is opened, and the row is
// created if there is none.
void chat_save() {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    const std::vector<chat_feed_id> feed = feed_ids();
    // Going on with an empty feed would replace the saved history with only the ids kept ahead of
    // it.
    if (feed.empty())
        return;
    const std::string tab = list->current_tab_name;
    std::optional<int> parts;
    // Collapsing treats every node before the last as complete, so only the last one's part count
    // is looked up.
    if (const plot_node* node = message_get_by_id(tab, static_cast<double>(feed.back().node)))
        parts = message_get_number_of_sub_messages(*node);
    else
        log_error("chat_save: node", feed.back().node, "of", tab, "is not in the plot; saved whole");
    // The screen's list is [tab, ids...] as the chat opened with it.
    Value ids = Value::array();
    const Value& opened = list->list_of_saved_choices;
    if (opened.is_array() && opened.size() > 1) {
        // Element 0 is the tab, hence size() - 1 ids and a walk from 1 up to and including kept.
        // With 130 ids and a limit of 100, elements 1 to 30 are copied.
        const std::size_t kept = chat_save_older_ids_count(tab, opened.size() - 1);
        for (std::size_t i = 1; i <= kept; ++i)
            ids.push_back(opened[i].is_number() ? chat_id_value(opened[i].get<double>()) : opened[i]);
    }
    for (double id : chat_save_collapse(feed, parts))
        ids.push_back(chat_id_value(id));
    const double track = list->track_index;
    file_update(save_file_main, [&](Value& root) {
        // Unlike the single-field writers, this one repairs the structure: a root that is not an
        // object, or a missing or damaged "plot", is replaced by an empty one so that the row can
        // be added.
        if (!root.is_object())
            root = Value::object();
        if (!root.contains("plot") || !root["plot"].is_array()) {
            if (root.contains("plot"))
                log_error("chat_save: \"plot\" is not a list; it is started afresh");
            root["plot"] = Value::array();
        }
        Value& rows = root["plot"];
        Value* row = row_of(rows, tab);
        if (!row) {
            // last_message_time is set here only for a new row; an existing row keeps its own
            // until chat_last_message_time_save. Appending can move the list's elements, so the
            // pointer is taken afterwards.
            rows.push_back(Value{{"tab", tab}, {"track", track}, {"last_message_time", time_correct_get()}});
            row = &rows.back();
        }
        (*row)["track"] = track;
        (*row)["messages"] = std::move(ids);
        // Entries this run could not read stay as they were.
        Value times = row->contains("chat_messages_time") && (*row)["chat_messages_time"].is_object()
                          ? (*row)["chat_messages_time"]
                          : Value::object();
        // A date from the screen wins over a saved one with the same key; keys found only in the
        // row survive.
        if (list->map_of_chat_messages_time.is_object())
            for (const auto& [key, date] : list->map_of_chat_messages_time.items())
                times[key] = date;
        (*row)["chat_messages_time"] = times;
        return true;
    });
}

void chat_last_message_time_save(double date) {
    if (const o_chat_message_list* list = chat_message_list())
        row_field_set(list->current_tab_name, "last_message_time", date, "chat_last_message_time_save");
}

// The screen's track changes even if the row is missing and the write is refused. chat_save copies
// track_index, so the value still reaches the file with the next save.
void chat_set_track(double value) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    list->track_index = value;
    log("TRACK", list->current_tab_name, value);
    row_field_set(list->current_tab_name, "track", value, "chat_set_track");
}

// Changes memory only. The date reaches the file when chat_save merges this map into the row, so a
// chat closed before that loses it.
void chat_message_time_set(double full_id, double date) {
    if (o_chat_message_list* list = chat_message_list()) {
        if (!list->map_of_chat_messages_time.is_object())
            list->map_of_chat_messages_time = Value::object();
        list->map_of_chat_messages_time[message_id_text(full_id)] = date;
    }
}

// Replaces the screen's dates with those of the first row of that tab. When the row is missing or
// has no such key, the map keeps what it held.
void chat_message_time_load(const std::string& tab) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    const Value rows = save_get_value("plot", undefined);
    if (!rows.is_array())
        return;
    for (const Value& row : rows) {
        if (!row_is_tab(row, tab))
            continue;
        if (row.contains("chat_messages_time")) {
            list->map_of_chat_messages_time = Value::object();
            // entry_of leaves out dates that are not numbers. They stay in the file all the same,
            // because chat_save merges over the row's own map.
            for (const auto& [key, date] : entry_of(row, tab).chat_messages_time)
                list->map_of_chat_messages_time[key] = date;
        }
        return;
    }
}

// Stamps are keyed by their end id, so a second one with the same end replaces the first, begin id
// and date included.
void chat_room_time_stamp_save(const std::string& tab, double begin_id, double end_id, double date) {
    file_update(save_file_main, [&](Value& root) {
        if (!root.is_object() || !root.contains("plot") || !root["plot"].is_array()) {
            log_error("chat_room_time_stamp_save: call chat_save before this function!", tab);
            return false;
        }
        Value* row = row_of(root["plot"], tab);
        if (!row) {
            log_error("chat_room_time_stamp_save: plot map does not exist!", tab);
            return false;
        }
        if (!row->contains("time_stamp") || !(*row)["time_stamp"].is_object())
            (*row)["time_stamp"] = Value::object();
        (*row)["time_stamp"][message_id_text(end_id)] = Value::array({message_id_text(begin_id), date});
        return true;
    });
}

std::optional<std::map<std::string, std::pair<std::string, double>>> chat_room_time_stamp_load(
    const std::string& tab) {
    const Value rows = save_get_value("plot", undefined);
    if (!rows.is_array())
        return std::nullopt;
    for (const Value& row : rows)
        if (row_is_tab(row, tab)) {
            // Nothing means that no stamps were ever stored for the tab; a stored object whose
            // entries are all unreadable gives an empty map instead.
            if (!row.contains("time_stamp") || !row["time_stamp"].is_object())
                return std::nullopt;
            return time_stamps_of(row, tab);
        }
    return std::nullopt;
}

bool chat_room_set_last_message_stamp(const std::string& tab, double id) {
    if (tab.empty() || !std::isfinite(id) || id == noone)
        return false;
    // The part is cut off, so 57.02 is stored as 57 and the stamp names a node.
    const double stamp = static_cast<double>(message_id_node(id));
    log("chat_room_set_last_message_stamp", tab, stamp);
    // Set only on the path that found and changed the row, which is what the caller is told.
    bool written = false;
    file_update(save_file_main, [&](Value& root) {
        Value* row = root.is_object() && root.contains("plot") && root["plot"].is_array()
                         ? row_of(root["plot"], tab)
                         : nullptr;
        if (!row) {
            log_error("chat_room_set_last_message_stamp: plot map does not exist!", tab);
            return false;
        }
        (*row)["last_message_stamp"] = stamp;
        written = true;
        return true;
    });
    return written;
}

// Answers from the save file, not from the list of records in memory, so a chat that chat_save has
// not yet written does not exist here.
bool chat_room_is_exist(const std::string& tab) {
    const Value rows = save_get_value("plot", undefined);
    if (rows.is_array())
        for (const Value& row : rows)
            if (row_is_tab(row, tab))
                return true;
    return false;
}

// The live value. Without a controller it is 2, the same default that chat_current_player_read
// uses for a missing key.
int chat_current_player_get() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc ? dc->current_player : 2;
}

int chat_current_player_read() {
    const Value saved = save_get_value("current_player", undefined);
    if (is_undefined(saved))
        return 2;
    // The exact comparison turns away values such as 1.5, so the conversion to int cannot change
    // the number.
    if (saved.is_number() && (saved.get<double>() == 1 || saved.get<double>() == 2))
        return saved.get<int>();
    log_error("chat save: \"current_player\" is neither 1 nor 2:", saved, "; owner 2 is shown");
    return 2;
}

void chat_current_player_set(int owner) {
    const Value saved = save_key_set(save_key_current_player, owner);
    log("chat_current_player_set", owner);
    // The controller takes the value save_key_set returned, not the argument.
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->current_player = saved.get<int>();
}

void chat_current_player_is_need_change_set(int owner) {
    const Value saved = save_key_set(save_key_is_need_change_player, owner);
    log("chat_current_player_is_need_change_set", owner);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->is_need_change_player = saved.get<int>();
    // A message waiting in the continue strip is dropped whenever this key is set, whichever owner
    // is given.
    if (auto* strip = engine::runtime().first<o_ui_continue_story>())
        strip->continue_message = message_ref_none;
}

int chat_current_player_is_need_change_get() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc ? dc->is_need_change_player : 0;
}

Value chat_pending_chat_read() {
    const Value saved = save_get_value("pending_chat", undefined);
    if (is_undefined(saved))
        return Value::array({"", noone});
    if (saved.is_array() && saved.size() == 2 && saved[0].is_string() && saved[1].is_number())
        return saved;
    log_error("chat save: \"pending_chat\" is not [text, number]:", saved, "; no chat is pending");
    return Value::array({"", noone});
}

void chat_set_pending_chat(const std::string& tab, double message_id, double delay) {
    // An empty tab skips the link check, because that is the call that clears the pending chat.
    if (!tab.empty() && chat_room_get_player(tab) == noone) {
        log_error("chat_set_pending_chat: the tab", tab, "has no chat link; refused");
        return;
    }
    double seconds = delay < 0 ? 4 : delay;
    // Overrides a delay the caller gave: 10 s for a chat of the other owner becomes 1.5 s. For the
    // current owner 10 stays 10, 0 stays 0 and -1 becomes 4.
    if (!tab.empty() && chat_room_get_player(tab) != chat_current_player_get())
        seconds = 1.5;
    // The file gets the tab and the message id but not the delay, which lives only in the
    // controller.
    const Value saved = save_key_set(save_key_pending_chat, Value::array({tab, message_id}));
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->new_pending_chat_delay = seconds;
        dc->new_pending_chat = message_ref_from_value(saved);
    }
}

}  // namespace tolvane
