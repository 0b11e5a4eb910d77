#!/usr/bin/env python3
"""The player bot plays each of the pieces' boards to its end through the real screens, headless.

    scripts/pieces_bot.py --bot BUILD/tools/playbot/tolvane-playbot --run BUILD/app/tolvane-run --out DIR
                          [NAME...]     (NAME: pieces_dots, ...; all of tests/fixtures/puzzle/replay)

Each board is installed as level 1.3 in a fresh save folder and played by `tolvane-playbot --level 1.3
--level-policy greedy --seed 7`, twice: each run must end the level (won or lost) with no watchdog
failure, and the two must drag the same moves and end on the same save files and the same screenshots
(one every 25 frames). Then a board whose record holds "n": 1e300, and one holding "h": 0.5, must be
refused at the start: the bot's run fails with the "%level_open_error%" pop-up, the error line names
the field and the cell, and no life is taken; tolvane-run leaves a screenshot of that pop-up in DIR.
One line per check; the exit status says whether all held.
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "puzzle"
CLOCK = "2026-06-01 12:00:00"
LEVEL_FILE = "sentence_1.3.save"
# What the game's files hold of the run; the analytics and notification databases are left out (their
# pages carry no more than these do, and SQLite may lay them out differently).
COMPARED = ("player", "game_statistic", "tutorial", "settings", "levels_new_label", "chat.kestel_save")

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)
    return ok


def install(save, level_text):
    (save / "levels").mkdir(parents=True)
    (save / "levels" / LEVEL_FILE).write_text(level_text)


def bot_run(bot, save, shots=None):
    args = [bot, "--save", str(save), "--level", "1.3", "--level-policy", "greedy", "--seed", "7",
            "--os", "other", "--clock", CLOCK, "--frames", "30000", "--report", str(save.parent / (save.name + ".json"))]
    if shots:
        shots.mkdir(parents=True)
        args += ["--screenshots", str(shots), "--screenshot-every", "25"]
    done = subprocess.run(args, capture_output=True, text=True, timeout=600)
    report = json.loads((save.parent / (save.name + ".json")).read_text())
    return done, report


def files_of(folder):
    return {name: (folder / name).read_bytes() for name in COMPARED if (folder / name).exists()}


def shots_of(folder):
    return {p.name: p.read_bytes() for p in sorted(folder.iterdir())}


def play_board(bot, work, name):
    level = (FIXTURES / (name + ".save")).read_text()
    runs = []
    for n in (1, 2):
        save = work / f"{name}.{n}"
        install(save, level)
        done, report = bot_run(bot, save, work / f"{name}.{n}.shots")
        runs.append((done, report, save))
    (done, report, save), (_, report_2, save_2) = runs
    failure = report["failure"].splitlines()[0] if report["failure"] else ""
    ended = report["levels_played"] == 1 and report["levels_won"] + report["levels_lost"] == 1
    if done.returncode == 0 and ended and not failure:
        frames = report["level_frames"][0]
        check(True, f"{name}: played to its end, {'won' if report['levels_won'] else 'lost'} in "
                    f"{len(report['moves'])} moves ({frames[1] - frames[0]} frames on the board)")
    else:
        check(False, f"{name}: not played to its end: {failure or 'exit status ' + str(done.returncode)}")
    check(report["moves"] == report_2["moves"], f"{name}: both runs dragged the same moves")
    check(files_of(save) == files_of(save_2), f"{name}: both runs end on the same save files")
    shots, shots_2 = shots_of(work / f"{name}.1.shots"), shots_of(work / f"{name}.2.shots")
    check(shots and shots == shots_2, f"{name}: both runs' {len(shots)} screenshots are pixel-identical")
    return report


def refused_board(bot, run, work, out, name, edit, field, cell):
    level = json.loads((FIXTURES / "pieces_overlays.save").read_text())
    level["level"][cell] = edit
    save = work / name
    install(save, json.dumps(level))
    done, report = bot_run(bot, save)
    english = json.loads((ROOT / "data" / "localisation" / "interface_en.json").read_text())["%level_open_error%"]
    check(done.returncode == 1 and report["level_refused"] == english and report["levels_played"] == 0,
          f"{name}: refused at the start with the pop-up \"{report['level_refused']}\", no board")
    line = next((l for l in done.stderr.splitlines() if "level not started" in l), "")
    check(f'"{field}" is ' in line and line.endswith(f"::{cell}.000000::"),
          f"{name}: the error line names the field and the cell: {line.strip()}")
    lives = json.loads((save / "player").read_text()).get("player_lives", 5) if (save / "player").exists() else 5
    check(lives == 5, f"{name}: no life taken ({lives} lives)")
    # The pop-up itself, as the player sees it, in a save folder past the disclaimer.
    shot_save = work / (name + ".shot")
    taps = work / "disclaimer.jsonl"
    taps.write_text(json.dumps({"frame": 100, "event": "tap", "x": 200, "y": 400}) + "\n")
    subprocess.run([run, "--save", str(shot_save), "--os", "other", "--frames", "300", "--input", str(taps)],
                   capture_output=True, text=True, timeout=300)
    (shot_save / "levels").mkdir(exist_ok=True)
    (shot_save / "levels" / LEVEL_FILE).write_text(json.dumps(level))
    shot = out / (name + ".png")
    subprocess.run([run, "--save", str(shot_save), "--os", "other", "--frames", "151", "--seed", "7",
                    "--level", "1.3", "--clock", CLOCK, "--screenshot", f"150:{shot}"],
                   capture_output=True, text=True, timeout=300)
    check(shot.exists(), f"{name}: the pop-up's screenshot is {shot}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bot", required=True)
    parser.add_argument("--run", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    names = args.names or sorted(p.stem for p in (FIXTURES / "replay").glob("pieces_*.moves"))
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    work = pathlib.Path(tempfile.mkdtemp(prefix="pieces_bot."))
    try:
        for name in names:
            play_board(args.bot, work, name)
        # The overlays board's cell 1 is a red dot: a gate over it of group 1e300, or a stone of 0.5.
        refused_board(args.bot, args.run, work, out, "gate_n_1e300",
                      '{"o":{"c":"r","t":1},"s":{"24":{"h":true,"n":1e300,"t":24}}}', "n", 1)
        refused_board(args.bot, args.run, work, out, "stone_h_0.5", '{"o":{"h":0.5,"t":14}}', "h", 1)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(failures)} of the checks failed" if failures else "every check held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
