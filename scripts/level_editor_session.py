#!/usr/bin/env python3
"""A developer's session in the level editor, headless, through the real screens.

    scripts/level_editor_session.py --run BUILD/app/tolvane-run --bot BUILD/tools/playbot/tolvane-playbot
                                    --out DIR [--write-fixture]

From an empty save folder DIR/S-*: the game runs first so that it has files of its own; then the player
bot's editor mode plays two sessions, steps that name the editor's controls and cells, and dumps the
probe's view after the steps that matter. The first paints a red row, sets Red's goal 6 and three turns,
saves "edit_a", resizes the board through its prompts and back, clears it by a held press and repaints
it, looks at the save manager, filters it, loads edit_a, plays it on the real board to a win (in
colour), again in grey and back, from the conditions panel and back, then a level of goal 50 and one
turn to its loss and "Yes"; it saves that board as "1.1". The second exports a 10 x 10 board of dots on
iceblocks, imports the shipped 1.1, deletes edit_a by a held press, is refused deleting a shipped level
and loading a broken file, and is refused an Import and a Save name that are no good. Then the game plays
the edited 1.1 from the editor's area, and scripts/level_editor_every_kind.py plays its third session.
The sessions' screenshots and probe dumps go to DIR/session_1 and
DIR/session_2, the game's screenshots to DIR; the checks print one line each and the exit status says
whether all held.
"""
import argparse
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "level_editor"
CLOCK = "2026-05-01 10:00:00"
# tolvane-run's port pixels of the game's screens (420 x 750): the disclaimer and the goals pop-up.
DISCLAIMER, GOALS_START = (200, 400), (210, 545)
RED = '{"o":{"c":"r","t":1}}'


class Session:
    """The bot's steps, one JSON line each."""

    def __init__(self):
        self.steps = []

    def add(self, step, **fields):
        self.steps.append({"step": step, **fields})

    def tap(self, control=None, cell=None, **more):
        self.add("tap", **({"control": control} if control else {"cell": list(cell)}), **more)

    def hold(self, control, frames):
        self.add("hold", control=control, frames=frames)

    def answer(self, text):
        self.add("answer", text=text)

    def cancel(self):
        self.add("cancel")

    def key(self, name):
        self.add("key", key=name)

    def type(self, text):
        self.add("type", text=text)

    def wait(self, frames):
        self.add("wait", frames=frames)

    def drag_row(self, y, width=6):
        self.add("drag", cells=[[0, y], [width - 1, y]])

    def probe(self, name):
        self.add("probe", name=name)

    def shot(self, name):
        self.add("screenshot", file=name + ".png")

    def look(self, name):
        self.probe(name)
        self.shot(name)

    def text(self):
        return "".join(json.dumps(e, ensure_ascii=False, separators=(", ", ": ")) + "\n" for e in self.steps)


class Script:
    """tolvane-run's input script for the game's own runs."""

    def __init__(self):
        self.events = []

    def tap(self, frame, at):
        self.events.append({"frame": frame, "event": "tap", "x": at[0], "y": at[1]})

    def text(self):
        return "".join(json.dumps(e, separators=(", ", ": ")) + "\n" for e in sorted(self.events, key=lambda e: e["frame"]))


def compact(level):
    return json.dumps(level, separators=(",", ":"), sort_keys=True)


def shipped(name):
    return (ROOT / "data" / "levels" / f"sentence_{name}.save").read_text()


