// The typing of story messages: a record handed by the story engine is typed for a time that grows
// with its text, with an indicator and the sender's sliding avatar at the feed's bottom, then pushed
// into the feed; the player's own answers are pushed the same way. The debug speed switch makes it
// fast or instant.
#pragma once

#include "engine/runtime/instance.h"
#include "narrative/chat_message.h"

namespace tolvane {

class o_chat_message_list;

class o_chat_message;

// Frames the typing of a record lasts: an "EMPTY:" wait its own frames at every speed; otherwise
// 19.8 + round(3.36 × characters), 15 at fast and 1 at instant speed; 0 for a system line unless its
// sender is "uknown".
double chat_message_typing_frames(const chat_message_record& record);
// Starts typing a record in the open chat; nothing when no chat is open.
void chat_message_typing(const chat_message_record& record);
// Puts a record into the open chat's feed (the divider on the last message opens a new group) and
// makes it the chat's track; nullptr when no chat is open.
o_chat_message* chat_message_push(const chat_message_record& record);

// The typing state after a chat's history is rebuilt.
void nrs_typing_init();
void nrs_typing_begin(const chat_message_record& record);
void nrs_typing_end();
// Counts the typing down in a frame without viewer, sheet, pop-up window, skip-time overlay or
// transition, and lands the message when its time is up.
void nrs_typing_countdown();
// Paints the indicator and the typing sender's avatar.
void nrs_typing_draw();
// The typing row's own frame, in the chat screen's step: its dots' phase, the avatar easing to its
// place, and a tap on that avatar.
void nrs_typing_step(o_chat_message_list& list);

// The debug speed button: visible on the chats tab in debug mode; a release over it cycles normal,
// fast and instant.
class o_ui_fast_message : public engine::Instance {
  public:
    void on_step() override;
    void on_draw_gui() override;
    int message_speed_range[3] = {0, 1, 2};
    int message_speed_index = 0;
};

}  // namespace tolvane
