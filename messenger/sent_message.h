// The flight of a sent answer from the answer panel down to its bubble, and the status line that
// grows in under the player's message once it lands: "Delivered" with the send time, then "Read";
// a file first shows "Sending" while its upload ring turns. The landing and the end of an upload arm
// the story's pause before its next message.
#pragma once

#include <vector>

#include "engine/runtime/instance.h"
#include "engine/tween/tween.h"
#include "narrative/chat_message.h"

namespace tolvane {

class o_chat_message;

class o_chat_player_sended_message : public engine::Instance {
  public:
    void on_step() override;

    chat_message_record message;
    std::string text;
    double height = 0;
    double width = 0;
    int type = 0;  // chat_message_type
    double flight_y = 0;
    engine::TweenId move_tween = engine::no_tween;
};

// Starts the flight of a sent answer (whose "instance" is its message in the feed) from start_y to
// target_y: the bubble hides until the copy lands; every *read* line of the player collapses.
void nrs_sended_message_new(const chat_message_record& record, double start_y, double target_y);
// Lands the flight once its animation has completed.
void nrs_sended_message_step(o_chat_player_sended_message& flight);
// The status line of a landed message grows in: *delivered*, or *sending* for a file.
void _nrs_message_show_delivery_status(o_chat_message& message);
// Collapses the status lines that show *read*.
void _nrs_message_hide_delivery_status(const std::vector<o_chat_message*>& messages);
// One frame of a player's message's status line: the feed follows its room, *delivered* turns *read*
// after 110 frames, the word crossfades, and a collapsed line ends.
void _nrs_message_delivery_status_step(o_chat_message& message);
// One frame of a player's file upload: while it is *sending* the ring is painted on the message's
// canvas, turns and closes on the true progress; a whole ring makes it *delivered* and arms the story's
// pause. Without a drawing layer the upload runs unpainted.
void _nrs_message_file_upload_step(o_chat_message& message);

}  // namespace tolvane
