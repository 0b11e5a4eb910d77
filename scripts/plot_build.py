#!/usr/bin/env python3
"""Build the game's plot database from the story sources.

Reads content/plot/*.plot (one file per chat tab), content/plot/plotkeys.txt and
content/translations/<lang>/*.txt, checks them, and writes data/plot/: the project
file kestel.quelt, one <tab>.dialog per tab, PlotKeys.plotkeys and one story text
table per language (story_text_<lang>.json: tab name to node id to text). The output depends only on the sources.

    scripts/plot_build.py            write data/plot/
    scripts/plot_build.py --check    fail when data/plot/ differs from the sources
    scripts/plot_build.py --stats    print the story's size

Errors name the source file and line. The source format is described in
content/plot/README.md.
"""

import argparse
import heapq
import json
import os
import re
import shlex
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLOT_SRC = os.path.join(ROOT, "content", "plot")
TRANSLATION_SRC = os.path.join(ROOT, "content", "translations")
OUT_DIR = os.path.join(ROOT, "data", "plot")
LANGUAGES = ["en", "ru", "de", "fr"]

# The chat tabs the messenger knows, with the characters each chat is with and the
# phone owner. The plot must hold exactly these tabs.
TABS = {
    "Jeremy - cons": (["uknown"], 1),
    "Bill_Jeremy": (["Bill"], 1),
    "Jerem_exwife": (["Emily"], 1),
    "Hanna": (["Hanna"], 1),
    "killer_jeremy": (["id405084"], 1),
    "test": (["TEST"], 1),
    "Sara-Captain Clark": (["Captain Clark"], 2),
    "Vudi_Vuve": (["Bill"], 2),
    "Sara_Richard": (["Richard"], 2),
    "Bot": (["Bot"], 2),
    "Father": (["Father"], 2),
    "Sara-Lora": (["Lora"], 2),
    "killer": (["id243574"], 2),
    "Mother-Sara": (["Mother"], 2),
    "LEITEN Green": (["Lieutenant Green"], 2),
    "missis_fisher": (["missis_Fisher"], 2),
    "Prosecut": (["Prosecutor"], 2),
    "Treater_Sara": (["Treater"], 2),
    "Elisabeth_Sara": (["Elizabeth"], 2),
    "Mother_Hanna_Sara": (["hanna_mother"], 2),
    "FBI_sara": (["fbi_agent"], 2),
    "Mrs_May_Sara": (["may_mother"], 2),
    "missis_Jenkins": (["Missis Jenkins"], 2),
    "oliver": (["oliver"], 2),
    "general_chat": (["Derek", "Bill"], 2),
}

# Character keys of the registry: every speaker and reputation character must be one.
CHARACTERS = {
    "Derek", "Missis Jenkins", "Elizabeth", "missis_Fisher", "may_mother", "Lieutenant Green",
    "Richard", "Prosecutor", "Captain Clark", "Lora", "Mother", "Father", "Hanna", "Bot", "Emily",
    "Bill", "hanna_mother", "id3120010", "id405084", "id243574", "id104320", "fbi_agent", "Treater",
    "oliver", "uknown", "general_chat", "Michel", "Ben", "emily_young", "Jeremy",
}
PLAYER = "Player"
# The test chat's own character is not in the registry; the game shows a placeholder.
TEST_ONLY_CHARACTERS = {"TEST"}

# The narrator of owner 1's flashbacks: Jeremy's own memories, drawn in a band of their own, may be
# spoken by him in any of his tabs.
FLASHBACK_NARRATORS = {1: "Jeremy"}

# Characters whose contact card shows a reputation value.
REPUTATION_CHARACTERS = {
    "Elizabeth", "Lieutenant Green", "Richard", "Prosecutor", "Captain Clark", "Lora", "Mother",
    "Father", "Hanna", "Emily", "Bill",
}

PHOTO_KEYS = set("""
photo_boat photo_box_richard_ash photo_car_accident photo_car_glass_broken photo_coin
photo_crime_scene_victim_1_1 photo_crime_scene_victim_1_2 photo_crime_scene_victim_1_3_killer
photo_crime_scene_victim_2__1 photo_crime_scene_victim_2__2 photo_crime_place_victim_3_0_dice
photo_crime_place_victim_3_1_dice photo_crime_place_victim_3_2_dice photo_crime_place_victim_3_3_dice
photo_crime_place_victim_4_1 photo_crime_place_victim_4_2 photo_crime_place_victim_4_blure_1
photo_dog_labrador photo_dog_dobbie_in_bed photo_fish photo_forest photo_flower_lily photo_finger_cut
photo_grave_victim_2 photo_guy_killed_himself photo_green_soup photo_house_forest photo_hanna_dead
photo_loras_house_upside_down photo_lora_outside photo_monica photo_monkey photo_oscar
photo_oscar_mother_sent photo_oscar_mother_sent2 photo_rabbit_chicken photo_richard_dog photo_sunset
photo_sceleton photo_victim_man photo_victim_1_face photo_victim_1_table_dice photo_victim_2_blur
photo_victime_2_dice_queen photo_hanna_hit_the_door photo_nick_harper photo_blade regina_photo2
jasmine_fisher_photo video_corridor video_daughter_death_1 video_hand video_hospital_corridors
video_hanna_room_lying_on_bed video_hanna_sitting_on_floor_and_moving_her_body video_hanna_sitting_on_bed
video_victim2_killer video_victim_2_2 video_victim_3_killer video_victim_3_2_killer video_victim_4_0_killer
video_victim_4_killer video_jeremy_nightmere_1 video_jeremy_nightmere_2_mix_video video_pregnant_woman_1
video_pregnant_2 video_morgue video_michele_baby video_michel_crying video_missis_fisher_empty_room
video_jeremy_nightmere_3_mix_video video_fish video_surv_1 video_surv_2 killer_tv killer_follow
photo_mobile_screenshot_oscar_sussan photo_mobile_screenshot_top_gun_captain_clark screen_suzan_death
""".split())

LINK_KEYS = {"suzan", "liam", "oscar", "tomas", "jasmine", "regina", "fiona", "michel", "call_103094"}
VARIABLES = {"$", "may_mother", "hanna_mother", "Missis_Fisher", "oliver"}
MAP_NAMES = {"map5_woods", "map_cemetary_3", "map_6_saras_ex_office", "map_4_Harper_house",
             "map_1_copy_center", " map_advocate_office"}
# Message full ids of "Vudi_Vuve" that start story map actions, per map.
MAP_TRIGGERS = {
    "map5_woods": ["830.02", "832.01", "834.01", "842.01", "1624", "853"],
    "map_cemetary_3": ["452", "461.02", "465", "1880", "1883.01", "470", "472"],
    "map_6_saras_ex_office": ["936", "939", "942", "1642"],
    "map_4_Harper_house": ["688", "702", "710"],
    "map_1_copy_center": ["165", "166", "1643", "170", "171.01", "169", "1684", "175"],
    " map_advocate_office": ["237", "1629", "1631", "1633", "1967", "1837", "1635", "240"],
}
EPILOGUE_KEYS = ["sara_want_richard", "tell_about_kiss", "Tell_FBI"]
# What the last night cost: keys the epilogue reads beside the three; each must be true at some end.
OUTCOME_KEYS = ["lost_jasmine", "derek_walks", "lost_bill"]

