/*
 * Plays a script, one JSON object per line, against the running game and reports how far it got.
 * run reads the lines, run_step looks at the screen and turns a line into a queue of timed inputs,
 * and frames steps the runtime while handing those inputs over. A step therefore returns only when
 * its frames have run, and the next one resolves its targets on the screen left behind. The first
 * failure ends the session, and its reason is kept together with a description of the view. Of the
 * input, only a finger put down by "press" is remembered from one step to another.
 */
#include "tools/playbot/editor_session.h"

#include <SDL_keyboard.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "app/game_host.h"
#include "engine/gfx/graphics.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "puzzle/puzzle_globals.h"
#include "tools/playbot/editor_probe.h"

namespace tolvane {
namespace {

using json = nlohmann::json;

// Frames run after a step's last input, so that the game can react before the next look. A step's
// "settle" overrides it; "wait", "probe" and "screenshot" do not use it.
constexpr std::int64_t default_settle = 3;

// One piece of input, injected before the frame of its offset from the step's start.
struct Timed {
    // Offsets must not decrease along a queue: frames tests only the front, so an early input
    // behind a late one would wait for it.
    std::int64_t offset = 0;
    std::function<void(engine::Input&)> act;
};

// A place in port pixels, the unit of the probe's rectangles.
struct Point {
    double x = 0, y = 0;
};

class Session {
  public:
    Session(GameHost& host, const EditorSessionOptions& options) : host_(host), options_(options) {}

    EditorSessionResult run();

  private:
    bool run_step(const json& step, int line);
    bool resolve(const json& target, const ProbeEditorView& look, Point* at, std::string* why) const;
    std::optional<Point> cell_point(const ProbeEditorView& look, int x, int y) const;
    bool frames(std::int64_t count, std::deque<Timed> input);
    bool fail(const std::string& why);
    std::filesystem::path out_path(const std::string& name) const;

