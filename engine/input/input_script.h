// Scripted input for headless runs: JSON lines, each an event on a frame, injected as the frames run.
//
// One object a line; "frame" is the runtime's frame number (Runtime::frame(), 0 for the first frame) on
// which the event counts. Blank lines are skipped. Positions are port pixels.
//   {"frame": 10, "event": "press", "x": 360, "y": 900}      "pointer": 1 for the second finger, 2 for the
//   {"frame": 12, "event": "release", "x": 360, "y": 900}     right mouse button (default 0)
//   {"frame": 14, "event": "move", "x": 300, "y": 900}
//   {"frame": 20, "event": "tap", "x": 360, "y": 900}         press, and release on the next frame
//   {"frame": 30, "event": "drag", "from": [40, 600], "to": [600, 600], "frames": 20}
//                                    press at "from", move to reach "to" on frame 50, release on frame 51;
//                                    "frames" from 1 to 600
//   {"frame": 40, "event": "key", "key": "Escape"}            SDL's key name, or "code"; "state" "down" or
//                                                              "up" for one half, else down and up a frame
//                                                              later
//   {"frame": 50, "event": "text", "text": "hello"}          typed text
//   {"frame": 55, "event": "wheel", "notches": -3}           the mouse wheel, up positive
//   {"frame": 60, "event": "answer", "text": "1234"}         answers the open text prompt; "status": 0
//   cancels. A platform card showing takes the answer first: "status" 0 its second button, any other
//   status (or a text) its first
//   {"frame": 70, "event": "deeplink", "link": "kestel://phone"}        a link as the desktop delivers it
//   {"frame": 80, "event": "notification", "identifier": "local_notification_coins"}
//                                    opens the earliest scheduled notification of that kind, as a click
//   The last two reach the game as asynchronous answers to every instance: "deeplink" with
//   {"type": "deeplink", "data": link} and "notification_open" with {"identifier": ...}.
//   {"frame": 90, "event": "surfaces_lost"}                  every surface's GPU memory dropped at the
//                                                              frame's start, as a lost device would
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"

namespace tolvane::engine {

// The most events a script may hold once its taps, drags and keys are split into the events they make
// (a drag makes one a frame): far beyond any run, and a few tens of megabytes at most.
inline constexpr std::size_t input_script_max_events = 250'000;

struct ScriptEvent {
    enum class Kind {
        press,
        release,
        move,
        key_down,
        key_up,
        text,
        answer,
        cancel,
        wheel,
        deeplink,
        notification,
        surfaces_lost
    };
    std::int64_t frame = 0;
    Kind kind = Kind::press;
    double x = 0;
    double y = 0;
    int pointer = pointer_first;
    int key = 0;  // the wheel's notches for a wheel event (up positive)
    std::string text;
    int line = 0;  // of the script, for messages
};

class InputScript {
  public:
    struct Parsed;
    // Parses the script; a bad line (a field missing, of the wrong type or out of its range) gives an
    // error naming its line number and nothing else, as does the line that takes the script past
    // input_script_max_events.
    static Parsed parse(std::string_view text);
    static Parsed load(const std::string& path);

    // The events as injected, taps, drags and key presses split into their halves, in frame order (lines
    // of one frame in their order).
    const std::vector<ScriptEvent>& events() const { return events_; }
    // Injects one event into the input.
    static void inject(const ScriptEvent& event, Input& input);

  private:
    std::vector<ScriptEvent> events_;
};

struct InputScript::Parsed {
    InputScript script;
    std::string error;  // empty when the script parsed
    bool ok() const { return error.empty(); }
};

// Plays a script into an input from a frame_begin hook: each event on its frame (one whose frame has
// passed already when the player starts counts on the first frame it sees). Make it after the runtime
// and the input and let it go before them.
class InputScriptPlayer {
  public:
    InputScriptPlayer(Runtime& runtime, Input& input, InputScript script);
    ~InputScriptPlayer();
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    bool done() const { return next_ >= script_.events().size(); }

  private:
    void run();

    Runtime& runtime_;
    Input& input_;
    InputScript script_;
    std::size_t next_ = 0;
    Runtime::HookId hook_;
};

}  // namespace tolvane::engine
