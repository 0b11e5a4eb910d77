#!/usr/bin/env python3
"""Makes the puzzle board's sprites of data/sprites/: dots, blocks, overlays, special pieces, effects.

    scripts/assets/make_puzzle_sprites.py            every sprite
    scripts/assets/make_puzzle_sprites.py NAME ...   only these

Sized for a 76-px cell and a dot radius of 19, origin at the centre. Pieces the game tints (dots, colour
blocks, pacmen, the charge bomb's mask, effects) are white with grey shading, so that the tint keeps
their light; the rest carry their own colours from the shared palette.
"""

import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402

CELL = 76
C = CELL / 2
WH = st.WHITE
STONE = "#8d8b94"
METAL = "#7d8794"
DARK = "#3a3d46"


def tint_disc(cx, cy, r, uid):
    """A white disc lit from the upper left, for tinting: white on the lit side, light grey away from it."""
    defs = (
        '<radialGradient id="%s" cx="0.36" cy="0.32" r="0.75"><stop offset="0" stop-color="#ffffff"/>'
        '<stop offset="0.65" stop-color="#f0f0f0"/><stop offset="1" stop-color="#bdbdbd"/></radialGradient>' % uid
    )
    return defs, st.circle(cx, cy, r, "url(#%s)" % uid)


def tint_square(x, y, w, rx, uid):
    defs = (
        '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffffff"/>'
        '<stop offset="1" stop-color="#c4c4c4"/></linearGradient>' % uid
    )
    return defs, st.rect(x, y, w, w, rx, "url(#%s)" % uid)


def lit_square(x, y, w, rx, colour, uid):
    defs = (
        '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (uid, st.lighter(colour), st.darker(colour))
    )
    return defs, st.rect(x, y, w, w, rx, "url(#%s)" % uid)