    // Held by reference, so the host must outlive the session; the options are a copy.
    GameHost& host_;
    EditorSessionOptions options_;
    EditorSessionResult result_;
    // Where "press" put the finger down; empty when no press waits for its "release". "tap",
    // "hold" and "drag" let go by themselves and leave it alone.
    std::optional<Point> pressed_;
};

// An absolute name is used as it is, and so is a relative one when no output folder is set;
// otherwise the name is placed under that folder.
std::filesystem::path Session::out_path(const std::string& name) const {
    const std::filesystem::path path(name);
    if (path.is_absolute() || options_.probe_out.empty())
        return path;
    return std::filesystem::path(options_.probe_out) / path;
}

// Keeps the first reason and ignores later ones, so a caller may fail again on the way out. It
// returns false so that callers can write "return fail(...)". The look is taken afresh, showing
// the screen at the moment of failure and not at the step's start.
bool Session::fail(const std::string& why) {
    if (result_.failure.empty()) {
        const ProbeEditorView look = probe_look_editor();
        result_.failure = why + "\n" + probe_describe(look.view);
    }
    return false;
}

// Runs `count` frames, drawing each, injecting the timed input as its frames come.
bool Session::frames(std::int64_t count, std::deque<Timed> input) {
    engine::Runtime& rt = host_.runtime();
    const std::int64_t start = rt.frame();
    // Runs on until the count is reached and the queue is empty as well. A tap with a settle of 0
    // asks for 2 frames but has its release at offset 2, so a third frame runs to deliver it
    // instead of leaving the finger down.
    while (rt.frame() - start < count || !input.empty()) {
        // Everything due goes in before the frame is stepped, in queue order, so a move and a
        // press with the same offset are both seen by that frame.
        while (!input.empty() && input.front().offset <= rt.frame() - start) {
            input.front().act(host_.input());
            input.pop_front();
        }
        rt.set_draw_enabled(true);
        if (!rt.step_frame())
            return fail("the editor quit at frame " + std::to_string(rt.frame()));
    }
    // The runtime's own frame number, not the number of frames this call ran.
    result_.frames = rt.frame();
    return true;
}

std::optional<Point> Session::cell_point(const ProbeEditorView& look, int x, int y) const {
    // The test play's board is asked first because the editor's record can be filled at the same
    // time, and its cells would give places on the wrong grid.
    if (look.view.board.shown) {
        const ProbeRect r = probe_board_cell(x, y);
        return Point{r.centre_x(), r.centre_y()};
    }
    if (!look.editor.present || x < 0 || y < 0 || x >= look.editor.width || y >= look.editor.height)
        return std::nullopt;
    // The editor's cells stand 76 px apart from the board's top-left cell's centre.
    const double d = 76;
    // Half a cell is taken off to get from the centre to the corner. Cell [2, 1] starts 114 right
    // and 38 below the room position, so its centre lies 152 right and 76 below it, two cells and
    // one cell away.
    const ProbeRect r = probe_world_to_port(game_field_room_pos_x - d / 2 + d * x,
                                            game_field_room_pos_y - d / 2 + d * y, d, d);
    return Point{r.centre_x(), r.centre_y()};
}

// Finds the point a step aims at. "cell" is preferred when a target has both keys. The point is
// written only on success and the reason only on failure.
bool Session::resolve(const json& target, const ProbeEditorView& look, Point* at, std::string* why) const {
    if (auto c = target.find("cell"); c != target.end()) {
        if (!c->is_array() || c->size() != 2 || !(*c)[0].is_number_integer() ||
            !(*c)[1].is_number_integer()) {
            *why = "\"cell\" wants [X, Y]";
            return false;
        }
        const int x = (*c)[0].get<int>(), y = (*c)[1].get<int>();
        const auto p = cell_point(look, x, y);
        if (!p) {
            *why =
                "no cell [" + std::to_string(x) + ", " + std::to_string(y) + "] on the " + look.view.screen;
            return false;
        }
        *at = *p;
        return true;
    }
    auto c = target.find("control");
    if (c == target.end() || !c->is_string()) {
        *why = "the step names no \"control\" or \"cell\"";
        return false;
    }
    const std::string name = c->get<std::string>();
    // The whole name is compared with the controls' texts first, so a text that itself holds a
    // colon can still be named directly. The first match in the view's order wins.
    const ProbeControl* found = nullptr;
    for (const ProbeControl& control : look.view.controls)
        if (control.text == name) {
            found = &control;
            break;
        }
    if (!found) {
        // Only then is the name split at its first colon: "manager delete:intro" asks for kind
        // "manager delete" and text "intro". Later colons stay in the text.
        if (const auto colon = name.find(':'); colon != std::string::npos) {
            const std::string kind = name.substr(0, colon), text = name.substr(colon + 1);
            for (const ProbeControl& control : look.view.controls)
                if (control.kind == kind && control.text == text) {
                    found = &control;
                    break;
                }
        }
    }
    if (!found) {
        *why = "no control \"" + name + "\" shows at frame " + std::to_string(look.view.frame);
        return false;
    }
    *at = Point{found->rect.centre_x(), found->rect.centre_y()};
    return true;
}

// The cells a drag passes: each listed cell, and every cell between two that share a row or column.
std::vector<std::pair<int, int>> drag_cells(const json& cells) {
    std::vector<std::pair<int, int>> out;
    for (const json& c : cells) {
        const std::pair<int, int> next{c[0].get<int>(), c[1].get<int>()};
        // Two cells that share neither row nor column get nothing between them; the drag goes
        // straight from one to the other.
        if (!out.empty() && (out.back().first == next.first || out.back().second == next.second)) {
            const auto [x0, y0] = out.back();
            const int dx = next.first > x0 ? 1 : next.first < x0 ? -1 : 0;
            const int dy = next.second > y0 ? 1 : next.second < y0 ? -1 : 0;
            // Starts one past the last stored cell and stops before the next, which is added
            // below. From [0, 0] to [3, 0] it adds [1, 0] and [2, 0]. For a repeated cell the loop
            // does not run, and the cell is simply stored twice.
            for (int x = x0 + dx, y = y0 + dy; x != next.first || y != next.second; x += dx, y += dy)
                out.emplace_back(x, y);
        }
        out.push_back(next);
    }
    return out;
}

bool Session::run_step(const json& step, int line) {
    const std::string where = "session line " + std::to_string(line) + ": ";
    if (!step.is_object() || !step.contains("step") || !step["step"].is_string())
        return fail(where + "a step is an object with \"step\"");
    const std::string kind = step["step"].get<std::string>();
    // One look serves the whole step, so a control that appears only while the step runs can't be
    // its target; that takes a further step.
    const ProbeEditorView look = probe_look_editor();
    if (options_.trace)
        std::fprintf(stderr, "editor session: frame %lld, %s\n", static_cast<long long>(look.view.frame),
                     step.dump().c_str());
    const std::int64_t settle = step.value("settle", default_settle);
    // Resolves a target and records the failure itself, so callers only have to return false.
    auto target = [&](const json& t, Point* at) {
        std::string why;
        if (resolve(t, look, at, &why))
            return true;
        fail(where + kind + ": " + why);
        return false;
    };
    std::deque<Timed> input;
    if (kind == "tap" || kind == "press" || kind == "hold") {
        Point at;
        if (!target(step, &at))
            return false;
        // A tap lets go 2 frames after the press, a hold after "frames", 45 unless given. With the
        // default settle, a tap takes 5 frames and a default hold 48.
        const std::int64_t held = kind == "hold" ? step.value("frames", 45) : 2;
        // The move comes before the press in the same frame, so the pointer is already in place
        // when the button goes down.
        input.push_back({0, [at](engine::Input& in) { in.move(at.x, at.y); }});
        input.push_back({0, [at](engine::Input& in) { in.press(at.x, at.y); }});
        if (kind == "press") {
            pressed_ = at;
            return frames(1 + settle, std::move(input));
        }
        input.push_back({held, [at](engine::Input& in) { in.release(at.x, at.y); }});
        return frames(held + settle, std::move(input));
    }
    if (kind == "release") {
        // A release needs an earlier "press" step, and lets go where that press was made, even if
        // other steps have moved the pointer since.
        if (!pressed_)
            return fail(where + "release: nothing is pressed");
        const Point at = *pressed_;
        pressed_.reset();
        input.push_back({0, [at](engine::Input& in) { in.release(at.x, at.y); }});
        return frames(1 + settle, std::move(input));
    }
    if (kind == "drag") {
        std::vector<Point> points;
        if (auto cells = step.find("cells"); cells != step.end()) {
            if (!cells->is_array() || cells->empty())
                return fail(where + "drag: \"cells\" wants a list of [X, Y]");
            // Each passed cell is resolved like a written target, so one cell off the editor's
            // board fails the drag before any input is sent.
            for (const auto& [x, y] : drag_cells(*cells)) {
                Point at;
                if (!target(json{{"cell", {x, y}}}, &at))
                    return false;
                points.push_back(at);
            }
        } else {
            Point from, to;
            if (!step.contains("from") || !step.contains("to"))
                return fail(where + "drag wants \"cells\", or \"from\" and \"to\"");
            if (!target(step["from"], &from) || !target(step["to"], &to))
                return false;
            // At least 1, since n divides below. The n stretches need n + 1 points, and each
            // stretch takes two frames, so the default of 10 moves the finger for 20 frames.
            const int n = std::max(1, step.value("frames", 10));
            for (int i = 0; i <= n; ++i)
                points.push_back({from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
        }
        // The press stands alone in its frame, then the finger passes the middle of each stretch to the
        // next point, a frame each.
        const Point first = points.front();
        input.push_back({0, [first](engine::Input& in) { in.move(first.x, first.y); }});
        input.push_back({0, [first](engine::Input& in) { in.press(first.x, first.y); }});
        // Counts the frame of the last move. Three points give moves at offsets 1 to 4 and the
        // release at 6; a single point gives no move and a release at 2, the same as a tap.
        std::int64_t at = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point a = points[i - 1], b = points[i];
            const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            input.push_back({++at, [mid](engine::Input& in) { in.move(mid.x, mid.y); }});
            input.push_back({++at, [b](engine::Input& in) { in.move(b.x, b.y); }});
        }
        const Point last = points.back();
        input.push_back({at + 2, [last](engine::Input& in) { in.release(last.x, last.y); }});
        return frames(at + 2 + settle, std::move(input));
    }
    if (kind == "wheel") {
        if (!step.contains("notches") || !step["notches"].is_number_integer())
            return fail(where + "wheel wants \"notches\"");
        const int notches = step["notches"].get<int>();
        // The target is optional: without one the wheel turns wherever the pointer was left.
        if (step.contains("control") || step.contains("cell")) {
            Point at;
            if (!target(step, &at))
                return false;
            input.push_back({0, [at](engine::Input& in) { in.move(at.x, at.y); }});
        }
        input.push_back({0, [notches](engine::Input& in) { in.scroll(notches); }});
        return frames(1 + settle, std::move(input));
    }
    if (kind == "answer" || kind == "cancel") {
        // Tested on the look from the step's start, so the prompt must have been opened by an
        // earlier step.
        if (!look.prompt.open)
            return fail(where + kind + ": no prompt is open at frame " + std::to_string(look.view.frame));
        if (kind == "answer" && (!step.contains("text") || !step["text"].is_string()))
            return fail(where + "answer wants \"text\"");
        const std::string text = kind == "answer" ? step["text"].get<std::string>() : "";
        const bool cancel = kind == "cancel";
        input.push_back({0, [text, cancel](engine::Input& in) {
                             if (cancel)
                                 in.prompt().cancel();
                             else
                                 in.prompt().answer(text);
                         }});
        return frames(1 + settle, std::move(input));
    }
    if (kind == "key") {
        const int key = SDL_GetKeyFromName(step.value("key", std::string()).c_str());
        // SDL gives the same unknown code for a missing name as for a misspelt one, so both end
        // here.
        if (key == SDLK_UNKNOWN)
            return fail(where + "key: unknown key \"" + step.value("key", std::string()) + "\"");
        input.push_back({0, [key](engine::Input& in) { in.key_down(key); }});
        // The key goes up one frame after it went down, so one full frame sees it held.
        input.push_back({1, [key](engine::Input& in) { in.key_up(key); }});
        return frames(1 + settle, std::move(input));
    }
    if (kind == "type") {
        const std::string text = step.value("text", std::string());
        input.push_back({0, [text](engine::Input& in) { in.type(text); }});
        return frames(1 + settle, std::move(input));
    }
    if (kind == "wait")
        return frames(step.value("frames", 1), {});
    if (kind == "probe") {
        // The look written is the one from the step's start, and no frame is run. Without a name
        // the frame number is used: "probe_120.json" at frame 120.
        const std::string name = step.value("name", "probe_" + std::to_string(look.view.frame));
        std::ofstream out(out_path(name + ".json"));
        out << probe_editor_json(look).dump(1) << "\n";
        if (!out)
            return fail(where + "probe: cannot write " + out_path(name + ".json").string());
        return true;
    }
    if (kind == "screenshot") {
        // There are no graphics to save from when the host runs without a window; that and a
        // missing "file" share one message.
        engine::Graphics* gfx = host_.graphics();
        if (!gfx || !step.contains("file") || !step["file"].is_string())
            return fail(where + "screenshot wants \"file\" and a window");
        // The frame just drawn is the one kept.
        if (!gfx->screenshot_save(out_path(step["file"].get<std::string>()).string()))
            return fail(where + "screenshot: cannot write " + step["file"].get<std::string>());
        return true;
    }
    return fail(where + "unknown step \"" + kind + "\"");
}

EditorSessionResult Session::run() {
    std::ifstream in(options_.session_path);
    if (!in) {
        fail("cannot read the session " + options_.session_path);
        return result_;
    }
    // The editor's first frames: its room entered and its widgets placed.
    if (!frames(2, {}))
        return result_;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Blank lines count here but not as steps, so the number in a message matches the line in
        // the session file.
        ++line;
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // With exceptions turned off, bad text comes back as a discarded value, which becomes an
        // ordinary failure below.
        const json step = json::parse(text, nullptr, false);
        if (step.is_discarded()) {
            fail("session line " + std::to_string(line) + ": not JSON");
            return result_;
        }
        if (!run_step(step, line))
            return result_;
        // Raised before the dump is named, so the first is "step_001.json". A failed step is
        // neither counted nor dumped.
        ++result_.steps;
        // Every step leaves the view it ended on beside the named dumps.
        if (!options_.probe_out.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "step_%03d.json", result_.steps);
            // Looks again after the step has settled, while a "probe" step writes what was there
            // when it began.
            std::ofstream(out_path(name)) << probe_editor_json(probe_look_editor()).dump(1) << "\n";
        }
    }
    // Reached only when every line has been played.
    result_.ok = true;
    result_.frames = host_.runtime().frame();
    return result_;
}

}  // namespace

// Each call gets its own Session, so neither a held press nor an earlier failure carries over from
// one script to the next.
EditorSessionResult playbot_editor_session(GameHost& host, const EditorSessionOptions& options) {
    Session session(host, options);
    return session.run();
}

}  // namespace tolvane
