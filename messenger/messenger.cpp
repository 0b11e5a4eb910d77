/*
 * Drives the open chat and keeps its progress in the main save. An incoming message enters through
 * chat_message_typing, waits out its typing time in the chat's step, and land adds it to `shown`,
 * saves the chat and sets the controller's gap alarm. Answers take the other path: choose notes
 * the tap, and the panel's step applies it, counts down and hands the chosen node to
 * dialog_process_message. Chats are rows of the save's `plot` array, from which the menu's rooms
 * are rebuilt. The chat, panel, menu and controller may each be absent, so they are looked up at
 * each use and tested for null.
 */
#include "messenger/messenger.h"

#include <cmath>

#include "core/clock/time_controller.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "shell/shell.h"

namespace tolvane {
namespace {

// Tabs held by owner 1's phone; every other tab is on owner 2's.
std::vector<std::string> g_owner_one_tabs;

// Counts code points instead of bytes by skipping continuation bytes, which have the bits 10 on
// top. "né" is three bytes (6E C3 A9) and counts as 2, so accented or non-Latin text does not take
// longer to type.
std::size_t utf8_length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// Turns seconds into frames at 60 a second: 1.5 s gives 90. With instant messages the gap is 5
// frames whatever the duration.
double gap_frames(double seconds) {
    return debug_is_instant_messages ? 5 : seconds * 60;
}

// The "plot" rows of the main save, changed in place and written back.
void plot_rows_update(const std::function<bool(Value& rows)>& change) {
    // A `plot` that is absent or not an array becomes an empty one first, so `change` can rely on
    // getting an array. Its result is passed on to file_update; callers return false when they
    // found no row to change.
    file_update(save_file_main, [&change](Value& root) {
        if (!root.contains("plot") || !root["plot"].is_array())
            root["plot"] = Value::array();
        return change(root["plot"]);
    });
}

constexpr SavePlace plot_row_tab{save_file_main, "plot", "tab"};
constexpr SavePlace plot_row_track{save_file_main, "plot", "track"};

bool row_is_tab(const Value& row, const std::string& tab) {
    return row.is_object() && save_row_read<std::string>(row, plot_row_tab, "") == tab;
}

// The pointer leads into the array itself, so it must not be used after rows are inserted or
// erased.
Value* row_of(Value& rows, const std::string& tab) {
    for (Value& row : rows)
        if (row_is_tab(row, tab))
            return &row;
    return nullptr;
}

}  // namespace

// ---- the open chat -------------------------------------------------------------------------------

o_chat_message_list* chat_message_list() {
    return engine::runtime().first<o_chat_message_list>();
}
o_chat_answers* chat_answers() {
    return engine::runtime().first<o_chat_answers>();
}
o_menu_chat_list* menu_chat_list() {
    return engine::runtime().first<o_menu_chat_list>();
}

// The order of the tests matters: a time set in the record beats even the debug speeds, and group
// messages come next with no typing at all. With the default times, ten characters take 0.33 * 60
// = 19.8 frames plus 10 * 0.07 * 60 * 0.8 = 33.6, rounded to 34, so 53.8 in total.
double chat_message_typing_frames(const chat_message_record& record) {
    if (record.empty_typing_time)
        return *record.empty_typing_time;
    if (record.is_group)
        return 0;
    if (debug_is_instant_messages)
        return 1;
    if (debug_is_fast_messages)
        return 15;
    const o_dialogue_controller* dc = dialogue_controller();
    const double initial = dc ? dc->time_for_initial_writing : 0.33;
    const double per_char = dc ? dc->time_for_one_char_writing : 0.07;
    return initial * 60 + std::round(static_cast<double>(utf8_length(record.text)) * per_char * 60 * 0.8);
}

void chat_message_typing(const chat_message_record& record) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    list->typing = record;
    list->typing_frames = chat_message_typing_frames(record);
    list->typing_started = engine::runtime().frame();
    // Closed while a message is being typed; land opens it again.
    list->is_allow_to_push_message = false;
    // The entry must exist before land can run, because land writes its frame into the last one.
    // Until then -1 stands for not landed.
    list->deliveries.push_back({record, list->typing_started, -1});
    // A message without typing time lands within this call instead of waiting for the next step.
    if (list->typing_frames <= 0)
        list->land();
}

void o_chat_message_list::on_step() {
    if (typing && static_cast<double>(engine::runtime().frame() - typing_started) >= typing_frames)
        land();
}

