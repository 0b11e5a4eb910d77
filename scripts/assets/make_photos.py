#!/usr/bin/env python3
"""Makes the photos of data/photo/ and the video previews of data/video_preview/.

    scripts/assets/make_photos.py            every picture
    scripts/assets/make_photos.py NAME ...   only these (file names without ".jpg")

Photos are illustrations drawn as SVG in the shared style, then given a photograph's grain and
vignette by ImageMagick (seeded noise) and written as JPEG of quality 85 without metadata. A video's
preview is the picture at one second into its clip in data/video/, taken by ffmpeg, so preview and clip
always match (the clips fade in from black over their first fraction of a second).
"""

import math
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402
import make_portraits as mp  # noqa: E402
import make_ui_sprites as ui  # noqa: E402

PHOTO = os.path.join(st.ROOT, "data", "photo")
PREVIEW = os.path.join(st.ROOT, "data", "video_preview")
VIDEO = os.path.join(st.ROOT, "data", "video")

LAND = (640, 480)
TALL = (480, 640)


def blur(uid, amount):
    return (
        '<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%s"/></filter>'
        % (uid, st.f(amount))
    )


def vgrad(uid, top, bottom, x2=0, y2=1):
    return (
        '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (uid, x2, y2, top, bottom)
    )


def vignette(w, h, strength=0.55):
    defs = (
        '<radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="%s"/></radialGradient>' % st.f(strength)
    )
    return defs, st.rect(0, 0, w, h, 0, "url(#vig)")


