"""The pictures other code draws by name are shipped with the layout it relies on: sprites with their
frame counts, frame sizes and origins, a portrait for every character key of the registry under the
naming rule of data/sprites/README.md, and the story's photos and video previews as JPEGs of a phone's
proportions. A renamed or re-cut sprite would otherwise draw nothing, or the wrong frame, without a word."""

import json
import os
import re
import struct
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")
SPRITES = os.path.join(DATA, "sprites")


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG: " + path)
    return struct.unpack(">II", head[16:24])


def jpeg_size(path):
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:2] != b"\xff\xd8":
        raise ValueError("not a JPEG: " + path)
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        length = struct.unpack(">H", data[i + 2 : i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5 : i + 9])
            return w, h
        i += 2 + length
    raise ValueError("no frame header: " + path)


def sprite(name):
    """(frames, frame width, frame height, origin) as the engine reads data/sprites."""
    meta = {}
    js = os.path.join(SPRITES, name + ".json")
    if os.path.exists(js):
        with open(js, encoding="utf-8") as fh:
            meta = json.load(fh)
    w, h = png_size(os.path.join(SPRITES, meta.get("image", name + ".png")))
    frames = meta.get("frames", 1)
    return frames, w // frames, h, tuple(meta.get("origin", (0, 0)))


def avatar_name(key):
    return "s_avatar_" + re.sub(r"[^a-z0-9]", "_", key.lower())


class SpriteLayouts(unittest.TestCase):
    # name: frames, frame width, frame height, origin
    CONTRACT = {
        "s_ui_bottom_menu_icons": (10, 110, 110, (0, 0)),
        "s_ui_phone_button": (1, 128, 128, (64, 64)),
        "s_ui_circle": (1, 128, 128, (64, 64)),
        "s_ui_button_back": (1, 26, 42, (0, 21)),
        "s_ui_lives": (1, 64, 64, (0, 0)),
        "s_avatar_mask": (1, 256, 256, (0, 0)),
        "s_ui_notification": (2, 640, 164, (0, 0)),
        "s_ui_booster_stamp": (3, 72, 36, (36, 0)),
        "s_boosters": (3, 152, 152, (0, 0)),
        "s_boosters_grey": (3, 152, 152, (0, 0)),
        "s_ui_shop_products": (9, 80, 80, (40, 40)),
        "s_ui_shop_coins": (6, 80, 80, (40, 40)),
        "s_tutorial_target": (1, 128, 128, (64, 64)),
        "s_chat_pin": (1, 64, 64, (32, 32)),
        "s_chat_zoom_photo": (1, 48, 48, (48, 48)),
        "s_chat_zoom_video": (1, 48, 48, (48, 48)),
        "s_dot": (2, 76, 76, (38, 38)),
        "s_stone": (2, 76, 76, (38, 38)),
        "s_bomb": (3, 76, 76, (38, 38)),
        "s_bomb_block": (2, 76, 76, (38, 38)),
        "s_color_block": (2, 76, 76, (38, 38)),
        "s_twin_block": (12, 76, 76, (38, 38)),
        "s_link": (4, 76, 76, (38, 38)),
        "s_gravity_box_clean": (2, 76, 76, (38, 38)),
        "s_charge_bomb": (3, 76, 76, (38, 38)),
        "s_fire_spawner": (2, 76, 76, (38, 38)),
        "s_flask": (3, 76, 76, (38, 38)),
        "s_chain": (2, 76, 76, (38, 38)),
        "s_gate": (2, 76, 76, (38, 38)),
        "s_portal": (2, 128, 128, (64, 64)),
        "s_portal_1": (1, 128, 128, (64, 64)),
        # The flow textures the board scrolls inside its pieces: whole textures of their own.
        "s_flow_portal": (1, 256, 256, (0, 0)),
        "s_flow_virus": (1, 256, 256, (0, 0)),
        "s_flow_charge_bomb": (1, 256, 256, (0, 0)),
        "s_effect_blowing_up": (8, 128, 128, (64, 64)),
        # The animation table's own strips.
        "s_bomb_explosion": (12, 228, 228, (114, 114)),
        "s_lock_destroy": (12, 76, 76, (38, 38)),
        "s_gate_open": (6, 76, 76, (38, 38)),
        "s_gate_close": (6, 76, 76, (38, 38)),
        "s_turn_block_destroy": (8, 76, 76, (38, 38)),
        # The tutorial's highlights, 128 px a cell, centred on the cells they frame.
        "s_ui_tutorial_match": (1, 256, 128, (128, 64)),
        "s_ui_tutorial_square": (1, 256, 256, (128, 128)),
        "s_ui_tutorial_quad": (1, 640, 128, (320, 64)),
    }
    # One-frame pieces of a cell, centred.
    CELL_PIECES = [
        "s_goal_dot",
        "s_turn_block",
        "s_empty",
        "s_fire",
        "chameleon",
        "powder_shield",
        "s_fire_spawner_1",
        "s_black_fire_spawner",
        "s_pacman",
        "s_pacman_square",
        "s_fingerprint",
        "s_flask_mark",
        "s_bin",
        "s_bin_letter",
        "s_goal_bin_letter",
        "s_bug",
        "s_key",
        "s_lock",
        "s_iceblock",
        "s_goal_iceblock",
        "s_dead_pixel",
        "s_powder",
        "s_effect_select_dot",
    ]
    # Present, whatever their size: drawn stretched or at their natural size.
    PRESENT = [
        "s_ui_coin",
        "s_coin_icon",
        "s_star_icon",
        "s_ui_life",
        "s_ui_booster_circle",
        "s_ui_placeholder",
        "s_modal_window_close",
        "s_shadow_line",
        "s_map_marker",
        "s_chat_file_icon",
        "s_photo_placeholder",
        "s_debug_speed_button",
        "s_ui_contact_add",
        "s_ui_keypad_delete",
        "s_ui_keypad_search",
    ]

    def test_layouts(self):
        table = dict(self.CONTRACT)
        table.update({name: (1, 76, 76, (38, 38)) for name in self.CELL_PIECES})
        for name, expected in table.items():
            with self.subTest(sprite=name):
                self.assertEqual(sprite(name), expected)
        for name in self.PRESENT:
            with self.subTest(sprite=name):
                frames, w, h, _ = sprite(name)
                self.assertEqual(frames, 1)
                self.assertGreater(w * h, 0)


