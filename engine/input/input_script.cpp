/*
 * Turns a text with one JSON object per line into frame-stamped events and plays them back as a
 * run reaches their frames. parse hands each line to read_line_events, which checks it and expands
 * gestures into single presses, moves and releases, and then sorts the whole list by frame. The
 * first bad line ends parsing with an error and an empty script. InputScriptPlayer hooks into
 * frame_begin and sends each event that has come due to Input through inject, or to the runtime or
 * graphics when it stands for something the platform does.
 */
#include "engine/input/input_script.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/gfx/graphics.h"
#include "engine/runtime/async_event.h"

namespace tolvane::engine {

namespace {

using nlohmann::json;
using Kind = ScriptEvent::Kind;

// Far beyond any run, and far enough from the top of the number for a drag's frames to follow.
constexpr std::int64_t max_script_frame = 1'000'000'000'000;

// Ten seconds, longer than any gesture: each frame of a drag is an event, so a short script of long
// drags would otherwise become millions of events.
constexpr std::int64_t max_drag_frames = 600;

// A line's problem, as the message that names it.
struct LineError {
    std::string message;
};

// A whole number that fits an int, read without narrowing (an unsigned one past the top of int64
// would read as negative).
bool is_int(const json& value) {
    // Unsigned values are compared as unsigned: 4294967295 is refused here and never reaches the
    // signed test, which handles the negative numbers.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

// Accepts an array of exactly two numbers. x and y may already be written when it returns false,
// so callers use them only on true.
bool read_point(const json& line, const char* key, double& x, double& y) {
    auto it = line.find(key);
    if (it == line.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    x = (*it)[0].get<double>();
    y = (*it)[1].get<double>();
    return std::isfinite(x) && std::isfinite(y);
}

bool read_xy(const json& line, double& x, double& y) {
    auto ix = line.find("x");
    auto iy = line.find("y");
    if (ix == line.end() || iy == line.end() || !ix->is_number() || !iy->is_number())
        return false;
    x = ix->get<double>();
    y = iy->get<double>();
    return std::isfinite(x) && std::isfinite(y);
}

// Returns an empty string on success, or the problem without its line number, which parse adds.
// Each kind of event is checked in full before its first add, so a refused line leaves out as it
// was.
std::string read_line_events(const json& line, int number, std::vector<ScriptEvent>& out) {
    if (!line.is_object())
        return "not a JSON object";
    auto frame_it = line.find("frame");
    // A fraction is refused, even 2.0. A number past the top of int64 reads as negative here and
    // is refused as well.
    if (frame_it == line.end() || !frame_it->is_number_integer() || frame_it->get<std::int64_t>() < 0)
        return "\"frame\" must be a whole number of at least 0";
    const std::int64_t frame = frame_it->get<std::int64_t>();
    // Taps and drags add frames after this one; they must not run past the end of the number.
    if (frame > max_script_frame)
        return "\"frame\" must be at most " + std::to_string(max_script_frame);
    auto event_it = line.find("event");
    if (event_it == line.end() || !event_it->is_string())
        return "\"event\" must be a text";
    const std::string event = event_it->get<std::string>();

    // Holds what the events of this line share. add copies it and sets kind, frame and position,
    // so a key or text has to be put into base before add is called.
    ScriptEvent base;
    base.frame = frame;
    base.line = number;
    if (auto p = line.find("pointer"); p != line.end()) {
        if (!p->is_number_integer() || p->get<std::int64_t>() < 0 || p->get<std::int64_t>() >= pointer_count)
            return "\"pointer\" must be 0, 1 or 2";
        base.pointer = p->get<int>();
    }
    auto add = [&](Kind kind, std::int64_t at, double x, double y) {
        ScriptEvent e = base;
        e.kind = kind;
        e.frame = at;
        e.x = x;
        e.y = y;
        out.push_back(std::move(e));
    };

    if (event == "press" || event == "release" || event == "move" || event == "tap") {
        double x, y;
        if (!read_xy(line, x, y))
            return "\"x\" and \"y\" must be numbers";
        if (event == "press")
            add(Kind::press, frame, x, y);
        if (event == "release")
            add(Kind::release, frame, x, y);
        if (event == "move")
            add(Kind::move, frame, x, y);
        if (event == "tap") {
            add(Kind::press, frame, x, y);
            // The release comes one frame later, so the game sees the pointer held for a frame
            // before it lifts.
            add(Kind::release, frame + 1, x, y);
        }
        return "";
    }
    if (event == "drag") {
        double fx, fy, tx, ty;
        if (!read_point(line, "from", fx, fy) || !read_point(line, "to", tx, ty))
            return "\"from\" and \"to\" must be [x, y] pairs of numbers";
        auto frames_it = line.find("frames");
        if (frames_it == line.end() || !frames_it->is_number_integer() ||
            frames_it->get<std::int64_t>() < 1 || frames_it->get<std::int64_t>() > max_drag_frames)
            return "\"frames\" must be a whole number from 1 to " + std::to_string(max_drag_frames);
        const std::int64_t n = frames_it->get<std::int64_t>();
        add(Kind::press, frame, fx, fy);
        // Starts at 1 because the press already stands at the start point. A drag from x 0 to 100
        // at frame 10 with 4 frames presses at 10, moves to 25, 50, 75 and 100 in frames 11 to 14,
        // and releases at 15. The last step has f exactly 1, so the final move does not stop
        // short.
        for (std::int64_t k = 1; k <= n; ++k) {
            const double f = static_cast<double>(k) / static_cast<double>(n);
            add(Kind::move, frame + k, fx + (tx - fx) * f, fy + (ty - fy) * f);
        }
        add(Kind::release, frame + n + 1, tx, ty);
        return "";
    }
    if (event == "key") {
        int key = 0;
        // A key name wins over a numeric code when a line has both.
        if (auto k = line.find("key"); k != line.end()) {
            if (!k->is_string())
                return "\"key\" must be a key name";
            // SDL resolves the name and answers SDLK_UNKNOWN for one it does not know, which is
            // reported here and not played as a key that does nothing.
            key = SDL_GetKeyFromName(k->get<std::string>().c_str());
            if (key == SDLK_UNKNOWN)
                return "unknown key \"" + k->get<std::string>() + "\"";
        } else if (auto c = line.find("code"); c != line.end()) {
            if (!is_int(*c))
                return "\"code\" must be a whole number that is a key code";
            key = c->get<int>();
        } else {
            return "a key event needs \"key\" or \"code\"";
        }
        std::string state;
        if (auto st = line.find("state"); st != line.end()) {
            if (!st->is_string())
                return "\"state\" must be \"down\" or \"up\"";
            state = st->get<std::string>();
        }
        // An empty state is the same as none: the key goes down in this frame and comes up in the
        // next. "down" alone leaves it held until a later "up".
        if (state != "" && state != "down" && state != "up")
            return "\"state\" must be \"down\" or \"up\"";
        base.key = key;
        if (state != "up")
            add(Kind::key_down, frame, 0, 0);
        if (state == "up")
            add(Kind::key_up, frame, 0, 0);
        if (state == "")
            add(Kind::key_up, frame + 1, 0, 0);
        return "";
    }
    if (event == "wheel") {
        const auto n = line.find("notches");
        if (n == line.end() || !n->is_number_integer() || *n == 0 || std::abs(n->get<long long>()) > 1000)
            return "\"notches\" must be a whole number from -1000 to 1000, not 0";
        // The wheel has no field of its own: the notches travel in key, and inject hands them to
        // scroll.
        base.key = n->get<int>();
        add(Kind::wheel, frame, 0, 0);
        return "";
    }
    if (event == "text" || event == "answer") {
        auto t = line.find("text");
        bool cancel = false;
        // Only an answer looks at "status"; on a text event the field is ignored.
        const auto st = event == "answer" ? line.find("status") : line.end();
        if (st != line.end()) {
            if (!st->is_number())
                return "\"status\" must be a number, 0 to cancel";
            // Zero cancels and any other number answers.
            cancel = *st == 0;
        }
        // A card's answer is only its status.
        if (t != line.end() ? !t->is_string() : st == line.end())
            return "\"text\" must be a text";
        // An answer that has a status may leave the text out, so {"event": "answer", "status": 1}
        // is accepted. A text event always needs one.
        if (t != line.end())
            base.text = t->get<std::string>();
        add(event == "text" ? Kind::text : cancel ? Kind::cancel : Kind::answer, frame, 0, 0);
        return "";
    }
    if (event == "deeplink" || event == "notification") {
        const char* field = event == "deeplink" ? "link" : "identifier";
        auto t = line.find(field);
        if (t == line.end() || !t->is_string())
            return std::string("\"") + field + "\" must be a text";
        base.text = t->get<std::string>();
        add(event == "deeplink" ? Kind::deeplink : Kind::notification, frame, 0, 0);
        return "";
    }
    if (event == "surfaces_lost") {
        add(Kind::surfaces_lost, frame, 0, 0);
        return "";
    }
    return "unknown event \"" + event + "\"";
}

}  // namespace

InputScript::Parsed InputScript::parse(std::string_view text) {
    Parsed parsed;
    std::vector<ScriptEvent> events;
    std::size_t start = 0;
    int number = 0;
    // The comparison includes the end so that a last line without a line break is read too. A text
    // that ends in a line break gives one more empty line, which is skipped, and start then passes
    // the end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file.
        ++number;
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, which
        // the next line checks.
        json line = json::parse(raw, nullptr, false);
        std::string problem = line.is_discarded() ? "not valid JSON" : read_line_events(line, number, events);
        // Tested after the line's events are added. One line adds at most 602, from a drag of 600
        // frames, so the list cannot run far past the limit before it is caught.
        if (problem.empty() && events.size() > input_script_max_events)
            problem = "the script makes more than " + std::to_string(input_script_max_events) +
                      " events (a tap makes 2, a drag 2 and one a frame)";
        if (!problem.empty()) {
            parsed.error = "input script line " + std::to_string(number) + ": " + problem;
            return parsed;
        }
    }
    // The sort must be stable: events of the same frame keep the order they were made in. If a tap
    // at frame 5 is followed by a press line at frame 6, the tap's release still comes before that
    // press.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    // Reached only when every line was good, so a failed parse hands back no events.
    parsed.script.events_ = std::move(events);
    return parsed;
}

InputScript::Parsed InputScript::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Parsed parsed;
        parsed.error = "input script " + path + ": cannot be read";
        return parsed;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Parsed parsed = parse(text.str());
    if (!parsed.ok())
        parsed.error = path + ": " + parsed.error;
    return parsed;
}

void InputScript::inject(const ScriptEvent& e, Input& input) {
    switch (e.kind) {
        case Kind::press:
            input.press(e.x, e.y, e.pointer);
            break;
        case Kind::release:
            input.release(e.x, e.y, e.pointer);
            break;
        case Kind::move:
            input.move(e.x, e.y, e.pointer);
            break;
        case Kind::key_down:
            input.key_down(e.key);
            break;
        case Kind::key_up:
            input.key_up(e.key);
            break;
        case Kind::text:
            input.type(e.text);
            break;
        case Kind::wheel:
            input.scroll(e.key);
            break;
        case Kind::deeplink:
        case Kind::notification:
        case Kind::surfaces_lost:
            break;  // the platform's doing, played by the player
        case Kind::answer:
        case Kind::cancel:
            // The card is asked before the prompt, the same order Input uses for keys. It takes
            // only 1 or 0; the event's text matters to the prompt alone.
            if (input.card().is_open()) {
                input.card().choose(e.kind == Kind::answer ? 1 : 0);
            } else if (!input.prompt().is_open()) {
                // An answer with nothing to answer is reported and skipped, and the script plays
                // on.
                std::fprintf(stderr, "input script line %d: no card or text prompt is open on frame %lld\n", e.line,
                             static_cast<long long>(e.frame));
            } else if (e.kind == Kind::answer) {
                input.prompt().answer(e.text);
            } else {
                input.prompt().cancel();
            }
            break;
    }
}

InputScriptPlayer::InputScriptPlayer(Runtime& runtime, Input& input, InputScript script)
    : runtime_(runtime), input_(input), script_(std::move(script)) {
    // The hook keeps a pointer to this object, so the destructor has to remove it; otherwise the
    // runtime would call into a destroyed player.
    hook_ = runtime_.add_hook(FrameStage::frame_begin, [this] { run(); });
}

InputScriptPlayer::~InputScriptPlayer() {
    runtime_.remove_hook(hook_);
}

void InputScriptPlayer::run() {
    const auto& events = script_.events();
    // Compares with <= so that events whose frame has already passed are not lost: a player made
    // at frame 5 plays those of frames 2 and 5 together, in order, on its first run.
    while (next_ < events.size() && events[next_].frame <= runtime_.frame()) {
        // next_ moves on before the event is handled, so each event is played once.
        const ScriptEvent& e = events[next_++];
        if (e.kind == Kind::deeplink) {
            runtime_.broadcast_async(AsyncEvent{"deeplink", {{"type", "deeplink"}, {"data", e.text}}});
        } else if (e.kind == Kind::notification) {
            runtime_.broadcast_async(AsyncEvent{"notification_open", {{"identifier", e.text}}});
        } else if (e.kind == Kind::surfaces_lost) {
            // Without graphics, as in a run that draws nothing, the event has no effect.
            if (Graphics* graphics = Graphics::find())
                graphics->surfaces_lose_all();
        } else {
            InputScript::inject(e, input_);
        }
    }
}

}  // namespace tolvane::engine