def finish(svg_text, size, out_jpg, seed, grain=0.35, rotate=0):
    """The SVG as a JPEG photograph: rasterised, optionally turned, seeded grain, quality 85, no metadata."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        raw = os.path.join(tmp, "raw.png")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(svg_text)
        subprocess.run(
            ["rsvg-convert", "--format", "png", "-w", str(size[0]), "-h", str(size[1]), "-o", raw, src], check=True
        )
        cmd = ["convert", raw, "-background", "black", "-alpha", "remove", "-alpha", "off"]
        if rotate:
            cmd += ["-rotate", str(rotate)]
        cmd += [
            "-seed",
            str(seed),
            "-attenuate",
            st.f(grain),
            "+noise",
            "Gaussian",
            "-strip",
            "-interlace",
            "none",
            "-sampling-factor",
            "2x2",
            "-quality",
            "85",
            out_jpg,
        ]
        subprocess.run(cmd, check=True)


# ---- pieces of scenery ----------------------------------------------------------------------------


def planks(w, h, y0, colour, seed, count=9):
    """Dock planks seen in perspective, from the line y0 down to the bottom edge."""
    rnd = random.Random(seed)
    out = [st.rect(0, y0, w, h - y0, 0, colour)]
    for i in range(count + 1):
        t = i / count
        y = y0 + (h - y0) * (t**1.7)
        out.append(st.line(0, y, w, y, st.darker(colour, 0.45), 1.5 + 3 * t))
        if i < count:
            shade = st.mix(colour, "#000000" if rnd.random() < 0.5 else "#ffffff", rnd.uniform(0.02, 0.12))
            y2 = y0 + (h - y0) * (((i + 1) / count) ** 1.7)
            out.append(st.rect(0, y + 1, w, max(0, y2 - y - 2), 0, shade, extra='opacity="0.6"'))
            for _ in range(2):
                x = rnd.uniform(0, w)
                out.append(st.circle(x, (y + y2) / 2, 1.5 + 2 * t, st.darker(colour, 0.6)))
    return "".join(out)


def tape(x1, y1, x2, y2, words="POLICE LINE  DO NOT CROSS  POLICE LINE  DO NOT CROSS  POLICE LINE"):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    length = math.hypot(x2 - x1, y2 - y1)
    body = st.rect(0, -13, length, 26, 0, "#f2c230") + st.text(length / 2, 6, words, 15, "#1c1c1c", "bold")
    return st.group(body, "translate(%s %s) rotate(%s)" % (st.f(x1), st.f(y1), st.f(ang)))


PIPS = {
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}


def die(cx, cy, s, faces=(6, 2, 3), body="#f3f0e8", pip="#1b1b1f"):
    """A die in three-quarter view: front face `faces[0]`, top `faces[1]`, right side `faces[2]`."""
    d = s * 0.35
    front = st.rect(cx - s / 2, cy - s / 2, s, s, s * 0.14, body)
    top = st.path(
        "M%s %s L%s %s L%s %s L%s %s Z"
        % (
            st.f(cx - s / 2 + 4),
            st.f(cy - s / 2),
            st.f(cx - s / 2 + d),
            st.f(cy - s / 2 - d * 0.7),
            st.f(cx + s / 2 + d - 4),
            st.f(cy - s / 2 - d * 0.7),
            st.f(cx + s / 2),
            st.f(cy - s / 2),
        ),
        st.lighter(body, 0.3),
    )
    side = st.path(
        "M%s %s L%s %s L%s %s L%s %s Z"
        % (
            st.f(cx + s / 2),
            st.f(cy - s / 2 + 4),
            st.f(cx + s / 2 + d),
            st.f(cy - s / 2 - d * 0.7 + 4),
            st.f(cx + s / 2 + d),
            st.f(cy + s / 2 - d * 0.7 - 4),
            st.f(cx + s / 2),
            st.f(cy + s / 2 - 4),
        ),
        st.darker(body, 0.28),
    )
    out = [top, side, front]
    for px, py in PIPS[faces[0]]:
        out.append(st.circle(cx + px * s * 0.26, cy + py * s * 0.26, s * 0.085, pip))
    for px, py in PIPS[faces[1]]:
        tx = cx + d / 2 + px * s * 0.24 + py * d * 0.25
        ty = cy - s / 2 - d * 0.35 + py * d * 0.22
        out.append(st.ellipse(tx, ty, s * 0.07, s * 0.035, pip))
    for px, py in PIPS[faces[2]]:
        out.append(
            st.ellipse(
                cx + s / 2 + d / 2 + px * d * 0.22,
                cy - d * 0.35 + py * s * 0.24 - px * d * 0.18,
                d * 0.09,
                s * 0.07,
                st.darker(pip, 0.1),
            )
        )
    return "".join(out)


def pines(w, base, count, seed, colour, hmin, hmax):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x = rnd.uniform(-20, w + 20)
        hgt = rnd.uniform(hmin, hmax)
        wid = hgt * rnd.uniform(0.28, 0.36)
        y = base + rnd.uniform(-8, 8)
        out.append(
            st.path(
                "M%s %s L%s %s L%s %s Z"
                % (st.f(x - wid / 2), st.f(y), st.f(x), st.f(y - hgt), st.f(x + wid / 2), st.f(y)),
                colour,
            )
        )
    return "".join(out)


def house(x, y, w, h, wall, roof, window_light=None):
    out = [
        st.rect(x, y, w, h, 0, wall),
        st.path(
            "M%s %s L%s %s L%s %s Z"
            % (st.f(x - 14), st.f(y), st.f(x + w / 2), st.f(y - h * 0.6), st.f(x + w + 14), st.f(y)),
            roof,
        ),
    ]
    win = window_light or st.darker(wall, 0.5)
    out.append(st.rect(x + w * 0.15, y + h * 0.25, w * 0.22, h * 0.28, 2, win))
    out.append(st.rect(x + w * 0.63, y + h * 0.25, w * 0.22, h * 0.28, 2, win))
    out.append(st.rect(x + w * 0.42, y + h * 0.45, w * 0.16, h * 0.55, 2, st.darker(wall, 0.45)))
    return "".join(out)


# ---- the photos -----------------------------------------------------------------------------------


def photo_coin():
    w, h = LAND
    defs = vgrad("table", "#4a3626", "#2a1d14") + blur("soft", 6) + vignette(w, h)[0]
    b = st.rect(0, 0, w, h, 0, "url(#table)")
    rnd = random.Random(2)
    for i in range(14):
        y = i * 36 + rnd.uniform(-6, 6)
        b += st.path(
            "M0 %s C200 %s 440 %s 640 %s" % (st.f(y), st.f(y + 12), st.f(y - 10), st.f(y + 4)),
            "none",
            "#3a281b",
            3,
            extra='opacity="0.7"',
        )
    b += st.ellipse(338, 262, 118, 42, "#000", extra='opacity="0.45" filter="url(#soft)"')
    b += st.ellipse(320, 240, 120, 112, "#8f6a2a")
    b += st.ellipse(320, 232, 120, 112, "#d2a54a") + st.ellipse(
        320, 232, 96, 90, "none", extra='stroke="#a87c2c" stroke-width="6"'
    )
    b += st.text(320, 268, "1", 110, "#9c7228", "bold", family="Noto Serif")
    b += st.path("M232 176 A104 100 0 0 1 330 130", "none", "#f5dc9a", 8, extra='opacity="0.6"')
    b += st.text(320, 174, "LIBERTY  1986", 18, "#9c7228", "bold")
    return st.svg(w, h, b + vignette(w, h)[1], defs)


def night_dock(extra, seed, ground="#4b4540"):
    w, h = LAND
    defs = (
        vgrad("sky", "#0c1320", "#1f2a3a")
        + vgrad("water", "#132030", "#0a111a")
        + blur("glow", 18)
        + blur("b3", 3)
    )
    b = st.rect(0, 0, w, h, 0, "url(#sky)") + st.rect(0, 150, w, 90, 0, "url(#water)")
    for x in range(40, w, 90):
        b += st.circle(x + 20, 148, 3, "#f2d79a") + st.rect(
            x + 14, 150, 12, 60, 0, "#f2d79a", extra='opacity="0.12"'
        )
    b += st.circle(520, 70, 60, "#f5e6b8", extra='opacity="0.15" filter="url(#glow)"')
    b += planks(w, h, 230, ground, seed)
    b += st.ellipse(330, 380, 260, 90, "#e9e2c8", extra='opacity="0.14" filter="url(#glow)"')
    return w, h, defs, b + extra


def photo_crime_scene_victim_1_1():
    tarp = st.path(
        "M210 350 C230 320 300 312 380 318 C440 322 470 340 470 362 C450 380 300 384 220 376 Z", "#2e3b4f"
    )
    tarp += st.path("M240 340 C300 326 380 328 440 340", "none", "#445571", 4)
    w, h, defs, b = night_dock(tarp + tape(-20, 280, 660, 248) + st.rect(520, 300, 10, 120, 0, "#3b3633"), 11)
    d, v = vignette(w, h, 0.65)
    return st.svg(w, h, b + v, defs + d)


def marker(x, y, n, s=1.0):
    return st.path(
        "M%s %s L%s %s L%s %s L%s %s Z"
        % (
            st.f(x - 16 * s),
            st.f(y),
            st.f(x - 10 * s),
            st.f(y - 34 * s),
            st.f(x + 10 * s),
            st.f(y - 34 * s),
            st.f(x + 16 * s),
            st.f(y),
        ),
        "#f0c02c",
    ) + st.text(x, y - 8 * s, str(n), 18 * s, "#1a1a1a")


def photo_crime_scene_victim_1_2():
    shoe = st.path(
        "M300 380 C300 360 318 352 340 356 L380 364 C396 368 400 384 390 390 L306 392 C300 392 300 386 300 380 Z",
        "#5b2d33",
    ) + st.path("M306 388 L392 388", "none", "#eee", 4)
    extra = marker(220, 360, 1) + marker(470, 420, 2, 1.3) + marker(420, 320, 3, 0.8) + shoe
    w, h, defs, b = night_dock(extra, 12)
    d, v = vignette(w, h, 0.6)
    return st.svg(w, h, b + v, defs + d)


def photo_crime_place_victim_3_0_dice():
    extra = (
        st.ellipse(326, 372, 62, 12, "#000", extra='opacity="0.45" filter="url(#b3)"')
        + die(320, 336, 70, (6, 1, 3))
        + marker(470, 400, 1)
        + tape(-10, 214, 650, 244)
    )
    w, h, defs, b = night_dock(extra, 13)
    d, v = vignette(w, h, 0.6)
    return st.svg(w, h, b + v, defs + d)


def photo_victim_1_table_dice():
    w, h = LAND
    defs = vgrad("steel", "#a3aab3", "#5d646d") + blur("b4", 4) + blur("glow", 30)
    b = st.rect(0, 0, w, h, 0, "#1f2328") + st.path("M0 200 L640 160 L640 480 L0 480 Z", "url(#steel)")
    b += st.ellipse(320, 60, 240, 90, "#fff", extra='opacity="0.18" filter="url(#glow)"')
    b += st.rect(200, 220, 240, 180, 10, "#dfe6ea", extra='opacity="0.35" transform="rotate(-6 320 310)"')
    b += st.rect(200, 220, 240, 26, 4, "#d04040", extra='opacity="0.7" transform="rotate(-6 320 310)"')
    b += st.group(st.text(316, 240, "EVIDENCE  #0417", 16, "#ffffff"), "rotate(-6 320 310)")
    b += st.ellipse(330, 356, 54, 12, "#000", extra='opacity="0.4" filter="url(#b4)"') + die(
        320, 320, 62, (5, 1, 4)
    )
    b += st.rect(480, 300, 120, 8, 4, "#30353c", extra='transform="rotate(20 540 304)"')
    d, v = vignette(w, h, 0.5)
    return st.svg(w, h, b + v, defs + d)


def photo_dog_labrador():
    w, h = LAND
    defs = vgrad("sky", "#b9d3e6", "#e8efe6") + vgrad("grass", "#6d8f45", "#3f5a2a") + blur("far", 5)
    b = st.rect(0, 0, w, h, 0, "url(#sky)") + st.group(
        pines(w, 230, 22, 5, "#5f7a58", 60, 120), extra='filter="url(#far)"'
    )
    b += st.rect(0, 230, w, 250, 0, "url(#grass)")
    fur, shade = "#e2b978", "#c29356"
    dog = (
        st.ellipse(330, 360, 80, 70, fur)
        + st.ellipse(300, 420, 26, 40, shade)
        + st.ellipse(370, 424, 26, 38, fur)
        + st.path("M390 330 C420 330 440 380 420 420 L400 420 Z", shade)
        + st.ellipse(320, 250, 56, 52, fur)
        + st.ellipse(320, 286, 30, 22, "#edc98e")
        + st.ellipse(270, 256, 18, 36, shade, extra='transform="rotate(20 270 256)"')
        + st.ellipse(370, 256, 18, 36, shade, extra='transform="rotate(-20 370 256)"')
        + st.circle(300, 240, 6, "#1c140e")
        + st.circle(340, 240, 6, "#1c140e")
        + st.circle(302, 238, 2, "#fff")
        + st.circle(342, 238, 2, "#fff")
        + st.ellipse(320, 276, 11, 8, "#2a1d15")
        + st.path("M320 284 Q320 296 310 298 M320 284 Q320 296 330 298", "none", "#6b4a30", 2.5)
        + st.rect(282, 300, 76, 12, 5, "#b8413a")
        + st.circle(320, 316, 6, "#e5c25a")
    )
    b += dog
    d, v = vignette(w, h, 0.35)
    return st.svg(w, h, b + v, defs + d)


def lily(cx, cy, s, petal="#f6f1ea", shade="#d9cfc3"):
    out = []
    for i, a in enumerate((-90, -18, 54, 126, 198, -54)):
        colour = petal if i < 5 else shade
        out.append(
            st.group(
                st.path(
                    "M0 0 C%s %s %s %s 0 %s C%s %s %s %s 0 0 Z"
                    % (
                        st.f(-22 * s),
                        st.f(-30 * s),
                        st.f(-12 * s),
                        st.f(-86 * s),
                        st.f(-100 * s),
                        st.f(12 * s),
                        st.f(-86 * s),
                        st.f(22 * s),
                        st.f(-30 * s),
                    ),
                    colour,
                )
                + st.path("M0 -10 L0 %s" % st.f(-80 * s), "none", "#e7b8a8", 2),
                "translate(%s %s) rotate(%d)" % (st.f(cx), st.f(cy), a + 90),
            )
        )
    for i in range(6):
        a = math.radians(-90 + i * 60)
        x, y = cx + 30 * s * math.cos(a), cy + 30 * s * math.sin(a)
        out.append(st.line(cx, cy, x, y, "#8ea35b", 2) + st.ellipse(x, y, 4 * s, 7 * s, "#b5652d"))
    return "".join(out)


def photo_flower_lily():
    w, h = TALL
    defs = vgrad("bg", "#2f3a30", "#141a16") + blur("bok", 12)
    b = st.rect(0, 0, w, h, 0, "url(#bg)")
    rnd = random.Random(7)
    for _ in range(12):
        b += st.circle(
            rnd.uniform(0, w),
            rnd.uniform(0, h),
            rnd.uniform(20, 50),
            "#7f9b6a",
            extra='opacity="0.25" filter="url(#bok)"',
        )
    b += st.path("M240 640 C236 520 250 420 240 330", "none", "#4d6b35", 10)
    b += st.path("M240 520 C180 480 150 430 150 400 C190 420 230 460 240 500 Z", "#58793c")
    b += lily(240, 300, 1.35)
    d, v = vignette(w, h, 0.5)
    return st.svg(w, h, b + v, defs + d)


def photo_forest():
    w, h = TALL
    defs = vgrad("fog", "#9aa6a6", "#4a5552") + blur("f1", 4) + blur("f2", 1.5)
    b = st.rect(0, 0, w, h, 0, "url(#fog)")
    b += st.group(pines(w, 470, 26, 1, "#6c7a76", 180, 300), extra='filter="url(#f1)"')
    b += st.rect(0, 0, w, h, 0, "#c9d1cf", extra='opacity="0.25"')
    b += st.group(pines(w, 560, 16, 2, "#39463f", 260, 420), extra='filter="url(#f2)"')
    b += st.rect(0, 540, w, 100, 0, "#25302a")
    b += pines(w, 660, 8, 3, "#18201b", 420, 600)
    d, v = vignette(w, h, 0.55)
    return st.svg(w, h, b + v, defs + d)


def photo_grave_victim_2():
    w, h = LAND
    defs = vgrad("sky", "#8c959c", "#c5cacb") + vgrad("stone", "#9c9d9c", "#6b6d6e") + blur("far", 4)
    b = st.rect(0, 0, w, h, 0, "url(#sky)") + st.group(
        pines(w, 250, 18, 9, "#5c655f", 60, 140), extra='filter="url(#far)"'
    )
    b += st.rect(0, 250, w, 230, 0, "#55633f") + st.rect(0, 250, w, 230, 0, "#000", extra='opacity="0.12"')
    b += st.path("M230 420 L230 210 C230 150 410 150 410 210 L410 420 Z", "url(#stone)")
    b += st.path("M410 420 L424 412 L424 214 C424 170 400 150 400 150 C414 170 410 190 410 210 Z", "#5a5c5d")
    b += st.text(320, 236, "REGINA", 30, "#4b4d4f", family="Noto Serif")
    b += st.text(320, 272, "2003 - 2022", 20, "#4b4d4f", "normal", family="Noto Serif")
    b += st.line(270, 296, 370, 296, "#4b4d4f", 2)
    b += st.rect(200, 420, 240, 40, 0, "#4a3a2a")
    for i, x in enumerate((282, 306, 330, 354)):
        b += st.line(x, 430, 316 + i * 4, 380, "#4d6b35", 3)
    b += lily(300, 388, 0.35) + lily(340, 392, 0.32)
    d, v = vignette(w, h, 0.45)
    return st.svg(w, h, b + v, defs + d)


def photo_green_soup():
    w, h = LAND
    defs = (
        vgrad("cloth", "#c9bda6", "#9a8e78")
        + blur("b5", 5)
        + (
            '<radialGradient id="soup" cx="0.4" cy="0.35" r="0.7">'
            '<stop offset="0" stop-color="#a3b04a"/>'
            '<stop offset="1" stop-color="#5f6b22"/></radialGradient>'
        )
    )
    b = st.rect(0, 0, w, h, 0, "url(#cloth)")
    for x in range(0, w, 40):
        b += st.line(x, 0, x, h, "#b3a68e", 2)
    b += st.ellipse(340, 290, 200, 120, "#000", extra='opacity="0.3" filter="url(#b5)"')
    b += st.ellipse(320, 260, 200, 130, "#f2f0ea") + st.ellipse(320, 252, 150, 94, "#d9d6cd")
    b += st.ellipse(320, 256, 130, 80, "url(#soup)")
    rnd = random.Random(4)
    for _ in range(9):
        b += st.circle(
            rnd.uniform(240, 400), rnd.uniform(220, 290), rnd.uniform(3, 6), "#d8d9b0", extra='opacity="0.6"'
        )
    b += st.rect(540, 150, 18, 240, 9, "#b9bcc0") + st.ellipse(549, 140, 22, 34, "#c9ccd0")
    d, v = vignette(w, h, 0.35)
    return st.svg(w, h, b + v, defs + d)


def photo_house_forest():
    w, h = LAND
    defs = vgrad("sky", "#2b3146", "#8a7a86") + blur("glow", 10) + blur("far", 3)
    b = st.rect(0, 0, w, h, 0, "url(#sky)")
    b += st.group(pines(w, 300, 26, 21, "#272d33", 120, 230), extra='filter="url(#far)"')
    b += st.rect(0, 300, w, 180, 0, "#22281f")
    b += house(250, 250, 150, 90, "#4d3e33", "#2a2320", "#f2c46a")
    b += st.circle(292, 290, 30, "#f2c46a", extra='opacity="0.35" filter="url(#glow)"')
    b += st.rect(360, 180, 14, 40, 0, "#2a2320")
    b += pines(w, 500, 10, 22, "#12161a", 220, 380)
    d, v = vignette(w, h, 0.6)
    return st.svg(w, h, b + v, defs + d)


def photo_loras_house_upside_down():
    w, h = LAND
    defs = vgrad("sky", "#8fb0cf", "#d9e4ea") + blur("far", 3)
    b = st.rect(0, 0, w, h, 0, "url(#sky)") + st.group(
        pines(w, 300, 14, 31, "#6f8a66", 60, 140), extra='filter="url(#far)"'
    )
    b += st.rect(0, 300, w, 180, 0, "#7d9a55")
    b += house(200, 210, 240, 130, "#e8e1d3", "#7c3f35", "#9fb7c9")
    b += st.rect(286, 340, 68, 140, 0, "#b9ad98")
    b += st.path("M0 330 H190 M450 330 H640", "none", "#f3f3f3", 6)
    for x in range(0, 190, 22):
        b += st.line(x, 316, x, 342, "#f3f3f3", 5)
    for x in range(452, 640, 22):
        b += st.line(x, 316, x, 342, "#f3f3f3", 5)
    d, v = vignette(w, h, 0.3)
    return st.svg(w, h, b + v, defs + d)


def person_photo(p, ground_top, ground_bottom, extra_bg=""):
    """A portrait of the cast's drawing, lit as a photograph: the figure fills a tall frame."""
    w, h = TALL
    defs = vgrad("bg", ground_top, ground_bottom) + blur("bk", 8)
    fig = mp.figure(p)
    body = st.rect(0, 0, w, h, 0, "url(#bg)") + extra_bg
    body += st.group(fig, "translate(-16 120) scale(1.94)")
    d, v = vignette(w, h, 0.45)
    return st.svg(w, h, body + v, defs + d)


