#!/usr/bin/env python3
"""The game's icon: data/icons/tolvane.svg and its PNGs at 48, 128 and 256 pixels.

A chat bubble on the phone's blue, holding a line of dots joined as a puzzle joins them: the two halves
of the game in one picture. The desktop entry, the desktop's notifications and the platform cards show
it. Written as SVG text, rasterised by rsvg-convert and squeezed by optipng with every ancillary chunk
stripped, so the same recipe gives the same bytes on every run.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402

ICONS = os.path.join(st.ROOT, "data", "icons")
SIZES = (48, 128, 256)
BLUE = "#4f74b3"


def icon():
    size = 256
    defs = (
        '<linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (st.lighter(BLUE), st.darker(BLUE))
    )
    body = st.rect(8, 8, 240, 240, 54, fill="url(#ground)")
    # A soft rim of light at the top, as every picture of the game has it.
    body += st.rect(8, 8, 240, 120, 54, fill=st.WHITE, extra='opacity="0.08"')
    # The bubble, its tail at the lower left.
    bubble = st.rect(36, 52, 184, 128, 40, fill=st.WHITE)
    bubble += st.path("M 68 168 L 52 212 L 112 172 Z", fill=st.WHITE)
    body += st.group(bubble, extra='opacity="0.97"')
    # Three dots of one colour joined, and one of another waiting.
    red, yellow = st.DOT_COLOURS[0], st.DOT_COLOURS[3]
    points = [(76, 140), (128, 92), (180, 140)]
    d = "M %d %d L %d %d L %d %d" % (points[0] + points[1] + points[2])
    body += st.path(d, stroke=red, width=16)
    for x, y in points:
        body += st.circle(x, y, 19, fill=red)
        body += st.circle(x - 6, y - 6, 6, fill=st.WHITE, extra='opacity="0.35"')
    body += st.circle(128, 148, 12, fill=yellow)
    return st.svg(size, size, body, defs)


def main():
    os.makedirs(ICONS, exist_ok=True)
    text = icon()
    with open(os.path.join(ICONS, "tolvane.svg"), "w", encoding="utf-8") as fh:
        fh.write(text + "\n")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "icon.svg")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(text)
        for size in SIZES:
            raw = os.path.join(tmp, "raw%d.png" % size)
            small = os.path.join(tmp, "small%d.png" % size)
            subprocess.run(["rsvg-convert", "--format", "png", "-w", str(size), "-h", str(size), "-o", raw, src], check=True)
            subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", small, raw], check=True)
            shutil.move(small, os.path.join(ICONS, "tolvane_%d.png" % size))


if __name__ == "__main__":
    main()
