#!/usr/bin/env bash
# Makes the interface tutorial's ring, data/sprites/s_tutorial_target.png and its .json, from an SVG
# written here and rasterised by rsvg-convert. The same recipe gives the same bytes.
#
# The ring is red with a soft glow on its outside, 120 px across in the view: wide enough to stand
# around a tab icon or a header button while it pulses up to 1.4 times; its origin is its centre.
set -euo pipefail
out="$(cd "$(dirname "$0")/../../data/sprites" && pwd)"
size=120
svg=$(mktemp --suffix=.svg)
trap 'rm -f "$svg"' EXIT
cat >"$svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$size" height="$size" viewBox="0 0 $size $size">
  <defs>
    <filter id="glow" x="-20%" y="-20%" width="140%" height="140%">
      <feGaussianBlur stdDeviation="3"/>
    </filter>
  </defs>
  <circle cx="60" cy="60" r="48" fill="none" stroke="#e0443e" stroke-opacity="0.45" stroke-width="8"
          filter="url(#glow)"/>
  <circle cx="60" cy="60" r="48" fill="none" stroke="#e0443e" stroke-width="5"/>
</svg>
SVG
rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$out/s_tutorial_target.png"
printf '{"image": "s_tutorial_target.png", "frames": 1, "origin": [%d, %d], "group": "Default"}\n' \
    $((size / 2)) $((size / 2)) >"$out/s_tutorial_target.json"
