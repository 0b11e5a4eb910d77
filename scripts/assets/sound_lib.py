"""Small helpers over sox, ffmpeg and espeak-ng for the asset makers.

Every tool is run with an argument list (never a shell) and must succeed; sox runs in its
repeatable mode (-R) so noise and dither come out the same on every run, and ffmpeg writes
bit-exact containers so a regenerated asset only differs when its recipe does.
"""

import json
import os
import shutil
import subprocess
import tempfile

RATE = 44100


def run(args, capture=False):
    result = subprocess.run(args, check=True, stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return result.stderr if capture else None


def sox(*args):
    run(["sox", "-R", "-V1", *[str(a) for a in args]])


def need_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise SystemExit("missing tools: %s (scripts/deps.sh --assets installs them)" % ", ".join(missing))


class Work:
    """A scratch folder for one run; every intermediate file lives here."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tolvane_assets_")
        self.count = 0

    def path(self, stem="t", ext="wav"):
        self.count += 1
        return os.path.join(self.dir, "%s_%04d.%s" % (stem, self.count, ext))

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def synth(work, duration, generators, effects=(), gains=None, delays=None):
    """One mono file from one or more synth generators sounding together.

    generators: synth specs such as ["pluck", "C4"] or ["sine", "440-880"], one channel each;
    gains: a volume per generator for the mixdown (equal shares by default);
    delays: a start time per generator, for strums and arpeggios within one call.
    effects: sox effects applied after the mixdown, as a flat list of words.
    """
    out = work.path()
    n = len(generators)
    words = ["synth", duration]
    for g in generators:
        words += list(g)
    if delays:
        words += ["delay", *delays]
    if n > 1:
        share = gains or [1.0 / n] * n
        words += ["remix", ",".join("%dv%.4f" % (i + 1, v) for i, v in enumerate(share))]
    sox("-r", RATE, "-c", n, "-n", "-c", 1, "-b", 16, out, *words, *effects)
    return out


def silence(work, duration):
    out = work.path()
    sox("-r", RATE, "-c", 1, "-n", "-b", 16, out, "trim", 0, duration)
    return out


def concat(work, parts, effects=()):
    out = work.path()
    sox(*parts, out, *effects)
    return out


def mix(work, parts, effects=()):
    if len(parts) == 1:
        return apply(work, parts[0], effects)
    out = work.path()
    # -m divides by the number of inputs; the callers normalise afterwards.
    sox("-m", *parts, out, *effects)
    return out


def apply(work, src, effects):
    out = work.path()
    sox(src, out, *effects)
    return out


def place(work, src, at, total):
    """The sound starting `at` seconds into a silent file `total` seconds long."""
    return apply(work, src, ["pad", at, total, "trim", 0, total])


def duration(path):
    return float(subprocess.run(["soxi", "-D", path], check=True, stdout=subprocess.PIPE,
                                text=True).stdout.strip())


def loudness(path):
    """(integrated LUFS, true peak dBTP) as ffmpeg's loudnorm measures them."""
    err = run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af",
               "loudnorm=I=-16:TP=-1.5:print_format=json", "-f", "null", "-"], capture=True)
    data = json.loads(err[err.rindex("{"):err.rindex("}") + 1])
    return float(data["input_i"]), float(data["input_tp"])


def rms_db(path):
    """The RMS level in dBFS as sox's stats report it."""
    err = run(["sox", path, "-n", "stats"], capture=True)
    for line in err.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    return -100.0


def level_to(work, src, lufs, peak_ceiling=-1.5):
    """A linear gain to the target loudness, held back so the true peak stays under the ceiling.
    Linear, not dynamic, so a looping track keeps the same level across its seam."""
    measured, peak = loudness(src)
    if measured < -70:
        return src
    gain = min(lufs - measured, peak_ceiling - peak)
    return apply(work, src, ["vol", "%.2fdB" % gain])


def encode_ogg(src, dest, quality=3, channels=1):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", src, "-map_metadata", "-1",
         "-ac", str(channels), "-ar", str(RATE), "-c:a", "libvorbis", "-q:a", str(quality),
         "-fflags", "+bitexact", "-flags:a", "+bitexact", dest])
