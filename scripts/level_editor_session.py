#!/usr/bin/env python3
"""A developer's session in the level editor, headless, through the real screens.

    scripts/level_editor_session.py --run BUILD/app/tolvane-run --out DIR [--write-fixture]

From an empty save folder DIR/S-*: the game runs first so that it has files of its own; then the editor
paints a red row, sets Red's goal 6 and three turns, saves "edit_a", looks at the save manager, filters
it, loads edit_a, plays it on the real board to a win (in colour), again in grey and back, from the
conditions panel and back, then a level of goal 50 and one turn to its loss and "Yes"; it saves that
board as "1.1". A second run exports a 10 x 10 board of dots on iceblocks, imports the shipped 1.1,
deletes edit_a by a held press, is refused deleting a shipped level and loading a broken file. Then the
game plays the edited 1.1 from the editor's area. Screenshots go to DIR; the checks print one line each
and the exit status says whether all held.

Positions are the port's pixels of the desktop window (420 x 750).
"""
import argparse
import hashlib
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "level_editor"
CLOCK = "2026-05-01 10:00:00"

# The editor's main view, a 6 x 6 board.
TEST, CONDITIONS, SAVE, LOAD = (192, 78), (252, 78), (340, 78), (390, 78)
IMPORT, GRAY = (200, 103), (254, 128)
DOT = (24, 155)
RED_GOAL, MAX_TURNS, PANEL_TEST, PANEL_BACK = (273, 112), (297, 84), (340, 55), (391, 55)
# The manager: its Back and the first entry's three buttons.
M_BACK, M_LOAD, M_DELETE, M_EXPORT = (29, 45), (375, 97), (383, 126), (383, 155)
# The real board's bottom row of a 6 x 6 level, where the painted row has fallen.
ROW_FROM, ROW_TO = (85, 499), (335, 499)
WIN_OK, LOSS_YES = (210, 423), (291, 435)


class Script:
    def __init__(self):
        self.events = []

    def tap(self, frame, at):
        self.events.append({"frame": frame, "event": "tap", "x": at[0], "y": at[1]})

    def answer(self, frame, text):
        self.events.append({"frame": frame, "event": "answer", "text": text})

    def cancel(self, frame):
        self.events.append({"frame": frame, "event": "answer", "status": 0, "text": ""})

    def key(self, frame, name):
        self.events.append({"frame": frame, "event": "key", "key": name})

    def type(self, frame, text):
        self.events.append({"frame": frame, "event": "text", "text": text})

    def hold(self, frame, at, frames):
        self.events.append({"frame": frame, "event": "press", "x": at[0], "y": at[1]})
        self.events.append({"frame": frame + frames, "event": "release", "x": at[0], "y": at[1]})

    def drag(self, frame, a, b, frames):
        self.events.append({"frame": frame, "event": "drag", "from": list(a), "to": list(b), "frames": frames})

    def text(self):
        return "".join(json.dumps(e, separators=(", ", ": ")) + "\n" for e in sorted(self.events, key=lambda e: e["frame"]))


def compact(level):
    return json.dumps(level, separators=(",", ":"), sort_keys=True)


def shipped(name):
    return (ROOT / "data" / "levels" / f"sentence_{name}.save").read_text()


def first_run():
    s = Script()
    # 1. Paint and save.
    s.tap(15, DOT)
    for i in range(6):
        s.tap(20 + 4 * i, (85 + 50 * i, 500))
    s.tap(50, CONDITIONS)
    s.tap(60, RED_GOAL)
    s.answer(65, "6")
    s.tap(75, MAX_TURNS)
    s.answer(80, "3")
    s.tap(90, PANEL_BACK)
    s.tap(100, SAVE)
    s.answer(105, "edit_a")
    # 4. The manager, filtered, and Load.
    s.tap(170, LOAD)
    s.type(190, "edit")
    s.tap(205, M_LOAD)
    # 5. Test to a win, then in grey and back by the back key.
    s.tap(225, TEST)
    s.drag(330, ROW_FROM, ROW_TO, 30)
    s.tap(560, WIN_OK)
    s.tap(720, GRAY)
    s.tap(730, TEST)
    s.key(810, "Escape")
    # 6. From the conditions panel, and back.
    s.tap(830, CONDITIONS)
    s.tap(840, PANEL_TEST)
    s.key(900, "Escape")
    s.tap(920, PANEL_BACK)
    s.tap(930, GRAY)
    # 7. Goal 50 in one turn: a chain, the loss, "Yes" for nine coins, and back.
    level = json.loads(shipped_edit_a())
    level["goals"]["r"] = 50
    level["goals"]["max_turns"] = 1
    s.tap(940, IMPORT)
    s.answer(945, compact(level))
    s.tap(955, TEST)
    s.drag(1040, ROW_FROM, ROW_TO, 30)
    s.tap(1260, LOSS_YES)
    s.key(1400, "Escape")
    # 9. That board saved as 1.1, for the game to play.
    s.tap(1420, SAVE)
    s.answer(1425, "1.1")
    shots = {110: "1_saved", 185: "4_manager", 200: "4_filtered", 215: "4_loaded", 310: "5_test",
             700: "5_back", 800: "5_test_gray", 815: "5_back_key", 905: "6_conditions", 1250: "7_loss",
             1300: "7_yes", 1435: "9_saved"}
    return s, 1440, shots


def big_level():
    level = json.loads(shipped("1.1"))
    level["level_w"] = level["level_h"] = 10
    level["level"] = [compact({"o": {"c": "r", "t": 1}, "s": {"4": {"h": 2, "t": 4}}})] * 100
    return compact(level)


