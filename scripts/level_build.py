#!/usr/bin/env python3
"""Builds the puzzle's level files from their readable sources.

    scripts/level_build.py          write data/levels/sentence_<level>.<sub>.save from content/levels/*.txt
    scripts/level_build.py --check  fail when data/levels/ differs from the sources
    scripts/level_build.py --from-save FILE
                                    print a level file (a level editor's save) as a source section
    scripts/level_build.py --check-from-save
                                    fail when a shipped level, printed as a section and built again,
                                    is not its own file

One source per level (content/levels/<level>.txt) holds its three sub-levels as sections; the legend
is content/levels/README.md. The output is minified JSON with sorted keys and a fixed save time, so a
build is byte for byte the same on every run.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "content", "levels")
OUT = os.path.join(ROOT, "data", "levels")
SAVE_TIME = "01.01.2026 (00:00)"
PILE_KEYS = ["rnd_per_turn", "9", "14", "12", "18", "29", "6", "31"]
GOAL_KEYS = ["r", "g", "b", "y", "p", "9", "14", "4", "max_turns", "19", "26", "22", "28", "8", "30"]
COLOURS = "rgbyp"


# Pieces told by their letter alone: a goal dot, a link, fire, a fire spawner, black fire and its spawner.
SIMPLE_PIECES = {"D": 9, "N": 8, "F": 12, "W": 20, "B": 18, "V": 21}
# Pieces that stay where they stand: the refill, coming down each column from the top, stops at them.
FIXED_PIECES = {7, 8, 10, 11, 16, 17, 19, 20, 21, 23, 25, 27}


class SourceError(Exception):
    pass


def parse_object(token, where):
    if token == ".":
        return None
    if token in COLOURS and len(token) == 1:
        return {"t": 1, "c": token}
    if token == "*":
        return {"t": 1, "c": "rnd"}
    if token == "~":
        return {"t": 1, "c": "rnd_per_turn"}
    if token == "#":
        return {"t": 2}
    if token[0] == "S" and token[1:].isdigit():
        return {"t": 14, "h": int(token[1:])}
    if token[0] == "Q" and len(token) > 2 and token[1] in COLOURS and token[2:].isdigit():
        return {"t": 19, "c": token[1], "h": int(token[2:])}
    if token[0] == "P" and len(token) > 2 and token[1] in COLOURS and token[2:].isdigit():
        return {"t": 22, "c": token[1], "h": int(token[2:])}
    if token[0] == "Y" and len(token) == 2 and token[1] in COLOURS:
        return {"t": 31, "c": token[1]}
    if token[0] == "X" and token[1:].isdigit():
        return {"t": 6, "h": int(token[1:])}
    if token[0] == "A" and token[1:].isdigit():
        return {"t": 7, "h": int(token[1:])}
    if token[0] == "H" and len(token) > 2 and token[1] in COLOURS and token[2:].isdigit():
        return {"t": 10, "c": token[1], "h": int(token[2:])}
    if token[0] == "T" and token[1:].isdigit():
        return {"t": 11, "trn": int(token[1:])}
    if token[0] == "J" and len(token) == 3 and token[1] in COLOURS and token[2] in COLOURS:
        return {"t": 17, "c": token[1], "c2": token[2]}
    if token[0] == "Z" and len(token) > 2 and token[-1] in COLOURS and token[1:-1].isdigit():
        return {"t": 15, "h": int(token[1:-1]), "ob": {"t": 1, "c": token[-1]}}
    if token[0] == "M" and token[1:].isdigit():
        return {"t": 27, "n": int(token[1:])}
    if token[0] == "K" and token[1:].isdigit():
        return {"t": 25, "n": int(token[1:]), "h": False}
    if token[0] == "U" and "n" in token[1:]:
        timer, _, number = token[1:].partition("n")
        if timer.isdigit() and number.isdigit():
            return {"t": 29, "h": int(timer), "n": int(number)}
    if token in SIMPLE_PIECES:
        return {"t": SIMPLE_PIECES[token]}
    raise SourceError(f"{where}: unknown piece {token!r}")


def parse_overlay(token, where):
    if token == "L":
        return "30", {"t": 30}
    if token[0] in "GO" and token[1:].isdigit():
        return "24", {"t": 24, "n": int(token[1:]), "h": token[0] == "O"}
    if token[0] == "I" and token[1:].isdigit():
        return "4", {"t": 4, "h": int(token[1:])}
    if token[0] == "C" and token[1:].isdigit():
        return "13", {"t": 13, "h": int(token[1:])}
    if token[0] in "EX" and token[1:].isdigit():
        return "5", {"t": 5, "n": int(token[1:]), "p_t": token[0] == "E"}
    if token == "H":
        return "16", {"t": 16}
    if token == "R":
        return "23", {"t": 23}
    raise SourceError(f"{where}: unknown overlay {token!r}")


def parse_cell(token, where):
    parts = token.split("+")
    cell = {}
    obj = parse_object(parts[0], where)
    if obj is not None:
        cell["o"] = obj
    for part in parts[1:]:
        key, record = parse_overlay(part, where)
        cell.setdefault("s", {})[key] = record
    return cell


def holds_its_column(cell):
    """A piece that never falls, or one held in place (chained, locked, under a closed gate): the
    refill, which comes down each column from the top, stops at it."""
    overlays = cell.get("s", {})
    if "13" in overlays or "30" in overlays or ("24" in overlays and not overlays["24"].get("h")):
        return True
    return cell.get("o", {}).get("t") in FIXED_PIECES


def check_refill_reaches(cells, rows):
    """Every empty cell must be filled by the refill at the start: none may lie below a piece that
    stays where it is (a chained or locked dot, a closed gate, a charge bomb, a link, a flask, ...), or
    the level opens with a hole."""
    for x, column in enumerate(cells):
        held_by = None
        for y, cell in enumerate(column):
            if holds_its_column(cell):
                held_by = held_by or (y, rows[y][1][x])
            elif "o" not in cell and held_by is not None:
                raise SourceError(
                    f"{rows[y][0]}: cell {x + 1} is empty below {held_by[1]!r} of row {held_by[0] + 1}, "
                    "which does not fall: the refill cannot reach it")


def build_level(lines, where):
    turns = None
    colours = ""
    goals = {}
    piles = {}
    ratios = {"link_ratio": 0.45, "square_ratio": 0.3, "reduced_link_ratio": 0.2, "reduced_square_ratio": 0}
    bag = 9
    bags = {}
    idle = {}
    rows = []
    in_board = False
    for number, line in lines:
        at = f"{where}:{number}"
        words = line.split()
        if in_board:
            rows.append((at, words))
            continue
        head, rest = words[0], words[1:]
        if head == "turns":
            turns = int(rest[0])
        elif head == "colours":
            colours = "".join(rest)
        elif head == "goals":
            for key, value in zip(rest[::2], rest[1::2]):
                goals[key] = int(value)
        elif head == "pile":
            piles[rest[0]] = (int(rest[1]), int(rest[2]))
        elif head == "ratio":
            for key, value in zip(rest[::2], rest[1::2]):
                ratios[key] = float(value)
        elif head == "bag":
            bag = int(rest[0])
        elif head == "bags":
            for key, value in zip(rest[::2], rest[1::2]):
                bags[key] = as_number(value)
        elif head == "idle":
            idle[rest[0]] = (as_number(rest[1]), as_number(rest[2]))
        elif head == "board":
            in_board = True
        else:
            raise SourceError(f"{at}: unknown line {head!r}")
    if turns is None or not rows:
        raise SourceError(f"{where}: a level needs turns and a board")
    width = len(rows[0][1])
    height = len(rows)
    for at, words in rows:
        if len(words) != width:
            raise SourceError(f"{at}: {len(words)} cells where the first row has {width}")
    cells = [[parse_cell(rows[y][1][x], rows[y][0]) for y in range(height)] for x in range(width)]
    check_refill_reaches(cells, rows)
    level = [json.dumps(cells[x][y], separators=(",", ":"), sort_keys=True)
             for x in range(width) for y in range(height)]
    all_goals = {key: 0 for key in GOAL_KEYS}
    all_goals.update(goals)
    all_goals["max_turns"] = turns
    for key, value in ratios.items():
        all_goals[key] = [value, 0]
    all_goals["flex_ratio_settings"] = [0, -1]
    enable = {key: 0 for key in list(COLOURS) + PILE_KEYS}
    for c in colours:
        enable[c] = 1
    for key in piles:
        enable[key] = 1
    out = {
        "version": "1", "level_w": width, "level_h": height, "save_time": SAVE_TIME, "level": level,
        "goals": all_goals,
        "chance": {c: [bags.get(c, bag if c in colours else 0), 0] for c in COLOURS},
        "pile": {key: piles.get(key, idle.get(key, (0, 0)))[0] for key in PILE_KEYS},
        "additional": {key: piles.get(key, idle.get(key, (0, 0)))[1] for key in PILE_KEYS},
        "enable": enable, "flex_ratio_settings": [0, -1],
    }
    return json.dumps(out, separators=(",", ":"), sort_keys=True)


def as_number(text):
    """A whole number as an int, any other as a float, so the output writes it as the editor does."""
    value = float(text)
    return int(value) if value.is_integer() else value


def word(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def object_token(obj, where):
    t = obj.get("t")
    if t == 1 and obj.get("c") in list(COLOURS):
        return obj["c"]
    if t == 1 and obj.get("c") == "rnd":
        return "*"
    if t == 1 and obj.get("c") == "rnd_per_turn":
        return "~"
    if t == 2 and len(obj) == 1:
        return "#"
    if t == 14 and set(obj) == {"t", "h"}:
        return f"S{word(obj['h'])}"
    if t == 19 and set(obj) == {"t", "c", "h"} and obj["c"] in list(COLOURS):
        return f"Q{obj['c']}{word(obj['h'])}"
    if t == 22 and set(obj) == {"t", "c", "h"} and obj["c"] in list(COLOURS):
        return f"P{obj['c']}{word(obj['h'])}"
    if t == 31 and set(obj) == {"t", "c"} and obj["c"] in list(COLOURS):
        return f"Y{obj['c']}"
    if t == 6 and set(obj) == {"t", "h"}:
        return f"X{word(obj['h'])}"
    if t == 7 and set(obj) == {"t", "h"}:
        return f"A{word(obj['h'])}"
    if t == 10 and set(obj) == {"t", "c", "h"} and obj["c"] in list(COLOURS):
        return f"H{obj['c']}{word(obj['h'])}"
    if t == 11 and set(obj) == {"t", "trn"}:
        return f"T{word(obj['trn'])}"
    if t == 17 and set(obj) == {"t", "c", "c2"} and obj["c"] in list(COLOURS) and obj["c2"] in list(COLOURS):
        return f"J{obj['c']}{obj['c2']}"
    if (t == 15 and set(obj) == {"t", "h", "ob"} and isinstance(obj["ob"], dict) and
            set(obj["ob"]) == {"t", "c"} and obj["ob"]["t"] == 1 and obj["ob"]["c"] in list(COLOURS)):
        return f"Z{word(obj['h'])}{obj['ob']['c']}"
    if t == 27 and set(obj) == {"t", "n"}:
        return f"M{word(obj['n'])}"
    if t == 25 and set(obj) == {"t", "n", "h"} and obj["h"] is False:
        return f"K{word(obj['n'])}"
    if t == 29 and set(obj) == {"t", "h", "n"}:
        return f"U{word(obj['h'])}n{word(obj['n'])}"
    for token, code in SIMPLE_PIECES.items():
        if t == code and len(obj) == 1:
            return token
    raise SourceError(f"{where}: the piece {json.dumps(obj, sort_keys=True)} has no token")


def overlay_token(key, record, where):
    if key == "30" and set(record) == {"t"}:
        return "L"
    if key == "24" and set(record) == {"t", "n", "h"} and isinstance(record["h"], bool):
        return f"{'O' if record['h'] else 'G'}{word(record['n'])}"
    if key == "4" and set(record) == {"t", "h"}:
        return f"I{word(record['h'])}"
    if key == "13" and set(record) == {"t", "h"}:
        return f"C{word(record['h'])}"
    if key == "5" and set(record) == {"t", "n", "p_t"} and isinstance(record["p_t"], bool):
        return f"{'E' if record['p_t'] else 'X'}{word(record['n'])}"
    if key == "16" and set(record) == {"t"}:
        return "H"
    if key == "23" and set(record) == {"t"}:
        return "R"
    raise SourceError(f"{where}: the overlay {json.dumps(record, sort_keys=True)} has no token")


def section_from_save(text, where):
    """The level file as the lines of a source section; a level the sources cannot say is refused."""
    try:
        save = json.loads(text)
        width, height, cells = save["level_w"], save["level_h"], save["level"]
        goals, enable = save["goals"], save["enable"]
    except (ValueError, KeyError, TypeError) as error:
        raise SourceError(f"{where}: not a level file ({error})")
    if save.get("flex_ratio_settings", [0, -1]) != [0, -1]:
        raise SourceError(f"{where}: free-cell thresholds other than [0, -1] have no line")
    lines = [f"turns {word(goals['max_turns'])}"]
    colours = [c for c in COLOURS if enable.get(c)]
    lines.append("colours " + " ".join(colours))
    targets = [f"{key} {word(goals[key])}" for key in GOAL_KEYS
               if key != "max_turns" and goals.get(key, 0) != 0]
    if targets:
        lines.append("goals " + " ".join(targets))
    additional = save.get("additional", {})
    for key in PILE_KEYS:
        size, percent = save["pile"].get(key, 0), additional.get(key, 0)
        if enable.get(key):
            lines.append(f"pile {key} {word(size)} {word(percent)}")
        elif size or percent:
            lines.append(f"idle {key} {word(size)} {word(percent)}")
    defaults = {"link_ratio": 0.45, "square_ratio": 0.3, "reduced_link_ratio": 0.2, "reduced_square_ratio": 0}
    ratios = []
    for key, default in defaults.items():
        row = goals.get(key, [default, 0])
        if len(row) != 2 or row[1] != 0:
            raise SourceError(f"{where}: \"{key}\" has a second column, which no line says")
        if row[0] != default:
            ratios.append(f"{key} {word(row[0])}")
    if ratios:
        lines.append("ratio " + " ".join(ratios))
    chance = save["chance"]
    for c in COLOURS:
        if len(chance.get(c, [0, 0])) != 2 or chance[c][1] != 0:
            raise SourceError(f"{where}: the bag of \"{c}\" has a second column, which no line says")
    weights = {c: chance[c][0] for c in COLOURS}
    on = {weights[c] for c in colours}
    if len(on) <= 1 and all(weights[c] == 0 for c in COLOURS if c not in colours):
        if on and on != {9}:
            lines.append(f"bag {word(on.pop())}")
    else:
        lines.append("bags " + " ".join(f"{c} {word(weights[c])}" for c in COLOURS))
    lines.append("board")
    for y in range(height):
        row = []
        for x in range(width):
            cell = json.loads(cells[y + x * height])
            at = f"{where}: cell {x + 1} of row {y + 1}"
            token = object_token(cell["o"], at) if "o" in cell else "."
            for key, record in sorted(cell.get("s", {}).items(), key=lambda item: int(item[0])):
                token += "+" + overlay_token(key, record, at)
            row.append(token)
        lines.append(" ".join(row))
    return lines


def build_source(path):
    name = os.path.splitext(os.path.basename(path))[0]
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split(";")[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                sections[current] = []
            elif current is None:
                raise SourceError(f"{path}:{number}: a line before the first section")
            else:
                sections[current].append((number, line))
    if sorted(sections) != ["1", "2", "3"]:
        raise SourceError(f"{path}: needs the sections [1], [2] and [3]")
    return {f"sentence_{name}.{sub}.save": build_level(lines, path) for sub, lines in sections.items()}


def build_all():
    files = {}
    for entry in sorted(os.listdir(SOURCES)):
        if entry.endswith(".txt"):
            files.update(build_source(os.path.join(SOURCES, entry)))
    return files


def check_from_save():
    """Every shipped level printed as a section and built again gives its own file."""
    wrong = []
    for name in sorted(os.listdir(OUT)):
        if not name.endswith(".save"):
            continue
        with open(os.path.join(OUT, name), encoding="utf-8") as f:
            text = f.read()
        lines = section_from_save(text, name)
        if build_level(list(enumerate(lines, 1)), name) != text:
            wrong.append(name)
    if wrong:
        print("level_build: printed and built again, these differ: " + ", ".join(wrong), file=sys.stderr)
        return 1
    return 0


def main():
    args = sys.argv[1:]
    try:
        if args[:1] == ["--from-save"] and len(args) == 2:
            with open(args[1], encoding="utf-8") as f:
                print("\n".join(section_from_save(f.read(), args[1])))
            return 0
        if args == ["--check-from-save"]:
            return check_from_save()
    except (SourceError, OSError) as error:
        print(f"level_build: {error}", file=sys.stderr)
        return 1
    check = "--check" in sys.argv[1:]
    try:
        files = build_all()
    except SourceError as error:
        print(f"level_build: {error}", file=sys.stderr)
        return 1
    if check:
        stale = []
        present = {e for e in os.listdir(OUT) if e.endswith(".save")} if os.path.isdir(OUT) else set()
        for name, text in files.items():
            path = os.path.join(OUT, name)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(name)
        stale += sorted(present - set(files))
        if stale:
            print("level_build: data/levels differs from content/levels: " + ", ".join(stale), file=sys.stderr)
            print("run scripts/level_build.py", file=sys.stderr)
            return 1
        return 0
    os.makedirs(OUT, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"level_build: {len(files)} level files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