def one(name, draw, size=CELL):
    d, b = draw()
    st.write_sprite(name, st.svg(size, size, b, d), origin=(size // 2, size // 2), group_name="game")


def many(name, frames, size=CELL):
    st.write_sprite(
        name, st.strip(frames, size, size), frames=len(frames), origin=(size // 2, size // 2), group_name="game"
    )


def crack(seed, colour, width=2.5, x0=C, y0=C, length=22):
    rnd = random.Random(seed)
    pts = [(x0 - length / 2 + rnd.uniform(-3, 3), y0 - length / 2 + rnd.uniform(-3, 3))]
    for _ in range(4):
        px, py = pts[-1]
        pts.append((px + length / 4 + rnd.uniform(-4, 4), py + length / 4 + rnd.uniform(-6, 6)))
    return st.path("M" + " L".join("%s %s" % (st.f(x), st.f(y)) for x, y in pts), "none", colour, width)


# ---- dots and their kin ---------------------------------------------------------------------------


def dots():
    d0, b0 = tint_disc(C, C, 19, "d0")
    d1, b1 = tint_disc(C, C, 19, "d1")
    # The per-turn dot: a grey turning arrow inside, which darkens with the tint.
    arrow = st.path(
        "M%s %s A9 9 0 1 1 %s %s" % (st.f(C - 9), st.f(C), st.f(C), st.f(C + 9)), "none", "#8a8a8a", 3.5
    ) + st.path(
        "M%s %s L%s %s L%s %s Z" % (st.f(C - 14), st.f(C - 1), st.f(C - 4), st.f(C - 1), st.f(C - 9), st.f(C + 6)),
        "#8a8a8a",
    )
    many("s_dot", [(d0, b0), (d1, b1 + arrow)])
    # The per-turn dot's ring, turned by the dot as it pulses; and the powder shield over a dot.
    ring = "".join(
        st.path(
            "M%s %s A26 26 0 0 1 %s %s"
            % (st.f(C + 26 * math.cos(a)), st.f(C + 26 * math.sin(a)), st.f(C + 26 * math.cos(a + 1.2)),
               st.f(C + 26 * math.sin(a + 1.2))),
            "none", "#8f96a3", 4)
        for a in (0, 2.094, 4.189))
    one("chameleon", lambda: ("", ring))
    one("powder_shield", lambda: ("", st.circle(C, C, 24, "none", "#b9ad8c", 5) + st.circle(C, C, 24, "#ffffff30")))
    one("s_effect_select_dot", lambda: ("", st.circle(C, C, 28, "none", WH, 4)))

    # The goal dot: a dark bead with a gold rim and a white star.
    def goal():
        d, b = st.shaded_disc(C, C, 20, "#3e4456", "g")
        b += st.circle(C, C, 20, "none", st.GOLD, 3.5)
        b += star(C, C, 10, 4.5, WH)
        return d, b

    one("s_goal_dot", goal)

    def key():
        k = st.circle(C - 7, C, 7, "none", DARK, 4.5) + st.path(
            "M%s %s H%s M%s %s V%s M%s %s V%s"
            % (
                st.f(C),
                st.f(C),
                st.f(C + 14),
                st.f(C + 10),
                st.f(C),
                st.f(C + 6),
                st.f(C + 14),
                st.f(C),
                st.f(C + 5),
            ),
            "none",
            DARK,
            4.5,
        )
        return "", k

    one("s_key", key)

    def lock(uid="lk", lift=0.0):
        """The padlock; `lift` 0 to 1 raises the shackle out of the body's right side."""
        d, body = lit_square(C - 20, C - 6, 40, 7, "#c9a046", uid)
        up = 10 * lift
        shackle = st.path(
            "M%s %s V%s A12 12 0 0 1 %s %s V%s"
            % (st.f(C - 12), st.f(C - 6 - up), st.f(C - 14 - up), st.f(C + 12), st.f(C - 14 - up), st.f(C - 6 - up)),
            "none",
            "#6d7380",
            6,
        )
        if lift:
            # The freed leg swings out around the left one.
            shackle = st.group(shackle, "rotate(%s %s %s)" % (st.f(-35 * lift), st.f(C - 12), st.f(C - 6 - up)))
        body = shackle + body
        body += st.circle(C, C + 10, 5, DARK) + st.rect(C - 2, C + 10, 4, 9, 1, DARK)
        return d, body

    one("s_lock", lock)

    def lock_opening(i, n):
        """A frame of the opening: the shackle springs open, then the lock swells and fades with a flash."""
        t = i / (n - 1)
        lift = min(t / 0.4, 1.0)
        d, b = lock("lo%d" % i, lift)
        fade = 0.0 if t < 0.4 else (t - 0.4) / 0.6
        scale = 1 + 0.25 * fade
        b = st.group(
            b,
            "translate(%s %s) scale(%s) translate(%s %s)" % (st.f(C), st.f(C), st.f(scale), st.f(-C), st.f(-C)),
            'opacity="%s"' % st.f(1 - fade),
        )
        if 0.3 < t < 0.9:
            glow = 1 - abs(t - 0.6) / 0.3
            for k in range(6):
                a = k * math.pi / 3 + 0.3
                r1, r2 = 24 + 6 * t, 30 + 8 * t
                b += st.line(
                    C + r1 * math.cos(a), C + r1 * math.sin(a), C + r2 * math.cos(a), C + r2 * math.sin(a), "#ffe08a", 3
                ).replace("/>", ' opacity="%s"/>' % st.f(glow))
        return d, b

    many("s_lock_destroy", [lock_opening(i, 12) for i in range(12)])


def star(cx, cy, r_out, r_in, colour):
    return st.star(cx, cy, r_out, r_in, colour)


# ---- stones and blocks ----------------------------------------------------------------------------


def rock(uid, cracked):
    pts = [(12, 30), (22, 14), (44, 10), (62, 20), (66, 42), (58, 62), (34, 66), (14, 54)]
    d = "M" + " L".join("%d %d" % p for p in pts) + " Z"
    defs = (
        '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>'
        % (uid, st.lighter(STONE, 0.25), st.darker(STONE, 0.3))
    )
    body = st.path(d, "url(#%s)" % uid, st.darker(STONE, 0.45), 2.5)
    body += st.path("M22 20 L40 16 L52 24", "none", st.lighter(STONE, 0.5), 3, 'opacity="0.7"')
    if cracked:
        body += crack(3, st.darker(STONE, 0.55), 3)
    return defs, body


def blocks():
    many("s_stone", [rock("r0", True), rock("r1", False)])

    def armour(uid, h):
        d, b = lit_square(6, 6, 64, 8, METAL, uid)
        b += st.rect(6, 6, 64, 64, 8, "none", st.darker(METAL, 0.45), 2.5)
        for x, y in ((14, 14), (62, 14), (14, 62), (62, 62)):
            b += st.circle(x, y, 3.5, st.lighter(METAL, 0.4), st.darker(METAL, 0.4), 1.5)
        b += st.rect(18, 18, 40, 40, 4, "none", st.darker(METAL, 0.25), 2.5)
        if h == 1:
            b += crack(11, st.darker(METAL, 0.6), 3)
        return d, b

    many("s_bomb_block", [armour("a0", 1), armour("a1", 2)])

    def colour_block(uid, h):
        d, b = tint_square(6, 6, 64, 10, uid)
        b += st.rect(16, 16, 44, 44, 6, "none", "#a9a9a9", 3)
        if h == 1:
            b += crack(5, "#8c8c8c", 3)
        return d, b

    many("s_color_block", [colour_block("c0", 1), colour_block("c1", 2)])

    def turn_block(uid, burst=0.0):
        """The turn block, white for its teal tint: a tile with a clock-arrow ring round the number the
        board writes on it. `burst` 0 to 1 breaks it into four flying, fading quarters."""
        d, tile = tint_square(8, 8, 60, 12, uid)
        ring = st.path("M%s %s A17 17 0 1 1 %s %s" % (st.f(C - 12), st.f(C - 12), st.f(C - 17), st.f(C + 2)),
                       "none", "#a0a0a0", 3.5)
        ring += st.path("M%s %s l-7 1 l3 -7 z" % (st.f(C - 9), st.f(C - 15)), "#a0a0a0")
        body = tile + ring
        if not burst:
            return d, body
        b = ""
        for k, (sx, sy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
            clip = '<clipPath id="%sq%d"><rect x="%s" y="%s" width="38" height="38"/></clipPath>' % (
                uid, k, st.f(C + (sx - 1) * 19), st.f(C + (sy - 1) * 19))
            d += clip
            shift = 16 * burst
            b += st.group(
                st.group(body, extra='clip-path="url(#%sq%d)"' % (uid, k)),
                "translate(%s %s) rotate(%s %s %s)" % (st.f(sx * shift), st.f(sy * shift), st.f(sx * sy * 25 * burst),
                                                       st.f(C + sx * 19), st.f(C + sy * 19)),
                'opacity="%s"' % st.f(1 - burst),
            )
        return d, b

    one("s_turn_block", lambda: turn_block("tb"))
    many("s_turn_block_destroy", [turn_block("td%d" % i, i / 7) if i else turn_block("td0") for i in range(8)])

    frames = []
    for half in (0, 1):
        for i, colour in enumerate(st.DOT_COLOURS):
            uid = "t%d%d" % (half, i)
            x = 6 if half == 0 else C
            defs = (
                '<clipPath id="%sc"><rect x="%s" y="0" width="%s" height="%d"/></clipPath>'
                '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>'
                % (uid, st.f(x), st.f(C - 6), CELL, uid, st.lighter(colour), st.darker(colour))
            )
            b = st.group(
                st.rect(6, 6, 64, 64, 10, "url(#%s)" % uid)
                + st.rect(6, 6, 64, 64, 10, "none", st.darker(colour, 0.35), 2.5),
                extra='clip-path="url(#%sc)"' % uid,
            )
            frames.append((defs, b))
        # Frames 5 and 11: the half broken, a grey shard with a crack.
        uid = "tb%d" % half
        x = 6 if half == 0 else C
        defs = '<clipPath id="%sc"><rect x="%s" y="0" width="%s" height="%d"/></clipPath>' % (
            uid, st.f(x), st.f(C - 6), CELL)
        b = st.group(
            st.rect(6, 6, 64, 64, 10, "#4a4d55") + st.rect(6, 6, 64, 64, 10, "none", "#2c2e33", 2.5)
            + crack(40 + half, "#2c2e33", 2.5, x + (C - 6) / 2, C, 30),
            extra='clip-path="url(#%sc)"' % uid,
        )
        frames.append((defs, b))
    many("s_twin_block", frames)

    def box(uid, h):
        glass = st.rect(5, 5, 66, 66, 9, "#cfe3ef", "#5d7a8e", 4, 'fill-opacity="0.35"')
        glass += st.path("M14 24 L24 14 M14 36 L36 14", "none", WH, 3, 'opacity="0.7"')
        glass += st.path("M38 70 L38 62 M70 38 L62 38 M38 6 L38 14 M6 38 L14 38", "none", "#5d7a8e", 4)
        if h == 1:
            glass += crack(21, "#3f5566", 2.5, 52, 50, 18)
        return "", glass

    many("s_gravity_box_clean", [box("x0", 1), box("x1", 2)])

    def charge_body():
        d, b = st.shaded_disc(C, C, 27, "#474b57", "cb")
        for i in range(8):
            a = i * math.pi / 4
            b += st.line(
                C + 22 * math.cos(a),
                C + 22 * math.sin(a),
                C + 29 * math.cos(a),
                C + 29 * math.sin(a),
                "#2b2e36",
                5,
            )
        return d, b

    def charge_mask():
        d, b = tint_disc(C, C, 15, "cm")
        return d, b + st.circle(C, C, 19, "none", WH, 3, 'opacity="0.85"')

    def charge_glow():
        # Added in the bomb's colour at half strength: the charge shining out of the core onto the body.
        d = (
            '<radialGradient id="cg" cx="0.5" cy="0.5" r="0.5" gradientUnits="objectBoundingBox">'
            '<stop offset="0.4" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.62" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        )
        return d, st.circle(C, C, 31, "url(#cg)")

    many("s_charge_bomb", [charge_body(), charge_mask(), charge_glow()])

    def bomb(fuse):
        d, b = st.shaded_disc(C - 2, C + 4, 22, "#3b3f4a", "bm%d" % fuse)
        b += st.rect(
            C + 6, C - 22, 10, 8, 2, "#6d7380", extra='transform="rotate(35 %s %s)"' % (st.f(C + 11), st.f(C - 18))
        )
        length = [16, 10, 4][fuse]
        b += st.path(
            "M%s %s q%s %s %s %s"
            % (
                st.f(C + 14),
                st.f(C - 20),
                st.f(length * 0.4),
                st.f(-length * 0.8),
                st.f(length),
                st.f(-length * 0.7),
            ),
            "none",
            "#b8946a",
            3,
        )
        spark_x, spark_y = C + 14 + length, C - 20 - length * 0.7
        b += star(spark_x, spark_y, 6 + fuse * 2, 3 + fuse, "#ffb23e") + st.circle(
            spark_x, spark_y, 2.5, "#fff3c4"
        )
        return d, b

    many("s_bomb", [bomb(0), bomb(1), bomb(2)])


# ---- the special pieces ---------------------------------------------------------------------------


def specials():
    def link():
        d = (
            '<linearGradient id="ln" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#d6dbe3"/>'
            '<stop offset="1" stop-color="#7f8896"/></linearGradient>'
        )
        b = st.rect(12, 24, 34, 28, 14, "none", "url(#ln)", 8) + st.rect(30, 24, 34, 28, 14, "none", "url(#ln)", 8)
        return d, b

    def link_charged(charge):
        # The charge as a glow in the links' colour, one step a frame.
        d, b = link()
        glow = ["", "#7fc4ff", "#4fa8ff", "#1e8cff"][charge]
        if glow:
            b = st.rect(8, 20, 60, 36, 16, "none", glow, 3 + 2 * charge) + b
        return d, b

    many("s_link", [link_charged(c) for c in range(4)])

    # Fire: a flame standing on its cell, never a round piece.
    def fire():
        d = (
            '<linearGradient id="fr" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#ff4a1c"/>'
            '<stop offset="1" stop-color="#ffc23a"/></linearGradient>'
        )
        outer = (
            "M38 70 C18 68 12 50 20 36 C22 44 28 46 28 40 C28 26 36 14 46 6 C44 22 58 28 58 46 C58 60 50 70 38 70 Z"
        )
        inner = "M38 66 C29 64 27 54 32 47 C34 52 38 51 38 47 C38 41 42 36 46 33 C45 42 50 46 50 54 C50 61 45 66 38 66 Z"
        return d, st.path(outer, "url(#fr)", "#b8320f", 2) + st.path(inner, "#fff0a0")

    one("s_fire", fire)

    flame = (
        "M38 58 C26 56 24 44 30 36 C32 42 36 42 36 38 C36 30 40 24 46 20 C44 30 52 34 52 44 C52 52 46 "
        "58 38 58 Z"
    )

    def spawner_box(rim):
        d, b = lit_square(8, 8, 60, 12, rim, "sb" + rim[1:])
        return d, b + st.rect(16, 16, 44, 44, 8, "#1c1d22")

    def spawner(fire, rim):
        d, b = spawner_box(rim)
        b += st.path(flame, fire) + st.path(
            "M38 56 C33 54 32 48 36 44 C38 48 42 46 42 50 C42 53 40 56 38 56 Z", st.lighter(fire, 0.5)
        )
        return d, b

    def spawner_flow_mask():
        # White where the board scrolls the fire's flow: the flame, and a glow around it in the box.
        d = (
            '<radialGradient id="sg" cx="0.5" cy="0.62" r="0.55"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        )
        return d, st.rect(16, 16, 44, 44, 8, "url(#sg)") + st.path(flame, WH)

    # Frame 0 the whole spawner (previews, the editor); frame 1 the flame the board fills with fire.
    many("s_fire_spawner", [spawner("#ff8a2b", "#8e5a3c"), spawner_flow_mask()])
    # The board draws this box first, then the flowing flame over it.
    one("s_fire_spawner_1", lambda: spawner_box("#8e5a3c"))
    one("s_black_fire_spawner", lambda: spawner("#4b3a5e", "#55505e"))

    def pacman():
        d, b = tint_disc(C, C, 26, "pm")
        mouth = "M%s %s L%s %s L%s %s Z" % (
            st.f(C),
            st.f(C),
            st.f(C + 32),
            st.f(C - 18),
            st.f(C + 32),
            st.f(C + 18),
        )
        mask = '<mask id="pmm"><rect width="76" height="76" fill="#fff"/>%s</mask>' % st.path(mouth, "#000")
        return d + mask, st.group(b, extra='mask="url(#pmm)"') + st.circle(C + 2, C - 13, 4, "#5a5a5a")

    one("s_pacman", pacman)

    def pacman_square():
        d, b = tint_square(10, 10, 56, 14, "pq")
        mask = '<mask id="pqm"><rect width="76" height="76" fill="#fff"/>%s</mask>' % st.path(
            "M%s %s L70 22 L70 54 Z" % (st.f(C + 4), st.f(C)), "#000"
        )
        return d + mask, st.group(b, extra='mask="url(#pqm)"') + st.circle(C + 2, C - 14, 4, "#5a5a5a")

    one("s_pacman_square", pacman_square)

    def flask(level):
        body = "M30 10 H46 V28 L62 60 C64 66 60 70 54 70 H22 C16 70 12 66 14 60 L30 28 Z"
        clip = '<clipPath id="fl%d"><path d="%s"/></clipPath>' % (level, body)
        top = [70, 52, 36][level]
        liquid = st.rect(0, top, 76, 76, 0, "#5fbf8f", extra='clip-path="url(#fl%d)"' % level)
        if level:
            liquid += st.rect(0, top, 76, 4, 0, "#9fe3bf", extra='clip-path="url(#fl%d)"' % level)
        b = st.path(body, "#e5eef2", extra='fill-opacity="0.6"') + liquid
        b += st.path(body, "none", "#5d6b7a", 3.5) + st.line(27, 10, 49, 10, "#5d6b7a", 5)
        b += st.path("M24 60 L34 38", "none", WH, 3, 'opacity="0.7"')
        return clip, b

    many("s_flask", [flask(0), flask(1), flask(2)])

    def fingerprint(colour, width):
        b = ""
        for i, r in enumerate((4, 9, 14, 19, 24)):
            start = math.radians(200 - i * 6)
            end = math.radians(-20 + i * 8)
            x1, y1 = C + r * math.cos(start), C + 4 + r * math.sin(start)
            x2, y2 = C + r * math.cos(end), C + 4 + r * math.sin(end)
            b += st.path(
                "M%s %s A%s %s 0 1 1 %s %s" % (st.f(x1), st.f(y1), r, r, st.f(x2), st.f(y2)), "none", colour, width
            )
        return b

    one("s_fingerprint", lambda: ("", st.circle(C, C, 32, "#eef1f5") + fingerprint("#4a5163", 3)))
    one("s_flask_mark", lambda: ("", fingerprint(WH, 2.5)))

    def bin_():
        d, b = lit_square(12, 20, 52, 8, "#5f7a96", "bn")
        b = st.rect(8, 12, 60, 12, 4, "#48607a") + b + st.rect(22, 26, 32, 6, 3, "#2a3645")
        b += envelope(C, 50, 14, "#f4efe2")
        return d, b

    one("s_bin", bin_)
    one("s_bin_letter", lambda: ("", envelope(C, C, 20, "#f4efe2")))
    one("s_goal_bin_letter", lambda: ("", st.circle(C, C, 32, "#5f7a96") + envelope(C, C, 18, "#f4efe2")))

    def bug():
        d, b = st.shaded_disc(C, C + 4, 22, "#4e6b3f", "bg")
        b += st.line(C, C - 16, C, C + 26, "#2c3b24", 2.5)
        b += st.circle(C, C - 20, 10, "#2f3a2a")
        for sx in (-1, 1):
            b += st.path(
                "M%s %s q%s -8 %s -12" % (st.f(C + sx * 4), st.f(C - 28), st.f(sx * 4), st.f(sx * 10)),
                "none",
                "#2f3a2a",
                2.5,
            )
            for y in (-2, 10, 22):
                b += st.line(C + sx * 20, C + y, C + sx * 30, C + y - 4, "#2f3a2a", 3)
        return d, b

    one("s_bug", bug)

    # A portal is a mouth at the foot of its cell (an exit is turned over, its mouth at the top) with a
    # curtain of light over the cell that the board scrolls toward the mouth.
    def portal_flow_mask(colour=WH, uid="pc"):
        d = (
            '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0.1" stop-color="%s" '
            'stop-opacity="0"/><stop offset="1" stop-color="%s" stop-opacity="0.5"/></linearGradient>'
            '<filter id="%sb" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="5"/>'
            "</filter>" % (uid, colour, colour, uid)
        )
        # A soft cone of light rising from the mouth, narrowing away from it.
        curtain = st.path("M18 102 L34 30 L94 30 L110 102 Z", "url(#%s)" % uid, extra='filter="url(#%sb)"' % uid)
        return d, curtain + st.ellipse(64, 102, 50, 17, colour)

    def portal_rim():
        d = (
            '<radialGradient id="pr" cx="0.5" cy="0.5" r="0.5"><stop offset="0.7" stop-color="#8f7be0" '
            'stop-opacity="0"/><stop offset="0.86" stop-color="#8f7be0" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#8f7be0" stop-opacity="0"/></radialGradient>'
        )
        b = st.ellipse(64, 102, 62, 25, "url(#pr)")
        b += st.ellipse(64, 102, 50, 17, "none", 'stroke="#6a4fc4" stroke-width="6"')
        # The lit front lip of the mouth.
        b += st.path("M18 106 Q64 128 110 106", "none", "#c9bff7", 4)
        return d, b

    def portal_whole():
        d0, b0 = portal_flow_mask("#8f7be0", "pcw")
        d1, b1 = portal_rim()
        return d0 + d1, b0 + b1

    # Frame 0 the whole portal (previews, the editor); frame 1 where the board scrolls the portal's flow.
    many("s_portal", [portal_whole(), portal_flow_mask()], 128)
    # The rim the board draws over the flow.
    one("s_portal_1", portal_rim, 128)


def envelope(cx, cy, half, colour):
    w, h = half * 2, half * 1.4
    x, y = cx - half, cy - h / 2
    return st.rect(x, y, w, h, 3, colour, "#8a7f68", 2) + st.path(
        "M%s %s L%s %s L%s %s" % (st.f(x + 1), st.f(y + 1), st.f(cx), st.f(cy + 2), st.f(x + w - 1), st.f(y + 1)),
        "none",
        "#8a7f68",
        2,
    )


# ---- overlays -------------------------------------------------------------------------------------


def overlays():
    def chain(h):
        # One link chain from corner to corner; a second crosses it at two hit points.
        b = ""
        for k, (x1, y1, x2, y2) in enumerate(((2, 2, 74, 74), (74, 2, 2, 74))[:h]):
            for i in range(5):
                t = (i + 0.5) / 5
                x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
                ang = 45 if k == 0 else -45
                rot = ang + (90 if i % 2 else 0)
                b += st.ellipse(
                    x,
                    y,
                    9,
                    5,
                    "none",
                    'stroke="#5c6470" stroke-width="7" transform="rotate(%d %s %s)"' % (rot, st.f(x), st.f(y)),
                )
                b += st.ellipse(
                    x,
                    y,
                    9,
                    5,
                    "none",
                    'stroke="#c3cad4" stroke-width="3.5" transform="rotate(%d %s %s)"' % (rot, st.f(x), st.f(y)),
                )
        return "", b

    many("s_chain", [chain(1), chain(2)])

    def ice(opaque):
        b = st.rect(3, 3, 70, 70, 10, "#bfeaf5", "#e9fbff", 3, 'fill-opacity="%s"' % ("1" if opaque else "0.45"))
        b += st.path("M14 30 L30 14 M14 46 L46 14 M48 62 L62 48", "none", WH, 4, 'opacity="0.85"')
        return "", b

    one("s_iceblock", lambda: ice(False))
    one("s_goal_iceblock", lambda: ice(True))

    def dead_pixel():
        rnd = random.Random(16)
        b = ""
        for _ in range(14):
            x, y = rnd.randrange(8, 60, 6), rnd.randrange(8, 60, 6)
            colour = rnd.choice(["#15161a", "#15161a", "#e13fb0", "#35e0e6"])
            b += st.rect(x, y, 8, 8, 0, colour, extra='opacity="0.9"')
        return "", b

    one("s_dead_pixel", dead_pixel)

    def powder():
        rnd = random.Random(23)
        b = ""
        for _ in range(18):
            b += st.circle(
                rnd.uniform(16, 60), rnd.uniform(18, 58), rnd.uniform(6, 13), "#d8d3c8", extra='opacity="0.55"'
            )
        return "", b

    one("s_powder", powder)

    def gate(closed):
        b = st.rect(3, 3, 70, 70, 6, "none", "#5a4a3a", 5)
        if closed:
            for x in (16, 30, 46, 60):
                b += st.line(x, 6, x, 70, "#6f5a44", 6)
            b += st.line(6, 38, 70, 38, "#6f5a44", 6)
        else:
            for x in (10, 66):
                b += st.line(x, 6, x, 70, "#6f5a44", 5)
        return "", b

    many("s_gate", [gate(False), gate(True)])

    def gate_between(t):
        """The gate t of the way shut: the bars slide in from the posts and the crossbar grows from them."""
        b = st.rect(3, 3, 70, 70, 6, "none", "#5a4a3a", 5)
        width = 5 + t
        for post, bar in ((10, 16), (10, 30), (66, 46), (66, 60)):
            x = post + (bar - post) * t
            b += st.line(x, 6, x, 70, "#6f5a44", width)
        if t > 0.2:
            reach = 32 * (t - 0.2) / 0.8
            b += st.line(6, 38, 6 + reach, 38, "#6f5a44", 6) + st.line(70 - reach, 38, 70, 38, "#6f5a44", 6)
        return "", b

    shutting = [i / 5 for i in range(6)]
    many("s_gate_close", [gate_between(t) for t in shutting])
    many("s_gate_open", [gate_between(1 - t) for t in shutting])


# ---- effects --------------------------------------------------------------------------------------


def effects():
    frames = []
    rnd = random.Random(6)
    sparks = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.7, 1.0)) for _ in range(10)]
    for i in range(8):
        t = (i + 1) / 8.0
        r = 14 + 44 * t
        alpha = 1 - t * 0.85
        b = st.circle(64, 64, r, "none", WH, 10 * (1 - t) + 2, 'opacity="%s"' % st.f(alpha))
        if i < 3:
            b += st.circle(64, 64, 22 * (1 - t), WH, extra='opacity="0.9"')
        for a, s in sparks:
            d1, d2 = r * s * 0.8, r * s * 0.8 + 10 * (1 - t) + 3
            b += st.line(
                64 + d1 * math.cos(a),
                64 + d1 * math.sin(a),
                64 + d2 * math.cos(a),
                64 + d2 * math.sin(a),
                "#d0d0d0",
                4,
            )
        frames.append(("", b))
    many("s_effect_blowing_up", frames, 128)
    # Nothing, for an effect waiting to start and a piece that has gone.
    one("s_empty", lambda: ("", ""))
    bomb_explosion()


def bomb_explosion():
    """The bomb's blast over its 3 x 3 square: a flash, a fireball rolling out to the square's edge in
    smoke, sparks flying; 12 frames of three cells."""
    size = 3 * CELL
    c = size / 2
    rnd = random.Random(5)
    sparks = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.75, 1.05)) for _ in range(14)]
    puffs = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.55, 0.9), rnd.uniform(0.22, 0.34)) for _ in range(9)]
    frames = []
    for i in range(12):
        t = (i + 1) / 12.0
        reach = (c - 6) * (1 - (1 - t) ** 2.2)
        d = (
            '<radialGradient id="fb%d" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6d0"/>'
            '<stop offset="0.45" stop-color="#ffc24a"/><stop offset="0.8" stop-color="#f07a2c"/>'
            '<stop offset="1" stop-color="#c9452a" stop-opacity="0"/></radialGradient>' % i
        )
        b = ""
        smoke = min(1.0, t * 1.6) * (1 - t) ** 0.6
        for a, dist, r in puffs:
            b += st.circle(
                c + reach * dist * math.cos(a),
                c + reach * dist * math.sin(a),
                reach * r,
                "#5b5560",
                extra='opacity="%s"' % st.f(0.55 * smoke),
            )
        fire = (1 - t) ** 0.8
        b += st.circle(c, c, reach * 0.9, "url(#fb%d)" % i, extra='opacity="%s"' % st.f(fire))
        if i < 3:
            b += st.circle(c, c, 30 * (1 - i / 3) + 10, "#ffffff", extra='opacity="%s"' % st.f(0.9 - 0.25 * i))
        for a, s in sparks:
            r1 = reach * s
            r2 = r1 + 14 * (1 - t) + 4
            b += st.line(
                c + r1 * math.cos(a), c + r1 * math.sin(a), c + r2 * math.cos(a), c + r2 * math.sin(a), "#ffd36a", 3.5
            ).replace("/>", ' opacity="%s"/>' % st.f(1 - t * 0.9))
        frames.append((d, b))
    many("s_bomb_explosion", frames, size)


