#!/usr/bin/env python3
"""Makes the reward wheel's sprites of data/sprites/ from one geometry, so that the lights fit the wheel:

    s_ui_reward_wheel          the wheel: six coloured sectors with their rewards, a rim and a hub
    s_ui_reward_branch_1 .. 6  each sector's rim light, frame 0 off and frame 1 lit
    s_ui_reward_products       the hub's pictures: the six rewards, then the spin glyph

The wheel is drawn at the size the tab shows it (0.95 of the 640-px view), so it stays sharp. The game
draws each light at a fixed offset from the wheel's centre; each light's origin is placed so that, drawn
there, it lands on its own sector's stretch of the rim.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402
import make_ui_sprites as ui  # noqa: E402

W = 608  # the wheel's side in pixels
C = W / 2
R_RIM = 300
R_FACE = 272
R_HUB = 112
# Sector i is centred on screen at -120 + 60 i degrees (0 upper left, clockwise).
SECTOR_COLOURS = ["#f6c453", "#e7796a", "#f3a65a", "#8f7fcf", "#de4458", "#6fa3dc"]
# Where the game draws each sector's light, from the wheel's centre: sector 0 uses branch 6, sector k
# (1..5) branch k.
LIGHT_OFFSETS = [(-56, -75), (52, -75), (121, -3), (56, 73), (-52, 73), (-122, 1)]


def sector_angle(i):
    return math.radians(-120 + 60 * i)


def polar(r, a):
    return C + r * math.cos(a), C + r * math.sin(a)


def wedge(r_in, r_out, a0, a1):
    x0, y0 = polar(r_out, a0)
    x1, y1 = polar(r_out, a1)
    x2, y2 = polar(r_in, a1)
    x3, y3 = polar(r_in, a0)
    return "M%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 0 %s %s Z" % (
        st.f(x0), st.f(y0), st.f(r_out), st.f(r_out), st.f(x1), st.f(y1),
        st.f(x2), st.f(y2), st.f(r_in), st.f(r_in), st.f(x3), st.f(y3),
    )


def reward_art(i, uid):
    """Reward i in a 152 box: 0 two coins, 1 shot, 2 a coin, 3 colour hit, 4 a life, 5 shuffle."""
    if i == 0:
        d1, b1 = ui.coin(58, 86, 44, uid + "a")
        d2, b2 = ui.coin(96, 64, 44, uid + "b")
        return d1 + d2, b2 + b1
    if i == 2:
        return ui.coin(76, 76, 60, uid)
    if i == 4:
        d, b = ui.heart(st.RED, 140, shade=True)
        d = d.replace('id="heartshade"', 'id="hs_%s"' % uid)
        b = b.replace("url(#heartshade)", "url(#hs_%s)" % uid)
        return d, ui.group(b, "translate(6,10)")
    kind = {1: 1, 3: 2, 5: 0}[i]
    return ui.booster_icon(kind, ui.BOOSTER_COLOURS[kind], uid)


def spin_glyph():
    """A circular arrow: the turn the tap starts."""
    a = 'stroke="%s" stroke-width="14" stroke-linecap="round" stroke-linejoin="round" fill="none"' % st.WHITE
    arc = "M%s %s A46 46 0 1 1 %s %s" % (
        st.f(76 + 46 * math.cos(math.radians(-60))), st.f(76 + 46 * math.sin(math.radians(-60))),
        st.f(76 + 46 * math.cos(math.radians(-120))), st.f(76 + 46 * math.sin(math.radians(-120))),
    )
    head_x, head_y = 76 + 46 * math.cos(math.radians(-120)), 76 + 46 * math.sin(math.radians(-120))
    d, b = st.shaded_disc(76, 76, 72, "#3fae6a", "spin")
    b += '<path d="%s" %s/>' % (arc, a)
    b += '<path d="M%s %s L%s %s L%s %s" %s/>' % (
        st.f(head_x - 4), st.f(head_y - 22), st.f(head_x + 2), st.f(head_y), st.f(head_x - 20), st.f(head_y + 8), a
    )
    return d, b


def wheel():
    defs, body = [], []
    d, b = st.shaded_disc(C, C, R_RIM, "#3a3550", "rim")
    defs.append(d)
    body.append(b)
    for i in range(6):
        a = sector_angle(i)
        body.append(st.path(wedge(R_HUB - 6, R_FACE, a - math.radians(30), a + math.radians(30)),
                            SECTOR_COLOURS[i], st.WHITE, 6))
        d, b = reward_art(i, "w%d" % i)
        defs.append(d)
        x, y = polar((R_FACE + R_HUB) / 2 + 8, a)
        body.append(ui.group(b, "translate(%s,%s) scale(0.62) translate(-76,-76)" % (st.f(x), st.f(y))))
        # Small fixed studs between the sectors' lights.
        sx, sy = polar((R_RIM + R_FACE) / 2, a + math.radians(30))
        body.append(st.circle(sx, sy, 5, "#f7e7b0"))
    d, b = st.shaded_disc(C, C, R_HUB, st.WHITE, "hub")
    defs.append(d)
    body.append(b + st.circle(C, C, R_HUB, "none", "#d5d8de", 4))
    st.write_sprite("s_ui_reward_wheel", st.svg(W, W, "".join(body), "".join(defs)), origin=(C, C))


def lights():
    for i in range(6):
        a = sector_angle(i)
        # The light's box around its stretch of the rim.
        points = [polar(r, a + math.radians(t)) for r in (R_FACE - 2, R_RIM + 2) for t in range(-26, 27, 4)]
        x0 = math.floor(min(p[0] for p in points)) - 8
        y0 = math.floor(min(p[1] for p in points)) - 8
        x1 = math.ceil(max(p[0] for p in points)) + 8
        y1 = math.ceil(max(p[1] for p in points)) + 8
        fw, fh = x1 - x0, y1 - y0
        band = wedge(R_FACE + 2, R_RIM - 4, a - math.radians(25), a + math.radians(25))
        frames = []
        for lit in (False, True):
            glow = ""
            if lit:
                glow = '<filter id="g%d" x="-30%%" y="-30%%" width="160%%" height="160%%"><feGaussianBlur stdDeviation="4"/></filter>' % i
                b = st.path(band, "#ffcf3a", extra='filter="url(#g%d)"' % i) + st.path(band, "#ffd84f")
            else:
                b = st.path(band, "#ffffff", extra='opacity="0.12"')
            for t in (-16, 0, 16):
                bx, by = polar((R_RIM + R_FACE) / 2 - 1, a + math.radians(t))
                b += st.circle(bx, by, 5, "#fffbe8" if lit else "#7d7690")
            frames.append((glow, ui.group(b, "translate(%d,%d)" % (-x0, -y0))))
        ox, oy = LIGHT_OFFSETS[i]
        origin = (C + ox - x0, C + oy - y0)
        name = "s_ui_reward_branch_%d" % (6 if i == 0 else i)
        st.write_sprite(name, st.strip(frames, fw, fh), frames=2, origin=origin)


def products():
    frames = [reward_art(i, "p%d" % i) for i in range(6)]
    frames.append(spin_glyph())
    st.write_sprite("s_ui_reward_products", st.strip(frames, 152, 152), frames=7, origin=(76, 76))


FAMILIES = {"s_ui_reward_wheel": wheel, "lights": lights, "s_ui_reward_products": products}


def main(argv):
    for name, make in FAMILIES.items():
        if st.wanted(name, argv):
            make()


if __name__ == "__main__":
    main(sys.argv[1:])