# Story positions the game's code names: tab, node id, sub-message count (None: any)
# and what the code expects there.
FIXED_NODES = [
    ("Sara_Richard", 43, 2, "bot", "new game start 43.01"),
    ("Sara-Captain Clark", 67, 3, "topic", "tutorial step -67.01"),
    ("Jeremy - cons", 14, 2, "topic", "tutorial step -14.01"),
    ("Jeremy - cons", 1, 1, "topic", "owner 1 story start, tutorial 5"),
    ("Mother-Sara", 111, 1, "topic", "tutorial step -111"),
    ("Vudi_Vuve", 1737, None, "topic", "tutorial step -1737.01"),
    ("Vudi_Vuve", 1694, 1, "topic", "tutorial 6"),
    ("Vudi_Vuve", 1706, 1, "topic", "tutorial step -1706"),
    ("Vudi_Vuve", 59, 1, "topic", "tutorial step -59, link info tutorial"),
    ("Vudi_Vuve", 1796, None, "bot", "link info tutorial"),
    ("Vudi_Vuve", 1824, None, "bot", "first puzzle tutorial"),
    ("Sara_Richard", 60, None, "bot", "chat info tutorial"),
    ("oliver", 1, 1, "any", "first node of the added contact, tutorial step -1"),
    ("Father", 1, 1, "topic", "tutorial step -1"),
    ("general_chat", 256, 1, "var:may_mother", "add-contact encounter"),
    ("general_chat", 277, 1, "var:hanna_mother", "add-contact encounter"),
    ("Vudi_Vuve", 415, 1, "var:Missis_Fisher", "add-contact encounter"),
    ("Vudi_Vuve", 1705, 1, "var:oliver", "add-contact encounter"),
    ("Mrs_May_Sara", 1, None, "any", "first node of the added contact"),
    ("Mother_Hanna_Sara", 1, None, "any", "first node of the added contact"),
    ("missis_fisher", 2, None, "any", "first node of the added contact"),
    ("general_chat", 1, 1, "group", "group notice"),
    ("general_chat", 346, 1, "group", "group notice"),
    ("Jeremy - cons", 44, 4, "bot", "rename effect at 44.04"),
    ("Jeremy - cons", 45, 2, "bot", "rename effect at 45.02"),
]
# Two-answer choices whose first answer the answer panel marks with selection dots.
SELECTION_ANSWERS = [("Sara_Richard", 44), ("Sara_Richard", 47), ("Sara_Richard", 50),
                     ("Mother-Sara", 121), ("Mother-Sara", 126),
                     ("Sara-Captain Clark", 68), ("Sara-Captain Clark", 71)]
# Notification dialogs: the topic-start target that offers each, and its first message.
NOTIFICATION_DIALOGS = [
    (("Vudi_Vuve", 124), ("Sara_Richard", 662)), (("Mother-Sara", 1), ("Vudi_Vuve", 1653)),
    (("Sara-Lora", 22), ("LEITEN Green", 99)), (("Vudi_Vuve", 337), ("Sara_Richard", 667)),
    (("Vudi_Vuve", 377), ("Vudi_Vuve", 1658)), (("Sara_Richard", 88), ("Father", 311)),
    (("Jeremy - cons", 103), ("Vudi_Vuve", 1665)), (("Sara_Richard", 142), ("Mother-Sara", 105)),
    (("Vudi_Vuve", 625), ("Sara_Richard", 674)), (("Vudi_Vuve", 723), ("Vudi_Vuve", 1670)),
    (("Father", 122), ("Vudi_Vuve", 1677)), (("Hanna", 185), ("Sara_Richard", 678)),
]
# A stars blocker stored here is cleared on every start, so none may stand here.
FORBIDDEN_STARS_BLOCKERS = [("Vudi_Vuve", 529)]

PHRASE, PLOT_CHECKER, PLOT_KEY_SETTER, TOPIC_START, REPUTATION_CHECKER = 0, 1, 2, 3, 4
REPUTATION_SETTER, STARS_BLOCKER, LEVEL_LIST_UNLOCKER, INCOMING_CALL = 5, 6, 7, 8
LIST_COMPLETE_BLOCKER, DELAY_NODE, TIME_WAIT, GAME_END, CALL_PLAYER = 9, 10, 11, 12, 13
MAP_OPEN, MAP_CLOSE, MUSIC_NODE, PASS_NODE = 14, 15, 16, 17

# Directive word -> (node type, number of arguments).
DIRECTIVES = {
    "pass": (PHRASE, 0), "critical": (PHRASE, 0),
    "check": (PLOT_CHECKER, 1), "set": (PLOT_KEY_SETTER, 2), "topic": (TOPIC_START, 2),
    "repcheck": (REPUTATION_CHECKER, 3), "repset": (REPUTATION_SETTER, 2),
    "stars": (STARS_BLOCKER, 1), "unlock": (LEVEL_LIST_UNLOCKER, 1), "call": (INCOMING_CALL, 1),
    "listdone": (LIST_COMPLETE_BLOCKER, 0), "delay": (DELAY_NODE, 1), "wait": (TIME_WAIT, 1),
    "end": (GAME_END, 0), "dial": (CALL_PLAYER, 1), "map": (MAP_OPEN, 1),
    "mapclose": (MAP_CLOSE, 0), "music": (MUSIC_NODE, 1), "go": (PASS_NODE, 0),
}
# Types that go on at once within one interpretation: no cycle may consist of them only.
CHAINING_TYPES = {PLOT_CHECKER, PLOT_KEY_SETTER, REPUTATION_CHECKER, REPUTATION_SETTER,
                  LEVEL_LIST_UNLOCKER, DELAY_NODE, MAP_OPEN, MAP_CLOSE, MUSIC_NODE, PASS_NODE}
# Successor counts each node type allows (min, max).
SUCCESSOR_COUNTS = {
    PLOT_CHECKER: (2, 2), PLOT_KEY_SETTER: (1, 1), TOPIC_START: (0, 0), REPUTATION_CHECKER: (2, 2),
    REPUTATION_SETTER: (1, 1), STARS_BLOCKER: (1, 1), LEVEL_LIST_UNLOCKER: (1, 1),
    INCOMING_CALL: (1, 1), LIST_COMPLETE_BLOCKER: (1, 1), DELAY_NODE: (1, 1), TIME_WAIT: (1, 1),
    GAME_END: (0, 0), CALL_PLAYER: (1, 1), MAP_OPEN: (1, 1), MAP_CLOSE: (1, 1), MUSIC_NODE: (1, 1),
    PASS_NODE: (1, 1),
}
SEPARATOR = "\n---\n"
MAX_PARTS = 99
# A choice whose every branch shows this many messages before the branches meet counts as a long one.
LONG_CHOICE = 15
# The story must hold at least this many long choices.
LONG_CHOICES_WANTED = 12
# The most messages the story may show in a row without a choice or a call to act.
MAX_STRETCH = 30
MEDIA_TOKENS = ["PHOTO:", "VIDEO:", "EMPTY:", "FILE:"]  # "SUPERVIDEO:" holds "VIDEO:"


def split_parts(text):
    """The parts the game makes of a node's text, by its rule (plot_text_split): at each "---" a part
    ends one character before it and the next begins one character after it, where the search for
    the next "---" goes on."""
    parts = []
    at = text.find("---")
    while at != -1:
        parts.append(text[:max(at - 1, 0)])
        text = text[at + 4:]
        at = text.find("---")
    parts.append(text)
    return parts


def splits_as_written(text, parts):
    """True when the game splits the text into exactly these parts (lists of lines)."""
    return split_parts(text) == ["\n".join(p) for p in parts]


class BuildError(Exception):
    pass


class Problems:
    """Collects every problem so that one run reports them all."""

    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append("%s: %s" % (where, message))


def where(path, line):
    return "%s:%d" % (os.path.relpath(path, ROOT), line)


