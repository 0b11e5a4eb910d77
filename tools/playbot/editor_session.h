// The player bot's editor mode (developer builds): plays a level editor session, JSON lines of steps
// that name controls and cells, never pixels, through real input.
//
// Each line is one step, {"step": KIND, ...}:
//   tap, press, hold   a target: "control": "Save" or "kind:caption" ("palette:Dot"), or "cell": [X, Y]
//                      (the editor's board, or the real board during test play); hold takes "frames"
//   release            lifts the finger pressed by "press"
//   drag               "cells": [[X, Y], ...] through every cell between each two in a line, or "from"
//                      and "to" targets over "frames" frames
//   wheel              "notches" (down is negative), over an optional target
//   answer, cancel     the open prompt: "text" as its answer, or cancelled
//   key                "key" by its name ("Escape", "Delete"), pressed and released
//   type               "text" into the typed-text buffer
//   wait               "frames"
//   probe              dumps the view as JSON to DIR/"name".json (DIR from --probe-out)
//   screenshot         "file", under DIR unless absolute
// A step's target is looked up through the probe on the frame the step begins; an unknown or hidden
// control fails the session with its frame, its name and the controls on the screen. Input steps let
// "settle" frames (3 unless given) pass before the next step. With DIR, the view each step ended on is
// dumped too, as DIR/step_NNN.json.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

class GameHost;

struct EditorSessionOptions {
    std::string session_path;
    std::string probe_out;
    bool trace = false;
};

struct EditorSessionResult {
    bool ok = false;
    std::string failure;
    int steps = 0;
    std::int64_t frames = 0;
};

// Runs the session on a host that has entered the editor (GameHost::start_level_editor).
EditorSessionResult playbot_editor_session(GameHost& host, const EditorSessionOptions& options);

}  // namespace tolvane