def photo_jasmine():
    p = dict(mp.LINKS["jasmine"])
    bokeh = "".join(
        st.circle(x, y, r, c, extra='opacity="0.35" filter="url(#bk)"')
        for x, y, r, c in (
            (80, 120, 40, "#f3d38a"),
            (400, 90, 30, "#f7e3b0"),
            (420, 260, 50, "#e8a36a"),
            (60, 330, 36, "#f0c070"),
        )
    )
    return person_photo(p, "#6a4d3c", "#2e2320", bokeh)


def photo_nick_harper():
    p = dict(
        sex="m",
        age=44,
        skin="light",
        hair="side",
        hair_colour="dark",
        beard="stubble",
        clothes="suit",
        cloth="#3a3f4a",
        mood="stern",
    )
    return person_photo(p, "#b8bec6", "#8d949d")


def photo_victim_1_face():
    # A cold, quiet picture: closed eyes, pale light, a sheet to the chin.
    p = dict(
        sex="f",
        age=24,
        skin="fair",
        hair="long",
        hair_colour="brown",
        clothes="sweater",
        cloth="#c7ccd2",
        mood="neutral",
        eyes="closed",
        head=(41, 52),
    )
    svg_text = person_photo(p, "#56606b", "#2c323a")
    sheet = st.path("M0 560 C120 520 360 520 480 560 L480 640 L0 640 Z", "#d9dee3") + st.rect(
        0, 0, 480, 640, 0, "#6f8aa6", extra='opacity="0.18"'
    )
    return svg_text.replace("</svg>", sheet + "</svg>")


