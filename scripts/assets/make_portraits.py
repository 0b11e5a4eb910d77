#!/usr/bin/env python3
"""Makes the portraits of data/sprites/: the messenger's characters, the two phone owners and the people
the story's links name.

    scripts/assets/make_portraits.py            every portrait
    scripts/assets/make_portraits.py NAME ...   only these (sprite names)

A portrait is a head and shoulders on a plain ground, built from a few parameters (skin, hair, clothes,
glasses, beard, age, mood) by one drawing routine, so the whole cast shares its light and proportions.
Character keys become sprite names by the rule of data/sprites/README.md: `s_avatar_` and the key in
lower case with every character outside a-z and 0-9 turned into "_".
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402

CX = 128
HEAD_Y = 112


def avatar_name(key):
    return "s_avatar_" + re.sub(r"[^a-z0-9]", "_", key.lower())


# ---- hair -----------------------------------------------------------------------------------------

HAIR_FRONT = {
    "short": "M80 114 C76 68 98 48 128 48 C160 48 182 68 176 114 C172 92 166 82 158 76 C140 86 108 84 94 78 C86 "
    "88 82 100 80 114 Z",
    "side": "M79 118 C74 64 100 44 132 46 C164 48 184 72 177 118 C173 92 168 80 160 70 C140 78 110 70 98 62 C88 "
    "76 82 96 79 118 Z",
    "buzz": "M82 108 C82 70 100 54 128 54 C156 54 174 70 174 108 C168 88 158 78 128 76 C98 78 88 88 82 108 Z",
    "long": "M78 156 C72 84 96 48 128 48 C160 48 184 84 178 156 C172 122 168 96 152 74 C142 70 134 68 128 76 "
    "C122 68 114 70 104 74 C88 96 84 122 78 156 Z",
    "fringe": "M78 130 C72 72 98 46 128 46 C158 46 184 72 178 130 C174 104 170 92 166 84 C150 94 110 94 90 84 "
    "C86 94 80 110 78 130 Z",
    "bald": "M80 124 C78 104 82 92 88 86 C90 96 92 108 92 124 Z M176 124 C178 104 174 92 168 86 C166 96 164 108 "
    "164 124 Z",
    "messy": "M80 116 C72 70 92 44 126 44 L134 36 L138 46 C166 46 186 70 176 116 C172 94 168 84 160 76 L154 84 "
    "L146 74 C132 82 112 80 98 72 L94 84 C86 92 82 102 80 116 Z",
}

HAIR_BACK = {
    "long": "M74 120 C70 60 100 42 128 42 C156 42 186 60 182 120 C184 168 194 198 200 224 C170 234 86 234 56 "
    "224 C62 198 72 168 74 120 Z",
    "bob": "M72 120 C68 58 100 40 128 40 C156 40 188 58 184 120 C186 146 190 160 186 174 C160 182 96 182 70 174 "
    "C66 160 70 146 72 120 Z",
    "bun": "M128 12 A24 24 0 1 0 128.1 12 Z",
    "ponytail": "M164 92 C198 98 206 150 190 196 C182 172 178 140 162 118 Z",
}


def curly_hair(colour, grey=False):
    out = []
    for i in range(13):
        a = math.radians(195 + i * 12.5)
        x = CX + 50 * math.cos(a)
        y = HEAD_Y - 8 + 60 * math.sin(a)
        out.append(st.circle(x, y, 16, colour))
    out.append(st.ellipse(CX, 66, 44, 20, colour))
    return "".join(out)


# ---- clothes --------------------------------------------------------------------------------------

TORSO = "M26 256 C28 206 70 186 128 184 C186 186 228 206 230 256 Z"


def clothes(kind, colour, skin):
    dark = st.darker(colour, 0.25)
    out = [st.path(TORSO, colour)]
    if kind == "suit":
        out.append(st.path("M104 186 L128 236 L152 186 Z", "#eef0f2"))
        out.append(st.path("M122 196 L134 196 L138 246 L128 256 L118 246 Z", "#7a2e34"))
        out.append(st.path("M100 186 L128 240 L96 256 L84 204 Z", dark))
        out.append(st.path("M156 186 L128 240 L160 256 L172 204 Z", dark))
    elif kind == "uniform":
        out.append(st.path("M106 184 L128 210 L150 184 Z", "#c9d6e4"))
        out.append(st.path("M120 198 L136 198 L134 240 L128 248 L122 240 Z", "#20242e"))
        out.append(st.path("M160 214 L178 210 L182 232 L170 240 L158 232 Z", "#e0b448"))
        out.append(st.rect(40, 204, 40, 10, 4, st.darker(colour, 0.35)))
        out.append(st.rect(176, 204, 40, 10, 4, st.darker(colour, 0.35)))
    elif kind == "shirt":
        out.append(st.path("M100 184 L124 214 L114 226 L94 196 Z", st.lighter(colour, 0.45)))
        out.append(st.path("M156 184 L132 214 L142 226 L162 196 Z", st.lighter(colour, 0.45)))
        out.append(st.line(128, 214, 128, 256, dark, 3))
    elif kind == "sweater":
        out.append(st.path("M100 186 C108 206 148 206 156 186", "none", dark, 12))
    elif kind == "hoodie":
        out.append(st.path("M88 188 C96 224 160 224 168 188 C150 198 106 198 88 188 Z", dark))
        out.append(st.line(116, 206, 114, 240, st.lighter(colour, 0.5), 4))
        out.append(st.line(140, 206, 142, 240, st.lighter(colour, 0.5), 4))
    elif kind == "blouse":
        out.append(st.path("M106 184 L128 222 L150 184 Z", skin))
        out.append(st.path("M106 184 L128 222 L150 184", "none", st.lighter(colour, 0.3), 5))
    elif kind == "coat":
        out.append(st.path("M98 180 L120 230 L108 256 L74 256 L80 200 Z", dark))
        out.append(st.path("M158 180 L136 230 L148 256 L182 256 L176 200 Z", dark))
        out.append(st.path("M112 186 L128 214 L144 186 Z", "#d9d4cc"))
    elif kind == "jacket":
        out.append(st.path("M100 184 L128 204 L156 184 L160 196 L128 216 L96 196 Z", dark))
        out.append(st.line(128, 216, 128, 256, dark, 4))
        out.append(st.rect(144, 226, 22, 14, 3, st.lighter(colour, 0.3)))
    return "".join(out)


def hood_back(colour):
    return st.path("M70 200 C56 130 80 60 128 60 C176 60 200 130 186 200 Z", st.darker(colour, 0.15))


# ---- the face -------------------------------------------------------------------------------------


def face(p):
    skin = st.SKIN[p.get("skin", "light")]
    skin_dark = st.darker(skin, 0.16)
    hair = st.HAIR[p.get("hair_colour", "brown")]
    style = p.get("hair", "short")
    rx, ry = p.get("head", (45, 55))
    eye_y = HEAD_Y + 2
    eye_dx = 18
    age = p.get("age", 35)
    out = []
    # Head, ears and the side in shade.
    out.append(st.ellipse(CX - rx + 1, HEAD_Y + 6, 8, 12, skin_dark))
    out.append(st.ellipse(CX + rx - 1, HEAD_Y + 6, 8, 12, skin_dark))
    out.append(st.ellipse(CX, HEAD_Y, rx, ry, skin))
    out.append('<clipPath id="head"><ellipse cx="%d" cy="%d" rx="%d" ry="%d"/></clipPath>' % (CX, HEAD_Y, rx, ry))
    out.append(
        '<filter id="softshade" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur stdDeviation="3.5"/></filter>'
    )
    out.append(
        '<g clip-path="url(#head)"><g filter="url(#softshade)">%s%s</g></g>'
        % (
            st.ellipse(CX + rx * 1.05, HEAD_Y + 10, rx * 0.55, ry * 1.2, skin_dark, 'opacity="0.55"'),
            st.ellipse(CX, HEAD_Y + ry + 8, rx * 0.9, 20, skin_dark, 'opacity="0.5"'),
        )
    )
    # Age: a few soft lines.
    if age >= 50:
        lc = st.darker(skin, 0.22)
        out.append(st.path("M108 78 Q128 73 148 78", "none", lc, 2.5, 'opacity="0.7"'))
        out.append(st.path("M102 %d l-6 3 M154 %d l6 3" % (eye_y + 4, eye_y + 4), "none", lc, 2, 'opacity="0.8"'))
        out.append(st.path("M112 140 Q108 148 112 154 M144 140 Q148 148 144 154", "none", lc, 2, 'opacity="0.6"'))
    # Eyes with a catch light, brows by mood.
    big = 1.15 if age < 20 else 1.0
    for sx in (-1, 1):
        ex = CX + sx * eye_dx
        if p.get("eyes") == "closed":
            out.append(
                st.path(
                    "M%s %s Q%s %s %s %s"
                    % (st.f(ex - 7), st.f(eye_y), st.f(ex), st.f(eye_y + 5), st.f(ex + 7), st.f(eye_y)),
                    "none",
                    st.darker(skin, 0.45),
                    3,
                )
            )
            continue
        out.append(st.ellipse(ex, eye_y, 5.5 * big, 6.5 * big, st.INK))
        out.append(st.circle(ex - 1.8, eye_y - 2.2, 1.8, "#ffffff"))
    mood = p.get("mood", "neutral")
    bc = st.darker(hair, 0.1) if p.get("hair_colour") not in ("white", "grey") else st.darker(hair, 0.35)
    if mood == "worried":
        brows = "M100 99 Q108 96 118 94 M138 94 Q148 96 156 99"
    elif mood == "stern":
        brows = "M100 95 Q110 96 118 100 M138 100 Q146 96 156 95"
    else:
        brows = "M100 97 Q109 92 118 95 M138 95 Q147 92 156 97"
    out.append(st.path(brows, "none", bc, 4.5 if p.get("sex") == "m" else 3.5))
    # Nose: a shade on the lit face's far side.
    out.append(st.path("M130 112 Q136 128 130 132 Q126 133 123 131", "none", skin_dark, 3))
    if p.get("blush"):
        out.append(st.ellipse(CX - 28, 132, 8, 5, "#e58a8a", 'opacity="0.35"'))
        out.append(st.ellipse(CX + 28, 132, 8, 5, "#e58a8a", 'opacity="0.35"'))
    # Beards and stubble.
    beard = (
        "M84 124 C86 170 108 180 128 180 C148 180 170 170 172 124 C166 146 152 156 128 156 C104 156 90 146 "
        "84 124 Z"
    )
    if p.get("beard") == "full":
        out.append(st.path(beard, hair))
    elif p.get("beard") == "stubble":
        jaw = (
            "M88 132 C92 168 110 178 128 178 C146 178 164 168 168 132 C162 150 150 158 138 156 "
            "C134 150 122 150 118 156 C106 158 94 150 88 132 Z"
        )
        out.append(st.path(jaw, hair, extra='opacity="0.2"'))
    if p.get("moustache"):
        out.append(
            st.path("M110 141 C118 134 124 136 128 138 C132 136 138 134 146 141 C138 146 118 146 110 141 Z", hair)
        )
    # Mouth by mood; women get a little colour.
    mouths = {
        "neutral": "M116 146 Q128 149 140 146",
        "smile": "M114 143 Q128 155 142 143",
        "sad": "M116 149 Q128 143 140 149",
        "stern": "M117 147 L139 147",
        "worried": "M118 148 Q128 145 138 148",
    }
    lip = st.mix(skin, "#a8414e", 0.55) if p.get("sex") == "f" else st.darker(skin, 0.38)
    if p.get("beard") == "full":
        lip = st.mix(skin, "#a8414e", 0.35)
    out.append(st.path(mouths.get(mood, mouths["neutral"]), "none", lip, 4.5 if p.get("sex") == "f" else 3.5))
    # Front hair.
    if style == "curly":
        out.append(curly_hair(hair))
    elif style in ("bun", "ponytail", "bob"):
        out.append(st.path(HAIR_FRONT["fringe" if style == "bob" else "side"], hair))
    elif style in HAIR_FRONT:
        out.append(st.path(HAIR_FRONT[style], hair))
    if style not in ("bald", "buzz"):
        out.append(st.path("M98 64 Q116 52 140 54", "none", st.lighter(hair, 0.25), 4, 'opacity="0.6"'))
    # Glasses, earrings, caps.
    if p.get("glasses"):
        gc = p.get("glasses_colour", st.INK)
        out.append(st.rect(CX - 40, eye_y - 11, 30, 22, 8, "#ffffff", gc, 3.5, 'fill-opacity="0.15"'))
        out.append(st.rect(CX + 10, eye_y - 11, 30, 22, 8, "#ffffff", gc, 3.5, 'fill-opacity="0.15"'))
        out.append(st.line(CX - 10, eye_y - 3, CX + 10, eye_y - 3, gc, 3))
    if p.get("earrings"):
        out.append(st.circle(CX - rx + 1, HEAD_Y + 22, 4, "#e4c15a"))
        out.append(st.circle(CX + rx - 1, HEAD_Y + 22, 4, "#e4c15a"))
    if p.get("cap"):
        navy = "#262d3f"
        out.append(st.path("M78 84 C80 40 176 40 178 84 Z", navy))
        out.append(st.rect(78, 76, 100, 14, 3, "#1b2030"))
        out.append(st.path("M76 88 C100 104 156 104 180 88 Z", "#101318"))
        out.append(st.circle(128, 66, 8, "#e0b448"))
    return "".join(out)


def figure(p):
    skin = st.SKIN[p.get("skin", "light")]
    hair = st.HAIR[p.get("hair_colour", "brown")]
    style = p.get("hair", "short")
    cloth = p.get("cloth", st.CLOTH[0])
    kind = p.get("clothes", "shirt")
    out = []
    if kind == "hoodie":
        out.append(hood_back(cloth))
    if style in HAIR_BACK:
        out.append(st.path(HAIR_BACK[style], st.darker(hair, 0.12)))
    if style == "long":
        out.append(clothes(kind, cloth, skin))
        out.append(st.path(HAIR_BACK["long"], st.darker(hair, 0.12), extra='clip-path="url(#below)"'))
    else:
        out.append(clothes(kind, cloth, skin))
    out.append(st.path("M108 150 L108 190 C116 198 140 198 148 190 L148 150 Z", st.darker(skin, 0.12)))
    out.append(
        st.path(
            "M108 176 C118 190 138 190 148 176 L148 190 C140 198 116 198 108 190 Z",
            st.darker(skin, 0.3),
            extra='opacity="0.5"',
        )
    )
    out.append(face(p))
    return "".join(out)


def lit(body, ground):
    """The figure on its plain ground, lit from the upper left: the silhouette is taken as a mask and a
    diagonal shade laid over it, lighter toward the light and darker away from it."""
    defs = (
        '<filter id="solid"><feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  0 0 0 1 0"/></filter>'
        '<linearGradient id="light" x1="0.1" y1="0.05" x2="0.9" y2="0.95">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.16"/>'
        '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000000" stop-opacity="0.26"/></linearGradient>'
        '<radialGradient id="ground" cx="0.3" cy="0.25" r="0.9"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient>'
        '<clipPath id="below"><rect x="0" y="186" width="256" height="70"/></clipPath>'
        '<mask id="fig"><g filter="url(#solid)">%s</g></mask>'
        % (st.lighter(ground, 0.12), st.darker(ground, 0.1), body)
    )
    return st.svg(
        256,
        256,
        st.rect(0, 0, 256, 256, 0, "url(#ground)")
        + body
        + st.rect(0, 0, 256, 256, 0, "url(#light)", extra='mask="url(#fig)"'),
        defs,
    )


# ---- the special pictures -------------------------------------------------------------------------


def silhouette(colour, rim):
    body = st.path(TORSO, colour) + st.path("M106 150 L106 192 L150 192 L150 150 Z", colour)
    body += st.ellipse(CX, HEAD_Y, 46, 56, colour)
    body += st.path("M90 80 C100 62 116 56 128 56", "none", rim, 5, 'opacity="0.55"')
    body += st.path("M50 226 C58 206 76 196 96 192", "none", rim, 5, 'opacity="0.4"')
    return body


def anonymous():
    return lit(silhouette("#2c2f37", "#8d96a8"), "#5d6473")


def placeholder():
    return lit(silhouette("#f4f5f7", "#ffffff"), "#c4c8d0")


def notes_app():
    ground = "#f2e3b3"
    body = st.rect(56, 40, 144, 176, 22, "#fff9e6", "#d9c48a", 4)
    body += st.path("M56 62 C56 50 66 40 78 40 H178 C190 40 200 50 200 62 V84 H56 Z", "#f1bf3c")
    for i in range(5):
        y = 112 + i * 20
        body += st.line(78, y, 178 if i % 2 == 0 else 150, y, "#c9b98e", 5)
    body += st.path("M160 170 L196 134 L208 146 L172 182 L156 186 Z", "#5a6072")
    return lit(body, ground)


def group_chat():
    # Harbor Watch: three neighbours, heads of the chat's men in front.
    body = ""
    for x, y, s, hc, cc, sk in (
        (74, 30, 0.62, "grey", "#6b4f5e", "fair"),
        (182, 30, 0.62, "black", "#445c52", "tan"),
        (128, 60, 0.78, "brown", "#3d4a63", "light"),
    ):
        p = {"skin": sk, "hair_colour": hc, "hair": "short", "clothes": "sweater", "cloth": cc, "sex": "m"}
        inner = figure(p).replace('id="head"', 'id="head%d"' % x).replace("url(#head)", "url(#head%d)" % x)
        body += st.group(inner, "translate(%s,%s) scale(%s) translate(-128,0)" % (st.f(x), st.f(y), st.f(s)))
    return lit(body, "#9fb4c7")


# ---- the cast -------------------------------------------------------------------------------------

G = st.GROUNDS
C = st.CLOTH

CAST = {
    "Derek": dict(
        sex="m",
        age=52,
        skin="light",
        hair="side",
        hair_colour="brown",
        beard="full",
        clothes="sweater",
        cloth=C[2],
        ground=G[3],
        mood="smile",
    ),
    "Missis Jenkins": dict(
        sex="f",
        age=72,
        skin="fair",
        hair="bun",
        hair_colour="white",
        glasses=True,
        clothes="blouse",
        cloth="#8c6f8f",
        ground=G[6],
        mood="neutral",
        head=(44, 54),
    ),
    "Elizabeth": dict(
        sex="f",
        age=36,
        skin="brown",
        hair="bob",
        hair_colour="black",
        clothes="coat",
        cloth=C[4],
        ground=G[5],
        mood="neutral",
        earrings=True,
        head=(42, 53),
    ),
    "missis_Fisher": dict(
        sex="f",
        age=50,
        skin="tan",
        hair="bob",
        hair_colour="chestnut",
        clothes="sweater",
        cloth=C[1],
        ground=G[1],
        mood="worried",
        head=(43, 54),
    ),
    "may_mother": dict(
        sex="f",
        age=56,
        skin="fair",
        hair="fringe",
        hair_colour="grey",
        clothes="blouse",
        cloth=C[6],
        ground=G[8],
        mood="sad",
        head=(43, 54),
    ),
    "Lieutenant Green": dict(
        sex="m",
        age=46,
        skin="tan",
        hair="buzz",
        hair_colour="black",
        clothes="uniform",
        cloth="#2f3a52",
        ground=G[2],
        mood="stern",
    ),
    "Richard": dict(
        sex="m",
        age=38,
        skin="light",
        hair="side",
        hair_colour="blond",
        beard="stubble",
        clothes="shirt",
        cloth=C[6],
        ground=G[0],
        mood="neutral",
    ),
    "Prosecutor": dict(
        sex="m",
        age=56,
        skin="fair",
        hair="side",
        hair_colour="grey",
        glasses=True,
        clothes="suit",
        cloth=C[4],
        ground=G[7],
        mood="stern",
    ),
    "Captain Clark": dict(
        sex="m",
        age=58,
        skin="brown",
        hair="buzz",
        hair_colour="grey",
        moustache=True,
        cap=True,
        clothes="uniform",
        cloth="#262d3f",
        ground=G[9],
        mood="stern",
    ),
    "Lora": dict(
        sex="f",
        age=28,
        skin="fair",
        hair="ponytail",
        hair_colour="red",
        clothes="hoodie",
        cloth=C[2],
        ground=G[4],
        mood="smile",
        blush=True,
        head=(42, 53),
    ),
    "Mother": dict(
        sex="f",
        age=63,
        skin="light",
        hair="curly",
        hair_colour="grey",
        clothes="sweater",
        cloth="#8a5a4a",
        ground=G[3],
        mood="smile",
        head=(43, 54),
    ),
    "Father": dict(
        sex="m",
        age=66,
        skin="light",
        hair="bald",
        hair_colour="grey",
        glasses=True,
        moustache=True,
        clothes="shirt",
        cloth=C[3],
        ground=G[10],
        mood="neutral",
    ),
    "Hanna": dict(
        sex="f",
        age=20,
        skin="fair",
        hair="long",
        hair_colour="blond",
        clothes="hoodie",
        cloth=C[6],
        ground=G[11],
        mood="neutral",
        head=(41, 52),
    ),
    "Emily": dict(
        sex="f",
        age=38,
        skin="light",
        hair="long",
        hair_colour="brown",
        clothes="blouse",
        cloth=C[5],
        ground=G[6],
        mood="neutral",
        earrings=True,
        head=(42, 53),
    ),
    "Bill": dict(
        sex="m",
        age=46,
        skin="deep",
        hair="short",
        hair_colour="black",
        beard="stubble",
        clothes="coat",
        cloth=C[7],
        ground=G[3],
        mood="neutral",
    ),
    "hanna_mother": dict(
        sex="f",
        age=50,
        skin="fair",
        hair="bob",
        hair_colour="blond",
        clothes="blouse",
        cloth=C[2],
        ground=G[0],
        mood="sad",
        head=(43, 54),
    ),
    "oliver": dict(
        sex="m",
        age=15,
        skin="tan",
        hair="curly",
        hair_colour="brown",
        clothes="hoodie",
        cloth="#b0573f",
        ground=G[5],
        mood="smile",
        head=(42, 52),
    ),
    "Michel": dict(
        sex="f",
        age=41,
        skin="brown",
        hair="long",
        hair_colour="black",
        clothes="coat",
        cloth=C[1],
        ground=G[8],
        mood="sad",
        head=(42, 53),
    ),
    "Ben": dict(
        sex="m",
        age=35,
        skin="tan",
        hair="buzz",
        hair_colour="dark",
        beard="full",
        clothes="shirt",
        cloth=C[0],
        ground=G[7],
        mood="smile",
    ),
    "emily_young": dict(
        sex="f",
        age=22,
        skin="light",
        hair="long",
        hair_colour="brown",
        clothes="sweater",
        cloth="#c98e5a",
        ground=G[2],
        mood="smile",
        blush=True,
        head=(41, 52),
    ),
}

OWNERS = {
    "s_owner_portrait_2": dict(
        sex="f",
        age=36,
        skin="light",
        hair="ponytail",
        hair_colour="chestnut",
        clothes="coat",
        cloth=C[0],
        ground=G[0],
        mood="neutral",
        head=(42, 53),
    ),
    "s_owner_portrait_1": dict(
        sex="m",
        age=41,
        skin="tan",
        hair="messy",
        hair_colour="dark",
        beard="stubble",
        clothes="jacket",
        cloth="#4d5566",
        ground="#7f8a9c",
        mood="worried",
    ),
}

LINKS = {
    "suzan": dict(
        sex="f",
        age=24,
        skin="deep",
        hair="curly",
        hair_colour="black",
        clothes="blouse",
        cloth=C[5],
        ground=G[9],
        mood="smile",
        earrings=True,
        head=(41, 52),
    ),
    "liam": dict(
        sex="m",
        age=20,
        skin="tan",
        hair="curly",
        hair_colour="brown",
        clothes="jacket",
        cloth=C[7],
        ground=G[4],
        mood="neutral",
    ),
    "oscar": dict(
        sex="m",
        age=26,
        skin="fair",
        hair="side",
        hair_colour="blond",
        clothes="shirt",
        cloth=C[0],
        ground=G[10],
        mood="worried",
    ),
    "tomas": dict(
        sex="m",
        age=54,
        skin="light",
        hair="buzz",
        hair_colour="grey",
        moustache=True,
        clothes="jacket",
        cloth="#39424f",
        ground=G[7],
        mood="stern",
    ),
    "jasmine": dict(
        sex="f",
        age=19,
        skin="tan",
        hair="long",
        hair_colour="black",
        clothes="hoodie",
        cloth=C[1],
        ground=G[1],
        mood="smile",
        blush=True,
        head=(41, 52),
    ),
    "regina": dict(
        sex="f",
        age=19,
        skin="fair",
        hair="fringe",
        hair_colour="red",
        clothes="sweater",
        cloth=C[2],
        ground=G[11],
        mood="neutral",
        head=(41, 52),
    ),
    "fiona": dict(
        sex="f",
        age=20,
        skin="light",
        hair="ponytail",
        hair_colour="blond",
        clothes="sweater",
        cloth="#5a86a8",
        ground=G[5],
        mood="smile",
        blush=True,
        head=(41, 52),
    ),
}


def jobs():
    for key, p in CAST.items():
        yield avatar_name(key), (lambda p=p: lit(figure(p), p["ground"])), 256
    yield "s_avatar_bot", notes_app, 256
    yield "s_avatar_general_chat", group_chat, 256
    yield "s_avatar_anonymous", anonymous, 256
    yield "s_avatar_placeholder", placeholder, 256
    for name, p in OWNERS.items():
        yield name, (lambda p=p: lit(figure(p), p["ground"])), 315
    for key, p in LINKS.items():
        yield "s_link_portrait_" + key, (lambda p=p: lit(figure(p), p["ground"])), 315


def main(argv):
    for name, draw, size in jobs():
        if st.wanted(name, argv):
            st.write_sprite(name, draw(), group_name="chat", width=size, height=size)


if __name__ == "__main__":
    main(sys.argv[1:])