def first_run(edit_a):
    s = Session()
    # 1. Paint and save.
    s.tap("palette:Dot")
    s.drag_row(2)
    s.tap("Conditions")
    s.tap("Red Goal")
    s.answer("6")
    s.tap("Max Turns")
    s.answer("3")
    s.tap("Back")
    s.tap("Save")
    s.answer("edit_a")
    s.look("1_saved")
    # 2. Resize: 8 x 7, 10 x 4 (12 clamped), 5 and a cancelled height, then a cancelled width and 3,
    # a refused "abc", and back to 6 x 6.
    s.tap("Resize")
    s.answer("8")
    s.answer("7")
    s.look("2_8x7")
    s.tap("Resize")
    s.answer("12")
    s.answer("4")
    s.probe("2_10x4")
    s.tap("Resize")
    s.answer("5")
    s.cancel()
    s.probe("2_held")
    s.tap("Resize")
    s.cancel()
    s.answer("3")
    s.probe("2_5x3")
    s.tap("Resize")
    s.answer("abc")
    s.look("2_abc")
    s.answer("6")
    s.answer("6")
    s.probe("2_6x6")
    s.drag_row(2)
    # 3. Clear Level: a tap does nothing, a held press clears; the row painted again.
    s.tap("Clear Level")
    s.probe("3_tap")
    s.hold("Clear Level", 50)
    s.look("3_cleared")
    s.drag_row(2)
    s.probe("3_repainted")
    # 4. The manager, filtered, and Load.
    s.tap("Load")
    s.wait(10)
    s.look("4_manager")
    s.type("edit")
    s.look("4_filtered")
    s.tap("manager load:edit_a")
    s.look("4_loaded")
    # 5. Test to a win, then in grey and back by the back key.
    s.tap("Test")
    s.wait(80)
    s.look("5_test")
    s.add("drag", cells=[[0, 5], [5, 5]])
    s.wait(200)
    s.look("5_win")
    s.tap("pop-up button:ОК")
    s.wait(120)
    s.look("5_back")
    s.tap("Gray")
    s.tap("Test")
    s.wait(80)
    s.look("5_test_gray")
    s.key("Escape")
    s.wait(10)
    s.look("5_back_key")
    # 6. From the conditions panel, and back.
    s.tap("Conditions")
    s.tap("Test")
    s.wait(60)
    s.key("Escape")
    s.wait(10)
    s.look("6_conditions")
    s.tap("Back")
    s.tap("Gray")
    # 7. Goal 50 in one turn: a chain, the loss, "Yes" for nine coins, and back.
    level = json.loads(edit_a)
    level["goals"]["r"] = 50
    level["goals"]["max_turns"] = 1
    s.tap("Import")
    s.answer(compact(level))
    s.tap("Test")
    s.wait(80)
    s.add("drag", cells=[[0, 5], [5, 5]])
    s.wait(200)
    s.look("7_loss")
    s.tap("pop-up button:Да")
    s.wait(40)
    s.look("7_yes")
    s.key("Escape")
    s.wait(10)
    s.probe("7_back")
    # 9. That board saved as 1.1, for the game to play.
    s.tap("Save")
    s.answer("1.1")
    s.look("9_saved")
    return s


def big_level():
    level = json.loads(shipped("1.1"))
    level["level_w"] = level["level_h"] = 10
    level["level"] = [compact({"o": {"c": "r", "t": 1}, "s": {"4": {"h": 2, "t": 4}}})] * 100
    return compact(level)


def second_run():
    s = Session()
    # 8. A large level: imported, saved, exported from the manager whole; then the shipped 1.1 imported.
    s.tap("Import")
    s.answer(big_level())
    s.tap("Save")
    s.answer("big")
    s.tap("Load")
    s.key("Delete")
    s.type("big")
    s.tap("manager export:big")
    s.look("8_export")
    s.cancel()
    s.tap("Back")
    s.tap("Import")
    s.answer(shipped("1.1"))
    s.tap("Conditions")
    s.look("8_imported")
    s.tap("Back")
    # 10. Delete: a tap, then a hold of 45 frames and 90 more on edit_a; a shipped level refused.
    s.tap("Load")
    s.key("Delete")
    s.type("edit")
    s.probe("10_before")
    s.tap("manager delete:edit_a")
    s.look("10_tap")
    s.hold("manager delete:edit_a", 136)
    s.key("Delete")
    s.look("10_deleted")
    s.type("1.2")
    s.hold("manager delete:1.2", 50)
    s.look("10_shipped")
    # 11. A broken file is listed unreadable and Load refuses it; an Import that is no level and a Save
    # name leaving the folder are refused, the board and the files as they were.
    s.key("Delete")
    s.type("br")
    s.tap("manager load:broken")
    s.look("11_broken")
    s.tap("Back")
    s.probe("11_before")
    s.tap("Import")
    s.answer("hello")
    s.look("11_import")
    s.tap("Save")
    s.answer("../x")
    s.look("11_save")
    # A goal field that is no number: Test from the panel and Save both refuse, naming the field.
    s.tap("Conditions")
    s.tap("Red Goal")
    s.answer("abc")
    s.tap("Test")
    s.look("11_goal_test")
    s.tap("Back")
    s.tap("Save")
    s.answer("goal_abc")
    s.look("11_goal_save")
    return s


