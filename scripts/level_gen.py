#!/usr/bin/env python3
"""Writes the level sources of lists 1 to 14 (levels 7 to 90) from their recipes.

    scripts/level_gen.py --list L [--seed S]   write content/levels/<level>.txt for list L's six levels
    scripts/level_gen.py --all                 every list, each with its recipe's seed
    scripts/level_gen.py --check               fail when a source differs from what its recipe writes

A recipe (content/levels/recipes/list_<L>.json) gives the list's boards (columns, rows, shapes made of
spaces and mirrored left to right), its colours and bag weight per sub-level, the kinds taught so far
with their weights and the ones the list brings in, how much of the board they take per sub-level,
the goal kinds in the order they are chosen (at most five goals), the colour targets, the piles and
their percentages, the sub-levels made by hand (content/levels/hand/<level>.<sub>.txt) and the turn
limits the tuning run wrote (scripts/level_tune). The three sub-levels of a level share its layout
(columns, rows and shape) and grow harder: more obstacles, higher targets, more colours.

Every draw comes from a random source seeded by the recipe's seed, the level and the sub-level, so
the sources are byte for byte the same on every run. A section is written only when the level check
accepts it: at most five goals, each goal the board and its piles can give, no empty cell the refill
cannot reach (scripts/level_build.py's rule), goal dots in the pile wherever pacmen may eat them.
"""
import argparse
import json
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "content", "levels")
RECIPES = os.path.join(SOURCES, "recipes")
HAND = os.path.join(SOURCES, "hand")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import level_build  # noqa: E402

COLOURS = "rgbyp"
DEFAULT_TURNS = 30
# Where each kind may stand (rows from the top), how many of it a board takes at most, and whether it
# stays where it stands (the cells below it then start with dots, for the refill cannot reach them).
KINDS = {
    "stone": {"rows": "middle"},
    "ice": {"rows": "lower"},
    "per_turn": {"rows": "any"},
    "charge_bomb": {"rows": "lower", "most": 4, "fixed": True},
    "armour": {"rows": "middle", "fixed": True},
    "colour_block": {"rows": "lower", "most": 4, "fixed": True},
    "turn_block": {"rows": "middle", "most": 2, "fixed": True},
    "portal": {"rows": "pair", "most": 4},
    "pacman": {"rows": "upper", "most": 2},
    "flask": {"rows": "bottom", "most": 4, "fixed": True},
    "fire": {"rows": "lower", "most": 4},
    "fire_spawner": {"rows": "bottom", "most": 1, "fixed": True},
    "goal_dot": {"rows": "top", "most": 2},
    "gravity_box": {"rows": "middle", "most": 4},
    "bug": {"rows": "middle", "most": 2},
    "bomb": {"rows": "upper", "most": 2},
    "link": {"rows": "middle", "most": 4, "fixed": True},
    "gate": {"rows": "bottom", "most": 4},
    "twin_block": {"rows": "lower", "most": 2, "fixed": True},
    "key": {"rows": "top", "most": 2},
    "lock": {"rows": "bottom", "most": 2},
    "black_fire": {"rows": "lower", "most": 2},
    "black_fire_spawner": {"rows": "bottom", "most": 1, "fixed": True},
    "dead_pixel": {"rows": "bottom", "most": 2},
    "powder": {"rows": "lower", "most": 4},
    "bin": {"rows": "bottom", "most": 2, "fixed": True},
}
# The goal each kind can carry, and how its target follows from the board: one per piece, or so many
# per piece (a flask marks five dots each time it fills, a bin drops its letters).
GOAL_OF = {"stone": "14", "ice": "4", "charge_bomb": "19", "pacman": "22", "flask": "26", "goal_dot": "9",
           "link": "8", "lock": "30", "bin": "28"}


class RecipeError(Exception):
    pass