PHOTOS = {
    "jasmine_fisher_photo": (photo_jasmine, TALL),
    "photo_coin": (photo_coin, LAND),
    "photo_crime_place_victim_3_0_dice": (photo_crime_place_victim_3_0_dice, LAND),
    "photo_crime_scene_victim_1_1": (photo_crime_scene_victim_1_1, LAND),
    "photo_crime_scene_victim_1_2": (photo_crime_scene_victim_1_2, LAND),
    "photo_dog_labrador": (photo_dog_labrador, LAND),
    "photo_flower_lily": (photo_flower_lily, TALL),
    "photo_forest": (photo_forest, TALL),
    "photo_grave_victim_2": (photo_grave_victim_2, LAND),
    "photo_green_soup": (photo_green_soup, LAND),
    "photo_house_forest": (photo_house_forest, LAND),
    "photo_loras_house_upside_down": (photo_loras_house_upside_down, LAND),
    "photo_nick_harper": (photo_nick_harper, TALL),
    "photo_victim_1_face": (photo_victim_1_face, TALL),
    "photo_victim_1_table_dice": (photo_victim_1_table_dice, LAND),
}

# ---- the localised screenshots: one per interface language ------------------------------------------

SHOT = (360, 640)
LANGS = ("en", "ru", "de", "fr")