def hud():
    """The board's header and bar: the goal-complete disc and mark, the moves caption in the four
    languages (white, tinted by the game), the booster cancel button and the colour hit's ring."""
    one("s_dot_2", lambda: ("", st.circle(C, C, C - 1, WH)))
    check = st.path("M21 39 L33 51 L56 27", "none", "#4a8f5a", 8)
    one("s_ui_goal_complete", lambda: ("", check))
    words = ["MOVES", "\u0425\u041e\u0414\u042b", "Z\u00dcGE", "COUPS"]
    frames = [("", st.text(80, 29, w, 26, WH)) for w in words]
    st.write_sprite("s_ui_moves", st.strip(frames, 160, 40), frames=4, origin=(80, 20), group_name="game")
    cross = st.circle(64, 64, 60, "#ffffff") + st.circle(64, 64, 60, "none", "#b0b0b0", 4)
    cross += st.line(42, 42, 86, 86, "#707070", 10) + st.line(86, 42, 42, 86, "#707070", 10)
    one("s_ui_booster_cancel", lambda: ("", cross), 128)
    one("s_effect_booster_select", lambda: ("", st.circle(64, 64, 56, "none", WH, 10)), 128)


# ---- the board's tiles ----------------------------------------------------------------------------

# Tiles are drawn for a 128-px cell and stretched over the cell; white, for the board tints them.
TILE = 128
TILE_R = 30
FILLER = 40


