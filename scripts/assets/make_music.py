#!/usr/bin/env python3
"""Makes the music tracks in data/music/: chords and arpeggios from sox's synth.

    scripts/assets/make_music.py            every track
    scripts/assets/make_music.py NAME ...   only these

A track is a chord progression, one bar per chord: a soft pad and a plucked arpeggio. The bars
are laid on two alternating streams so each can ring into the next. To loop without a seam the
progression is rendered twice, reverb added, and the second round kept: its start already holds
the tail of the round before, exactly as it will when the game loops it. The lowest bass is cut
(a phone cannot play it, and it would only eat the headroom), then a linear gain brings the
track to about -16 LUFS; mono Ogg Vorbis.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_lib as sl  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "music")

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """"A4" -> 440.0; "F#3", "Bb2" work too."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE_INDEX[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


# Each track: seconds per bar, the chords (pad notes), the arpeggio of each bar as
# (beat offset in bars, note) pairs over the chord's notes, and the sound of pad and pluck.
TRACKS = {
    # Owner 1's night phone: slow, low, uneasy, A minor with a Phrygian turn.
    "music_jeremy_night": {
        "bar": 4.0,
        "chords": [["A2", "E3", "C4"], ["F2", "C3", "A3"], ["D2", "A2", "F3"], ["E2", "B2", "G#3"],
                   ["A2", "E3", "C4"], ["Bb2", "F3", "D4"], ["D2", "A2", "F3"], ["E2", "B2", "G#3"]],
        "arp": [(0.0, 2), (0.25, 1), (0.375, 2), (0.625, 1), (0.75, 0)],
        "arp_octave": 1,
        "pad": "triangle",
        "pad_gain": 0.55,
        "pluck_gain": 0.5,
        "reverb": ["reverb", 60, 60, 90, 100, 30, "-2"],
        "rounds": 2,
    },
    # The short piano piece of the intro, settings and credits: warm, C major, brighter and quicker.
    "music_am_piano": {
        "bar": 3.0,
        "chords": [["C3", "G3", "E4"], ["A2", "E3", "C4"], ["F2", "C3", "A3"], ["G2", "D3", "B3"],
                   ["C3", "G3", "E4"], ["E2", "B2", "G#3"], ["F2", "C3", "A3"], ["G2", "D3", "F4"]],
        "arp": [(0.0, 0), (0.125, 1), (0.25, 2), (0.375, 1), (0.5, 2), (0.625, 1), (0.75, 2), (0.875, 1)],
        "arp_octave": 1,
        "pad": "sine",
        "pad_gain": 0.35,
        "pluck_gain": 0.65,
        "reverb": ["reverb", 45, 50, 70, 100, 20, "-3"],
        "rounds": 3,
    },
}

w = None


def render_bar(track, chord):
    """One bar, 2 bars long so it can ring on; pad and arpeggio mixed."""
    bar = track["bar"]
    freqs = [hz(n) for n in chord]
    pad_len = bar * 1.25
    pad = sl.synth(w, pad_len, [[track["pad"], f] for f in freqs],
                   ["tremolo", 0.25, 20, "fade", "h", bar * 0.3, pad_len, bar * 0.55, "vol", track["pad_gain"]])
    octave = 2 ** track["arp_octave"]
    # A low pluck of the root on the bar's first beat, then the figure an octave up.
    plucks = [["pluck", freqs[0]]] + [["pluck", freqs[i] * octave] for _, i in track["arp"]]
    delays = [0.0] + [round(t * bar, 4) for t, _ in track["arp"]]
    ring = bar * 0.9
    # The plucks' attacks are softened: a phone speaker makes a raw pluck sound like a harpsichord.
    arp = sl.synth(w, ring, plucks, ["lowpass", 4200, "fade", "t", 0, max(delays) + ring, 0.3,
                                     "vol", track["pluck_gain"]], delays=delays)
    return sl.mix(w, [sl.place(w, pad, 0, 2 * bar), sl.place(w, arp, 0, 2 * bar)], ["vol", 2])


def render_track(name):
    track = TRACKS[name]
    bar = track["bar"]
    bars = [render_bar(track, c) for c in track["chords"]] * 2
    # Bar i starts at i * bar: even bars on one stream, odd on the other, each bar 2 bars long.
    even = sl.concat(w, bars[0::2])
    odd = sl.concat(w, [sl.silence(w, bar)] + bars[1::2])
    length = len(track["chords"]) * bar
    body = sl.mix(w, [sl.place(w, even, 0, 2 * length + bar), sl.place(w, odd, 0, 2 * length + bar)],
                  ["vol", 2, *track["reverb"], "highpass", 90])
    # The second round; the reverb's tail of the first already sounds under its start.
    loop = sl.apply(w, body, ["trim", length, length])
    rounds = sl.concat(w, [loop] * track["rounds"])
    levelled = sl.level_to(w, rounds, -16.0)
    sl.encode_ogg(levelled, os.path.join(OUT, name + ".ogg"), quality=1)


def main(names):
    global w
    sl.need_tools("sox", "soxi", "ffmpeg")
    unknown = [n for n in names if n not in TRACKS]
    if unknown:
        raise SystemExit("unknown tracks: " + ", ".join(unknown))
    w = sl.Work()
    try:
        for name in names or sorted(TRACKS):
            render_track(name)
            print("data/music/%s.ogg" % name)
    finally:
        w.close()


if __name__ == "__main__":
    main(sys.argv[1:])
