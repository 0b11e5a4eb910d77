"""The plot build script splits texts into parts by the game's own rule, and refuses a text, of the
plot or of a translation, that the game would split otherwise than it is written."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "plot_build.py")
sys.dont_write_bytecode = True  # leave no cache in the source tree
sys.path.insert(0, os.path.dirname(SCRIPT))

import plot_build  # noqa: E402


class SplitParts(unittest.TestCase):
    def test_the_game_s_cases(self):
        # The same table as the game's PlotTextSplit test.
        cases = [
            ("A\n---\nB\n---\nC", ["A", "B", "C"]), ("---\nB", ["", "B"]), ("only text", ["only text"]),
            ("A\n---", ["A", ""]), ("A\n----\nB", ["A", "\nB"]), ("A\n------\nB", ["A", "--\nB"]),
            ("------", ["", "--"]), ("-------", ["", "", ""]), ("A\n---\n\n---\nB", ["A", "", "B"]),
            ("---", ["", ""]), ("A---B", ["", ""]),
        ]
        for text, parts in cases:
            self.assertEqual(plot_build.split_parts(text), parts, repr(text))


class BuildRefusesMisleadingSeparators(unittest.TestCase):
    """Runs the script on a copy of the story's sources with one line changed."""

    def build_with(self, relative_path, old, new):
        with tempfile.TemporaryDirectory() as folder:
            content = os.path.join(folder, "content")
            shutil.copytree(os.path.join(ROOT, "content"), content)
            path = os.path.join(content, relative_path)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            self.assertIn(old, text)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text.replace(old, new, 1))
            return subprocess.run([sys.executable, SCRIPT, "--content", content, "--out",
                                   os.path.join(folder, "out")], capture_output=True, text=True)

    def test_the_sources_as_they_are_build(self):
        result = self.build_with("translations/de/bill_jeremy.txt", "Nur reden.", "Nur reden.")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_dashes_inside_a_part(self):
        for old, new in [("Nur reden.", "Nur ------ reden."), ("Nur reden.", "------"),
                         ("Nur reden.", "Nur reden.---")]:
            result = self.build_with("translations/de/bill_jeremy.txt", old, new)
            self.assertEqual(result.returncode, 1, new)
            self.assertIn("Bill_Jeremy 1: '---' may only stand on a line of its own", result.stderr, new)


if __name__ == "__main__":
    unittest.main()