void o_chat_message_list::land() {
    if (!typing)
        return;
    // The record is taken out and `typing` emptied before anything else happens, so the same
    // message cannot land twice.
    chat_message_record record = std::move(*typing);
    typing.reset();
    if (!deliveries.empty())
        deliveries.back().landed_frame = engine::runtime().frame();
    // A pause adds no message and leaves the track where it was, but it still opens the way for
    // the next push and starts the gap.
    if (!record.is_pause()) {
        record.alpha = 1;
        record.y = 0;
        record.delivery_status = 1;
        // The id has to be read before the record is moved into `shown`, and the track set before
        // chat_save writes it.
        track_index = message_get_full_id(record);
        shown.push_back(std::move(record));
    }
    is_allow_to_push_message = true;
    chat_save();
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->alarm[o_dialogue_controller::alarm_gap] = gap_frames(dc->duration_between_messages);
}

void o_chat_message_list::on_destroy() {
    // Whatever was still queued is dropped with the chat. Progress is not lost, because
    // chat_room_open_chat resumes from the saved track.
    if (o_dialogue_controller* dc = dialogue_controller()) {
        dc->queue_of_messages.clear();
        dc->next_dialog_message = nullptr;
    }
    photo_clean_memory();
}

void chat_answers_new_answers(std::vector<chat_message_record> answers) {
    o_chat_answers* panel = chat_answers();
    if (!panel)
        return;
    // On a wrong count the panel keeps the answers it had.
    if (answers.empty() || answers.size() > 2) {
        log_error("Number of answers should be 1 or 2!", static_cast<double>(answers.size()));
        return;
    }
    panel->list_of_answers = std::move(answers);
    // Copied from the panel, since `answers` has been moved from by now.
    panel->offered.push_back(panel->list_of_answers);
}

// Only notes the index; the panel's next step applies it. Refused when no answer is awaited, when
// the index is out of range, or while an earlier choice is still counting down.
bool o_chat_answers::choose(std::size_t index) {
    if (!is_wait_answer || index >= list_of_answers.size() || chosen)
        return false;
    tapped = index;
    return true;
}

void o_chat_answers::choice_apply(std::size_t index) {
    if (index >= list_of_answers.size())
        return;
    // A copy, because clearing the list on the next line destroys the record in it.
    chat_message_record bubble = list_of_answers[index];
    list_of_answers.clear();
    chosen = bubble.db_message_index;
    o_dialogue_controller* dc = dialogue_controller();
    const bool debug_speed = debug_is_fast_messages || debug_is_instant_messages;
    // The wait before the story goes on: 2.1 s or 126 frames without a controller, and a single
    // frame at either debug speed.
    chosen_frames_left = debug_speed ? 1 : (dc ? dc->duration_between_player_messages : 2.1) * 60;
    // The panel is not animated: the player's bubble lands at once.
    if (o_chat_message_list* list = chat_message_list()) {
        bubble.alpha = 1;
        bubble.y = 0;
        bubble.delivery_status = 1;
        list->track_index = message_get_full_id(bubble);
        list->shown.push_back(bubble);
        // The player's message has no typing time, so it starts and lands in the same frame.
        list->deliveries.push_back({bubble, engine::runtime().frame(), engine::runtime().frame()});
        // Comes after the track and `shown` are updated, because both are written.
        chat_save();
        if (dc) {
            const double seconds = list->current_tab_name == "T_Diary_bot"
                                       ? dc->duration_between_messages
                                       : dc->duration_after_player_message;
            dc->alarm[o_dialogue_controller::alarm_gap] = gap_frames(seconds);
        }
    }
}

void o_chat_answers::on_step() {
    // The step that applies a tap ends here, so the countdown begins one step later.
    if (tapped) {
        choice_apply(*tapped);
        tapped.reset();
        return;
    }
    if (!chosen)
        return;
    chosen_frames_left -= 1;
    if (chosen_frames_left > 0)
        return;
    const plot_node* node = chosen;
    // Cleared before the node is processed, so that answers offered by that node can be chosen;
    // choose refuses as long as `chosen` is set.
    chosen = nullptr;
    dialog_process_message(node);
}

void o_ui_fast_message::on_step() {
    // Both flags are written on each step, so they cannot be on together while this runs, and a
    // mode other than 1 or 2 turns both off.
    debug_is_fast_messages = mode == 1;
    debug_is_instant_messages = mode == 2;
}

// ---- owners --------------------------------------------------------------------------------------

int chat_current_player_get() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc ? dc->current_player : 2;
}

