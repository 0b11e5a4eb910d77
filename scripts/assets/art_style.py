"""The one hand behind every picture of the game: palette, strokes, light and the SVG-to-PNG pipeline.

Every sprite and photo script draws with these colours and helpers, so that icons, portraits, puzzle
pieces and photos share one look: flat shapes with round joins, one soft light from the upper left
(a lighter rim there, a darker shade on the lower right) and a muted, slightly cool palette.

Pictures are written as SVG text and rasterised by rsvg-convert; PNGs are then squeezed by optipng with
every ancillary chunk stripped, so the same recipe gives the same bytes on every run.
"""

import json
import math
import os
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITES = os.path.join(ROOT, "data", "sprites")

# ---- palette --------------------------------------------------------------------------------------

WHITE = "#ffffff"
INK = "#2a2b31"  # outlines and dark text on light ground
NIGHT = "#1d1e22"  # the night phone's black
GREY = "#8e9099"  # neutral mid grey, for grey-where-tinted art
GREY_LIGHT = "#c9cbd1"
GREY_PALE = "#eceef1"
ICON_GREY = "#9c9ca1"  # tab icons, which are tinted white by day
RED = "#de4458"  # the dot red; also the alert and heart red
GOLD = "#f2b73a"  # coins
GOLD_DARK = "#c98a1c"

# The puzzle's five dot colours (variant 1 of the colour table), in the order of the colour list.
DOT_COLOURS = ["#de4458", "#9ea868", "#6b8cc1", "#ffd049", "#b575a7"]

# Portrait grounds: plain, muted, one per character, all of the same lightness.
GROUNDS = [
    "#9fb4c7",
    "#c7a99f",
    "#a9c2a4",
    "#c9bb92",
    "#b3a6c6",
    "#9fc1c0",
    "#c6a6b4",
    "#b8b8ad",
    "#a4aec9",
    "#cdb39c",
    "#a7bfb0",
    "#bcaec0",
]
SKIN = {"fair": "#f3d3bd", "light": "#e9bd9b", "tan": "#cf9a72", "brown": "#a86f4c", "deep": "#7a4b33"}
HAIR = {
    "black": "#25232a",
    "brown": "#5a3b28",
    "chestnut": "#7c4a2b",
    "blond": "#d8b26a",
    "red": "#a8492a",
    "grey": "#a9a8ab",
    "white": "#dedcdc",
    "dark": "#3a2c24",
}
CLOTH = ["#3d4a63", "#6b4f5e", "#445c52", "#7a6a55", "#2f3440", "#8a5a4a", "#56607a", "#5d6b44"]

# ---- strokes and light ----------------------------------------------------------------------------

STROKE_ICON = 7  # outline icons at twice their shown size (a 110-px frame shown at 55)
STROKE_FINE = 4  # small details, badges
LIGHT_RIM = 0.16  # how much lighter the lit rim is
SHADE = 0.22  # how much darker the shaded side is


def _rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return [int(h[i : i + 2], 16) for i in (0, 2, 4)]


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Colour a moved the share t toward colour b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=SHADE):
    return mix(c, "#000000", t)


def lighter(c, t=LIGHT_RIM):
    return mix(c, "#ffffff", t)


def grey_of(c):
    """The colour's grey of the same lightness (the greyed-out variant of an icon)."""
    r, g, b = _rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return _hex([y, y, y])


# ---- SVG ------------------------------------------------------------------------------------------


def svg(width, height, body, defs=""):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        "<defs>%s</defs>%s</svg>" % (width, height, width, height, defs, body)
    )