class Portraits(unittest.TestCase):
    OWN = [
        "Derek",
        "Missis Jenkins",
        "Elizabeth",
        "missis_Fisher",
        "may_mother",
        "Lieutenant Green",
        "Richard",
        "Prosecutor",
        "Captain Clark",
        "Lora",
        "Mother",
        "Father",
        "Hanna",
        "Bot",
        "Emily",
        "Bill",
        "hanna_mother",
        "oliver",
        "general_chat",
        "Michel",
        "Ben",
        "emily_young",
    ]

    def test_every_portrait_is_square_and_small(self):
        table = [(avatar_name(k), 256) for k in self.OWN] + [
            ("s_avatar_anonymous", 256),
            ("s_avatar_placeholder", 256),
            ("s_owner_portrait_1", 315),
            ("s_owner_portrait_2", 315),
        ]
        table += [
            ("s_link_portrait_" + k, 315)
            for k in ("suzan", "liam", "oscar", "tomas", "jasmine", "regina", "fiona")
        ]
        for name, side in table:
            with self.subTest(portrait=name):
                self.assertEqual(sprite(name), (1, side, side, (0, 0)))
                self.assertLess(os.path.getsize(os.path.join(SPRITES, name + ".png")), 60 * 1024)


class Photos(unittest.TestCase):
    STORY = [
        "jasmine_fisher_photo",
        "photo_coin",
        "photo_crime_place_victim_3_0_dice",
        "photo_crime_scene_victim_1_1",
        "photo_crime_scene_victim_1_2",
        "photo_dog_labrador",
        "photo_flower_lily",
        "photo_forest",
        "photo_grave_victim_2",
        "photo_green_soup",
        "photo_house_forest",
        "photo_loras_house_upside_down",
        "photo_nick_harper",
        "photo_victim_1_face",
        "photo_victim_1_table_dice",
    ]
    PREVIEWS = [
        "killer_follow",
        "video_missis_fisher_empty_room",
        "video_surv_1",
        "video_surv_2",
        "video_victim2_killer",
        "video_Jeremy_nightmere_1",
    ]
    LOCALISED = [
        "photo_mobile_screenshot_oscar_sussan",
        "photo_mobile_screenshot_top_gun_captain_clark",
        "screen_suzan_death",
    ]

    def test_shipped_as_phone_sized_jpegs(self):
        files = [os.path.join(DATA, "photo", n + ".jpg") for n in self.STORY]
        files += [
            os.path.join(DATA, "photo", "%s_%s.jpg" % (n, lang))
            for n in self.LOCALISED
            for lang in ("en", "ru", "de", "fr")
        ]
        files += [os.path.join(DATA, "video_preview", n + ".jpg") for n in self.PREVIEWS]
        for path in files:
            with self.subTest(file=os.path.relpath(path, DATA)):
                w, h = jpeg_size(path)
                self.assertLessEqual(max(w, h), 960)
                self.assertLessEqual(h / w, 16 / 9 + 0.01)

    def test_every_preview_has_its_clip(self):
        for name in self.PREVIEWS:
            with self.subTest(preview=name):
                self.assertTrue(os.path.exists(os.path.join(DATA, "video", name.lower() + ".mp4")))


if __name__ == "__main__":
    unittest.main()
