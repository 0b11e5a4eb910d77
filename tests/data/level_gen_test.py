"""The level generator writes only what the level check accepts: each of its rules refuses a section
that breaks it; a recipe writes the same sources on every run, and another seed other ones."""
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import level_gen  # noqa: E402

GOOD = ["turns 20", "colours r g b y", "goals 14 2 r 20", "board",
        ". . . .", "S1 . . S1", ". . . .", ". . . ."]


def section(goals=None, board=None, piles=()):
    lines = list(GOOD)
    if goals is not None:
        lines[2] = "goals " + goals
    if board is not None:
        lines = lines[:4] + board
    return lines[:3] + [f"pile {p}" for p in piles] + lines[3:]


class Rules(unittest.TestCase):
    def test_each_rule_refuses_its_fixture(self):
        cases = [
            ("six goals", section(goals="14 2 r 5 g 5 b 5 y 5 4 0 p 5"), "the strip holds five"),
            ("no goal", section(goals=""), "no goal"),
            ("more stones than the board", section(goals="14 3 r 20"), "goal 14 of 3"),
            ("ice without ice", section(goals="4 1 r 20"), "goal 4 of 1"),
            ("nine columns", section(board=[". " * 8 + "."] * 4), "does not fit"),
            ("an empty cell under a charge bomb", section(board=[". Qr5 . .", ". . . .", "S1 . . S1"]),
             "refill cannot reach"),
            ("pacmen and goal dots without a pile", section(goals="9 1 r 20", board=["D Pr2 . .", ". . . ."]),
             "pacmen eat the goal dots"),
        ]
        for what, lines, fault in cases:
            with self.subTest(what):
                with self.assertRaises(level_gen.RecipeError) as caught:
                    level_gen.check_section(lines, "x.1")
                self.assertIn(fault, str(caught.exception))
        level_gen.check_section(GOOD, "x.1")
        level_gen.check_section(section(goals="9 1 r 20", board=["D Pr2 . .", ". . . ."], piles=["9 2 5"]),
                                "x.1")


class Recipes(unittest.TestCase):
    def test_a_recipe_writes_the_same_sources_each_run_and_a_seed_others(self):
        recipe = level_gen.load_recipe(3)
        first = level_gen.list_sources(recipe)
        self.assertEqual(first, level_gen.list_sources(level_gen.load_recipe(3)))
        self.assertEqual(sorted(first), [f"{level}.txt" for level in range(19, 25)])
        self.assertNotEqual(first, level_gen.list_sources(recipe, seed="other"))

    def test_every_list_brings_its_kinds_onto_each_generated_level(self):
        tokens = {"charge_bomb": "Q", "armour": "A", "colour_block": "H", "turn_block": "T", "portal": "+E",
                  "pacman": "P", "flask": "K", "fire": "F", "fire_spawner": "W", "goal_dot": "D",
                  "gravity_box": "Z", "bug": "U", "bomb": "X", "link": "N", "gate": ("+G", "+O"), "twin_block": "J",
                  "key": "Y", "lock": "+L", "black_fire": "B", "black_fire_spawner": "V", "dead_pixel": "+H",
                  "powder": "+R", "bin": "M", "stone": "S", "ice": "+I"}
        for number in range(1, 15):
            recipe = level_gen.load_recipe(number)
            for name, text in level_gen.list_sources(recipe).items():
                level = name.split(".")[0]
                for sub, body in enumerate(text.split("\n[")[1:], 1):
                    if f"{level}.{sub}" in recipe["hand"]:
                        continue
                    board = " " + " ".join(body.split("board\n", 1)[1].split()) + " "
                    for kind in recipe["new"]:
                        with self.subTest(level=f"{level}.{sub}", kind=kind):
                            marks = tokens[kind] if isinstance(tokens[kind], tuple) else (tokens[kind],)
                            # A piece begins its token; an overlay follows a "+".
                            self.assertTrue(any((mark in board) if mark[0] == "+" else (f" {mark}" in board)
                                                for mark in marks))


if __name__ == "__main__":
    unittest.main()
