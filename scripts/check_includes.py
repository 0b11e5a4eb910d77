#!/usr/bin/env python3
"""Holds every quoted include of the lower tier against its table of allowed edges.

The lower tier, engine <- core <- story_text <- localisation, includes nothing above itself: a folder
may include only the folders its row names. Every other include is reported with its file and line,
and the check fails. Usage: check_includes.py [source root] (default: the folder above this script).
"""

import pathlib
import re
import sys

ALLOWED = {
    "engine": {"engine"},
    "core": {"engine", "core"},
    "story_text": {"engine", "core", "story_text"},
    "localisation": {"engine", "core", "story_text", "localisation"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


def check(root: pathlib.Path) -> list[str]:
    problems = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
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
                        f"{path.relative_to(root)}:{number}: {folder} may not include \"{target}\" "
                        f"({folder} may include {', '.join(sorted(allowed))})")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) reach above the lower tier")
        return 1
    print("lower-tier includes: all edges allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
