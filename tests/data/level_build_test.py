"""A level editor's save printed as a level source and built again is the same file but for the fixed
save time; a level holding a piece the sources have no token for is refused, naming the cell."""
import json
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import level_build  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "fixtures", "level_editor", "edit_a.save")


def built_again(text):
    lines = level_build.section_from_save(text, "edit_a")
    return level_build.build_level(list(enumerate(lines, 1)), "edit_a")


class FromSave(unittest.TestCase):
    def test_an_editor_save_builds_back_to_its_bytes_but_the_save_time(self):
        with open(FIXTURE, encoding="utf-8") as f:
            text = f.read()
        save = json.loads(text)
        save["save_time"] = level_build.SAVE_TIME
        self.assertEqual(built_again(text), json.dumps(save, separators=(",", ":"), sort_keys=True))

    def test_a_piece_without_a_token_is_refused_with_its_cell(self):
        with open(FIXTURE, encoding="utf-8") as f:
            save = json.load(f)
        # A gravity box holding a stone: the sources' box holds a dot only.
        save["level"][1] = json.dumps({"o": {"t": 15, "h": 1, "ob": {"t": 14, "h": 1}}})
        with self.assertRaises(level_build.SourceError) as caught:
            built_again(json.dumps(save))
        self.assertIn("cell 1 of row 2", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
