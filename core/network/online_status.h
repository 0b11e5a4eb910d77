// Network status: the controller that polls the operating system's network state and keeps two views
// of it. The strict flag follows every poll; the lenient flag turns on at once but turns off only when
// the network has been missing for the whole drop delay, so a short outage does not stop the story.
#pragma once

#include "core/globals.h"
#include "engine/runtime/instance.h"

namespace tolvane {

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
