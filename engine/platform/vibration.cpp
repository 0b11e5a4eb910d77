/*
 * Keeps two pieces of shared state, the list of requested durations and one open controller. A
 * vibration is recorded first, then dropped or sent to a controller that is looked up on demand.
 * The safe-area query uses neither and reads its setting afresh at every call.
 */
#include "engine/platform/vibration.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace tolvane::engine {
namespace {

std::vector<int> history;

// The controller that rumbles, kept open while it stays attached.
SDL_GameController* rumbler = nullptr;

// Returns the kept controller while it is attached; otherwise closes it and scans again, so an
// unplugged one is replaced at the next vibration. Null when none can rumble.
SDL_GameController* rumbler_find() {
    if (rumbler && SDL_GameControllerGetAttached(rumbler))
        return rumbler;
    if (rumbler)
        SDL_GameControllerClose(rumbler);
    rumbler = nullptr;
    // Runs once per process: a failed start is remembered and not tried again.
    static bool subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem)
        return nullptr;
    // Without the game's event loop the device list is only refreshed here.
    SDL_GameControllerUpdate();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        // Rumble support can only be asked of an opened controller, so those without it are closed
        // again below.
        if (controller && SDL_GameControllerHasRumble(controller)) {
            rumbler = controller;
            break;
        }
        if (controller)
            SDL_GameControllerClose(controller);
    }
    return rumbler;
}

// Unlike the check in url_open.cpp, an unset driver does not count as headless here.
bool headless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

}  // namespace

void device_vibrate(int ms) {
    // Recorded before the filter, so zero, negative and headless requests appear in the history
    // too.
    history.push_back(ms);
    // A headless run has no player holding a controller.
    if (ms <= 0 || headless())
        return;
    if (SDL_GameController* controller = rumbler_find())
        SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, static_cast<Uint32>(ms));
}

const std::vector<int>& device_vibration_history() {
    return history;
}

std::string device_safe_area_query() {
    const char* setting = std::getenv("TOLVANE_SAFE_AREA");
    const std::string_view text = setting ? setting : "";
    const std::size_t comma = text.find(',');
    int top = 0, bottom = 0;
    if (comma != std::string_view::npos) {
        const auto first = std::from_chars(text.data(), text.data() + comma, top);
        const auto second = std::from_chars(text.data() + comma + 1, text.data() + text.size(), bottom);
        // Both numbers must fill their side of the comma exactly: "40,20" gives top 40 and bottom
        // 20, while "40, 20" and "40,20,5" count as not detected.
        if (first.ec == std::errc{} && first.ptr == text.data() + comma && second.ec == std::errc{} &&
            second.ptr == text.data() + text.size())
            return R"({"detected": true, "top": )" + std::to_string(top) + R"(, "bottom": )" +
                   std::to_string(bottom) + "}";
    }
    return R"({"detected": false, "top": 0, "bottom": 0})";
}

}  // namespace tolvane::engine
