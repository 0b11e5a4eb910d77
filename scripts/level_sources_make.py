#!/usr/bin/env python3
"""Writes the level sources of lists 2 to 15 (levels 7 to 90) as content/levels/<level>.txt.

    scripts/level_sources_make.py

The first list (levels 1 to 6) is written by hand and teaches one piece at a time; the later lists
mix what it taught, growing with the list: bigger boards, a fifth colour, stones of two hits, ice of
two hits, holes, fewer turns for more goals. Each level's boards come from a random source seeded by
the level and sub-level, so the files are the same on every run; scripts/level_build.py then makes
data/levels from them. Only pieces that fall are used, so every empty cell is reached by the refill.
"""
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "content", "levels")
FIRST_LEVEL = 7
LAST_LEVEL = 90


def board_for(rng, width, height, features):
    """Rows of tokens, mirrored left to right; returns (rows, stones, ice)."""
    half = (width + 1) // 2
    rows = []
    for y in range(height):
        left = []
        for x in range(half):
            roll = rng.random()
            token = "."
            if "hole" in features and y in (1, 2) and 0 < x < half - 1 and roll < 0.12:
                token = "#"
            elif "stone" in features and 1 <= y < height - 1 and roll < 0.26:
                token = "S2" if "stone2" in features and rng.random() < 0.4 else "S1"
            elif "ice" in features and y >= height // 2 and roll < 0.48:
                token = "*+I2" if "ice2" in features and rng.random() < 0.35 else "*+I1"
            left.append(token)
        right = list(reversed(left[: width // 2]))
        rows.append(left + right)
    stones = sum(t.startswith("S") for row in rows for t in row)
    ice = sum("+I" in t for row in rows for t in row)
    return rows, stones, ice


def section(level, sub):
    rng = random.Random(level * 10 + sub)
    group = (level - 1) // 6  # 1 .. 14
    size = 6 + min(3, group // 4) + (1 if sub == 3 and group >= 3 else 0)
    width = min(8, size)  # a 640-wide view holds 8 columns
    height = min(9, size + (1 if group >= 8 else 0))
    colours = "r g b y p" if group >= 6 else "r g b y"
    features = {"stone"}
    if group >= 2:
        features.add("ice")
    if group >= 3:
        features.add("hole")
    if group >= 5:
        features.add("stone2")
    if group >= 7:
        features.add("ice2")
    rows, stones, ice = board_for(rng, width, height, features)
    goals = []
    if stones:
        goals += ["14", str(stones)]
    if ice:
        goals += ["4", str(ice)]
    colour = rng.choice(colours.split())
    goals += [colour, str(12 + 2 * group + 3 * sub + rng.randint(0, 4))]
    turns = 18 + 2 * sub + rng.randint(0, 4) + (stones + ice) // 3
    lines = [f"[{sub}]", f"turns {turns}", f"colours {colours}", "goals " + " ".join(goals), "board"]
    lines += [" ".join(row) for row in rows]
    return lines


def main():
    for level in range(FIRST_LEVEL, LAST_LEVEL + 1):
        group = (level - 1) // 6 + 1
        lines = [f"; Level {level} (list {group}): made by scripts/level_sources_make.py."]
        for sub in (1, 2, 3):
            lines += section(level, sub)
        with open(os.path.join(SOURCES, f"{level}.txt"), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