def second_run():
    s = Script()
    # 8. A large level: imported, saved, exported from the manager whole; then the shipped 1.1 imported.
    s.tap(15, IMPORT)
    s.answer(20, big_level())
    s.tap(30, SAVE)
    s.answer(35, "big")
    s.tap(50, LOAD)
    s.key(60, "Delete")
    s.type(65, "big")
    s.tap(80, M_EXPORT)
    s.cancel(100)
    s.tap(110, M_BACK)
    s.tap(130, IMPORT)
    s.answer(135, shipped("1.1"))
    # 10. Delete: a tap, then a hold of 45 frames and 90 more on edit_a; a shipped level refused.
    s.tap(150, LOAD)
    s.key(160, "Delete")
    s.type(165, "edit")
    s.tap(175, M_DELETE)
    s.hold(190, M_DELETE, 136)
    s.key(340, "Delete")
    s.type(345, "1.2")
    s.hold(360, M_DELETE, 50)
    # 11. A broken file is listed unreadable and Load refuses it.
    s.key(430, "Delete")
    s.type(435, "br")
    s.tap(450, M_LOAD)
    shots = {90: "8_export", 145: "8_imported", 180: "10_tap", 330: "10_deleted", 415: "10_shipped",
             460: "11_broken"}
    return s, 470, shots


_edit_a = None


def shipped_edit_a():
    return _edit_a


def run(tool, save, out, script, frames, shots, name, extra=()):
    path = out / f"{name}.jsonl"
    path.write_text(script.text())
    command = [tool, "--save", str(save), "--clock", CLOCK, "--seed", "7", "--frames", str(frames), *extra]
    if script.events:
        command += ["--input", str(path)]
    for frame, shot in shots.items():
        command += ["--screenshot", f"{frame}:{out / (shot + '.png')}"]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    (out / f"{name}.log").write_text(result.stderr)
    if result.returncode != 0:
        sys.exit(f"{name}: tolvane-run failed ({result.returncode}), see {out / (name + '.log')}")


def game_files(save):
    listing = {}
    for path in sorted(save.rglob("*")):
        if path.is_file() and "level_editor" not in path.relative_to(save).parts:
            listing[str(path.relative_to(save))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return listing


def main():
    global _edit_a
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True, help="tolvane-run of a developer build")
    parser.add_argument("--out", required=True)
    parser.add_argument("--write-fixture", action="store_true",
                        help="also write the session's input scripts into tests/fixtures/level_editor/")
    args = parser.parse_args()
    out = pathlib.Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    # A new, empty save folder for every session.
    save = pathlib.Path(tempfile.mkdtemp(prefix="S-", dir=out))
    golden = (FIXTURES / "session_edit_a.save").read_text()
    _edit_a = golden

    # The game's own files first, to be compared after the editor's session.
    # The disclaimer passed by a tap, the story begun.
    disclaimer = Script()
    for frame in (100, 300, 500):
        disclaimer.tap(frame, (200, 400))
    run(args.run, save, out, disclaimer, 700, {}, "game_before")
    before = game_files(save)
    (save / "level_editor" / "levels").mkdir(parents=True)
    (save / "level_editor" / "levels" / "sentence_broken.save").write_text("{")

    checks = []

    def check(what, ok):
        checks.append(ok)
        print(("ok   " if ok else "FAIL ") + what)

    first, frames, shots = first_run()
    run(args.run, save, out, first, frames, shots, "session_1", ["--level-editor"])
    levels = save / "level_editor" / "levels"
    saved = (levels / "sentence_edit_a.save").read_text() if (levels / "sentence_edit_a.save").exists() else ""
    check("levels/sentence_edit_a.save equals its golden", saved == golden)
    player = (save / "level_editor" / "player").read_text() if (save / "level_editor" / "player").exists() else ""
    check("level_editor/player holds 991 coins", '"player_coins":991' in player.replace(" ", ""))
    check("the edited 1.1 is in the editor's area", (levels / "sentence_1.1.save").exists())

    second, frames, shots = second_run()
    run(args.run, save, out, second, frames, shots, "session_2", ["--level-editor"])
    big = (levels / "sentence_big.save").read_text() if (levels / "sentence_big.save").exists() else ""
    check("the large level saved whole (%d bytes)" % len(big),
          json.loads(big or "{}").get("level") == json.loads(big_level())["level"])
    check("edit_a deleted by the held press", not (levels / "sentence_edit_a.save").exists())
    check("big, 1.1 and broken kept", all((levels / f"sentence_{n}.save").exists() for n in ("big", "1.1", "broken")))

    # 9. The game plays the edited 1.1: the save area's file wins over the data folder's.
    run(args.run, save / "level_editor", out, disclaimer, 700, {}, "game_start")
    play = Script()
    play.events = list(disclaimer.events)
    play.tap(800, (210, 545))  # the goals pop-up's Start
    run(args.run, save / "level_editor", out, play, 1200, {780: "9_game_goals", 1190: "9_game"}, "game_level",
        ["--level", "1.1"])
    after = game_files(save)
    check("every file of S outside level_editor/ byte-equal (%d files)" % len(before), before == after and before)

    if args.write_fixture:
        (FIXTURES / "session.jsonl").write_text(first.text())
        (FIXTURES / "session_2.jsonl").write_text(second.text())
    print(f"screenshots in {out}")
    return 0 if all(checks) else 1


if __name__ == "__main__":
    sys.exit(main())
