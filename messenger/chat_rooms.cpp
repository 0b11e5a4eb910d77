#include "messenger/chat_rooms.h"

#include <cmath>

#include "core/clock/time_controller.h"
#include "core/event_bus/pub_sub.h"
#include "core/file_store.h"
#include "core/log.h"
#include "core/save_files.h"
#include "core/save_read.h"
#include "engine/runtime/runtime.h"
#include "messenger/messenger.h"
#include "messenger/messenger_internal.h"
#include "narrative/dialogue_controller.h"
#include "narrative/node_interpreter.h"
#include "narrative/plot_graph.h"
#include "narrative/plot_keys.h"
#include "shell/shell.h"

namespace tolvane {

using namespace messenger_detail;

namespace {

// Tabs held by owner 1's phone; every other tab is on owner 2's.
std::vector<std::string> g_owner_one_tabs;

}  // namespace

o_menu_chat_list* menu_chat_list() {
    return engine::runtime().first<o_menu_chat_list>();
}

// ---- owners --------------------------------------------------------------------------------------

int chat_current_player_get() {
    const o_dialogue_controller* dc = dialogue_controller();
    return dc ? dc->current_player : 2;
}

void chat_current_player_set(int owner) {
    const Value saved = save_key_set(save_key_current_player, owner);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->current_player = saved.get<int>();
}

void chat_current_player_is_need_change_set(int owner) {
    const Value saved = save_key_set(save_key_is_need_change_player, owner);
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->is_need_change_player = saved.get<int>();
    if (auto* strip = engine::runtime().first<o_ui_continue_story>()) {
        strip->continue_tab.clear();
        strip->continue_id = noone;
    }
}

int chat_room_get_player(const std::string& tab) {
    for (const std::string& own : g_owner_one_tabs)
        if (own == tab)
            return 1;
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
    if (const o_dialogue_controller* dc = dialogue_controller())
        room.is_online = dc->message_timer_pending_message.tab == room.tab;
}

void o_menu_chat_list::on_create() {
    chat_room_reload_chats();
}

void chat_room_reload_chats() {
    const Value rows = save_key_get(save_key_plot);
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
    const double track = -message_id;
    plot_rows_update([&](Value& rows) {
        Value row = Value::object();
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
        const o_chat_message* last = nrs_last_message();
        list->last_message_stamp = last ? last->ID : noone;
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
    auto* list = rt.create<o_chat_message_list>(0, 0, -1);
    list->current_tab_name = room.tab;
    const double track = chat_room_saved_track(room.tab).value_or(room.track);
    list->track_index = track;
    rt.create<o_chat_header>(0, 0, -6)->tab = room.tab;
    if (o_pub_sub_controller* bus = pub_sub_controller())
        pub_sub_event_perform(bus->event_open_chat, Value::array({room.tab, track}));
    if (o_dialogue_controller* dc = dialogue_controller())
        dc->message_delay = 0;
    dialog_resume_from_track(room.tab, track);
}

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
    for (const o_chat_message* message : nrs_messages())
        ids.push_back(message->full_id());
    plot_rows_update([&](Value& rows) {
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

void characters_info_init() {}

int characters_get_avatar(const std::string& character) {
    return character == "Player" ? noone : 0;
}

}  // namespace tolvane
