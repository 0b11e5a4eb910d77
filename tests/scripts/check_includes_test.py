"""The include check refuses every edge that reaches above its tier and passes every edge the tiers
allow, on a small source tree of one include per case."""

import os
import pathlib
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import check_includes  # noqa: E402


def problems_of(folder, include, name="a.cpp"):
    with tempfile.TemporaryDirectory() as root:
        path = pathlib.Path(root) / folder / name
        path.parent.mkdir(parents=True)
        path.write_text(f'#include "{folder}/a.h"\n#include <vector>\n  #  include "{include}"\n')
        return check_includes.check(pathlib.Path(root))


class Tiers(unittest.TestCase):
    def test_upward_includes_are_refused_with_their_line(self):
        cases = [
            ("core", "narrative/plot_graph.h"),
            ("localisation", "services/platform_services.h"),
            ("narrative", "messenger/messenger.h"),
            ("narrative", "shell/shell.h"),
            ("narrative", "game/startup/intro.h"),
            ("services", "shell/ad_consent.h"),
            ("services", "app/wiring.h"),
            ("puzzle", "tools/level_editor_fields.h"),
            ("messenger", "game/startup/story_start.h"),
            ("tools", "app/wiring.h"),
        ]
        for folder, include in cases:
            problems = problems_of(folder, include)
            self.assertEqual(len(problems), 1, (folder, include))
            self.assertIn(f"{folder}/a.cpp:3:", problems[0])
            self.assertIn(f'"{include}"', problems[0])

    def test_allowed_edges_pass(self):
        cases = [
            ("narrative", "services/platform_services.h"),
            ("services", "narrative/plot_graph.h"),
            ("narrative", "localisation/language.h"),
            ("messenger", "shell/shell.h"),
            ("shell", "messenger/messenger.h"),
            ("puzzle", "progression/level_lists.h"),
            ("tools", "puzzle/level_file.h"),
            ("phone", "narrative/dialogue_controller.h"),
        ]
        for folder, include in cases:
            self.assertEqual(problems_of(folder, include), [], (folder, include))

    def test_the_player_bot_drives_the_whole_game(self):
        self.assertEqual(problems_of("tools", "app/game_host.h", name="playbot/playbot.cpp"), [])


if __name__ == "__main__":
    unittest.main()