class Node:
    def __init__(self, path, line):
        self.path, self.line = path, line
        self.id = None
        self.type = PHRASE
        self.word = None  # directive word, or None for a spoken line
        self.actor = None
        self.args = []
        self.label = ""
        self.memory = False
        self.rep = 0
        self.pos = None
        self.stop = False
        self.parts = [[]]  # lines of each sub-message
        self.targets = []  # (id, line)
        self.tab = None

    def where(self):
        return where(self.path, self.line)

    def text(self):
        if self.word == "pass":
            return "PASS"
        if self.word == "critical":
            return "CRITICAL"
        if self.type != PHRASE:
            return ""
        return SEPARATOR.join("\n".join(p) for p in self.parts)

    def part_count(self):
        return len(self.parts)

    def is_pass(self):
        return self.word in ("pass", "critical")

    def is_player_line(self):
        return self.type == PHRASE and not self.is_pass() and self.actor == PLAYER

    def is_media(self):
        return self.type == PHRASE and any(t in self.text() for t in MEDIA_TOKENS)


class Tab:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.id = None
        self.nodes = []  # in source order
        self.by_id = {}
        self.story_tabs = {}  # every tab of the story by name, to follow it across tabs

    def where(self, line=1):
        return where(self.path, line)


def tokenize(text, path, line):
    try:
        return shlex.split(text, comments=False, posix=True)
    except ValueError as e:
        raise BuildError("%s: %s" % (where(path, line), e))


def parse_number(text, path, line, what):
    try:
        value = float(text)
    except ValueError:
        raise BuildError("%s: %s must be a number, not %r" % (where(path, line), what, text))
    return int(value) if value == int(value) else value


def parse_seconds(text, path, line):
    m = re.fullmatch(r"(\d+(?:\.\d+)?)([smhd]?)", text)
    if not m:
        raise BuildError("%s: a wait is seconds, or a number with s, m, h or d, not %r"
                         % (where(path, line), text))
    value = float(m.group(1)) * {"": 1, "s": 1, "m": 60, "h": 3600, "d": 86400}[m.group(2)]
    return int(value) if value == int(value) else value


def parse_header(node, tokens):
    path, line = node.path, node.line
    if not tokens[0].isdigit():
        raise BuildError("%s: a node begins with its id, not %r" % (where(path, line), tokens[0]))
    node.id = int(tokens[0])
    if len(tokens) < 2:
        raise BuildError("%s: node %d names no speaker or directive" % (where(path, line), node.id))
    word = tokens[1]
    rest = tokens[2:]
    if word in DIRECTIVES:
        node.word = word
        node.type, count = DIRECTIVES[word]
        node.args, rest = rest[:count], rest[count:]
        if len(node.args) != count:
            raise BuildError("%s: '%s' takes %d argument(s)" % (where(path, line), word, count))
    else:
        node.actor = word
    for option in rest:
        key, _, value = option.partition("=")
        if key == "label":
            node.label = value
        elif key == "memory" and not value:
            node.memory = True
        elif key == "stop" and not value:
            node.stop = True
        elif key == "rep" and value in ("+1", "1", "+"):
            node.rep = 1
        elif key == "rep" and value in ("-1", "-"):
            node.rep = -1
        elif key == "pos":
            m = re.fullmatch(r"(-?\d+),(-?\d+)", value)
            if not m:
                raise BuildError("%s: pos is x,y in whole numbers" % where(path, line))
            node.pos = (int(m.group(1)), int(m.group(2)))
        elif key == "as" and node.is_pass():
            node.actor = value
        else:
            raise BuildError("%s: unknown option %r" % (where(path, line), option))
    if (node.memory or node.rep) and (node.type != PHRASE or node.is_pass()):
        raise BuildError("%s: memory and rep belong to spoken lines" % where(path, line))


def parse_tab(path):
    tab = Tab(path)
    node = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        if "\t" in raw:
            raise BuildError("%s: indent with spaces, not tabs" % where(path, number))
        stripped = raw.strip()
        if not stripped or (stripped.startswith("#") and not raw[0].isspace()) or \
                stripped.startswith("//"):
            continue
        if not raw[0].isspace():
            tokens = tokenize(stripped, path, number)
            if tokens[0] == "tab":
                if len(tokens) != 2 or tab.name is not None:
                    raise BuildError("%s: write the tab's name once: tab \"name\"" % where(path, number))
                tab.name = tokens[1]
                continue
            if tokens[0] == "tab_id":
                if len(tokens) != 2 or not tokens[1].isdigit() or tab.id is not None:
                    raise BuildError("%s: write the tab's number once: tab_id N" % where(path, number))
                tab.id = int(tokens[1])
                continue
            node = Node(path, number)
            parse_header(node, tokens)
            tab.nodes.append(node)
            continue
        if node is None:
            raise BuildError("%s: indented line outside a node" % where(path, number))
        if stripped.startswith("->"):
            for target in stripped[2:].split(","):
                target = target.strip()
                if not target.isdigit():
                    raise BuildError("%s: a target is a node id, not %r" % (where(path, number), target))
                node.targets.append((int(target), number))
            continue
        if node.targets:
            raise BuildError("%s: text after the node's targets" % where(path, number))
        if node.type != PHRASE or node.is_pass():
            raise BuildError("%s: node %d of kind '%s' has no text" % (where(path, number), node.id,
                                                                          node.word))
        if stripped == "---":
            node.parts.append([])
        else:
            node.parts[-1].append(stripped)
    if tab.name is None or tab.id is None:
        raise BuildError("%s: the file must name its tab and tab_id" % tab.where())
    return tab


def check_text(node, problems):
    w = node.where()
    text = node.text()
    if node.type != PHRASE or node.is_pass():
        return
    if node.part_count() > MAX_PARTS:
        problems.add(w, "node %d has %d parts, at most %d" % (node.id, node.part_count(), MAX_PARTS))
    for i, part in enumerate(node.parts, 1):
        if not part:
            problems.add(w, "node %d: part %d is empty" % (node.id, i))
    if text in ("PASS", "CRITICAL"):
        problems.add(w, "node %d: write pass or critical as a directive" % node.id)
    for token in ("PHOTO:", "VIDEO:", "SUPERVIDEO:"):
        if token in text:
            name = text[text.find(token) + len(token):]
            key = name.replace("\n", "").replace(" ", "_").lower()
            if key not in PHOTO_KEYS:
                problems.add(w, "node %d: no photo or video %r in the catalogue" % (node.id, key))
    if ("PHOTO:" in text or "VIDEO:" in text or "FILE:" in text or "EMPTY:" in text or
            "GROUP:" in text) and node.part_count() > 1:
        problems.add(w, "node %d: a media, file, pause or group token stands in a node of its own"
                     % node.id)
    if "EMPTY:" in text:
        try:
            float(text[text.find("EMPTY:") + 6:])
        except ValueError:
            problems.add(w, "node %d: EMPTY: takes seconds" % node.id)
    for m in re.finditer(r"\[link=([^\]]*)\]", text):
        if m.group(1) not in LINK_KEYS:
            problems.add(w, "node %d: unknown link key %r" % (node.id, m.group(1)))
    for part in node.parts:
        joined = "\n".join(part)
        if joined.count("[link=") != joined.count("[/link]"):
            problems.add(w, "node %d: a link must open and close within one part" % node.id)
    if text.count("@") % 2:
        problems.add(w, "node %d: '@' signs come in pairs around a variable name" % node.id)
    for name in re.findall(r"@([^@]*)@", text):
        if name not in VARIABLES:
            problems.add(w, "node %d: unknown variable @%s@" % (node.id, name))
    if not splits_as_written(text, node.parts):
        problems.add(w, "node %d: '---' may only stand on a line of its own" % node.id)


