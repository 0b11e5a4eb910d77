#!/usr/bin/env python3
"""Makes the videos in data/video/: the intro and the clips the chats send.

    scripts/assets/make_videos.py            every video
    scripts/assets/make_videos.py NAME ...   only these

Pictures come from ffmpeg's own sources (gradients, colours, noise) with drawn boxes and text;
the sound bed of each is a short sox recipe. H.264 (yuv420p, faststart) with AAC, small sizes:
the clips are seen in a phone's chat. Text uses the game's own font from data/fonts.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_lib as sl  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "data", "video")
FONT = "data/fonts/NotoSans-Bold.ttf"
FONT_REGULAR = "data/fonts/NotoSans-Regular.ttf"

w = None


def text(words, size, y, font=FONT, color="white", alpha="1", x="(w-text_w)/2", extra=""):
    return ("drawtext=fontfile=%s:text='%s':fontsize=%d:fontcolor=%s:x=%s:y=%s:alpha='%s'%s"
            % (font, words, size, color, x, y, alpha, extra))


def hud(label):
    """A camera's corner text and running clock."""
    return ",".join([
        text(label, 18, "14", FONT_REGULAR, "white@0.85", x="16"),
        text("%{pts\\:hms}", 18, "h-34", FONT_REGULAR, "white@0.85", x="16"),
        text("REC", 18, "14", FONT, "red", x="w-60", alpha="if(lt(mod(t\\,1)\\,0.6)\\,1\\,0)"),
    ])


# ---- sound beds -----------------------------------------------------------------------------------

def bed_intro(dur):
    pad = sl.synth(w, dur, [["sine", 110], ["sine", 164.81], ["sine", 220], ["triangle", 261.63]],
                   ["tremolo", 0.3, 15, "fade", "h", 1.5, dur, 2.0], gains=[0.35, 0.25, 0.2, 0.1])
    return sl.apply(w, pad, ["reverb", 50, 50, 80, "norm", -6])


def bed_wind(dur, band=(80, 900), buzz=None):
    air = sl.synth(w, dur, [["brownnoise"]], ["sinc", "%d-%d" % band, "tremolo", 0.2, 40,
                                              "fade", "h", 0.3, dur, 0.5])
    parts = [air]
    if buzz:
        parts.append(sl.synth(w, dur, [["sawtooth", buzz], ["sawtooth", buzz * 1.01]],
                              ["lowpass", 1200, "tremolo", 7, 20, "fade", "h", 0.3, dur, 0.5, "vol", 0.3]))
    return sl.mix(w, parts, ["norm", -12])


def bed_dread(dur):
    drone = sl.synth(w, dur, [["sine", 55], ["sine", 58.27], ["brownnoise"]],
                     ["sinc", "30-600", "fade", "h", 0.5, dur, 1.0], gains=[0.4, 0.4, 0.2])
    beats = []
    for i in range(int(dur / 0.9)):
        beats.append((0.3 + i * 0.9, sl.synth(w, 0.12, [["sine", "70-40"]], ["fade", "t", 0.005, 0.12, 0.1])))
        beats.append((0.48 + i * 0.9, sl.synth(w, 0.1, [["sine", "60-35"]], ["fade", "t", 0.005, 0.1, 0.08])))
    total = dur
    heart = sl.mix(w, [sl.place(w, f, at, total) for at, f in beats if at + 0.15 < dur])
    return sl.mix(w, [drone, heart], ["reverb", 40, "trim", 0, dur, "norm", -8])


def bed_room(dur):
    return sl.synth(w, dur, [["pinknoise"], ["sine", 50]], ["sinc", "60-2500", "fade", "h", 0.3, dur, 0.5,
                                                            "norm", -20], gains=[0.7, 0.3])


# ---- the videos -----------------------------------------------------------------------------------
# Each: size, seconds, frames a second, the lavfi source, the picture filters, the sound bed.

def tagline(code):
    """The intro's line under the title in one language, from the interface table."""
    with open(os.path.join(ROOT, "data", "localisation", "interface_%s.json" % code), encoding="utf-8") as f:
        words = json.load(f)["%intro_tagline%"]
    # The filter graph quotes the text in single quotes, where nothing can be escaped.
    if any(special in words for special in "'\\:%{}"):
        raise SystemExit("interface_%s.json: the intro tagline has a character drawtext cannot take" % code)
    return words


