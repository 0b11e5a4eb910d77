#!/usr/bin/env python3
"""Makes the mesh text file ("levels.obj") of the level tab's background texts.

Each text is rendered white on black with ImageMagick, and every run of lit pixels becomes a
rectangle of two triangles (runs that repeat on the next rows are merged). A text is one unit high
with y growing downward, so it stands upright in screen coordinates; its width is its largest x.
The game's generator mode (TextMeshMode::generate of obj_check_and_load) turns the file into the
folder "vertex_text".

    python3 core/draw/text_mesh_make_obj.py OUT.obj
"""
import subprocess
import sys

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PIXELS = 32  # raster height of a text

# Keys by language: the level tab picks its list for the language in force.
TEXTS = {
    "en_0": "ACCESS", "en_1": "DECRYPT", "en_2": "BREACH",
    "ru_0": "ДОСТУП", "ru_1": "ВЗЛОМ", "ru_2": "ШИФР",
    "de_0": "ZUGRIFF", "de_1": "ENTSCHLÜSSELN", "de_2": "EINBRUCH",
    "fr_0": "ACCÈS", "fr_1": "DÉCRYPTER", "fr_2": "INTRUSION",
}


def raster(text):
    out = subprocess.run(
        ["convert", "-background", "black", "-fill", "white", "-font", FONT, "-size", f"x{PIXELS}",
         "-gravity", "center", f"label:{text}", "-threshold", "50%", "-compress", "none", "pgm:-"],
        check=True, capture_output=True).stdout.decode().split()
    assert out[0] == "P2"
    width, height, maximum = int(out[1]), int(out[2]), int(out[3])
    values = [int(v) for v in out[4:]]
    return [[values[y * width + x] * 2 > maximum for x in range(width)] for y in range(height)]


def rectangles(rows):
    open_runs = {}  # (x0, x1) -> top row
    done = []
    for y, row in enumerate(rows + [[False] * len(rows[0])]):
        runs, x = set(), 0
        while x < len(row):
            if row[x]:
                start = x
                while x < len(row) and row[x]:
                    x += 1
                runs.add((start, x))
            else:
                x += 1
        for run in list(open_runs):
            if run not in runs:
                done.append((run[0], open_runs.pop(run), run[1], y))
        for run in runs:
            open_runs.setdefault(run, y)
    return done


def main(path):
    lines, count = ["# background texts of the level tab"], 0
    for key, text in TEXTS.items():
        rows = raster(text)
        lines.append(f"g {key}")
        for x0, y0, x1, y1 in rectangles(rows):
            corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
            for cx, cy in corners:
                lines.append(f"v {cx / PIXELS:.5f} {cy / PIXELS:.5f} 0")
            lines.append(f"f {count + 1} {count + 2} {count + 3}")
            lines.append(f"f {count + 1} {count + 3} {count + 4}")
            count += 4
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