def load_sources():
    tabs = []
    for name in sorted(os.listdir(PLOT_SRC)):
        if name.endswith(".plot"):
            tabs.append(parse_tab(os.path.join(PLOT_SRC, name)))
    keys = []
    keys_path = os.path.join(PLOT_SRC, "plotkeys.txt")
    with open(keys_path, encoding="utf-8") as f:
        for number, raw in enumerate(f.read().split("\n"), 1):
            line = raw.strip()
            if line and not line.startswith("#"):
                if not re.fullmatch(r"[A-Za-z0-9_]+", line) or line in [k for k, _ in keys]:
                    raise BuildError("%s: a plot key is one new word, not %r" % (where(keys_path, number), line))
                keys.append((line, number))
    return tabs, keys


def validate(tabs, keys, problems):
    names = {}
    ids = {}
    for tab in tabs:
        if tab.name in names:
            problems.add(tab.where(), "tab %r is also in %s" % (tab.name, os.path.relpath(names[tab.name].path, ROOT)))
        names[tab.name] = tab
        if tab.id in ids:
            problems.add(tab.where(), "tab_id %d is also used by %r" % (tab.id, ids[tab.id].name))
        ids[tab.id] = tab
        if tab.name not in TABS:
            problems.add(tab.where(), "the messenger knows no tab %r" % tab.name)
    for name in TABS:
        if name not in names:
            problems.add("content/plot", "no source file for the tab %r" % name)
    for tab in tabs:
        tab.story_tabs = names
    key_names = {k for k, _ in keys}
    used_keys = set()

    for tab in tabs:
        characters, owner = TABS.get(tab.name, ([], 0))
        for node in tab.nodes:
            node.tab = tab
            if node.id in tab.by_id:
                problems.add(node.where(), "duplicate id %d (first at line %d)" % (node.id, tab.by_id[node.id].line))
                continue
            tab.by_id[node.id] = node
        labels = {}
        for node in tab.nodes:
            w = node.where()
            if node.label:
                if node.label in labels:
                    problems.add(w, "label %r is also on node %d" % (node.label, labels[node.label].id))
                labels[node.label] = node
            if node.type == PHRASE and not node.is_pass():
                allowed = CHARACTERS | {PLAYER} | (TEST_ONLY_CHARACTERS if tab.name == "test" else set())
                if node.actor not in allowed:
                    problems.add(w, "unknown speaker %r" % node.actor)
                elif node.actor == FLASHBACK_NARRATORS.get(owner) and node.memory:
                    pass
                elif node.actor != PLAYER and node.actor not in characters:
                    problems.add(w, "%r does not take part in the chat %r" % (node.actor, tab.name))
                if node.actor == PLAYER and node.part_count() > 1:
                    problems.add(w, "node %d: an answer is offered and sent whole, so it has one part, "
                                 "not %d" % (node.id, node.part_count()))
            if node.is_pass() and node.actor is None:
                node.actor = characters[0] if characters else ""
            check_text(node, problems)
            for target, line in node.targets:
                if target not in tab.by_id:
                    problems.add(where(node.path, line), "unknown target %d in tab %r" % (target, tab.name))
            if node.type == PLOT_CHECKER:
                used_keys.add(node.args[0])
            if node.type == PLOT_KEY_SETTER:
                used_keys.add(node.args[0])
                if node.args[1] not in ("true", "false"):
                    problems.add(w, "set takes a key and true or false")
            if node.type in (REPUTATION_CHECKER, REPUTATION_SETTER):
                node.actor = node.args[0]
                if node.actor not in REPUTATION_CHARACTERS:
                    problems.add(w, "%r shows no reputation" % node.actor)
            if node.type == REPUTATION_CHECKER and node.args[1] not in (">", "<"):
                problems.add(w, "repcheck takes a character, > or <, and a number")
            if node.type == MAP_OPEN and node.args[0] not in MAP_NAMES:
                problems.add(w, "unknown map %r" % node.args[0])
            if node.type in (MAP_OPEN, MAP_CLOSE) and tab.name != "Vudi_Vuve":
                problems.add(w, "story maps open only in Vudi_Vuve")
            if node.type == CALL_PLAYER and not node.args[0].isdigit():
                problems.add(w, "dial takes a number of digits")
            if node.type == INCOMING_CALL and not re.fullmatch(r"[a-z0-9_]+", node.args[0]):
                problems.add(w, "call takes the name of a call voice")
            if node.type in NUMBER_ARGUMENTS:
                check_number_argument(node, problems)
            if node.type == STARS_BLOCKER and (tab.name, node.id) in FORBIDDEN_STARS_BLOCKERS:
                problems.add(w, "no stars blocker may stand at %s %d" % (tab.name, node.id))
    for key in sorted(used_keys - key_names):
        problems.add("content/plot/plotkeys.txt", "plot key %r is used but not declared" % key)
    for key, line in keys:
        if key not in used_keys:
            problems.add(where(os.path.join(PLOT_SRC, "plotkeys.txt"), line), "plot key %r is never used" % key)
    for key in EPILOGUE_KEYS + OUTCOME_KEYS:
        if key not in key_names:
            problems.add("content/plot/plotkeys.txt", "the epilogue's key %r is missing" % key)

    for tab in tabs:
        for node in tab.nodes:
            check_successors(node, problems)
        check_chain_cycles(tab, problems)
        check_flashback_senders(tab, problems)
    for tab in tabs:
        for node in tab.nodes:
            if node.type == TOPIC_START:
                resolve_topic(node, names, problems)
    check_reputation_marks(tabs, problems)
    check_fixed_positions(names, problems)
    check_branch_labels(tabs, problems)
    if not problems.items:
        check_story_paths(names, keys, problems)
    if not problems.items:
        check_long_choices(tabs, problems)
        check_stretches(tabs, problems)


def check_long_choices(tabs, problems):
    # A choice counts only when both answers carry story: a detour on one side does not.
    found = len(long_choices(tabs))
    if found < LONG_CHOICES_WANTED:
        problems.add("content/plot", "%d choice(s) have both branches at %d messages or more, %d wanted"
                     % (found, LONG_CHOICE, LONG_CHOICES_WANTED))


def check_reputation_marks(tabs, problems):
    # A mark moves a reputation only a later reputation test reads: a test must still be able to come
    # after it, following the story across tabs, before a setter of that character overwrites it.
    for tab in tabs:
        characters, _owner = TABS.get(tab.name, ([], 0))
        for node in tab.nodes:
            if not node.rep:
                continue
            who = characters[0] if node.actor == PLAYER and characters else node.actor
            if not reputation_read_after(node, who):
                problems.add(node.where(), "node %d marks the reputation of %r, which no repcheck reads "
                             "after it before it is set anew" % (node.id, who))


def reputation_read_after(node, who):
    seen, todo = {node}, list(story_successors(node))
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        if n.type in (REPUTATION_CHECKER, REPUTATION_SETTER) and n.args[0] == who:
            if n.type == REPUTATION_CHECKER:
                return True
            continue
        todo.extend(story_successors(n))
    return False


# Directives whose argument is a number: (argument index, what it is, smallest value).
NUMBER_ARGUMENTS = {STARS_BLOCKER: (0, "stars", 1), LEVEL_LIST_UNLOCKER: (0, "the list", 1),
                    DELAY_NODE: (0, "the delay", 0), TIME_WAIT: (0, "the wait", 0),
                    REPUTATION_CHECKER: (2, "the threshold", -3), REPUTATION_SETTER: (1, "the value", -3)}