def tile_frame(mask):
    """The tile of side mask `mask` (a tile neighbour up 1, right 2, down 4, left 8): the whole cell, its
    corner rounded where neither side beside it has a neighbour."""
    t, r = TILE, TILE_R
    up, right, down, left = (mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0
    tr = r if not (up or right) else 0
    br = r if not (right or down) else 0
    bl = r if not (down or left) else 0
    tl = r if not (left or up) else 0
    d = "M%d 0 L%d 0" % (tl, t - tr)
    if tr:
        d += " A%d %d 0 0 1 %d %d" % (tr, tr, t, tr)
    d += " L%d %d" % (t, t - br)
    if br:
        d += " A%d %d 0 0 1 %d %d" % (br, br, t - br, t)
    d += " L%d %d" % (bl, t)
    if bl:
        d += " A%d %d 0 0 1 0 %d" % (bl, bl, t - bl)
    d += " L0 %d" % tl
    if tl:
        d += " A%d %d 0 0 1 %d 0" % (tl, tl, tl)
    return "", st.path(d + " Z", WH)


def filler_frame(k):
    """Frame k (the tile's diagonal neighbour up-right, down-right, down-left, up-left) fills the quarter
    of the shared corner point that lies in the drawing tile, over its rounded corner."""
    h = FILLER // 2
    x = 0 if k in (0, 3) else h
    y = h if k in (0, 1) else 0
    return "", st.rect(x, y, h, h, 0, WH)


def space_corner_frame(i):
    """Frame i rounds the inner corner of a hole: 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left."""
    t, r = TILE, TILE_R
    d = "M%d 0 L%d 0 L%d %d A%d %d 0 0 0 %d 0 Z" % (t - r, t, t, r, r, r, t - r)
    return "", st.group(st.path(d, WH), "rotate(%d %d %d)" % (90 * i, t // 2, t // 2))


# Tiles are stretched down and mipmapped: each frame sits in a gutter that repeats its edge pixels, so
# that the smaller levels never mix a frame's edge with its neighbour and neighbouring tiles meet opaque.
GUTTER = 8


def guttered(name, frames, size, origin=None):
    g = GUTTER
    box = size + 2 * g
    with tempfile.TemporaryDirectory() as tmp:
        parts = []
        for i, (d, b) in enumerate(frames):
            one_png = os.path.join(tmp, "f%d.png" % i)
            st.rasterise(st.svg(size, size, b, d), one_png)
            part = os.path.join(tmp, "g%d.png" % i)
            subprocess.run(
                ["convert", one_png, "-set", "option:distort:viewport", "%dx%d-%d-%d" % (box, box, g, g)]
                + ["-virtual-pixel", "Edge", "-filter", "point", "-distort", "SRT", "0", "+repage", part],
                check=True,
            )
            parts.append(part)
        joined = os.path.join(tmp, "joined.png")
        subprocess.run(
            ["convert"] + parts + ["+append", "-define", "png:exclude-chunks=date,time", "-strip", "PNG32:" + joined],
            check=True,
        )
        # The repeat loses the colour of the clear pixels: give it back.
        bled = os.path.join(tmp, "bled.png")
        st.bleed(joined, bled, tmp)
        out = os.path.join(st.SPRITES, name + ".png")
        small = os.path.join(tmp, "small.png")
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", small, bled], check=True)
        shutil.move(small, out)
    meta = {"frame_list": [[i * box + g, g, size, size] for i in range(len(frames))], "group": "game"}
    if origin is not None:
        meta["origin"] = list(origin)
    with open(os.path.join(st.SPRITES, name + ".json"), "w", encoding="utf-8") as fh:
        fh.write(json.dumps(meta) + "\n")


def board():
    guttered("s_space_new", [tile_frame(m) for m in range(16)], TILE)
    guttered("s_space_new_corner_filler", [filler_frame(k) for k in range(4)], FILLER, (FILLER // 2, FILLER // 2))
    guttered("s_space_new_corners", [space_corner_frame(i) for i in range(4)], TILE)


# ---- the flow textures ----------------------------------------------------------------------------

# The board scrolls these inside the portals, fires, spawners and charge bombs. Each tiles seamlessly
# (periodic value noise, warped by more of it) and is mapped through a ramp of the piece's colours.
FLOW = 256


def periodic_noise(rnd, cells_x, cells_y):
    """Smooth noise of period 1 on both axes: random values on a cells_x by cells_y lattice that wraps,
    eased between them. Returns a function of (u, v) in 0..1 giving 0..1."""
    grid = [[rnd.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def at(u, v):
        fx, fy = (u % 1.0) * cells_x, (v % 1.0) * cells_y
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        x0, x1 = ix % cells_x, (ix + 1) % cells_x
        y0, y1 = iy % cells_y, (iy + 1) % cells_y
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return top + (bottom - top) * ty

    return at


def fractal(rnd, cells_x, cells_y, octaves):
    layers = [periodic_noise(rnd, cells_x << o, cells_y << o) for o in range(octaves)]
    total = sum(0.5**o for o in range(octaves))

    def at(u, v):
        return sum(layer(u, v) * 0.5**o for o, layer in enumerate(layers)) / total

    return at


def ramp(stops, t):
    """The colour at t (0..1) of a list of (position, "#rrggbb") stops."""
    t = min(max(t, 0.0), 1.0)
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            a, b = st._rgb(c0), st._rgb(c1)
            k = 0 if p1 == p0 else (t - p0) / (p1 - p0)
            return tuple(round(a[i] + (b[i] - a[i]) * k) for i in range(3))
    return st._rgb(stops[-1][1])


def flow_texture(name, seed, cells, warp, stops, bands=0.0):
    """A tileable FLOW-px texture: fractal noise on a cells[0] by cells[1] lattice, its sample point
    pushed about by a second noise (warp, in texture widths), optionally folded into bands across the
    flow so that its motion reads, then mapped through the stops."""
    rnd = random.Random(seed)
    base = fractal(rnd, cells[0], cells[1], 4)
    wx = fractal(rnd, 2, 2, 2)
    wy = fractal(rnd, 2, 2, 2)
    values = []
    for y in range(FLOW):
        v = y / FLOW
        for x in range(FLOW):
            u = x / FLOW
            values.append(base(u + warp * (wx(u, v) - 0.5), v + warp * (wy(u, v) - 0.5)))
    # Summed noise gathers about the middle: stretch it over the whole ramp.
    low, high = min(values), max(values)
    pixels = bytearray()
    for i, n in enumerate(values):
        n = (n - low) / (high - low)
        if bands:
            # Stripes across the flow, bent by the noise: a period of the texture holds whole stripes.
            n = 0.5 + 0.5 * math.sin(2 * math.pi * (bands * (i // FLOW) / FLOW + 1.5 * n))
        pixels += bytes(ramp(stops, n))
    rows = [bytes(pixels)]
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "flow.ppm")
        with open(ppm, "wb") as fh:
            fh.write(b"P6\n%d %d\n255\n" % (FLOW, FLOW) + b"".join(rows))
        raw = os.path.join(tmp, "flow.png")
        subprocess.run(
            ["convert", ppm, "-define", "png:exclude-chunks=date,time", "-strip", "PNG32:" + raw], check=True
        )
        small = os.path.join(tmp, "small.png")
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", small, raw], check=True)
        shutil.move(small, os.path.join(st.SPRITES, name + ".png"))
    with open(os.path.join(st.SPRITES, name + ".json"), "w", encoding="utf-8") as fh:
        fh.write(json.dumps({"group": "game"}) + "\n")


def flow():
    # The portal's light: violet bands drawn toward the mouth.
    flow_texture(
        "s_flow_portal", 51, (3, 3), 0.35,
        [(0, "#4a36a0"), (0.5, "#7d66d8"), (0.85, "#b6a8f2"), (1, "#e6e0ff")], bands=3,
    )
    # The fire's: a churning glow of embers.
    flow_texture(
        "s_flow_virus", 37, (3, 3), 0.5,
        [(0, "#b0240f"), (0.35, "#e8501f"), (0.65, "#ff9a2e"), (0.9, "#ffd46a"), (1, "#fff1b8")],
    )
    # The charge bomb's: pale swirls, for it is tinted with the bomb's colour.
    flow_texture(
        "s_flow_charge_bomb", 19, (2, 2), 0.6,
        [(0, "#5a5a5a"), (0.5, "#bdbdbd"), (1, "#ffffff")], bands=2,
    )


# ---- the tutorial's highlights --------------------------------------------------------------------

# Drawn over the pieces at 76 / 128, untinted, around the cells a tutorial step lets the player connect:
# a grey frame with a soft shade inside its edge, open in the middle so the pieces show as they are.
HL = 128


def highlight(columns, rows):
    w, h = columns * HL, rows * HL
    inset, r = 6, 44
    d = (
        '<filter id="hg" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="4"/></filter>'
    )
    b = st.rect(inset + 2, inset + 4, w - 2 * inset - 4, h - 2 * inset - 4, r - 2, "none", st.INK, 6,
                 'opacity="0.25" filter="url(#hg)"')
    b += st.rect(inset, inset, w - 2 * inset, h - 2 * inset, r, "none", st.GREY, 6)
    return st.svg(w, h, b, d), (w // 2, h // 2)


def tutorial():
    for name, columns, rows in (("s_ui_tutorial_match", 2, 1), ("s_ui_tutorial_square", 2, 2), ("s_ui_tutorial_quad", 5, 1)):
        picture, origin = highlight(columns, rows)
        st.write_sprite(name, picture, origin=origin, group_name="game")


FAMILIES = {
    "hud": hud,
    "dots": dots,
    "blocks": blocks,
    "specials": specials,
    "overlays": overlays,
    "effects": effects,
    "board": board,
    "flow": flow,
    "tutorial": tutorial,
}


def main(argv):
    for name, make in FAMILIES.items():
        if st.wanted(name, argv):
            make()


if __name__ == "__main__":
    main(sys.argv[1:])
