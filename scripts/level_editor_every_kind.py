#!/usr/bin/env python3
"""The level editor's third headless session: its start, its layout, every kind painted, its panels and
its palette's scrolling, played by the player bot through the real screens.

    scripts/level_editor_every_kind.py --bot BUILD/tools/playbot/tolvane-playbot --out DIR [--write-fixture]

Two runs of the bot's editor mode from empty save folders: the first looks at the start (frame 100) and
at the layout at 6 x 6 and, through Resize, at 9 x 10; the second, whose palette scrolling is worked out
from the first's rows, paints the 27 entries one a cell in palette order with their values stepped away
from the defaults, opens the conditions panel, the ratio table, the sprites panel and the animation
switcher, flips Gray and wheels the palette to its end. Screenshots and probe dumps go to DIR/session_3a,
DIR/session_3b and, for the painting rules, DIR/session_3c; the checks print one line each and the exit status says whether all held.
level_editor_session.py runs it after its own two sessions.
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures" / "level_editor"
CLOCK = "2026-05-01 10:00:00"
VIEW_W, VIEW_H = 420, 750
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

# The palette in its order, and what is stepped on each: ">" presses of the first pair, of the second,
# the Value field's answer, and whether a red dot is painted under it first (the overlays that need one).
PALETTE = [
    ("Eraser", 0, 0, None, False), ("Space", 0, 0, None, False), ("Dot", 1, 0, None, False),
    ("Goal Dot", 0, 0, None, False), ("Stone Dot", 1, 0, None, False), ("Bomb", 2, 0, None, False),
    ("Charge Bomb", 1, 0, "5", False), ("Chain", 1, 0, None, True), ("Gate", 1, 1, None, False),
    ("Twin Block", 2, 1, None, False), ("Bomb Block", 1, 0, None, False), ("Color Block", 1, 1, None, False),
    ("Add Turn Block", 1, 0, None, False), ("Powder", 0, 0, None, False), ("Dead Pixel", 0, 0, None, False),
    ("Gravity Box", 1, 0, None, True), ("Iceblock", 2, 0, None, False), ("Portal", 1, 0, None, False),
    ("Link", 0, 0, None, False), ("Bin", 1, 0, None, False), ("Bug", 1, 0, "7", False),
    ("Flask", 1, 1, None, False), ("Fire", 0, 0, None, False), ("Fire Spawner", 0, 0, None, False),
    ("Pacman", 1, 0, "3", False), ("Lock", 0, 0, None, False), ("Key", 1, 0, None, False),
]
GREY = {"r": (134, 51, 51), "g": (75, 115, 55), "b": (69, 94, 158), "y": (252, 209, 48), "p": (126, 45, 110)}
VARIANT_0 = {"r": (239, 40, 77), "g": (174, 206, 16), "b": (104, 168, 196), "y": (252, 209, 48),
             "p": (177, 55, 130)}
COMMAND_KINDS = ("editor button", "editor switch")


def rgb(colours):
    return {k: r | (g << 8) | (b << 16) for k, (r, g, b) in colours.items()}


class Session:
    def __init__(self):
        self.steps = []

    def add(self, step, **fields):
        self.steps.append({"step": step, **fields})

    def tap(self, control=None, cell=None):
        self.add("tap", **({"control": control} if control else {"cell": list(cell)}))

    def look(self, name):
        self.add("probe", name=name)
        self.add("screenshot", file=name + ".png")

    def text(self):
        return "".join(json.dumps(e, ensure_ascii=False) + "\n" for e in self.steps)


def play(bot, out, session, name):
    shutil.rmtree(out / name, ignore_errors=True)
    save = pathlib.Path(tempfile.mkdtemp(prefix="S-", dir=out))
    path = out / f"{name}.jsonl"
    path.write_text(session.text())
    command = [bot, "--level-editor", "--save", str(save), "--clock", CLOCK, "--seed", "7",
               "--session", str(path), "--probe-out", str(out / name)]
    result = subprocess.run(command, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    (out / f"{name}.log").write_text(result.stdout + result.stderr)
    if result.returncode != 0:
        sys.exit(f"{name}: the bot's session failed ({result.returncode}), see {out / (name + '.log')}")


def load(out, session, name):
    return json.loads((out / session / f"{name}.json").read_text())


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def layout_faults(dump):
    """The shown command buttons outside the view or over the board or a palette button."""
    board = dump["editor"]["board"]
    palette = [c["rect"] for c in dump["controls"] if c["kind"] == "palette"]
    faults = []
    for c in dump["controls"]:
        if c["kind"] not in COMMAND_KINDS:
            continue
        x, y, w, h = c["rect"]
        if x < 0 or y < 0 or x + w > VIEW_W or y + h > VIEW_H:
            faults.append(c["text"] + " outside the view")
        if overlaps(c["rect"], board):
            faults.append(c["text"] + " over the board")
        if any(overlaps(c["rect"], p) for p in palette):
            faults.append(c["text"] + " over the palette")
    return faults


def png_rows(path):
    """An 8-bit RGB or RGBA PNG's rows of (r, g, b) pixels."""
    data = path.read_bytes()
    at, idat = 8, b""
    while at < len(data):
        n = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            w, h, colour = int.from_bytes(body[:4], "big"), int.from_bytes(body[4:8], "big"), body[9]
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw, bpp = zlib.decompress(idat), 4 if colour == 6 else 3
    stride, rows, prev, p = w * bpp, [], bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for k in range(stride):
            a = line[k - bpp] if k >= bpp else 0
            b, c = prev[k], prev[k - bpp] if k >= bpp else 0
            if f == 1:
                line[k] = (line[k] + a) & 255
            elif f == 2:
                line[k] = (line[k] + b) & 255
            elif f == 3:
                line[k] = (line[k] + (a + b) // 2) & 255
            elif f == 4:
                q = a + b - c
                pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
                line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return rows


def start_and_layout():
    s = Session()
    s.add("wait", frames=98)
    s.look("start")
    s.tap("Resize")
    s.add("answer", text="9")
    s.add("answer", text="10")
    s.look("layout_9x10")
    return s


def every_kind(pitch):
    s = Session()
    for i, (label, first, second, value, under) in enumerate(PALETTE):
        cell = (i % 6, i // 6)
        if under:
            s.add("wheel", notches=100)
            s.add("wait", frames=12)
            s.tap("palette:Dot")
            s.tap(cell=cell)
        # The entry's row brought to the palette's top (the list stops at its end).
        s.add("wheel", notches=100)
        s.add("wheel", notches=-(i * pitch // 10))
        s.add("wait", frames=12)
        s.tap("palette:" + label)
        for _ in range(first):
            s.tap("arrow:>")
        for _ in range(second):
            s.tap("arrow:> 2")
        if value is not None:
            s.tap("value field:Value")
            s.add("answer", text=value)
        s.tap(cell=cell)
    s.add("wheel", notches=100)
    s.add("wait", frames=12)
    s.look("every_kind")
    # The conditions panel.
    s.tap("Conditions")
    s.look("conditions")
    s.tap("editor switch:Stone")
    s.add("probe", name="stone_on")
    s.tap("editor switch:Stone")
    s.add("probe", name="stone_off")
    s.tap("editor switch:Stone")
    s.tap("editor field:Red Goal")
    s.add("answer", text="6")
    s.add("probe", name="red_goal")
    s.add("wheel", notches=-40)
    s.add("probe", name="wheel_down")
    s.add("wheel", notches=50)
    s.add("probe", name="wheel_up")
    s.tap("Flexible Ratio Settings")
    s.look("ratios")
    s.tap("Back")
    s.add("probe", name="ratios_back")
    s.tap("Back")
    s.add("probe", name="conditions_back")
    # Sprites and the animation switcher.
    s.tap("Sprites")
    s.look("sprites")
    s.tap("Back")
    s.tap("Animations")
    s.look("animations")
    for k in range(4):
        s.tap("animation row:EXPLOSION")
        s.add("probe", name=f"variant_{k}")
    s.tap("Back")
    s.tap("Animations")
    s.add("probe", name="animations_again")
    s.tap("Back")
    # Gray on and off.
    s.tap("Gray")
    s.look("grey")
    s.tap("Gray")
    s.add("probe", name="grey_off")
    # The palette wheeled a notch at a time until it stops.
    for k in range(200):
        s.add("wheel", notches=-1)
    s.add("wait", frames=20)
    s.look("scrolled")
    return s


def pick(s, label):
    """A palette entry chosen, its row brought to the palette's top first (the list stops at its end)."""
    i = [entry[0] for entry in PALETTE].index(label)
    s.add("wheel", notches=100)
    s.add("wheel", notches=-(i * PITCH[0] // 10))
    s.add("wait", frames=12)
    s.tap("palette:" + label)


def painting():
    s = Session()
    pick(s, "Dot")
    s.add("drag", cells=[[0, 0], [5, 0]])
    s.add("probe", name="row")
    pick(s, "Portal")
    s.tap(cell=(0, 1))
    s.add("probe", name="portal_1")
    s.tap(cell=(0, 1))
    s.add("probe", name="portal_2")
    s.add("hold", cell=[0, 1], frames=60)
    s.add("probe", name="portal_held")
    pick(s, "Stone Dot")
    s.tap(cell=(1, 1))
    pick(s, "Gravity Box")
    s.tap(cell=(1, 1))
    s.add("probe", name="box")
    s.add("hold", cell=[1, 1], frames=30)
    s.add("probe", name="box_held")
    pick(s, "Chain")
    s.tap(cell=(2, 1))
    s.tap(cell=(0, 0))
    s.add("probe", name="chain_1")
    s.tap("arrow:>")
    s.tap(cell=(0, 0))
    s.add("probe", name="chain_2")
    pick(s, "Iceblock")
    s.tap(cell=(3, 1))
    pick(s, "Dot")
    s.tap(cell=(3, 1))
    s.add("probe", name="dot_on_ice")
    pick(s, "Space")
    s.tap(cell=(3, 1))
    s.add("probe", name="space")
    pick(s, "Eraser")
    s.tap(cell=(3, 1))
    s.add("probe", name="erased")
    # A press with a prompt open changes no cell.
    pick(s, "Dot")
    s.tap("Save")
    s.tap(cell=(4, 4))
    s.add("cancel")
    s.add("probe", name="under_prompt")
    s.look("painting")
    return s


PITCH = [0]


def run(bot, out, write_fixture=False, check=None):
    checks = []
    if check is None:
        def check(what, ok):
            checks.append(bool(ok))
            print(("ok   " if ok else "FAIL ") + what)

    play(bot, out, start_and_layout(), "session_3a")
    start = load(out, "session_3a", "start")
    e = start["editor"]
    check("the start at frame %d: \"New level\", 36 \"{}\" cells, entry 1 with \"r\"" % start["frame"],
          start["frame"] == 100 and e["level_name"] == "New level" and
          [c for row in e["cells"] for c in row] == ["{}"] * 36 and e["chosen_object"] == 1 and
          e["property_value"] == "r")
    on = {k: v for k, v in e["conditions"].items() if k in ("Red", "Green", "Blue", "Yellow", "Purple")}
    check("Red, Green, Blue and Yellow on, Purple off (%s)" % on,
          on == {"Red": "1", "Green": "1", "Blue": "1", "Yellow": "1", "Purple": "0"})
    shown = {c["kind"] + ":" + c["text"] for c in start["controls"]}
    check("the first pair shown, the second and the Value field hidden",
          {"arrow:<", "arrow:>"} <= shown and not {"arrow:< 2", "arrow:> 2", "value field:Value"} & shown)
    for name, size in (("start", (6, 6)), ("layout_9x10", (9, 10))):
        d = load(out, "session_3a", name)
        faults = layout_faults(d)
        commands = sum(c["kind"] in COMMAND_KINDS for c in d["controls"])
        check("at %d x %d the %d shown command buttons lie in the view, off the board and palette%s" %
              (size + (commands, " (%s)" % ", ".join(faults) if faults else "")),
              (d["editor"]["width"], d["editor"]["height"]) == size and commands and not faults)

    rows = sorted(c["rect"][1] for c in start["controls"] if c["kind"] == "palette")
    # The palette's row pitch in world pixels (the port shows the world at the board's scale).
    scale = start["editor"]["board"][2] / (76 * 6)
    pitch = int(round((rows[1] - rows[0]) / scale))
    PITCH[0] = pitch
    play(bot, out, every_kind(pitch), "session_3b")
    cells = load(out, "session_3b", "every_kind")["editor"]["cells"]
    texts = [cells[i // 6][i % 6] for i in range(len(PALETTE))]
    table = {label: text for (label, *_), text in zip(PALETTE, texts)}
    fixture = FIXTURES / "every_kind.json"
    if write_fixture:
        fixture.write_text(json.dumps(table, indent=2, ensure_ascii=False) + "\n")
    want = json.loads(fixture.read_text()) if fixture.exists() else {}
    wrong = {k: (table.get(k), v) for k, v in want.items() if table.get(k) != v}
    check("the 27 entries' cells equal every_kind.json" + (" (differ: %s)" % wrong if wrong else ""),
          want and not wrong)

    def ed(name):
        return load(out, "session_3b", name)["editor"]

    def controls(name):
        return {c["kind"] + ":" + c["text"] for c in load(out, "session_3b", name)["controls"]}

    c = ed("conditions")
    check("Conditions opens the panel, Stone off without its pile and percent",
          c["panels"]["conditions"] and "editor field:Stone Goal" in controls("conditions") and
          "editor field:Stone Pile" not in controls("conditions"))
    c = ed("stone_on")["conditions"]
    check("Stone on shows \"Pile: %s\" and \"%% turn: %s\", its goal field too" % (c["Stone Pile"], c["Stone % turn"]),
          (c["Stone Pile"], c["Stone % turn"]) == ("4", "10") and
          {"editor field:Stone Pile", "editor field:Stone % turn", "editor field:Stone Goal"} <= controls("stone_on"))
    check("Stone off again hides them, the goal field stays",
          "editor field:Stone Pile" not in controls("stone_off") and "editor field:Stone Goal" in controls("stone_off"))
    check("Red's goal answered 6", ed("red_goal")["conditions"]["Red Goal"] == "6")
    check("40 notches down: condition_scroll %s; 50 up: %s" % (ed("wheel_down")["condition_scroll"],
                                                             ed("wheel_up")["condition_scroll"]),
          (ed("wheel_down")["condition_scroll"], ed("wheel_up")["condition_scroll"]) == (-400, 0))
    check("Flexible Ratio Settings opens the table", ed("ratios")["panels"]["flexible_ratio"])
    p = ed("ratios_back")["panels"]
    check("Back goes to the conditions panel", p["conditions"] and not p["flexible_ratio"])
    p = ed("conditions_back")["panels"]
    check("and Back again to the board", not any(p.values()))
    check("Sprites opens its panel", ed("sprites")["panels"]["sprites"])
    a = ed("animations")
    check("Animations opens the switcher, EXPLOSION at 0", a["panels"]["animations"] and
          {r["animation"]: r["index"] for r in a["animation_rows"]}.get("EXPLOSION") == 0)
    got = [{r["animation"]: r["index"] for r in ed(f"variant_{k}")["animation_rows"]}["EXPLOSION"] for k in range(4)]
    # animations.json has no row of three variants; EXPLOSION has two.
    check("four presses on EXPLOSION (two variants) give %s" % got, got == [1, 0, 1, 0])
    a = ed("animations_again")
    check("Back and Animations again: the index kept",
          {r["animation"]: r["index"] for r in a["animation_rows"]}["EXPLOSION"] == 0 and a["panels"]["animations"])
    check("Gray on: dots_colors the grey values", ed("grey")["dots_colors"] == rgb(GREY))
    check("Gray off: variant 0's", ed("grey_off")["dots_colors"] == rgb(VARIANT_0))
    # The wheel: the step dumps of the 200 notches.
    steps = sorted((out / "session_3b").glob("step_*.json"))
    scrolls = [json.loads(p.read_text())["editor"]["scroll"] for p in steps[-202:-2]]
    stop = next((k for k in range(1, len(scrolls)) if scrolls[k] == scrolls[k - 1]), None)
    s = ed("scrolled")
    shown_palette = [c for c in load(out, "session_3b", "scrolled")["controls"] if c["kind"] == "palette"]
    check("the wheel stops the palette after %s notches at %s, Key shown" % (stop, s["scroll"]),
          stop is not None and s["scroll"] == scrolls[stop] < 0 and abs(s["scroll_lerp"] - s["scroll"]) < 1 and
          any(c["text"] == "Key" for c in shown_palette))
    # The indicator's bottom at the palette region's bottom: view_h - 76 x height - 152, in port pixels.
    shot = png_rows(out / "session_3b" / "scrolled.png")
    bar = [y for y in range(len(shot)) if shot[y][1] == (64, 64, 64)]
    bottom = (VIEW_H / scale - 76 * 6 - 152) * scale
    check("the indicator's bottom at y %s, the region's bottom %.1f" % (bar[-1] + 1 if bar else None, bottom),
          bar and abs(bar[-1] + 1 - bottom) <= 1.5)

    play(bot, out, painting(), "session_3c")

    def cell(name, x, y):
        return load(out, "session_3c", name)["editor"]["cells"][y][x]

    red = '{"o":{"c":"r","t":1}}'
    check("a drag along row 0 gives six red dots", load(out, "session_3c", "row")["editor"]["cells"][0] == [red] * 6)
    p1, p2, ph = (json.loads(cell(n, 0, 1)) for n in ("portal_1", "portal_2", "portal_held"))
    # "p_t" true is an entrance, false an exit; a hold flips on its press only.
    check("Portal: a click places entrance n 1 (%s), a second makes it an exit (%s), a 60-frame hold flips "
          "once and no more (%s)" % (cell("portal_1", 0, 1), cell("portal_2", 0, 1), cell("portal_held", 0, 1)),
          p1["s"]["5"]["n"] == 1 and p1["s"]["5"].get("p_t") is True and p2["s"]["5"].get("p_t") is False and
          ph == p1)
    box = json.loads(cell("box", 1, 1))
    check("Gravity Box wraps the stone (%s), held it stays" % cell("box", 1, 1),
          box["o"]["t"] == 15 and box["o"]["ob"]["t"] == 14 and cell("box_held", 1, 1) == cell("box", 1, 1))
    check("Chain on an empty cell places nothing", cell("chain_1", 2, 1) == "{}")
    c1, c2 = json.loads(cell("chain_1", 0, 0)), json.loads(cell("chain_2", 0, 0))
    check("Chain on a dot h 1, repainted after \">\" h 2",
          c1["s"]["13"]["h"] == 1 and c2["s"]["13"]["h"] == 2 and c2["o"] == c1["o"])
    ice = json.loads(cell("dot_on_ice", 3, 1))
    check("Dot over ice keeps the ice (%s)" % cell("dot_on_ice", 3, 1), "4" in ice.get("s", {}) and ice["o"]["t"] == 1)
    check("Space removes it (%s), Eraser leaves {}" % cell("space", 3, 1),
          "4" not in json.loads(cell("space", 3, 1)).get("s", {}) and cell("erased", 3, 1) == "{}")
    check("a press with the Save prompt open changes no cell", cell("under_prompt", 4, 4) == "{}")
    print(f"third session's screenshots and dumps in {out}/session_3a, session_3b and session_3c")
    return all(checks)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bot", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--write-fixture", action="store_true")
    args = parser.parse_args()
    out = pathlib.Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    return 0 if run(args.bot, out, args.write_fixture) else 1


if __name__ == "__main__":
    sys.exit(main())