def check_number_argument(node, problems):
    index, what, smallest = NUMBER_ARGUMENTS[node.type]
    try:
        if node.type == TIME_WAIT:
            value = parse_seconds(node.args[index], node.path, node.line)
        else:
            value = parse_number(node.args[index], node.path, node.line, what)
    except BuildError as e:
        problems.add(node.where(), str(e).split(": ", 1)[1])
        return
    if value < smallest or (node.type in (STARS_BLOCKER, LEVEL_LIST_UNLOCKER) and value != int(value)):
        problems.add(node.where(), "%s of node %d must be %s %d or more" % (
            what, node.id, "a whole number," if node.type in (STARS_BLOCKER, LEVEL_LIST_UNLOCKER) else "",
            smallest))
    if node.type in (REPUTATION_CHECKER, REPUTATION_SETTER) and value > 3:
        problems.add(node.where(), "%s of node %d must be -3 to 3" % (what, node.id))


def successors(node):
    return [node.tab.by_id[t] for t, _ in node.targets if t in node.tab.by_id]


def check_successors(node, problems):
    w = node.where()
    nxt = successors(node)
    if any(n is node for n in nxt):
        problems.add(w, "node %d links to itself" % node.id)
    if node.type in SUCCESSOR_COUNTS:
        lo, hi = SUCCESSOR_COUNTS[node.type]
        if not lo <= len(nxt) <= hi:
            want = str(lo) if lo == hi else "%d to %d" % (lo, hi)
            problems.add(w, "'%s' node %d needs %s target(s), has %d" % (node.word, node.id, want, len(nxt)))
        if node.type == CALL_PLAYER and nxt and (nxt[0].type != PHRASE or nxt[0].is_pass()):
            problems.add(w, "the line after a dial must be a spoken line")
        # The chat knows a critical choice by the node right after the line it waits on.
        for n in nxt:
            if n.word == "critical":
                problems.add(w, "critical node %d follows '%s' node %d: the chat shows it as critical only "
                                "straight after a line" % (n.id, node.word, node.id))
        return
    if node.is_pass():
        if len(nxt) == 0:
            problems.add(w, "pass node %d leads nowhere" % node.id)
        elif len(nxt) > 2:
            problems.add(w, "pass node %d offers at most two answers" % node.id)
        elif len(nxt) == 2 and not all(n.is_player_line() for n in nxt):
            problems.add(w, "the two targets of pass node %d must be Player lines" % node.id)
        if node.word == "critical" and len(nxt) != 2:
            problems.add(w, "critical node %d must offer two answers" % node.id)
        return
    if not nxt:
        if not node.stop:
            problems.add(w, "node %d has no target; write 'stop' where a chat's story rests" % node.id)
        return
    if node.stop:
        problems.add(w, "node %d is marked stop but has targets" % node.id)
    # Spoken lines of either side go on to one line, or offer one or two answers.
    players = [n.is_player_line() for n in nxt]
    if players[0]:
        if not all(players):
            problems.add(w, "node %d mixes answers and other targets" % node.id)
        if len(nxt) > 2:
            problems.add(w, "node %d offers %d answers, at most 2" % (node.id, len(nxt)))
    elif len(nxt) != 1:
        problems.add(w, "node %d: only answers, pass or checks may branch" % node.id)


def is_chaining(node):
    return node.type in CHAINING_TYPES or node.is_pass()


def check_chain_cycles(tab, problems):
    state = {}

    def visit(node, stack):
        state[node.id] = 1
        stack.append(node)
        for n in successors(node):
            if not is_chaining(n):
                continue
            if state.get(n.id) == 1:
                problems.add(node.where(), "nodes %s loop without a line for the player to see"
                             % ", ".join(str(s.id) for s in stack[stack.index(n):]))
            elif n.id not in state:
                visit(n, stack)
        stack.pop()
        state[node.id] = 2

    for node in tab.nodes:
        if is_chaining(node) and node.id not in state:
            visit(node, [])


def shows_a_message(node):
    """True for a node the chat shows as a message of its own (a pause shows only the typing)."""
    return node.type == PHRASE and not node.is_pass() and "EMPTY:" not in node.text()


def shown_lines_before(tab, node, predecessors):
    """The spoken lines that can stand right before node in the chat: its predecessors, looking
    through nodes that show nothing."""
    found, seen, todo = [], set(), list(predecessors.get(node.id, []))
    while todo:
        prev = todo.pop()
        if prev.id in seen:
            continue
        seen.add(prev.id)
        if shows_a_message(prev):
            found.append(prev)
        else:
            todo.extend(predecessors.get(prev.id, []))
    return found


def check_flashback_senders(tab, problems):
    # The messenger groups a line with the one before it when the sender is the same, and a group
    # draws its flashback band only when it starts with a flashback: a flashback right after a shown
    # line of its own speaker would be painted without its band.
    predecessors = {}
    for node in tab.nodes:
        for n in successors(node):
            predecessors.setdefault(n.id, []).append(node)
    for node in tab.nodes:
        if not (node.memory and shows_a_message(node)):
            continue
        for prev in shown_lines_before(tab, node, predecessors):
            if not prev.memory and prev.actor == node.actor:
                problems.add(node.where(), "flashback %d follows %d, a shown line of its own speaker %r; "
                             "give it to the narrator" % (node.id, prev.id, node.actor))


def resolve_topic(node, names, problems):
    tab_name, label = node.args
    target_tab = names.get(tab_name)
    if target_tab is None:
        problems.add(node.where(), "topic names no tab %r" % tab_name)
        return
    found = [n for n in target_tab.nodes if n.label == label]
    if not found:
        problems.add(node.where(), "tab %r has no label %r" % (tab_name, label))
        return
    node.topic_tab = target_tab
    node.topic_node = found[0]


def topic_targets(names):
    targets = set()
    for tab in names.values():
        for node in tab.nodes:
            if getattr(node, "topic_node", None) is not None:
                targets.add((node.topic_tab.name, node.topic_node.id))
    return targets


def check_fixed_positions(names, problems):
    targets = topic_targets(names)

    def node_of(tab_name, node_id, why):
        tab = names.get(tab_name)
        node = tab.by_id.get(node_id) if tab else None
        if node is None:
            problems.add("content/plot", "%s %d must exist (%s)" % (tab_name, node_id, why))
        return node

    for tab_name, node_id, parts, kind, why in FIXED_NODES:
        node = node_of(tab_name, node_id, why)
        if node is None:
            continue
        if node.type != PHRASE or node.is_pass():
            problems.add(node.where(), "%s %d must be a spoken line (%s)" % (tab_name, node_id, why))
            continue
        if parts is not None and node.part_count() != parts:
            problems.add(node.where(), "%s %d must have %d part(s), has %d (%s)"
                         % (tab_name, node_id, parts, node.part_count(), why))
        if parts is None and kind == "topic" and node.part_count() < 2:
            problems.add(node.where(), "%s %d must have several parts (%s)" % (tab_name, node_id, why))
        if kind in ("bot", "topic", "group") or kind.startswith("var:"):
            if node.actor == PLAYER:
                problems.add(node.where(), "%s %d must be a line of the other side (%s)" % (tab_name, node_id, why))
        if kind == "topic" and (tab_name, node_id) not in targets:
            problems.add(node.where(), "%s %d must be reached by a topic (%s)" % (tab_name, node_id, why))
        if kind == "group" and not node.text().startswith("GROUP:"):
            problems.add(node.where(), "%s %d must be a group notice (%s)" % (tab_name, node_id, why))
        if kind.startswith("var:") and "@%s@" % kind[4:] not in node.text():
            problems.add(node.where(), "%s %d must give @%s@ (%s)" % (tab_name, node_id, kind[4:], why))
    for tab_name, node_id in SELECTION_ANSWERS:
        node = node_of(tab_name, node_id, "first of two answers")
        if node is not None and not node.is_player_line():
            problems.add(node.where(), "%s %d must be the first of two answers" % (tab_name, node_id))
    for (enc_tab, enc_id), (dlg_tab, dlg_id) in NOTIFICATION_DIALOGS:
        node_of(enc_tab, enc_id, "offers a notification dialog")
        if (enc_tab, enc_id) not in targets:
            problems.add("content/plot", "%s %d must be reached by a topic (offers a notification dialog)"
                         % (enc_tab, enc_id))
        node = node_of(dlg_tab, dlg_id, "first message of a notification dialog")
        if node is not None and (node.type != PHRASE or node.is_pass()):
            problems.add(node.where(), "%s %d must be a spoken line" % (dlg_tab, dlg_id))
    vudi = names.get("Vudi_Vuve")
    if vudi:
        opened = {n.args[0] for n in vudi.nodes if n.type == MAP_OPEN}
        for map_name in sorted(opened):
            for trigger in MAP_TRIGGERS[map_name]:
                node_id, _, part = trigger.partition(".")
                node = node_of("Vudi_Vuve", int(node_id), "cue of %s" % map_name.strip())
                if node is None:
                    continue
                parts = node.part_count()
                # A cue with hundredths names a part of a multi-part line, one without a whole line.
                if (part and parts < max(2, int(part))) or (not part and parts != 1):
                    problems.add(node.where(), "Vudi_Vuve %s must exist for the map %s" % (trigger, map_name.strip()))
                if node.type != PHRASE or node.is_pass():
                    problems.add(node.where(), "map cue %s must be a spoken line" % trigger)