WORDS = {
    "suzan": {"en": "Suzan", "ru": "Сьюзан", "de": "Suzan", "fr": "Suzan"},
    "home": {
        "en": "Did you get home ok?",
        "ru": "Ты нормально добралась домой?",
        "de": "Bist du gut nach Hause gekommen?",
        "fr": "Tu es bien rentrée ?",
    },
    "call": {
        "en": "Call me when you see this",
        "ru": "Позвони, когда увидишь",
        "de": "Ruf mich an, wenn du das siehst",
        "fr": "Appelle-moi quand tu vois ça",
    },
    "delivered": {"en": "Delivered", "ru": "Доставлено", "de": "Zugestellt", "fr": "Distribué"},
    "message": {"en": "Message", "ru": "Сообщение", "de": "Nachricht", "fr": "Message"},
    "yesterday": {"en": "Yesterday", "ru": "Вчера", "de": "Gestern", "fr": "Hier"},
    "today": {"en": "Today", "ru": "Сегодня", "de": "Heute", "fr": "Aujourd’hui"},
    "photos": {"en": "Photos", "ru": "Фото", "de": "Fotos", "fr": "Photos"},
    "caption": {
        "en": "Flight school, 1989. Still the best view in town.",
        "ru": "Лётная школа, 1989. До сих пор лучший вид в городе.",
        "de": "Flugschule, 1989. Immer noch die beste Aussicht der Stadt.",
        "fr": "École de pilotage, 1989. Toujours la plus belle vue de la ville.",
    },
    "likes": {"en": "128 likes", "ru": "128 отметок «Нравится»", "de": "128 Gefällt mir", "fr": "128 J’aime"},
    "headline": {
        "en": "Woman, 24, found dead at Pier Nine",
        "ru": "У Девятого причала найдена мёртвой 24-летняя женщина",
        "de": "24-Jährige tot am Pier Neun gefunden",
        "fr": "Une femme de 24 ans retrouvée morte au quai Neuf",
    },
    "witness": {
        "en": "Police are asking witnesses to come forward.",
        "ru": "Полиция просит свидетелей откликнуться.",
        "de": "Die Polizei bittet Zeugen, sich zu melden.",
        "fr": "La police lance un appel à témoins.",
    },
    "ago": {"en": "2 hours ago", "ru": "2 часа назад", "de": "vor 2 Stunden", "fr": "il y a 2 heures"},
}


