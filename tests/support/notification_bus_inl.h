// iterate_until, for notification_bus.h.
#pragma once

#include <chrono>
#include <thread>

#include "services/desktop_notifications.h"

namespace tolvane::test {

// The condition is tested before the clock, so one that already holds gives true even with
// `seconds` at 0. Each round ends with a 2 ms sleep to spare the processor.
template <class Done>
bool iterate_until(Done done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        DesktopNotifications::iterate();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace tolvane::test