def rows_for(where, height):
    return {
        "top": [0],
        "upper": list(range(1, max(2, height // 2))),
        "middle": list(range(1, height - 1)),
        "lower": list(range(height // 2, height)),
        "bottom": [height - 1],
        "any": list(range(height)),
    }[where]


def shape_cells(shape, width, height):
    """The spaces of a shape, mirrored left to right."""
    half = (width + 1) // 2
    left = set()
    if shape == "notches":
        left |= {(0, 0), (0, height - 1)}
    elif shape == "waist":
        left |= {(0, height // 2 - 1), (0, height // 2)}
    elif shape == "pillars":
        left |= {(1, 2), (1, 3)} if half > 2 else set()
    elif shape == "funnel":
        left |= {(0, 0), (0, 1), (1, 0)}
    elif shape == "window":
        left |= {(half - 1, height // 2)} if width % 2 == 0 else set()
    elif shape != "full":
        raise RecipeError(f"unknown shape {shape!r}")
    cells = set()
    for x, y in left:
        cells |= {(x, y), (width - 1 - x, y)}
    return cells


def token_of(kind, rng, sub, colours):
    hard = sub >= 2 and rng.random() < (0.25 if sub == 2 else 0.45)
    colour = rng.choice(colours)
    other = rng.choice([c for c in colours if c != colour])
    return {
        "stone": "S2" if hard else "S1",
        "ice": "*+I2" if hard else "*+I1",
        "per_turn": "~",
        "charge_bomb": f"Q{colour}{4 + sub}",
        "armour": "A2" if hard else "A1",
        "colour_block": f"H{colour}{2 if hard else 1}",
        "turn_block": "T2",
        "pacman": f"P{colour}{1 + sub // 3}",
        "flask": "K5",
        "fire": "F",
        "fire_spawner": "W",
        "goal_dot": "D",
        "gravity_box": f"Z{2 if hard else 1}{colour}",
        "bug": f"U{8 - sub}n2",
        "bomb": "X2",
        "link": "N",
        "gate": "*+G1" if rng.random() < 0.6 else "*+O1",
        "twin_block": f"J{colour}{other}",
        "key": f"Y{colour}",
        "lock": "*+L",
        "black_fire": "B",
        "black_fire_spawner": "V",
        "dead_pixel": ".+H",
        "powder": "*+R",
        "bin": "M2",
    }[kind]


def place(grid, rng, kind, count, sub, colours, placed):
    """Puts up to `count` pieces of the kind on free cells of its rows, in mirrored pairs; how many it put."""
    height, width = len(grid), len(grid[0])
    if kind == "portal":
        # From the bottom of a column to the top of its neighbour, mirrored: the neighbour column takes
        # no refill of its own (its top is the exit) and is fed through the portal, with no cycle.
        done = 0
        columns = [x for x in range(width // 2 - 1) if all(
            grid[y][c] == "." for y, c in ((height - 1, x), (0, x + 1), (height - 1, width - 1 - x),
                                            (0, width - 2 - x)))]
        rng.shuffle(columns)
        pair = 1
        for x in columns[:max(1, count // 4)]:
            grid[height - 1][x], grid[0][x + 1] = f".+E{pair}", f".+X{pair}"
            grid[height - 1][width - 1 - x], grid[0][width - 2 - x] = f".+E{pair + 1}", f".+X{pair + 1}"
            pair += 2
            done += 4
        placed[kind] = placed.get(kind, 0) + done
        return done
    rows = rows_for(KINDS[kind]["rows"], height)
    half = (width + 1) // 2
    free = [(x, y) for y in rows for x in range(half) if grid[y][x] == "." and grid[y][width - 1 - x] == "."]
    rng.shuffle(free)
    done = 0
    for x, y in free:
        if done >= count:
            break
        token = token_of(kind, rng, sub, colours)
        grid[y][x] = token
        done += 1
        mirror = width - 1 - x
        if mirror != x and done < count:
            grid[y][mirror] = token_of(kind, rng, sub, colours) if token[0] in "QHPJYZ" else token
            done += 1
    placed[kind] = placed.get(kind, 0) + done
    return done


def unfed_cells(grid):
    """The cells the refill never reaches from the top of their column: below a piece that stays where
    it stands, or in a column whose top is a portal's exit (fed only through its entrance)."""
    out = set()
    for x in range(len(grid[0])):
        held = grid[0][x].endswith(tuple(f"+X{n}" for n in range(1, 9)))
        for y in range(len(grid)):
            if level_build.holds_its_column(level_build.parse_cell(grid[y][x], "generator")):
                held = True
            elif held:
                out.add((x, y))
    return out


def fill_held_cells(grid):
    """An empty cell below a piece that stays where it stands (or a chained, locked or closed-gated
    one) starts with a dot: the refill comes down from the top and cannot reach it."""
    for x in range(len(grid[0])):
        held = False
        for y in range(len(grid)):
            cell = level_build.parse_cell(grid[y][x], "generator")
            if level_build.holds_its_column(cell):
                held = True
            elif held and "o" not in cell:
                grid[y][x] = "*" + grid[y][x][1:]


def count_tokens(grid):
    found = {}
    for row in grid:
        for token in row:
            cell = level_build.parse_cell(token, "generator")
            for key in ([str(cell["o"]["t"])] if "o" in cell else []) + list(cell.get("s", {})):
                found[key] = found.get(key, 0) + 1
            if "o" in cell and cell["o"]["t"] == 27:
                found["letters"] = found.get("letters", 0) + cell["o"]["n"]
    return found


def section(recipe, level, sub, layout):
    # A sub-level the tuning run refused is drawn again with the next variant.
    variant = recipe.get("variants", {}).get(f"{level}.{sub}", 0)
    rng = random.Random(f"{recipe['seed']}:{level}:{sub}" + (f":{variant}" if variant else ""))
    width, height, shape = layout
    colours = list(COLOURS[:recipe["colours"][sub - 1]])
    grid = [["." for _ in range(width)] for _ in range(height)]
    for x, y in shape_cells(shape, width, height):
        grid[y][x] = "#"
    budget = round(recipe["density"][sub - 1] * width * height)
    kinds = recipe["kinds"]
    total = sum(kinds.values())
    placed = {}
    # The list's own kinds first, at least one of each (a pair for a portal), then the others by weight.
    for kind in recipe.get("new", []):
        share = max(1 if kind != "portal" else 4, round(budget * kinds[kind] / total))
        place(grid, rng, kind, min(share, KINDS[kind].get("most", share)), sub, colours, placed)
    for kind in sorted(kinds):
        if kind in recipe.get("new", []):
            continue
        share = round(budget * kinds[kind] / total)
        if share:
            place(grid, rng, kind, min(share, KINDS[kind].get("most", share)), sub, colours, placed)
    # Keys open locks: as many keys as locks.
    if placed.get("lock") and placed.get("key", 0) < placed["lock"]:
        place(grid, rng, "key", placed["lock"] - placed.get("key", 0), sub, colours, placed)
    fill_held_cells(grid)
    # Ice the refill never reaches could be left with no dot of its colour beside it for good.
    for x, y in unfed_cells(grid):
        if "+I" in grid[y][x]:
            grid[y][x] = grid[y][x].split("+I")[0] + "".join(
                "+" + part for part in grid[y][x].split("+")[1:] if not part.startswith("I"))
    found = count_tokens(grid)
    # Goals: the recipe's kinds in order while the board holds them, then one colour (two on the third
    # sub-level of the later lists), five at most.
    goals = []
    for kind in recipe["goals"]:
        key = GOAL_OF[kind]
        have = {"14": found.get("14", 0), "4": found.get("4", 0), "19": found.get("19", 0),
                "22": found.get("22", 0), "26": 5 * found.get("25", 0), "9": found.get("9", 0),
                "8": found.get("8", 0), "30": found.get("30", 0), "28": found.get("letters", 0)}[key]
        if have and len(goals) < 4:
            goals.append((key, have))
    target = recipe["colour_target"][sub - 1] + rng.randint(0, 3)
    # A sub-level the tuning run found too long for 40 turns asks less of the player.
    ease = recipe.get("ease", {}).get(f"{level}.{sub}", 1.0)
    if ease != 1.0:
        goals = [(key, max(1, round(have * ease))) for key, have in goals]
        target = max(5, round(target * ease))
    goal_colours = rng.sample(colours, 2 if sub == 3 and recipe.get("two_colours_last") else 1)
    for colour in goal_colours:
        if len(goals) < 5:
            goals.append((colour, target if len(goal_colours) == 1 else (target * 2) // 3))
    piles = [(p["kind"], p["size"][sub - 1], p["percent"][sub - 1]) for p in recipe.get("piles", [])]
    # A pacman eats goal dots without counting them: more come with the refill.
    if found.get("22") and any(key == "9" for key, _ in goals) and not any(k == "9" for k, _, _ in piles):
        piles.append(("9", 2, 5))
    name = f"{level}.{sub}"
    lines = [f"[{sub}]", f"turns {recipe.get('turns', {}).get(name, DEFAULT_TURNS)}",
             "colours " + " ".join(colours), "goals " + " ".join(f"{k} {v}" for k, v in goals)]
    if recipe.get("bag", 9) != 9:
        lines.append(f"bag {recipe['bag']}")
    for kind, size, percent in piles:
        lines.append(f"pile {kind} {size} {percent}")
    lines.append("board")
    lines += [" ".join(row) for row in grid]
    check_section(lines[1:], name)
    return lines


def check_section(lines, name):
    """The level check's rules for a generated section; a refusal names the sub-level and the rule."""
    goals = {}
    board = []
    for i, line in enumerate(lines):
        if line.startswith("goals "):
            words = line.split()[1:]
            goals = dict(zip(words[::2], (int(v) for v in words[1::2])))
        if line == "board":
            board = [row.split() for row in lines[i + 1:]]
    if len(goals) > 5:
        raise RecipeError(f"{name}: {len(goals)} goals, the strip holds five")
    if not goals:
        raise RecipeError(f"{name}: no goal")
    if len(board[0]) > 8 or len(board) > 10:
        raise RecipeError(f"{name}: {len(board[0])} x {len(board)} does not fit the view")
    found = count_tokens(board)
    have = {"14": found.get("14", 0), "4": found.get("4", 0), "19": found.get("19", 0),
            "22": found.get("22", 0), "26": 5 * found.get("25", 0), "9": found.get("9", 0),
            "8": found.get("8", 0), "30": found.get("30", 0), "28": found.get("letters", 0)}
    piles = {line.split()[1] for line in lines if line.startswith("pile ")}
    for key, target in goals.items():
        if key in have and target > have[key] and not (key in piles):
            raise RecipeError(f"{name}: goal {key} of {target} where the board gives {have[key]}")
    if found.get("22") and "9" in goals and "9" not in piles:
        raise RecipeError(f"{name}: pacmen eat the goal dots and none come with the refill")
    try:
        level_build.build_level(list(enumerate(lines, 1)), name)
    except level_build.SourceError as error:
        raise RecipeError(str(error))


def hand_section(recipe, name):
    path = os.path.join(HAND, f"{name}.txt")
    lines = open(path, encoding="utf-8").read().rstrip("\n").split("\n")
    turns = recipe.get("turns", {}).get(name)
    if turns is not None:
        lines = [f"turns {turns}" if line.split(";")[0].strip().startswith("turns ") else line for line in lines]
    return [f"[{name.split('.')[1]}]"] + lines


def list_sources(recipe, seed=None):
    """The six sources of the recipe's list, as {file name: text}."""
    if seed is not None:
        recipe = dict(recipe, seed=seed)
    number = recipe["list"]
    out = {}
    for level in range(6 * number + 1, 6 * number + 7):
        rng = random.Random(f"{recipe['seed']}:{level}")
        layout = (rng.randint(*recipe["width"]), rng.randint(*recipe["height"]), rng.choice(recipe["shapes"]))
        lines = [f"; Level {level} (list {number}): written by scripts/level_gen.py from "
                 f"recipes/list_{number}.json."]
        for sub in (1, 2, 3):
            name = f"{level}.{sub}"
            if name in recipe.get("hand", []):
                lines += hand_section(recipe, name)
            else:
                lines += section(recipe, level, sub, layout)
        out[f"{level}.txt"] = "\n".join(lines) + "\n"
    return out


def recipe_path(number):
    return os.path.join(RECIPES, f"list_{number}.json")


def load_recipe(number):
    with open(recipe_path(number), encoding="utf-8") as f:
        return json.load(f)


def write_recipe(recipe):
    """One key a line, each value on its line (scripts/level_tune writes the turns back this way)."""
    lines = [f"  {json.dumps(key)}: {json.dumps(value, sort_keys=True)}" for key, value in recipe.items()]
    with open(recipe_path(recipe["list"]), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", type=int)
    parser.add_argument("--seed")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    lists = list(range(1, 15)) if args.all or args.check else [args.list]
    if lists == [None]:
        parser.error("--list L, --all or --check")
    try:
        files = {}
        for number in lists:
            files.update(list_sources(load_recipe(number), args.seed))
    except (RecipeError, OSError, KeyError, ValueError) as error:
        print(f"level_gen: {error}", file=sys.stderr)
        return 1
    if args.check:
        stale = [name for name, text in files.items()
                 if not os.path.exists(os.path.join(SOURCES, name))
                 or open(os.path.join(SOURCES, name), encoding="utf-8").read() != text]
        if stale:
            print("level_gen: these sources differ from their recipes: " + ", ".join(stale), file=sys.stderr)
            print("run scripts/level_gen.py --all", file=sys.stderr)
            return 1
        return 0
    for name, text in files.items():
        with open(os.path.join(SOURCES, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"level_gen: {len(files)} level sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
