// The status line under the player's own messages: "Sending", "Delivered" or "Read" with the send
// time.
#pragma once

#include <string>

namespace tolvane {

class o_chat_message;

// The status word of a status (0 none, 1 sending, 2 delivered, 3 read), followed by one space; "" for
// none and for any other value.
std::string _nrs_message_get_status_string(int status);
// Paints the message's status line with its top at y, ending at x at full size.
void _nrs_message_delivery_status_draw(const o_chat_message& message, double x, double y, double scale);

}  // namespace tolvane