void chat_current_player_set(int owner) {
    // The controller takes the value that save_key_set returns, which keeps it in line with the
    // save.
    const Value saved = save_key_set(save_key_current_player, owner);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->current_player = saved.get<int>();
}

void chat_current_player_is_need_change_set(int owner) {
    const Value saved = save_key_set(save_key_is_need_change_player, owner);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->is_need_change_player = saved.get<int>();
    // A story strip on screen loses its target here, as it was set before the change of owner was
    // asked for.
    if (auto* strip = engine::runtime().first<o_ui_continue_story>()) {
        strip->continue_tab.clear();
        strip->continue_id = noone;
    }
}

int chat_room_get_player(const std::string& tab) {
    for (const std::string& own : g_owner_one_tabs)
        if (own == tab)
            return 1;
    // Owner 2 is the default. Until chat_room_characters_link_init has filled the list, this is
    // the answer for every tab.
    return 2;
}

void chat_room_characters_link_init() {
    // Owner 1's phone holds the chats of the other story line.
    g_owner_one_tabs = {"Bill_Jeremy", "Jeremy - cons", "Jerem_exwife", "oliver", "LEITEN Green"};
}

// ---- chats and their rows ------------------------------------------------------------------------

std::optional<double> chat_room_saved_track(const std::string& tab) {
    const Value rows = save_key_get(save_key_plot);
    if (rows.is_array())
        for (const Value& row : rows)
            if (row_is_tab(row, tab) && row.contains("track")) {
                // NaN marks a track that cannot be read, since 0 or a negative number may be a
                // real one. Such a row is passed over, and the caller gets nullopt if no other
                // fits.
                const double track = save_row_read(row, plot_row_track, std::nan(""));
                if (!std::isnan(track))
                    return track;
            }
    return std::nullopt;
}

bool chat_room_is_exist(const std::string& tab) {
    const Value rows = save_key_get(save_key_plot);
    if (rows.is_array())
        for (const Value& row : rows)
            if (row_is_tab(row, tab))
                return true;
    return false;
}

// Points into the menu's `rooms`, which chat_room_reload_chats clears, so the result must not be
// kept across a reload.
chat_room* chat_room_find_by_name(const std::string& tab) {
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return nullptr;
    for (chat_room& room : chats->rooms)
        if (room.tab == tab)
            return &room;
    return nullptr;
}

void chat_room_update_status(chat_room& room) {
    room.status_updates += 1;
    // A chat shows as online while the controller's pending message is for its tab. Without a
    // controller the flag is left alone.
    if (const o_dialogue_controller* dc = dialogue_controller())
        room.is_online = dc->message_timer_pending_message.tab == room.tab;
}

void o_menu_chat_list::on_create() {
    chat_room_reload_chats();
}

void chat_room_reload_chats() {
    const Value rows = save_key_get(save_key_plot);
    // With no saved chats the first one is added. chat_room_add writes the array and, if the menu
    // exists, calls this function again, which then finds the array and fills the rooms.
    if (!rows.is_array()) {
        if (const o_dialogue_controller* dc = dialogue_controller())
            chat_room_add(dc->start_tab_name, dc->start_message_id, false);
        return;
    }
    o_menu_chat_list* chats = menu_chat_list();
    if (!chats)
        return;
    chats->rooms.clear();
    for (const Value& row : rows) {
        if (!row.is_object())
            continue;
        chat_room room;
        room.tab = save_row_read<std::string>(row, plot_row_tab, "");
        room.track = save_row_read(row, plot_row_track, 0.0);
        chat_room_update_status(room);
        chats->rooms.push_back(room);
    }
}

void chat_room_add(const std::string& tab, double message_id, bool show_banner) {
    // Stored with its sign turned, so message 12 gives -12, whereas land stores a delivered
    // message's full id as it is.
    const double track = -message_id;
    plot_rows_update([&](Value& rows) {
        Value row = Value::object();
        // An existing row is lifted out with its messages and put back in front, so a tab keeps
        // one row and the latest chat leads the list. The row is copied before erase, and the loop
        // ends at once because erase makes the iterator invalid.
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (row_is_tab(*it, tab)) {
                row = *it;
                rows.erase(it);
                break;
            }
        }
        row["tab"] = tab;
        row["track"] = track;
        if (!row.contains("messages"))
            row["messages"] = Value::array();
        row["last_message_time"] = time_correct_get();
        rows.insert(rows.begin(), row);
        return true;
    });
    if (menu_chat_list())
        chat_room_reload_chats();
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == tab) {
        // Remembers the last message shown before the new ones arrive; nrs_chat_draw compares it
        // with the end of a flashback.
        list->last_message_stamp = list->shown.empty() ? noone : list->shown.back().id;
        const plot_node* node = message_get_by_id(tab, static_cast<double>(message_id_node(message_id)));
        if (node)
            dialog_process_message(node, node->actor_name.value_or("") == "Player", true,
                                   message_id_part(message_id));
    }
    chat_set_pending_chat("", noone);
    if (show_banner)
        ++chat_new_message_banners;
}