def esc(words):
    return words.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def wrap(words, size, width):
    """Words broken into lines that fit `width` at `size`, by the font's average letter width."""
    per_line = max(1, int(width / (size * 0.6)))
    lines, cur = [], ""
    for word in words.split():
        if cur and len(cur) + 1 + len(word) > per_line:
            lines.append(cur)
            cur = word
        else:
            cur = (cur + " " + word).strip()
    return lines + ([cur] if cur else [])


def text_lines(x, y, words, size, fill, width, weight="normal", anchor="start", gap=1.3):
    out = []
    lines = wrap(words, size, width)
    for i, ln in enumerate(lines):
        out.append(st.text(x, y + i * size * gap, esc(ln), size, fill, weight, anchor))
    return "".join(out), len(lines) * size * gap


def status_bar(colour="#111"):
    return (
        st.text(22, 22, "9:41", 13, colour, "bold", "start")
        + st.rect(314, 12, 24, 11, 3, "none", colour, 1.5)
        + st.rect(316, 14, 16, 7, 1, colour)
    )


def bubble(x, y, words, lang, mine=True):
    body, height = text_lines(0, 0, words, 15, "#ffffff" if mine else "#111", 200)
    lines = wrap(words, 15, 200)
    w = min(236, max(len(ln) for ln in lines) * 15 * 0.6 + 28)
    h = height + 14
    left = 360 - 14 - w if mine else 14
    fill = "#2f7ff2" if mine else "#e9e9eb"
    return (
        st.rect(left, y, w, h, 16, fill) + st.group(body, "translate(%s %s)" % (st.f(left + 14), st.f(y + 22))),
        h,
    )


