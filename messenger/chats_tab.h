// The chats tab: the scrolling list of the current owner's chats, each row with the partner's round
// portrait and online dot, the name, a one-line preview and the time, the "1" badge or "Bot"'s pin. A
// tap opens the chat by its tab name through the sliding transition.
#pragma once

#include <string>
#include <vector>

#include "core/values.h"
#include "engine/runtime/instance.h"
#include "messenger/chat_rooms.h"

namespace tolvane {

class o_menu_chat_list : public engine::Instance {
  public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;

    std::vector<chat_room> list_of_chats;

    double padding_horizontal = 25;
    double padding_between_chats = 30;
    double avatar_size = 110;
    double status_circle_radius = 40;
    bool is_mouse_pressed = false;
    int pressed_chat_index = noone;
    double scroll = 0;
    double scroll_draw = 0;
    double scroll_offset = 0;
    double scroll_velocity = 0;
    double scroll_velocity_ratio = 1.2;
    bool is_scroll_blocked = false;
    double top_border_begin = 15;
    double top_border_end = 515;
    double bottom_border_begin = 15;
    double bottom_border_end = -485;

    double row_height() const { return avatar_size + padding_between_chats; }
};

// The chats tab; nullptr when it is not open.
o_menu_chat_list* menu_chat_list();

// Recomputes the row's time text, online and badge flags and preview.
void chat_room_update_status(chat_room& room);
// The preview of a record before it is clipped (exposed for the status table's tests).
std::string chat_room_preview_text(const chat_room& room);
// Whether the chat of a record is online by the status rules.
bool chat_room_is_online(const chat_room& room);
// Paints one row whose avatar top is at y.
void chat_room_draw(const chat_room& room, double y, bool is_pressed);
// Paints the whole list: the draw event and the chat-list picture of a transition.
void draw_menu_chat_list();
// Recomputes the four scroll borders.
void chat_room_calc_border(double header_height, double tab_bar_height);
// The header's and the tab bar's heights as the chats tab uses them.
double chat_list_header_height();
double chat_list_tab_bar_height();

}  // namespace tolvane