def intro(code):
    """The intro video; the game plays video_intro_CODE where there is one, else the English."""
    return {
        "size": (720, 1280), "dur": 6.0, "fps": 30, "bed": bed_intro,
        "source": "gradients=s={s}:d={d}:r={r}:c0=0x04060c:c1=0x1a2236:c2=0x0b0f1c:n=3:speed=0.004:seed=7",
        "filters": [
            "noise=alls=5:allf=t",
            text("TOLVANE", 104, "(h-text_h)/2-40", alpha="clip((t-0.8)/1.2\\,0\\,1)", extra=":shadowx=0:shadowy=4"
                 ":shadowcolor=black@0.6"),
            text(tagline(code), 34, "(h)/2+60", FONT_REGULAR, "0xc8d0e0",
                 alpha="clip((t-2.0)/1.0\\,0\\,1)"),
            "fade=t=in:st=0:d=0.6", "fade=t=out:st={fade_out}:d=1.2",
        ],
    }


INTRO_LANGUAGES = ("de", "es", "fr", "it", "pt", "ru")

VIDEOS = {
    "video_intro": intro("en"),
    **{"video_intro_" + code: intro(code) for code in INTRO_LANGUAGES},
    # Oliver's drone over the pier at night: a figure on the ramp.
    "video_surv_1": {
        "size": (640, 360), "dur": 5.0, "fps": 25, "bed": lambda d: bed_wind(d, (60, 1500), 190),
        "source": "gradients=s=800x450:d={d}:r={r}:c0=0x0a1220:c1=0x1c2a3a:c2=0x060a10:n=3:speed=0.002:seed=3",
        "filters": [
            "drawbox=x=0:y=300:w=800:h=150:color=0x05080c@0.9:t=fill",
            "drawbox=x=120:y=260:w=520:h=14:color=0x3a4656@0.9:t=fill",
            ("figure", "0x8a98a8", 10, 28, "300+t*22", "232"),
            "crop=640:360:'80+20*sin(t*0.8)':'40+8*sin(t*1.3)'",
            "noise=alls=14:allf=t", hud("DRONE  PIER 9"), "fade=t=in:st=0:d=0.3",
        ],
    },
    # A security camera, black and white: someone crosses the car park.
    "video_surv_2": {
        "size": (640, 360), "dur": 5.0, "fps": 25, "bed": lambda d: bed_wind(d, (100, 3000)),
        "source": "gradients=s={s}:d={d}:r={r}:c0=0x202020:c1=0x505050:n=2:speed=0.001:seed=5",
        "filters": [
            "drawbox=x=0:y=250:w=640:h=110:color=0x151515:t=fill",
            "drawbox=x=60:y=120:w=140:h=130:color=0x2e2e2e:t=fill",
            ("figure", "0x080808", 14, 46, "620-t*110", "205"),
            "hue=s=0", "noise=alls=18:allf=t", hud("CAM 02  LOT B"),
        ],
    },
    # The second victim's street, and a shape that waits under the light.
    "video_victim2_killer": {
        "size": (360, 640), "dur": 4.0, "fps": 25, "bed": bed_dread,
        "source": "gradients=s={s}:d={d}:r={r}:c0=0x1a0606:c1=0x050202:n=2:speed=0.003:seed=11",
        "filters": [
            "drawbox=x=150:y=0:w=60:h=640:color=0x2a0c0c@0.6:t=fill",
            "drawbox=x=165:y=330:w=22:h=80:color=0x000000:t=fill",
            "eq=brightness='0.03*sin(t*23)'", "noise=alls=20:allf=t", "fade=t=in:st=0:d=0.4",
            "fade=t=out:st=3.4:d=0.6",
        ],
    },
    # Filmed walking: a street at night, the camera shaking, footsteps behind.
    "killer_follow": {
        "size": (360, 640), "dur": 5.0, "fps": 25, "bed": lambda d: bed_wind(d, (60, 700)),
        "source": "gradients=s=420x720:d={d}:r={r}:c0=0x101418:c1=0x26303a:c2=0x07090b:n=3:speed=0.004:seed=13",
        "filters": [
            "drawbox=x=0:y=520:w=420:h=200:color=0x050607:t=fill",
            "drawbox=x=250:y=120:w=40:h=40:color=0xe8d8a0@0.5:t=fill",
            ("figure", "0x000000", 22, 64, "200-t*4", "440-t*6"),
            "crop=360:640:'30+12*sin(t*9)':'40+9*sin(t*13)'", "noise=alls=16:allf=t",
            "fade=t=in:st=0:d=0.3",
        ],
    },
    # Mrs Fisher's room, lit from the window, nobody in it.
    "video_missis_fisher_empty_room": {
        "size": (360, 640), "dur": 4.0, "fps": 25, "bed": bed_room,
        "source": "gradients=s={s}:d={d}:r={r}:c0=0x3a2c20:c1=0x17110c:n=2:speed=0.001:seed=17",
        "filters": [
            "drawbox=x=40:y=90:w=120:h=170:color=0xbfb39a@0.35:t=fill",
            "drawbox=x=0:y=470:w=360:h=170:color=0x120d09:t=fill",
            "drawbox=x=190:y=380:w=150:h=90:color=0x241a12:t=fill",
            "eq=brightness='0.02*sin(t*1.7)'", "noise=alls=8:allf=t",
        ],
    },
    # Jeremy's nightmare, full screen: colours that drift, a shape that comes closer.
    "video_jeremy_nightmere_1": {
        "size": (540, 960), "dur": 6.0, "fps": 25, "bed": bed_dread,
        "source": "gradients=s={s}:d={d}:r={r}:c0=0x301020:c1=0x102030:c2=0x402030:n=3:speed=0.02:seed=19",
        "filters": [
            ("figure", "0x000000", 90, 260, "225+10*sin(t*5)", "420-t*25"),
            "hue=h='t*40':s='1+0.5*sin(t*3)'", "eq=brightness='0.05*sin(t*17)'", "noise=alls=12:allf=t",
            "fade=t=in:st=0:d=0.8", "fade=t=out:st=5.2:d=0.8",
        ],
    },
}


