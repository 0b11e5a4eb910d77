// The line the empty answer panel shows about why the story waits: a short real-time wait ("Please
// wait" with moving dots), a long one (a pulsing "Tap To Skip Time" whose press opens the skip-time
// overlay), the goal of a plot blocker on the second owner's phone, or "Dialog inactive" while the
// partner or the device is offline.
#pragma once

#include <string>

namespace tolvane {

class o_chat_answers;

enum class chat_answers_status_kind { none, please_wait, tap_to_skip_time, goal, inactive };

struct chat_answers_status {
    chat_answers_status_kind kind = chat_answers_status_kind::none;
    std::string dots;         // please_wait: ".", ".." or "..."
    double pulse = 1;         // tap_to_skip_time: the line's opacity
    bool skip_shown = false;  // tap_to_skip_time: the words are painted (a due time and no closing overlay)
    std::string text;         // goal: the goal line
};

// What the status line shows this frame (the panel's offer is empty).
chat_answers_status chat_answers_status_get(const o_chat_answers& panel);
// The goal line of the pending blocker of the open chat on the second owner's phone; "" when none
// shows (the first owner's phone, no blocker of this chat, or no star left to win).
std::string chat_answers_goal_text();
// A press on "Tap To Skip Time" makes the blur refresh and opens the skip-time overlay, unless one is up.
void chat_answers_skip_time_press(const o_chat_answers& panel, double press_x, double press_y);

}  // namespace tolvane
