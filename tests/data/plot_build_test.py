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


class BuildOnChangedSources(unittest.TestCase):
    """Runs the script on a copy of the story's sources with a few lines changed."""

    def build_with(self, relative_path, old, new):
        return self.build_with_all(relative_path, [(old, new)])

    def build_with_all(self, relative_path, changes):
        with tempfile.TemporaryDirectory() as folder:
            content = os.path.join(folder, "content")
            shutil.copytree(os.path.join(ROOT, "content"), content)
            path = os.path.join(content, relative_path)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for old, new in changes:
                self.assertIn(old, text)
                text = text.replace(old, new, 1)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return subprocess.run([sys.executable, SCRIPT, "--content", content, "--out",
                                   os.path.join(folder, "out")], capture_output=True, text=True)


class BuildRefusesMisleadingSeparators(BuildOnChangedSources):
    def test_the_sources_as_they_are_build(self):
        result = self.build_with("translations/de/bill_jeremy.txt", "Nur reden.", "Nur reden.")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_dashes_inside_a_part(self):
        for old, new in [("Nur reden.", "Nur ------ reden."), ("Nur reden.", "------"),
                         ("Nur reden.", "Nur reden.---")]:
            result = self.build_with("translations/de/bill_jeremy.txt", old, new)
            self.assertEqual(result.returncode, 1, new)
            self.assertIn("Bill_Jeremy 1: '---' may only stand on a line of its own", result.stderr, new)


class BuildRefusesWhatTheChatWouldShowWrong(BuildOnChangedSources):
    """Lines the messenger would draw wrongly: an answer in parts, a flashback without its band."""

    def test_an_answer_in_parts(self):
        # An answer is offered and sent whole: its card would show the dashes.
        result = self.build_with("plot/bill_jeremy.plot", "    I didn't do anything.\n",
                                 "    I didn't do anything.\n    ---\n    Nothing.\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("node 2: an answer is offered and sent whole", result.stderr)

    def test_a_flashback_of_the_speaker_of_the_line_before(self):
        flashback = ("8 Jeremy memory", "8 uknown memory")
        # A silent node between the two does not part them in the chat.
        pause = ("    SUPERVIDEO:video_jeremy_nightmere_1\n    -> 8",
                 "    SUPERVIDEO:video_jeremy_nightmere_1\n    -> 9000\n9000 delay 1\n    -> 8")
        for changes in [[flashback], [flashback, pause]]:
            result = self.build_with_all("plot/jeremy_cons.plot", changes)
            self.assertEqual(result.returncode, 1, changes)
            self.assertIn("flashback 8 follows 7, a shown line of its own speaker 'uknown'", result.stderr)
        self.assertEqual(self.build_with_all("plot/jeremy_cons.plot", [pause]).returncode, 0)

    def test_a_reputation_mark_nothing_reads(self):
        # Lora's reputation is tested nowhere, so a mark on an answer to her would change nothing.
        result = self.build_with("plot/sara_lora.plot", "24 Player\n", "24 Player rep=+1\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("node 24 marks the reputation of 'Lora', which no repcheck reads", result.stderr)

    def test_the_narrator_speaks_only_flashbacks_and_only_on_his_phone(self):
        for relative, old, new in [("plot/jeremy_cons.plot", "8 Jeremy memory", "8 Jeremy"),
                                   ("plot/bot.plot", "7 Bot memory", "7 Jeremy memory")]:
            result = self.build_with(relative, old, new)
            self.assertEqual(result.returncode, 1, relative)
            self.assertIn("'Jeremy' does not take part in the chat", result.stderr)


if __name__ == "__main__":
    unittest.main()
