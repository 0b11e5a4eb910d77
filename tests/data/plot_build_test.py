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

    def test_a_critical_choice_behind_a_check(self):
        # The chat looks for the critical node right after the line it waits on; behind a check it
        # would offer the two answers as an ordinary choice.
        result = self.build_with("plot/sara_richard.plot", "758 check kissed\n    -> 703, 781\n",
                                 "758 check kissed\n    -> 703, 782\n782 check kissed\n    -> 759, 759\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("critical node 759 follows 'check' node 782", result.stderr)

    def test_a_reputation_mark_nothing_reads(self):
        # Lora's reputation is tested nowhere, so a mark on an answer to her would change nothing.
        result = self.build_with("plot/sara_lora.plot", "24 Player\n", "24 Player rep=+1\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("node 24 marks the reputation of 'Lora', which no repcheck reads", result.stderr)

    def test_a_plain_space_where_french_wants_a_no_break_one(self):
        # A wrap at a plain space would put the question mark or the closing quote alone on a line.
        for old, new in [("Bien rentrée\u00a0?", "Bien rentrée ?"), ("Bien rentrée\u00a0?", "« Bien rentrée\u00a0?")]:
            result = self.build_with("translations/fr/sara_richard.txt", old, new)
            self.assertEqual(result.returncode, 1, new)
            self.assertIn("Sara_Richard 142: ", result.stderr)
            self.assertIn("wants a no-break space", result.stderr)

    def test_a_cost_of_the_last_night_no_ending_reaches(self):
        # The epilogue reads each cost; one never true at an end would leave its lines unseen.
        for key, node in [("lost_jasmine", 1990), ("derek_walks", 1995), ("lost_bill", 2016)]:
            result = self.build_with("plot/vudi_vuve.plot", "%d set %s true" % (node, key),
                                     "%d set %s false" % (node, key))
            self.assertEqual(result.returncode, 1, key)
            self.assertIn("no ending has %s true" % key, result.stderr)

    def test_the_narrator_speaks_only_flashbacks_and_only_on_his_phone(self):
        for relative, old, new in [("plot/jeremy_cons.plot", "8 Jeremy memory", "8 Jeremy"),
                                   ("plot/bot.plot", "7 Bot memory", "7 Jeremy memory")]:
            result = self.build_with(relative, old, new)
            self.assertEqual(result.returncode, 1, relative)
            self.assertIn("'Jeremy' does not take part in the chat", result.stderr)


FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "plot_fixtures")


def fixture_story(changes=()):
    """The fixture's two tabs, linked as the build links the story; changes are (old, new) texts."""
    tabs = []
    with tempfile.TemporaryDirectory() as folder:
        for name in sorted(os.listdir(FIXTURES)):
            with open(os.path.join(FIXTURES, name), encoding="utf-8") as f:
                text = f.read()
            for old, new in changes:
                text = text.replace(old, new)
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            tabs.append(plot_build.parse_tab(path))
    names = {t.name: t for t in tabs}
    problems = plot_build.Problems()
    for tab in tabs:
        tab.story_tabs = names
        for node in tab.nodes:
            node.tab = tab
            tab.by_id[node.id] = node
    for tab in tabs:
        for node in tab.nodes:
            if node.type == plot_build.TOPIC_START:
                plot_build.resolve_topic(node, names, problems)
    assert not problems.items, problems.items
    return names


class ChoiceMeasure(unittest.TestCase):
    def test_a_detour_on_one_answer_is_no_fork(self):
        story = fixture_story()
        vudi = story["Vudi_Vuve"]
        # Fourteen messages on the long way and its answer, against the short way's answer alone.
        self.assertEqual(plot_build.choice_branches(plot_build.successors(vudi.by_id[1])), [15, 1])
        # The police branch goes on in the lieutenant's tab and comes back: both sides carry story.
        self.assertEqual(plot_build.choice_branches(plot_build.successors(vudi.by_id[10])), [15, 16])
        long = [(t.name, n.id, counts) for t, n, counts in plot_build.long_choices(story.values())]
        self.assertEqual(long, [("Vudi_Vuve", 10, [15, 16])])

    def test_a_shorter_branch_below_the_figure_is_not_long(self):
        # Two messages fewer in the other tab leave the police branch at fourteen.
        story = fixture_story([("    ---\n    fourteen\n    ---\n    fifteen\n", "")])
        self.assertEqual(plot_build.long_choices(story.values()), [])


class Stretches(unittest.TestCase):
    def test_the_longest_run_without_a_choice_crosses_tabs_and_stops_at_the_end(self):
        # From the police answer through the lieutenant's fifteen messages, back, to the last line:
        # the setter and the end add nothing, the end itself asks the player to act.
        count, first, last = plot_build.longest_stretch(fixture_story().values())
        self.assertEqual((count, first.tab.name, first.id, last.id), (19, "Vudi_Vuve", 12, 23))
        saved = plot_build.MAX_STRETCH
        try:
            for limit, refused in [(19, False), (18, True)]:
                plot_build.MAX_STRETCH = limit
                problems = plot_build.Problems()
                plot_build.check_stretches(fixture_story().values(), problems)
                self.assertEqual(bool(problems.items), refused, limit)
        finally:
            plot_build.MAX_STRETCH = saved
        self.assertIn("19 messages in a row from Vudi_Vuve 12 to Vudi_Vuve 23", problems.items[0])


class StoryChoices(BuildOnChangedSources):
    def test_the_story_refuses_too_few_long_choices(self):
        # One message fewer on a branch of one of Jeremy's forks leaves the story a long choice short.
        result = self.build_with("plot/killer_jeremy.plot",
                                 "    ---\n    Tonight you'll dream about it. Tomorrow you won't.\n", "")
        self.assertEqual(result.returncode, 1)
        self.assertIn("11 choice(s) have both branches at 15 messages or more, 12 wanted", result.stderr)


class ReputationMarks(unittest.TestCase):
    def dead_marks(self, changes=()):
        problems = plot_build.Problems()
        plot_build.check_reputation_marks(fixture_story(changes).values(), problems)
        return sorted(int(p.split("node ")[1].split()[0]) for p in problems.items)

    def test_a_mark_needs_a_test_that_can_still_come_before_the_value_is_set(self):
        cases = [
            ((), [23]),  # read across the detour; the last one only meets a setter and the end
            ((("    Here we are.\n    -> 21", "    Here we are.\n    -> 30"),), [2, 23]),  # set, then read
        ]
        for changes, dead in cases:
            self.assertEqual(self.dead_marks(changes), dead, changes)


if __name__ == "__main__":
    unittest.main()
