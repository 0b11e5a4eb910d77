#!/usr/bin/env python3
"""Makes the game's sound effects, phone sounds and call voices in data/sounds/.

    scripts/assets/make_sounds.py            every sound
    scripts/assets/make_sounds.py NAME ...   only these (e.g. snd_call_zav)

Each sound is a small sox recipe: tones, plucks and filtered noise with envelopes, then a
high-pass against rumble, a peak level of -3 dBFS and short fades so nothing clicks. The call
voices are espeak-ng lines through a telephone band. Output: mono Ogg Vorbis, 44.1 kHz.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_lib as sl  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "sounds")

w = None  # the scratch folder of this run


# ---- building blocks ------------------------------------------------------------------------------

def note(freq, dur, kind="sine", extra=()):
    """One tone with a quick attack and a decay over its whole length."""
    return sl.synth(w, dur, [[kind, freq]], ["fade", "t", 0.004, dur, dur - 0.004, *extra])


def bell(freq, dur):
    """A soft bell: the tone with a quiet octave and twelfth."""
    return sl.synth(w, dur, [["sine", freq], ["sine", freq * 2], ["sine", freq * 3]],
                    ["fade", "t", 0.004, dur, dur - 0.004], gains=[0.7, 0.2, 0.1])


def noise(dur, color="pinknoise", band=None, shape=("t", 0.002), extra=()):
    effects = []
    if band:
        effects += ["sinc", "%d-%d" % band]
    kind, attack = shape
    effects += ["fade", kind, attack, dur, max(dur - attack, 0.001)]
    return sl.synth(w, dur, [[color]], effects + list(extra))


def sweep(f0, f1, dur, kind="sine", extra=()):
    return sl.synth(w, dur, [[kind, "%g-%g" % (f0, f1)]], ["fade", "t", 0.003, dur, dur - 0.003, *extra])


def seq(events, tail=0.3):
    """Sounds at given start times, mixed: events is a list of (seconds, file)."""
    total = max(at + sl.duration(f) for at, f in events) + tail
    return sl.mix(w, [sl.place(w, f, at, total) for at, f in events])


def arp(freqs, step, dur, maker=None):
    maker = maker or bell
    return seq([(i * step, maker(f, dur)) for i, f in enumerate(freqs)])


def verb(src, amount=30, room=40):
    """Light reverb, kept short so effects stay tight."""
    return sl.apply(w, src, ["pad", 0, 0.4, "reverb", amount, 50, room, 100, 10, "-3"])


def tone_pattern(freqs, on, off, repeats):
    """A telephone tone: two sines together, `on` seconds on, `off` off, `repeats` times."""
    beep = sl.synth(w, on, [["sine", f] for f in freqs], ["fade", "h", 0.01, on, 0.01])
    gap = sl.silence(w, off)
    return sl.concat(w, [beep, gap] * repeats)


def phone_band(src):
    return sl.apply(w, src, ["highpass", 320, "lowpass", 3400, "compand", "0.02,0.15", "-60,-60,-30,-15,0,-8",
                             "-3"])


def speak(text, voice, speed=150, pitch=45):
    raw = w.path("voice")
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", "4", "-w", raw, text],
                   check=True, stdout=subprocess.DEVNULL)
    return sl.apply(w, raw, ["rate", sl.RATE, "silence", 1, 0.02, "0.5%", "reverse", "silence", 1, 0.02,
                             "0.5%", "reverse"])


def boom(dur=1.1, f0=90):
    body = noise(dur, "brownnoise", band=(20, 700), shape=("t", 0.004))
    thump = sweep(f0, 30, dur * 0.6)
    return sl.mix(w, [body, thump], ["overdrive", 6, 10])


def clicks(times, dur=0.012, band=(1500, 7000)):
    return seq([(t, noise(dur, "whitenoise", band=band, shape=("l", 0.001))) for t in times], tail=0.05)


# ---- the sounds -----------------------------------------------------------------------------------

C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77
C6, D6, E6, G6, A6, B6 = 1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 1975.53
C7, E7 = 2093.0, 2637.02


def snd_block_hit():
    return sl.mix(w, [sl.synth(w, 0.22, [["pluck", D5]], ["fade", "t", 0.002, 0.22, 0.2]),
                      noise(0.03, "whitenoise", band=(2000, 8000))])


def snd_square_dot():
    return verb(arp([E5, B5, E6], 0.07, 0.45))


def grav_hit(f0, f1, band):
    return sl.mix(w, [sweep(f0, f1, 0.28), noise(0.16, "brownnoise", band=band)], ["overdrive", 3])


def snd_grav_block_hit_1():
    return grav_hit(170, 60, (40, 500))


def snd_grav_block_hit_2():
    return grav_hit(210, 75, (60, 800))


def snd_bomb_explosion():
    return verb(boom(), 40, 60)


def snd_goal_done():
    return verb(arp([C5, E5, G5, C6], 0.07, 0.5))


def snd_charge_bomb_1():
    return seq([(0, sweep(220, 1400, 0.35, "triangle", ["vol", 0.5])), (0.33, boom(0.9, 110))])


def snd_charge_bomb_2():
    swell = noise(0.4, "pinknoise", band=(300, 5000), shape=("t", 0.38), extra=["vol", 0.6])
    return seq([(0, swell), (0.38, boom(0.9, 80))])


def snd_chain_destroy():
    return sl.mix(w, [note(1760, 0.16, "square", ["lowpass", 5000, "vol", 0.3]), note(2637, 0.22),
                      sl.synth(w, 0.25, [["pluck", A6]], ["fade", "t", 0.002, 0.25, 0.23])])


def snd_stone_destroy():
    return sl.mix(w, [noise(0.32, "brownnoise", band=(200, 2500), extra=["tremolo", 35, 70]),
                      noise(0.08, "whitenoise", band=(1000, 5000))])


def snd_game_win():
    lead = arp([C5, E5, G5], 0.11, 0.35)
    chord = sl.synth(w, 1.2, [["pluck", f] for f in (C5, E5, G5, C6)], ["fade", "t", 0.005, 1.2, 1.1],
                     delays=[0, 0.015, 0.03, 0.045])
    return verb(seq([(0, lead), (0.33, chord)]), 40, 60)


def snd_reward_star_1():
    return verb(arp([G6, C7, E7], 0.05, 0.35))


def snd_reward_star_2():
    pl = lambda f, d: sl.synth(w, d, [["pluck", f]], ["fade", "t", 0.002, d, d - 0.002])  # noqa: E731
    return verb(arp([E6, B6, E7], 0.06, 0.4, pl))


def snd_lock_open():
    return seq([(0, clicks([0, 0.045])), (0.08, sweep(660, 990, 0.18, "triangle", ["vol", 0.5]))])


def snd_virus_appear():
    return sweep(280, 520, 0.55, "sine", ["tremolo", 13, 80, "phaser", 0.8, 0.74, 3, 0.4, 0.5, "-t"])


def snd_pacman_death():
    return sweep(900, 110, 0.7, "square", ["lowpass", 2500, "tremolo", 18, 60, "vol", 0.6])


def snd_pacman_move_1():
    return sweep(440, 560, 0.07, "square", ["lowpass", 3000, "vol", 0.5])


def snd_pacman_move_2():
    return sweep(560, 440, 0.07, "square", ["lowpass", 3000, "vol", 0.5])


def swish(dur, band):
    return noise(dur, "pinknoise", band=band, shape=("h", dur * 0.4))


def snd_gate_action_1():
    return swish(0.35, (700, 3500))


def snd_gate_action_2():
    return seq([(0, swish(0.3, (500, 2500))), (0.27, clicks([0], 0.02, (300, 3000)))])


def snd_gate_action_3():
    return seq([(0, sweep(140, 90, 0.2)), (0.02, swish(0.28, (900, 4500)))])


def snd_powder_armor():
    return sl.synth(w, 0.5, [["sine", C6], ["sine", G6]], ["tremolo", 9, 40, "fade", "h", 0.08, 0.5, 0.3])


def snd_finger_scanner_1():
    return sweep(300, 950, 0.5, "sawtooth", ["lowpass", 2200, "tremolo", 28, 50, "vol", 0.6])


def snd_finger_scanner_2():
    beep = lambda f, d: note(f, d, "square", ["lowpass", 4000, "vol", 0.5])  # noqa: E731
    return seq([(0, beep(1200, 0.08)), (0.12, beep(1600, 0.12))])


def snd_bug_explosion():
    return sl.mix(w, [sweep(650, 80, 0.14), noise(0.22, "whitenoise", band=(900, 6000))])


def snd_bug_stone():
    return sl.mix(w, [sweep(230, 110, 0.11), noise(0.03, "whitenoise", band=(800, 4000))])


def snd_link_sync_1():
    return sl.synth(w, 0.45, [["sawtooth", 220], ["sawtooth", 330], ["sine", 880]],
                    ["lowpass", 3000, "tremolo", 40, 40, "fade", "t", 0.01, 0.45, 0.4])


def snd_link_sync_2():
    return verb(arp([A5, 1108.73, E6], 0.04, 0.3))


def snd_booster_shuffle():
    times, t, gap = [], 0.0, 0.06
    for _ in range(10):
        times.append(t)
        t += gap
        gap *= 0.85
    return clicks(times, 0.015, (1200, 6000))


def snd_booster_shot():
    return sweep(1600, 180, 0.26, "square", ["lowpass", 4500, "vol", 0.5])


def snd_booster_color_hit():
    chord = sl.synth(w, 0.6, [["pluck", f] for f in (C5, E5, G5, B5)], ["fade", "t", 0.003, 0.6, 0.55])
    return verb(sl.mix(w, [chord, noise(0.25, "whitenoise", band=(3000, 9000), extra=["vol", 0.4])]))


def snd_ui_hack_1():
    beep = lambda f: note(f, 0.05, "square", ["lowpass", 5000, "vol", 0.4])  # noqa: E731
    return seq([(0, beep(1000)), (0.06, beep(1500))], tail=0.05)


def snd_ui_hack_2():
    return note(1320, 0.045, "square", ["lowpass", 5000, "vol", 0.4])


def snd_ui_reward_notify():
    return verb(arp([G5, D6], 0.1, 0.45))


def snd_ui_shop_appear():
    return noise(0.3, "pinknoise", band=(600, 6000), shape=("q", 0.25))


def snd_goal_dot():
    return bell(A6, 0.22)


def snd_chat_send():
    return sl.mix(w, [sweep(400, 900, 0.12, "sine", ["vol", 0.6]),
                      noise(0.12, "pinknoise", band=(1500, 6000), shape=("q", 0.08))])


def snd_message_receiving_01():
    return verb(arp([E6, A6], 0.09, 0.4), 20, 30)


def snd_message_typing_01():
    return clicks([0, 0.11, 0.19, 0.33], 0.018, (1800, 6000))


def snd_select_dot_10_2():
    return sweep(1000, 1180, 0.09, "sine")


def snd_new_chat_notification_01():
    return verb(arp([C6, E6, G6], 0.08, 0.45), 20, 30)


def snd_phone_ringtone():
    # A marimba-like figure, 2.4 s with its rest, so the loop keeps a steady ring.
    pl = lambda f, d: sl.synth(w, d, [["pluck", f], ["sine", f]], ["fade", "t", 0.003, d, d - 0.003],  # noqa: E731
                               gains=[0.6, 0.4])
    figure = [(0, E5), (0.15, G5), (0.3, B5), (0.45, E6), (0.75, B5), (0.9, E6)]
    rung = seq([(t, pl(f, 0.4)) for t, f in figure], tail=0)
    return sl.apply(w, verb(rung, 20, 30), ["pad", 0, 2.4, "trim", 0, 2.4])


def snd_phone_connect():
    return tone_pattern((440, 480), 2.0, 2.0, 1)


def snd_phone_hang_up():
    return tone_pattern((480, 620), 0.25, 0.2, 3)


def snd_call_zav():
    lines = ("Detective Quill? Tom Zavadski, the Courier. Two women in a week, both with dice. "
             "People call him the Dice Killer. One line for the morning paper? No? I'll call again.")
    return phone_band(speak(lines, "en-us+m3", 155, 40))


def snd_phone_call_from_player():
    message = speak("You've reached the Anchor. We open at four.", "en+f3", 140, 55)
    beep = note(1000, 0.4, "sine", ["vol", 0.3])
    return phone_band(seq([(0, message), (sl.duration(message) + 0.4, beep)], tail=0.2))


# The dial pad's key tones: each key sounds its row's and its column's frequency together, and the game
# cuts the tone when the key is let go.
DTMF_ROWS = (697, 770, 852, 941)
DTMF_COLUMNS = (1209, 1336, 1477)
DTMF_KEYS = ("1", "2", "3", "4", "5", "6", "7", "8", "9", "star", "0", "hash")


def _dtmf(low, high):
    return lambda: sl.synth(w, 1.0, [["sine", low], ["sine", high]], ["fade", "t", 0.005, 1.0, 0.005])


for _i, _key in enumerate(DTMF_KEYS):
    globals()["snd_phone_key_" + _key] = _dtmf(DTMF_ROWS[_i // 3], DTMF_COLUMNS[_i % 3])


SOUNDS = {name: fn for name, fn in globals().items() if name.startswith("snd_") and callable(fn)}
# Held as loops by the game: no fades or padding that would put a gap or a bump in the loop.
LOOPED = {"snd_phone_ringtone", "snd_phone_connect"}
# Voices are levelled by loudness, not by peak.
VOICES = {"snd_call_zav", "snd_phone_call_from_player"}
RMS_CEILING = -14.0


def finish(name, src):
    if name in VOICES:
        done = sl.level_to(w, sl.apply(w, src, ["highpass", 80]), -16)
    elif name in LOOPED:
        done = sl.apply(w, src, ["highpass", 40, "norm", -3])
    else:
        # Remove the inaudible tail the envelopes leave, then a short fade so nothing clicks.
        tail = sl.apply(w, src, ["highpass", 40, "reverse", "silence", 1, 0.005, "-60d", "reverse"])
        length = sl.duration(tail)
        peaked = sl.apply(w, tail, ["norm", -3, "fade", "h", 0.002, length, min(0.03, length / 3)])
        # Bright tones (squares, saws) reach the peak with far more energy: hold them back so
        # no effect jumps out next to the soft ones.
        excess = sl.rms_db(peaked) - RMS_CEILING
        done = sl.apply(w, peaked, ["vol", "%.2fdB" % -excess]) if excess > 0 else peaked
    sl.encode_ogg(done, os.path.join(OUT, name + ".ogg"), quality=3)


# The plot's calls and the voice each plays: the game looks a call's voice up here, never by its name.
CALL_VOICES = {"call_zav": "snd_call_zav"}


def write_call_voices():
    path = os.path.join(OUT, "call_voices.json")
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(CALL_VOICES, fh, indent=1, sort_keys=True)
        fh.write("\n")
    print("data/sounds/call_voices.json")


def main(names):
    global w
    sl.need_tools("sox", "soxi", "ffmpeg", "espeak-ng")
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        raise SystemExit("unknown sounds: " + ", ".join(unknown))
    if not names:
        write_call_voices()
    w = sl.Work()
    try:
        for name in names or sorted(SOUNDS):
            finish(name, SOUNDS[name]())
            print("data/sounds/%s.ogg" % name)
    finally:
        w.close()


if __name__ == "__main__":
    main(sys.argv[1:])