def shot_oscar_sussan(lang):
    w, h = SHOT
    t = lambda k: esc(WORDS[k][lang])  # noqa: E731
    b = st.rect(0, 0, w, h, 0, "#ffffff") + status_bar()
    b += st.rect(0, 34, w, 64, 0, "#f7f7f8") + st.line(0, 98, w, 98, "#d9d9dc", 1)
    b += st.path("M22 56 L14 66 L22 76", "none", "#2f7ff2", 3) + st.circle(180, 58, 16, "#c7a99f")
    b += st.text(180, 90, t("suzan"), 12, "#111", "normal")
    b += st.text(180, 130, t("yesterday") + " 23:48", 11, "#8e8e93", "normal")
    y = 142
    bb, bh = bubble(0, y, WORDS["home"][lang], lang)
    b += bb
    y += bh + 24
    b += st.text(180, y, t("today") + " 00:30", 11, "#8e8e93", "normal")
    y += 12
    bb, bh = bubble(0, y, "Suzan?" if lang != "ru" else "Сьюзан?", lang)
    b += bb
    y += bh + 24
    b += st.text(180, y, t("today") + " 07:12", 11, "#8e8e93", "normal")
    y += 12
    bb, bh = bubble(0, y, WORDS["call"][lang], lang)
    b += bb
    y += bh + 16
    b += st.text(346, y, t("delivered"), 11, "#8e8e93", "normal", "end")
    b += st.rect(0, 580, w, 60, 0, "#f7f7f8") + st.rect(14, 592, 290, 34, 17, "#ffffff", "#d1d1d6", 1)
    b += st.text(30, 614, t("message"), 14, "#b0b0b5", "normal", "start") + st.circle(330, 609, 15, "#2f7ff2")
    b += st.path("M330 617 V601 M323 607 L330 600 L337 607", "none", "#fff", 2.5)
    return st.svg(w, h, b)


def shot_top_gun(lang):
    w, h = SHOT
    t = lambda k: esc(WORDS[k][lang])  # noqa: E731
    defs = vgrad("sky", "#6fa6d8", "#d9ecf7")
    b = st.rect(0, 0, w, h, 0, "#ffffff") + status_bar()
    b += st.text(180, 70, t("photos"), 16, "#111", "bold") + st.line(0, 90, w, 90, "#e1e1e4", 1)
    b += st.circle(34, 118, 16, "#b8b8ad") + st.text(60, 123, "r.clark", 14, "#111", "bold", "start")
    # The photo: a young man in flight gear before a sky, aviator glasses on.
    p = dict(
        sex="m",
        age=24,
        skin="brown",
        hair="buzz",
        hair_colour="black",
        glasses=True,
        glasses_colour="#3a3220",
        clothes="jacket",
        cloth="#5b6b3f",
        mood="smile",
    )
    b += st.rect(0, 144, 360, 320, 0, "url(#sky)") + st.path(
        "M0 400 L120 330 L200 380 L360 300 L360 464 L0 464 Z", "#8aa0ae"
    )
    b += st.group(mp.figure(p), "translate(40 150) scale(1.23)")
    b += st.path(
        "M26 486 C26 478 36 474 40 482 C44 474 54 478 54 486 C54 496 40 504 40 504 C40 504 26 496 26 486 Z",
        "#e0443e",
    )
    b += st.circle(86, 488, 12, "none", "#111", 2) + st.path("M126 478 L150 488 L126 498 Z", "none", "#111", 2)
    b += st.text(20, 530, t("likes"), 14, "#111", "bold", "start")
    cap, _ = text_lines(20, 556, WORDS["caption"][lang], 14, "#222", 320)
    b += cap
    return st.svg(w, h, b, defs)