void chat_room_open_chat(const chat_room& room) {
    engine::Runtime& rt = engine::runtime();
    auto* list = rt.create<o_chat_message_list>(0, 0, 0);
    list->current_tab_name = room.tab;
    // The save comes first, because the room's own copy of the track may be older than the row.
    const double track = chat_room_saved_track(room.tab).value_or(room.track);
    list->track_index = track;
    rt.create<o_chat_header>(0, 0, 0)->tab = room.tab;
    rt.create<o_chat_answers>(0, 0, 0);
    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_open_chat, Value::array({room.tab, track}));
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->message_delay = 0;
    // Comes last: resuming may bring messages and answers, which need the chat and the panel
    // created above.
    dialog_resume_from_track(room.tab, track);
}

// The track is held in up to three places: the save, the open chat and the menu's room. All are
// updated together here.
void chat_room_set_track(const std::string& tab, double track) {
    game_save_track_by_tab_name(tab, track);
    if (o_chat_message_list* list = chat_message_list(); list && list->current_tab_name == tab)
        list->track_index = track;
    if (chat_room* room = chat_room_find_by_name(tab))
        room->track = track;
}

void chat_save() {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    const std::string tab = list->current_tab_name;
    const double track = list->track_index;
    Value ids = Value::array();
    for (const chat_message_record& record : list->shown)
        ids.push_back(message_get_full_id(record));
    plot_rows_update([&](Value& rows) {
        // chat_room_add makes the row. For a tab without one nothing is written.
        Value* row = row_of(rows, tab);
        if (!row)
            return false;
        (*row)["track"] = track;
        (*row)["messages"] = ids;
        return true;
    });
}

void chat_set_pending_chat(const std::string& tab, double message_id, double delay) {
    o_dialogue_controller* dc = dialogue_controller();
    if (!dc)
        return;
    double seconds = delay < 0 ? 4 : delay;
    // A chat on the other owner's phone waits 1.5 s whatever delay was asked for. Otherwise a
    // negative delay means 4 s and others are taken as given, so 0 stays 0.
    if (!tab.empty() && chat_room_get_player(tab) != chat_current_player_get())
        seconds = 1.5;
    dc->new_pending_chat_delay = seconds;
    dc->new_pending_chat =
        message_ref_from_value(save_key_set(save_key_pending_chat, Value::array({tab, message_id})));
}

void chat_set_track(double value) {
    o_chat_message_list* list = chat_message_list();
    if (!list)
        return;
    // The open chat takes the new track even if the save has no row for it; that case is only
    // logged.
    list->track_index = value;
    const std::string tab = list->current_tab_name;
    bool found = false;
    plot_rows_update([&](Value& rows) {
        Value* row = row_of(rows, tab);
        if (!row)
            return false;
        found = true;
        (*row)["track"] = value;
        return true;
    });
    if (!found)
        log_error("call chat_save before this function!", tab);
}

// ---- photos and characters -----------------------------------------------------------------------

void photo_init() {
    photo_lang_init("en");
}
void photo_lang_init(const std::string&) {}
void photo_clean_memory() {}
void characters_info_init() {}

// ---- the open chat's layout, avatars and pictures ------------------------------------------------

int characters_get_avatar(const std::string& character) {
    return character == "Player" ? noone : 0;
}
// Width over height, the same for every picture. The feed divides by it, so it must never be 0.
double photo_get_aspect_ratio(const std::string&, bool) {
    return 4.0 / 3.0;
}

std::optional<chat_message_layout> chat_message_list_layout() {
    if (!chat_message_list())
        return std::nullopt;
    return chat_message_layout{};
}

// An empty optional means that no chat is open, which an open chat's name cannot be mistaken for.
std::optional<std::string> chat_message_list_tab_name() {
    if (const o_chat_message_list* list = chat_message_list())
        return list->current_tab_name;
    return std::nullopt;
}

}  // namespace tolvane