def run(tool, save, out, script, frames, shots, name, extra=()):
    path = out / f"{name}.jsonl"
    path.write_text(script.text())
    command = [tool, "--save", str(save), "--clock", CLOCK, "--seed", "7", "--frames", str(frames), *extra]
    if script.events:
        command += ["--input", str(path)]
    for frame, shot in shots.items():
        command += ["--screenshot", f"{frame}:{out / (shot + '.png')}"]
    result = subprocess.run(command, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    (out / f"{name}.log").write_text(result.stderr)
    if result.returncode != 0:
        sys.exit(f"{name}: tolvane-run failed ({result.returncode}), see {out / (name + '.log')}")


def play(bot, save, out, session, name):
    path = out / f"{name}.jsonl"
    path.write_text(session.text())
    command = [bot, "--level-editor", "--save", str(save), "--clock", CLOCK, "--seed", "7",
               "--session", str(path), "--probe-out", str(out / name)]
    result = subprocess.run(command, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    (out / f"{name}.log").write_text(result.stdout + result.stderr)
    if result.returncode != 0:
        sys.exit(f"{name}: the bot's session failed ({result.returncode}), see {out / (name + '.log')}")


ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

# The conditions panel's rows as the probe names their widgets, by the level file's key: the switch's
# label and whether the row has a goal field and the pile and percent fields.
CONDITION_ROWS = [("r", "Red", True, False), ("g", "Green", True, False), ("b", "Blue", True, False),
                  ("y", "Yellow", True, False), ("p", "Purple", True, False),
                  ("rnd_per_turn", "Change Color Dots", False, True), ("9", "Goal Dots", True, True),
                  ("14", "Stone", True, True), ("12", "Fire", False, True), ("18", "Black Fire", False, True),
                  ("29", "Bug", False, True), ("6", "Bomb", False, True), ("31", "Key", False, True)]
GOAL_FIELDS = [("max_turns", "Max Turns"), ("4", "Broken Iceblocks"), ("19", "Broken Charge Bomb"),
               ("26", "Broken Flask Dots"), ("22", "Broken Pacman"), ("28", "Bin Letter"), ("8", "Broken Links"),
               ("30", "Broken Locks")]


def number(value):
    return str(int(value)) if float(value).is_integer() else str(value)


def panel_of(level):
    """The conditions panel a level's text gives: pile from "pile", then "chance", then 0; the
    percentage from "additional" or 10; a goal from "goals" or 0."""
    panel = {}
    for key, label, goal, pile in CONDITION_ROWS:
        panel[label] = "1" if level["enable"].get(key, 0) else "0"
        if goal:
            panel[label + " Goal"] = number(level["goals"].get(key, 0))
        if pile:
            heap = level["pile"].get(key, level["chance"].get(key, 0))
            panel[label + " Pile"] = number(heap)
            panel[label + " % turn"] = number(level.get("additional", {}).get(key, 10))
    for key, label in GOAL_FIELDS:
        panel[label] = number(level["goals"].get(key, 0))
    return panel


def cells_of(level):
    """The level's cells row by row, as the probe gives them (the file holds them column by column)."""
    w, h = level["level_w"], level["level_h"]
    return [[level["level"][x * h + y] for x in range(w)] for y in range(h)]


def load(out, name):
    """A named probe dump of either session."""
    for session in ("session_1", "session_2"):
        if (out / session / f"{name}.json").exists():
            return json.loads((out / session / f"{name}.json").read_text())
    sys.exit(f"no probe dump {name}.json in {out}")


def game_files(save):
    listing = {}
    for path in sorted(save.rglob("*")):
        if path.is_file() and "level_editor" not in path.relative_to(save).parts:
            listing[str(path.relative_to(save))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return listing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True, help="tolvane-run of a developer build")
    parser.add_argument("--bot", required=True, help="tolvane-playbot of the same build")
    parser.add_argument("--out", required=True)
    parser.add_argument("--write-fixture", action="store_true",
                        help="also write the session's steps into tests/fixtures/level_editor/")
    args = parser.parse_args()
    out = pathlib.Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    for session in ("session_1", "session_2"):
        shutil.rmtree(out / session, ignore_errors=True)
    # A new, empty save folder for every session.
    save = pathlib.Path(tempfile.mkdtemp(prefix="S-", dir=out))
    golden = (FIXTURES / "session_edit_a.save").read_text()

    # The game's own files first, to be compared after the editor's session.
    # The disclaimer passed by a tap, the story begun.
    disclaimer = Script()
    for frame in (100, 300, 500):
        disclaimer.tap(frame, DISCLAIMER)
    run(args.run, save, out, disclaimer, 700, {}, "game_before")
    before = game_files(save)
    (save / "level_editor" / "levels").mkdir(parents=True)
    (save / "level_editor" / "levels" / "sentence_broken.save").write_text("{")

    checks = []

    def check(what, ok):
        checks.append(bool(ok))
        print(("ok   " if ok else "FAIL ") + what)

    first = first_run(golden)
    play(args.bot, save, out, first, "session_1")
    levels = save / "level_editor" / "levels"
    saved = (levels / "sentence_edit_a.save").read_text() if (levels / "sentence_edit_a.save").exists() else ""
    check("levels/sentence_edit_a.save equals its golden", saved == golden)
    e = load(out, "1_saved")["editor"]
    check("the title reads edit_a with no save time", (e["level_name"], e["level_save_time"]) == ("edit_a", ""))
    painted = cells_of(json.loads(golden))

    def size(name):
        e = load(out, name)["editor"]
        return e["width"], e["height"]

    def top_left(name):
        cells = load(out, name)["editor"]["cells"]
        w, h = len(cells[0]), len(cells)
        return all(cells[y][x] == (painted[y][x] if y < 6 and x < 6 else "{}") for y in range(h) for x in range(w))

    check("Resize 8, 7 gives 8 x 7 keeping the top-left cells", size("2_8x7") == (8, 7) and top_left("2_8x7"))
    check("Resize 12, 4 gives 10 x 4", size("2_10x4") == (10, 4) and top_left("2_10x4"))
    check("Resize 5 and a cancelled height changes nothing", size("2_held") == (10, 4))
    check("then a cancelled width and 3 give 5 x 3", size("2_5x3") == (5, 3) and top_left("2_5x3"))
    p = load(out, "2_abc")["prompt"]
    check("\"abc\" keeps the number prompt open with its note (%s)" % p["note"],
          p["open"] and p["number"] and p["caption"] == "Width" and p["note"])
    check("back to 6 x 6", size("2_6x6") == (6, 6))
    check("a tap on Clear Level changes nothing", load(out, "3_tap")["editor"]["cells"] == painted)
    check("a held Clear Level empties the board",
          all(c == "{}" for row in load(out, "3_cleared")["editor"]["cells"] for c in row))
    check("the row painted again", load(out, "3_repainted")["editor"]["cells"] == painted)
    m = load(out, "4_manager")["manager"]
    names = [x["filename"] for x in m["entries"]]
    shipped_names = sorted(p.name[len("sentence_"):-len(".save")] for p in (ROOT / "data" / "levels").glob("sentence_*.save"))
    check("the manager lists the %d shipped levels, edit_a and the broken file" % len(shipped_names),
          sorted(names) == sorted(shipped_names + ["edit_a", "broken"]) and m["previews_left"] == 0)
    summary = next((x["summary"] for x in m["entries"] if x["filename"] == "edit_a"), "")
    check("edit_a reads Red : 6 and Max turns: 3", "Red : 6" in summary and "Max turns: 3" in summary)
    m = load(out, "4_filtered")["manager"]
    check("typed \"edit\" lists edit_a alone", [x["filename"] for x in m["entries"] if x["listed"]] == ["edit_a"])
    e = load(out, "4_loaded")
    check("Load gives the saved board under edit_a and its save time",
          e["screen"] == "editor" and e["editor"]["cells"] == painted and
          (e["editor"]["level_name"], e["editor"]["level_save_time"]) == ("edit_a", "01.05.2026 (10:00)"))
    t = load(out, "5_test")
    check("Test plays on the real board", t["screen"] == "board" and t["board"]["takes_move"])
    check("the chain meets the goal", load(out, "5_win")["board"]["won"])
    e = load(out, "5_back")
    check("the win's OK returns to the editor with the board as it was and the offsets 0",
          e["screen"] == "editor" and e["editor"]["test_result"] == 0 and e["editor"]["cells"] == painted and
          e["editor"]["scroll"] == 0 and e["editor"]["condition_scroll"] == 0)
    check("the back key leaves the grey test at once", load(out, "5_back_key")["editor"]["test_result"] == 2)
    e = load(out, "6_conditions")
    check("a test from the conditions panel comes back to it", e["screen"] == "editor" and
          e["editor"]["test_result"] == 2 and e["editor"]["panels"]["conditions"])
    check("goal 50 in one turn is lost", load(out, "7_loss")["board"]["lost"])
    check("\"Yes\" plays on", load(out, "7_yes")["screen"] == "board")
    player = (save / "level_editor" / "player").read_text() if (save / "level_editor" / "player").exists() else ""
    check("level_editor/player holds 991 coins", '"player_coins":991' in player.replace(" ", ""))
    check("the edited 1.1 is in the editor's area", (levels / "sentence_1.1.save").exists())

    second = second_run()
    play(args.bot, save, out, second, "session_2")
    big = (levels / "sentence_big.save").read_text() if (levels / "sentence_big.save").exists() else ""
    check("the large level saved whole (%d bytes)" % len(big),
          json.loads(big or "{}").get("level") == json.loads(big_level())["level"])
    p = load(out, "8_export")["prompt"]
    check("Export's prompt holds the file byte for byte (%d bytes)" % len(p["text"].encode()),
          p["open"] and p["caption"] == "Copy this string" and p["text"] == big)
    one = json.loads(shipped("1.1"))
    e = load(out, "8_imported")["editor"]
    panel = {k: v for k, v in e["conditions"].items()}
    expected = panel_of(one)
    wrong = {k: (panel.get(k), v) for k, v in expected.items() if panel.get(k) != v}
    check("Import of the shipped 1.1 gives its board, switches, piles, goals and percentages" +
          (" (differ: %s)" % wrong if wrong else ""),
          e["cells"] == cells_of(one) and not wrong and e["level_name"] == "Imported Level")
    m = load(out, "10_before")["manager"]
    check("a tap on Delete deletes nothing", [x["filename"] for x in load(out, "10_tap")["manager"]["entries"]] ==
          [x["filename"] for x in m["entries"]])
    after_delete = [x["filename"] for x in load(out, "10_deleted")["manager"]["entries"]]
    check("the held Delete removed edit_a's file and entry and nothing else",
          not (levels / "sentence_edit_a.save").exists() and
          after_delete == [x["filename"] for x in m["entries"] if x["filename"] != "edit_a"])
    check("big, 1.1 and broken kept", all((levels / f"sentence_{n}.save").exists() for n in ("big", "1.1", "broken")))
    m = load(out, "10_shipped")["manager"]
    check("Delete on a shipped level is refused with a line (%s)" % m["status_line"],
          "1.2" in [x["filename"] for x in m["entries"]] and m["status_line"])
    m = load(out, "11_broken")["manager"]
    broken = next((x for x in m["entries"] if x["filename"] == "broken"), {})
    check("the broken file is listed unreadable and Load refuses it (%s)" % m["status_line"],
          broken.get("fault") and m["status_line"])
    board = load(out, "11_before")["editor"]
    for name, what in (("11_import", "Import \"hello\""), ("11_save", "Save \"../x\"")):
        e = load(out, name)["editor"]
        check("%s is refused with its reason (%s), the board as it was" % (what, e["status_line"]),
              e["cells"] == board["cells"] and e["level_name"] == board["level_name"] and e["status_line"])
    e = load(out, "11_goal_test")
    check("Test with Red's goal \"abc\" is refused naming the field (%s)" % e["editor"]["status_line"],
          e["screen"] == "editor" and e["editor"]["panels"]["conditions"] and "Red" in e["editor"]["status_line"]
          and e["editor"]["status_line"].startswith("Not tested"))
    e = load(out, "11_goal_save")["editor"]
    check("and so is Save (%s), nothing written" % e["status_line"],
          e["status_line"].startswith("Not saved") and "Red" in e["status_line"] and
          not (levels / "sentence_goal_abc.save").exists())
    check("nothing written outside the levels folder", not (save / "level_editor" / "x.save").exists() and
          not (save / "level_editor" / "sentence_x.save").exists())

    # 9. The game plays the edited 1.1: the save area's file wins over the data folder's.
    run(args.run, save / "level_editor", out, disclaimer, 700, {}, "game_start")
    game = Script()
    game.events = list(disclaimer.events)
    game.tap(800, GOALS_START)
    run(args.run, save / "level_editor", out, game, 1200, {780: "9_game_goals", 1190: "9_game"}, "game_level",
        ["--level", "1.1"])
    after = game_files(save)
    check("every file of S outside level_editor/ byte-equal (%d files)" % len(before), before == after and before)

    # The third session: start, layout, every kind, the panels and the palette's end.
    sys.path.insert(0, str(ROOT / "scripts"))
    import level_editor_every_kind
    level_editor_every_kind.run(args.bot, out, args.write_fixture, check)

    if args.write_fixture:
        (FIXTURES / "session.jsonl").write_text(first.text())
        (FIXTURES / "session_2.jsonl").write_text(second.text())
    print(f"screenshots and probe dumps (a named one where it matters, one after every step) in "
          f"{out}/session_1, {out}/session_2 and {out}")
    return 0 if all(checks) else 1


if __name__ == "__main__":
    sys.exit(main())
