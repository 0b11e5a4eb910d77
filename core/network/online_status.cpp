/*
 * Keeps the three network flags up to date with two alarms. Creation sets the flags alike and
 * starts the poll alarm; each poll sets the next one, and also starts or cancels the drop
 * countdown.
 */
#include "core/network/online_status.h"

#include "engine/platform/network.h"
#include "engine/runtime/runtime.h"

namespace tolvane {

bool os_is_internet_connected() {
    return engine::network_is_connected();
}
bool is_device_online() {
    return is_network_connected;
}
bool is_device_online_strict() {
    return is_online_strict;
}

void o_online_status_controller::on_create() {
    const bool connected = os_is_internet_connected();
    // The lenient flag gets no grace period here: a start without a network leaves it off until a
    // poll finds one.
    is_network_connected = connected;
    is_online_strict = connected;
    is_online = connected;
    alarm[alarm_poll] = online_status_first_poll_frames;
}

void o_online_status_controller::on_alarm(int index) {
    if (index == alarm_poll)
        poll();
    if (index == alarm_drop)
        drop();
}

void o_online_status_controller::poll() {
    const bool connected = os_is_internet_connected();
    if (!connected) {
        // Later failing polls do not push the drop further away.
        if (!alarm_is_counting(alarm_drop))
            alarm[alarm_drop] = online_status_drop_frames;
    } else {
        is_network_connected = true;
        alarm[alarm_drop] = -1;
    }
    is_online_strict = connected;
    is_online = connected;
    alarm[alarm_poll] = online_status_poll_frames;
}

void o_online_status_controller::drop() {
    // Asks the system again, so a network that returned after the last poll keeps the lenient flag
    // on.
    is_network_connected = os_is_internet_connected();
}

void online_status_poll_soon() {
    // Overwrites whatever was left of the wait; the poll then goes back to its usual interval.
    for (o_online_status_controller* controller : engine::runtime().all<o_online_status_controller>())
        controller->alarm[o_online_status_controller::alarm_poll] = online_status_early_poll_frames;
}

}  // namespace tolvane