# Where the story asks for a new contact: source tab and node, new tab and its first node.
ENCOUNTERS = [("general_chat", 256, "Mrs_May_Sara", 1), ("general_chat", 277, "Mother_Hanna_Sara", 1),
              ("Vudi_Vuve", 415, "missis_fisher", 2), ("Vudi_Vuve", 1705, "oliver", 1)]
START = ("Sara_Richard", 43)
ENCOUNTER_NEXT = {(a, b): (c, d) for a, b, c, d in ENCOUNTERS}


def story_walk(names, keys, start):
    """Every (tab, id) a player can reach from start, the places where the story stops,
    and the epilogue key triples at the game-end nodes. Reputation tests take both ways;
    plot-key tests follow the keys set on the way."""
    encounters = {(a, b): (c, d) for a, b, c, d in ENCOUNTERS}
    initial = tuple(False for _ in keys)
    index = {k: i for i, k in enumerate(keys)}
    seen, reached, stops, endings = set(), set(), set(), set()
    todo = [(start, initial)]
    while todo:
        (tab_name, node_id), state = todo.pop()
        if ((tab_name, node_id), state) in seen:
            continue
        seen.add(((tab_name, node_id), state))
        reached.add((tab_name, node_id))
        node = names[tab_name].by_id[node_id]
        nxt = [(tab_name, n.id) for n in successors(node)]
        if node.type == PLOT_CHECKER:
            value = state[index[node.args[0]]]
            nxt = nxt[:1] if value else nxt[1:2]
        elif node.type == PLOT_KEY_SETTER:
            state = tuple(node.args[1] == "true" if i == index[node.args[0]] else v
                          for i, v in enumerate(state))
        elif node.type == TOPIC_START and getattr(node, "topic_node", None) is not None:
            nxt = [(node.topic_tab.name, node.topic_node.id)]
        elif node.type == GAME_END:
            endings.add(tuple(state[index[k]] if k in index else False for k in EPILOGUE_KEYS + OUTCOME_KEYS))
        elif not nxt:
            if (tab_name, node_id) in encounters:
                nxt = [encounters[(tab_name, node_id)]]
            else:
                stops.add((tab_name, node_id))
        todo.extend((n, state) for n in nxt)
    return reached, stops, endings


def check_story_paths(names, keys, problems):
    key_names = [k for k, _ in keys]
    if any(k not in key_names for k in EPILOGUE_KEYS) or START[0] not in names:
        return
    reached, stops, endings = story_walk(names, key_names, START)
    for tab_name, node_id in sorted(stops):
        node = names[tab_name].by_id[node_id]
        problems.add(node.where(), "the story stops at %s %d: no way on to an ending" % (tab_name, node_id))
    side = set()
    side_starts = [d for _, d in NOTIFICATION_DIALOGS] + [("test", 1)]
    for start in side_starts:
        if start[0] in names and start[1] in names[start[0]].by_id:
            side |= story_walk(names, key_names, start)[0]
    for tab in names.values():
        for node in tab.nodes:
            if (tab.name, node.id) not in reached | side:
                problems.add(node.where(), "no path from a new game reaches %s %d" % (tab.name, node.id))
    triples = {e[:len(EPILOGUE_KEYS)] for e in endings}
    for triple in [(a, b, c) for a in (True, False) for b in (True, False) for c in (True, False)]:
        if triple not in triples:
            problems.add("content/plot", "no ending has %s" % ", ".join(
                "%s %s" % (k, str(v).lower()) for k, v in zip(EPILOGUE_KEYS, triple)))
    for i, key in enumerate(OUTCOME_KEYS, len(EPILOGUE_KEYS)):
        if not any(e[i] for e in endings):
            problems.add("content/plot", "no ending has %s true" % key)


def predecessor_counts(tab):
    counts = {n.id: 0 for n in tab.nodes}
    for node in tab.nodes:
        for t, _ in node.targets:
            if t in counts:
                counts[t] += 1
    return counts


def check_branch_labels(tabs, problems):
    # The plot tools find a dialogue by its day and number, so each pair names one start.
    days = {}
    for tab in tabs:
        counts = predecessor_counts(tab)
        for node in tab.nodes:
            if node.type == PHRASE and counts[node.id] == 0:
                groups = re.findall(r"[0-9]+", node.label)
                if len(groups) < 2:
                    problems.add(node.where(), "branch start %d needs a label with day and dialogue, "
                                 "like label=\"3-2 name\"" % node.id)
                elif not 0 <= int(groups[0]) <= 16:
                    problems.add(node.where(), "day %s of node %d is outside 0 to 16" % (groups[0], node.id))
                elif tuple(groups[:2]) in days:
                    other = days[tuple(groups[:2])]
                    problems.add(node.where(), "day %s dialogue %s is also %s %d" % (groups[0], groups[1], other.tab.name,
                                                                                     other.id))
                else:
                    days[tuple(groups[:2])] = node


def editor_positions(tab):
    """Stable positions: one column block per branch, depth to the right."""
    counts = predecessor_counts(tab)
    positions = {}
    section = -1
    depth = {}
    lanes = {}
    for node in tab.nodes:
        if node.type == PHRASE and counts[node.id] == 0:
            section += 1
            depth[node.id] = 0
        d = depth.get(node.id, 0)
        for n in successors(node):
            depth.setdefault(n.id, d + 1)
        lane = lanes.get((section, d), 0)
        lanes[(section, d)] = lane + 1
        positions[node.id] = node.pos or (max(section, 0) * 8000 + d * 320, lane * 200)
    return positions