def render(name):
    v = VIDEOS[name]
    width, height = v["size"]
    dur, fps = v["dur"], v["fps"]
    fields = {"s": "%dx%d" % (width, height), "d": dur, "r": fps, "fade_out": dur - 1.2}
    source = v["source"].format(**fields)
    chain = picture_graph(v["filters"], fields)
    bed = sl.apply(w, v["bed"](dur), ["trim", 0, dur, "pad", 0, dur, "trim", 0, dur])
    os.makedirs(OUT, exist_ok=True)
    run_ffmpeg(source, bed, chain, dur, fps, os.path.join(OUT, name + ".mp4"))


def picture_graph(filters, fields):
    """The filter graph from the source [0:v] to [v]. A ("figure", colour, w, h, x, y) entry lays a
    moving box over the picture (drawbox cannot move; overlay reads t every frame)."""
    graph, chain, label = [], [], "0:v"
    for n, f in enumerate(filters):
        if isinstance(f, tuple):
            _, color, fw, fh, x, y = f
            graph.append("[%s]%s[b%d]" % (label, ",".join(chain) or "null", n))
            graph.append("color=c=%s:s=%dx%d:r=%d:d=%s[f%d]" % (color, fw, fh, fields["r"], fields["d"], n))
            chain, label = ["[b%d][f%d]overlay=x='%s':y='%s':shortest=1" % (n, n, x, y)], None
            continue
        chain.append(f.format(**fields) if "{" in f and "%{" not in f else f)
    chain.append("format=yuv420p")
    head = "[%s]" % label if label else ""
    graph.append(head + ",".join(chain) + "[v]")
    return ";".join(graph)


def run_ffmpeg(source, bed, chain, dur, fps, dest):
    # Run from the tree's root so the font paths in the filters stay free of ':' and quotes.
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source,
                    "-i", bed, "-filter_complex", chain, "-map", "[v]", "-map", "1:a",
                    "-t", str(dur), "-c:v", "libx264", "-preset", "slow", "-crf", "30", "-profile:v", "main",
                    "-pix_fmt", "yuv420p", "-g", str(fps * 2), "-c:a", "aac", "-b:a", "64k", "-ac", "1",
                    "-ar", str(sl.RATE), "-movflags", "+faststart", "-map_metadata", "-1",
                    "-fflags", "+bitexact", "-flags", "+bitexact", dest], check=True, cwd=ROOT)


def main(names):
    global w
    sl.need_tools("sox", "soxi", "ffmpeg")
    unknown = [n for n in names if n not in VIDEOS]
    if unknown:
        raise SystemExit("unknown videos: " + ", ".join(unknown))
    w = sl.Work()
    try:
        for name in names or sorted(VIDEOS):
            render(name)
            print("data/video/%s.mp4" % name)
    finally:
        w.close()


if __name__ == "__main__":
    main(sys.argv[1:])