def shot_suzan_death(lang):
    w, h = SHOT
    t = lambda k: esc(WORDS[k][lang])  # noqa: E731
    _, _, defs, scene = night_dock(tape(-20, 280, 660, 248) + marker(420, 360, 1), 14)
    b = st.rect(0, 0, w, h, 0, "#ffffff") + status_bar()
    b += st.rect(0, 34, w, 52, 0, "#1d2633") + st.text(180, 68, "KESTEL NEWS", 18, "#ffffff", "bold")
    b += st.group(scene, "translate(0 86) scale(0.5625)")
    head, hh = text_lines(18, 388, WORDS["headline"][lang], 22, "#111", 320, "bold")
    b += head
    b += st.text(18, 388 + hh + 6, t("ago"), 12, "#8e8e93", "normal", "start")
    sub, sh = text_lines(18, 388 + hh + 34, WORDS["witness"][lang], 15, "#333", 320)
    b += sub
    # Grey lines stand for the article's body below the fold.
    top = 388 + hh + 34 + sh + 4
    for i in range(int((630 - top) // 22)):
        b += st.rect(18, top + i * 22, 320 - (i % 2) * 80, 10, 5, "#e4e6ea")
    return st.svg(w, h, b, defs)


SCREENSHOTS = {
    "photo_mobile_screenshot_oscar_sussan": shot_oscar_sussan,
    "photo_mobile_screenshot_top_gun_captain_clark": shot_top_gun,
    "screen_suzan_death": shot_suzan_death,
}


# Pictures turned after drawing: the house is a photo sent upside down.
ROTATED = {"photo_loras_house_upside_down": 180}

# Preview file -> clip in data/video/ (the nightmare's file keeps the catalogue's capital J).
PREVIEWS = {
    "killer_follow": "killer_follow",
    "video_missis_fisher_empty_room": "video_missis_fisher_empty_room",
    "video_surv_1": "video_surv_1",
    "video_surv_2": "video_surv_2",
    "video_victim2_killer": "video_victim2_killer",
    "video_Jeremy_nightmere_1": "video_jeremy_nightmere_1",
}
PREVIEW_AT = "1"


def preview(name, clip):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "frame.png")
        subprocess.run(
            [
                "ffmpeg",
                "-v",
                "error",
                "-y",
                "-ss",
                PREVIEW_AT,
                "-i",
                os.path.join(VIDEO, clip + ".mp4"),
                "-frames:v",
                "1",
                "-fflags",
                "+bitexact",
                "-flags:v",
                "+bitexact",
                raw,
            ],
            check=True,
        )
        subprocess.run(
            [
                "convert",
                raw,
                "-strip",
                "-interlace",
                "none",
                "-sampling-factor",
                "2x2",
                "-quality",
                "85",
                os.path.join(PREVIEW, name + ".jpg"),
            ],
            check=True,
        )


def main(argv):
    os.makedirs(PHOTO, exist_ok=True)
    os.makedirs(PREVIEW, exist_ok=True)
    for i, (name, (draw, size)) in enumerate(sorted(PHOTOS.items())):
        if st.wanted(name, argv):
            finish(draw(), size, os.path.join(PHOTO, name + ".jpg"), seed=100 + i, rotate=ROTATED.get(name, 0))
    for base, draw in SCREENSHOTS.items():
        for lang in LANGS:
            name = "%s_%s" % (base, lang)
            if st.wanted(name, argv) or st.wanted(base, argv):
                finish(
                    draw(lang), SHOT, os.path.join(PHOTO, name + ".jpg"), seed=200 + LANGS.index(lang), grain=0.08
                )
    if st.wanted("placeholder", argv):
        finish(ui.photo_placeholder_svg(*LAND), LAND, os.path.join(PHOTO, "placeholder.jpg"), seed=99, grain=0.1)
    for name, clip in PREVIEWS.items():
        if st.wanted(name, argv):
            preview(name, clip)


if __name__ == "__main__":
    main(sys.argv[1:])