def f(v):
    """A number as short SVG text."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def circle(cx, cy, r, fill="none", stroke=None, width=0, extra=""):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(width)) if stroke else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s %s/>' % (f(cx), f(cy), f(r), fill, s, extra)


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), fill, extra)


def rect(x, y, w, h, rx=0, fill="none", stroke=None, width=0, extra=""):
    s = ' stroke="%s" stroke-width="%s"' % (stroke, f(width)) if stroke else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s %s/>' % (
        f(x),
        f(y),
        f(w),
        f(h),
        f(rx),
        fill,
        s,
        extra,
    )


def path(d, fill="none", stroke=None, width=0, extra=""):
    s = (
        ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (stroke, f(width))
        if stroke
        else ""
    )
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, s, extra)


def line(x1, y1, x2, y2, stroke, width):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        f(x1),
        f(y1),
        f(x2),
        f(y2),
        stroke,
        f(width),
    )


def text(x, y, words, size, fill, weight="bold", anchor="middle", family="Noto Sans"):
    return (
        '<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
        'text-anchor="%s">%s</text>' % (f(x), f(y), family, f(size), weight, fill, anchor, words)
    )


def group(body, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, body)


def star(cx, cy, r_out, r_in, colour, extra=""):
    """A five-pointed star, one point up."""
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append("%s %s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return path("M" + " L".join(pts) + " Z", colour, extra=extra)


def shaded_disc(cx, cy, r, colour, uid):
    """A disc lit from the upper left: a radial shade toward the lower right and a soft rim light."""
    defs = (
        '<radialGradient id="%s" cx="0.38" cy="0.34" r="0.72">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.7" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient>'
        % (uid, lighter(colour, LIGHT_RIM), colour, darker(colour, SHADE))
    )
    return defs, circle(cx, cy, r, "url(#%s)" % uid)


def soft_shadow_filter(uid, blur=4, dy=3, opacity=0.25):
    return (
        '<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="150%%">'
        '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/><feOffset dy="%s"/>'
        '<feComponentTransfer><feFuncA type="linear" slope="%s"/></feComponentTransfer>'
        '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
        % (uid, f(blur), f(dy), f(opacity))
    )


# ---- strips of frames -----------------------------------------------------------------------------


def strip(frames, fw, fh):
    """Frames (each (defs, body) drawn in a fw x fh box at the origin) laid side by side, each clipped
    to its own box so that nothing bleeds into a neighbour."""
    defs, body = [], []
    for i, (d, b) in enumerate(frames):
        defs.append(d)
        defs.append('<clipPath id="frame%d"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (i, fw, fh))
        body.append('<g transform="translate(%d,0)"><g clip-path="url(#frame%d)">%s</g></g>' % (i * fw, i, b))
    return svg(fw * len(frames), fh, "".join(body), "".join(defs))


# ---- rasterising ----------------------------------------------------------------------------------


def _im(*args):
    subprocess.run(["convert"] + [str(a) for a in args], check=True)


def bleed(src, out, tmp):
    """Gives the transparent pixels the colour of the art beside them, alpha unchanged.

    The game samples sprites with bilinear filtering and mipmaps, which average a transparent pixel's
    colour into the edge; rasterised SVG leaves those pixels black, so edges would darken into a dark
    fringe (a white icon tinted grey shows a double outline). Each level spreads the colour further:
    the premultiplied colour and the alpha are blurred alike and divided, and the nearer levels are laid
    over the farther ones, the original last."""
    w, h = (
        int(v)
        for v in subprocess.run(
            ["identify", "-format", "%w %h", src], check=True, capture_output=True, text=True
        ).stdout.split()
    )
    j = lambda name: os.path.join(tmp, name)  # noqa: E731
    _im(src, "-background", "black", "-alpha", "remove", "-alpha", "off", j("pre.png"))
    _im(src, "-alpha", "extract", j("a.png"))
    # The farthest level: the whole picture's mean colour.
    _im(j("pre.png"), "-resize", "1x1!", j("pm.png"))
    _im(j("a.png"), "-resize", "1x1!", j("am.png"))
    _im(
        j("pm.png"),
        j("am.png"),
        "-compose",
        "Divide_Src",
        "-composite",
        "-resize",
        "%dx%d!" % (w, h),
        j("acc.png"),
    )
    for sigma in (24, 6, 1.5):
        _im(j("pre.png"), "-blur", "0x%s" % sigma, j("pb.png"))
        _im(j("a.png"), "-blur", "0x%s" % sigma, j("ab.png"))
        _im(j("pb.png"), j("ab.png"), "-compose", "Divide_Src", "-composite", j("c.png"))
        _im(j("ab.png"), "-level", "0,2%", j("m.png"))
        _im(j("c.png"), j("m.png"), "-alpha", "off", "-compose", "copy_opacity", "-composite", j("l.png"))
        _im(j("acc.png"), j("l.png"), "-compose", "over", "-composite", j("acc.png"))
    _im(
        j("acc.png"),
        src,
        "-compose",
        "over",
        "-composite",
        j("a.png"),
        "-alpha",
        "off",
        "-compose",
        "copy_opacity",
        "-composite",
        "-define",
        "png:exclude-chunks=date,time",
        "-strip",
        "PNG32:" + out,
    )


def rasterise(svg_text, out_png, width=None, height=None):
    """SVG text to an optimised PNG with no time or text chunks."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        raw = os.path.join(tmp, "raw.png")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(svg_text)
        cmd = ["rsvg-convert", "--format", "png", "-o", raw]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        subprocess.run(cmd + [src], check=True)
        # optipng keeps a ".bak" of a file it overwrites: squeeze into the temporary folder, then move.
        small = os.path.join(tmp, "small.png")
        bled = os.path.join(tmp, "bled.png")
        bleed(raw, bled, tmp)
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", small, bled], check=True)
        shutil.move(small, out_png)


def write_sprite(name, svg_text, frames=1, origin=None, group_name=None, width=None, height=None):
    """data/sprites/<name>.png, with <name>.json beside it when the sprite has frames, an origin or a
    texture group; a stale JSON file of an older recipe is removed."""
    png = os.path.join(SPRITES, name + ".png")
    rasterise(svg_text, png, width, height)
    meta = {}
    if frames > 1:
        meta["frames"] = frames
    if origin is not None:
        meta["origin"] = [int(origin[0]), int(origin[1])]
    if group_name:
        meta["group"] = group_name
    js = os.path.join(SPRITES, name + ".json")
    if meta:
        with open(js, "w", encoding="utf-8") as fh:
            fh.write(json.dumps(meta) + "\n")
    elif os.path.exists(js):
        os.remove(js)
    return png


def wanted(name, argv):
    """True when the command line names no sprite, or names this one."""
    return not argv or name in argv