def node_json(node, pos):
    out = {"id": node.id, "type_of_node": node.type, "short_name": node.label, "text": node.text()}
    t = node.type
    if t == PHRASE:
        out["actor_name"] = node.actor
        out["is_memory"] = node.memory
        out["relationships_action"] = node.rep
    elif t == PLOT_CHECKER:
        out["key_name"] = node.args[0]
    elif t == PLOT_KEY_SETTER:
        out["key_name"] = node.args[0]
        out["is_true"] = node.args[1] == "true"
    elif t == TOPIC_START:
        out["topic_start"] = {"tab_id": node.topic_tab.id, "name": node.topic_node.label}
    elif t == REPUTATION_CHECKER:
        out["actor_name"] = node.actor
        out["relationship_value"] = parse_number(node.args[2], node.path, node.line, "the threshold")
        out["is_more_than"] = node.args[1] == ">"
    elif t == REPUTATION_SETTER:
        out["actor_name"] = node.actor
        out["relationship_value"] = parse_number(node.args[1], node.path, node.line, "the value")
    elif t == STARS_BLOCKER:
        out["stars_count"] = parse_number(node.args[0], node.path, node.line, "stars")
    elif t == LEVEL_LIST_UNLOCKER:
        out["list_number"] = parse_number(node.args[0], node.path, node.line, "the list")
    elif t == INCOMING_CALL:
        out["call_name"] = node.args[0]
    elif t == DELAY_NODE:
        out["delay_value"] = parse_number(node.args[0], node.path, node.line, "the delay")
    elif t == TIME_WAIT:
        out["time_delay_value"] = parse_seconds(node.args[0], node.path, node.line)
    elif t == CALL_PLAYER:
        out["call_number"] = node.args[0]
    elif t == MAP_OPEN:
        out["map_name"] = node.args[0]
    elif t == MUSIC_NODE:
        out["music_name"] = node.args[0]
    out["for_editor_only"] = {"x": pos[0], "y": pos[1]}
    return out


def dialog_json(tab):
    positions = editor_positions(tab)
    nodes = [node_json(n, positions[n.id]) for n in sorted(tab.nodes, key=lambda n: n.id)]
    links = []
    for node in sorted(tab.nodes, key=lambda n: n.id):
        for i, (target, _) in enumerate(node.targets):
            # Outlet 2 makes a target the first successor; the rest follow in file order.
            links.append({"begin_node_id": node.id, "end_node_id": target,
                          "begin_socket_id": 2 if i == 0 else 1})
    return {"nodes": nodes, "links": links}


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


# ---- translations -------------------------------------------------------------------------

def translatable(node):
    return node.type == PHRASE and not node.is_pass() and not node.is_media()


# French sets a space before ? : ! and inside « »; a plain one there lets a line wrap strand the mark,
# so it must be a no-break space.
PLAIN_SPACE_BEFORE_MARK = {"fr": re.compile(r" [?:!»]|« ")}


def parse_translation(path, tabs_by_name, problems, lang=None):
    """A translation file: 'tab "name"', then node ids at column 0 with indented parts."""
    tab_name = None
    entries = {}
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        stripped = raw.strip()
        if not stripped or (stripped.startswith("#") and not raw[0].isspace()):
            continue
        if not raw[0].isspace():
            tokens = tokenize(stripped, path, number)
            if tokens[0] == "tab" and len(tokens) == 2 and tab_name is None:
                tab_name = tokens[1]
                continue
            if len(tokens) == 1 and tokens[0].isdigit():
                node_id = int(tokens[0])
                if node_id in entries:
                    problems.add(where(path, number), "duplicate id %d" % node_id)
                current = entries[node_id] = ([[]], number)
                continue
            problems.add(where(path, number), "expected a node id or tab \"name\"")
            continue
        if current is None:
            problems.add(where(path, number), "indented line outside an entry")
            continue
        if stripped == "---":
            current[0].append([])
        else:
            current[0][-1].append(stripped)
    if tab_name not in tabs_by_name:
        problems.add(where(path, 1), "no plot tab %r" % tab_name)
        return None, {}
    tab = tabs_by_name[tab_name]
    texts = {}
    for node_id, (parts, line) in sorted(entries.items()):
        w = where(path, line)
        node = tab.by_id.get(node_id)
        if node is None or not translatable(node):
            problems.add(w, "%s %d is no text line of the plot" % (tab_name, node_id))
            continue
        if len(parts) != node.part_count():
            problems.add(w, "%s %d has %d part(s), the plot has %d" % (tab_name, node_id, len(parts), node.part_count()))
            continue
        if any(not p for p in parts):
            problems.add(w, "%s %d has an empty part" % (tab_name, node_id))
            continue
        text = SEPARATOR.join("\n".join(p) for p in parts)
        if not splits_as_written(text, parts):
            problems.add(w, "%s %d: '---' may only stand on a line of its own" % (tab_name, node_id))
            continue
        for token in ("[link=", "@"):
            if text.count(token) != node.text().count(token):
                problems.add(w, "%s %d must keep the plot's links and variables" % (tab_name, node_id))
        spacing = PLAIN_SPACE_BEFORE_MARK.get(lang)
        if spacing and spacing.search(text):
            problems.add(w, "%s %d: %r wants a no-break space, not a plain one" % (
                tab_name, node_id, spacing.search(text).group(0).strip()))
        if node.text().startswith("GROUP:") != text.startswith("GROUP:"):
            problems.add(w, "%s %d must stay a group notice, beginning with GROUP:" % (tab_name, node_id))
        texts[node_id] = text
    return tab_name, texts


def translation_tables(tabs, problems):
    tabs_by_name = {t.name: t for t in tabs}
    order = [t.name for t in sorted(tabs, key=lambda t: t.id)]
    tables = {}
    for lang in LANGUAGES:
        table = {name: {} for name in order}
        folder = os.path.join(TRANSLATION_SRC, lang)
        if os.path.isdir(folder):
            seen = set()
            for file_name in sorted(os.listdir(folder)):
                if not file_name.endswith(".txt"):
                    continue
                tab_name, texts = parse_translation(os.path.join(folder, file_name), tabs_by_name, problems,
                                                    lang)
                if tab_name is None:
                    continue
                if tab_name in seen:
                    problems.add(where(os.path.join(folder, file_name), 1), "tab %r translated twice" % tab_name)
                seen.add(tab_name)
                # Node id to text; the game's table indexes them and keeps "" elsewhere.
                table[tab_name] = {str(i): texts[i] for i in sorted(texts)}
        tables[lang] = table
    return tables


# ---- output -------------------------------------------------------------------------------

def build():
    """Returns {file name: text} for data/plot, or raises BuildError with every problem."""
    tabs, keys = load_sources()
    problems = Problems()
    validate(tabs, keys, problems)
    tables = translation_tables(tabs, problems) if not problems.items else {}
    if problems.items:
        raise BuildError("\n".join(problems.items))
    ordered = sorted(tabs, key=lambda t: t.id)
    files = {"kestel.quelt": dump({"tabs": [{"name": t.name, "id": t.id} for t in ordered]}),
             "PlotKeys.plotkeys": dump({"default": [{"name": k} for k, _ in keys]})}
    for tab in ordered:
        files[tab.name + ".dialog"] = dump(dialog_json(tab))
    for lang, table in tables.items():
        files["story_text_%s.json" % lang] = dump(table)
    return files, tabs


