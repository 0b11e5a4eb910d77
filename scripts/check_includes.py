#!/usr/bin/env python3
"""Holds every quoted include of the game's folders against the three tiers' table of allowed edges.

The lower tier, engine <- core <- story_text <- localisation, and the middle tier above it, services and
narrative (the platform services and the story engine), include nothing above themselves. The screens,
messenger, shell, puzzle, progression, phone and tools, may include each other, the middle and the lower
tiers, but never game/ or app/, and the puzzle never includes the tools (the level editor sits above the
board). game/ and app/ sit on top and are not checked. A folder may include only the folders its row
names; every other include is reported with its file and line, and the check fails.
Usage: check_includes.py [source root] (default: the folder above this script).
"""

import pathlib
import re
import sys

LOWER = {"engine", "core", "story_text", "localisation"}
MIDDLE = LOWER | {"services", "narrative"}
SCREENS = MIDDLE | {"messenger", "shell", "puzzle", "progression", "phone", "tools"}

ALLOWED = {
    "engine": {"engine"},
    "core": {"engine", "core"},
    "story_text": {"engine", "core", "story_text"},
    "localisation": set(LOWER),
    "services": set(MIDDLE),
    "narrative": set(MIDDLE),
    "messenger": set(SCREENS),
    "shell": set(SCREENS),
    "puzzle": SCREENS - {"tools"},
    "progression": set(SCREENS),
    "phone": set(SCREENS),
    "tools": set(SCREENS),
}

# Folders inside a checked folder that are programs of their own, above the game: the player bot, which
# drives the whole game as the headless runner does.
OWN_PROGRAMS = {"tools/playbot"}

TIER = {folder: "lower" for folder in LOWER}
TIER.update({"services": "middle", "narrative": "middle"})
TIER.update({folder: "screens" for folder in SCREENS - MIDDLE})

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def check(root: pathlib.Path) -> list[str]:
    problems = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            if any(relative.startswith(program + "/") for program in OWN_PROGRAMS):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if "/" not in target:
                    continue  # a header beside the file, in its own folder
                top = target.split("/", 1)[0]
                if top not in allowed:
                    problems.append(
                        f"{relative}:{number}: {folder} ({TIER[folder]} tier) may not include \"{target}\" "
                        f"({folder} may include {', '.join(sorted(allowed))})")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) reach above their tier")
        return 1
    print("includes of the lower, middle and screen tiers: all edges allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
