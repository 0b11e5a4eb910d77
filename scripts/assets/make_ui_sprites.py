#!/usr/bin/env python3
"""Makes the interface sprites of data/sprites/: the phone frame's icons, banners, badges and the
messenger's small pictures.

    scripts/assets/make_ui_sprites.py            every sprite
    scripts/assets/make_ui_sprites.py NAME ...   only these

Art that the game tints is white (or grey where a shade must survive the tint); icons are drawn at twice
the size they are shown at, so they stay sharp on a dense screen.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402

S = st.STROKE_ICON
WH = st.WHITE
TAB = st.ICON_GREY


def _line_attrs(width=S):
    return 'stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (TAB, st.f(width))


# ---- tab bar icons: 110 x 110, outline then filled -------------------------------------------------
# The tab bar tints inactive icons white by day and a dim grey at night, and the active one dark by day and
# white at night: the art carries its own mid grey, so the day's white tint leaves a grey icon on the
# light bar and every other tint lands on a shade of it.


def icon_messages(filled):
    d = (
        "M55 20 C32 20 17 33 17 50 C17 60 22 68 31 74 L27 90 L45 80 C48 81 52 81 55 81 C78 81 93 67 93 50 C93 "
        "33 78 20 55 20 Z"
    )
    if filled:
        body = st.path(d, TAB, TAB, S)
    else:
        body = st.path(d, "none", TAB, S)
    return "", body


def icon_calls(filled):
    d = (
        "M33 18 L45 18 L51 38 L42 46 C47 58 54 65 66 70 L74 61 L94 67 L94 79 C94 86 88 92 81 92 "
        "C47 90 20 63 18 29 C18 23 25 18 33 18 Z"
    )
    return "", st.path(d, TAB if filled else "none", TAB, S)


def icon_internet(filled):
    body = []
    if filled:
        body.append(st.circle(55, 55, 38, TAB, TAB, S))
        cut = 'stroke="#000" stroke-width="5" stroke-linecap="round"'
        # Meridians and parallels cut out of the disc, so the filled globe keeps its lines.
        body.append('<g %s fill="none">' % cut)
        body.append('<ellipse cx="55" cy="55" rx="16" ry="38"/>')
        body.append('<line x1="19" y1="55" x2="91" y2="55"/></g>')
        mask = '<mask id="globe"><rect width="110" height="110" fill="#fff"/>%s</mask>' % "".join(
            body[1:]
        ).replace('stroke="#000"', 'stroke="#000"')
        return mask, st.circle(55, 55, 38 + S / 2, TAB, extra='mask="url(#globe)"')
    body.append(st.circle(55, 55, 38, "none", TAB, S))
    a = _line_attrs(5)
    body.append('<g %s fill="none"><ellipse cx="55" cy="55" rx="16" ry="38"/>' % a)
    body.append('<line x1="55" y1="17" x2="55" y2="93"/><line x1="19" y1="55" x2="91" y2="55"/>')
    body.append('<path d="M25 35 Q55 45 85 35"/><path d="M25 75 Q55 65 85 75"/></g>')
    return "", "".join(body)


def icon_reward(filled):
    # A gift box with a bow.
    a = _line_attrs()
    bow = (
        '<path d="M55 40 C45 22 26 24 31 36 C34 42 46 41 55 40 C64 41 76 42 79 36 C84 24 65 22 55 40 Z" '
        'fill="%s" %s/>'
    )
    if filled:
        mask = (
            '<mask id="gift"><rect width="110" height="110" fill="#fff"/>'
            '<rect x="51" y="40" width="8" height="56" fill="#000"/>'
            '<rect x="15" y="55" width="80" height="6" fill="#000"/></mask>'
        )
        body = (
            '<g mask="url(#gift)">'
            + st.rect(20, 42, 70, 16, 4, TAB, TAB, S)
            + st.rect(26, 58, 58, 34, 4, TAB, TAB, S)
            + "</g>"
            + bow % (TAB, a)
        )
        return mask, body
    body = (
        st.rect(20, 42, 70, 16, 4, "none", TAB, S)
        + st.rect(26, 58, 58, 34, 4, "none", TAB, S)
        + '<line x1="55" y1="42" x2="55" y2="92" %s/>' % a
        + bow % ("none", a)
    )
    return "", body


def _gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        ang = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return "M" + " L".join("%s %s" % (st.f(x), st.f(y)) for x, y in pts) + " Z"


def icon_settings(filled):
    gear = _gear_path(55, 55, 39, 30, 8)
    if filled:
        mask = '<mask id="gear"><rect width="110" height="110" fill="#fff"/>%s</mask>' % st.circle(
            55, 55, 11, "#000"
        )
        return mask, '<g mask="url(#gear)">' + st.path(gear, TAB, TAB, S) + "</g>"
    return "", st.path(gear, "none", TAB, S) + st.circle(55, 55, 12, "none", TAB, S)


def bottom_menu_icons():
    frames = []
    for draw in (icon_messages, icon_calls, icon_internet, icon_reward, icon_settings):
        frames.append(draw(False))
        frames.append(draw(True))
    # Mask ids must differ between frames: number them.
    out = []
    for i, (d, b) in enumerate(frames):
        for mid in ("globe", "gift", "gear"):
            d = d.replace('id="%s"' % mid, 'id="%s%d"' % (mid, i))
            b = b.replace("url(#%s)" % mid, "url(#%s%d)" % (mid, i))
        out.append((d, b))
    st.write_sprite("s_ui_bottom_menu_icons", st.strip(out, 110, 110), frames=10)


# ---- header, discs, hearts -------------------------------------------------------------------------

HEART = (
    "M50 88 C20 66 8 50 8 33 C8 19 19 9 32 9 C40 9 46 13 50 19 C54 13 60 9 68 9 C81 9 92 19 92 33 C92 50 80 "
    "66 50 88 Z"
)


def heart(colour, size, shade=False):
    defs, body = "", st.path(HEART, colour, extra='transform="scale(%s)"' % st.f(size / 100.0))
    if shade:
        uid = "heartshade"
        defs = (
            '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (uid, st.lighter(colour), st.darker(colour, 0.18))
        )
        body = st.path(HEART, "url(#%s)" % uid, extra='transform="scale(%s)"' % st.f(size / 100.0))
        body += st.path(
            "M26 22 C20 24 17 29 18 35",
            "none",
            "#ffffff",
            5,
            'opacity="0.55" transform="scale(%s)"' % st.f(size / 100.0),
        )
    return defs, body


def discs():
    st.write_sprite("s_ui_phone_button", st.svg(128, 128, st.circle(64, 64, 63, WH)), origin=(64, 64))
    st.write_sprite("s_ui_circle", st.svg(128, 128, st.circle(64, 64, 63, WH)), origin=(64, 64))
    st.write_sprite(
        "s_ui_button_back", st.svg(26, 42, st.path("M21 4 L5 21 L21 38", "none", WH, 5)), origin=(0, 21)
    )
    d, b = heart(WH, 64)
    st.write_sprite("s_ui_lives", st.svg(64, 64, b, d))
    mask = st.path(
        "M0 0 H256 V256 H0 Z M128 0.5 A127.5 127.5 0 1 0 128 255.5 A127.5 127.5 0 1 0 128 0.5 Z",
        WH,
        extra='fill-rule="evenodd"',
    )
    st.write_sprite("s_avatar_mask", st.svg(256, 256, mask))


def notification():
    frames = []
    for i in range(2):
        uid = "shadow%d" % i
        defs = st.soft_shadow_filter(uid, blur=5, dy=4, opacity=0.22)
        ground = "#fbfbfc" if i == 0 else WH
        body = st.rect(12, 12, 616, 137, 26, ground, extra='filter="url(#%s)"' % uid)
        if i == 0:
            body += st.rect(12.5, 12.5, 615, 136, 26, "none", "#e3e5ea", 1)
        frames.append((defs, body))
    st.write_sprite("s_ui_notification", st.strip(frames, 640, 164), frames=2)


def booster_stamp():
    frames = []
    for width in (38, 52, 66):
        x = 36 - width / 2
        frames.append(("", st.rect(x + 1, 1, width - 2, 34, 17, WH, "#b8bcc6", 2)))
    st.write_sprite("s_ui_booster_stamp", st.strip(frames, 72, 36), frames=3, origin=(36, 0))


# ---- rewards: coin, life, boosters, the badge circle, placeholder ---------------------------------


def coin(cx, cy, r, uid):
    d, b = st.shaded_disc(cx, cy, r, st.GOLD, uid)
    b += st.circle(cx, cy, r * 0.78, "none", st.GOLD_DARK, max(2, r * 0.07))
    b += st.text(cx, cy + r * 0.36, "&#x20B5;", r * 1.05, st.darker(st.GOLD_DARK, 0.1))
    b += st.path(
        "M%s %s A%s %s 0 0 1 %s %s"
        % (
            st.f(cx - r * 0.62),
            st.f(cy - r * 0.2),
            st.f(r * 0.66),
            st.f(r * 0.66),
            st.f(cx - r * 0.12),
            st.f(cy - r * 0.64),
        ),
        "none",
        "#fff3cf",
        max(2, r * 0.08),
        'opacity="0.8"',
    )
    return d, b


def booster_icon(kind, colour_on, uid):
    """Booster art in a 152 box: 0 shuffle (two crossing arrows), 1 shot (a crosshair), 2 colour hit
    (a ring of the five dot colours)."""
    d, b = st.shaded_disc(76, 76, 66, colour_on, uid)
    if kind == 0:
        a = 'stroke="#fff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round" fill="none"'
        b += '<path d="M40 56 H70 C88 56 92 96 112 96" %s/><path d="M40 96 H70 C88 96 92 56 112 56" %s/>' % (a, a)
        b += '<path d="M100 44 L114 56 L100 68" %s/><path d="M100 84 L114 96 L100 108" %s/>' % (a, a)
    elif kind == 1:
        b += st.circle(76, 76, 34, "none", WH, 10) + st.circle(76, 76, 9, WH)
        for x1, y1, x2, y2 in ((76, 24, 76, 44), (76, 108, 76, 128), (24, 76, 44, 76), (108, 76, 128, 76)):
            b += st.line(x1, y1, x2, y2, WH, 10)
    else:
        for i, c in enumerate(st.DOT_COLOURS):
            ang = -math.pi / 2 + 2 * math.pi * i / 5
            b += st.circle(
                76 + 32 * math.cos(ang),
                76 + 32 * math.sin(ang),
                15,
                c if colour_on != st.GREY else st.grey_of(c),
                WH,
                4,
            )
        b += st.circle(76, 76, 12, WH)
    return d, b


BOOSTER_COLOURS = ["#5b8bd0", "#d35d4c", "#8a63b8"]


def rewards():
    d, b = coin(76, 76, 66, "coin")
    st.write_sprite("s_ui_coin", st.svg(152, 152, b, d))
    # The puzzle's goals pop-up names its reward icons on its own: the same coin, and a star.
    st.write_sprite("s_coin_icon", st.svg(152, 152, b, d))
    shade = (
        '<linearGradient id="starshade" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>'
        % (st.lighter(st.GOLD, 0.2), st.darker(st.GOLD, 0.12))
    )
    body = st.star(
        76, 82, 70, 30, "url(#starshade)", 'stroke="%s" stroke-width="5" stroke-linejoin="round"' % st.GOLD_DARK
    )
    body += st.path("M62 50 L72 30", "none", "#fff3cf", 6, 'opacity="0.8"')
    st.write_sprite("s_star_icon", st.svg(152, 152, body, shade))
    d, b = heart(st.RED, 152, shade=True)
    st.write_sprite("s_ui_life", st.svg(152, 152, b, d))
    for name, grey in (("s_boosters", False), ("s_boosters_grey", True)):
        frames = []
        for k in range(3):
            colour = st.GREY if grey else BOOSTER_COLOURS[k]
            frames.append(booster_icon(k, colour, "b%d" % k))
        st.write_sprite(name, st.strip(frames, 152, 152), frames=3)
    d, b = st.shaded_disc(88, 88, 84, st.GREY_PALE, "badge")
    st.write_sprite(
        "s_ui_booster_circle",
        st.svg(176, 176, b + st.circle(88, 88, 83, "none", "#d5d8de", 3), d),
        origin=(88, 88),
    )
    b = st.rect(6, 6, 140, 140, 28, st.GREY_LIGHT) + st.text(76, 112, "?", 100, WH)
    st.write_sprite("s_ui_placeholder", st.svg(152, 152, b))


def _pile(n, uid):
    """n coins stacked in a little pile inside an 80 box."""
    spots = [(40, 52), (28, 58), (52, 58), (40, 40), (22, 46), (58, 46), (40, 28), (30, 34), (50, 34)]
    defs, body = [], []
    for i in range(n):
        x, y = spots[i]
        d, b = coin(x, y, 15, "%s_%d" % (uid, i))
        defs.append(d)
        body.append(b)
    # Draw back to front: the later (higher) coins sit behind the first ones.
    return "".join(defs), "".join(reversed(body))


def shop():
    piles = [_pile(n, "p%d" % i) for i, n in enumerate((1, 2, 3, 5, 7, 9))]
    st.write_sprite("s_ui_shop_coins", st.strip(piles, 80, 80), frames=6, origin=(40, 40))
    frames = []
    # 0 one life, 1 five lives, 2 a rewarded video, 3 boosters, 4-6 each booster, 7 coins, 8 endless lives.
    d, b = heart(st.RED, 64, shade=True)
    frames.append((d, group(b, "translate(8,10)")))
    d, b = heart(st.RED, 64, shade=True)
    frames.append(
        (d, group(b, "translate(8,10)") + st.circle(60, 60, 15, WH, st.RED, 3) + st.text(60, 67, "5", 20, st.RED))
    )
    cam = (
        st.rect(10, 24, 44, 34, 8, "#5b6172")
        + st.path("M54 34 L70 26 L70 56 L54 48 Z", "#5b6172")
        + st.path("M26 32 L26 50 L41 41 Z", WH)
    )
    frames.append(("", cam))
    d0, b0 = booster_icon(0, BOOSTER_COLOURS[0], "sb0")
    d1, b1 = booster_icon(1, BOOSTER_COLOURS[1], "sb1")
    frames.append((d0 + d1, group(b1, "translate(30,6) scale(0.3)") + group(b0, "translate(6,26) scale(0.33)")))
    for k in range(3):
        d, b = booster_icon(k, BOOSTER_COLOURS[k], "sk%d" % k)
        frames.append((d, group(b, "translate(6,6) scale(0.45)")))
    d, b = coin(40, 40, 32, "scoin")
    frames.append((d, b))
    d, b = heart(st.RED, 70, shade=True)
    frames.append((d, group(b, "translate(5,6)") + st.text(40, 52, "&#x221E;", 34, WH)))
    # Unique ids per frame.
    out = []
    for i, (d, b) in enumerate(frames):
        out.append(
            (d.replace('id="heartshade"', 'id="hs%d"' % i), b.replace("url(#heartshade)", "url(#hs%d)" % i))
        )
    st.write_sprite("s_ui_shop_products", st.strip(out, 80, 80), frames=9, origin=(40, 40))


def group(body, transform):
    return st.group(body, transform)


# ---- sheets, map, tutorial ------------------------------------------------------------------------


def sheets():
    st.write_sprite("s_modal_window_close", st.svg(140, 18, st.rect(1, 1, 138, 16, 8, WH)), origin=(70, 0))
    st.write_sprite("s_shadow_line", st.svg(16, 1, st.rect(0, 0, 16, 1, 0, "#000000")))
    uid = "marker"
    d, b = st.shaded_disc(80, 80, 46, st.RED, uid)
    marker = st.circle(80, 80, 60, "#ffffff", extra='opacity="0.9"') + b + st.circle(80, 80, 16, WH)
    st.write_sprite("s_map_marker", st.svg(160, 160, marker, d), origin=(80, 80))
    glow = (
        '<filter id="glow" x="-30%" y="-30%" width="160%" height="160%">'
        '<feGaussianBlur stdDeviation="4"/></filter>'
    )
    ring = st.circle(64, 64, 50, "none", st.RED, 10, 'filter="url(#glow)" opacity="0.6"') + st.circle(
        64, 64, 50, "none", st.RED, 6
    )
    st.write_sprite("s_tutorial_target", st.svg(128, 128, ring, glow), origin=(64, 64))


# ---- messenger ------------------------------------------------------------------------------------


def messenger():
    pin = st.path("M22 8 H42 L38 26 L48 36 V40 H16 V36 L26 26 Z", WH) + st.line(32, 40, 32, 58, WH, 5)
    st.write_sprite("s_chat_pin", st.svg(64, 64, st.group(pin, "rotate(35 32 32)")), origin=(32, 32))
    doc = (
        st.path("M14 6 H38 L52 20 V58 H14 Z", "none", WH, 5)
        + st.path("M38 6 V20 H52", "none", WH, 5)
        + st.line(22, 32, 44, 32, WH, 4)
        + st.line(22, 41, 44, 41, WH, 4)
        + st.line(22, 50, 36, 50, WH, 4)
    )
    st.write_sprite("s_chat_file_icon", st.svg(64, 64, doc), origin=(32, 32))
    badge = st.circle(24, 24, 22, "#000000", extra='opacity="0.45"')
    zoom = badge + st.circle(21, 21, 8, "none", WH, 3.5) + st.line(27, 27, 33, 33, WH, 4)
    st.write_sprite("s_chat_zoom_photo", st.svg(48, 48, zoom), origin=(48, 48))
    play = badge + st.path("M19 14 L35 24 L19 34 Z", WH, WH, 2)
    st.write_sprite("s_chat_zoom_video", st.svg(48, 48, play), origin=(48, 48))
    uid = "dbg"
    defs = st.soft_shadow_filter(uid, 3, 2, 0.25)
    button = st.rect(4, 4, 152, 56, 28, "#f4f5f7", "#c3c7cf", 2, 'filter="url(#%s)"' % uid)
    st.write_sprite("s_debug_speed_button", st.svg(160, 68, button, defs))
    add = (
        st.circle(26, 22, 11, WH)
        + st.path("M6 54 C6 40 14 34 26 34 C38 34 46 40 46 54 Z", WH)
        # The plus keeps clear of the right edge, which a scaled draw would otherwise sample at the left.
        + st.line(50, 20, 50, 36, WH, 5)
        + st.line(42, 28, 58, 28, WH, 5)
    )
    st.write_sprite("s_ui_contact_add", st.svg(64, 64, add), origin=(32, 32))
    dele = (
        st.path("M30 12 H86 C90 12 92 14 92 18 V54 C92 58 90 60 86 60 H30 L6 36 Z", "none", WH, 5)
        + st.line(44, 24, 68, 48, WH, 5)
        + st.line(68, 24, 44, 48, WH, 5)
    )
    st.write_sprite("s_ui_keypad_delete", st.svg(96, 72, dele), origin=(48, 36))
    search = st.circle(30, 30, 18, "none", WH, 6) + st.line(44, 44, 62, 62, WH, 7)
    st.write_sprite("s_ui_keypad_search", st.svg(72, 72, search), origin=(36, 36))
    st.write_sprite("s_photo_placeholder", photo_placeholder_svg(640, 480))


def photo_placeholder_svg(w, h):
    """A plain grey card with a landscape glyph: the picture shown for a photo the game does not have."""
    cx, cy = w / 2, h / 2
    body = st.rect(0, 0, w, h, 0, "#d9dce2")
    body += st.rect(cx - 90, cy - 66, 180, 132, 14, "none", "#aab0bb", 8)
    body += st.path(
        "M%s %s L%s %s L%s %s L%s %s L%s %s Z"
        % (
            st.f(cx - 78),
            st.f(cy + 54),
            st.f(cx - 20),
            st.f(cy - 10),
            st.f(cx + 14),
            st.f(cy + 26),
            st.f(cx + 40),
            st.f(cy + 4),
            st.f(cx + 78),
            st.f(cy + 54),
        ),
        "#aab0bb",
    )
    body += st.circle(cx + 40, cy - 30, 14, "#aab0bb")
    return st.svg(w, h, body)

# ---- phone: call buttons, the caller, the dial pad's delete ---------------------------------------

HANDSET = (
    "M33 18 L45 18 L51 38 L42 46 C47 58 54 65 66 70 L74 61 L94 67 L94 79 C94 86 88 92 81 92 "
    "C47 90 20 63 18 29 C18 23 25 18 33 18 Z"
)


def _handset(rotation):
    # The tab icon's handset (a 110 box), centred in a 128 frame and turned.
    return st.group(st.path(HANDSET, WH), "translate(64 64) rotate(%s) scale(0.78) translate(-56 -55)" % rotation)


def phone_icon_frames():
    hang_up = _handset(135)
    mic = (
        st.rect(50, 22, 28, 50, 14, WH)
        + st.path("M38 58 C38 74 50 84 64 84 C78 84 90 74 90 58", "none", WH, 7)
        + st.line(64, 84, 64, 100, WH, 7)
        + st.line(50, 102, 78, 102, WH, 7)
    )
    # The slash cuts a gap through the microphone on each side, so it reads over it.
    mute = '<mask id="mutecut"><rect width="128" height="128" fill="#fff"/>%s</mask>' % st.line(
        34, 26, 94, 104, "#000000", 17
    ), '<g mask="url(#mutecut)">%s</g>%s' % (mic, st.line(34, 26, 94, 104, WH, 7))
    dots = "".join(st.circle(40 + 24 * (i % 3), 28 + 24 * (i // 3), 7.5, WH) for i in range(12))
    speaker = (
        st.path("M26 52 H42 L62 34 V94 L42 76 H26 Z", WH, WH, 4)
        + st.path("M74 50 C81 57 81 71 74 78", "none", WH, 7)
        + st.path("M84 40 C97 53 97 75 84 88", "none", WH, 7)
    )
    call = _handset(0)
    frames = [("", hang_up), mute, ("", dots), ("", speaker), ("", call)]
    st.write_sprite("s_ui_phone_button_icons", st.strip(frames, 128, 128), frames=5, origin=(64, 64))


def phone():
    phone_icon_frames()
    ground = "#5b5e68"
    figure = "#c9cbd1"
    clip = '<clipPath id="avatarclip"><circle cx="128" cy="128" r="126"/></clipPath>'
    person = st.circle(128, 104, 46, figure) + st.ellipse(128, 236, 86, 70, figure)
    avatar = st.circle(128, 128, 126, ground) + '<g clip-path="url(#avatarclip)">%s</g>' % person
    st.write_sprite("s_ui_phone_call_avatar", st.svg(256, 256, avatar, clip), origin=(128, 128))
    dele = st.group(
        st.path("M30 12 H86 C90 12 92 14 92 18 V54 C92 58 90 60 86 60 H30 L6 36 Z", "none", WH, 5)
        + st.line(44, 24, 68, 48, WH, 5)
        + st.line(68, 24, 44, 48, WH, 5),
        "scale(0.75)",
    )
    st.write_sprite("s_ui_calls_delete_button", st.svg(72, 54, dele), origin=(36, 27))


# ---- the level tab: level tiles, stars, page buttons, offer badge, camera -------------------------
# Drawn at the size they are shown at (scale 1 in view pixels); white where the tab tints them.


def _padlock(cx, cy, colour):
    body = st.path(
        "M%s %s V%s A%s %s 0 0 1 %s %s V%s"
        % (st.f(cx - 11), st.f(cy - 2), st.f(cy - 10), 11, 11, st.f(cx + 11), st.f(cy - 10), st.f(cy - 2)),
        "none",
        colour,
        5,
    )
    body += st.rect(cx - 17, cy - 4, 34, 27, 6, colour)
    body += st.circle(cx, cy + 7, 3.5, WH) + st.rect(cx - 1.5, cy + 8, 3, 8, 1.5, WH)
    return body


def level_tab():
    frames = []
    for locked in (False, True):
        uid = "tile%d" % int(locked)
        defs = st.soft_shadow_filter(uid, blur=3, dy=2, opacity=0.18)
        ground = st.GREY_PALE if locked else WH
        body = st.rect(7, 6, 96, 96, 24, ground, "#dfe1e6", 1.5, 'filter="url(#%s)"' % uid)
        if locked:
            body += _padlock(55, 52, st.GREY_LIGHT)
        else:
            # A small terminal window in the upper right leaves the lower left to the level's number.
            body += st.rect(60, 20, 30, 24, 5, "none", st.GREY_LIGHT, 3)
            body += st.path("M66 28 L71 32 L66 36", "none", st.GREY_LIGHT, 3)
            body += st.line(74, 37, 83, 37, st.GREY_LIGHT, 3)
        frames.append((defs, body))
    st.write_sprite("s_ui_game_level", st.strip(frames, 110, 110), frames=2, origin=(55, 55))
    st.write_sprite(
        "s_ui_game_star",
        st.svg(32, 32, st.star(16, 17, 15, 6.5, WH, 'stroke="%s" stroke-width="1.5" stroke-linejoin="round"' % WH)),
        origin=(16, 16),
    )
    st.write_sprite(
        "s_ui_game_button",
        st.svg(76, 76, st.circle(38, 38, 36.5, "#f4f5f7", "#d5d8de", 2)),
        origin=(38, 38),
    )
    arrows = []
    for d in ("M15 9 L26 20 L15 31", "M25 9 L14 20 L25 31"):
        arrows.append(("", st.path(d, "none", WH, 5)))
    st.write_sprite("s_ui_game_arrow", st.strip(arrows, 40, 40), frames=2, origin=(20, 20))
    tag = st.path(
        "M20 3 H141 A6 6 0 0 1 147 9 V45 A6 6 0 0 1 141 51 H20 L3 27 Z", WH, extra='stroke-linejoin="round"'
    )
    tag += st.circle(17, 27, 4, "#000000", extra='opacity="0.25"')
    st.write_sprite("s_ui_game_special_offer", st.svg(150, 54, tag), origin=(75, 27))
    cam = st.rect(4, 14, 50, 34, 7, "none", WH, 4)
    cam += st.path("M18 14 L22 7 H36 L40 14", "none", WH, 4)
    cam += st.circle(29, 31, 9, "none", WH, 4)
    cam += st.circle(54, 44, 11, WH) + st.text(54, 49.5, "&#x20B5;", 15, "#000000")
    st.write_sprite("s_ui_game_camera_coins_for_ads", st.svg(68, 58, cam), origin=(34, 29))


FAMILIES = {
    "s_ui_bottom_menu_icons": bottom_menu_icons,
    "discs": discs,
    "s_ui_notification": notification,
    "s_ui_booster_stamp": booster_stamp,
    "rewards": rewards,
    "shop": shop,
    "sheets": sheets,
    "messenger": messenger,
    "phone": phone,
    "level_tab": level_tab,
}


def main(argv):
    for name, make in FAMILIES.items():
        if st.wanted(name, argv):
            make()


if __name__ == "__main__":
    main(sys.argv[1:])
