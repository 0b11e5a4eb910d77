#!/usr/bin/env python3
"""Makes the six story maps: their pictures in data/sprites/ (1280 x 800, drawn at half size by the map
panel), the car marker, and data/maps/story_maps.json with each map's entities, action rows and the
paths 0 to 44 in picture pixels.

    scripts/assets/make_maps.py

One geometry per map: the walks of its entities as chains of waypoints, so that every move starts where
its entity stands, and the picture drawn around them (roads, paths and rooms, trees and graves, desks,
copiers and shelves). No words are drawn. Everything is seeded, so each run writes the same bytes.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_style as st  # noqa: E402

W, H = 1280, 800
OUT = os.path.join(st.ROOT, "data", "maps", "story_maps.json")

GRASS = "#9fc27f"
GRASS_DARK = "#86ad68"
ROAD = "#8d8f96"
ROAD_EDGE = "#74767d"
PATH = "#d9c7a0"
FLOOR = "#e9e3d6"
FLOOR_DARK = "#d8d0bf"
WALL = "#5d5f66"
WOOD = "#b58a5a"
TREE = ["#4f7d3f", "#5d8c47", "#6b9a52"]


# ---- the walks: each entity's paths, chained ------------------------------------------------------


def chain(paths, start, legs):
    """Adds the legs [(path number, [points after the start]), ...] to `paths`, each leg starting where
    the one before ended; returns the last point."""
    at = start
    for number, points in legs:
        paths[number] = [list(at)] + [list(p) for p in points]
        at = points[-1]
    return at


def woods(paths):
    chain(paths, (60, 700), [(0, [(300, 620), (520, 560), (700, 520)])])
    chain(paths, (1220, 120), [(5, [(1000, 200), (820, 300), (760, 420)])])
    chain(paths, (700, 500), [(2, [(640, 430), (600, 330)]), (4, [(560, 250), (470, 170), (380, 130)])])
    chain(paths, (300, 120), [(1, [(380, 180), (450, 260)]), (3, [(430, 330), (330, 360), (200, 330)])])
    roads = [[(60, 700), (300, 620), (520, 560), (700, 520), (760, 420), (820, 300), (1000, 200), (1220, 120)]]
    trails = [[(700, 500), (640, 430), (600, 330), (560, 250), (470, 170), (380, 130), (300, 120)],
              [(450, 260), (430, 330), (330, 360), (200, 330)]]
    return outdoor(roads, trails, seed=5, graves=False)


def cemetery(paths):
    chain(paths, (80, 720), [(6, [(300, 700), (520, 640)]), (11, [(640, 520)]), (16, [(820, 520), (900, 420)]),
                             (15, [(760, 320), (600, 300)]), (12, [(420, 320), (260, 200), (140, 110)])])
    chain(paths, (1200, 160), [(7, [(1040, 220), (980, 360)]), (10, [(860, 440), (700, 460)]),
                               (8, [(860, 500), (960, 560)]), (9, [(980, 420), (820, 260)]),
                               (13, [(640, 220), (500, 160)]), (14, [(700, 100), (1000, 80), (1180, 120)])])
    roads = [[(0, 740), (300, 700), (520, 640), (640, 520), (820, 520), (900, 420)]]
    trails = [[(1200, 160), (1040, 220), (980, 360), (860, 440), (700, 460)],
              [(900, 420), (760, 320), (600, 300), (420, 320), (260, 200), (140, 110)],
              [(500, 160), (700, 100), (1000, 80), (1180, 120)]]
    return outdoor(roads, trails, seed=3, graves=True)


def former_office(paths):
    chain(paths, (120, 700), [(18, [(300, 600), (420, 420)]), (20, [(640, 400), (820, 260)]),
                              (22, [(960, 260), (1100, 180)])])
    chain(paths, (1180, 680), [(19, [(980, 600), (760, 520)]), (21, [(640, 560), (560, 700)])])
    paths[17] = [[840, 200], [842, 200]]
    rooms = [(60, 60, 520, 300), (600, 60, 620, 300), (60, 380, 520, 360), (600, 380, 620, 360)]
    desks = [(160, 120), (360, 120), (700, 110), (980, 120), (160, 460), (760, 640), (1000, 440)]
    return indoor(rooms, desks, copiers=[(480, 640)], shelves=[(1120, 420), (80, 120)], seed=6)


def house(paths):
    chain(paths, (640, 760), [(24, [(640, 600), (520, 480)]), (25, [(360, 420), (260, 280)]),
                              (26, [(480, 200), (760, 180), (960, 260)])])
    paths[23] = [[1040, 560], [1042, 560]]
    rooms = [(120, 100, 460, 300), (600, 100, 560, 280), (120, 420, 460, 300), (600, 400, 560, 320)]
    desks = [(220, 160), (900, 500), (760, 200)]
    return indoor(rooms, desks, copiers=[], shelves=[(180, 600), (1080, 140), (520, 140)], seed=4)


def copy_centre(paths):
    chain(paths, (100, 700), [(30, [(260, 560), (400, 460)]), (31, [(540, 440)]), (33, [(700, 300), (860, 240)]),
                              (34, [(1040, 300), (1160, 440)])])
    chain(paths, (1160, 100), [(28, [(1000, 160), (860, 360), (660, 420)]), (32, [(600, 560), (420, 660)])])
    chain(paths, (640, 120), [(27, [(560, 220), (460, 300)]), (29, [(300, 260), (200, 160)])])
    rooms = [(60, 60, 1160, 300), (60, 400, 560, 340), (660, 400, 560, 340)]
    desks = [(720, 560), (960, 560), (900, 120)]
    copiers = [(160, 100), (300, 100), (440, 100), (160, 440), (320, 440)]
    return indoor(rooms, desks, copiers=copiers, shelves=[(1100, 640), (1120, 100)], seed=1)


def lawyers_office(paths):
    chain(paths, (80, 720), [(35, [(240, 640), (360, 520)]), (36, [(520, 500), (640, 420)]), (41, [(760, 360)]),
                             (42, [(900, 300), (1000, 200)]), (40, [(1100, 260), (1140, 420)]),
                             (43, [(1000, 560), (800, 680), (600, 720)])])
    chain(paths, (1200, 720), [(39, [(1100, 620), (960, 600)]), (44, [(760, 640), (560, 660)])])
    chain(paths, (400, 140), [(37, [(520, 200), (600, 300)]), (38, [(700, 480), (860, 560)])])
    rooms = [(60, 60, 420, 320), (520, 60, 700, 320), (60, 440, 700, 300), (800, 440, 420, 300)]
    desks = [(180, 140), (700, 140), (900, 160), (260, 520), (1000, 520)]
    return indoor(rooms, desks, copiers=[(1120, 120)], shelves=[(80, 300), (540, 300), (820, 700)], seed=2)


# ---- drawing --------------------------------------------------------------------------------------


def polyline(points, colour, width, extra=""):
    d = "M" + " L".join("%s %s" % (st.f(x), st.f(y)) for x, y in points)
    return st.path(d, "none", colour, width, extra)


def trees(rng, count, keep_clear):
    out = []
    placed = 0
    while placed < count:
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 20)
        if any(math.hypot(x - px, y - py) < 70 for px, py in keep_clear):
            continue
        placed += 1
        for _ in range(rng.randint(3, 5)):
            r = rng.uniform(16, 30)
            out.append(st.circle(x + rng.uniform(-22, 22), y + rng.uniform(-22, 22), r, rng.choice(TREE)))
    return "".join(out)


def sample(lines, step=24):
    points = []
    for line in lines:
        for (x0, y0), (x1, y1) in zip(line, line[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
            points += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n + 1)]
    return points


def outdoor(roads, trails, seed, graves):
    rng = random.Random(seed)
    body = [st.rect(0, 0, W, H, 0, GRASS)]
    for _ in range(40):
        body.append(st.ellipse(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(40, 120), rng.uniform(20, 60),
                               GRASS_DARK, 'opacity="0.45"'))
    for road in roads:
        body.append(polyline(road, ROAD_EDGE, 64))
        body.append(polyline(road, ROAD, 54))
        body.append(polyline(road, "#f2f2f2", 3, 'stroke-dasharray="22 18"'))
    for trail in trails:
        body.append(polyline(trail, PATH, 26))
    clear = sample(roads + trails)
    if graves:
        for row in range(4):
            for col in range(7):
                x, y = 560 + col * 70, 600 + row * 46 - 380
                if any(math.hypot(x - px, y - py) < 60 for px, py in clear):
                    continue
                body.append(st.rect(x - 14, y - 18, 28, 36, 12, "#c9cbd1", "#8e9099", 3))
                clear.append((x, y))
    body.append(trees(rng, 38 if not graves else 22, clear))
    return st.svg(W, H, "".join(body))


def indoor(rooms, desks, copiers, shelves, seed):
    rng = random.Random(seed)
    body = [st.rect(0, 0, W, H, 0, FLOOR_DARK)]
    for x, y, w, h in rooms:
        body.append(st.rect(x, y, w, h, 6, FLOOR, WALL, 10))
        # Doorways: gaps in the walls where the walks cross them.
        body.append(st.rect(x + w / 2 - 50, y + h - 8, 100, 16, 0, FLOOR))
        body.append(st.rect(x + w - 8, y + h / 2 - 50, 16, 100, 0, FLOOR))
    for x, y in desks:
        body.append(st.rect(x - 60, y - 30, 120, 60, 6, WOOD, st.darker(WOOD), 3))
        body.append(st.circle(x, y + 48, 14, "#6b7080"))
    for x, y in copiers:
        body.append(st.rect(x - 40, y - 28, 80, 56, 8, "#dfe2e8", "#8e9099", 3))
        body.append(st.rect(x - 28, y - 18, 56, 14, 3, "#8e9099"))
    for x, y in shelves:
        body.append(st.rect(x - 20, y - 70, 40, 140, 4, st.darker(WOOD, 0.3), st.darker(WOOD, 0.45), 3))
        for i in range(5):
            body.append(st.rect(x - 14, y - 62 + i * 27, 28, 18, 2, rng.choice(["#c26b5a", "#5a7ec2", "#c2b15a"])))
    for _ in range(6):
        x, y = rng.uniform(80, W - 80), rng.uniform(80, H - 80)
        body.append(st.circle(x, y, 18, "#6b9a52"))
    return st.svg(W, H, "".join(body))


def car_marker():
    # A top-down car pointing along +x, white so the map tints it.
    body = (
        st.rect(14, 30, 132, 60, 22, st.WHITE, "#5d5f66", 5)
        + st.rect(86, 38, 30, 44, 8, "#9ec3e6", "#5d5f66", 3)
        + st.rect(34, 40, 26, 40, 6, "#9ec3e6", "#5d5f66", 3)
        + st.rect(128, 36, 10, 12, 3, "#f2d36b")
        + st.rect(128, 72, 10, 12, 3, "#f2d36b")
    )
    st.write_sprite("s_map_car", st.svg(160, 120, body), origin=(80, 60))


# ---- the tables -----------------------------------------------------------------------------------

BILL, HARPER = "%bill%", "%harper%"
MAPS = [
    ("map5_woods", "s_map_woods", woods,
     [("bill_car", 0, [(2, "s_map_car"), (1, True)]),
      ("suspect_car", 5, [(4, 8421504), (2, "s_map_car"), (1, True)]),
      ("bill", 2, [(0, False), (3, 0), (5, BILL)]),
      ("suspect", 1, [(0, False), (3, 0), (5, HARPER)])],
     [(830.02, [("bill_car", "duration", 8), ("bill_car", "move", 0)]),
      (832.01, [("suspect", "visible", True), ("suspect", "duration", 12), ("suspect", "move", 1)]),
      (834.01, [("bill", "visible", True), ("bill", "duration", 10), ("bill", "move", 2)]),
      (842.01, [("suspect", "duration", 12), ("suspect", "move", 3), ("suspect", "visible", False)]),
      (1624, [("bill", "duration", 10), ("bill", "move", 4)]),
      (853, [("suspect_car", "duration", 8), ("suspect_car", "move", 5)])]),
    ("map_cemetary_3", "s_map_cemetery", cemetery,
     [("bill", 6, [(5, BILL)]), ("guard", 7, [(5, "%watchman%")])],
     [(452, [("bill", "duration", 25), ("bill", "move", 6)]),
      (461.02, [("guard", "duration", 12), ("guard", "move", 7)]),
      (465, [("guard", "duration", 15), ("bill", "duration", 10), ("guard", "move", 10), ("+bill", "move", 11)]),
      (1880, [("bill", "duration", 10), ("guard", "duration", 10), ("bill", "move", 16), ("+guard", "move", 8)]),
      (1883.01, [("bill", "duration", 12), ("guard", "duration", 16), ("bill", "move", 15), ("+guard", "move", 9)]),
      (470, [("bill", "duration", 15), ("guard", "duration", 15), ("bill", "move", 12), ("+guard", "move", 13),
             ("bill", "visible", False)]),
      (472, [("guard", "duration", 20), ("guard", "move", 14)])]),
    ("map_6_saras_ex_office", "s_map_former_office", former_office,
     [("bill", 18, [(5, BILL)]), ("adam", 19, [(5, "%adam%")]), ("sarah", 17, [(5, "%sarah%")])],
     [(936, [("bill", "duration", 14), ("bill", "move", 18)]),
      (939, [("adam", "duration", 15), ("bill", "duration", 9), ("adam", "move", 19), ("+bill", "move", 20)]),
      (942, [("adam", "duration", 15), ("adam", "move", 21)]),
      (1642, [("bill", "duration", 15), ("bill", "move", 22)])]),
    ("map_4_Harper_house", "s_map_house", house,
     [("bill", 24, [(5, BILL)]), ("sarah", 23, [(5, "%sarah%")])],
     [(688, [("bill", "duration", 14), ("bill", "move", 24)]),
      (702, [("bill", "duration", 14), ("bill", "move", 25)]),
      (710, [("bill", "duration", 14), ("bill", "move", 26)])]),
    ("map_1_copy_center", "s_map_copy_centre", copy_centre,
     [("bill", 30, [(5, BILL)]), ("father", 28, [(5, "%father%")]), ("sarah", 27, [(5, "%sarah%")])],
     [(165, [("father", "duration", 10), ("father", "move", 28)]),
      (166, [("sarah", "duration", 7), ("sarah", "move", 27)]),
      (1643, [("bill", "duration", 8), ("bill", "move", 30)]),
      (170, [("bill", "duration", 4), ("bill", "move", 31)]),
      (171.01, [("father", "duration", 10), ("father", "move", 32)]),
      (169, [("bill", "duration", 10), ("bill", "move", 33)]),
      (1684, [("bill", "duration", 14), ("bill", "move", 34)]),
      (175, [("sarah", "duration", 7), ("sarah", "move", 29)])]),
    (" map_advocate_office", "s_map_lawyers_office", lawyers_office,
     [("bill", 35, [(5, BILL)]), ("security", 39, [(5, "%guard%")]), ("sarah", 37, [(5, "%sarah%")])],
     [(237, [("bill", "duration", 10), ("bill", "move", 35)]),
      (1629, [("bill", "duration", 8), ("bill", "move", 36)]),
      (1631, [("sarah", "duration", 6), ("sarah", "move", 37)]),
      (1633, [("sarah", "duration", 6), ("security", "duration", 12), ("sarah", "move", 38),
              ("+security", "move", 39)]),
      (1967, [("bill", "duration", 7), ("bill", "move", 41)]),
      (1837, [("bill", "duration", 15), ("bill", "move", 42)]),
      (1635, [("bill", "duration", 12), ("bill", "move", 40)]),
      (240, [("bill", "duration", 11), ("security", "duration", 23), ("bill", "move", 43),
             ("+security", "move", 44)])]),
]


def main():
    paths = {}
    maps = {}
    for name, picture, geometry, entities, triggers in MAPS:
        st.write_sprite(picture, geometry(paths))
        rows = []
        for trigger, actions in triggers:
            for entity, kind, value in actions:
                same = entity.startswith("+")
                rows.append([entity.lstrip("+"), kind, value, trigger, same])
        maps[name] = {
            "picture": picture,
            "entities": [{"name": e, "path": p, "set": [list(s) for s in props]} for e, p, props in entities],
            "actions": rows,
        }
    car_marker()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    table = {"paths": {str(k): [[round(x, 1), round(y, 1)] for x, y in paths[k]] for k in sorted(paths)},
             "maps": maps}
    with open(OUT, "w", encoding="utf-8") as fh:
        json.dump(table, fh, ensure_ascii=False, indent=1, sort_keys=True)
        fh.write("\n")
    print(OUT)


if __name__ == "__main__":
    main()
