// Network status: the controller that polls the operating system's network state and keeps two views
// of it. The strict flag follows every poll; the lenient flag turns on at once but turns off only when
// the network has been missing for the whole drop delay, so a short outage does not stop the story.
#pragma once

#include "engine/runtime/instance.h"

namespace tolvane {

// Lenient: on as soon as a poll sees the network, off only when the drop countdown ends without one.
inline bool is_network_connected = false;
// Strict: the state the last poll found.
inline bool is_online_strict = false;
// The same as is_online_strict; read by the clock's debug panel.
inline bool is_online = false;

inline constexpr int online_status_first_poll_frames = 10 * 60;
inline constexpr int online_status_poll_frames = 300;
inline constexpr int online_status_drop_frames = 3600;
inline constexpr int online_status_early_poll_frames = 2;

// Whether the operating system reports a connection; makes no request.
bool os_is_internet_connected();
bool is_device_online();
bool is_device_online_strict();

class o_online_status_controller : public engine::Instance {
  public:
    static constexpr int alarm_poll = 0;
    static constexpr int alarm_drop = 1;

    void on_create() override;
    void on_alarm(int index) override;

    void poll();
    void drop();
};

// Brings the next poll forward to the early-poll delay (the clock asks this when it starts a fix and
// when it accepts a time answer). Does nothing without a controller.
void online_status_poll_soon();

}  // namespace tolvane