def stats(tabs):
    total_nodes = total_words = 0
    for tab in sorted(tabs, key=lambda t: t.id):
        words = sum(len(re.findall(r"[A-Za-z0-9']+", re.sub(r"\[/?link[^\]]*\]", " ", n.text())))
                    for n in tab.nodes if translatable(n))
        total_nodes += len(tab.nodes)
        total_words += words
        print("%-20s %5d nodes %6d words" % (tab.name, len(tab.nodes), words))
    print("%-20s %5d nodes %6d words (about %d minutes of reading)" % ("total", total_nodes, total_words,
                                                                        total_words // 200))
    choice_stats(tabs)


def message_count(node):
    """The messages a node adds to the chat: its parts for a line that shows, none for the rest."""
    return node.part_count() if shows_a_message(node) else 0


def story_successors(node):
    """Where the story goes on after node: its targets, the line a topic opens in its tab, the first
    line of a contact the story adds."""
    if node.type == TOPIC_START and getattr(node, "topic_node", None) is not None:
        return [node.topic_node]
    nxt = successors(node)
    if not nxt and node.tab is not None:
        added = ENCOUNTER_NEXT.get((node.tab.name, node.id))
        if added and added[0] in node.tab.story_tabs:
            return [node.tab.story_tabs[added[0]].by_id[added[1]]]
    return nxt


def messages_to(start):
    """Fewest messages shown from start (its own included) before each node is reached, following
    the story across tabs; plot-key tests go both ways."""
    best = {start: 0}
    heap = [(0, id(start), start)]
    while heap:
        cost, _, node = heapq.heappop(heap)
        if cost > best[node]:
            continue
        cost += message_count(node)
        for n in story_successors(node):
            if n not in best or cost < best[n]:
                best[n] = cost
                heapq.heappush(heap, (cost, id(n), n))
    return best


def story_end_cost(best):
    """Messages to the nearest place the story ends (or rests) among the nodes of best."""
    ends = [c + message_count(n) for n, c in best.items() if not story_successors(n)]
    return min(ends) if ends else 0


def answer_choices(tabs):
    """Every line, or pass, that offers the player two answers or more."""
    for tab in sorted(tabs, key=lambda t: t.id):
        for node in tab.nodes:
            nxt = successors(node)
            if node.type == PHRASE and len(nxt) >= 2 and all(n.is_player_line() for n in nxt):
                yield tab, node, nxt


def choice_branches(answers):
    """The messages each answer's branch shows (the answer included) until the branches meet at the
    first node all of them reach, or until the story ends when they never meet."""
    reach = [messages_to(a) for a in answers]
    common = [n for n in reach[0] if all(n in r for r in reach[1:])]
    if not common:
        return [story_end_cost(r) for r in reach]
    meet = min(common, key=lambda n: (max(r[n] for r in reach), sum(r[n] for r in reach)))
    return [r[meet] for r in reach]


def choice_span(answers):
    """A choice is as long as its shorter branch: a detour on one answer only changes nothing on the
    other."""
    return min(choice_branches(answers))


def long_choices(tabs):
    """(tab, node, branch counts) of the choices whose shorter branch is LONG_CHOICE messages or more."""
    out = []
    for tab, node, nxt in answer_choices(tabs):
        counts = choice_branches(nxt)
        if min(counts) >= LONG_CHOICE:
            out.append((tab, node, counts))
    return out


# Nodes that ask the player to act: place or take a call, win stars, open a list, finish.
ACT_TYPES = {CALL_PLAYER, INCOMING_CALL, STARS_BLOCKER, LIST_COMPLETE_BLOCKER, LEVEL_LIST_UNLOCKER,
             GAME_END}


def asks_the_player(node):
    nxt = successors(node)
    return node.type in ACT_TYPES or (node.type == PHRASE and len(nxt) >= 2 and
                                      all(n.is_player_line() for n in nxt))


def longest_stretch(tabs):
    """(messages, first node, last node) of the longest run of messages the story shows with no
    choice or call to act between them; a line that offers answers ends its run."""
    memo = {}
    for root in (n for t in tabs for n in t.nodes):
        if root in memo:
            continue
        # Depth first, children before parents; an edge back into the path (a loop) adds nothing.
        path, on_path = [(root, iter(story_successors(root)))], {root}
        while path:
            node, children = path[-1]
            child = None if asks_the_player(node) else next(children, None)
            if child is not None:
                if child not in memo and child not in on_path:
                    path.append((child, iter(story_successors(child))))
                    on_path.add(child)
                continue
            path.pop()
            on_path.discard(node)
            best = (0, None)
            if not asks_the_player(node):
                for n in story_successors(node):
                    if n in memo and memo[n][0] > best[0]:
                        best = (memo[n][0], memo[n][2])
            count = message_count(node) + best[0]
            memo[node] = (count, node, best[1] or node)
    return max(memo.values(), key=lambda v: v[0]) if memo else (0, None, None)


def check_stretches(tabs, problems):
    count, first, last = longest_stretch(tabs)
    if count > MAX_STRETCH:
        problems.add(first.where(), "%d messages in a row from %s %d to %s %d without a choice or a call "
                     "to act, at most %d" % (count, first.tab.name, first.id, last.tab.name, last.id,
                                             MAX_STRETCH))


def choice_stats(tabs):
    choices = list(answer_choices(tabs))
    spans = [min(choice_branches(nxt)) for _, _, nxt in choices]
    long = long_choices(tabs)
    print("%d choices: %d have a branch of three messages or fewer, %d have both branches at %d "
          "messages or more (%d wanted)" % (len(choices), sum(1 for s in spans if s <= 3), len(long),
                                             LONG_CHOICE, LONG_CHOICES_WANTED))
    for tab, node, counts in long:
        print("  %-20s %5d  %s messages" % (tab.name, node.id, " / ".join(str(c) for c in counts)))
    count, first, last = longest_stretch(tabs)
    if first is not None:
        print("longest run without a choice or a call to act: %d messages, %s %d to %s %d (at most %d)"
              % (count, first.tab.name, first.id, last.tab.name, last.id, MAX_STRETCH))


def print_template(tabs, tab_name):
    tab = next((t for t in tabs if t.name == tab_name), None)
    if tab is None:
        print("no tab %r" % tab_name, file=sys.stderr)
        return 1
    print("tab %s" % shlex.quote(tab.name))
    for node in sorted(tab.nodes, key=lambda n: n.id):
        if translatable(node):
            print("\n%d" % node.id)
            for i, part in enumerate(node.parts):
                if i:
                    print("#   ---")
                for line in part:
                    print("#   " + line)
    return 0


def print_missing(tabs, files, lang):
    name = "story_text_%s.json" % lang
    if name not in files:
        print("no language %r" % lang, file=sys.stderr)
        return 1
    table = json.loads(files[name])
    count = 0
    for tab in sorted(tabs, key=lambda t: t.id):
        for node in sorted(tab.nodes, key=lambda n: n.id):
            if translatable(node) and str(node.id) not in table[tab.name]:
                print("%s %d" % (tab.name, node.id))
                count += 1
    print("%d text line(s) without %s" % (count, lang), file=sys.stderr)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="fail when data/plot differs from the sources")
    parser.add_argument("--stats", action="store_true", help="print the size of the story")
    parser.add_argument("--template", metavar="TAB",
                        help="print a translation file for TAB with the English text as comments")
    parser.add_argument("--missing", metavar="LANG",
                        help="list the text lines that have no translation in LANG")
    parser.add_argument("--content", help="source folder holding plot/ and translations/ (default content/)")
    parser.add_argument("--out", help="output folder (default data/plot/)")
    args = parser.parse_args()
    global PLOT_SRC, TRANSLATION_SRC, OUT_DIR
    if args.content:
        PLOT_SRC = os.path.join(os.path.abspath(args.content), "plot")
        TRANSLATION_SRC = os.path.join(os.path.abspath(args.content), "translations")
    if args.out:
        OUT_DIR = os.path.abspath(args.out)
    try:
        files, tabs = build()
    except BuildError as e:
        print(e, file=sys.stderr)
        return 1
    if args.stats:
        stats(tabs)
    if args.template:
        return print_template(tabs, args.template)
    if args.missing:
        return print_missing(tabs, files, args.missing)
    present = set(os.listdir(OUT_DIR)) if os.path.isdir(OUT_DIR) else set()
    if args.check:
        stale = []
        for name, text in sorted(files.items()):
            path = os.path.join(OUT_DIR, name)
            if name not in present:
                stale.append("missing " + name)
            else:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append("differs " + name)
        for name in sorted(present - set(files)):
            stale.append("not generated " + name)
        if stale:
            print("data/plot is out of date; run scripts/plot_build.py:\n  " + "\n  ".join(stale),
                  file=sys.stderr)
            return 1
        return 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for name in sorted(present - set(files)):
        os.remove(os.path.join(OUT_DIR, name))
    for name, text in files.items():
        path = os.path.join(OUT_DIR, name)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
