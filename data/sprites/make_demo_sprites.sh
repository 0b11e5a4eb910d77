#!/usr/bin/env bash
# Rebuilds the demo scene's sprites with ImageMagick. Run from anywhere; writes next to this script.
set -euo pipefail
cd "$(dirname "$0")"

# Four 64 × 64 dots side by side: red, green, blue, yellow, with a light rim.
frames=()
for colour in "#e0443e" "#3fb950" "#3f7fe0" "#e8c33a"; do
    file=$(mktemp --suffix=.png)
    convert -size 64x64 xc:none -fill "$colour" -stroke "#ffffffc0" -strokewidth 4 \
        -draw "circle 32,32 32,5" "$file"
    frames+=("$file")
done
convert "${frames[@]}" +append -depth 8 -strip s_demo_dot.png
rm -f "${frames[@]}"

# A tileable RGB noise texture for the grain shaders, sampled with repeat wrapping.
convert -size 128x128 xc:gray50 -seed 11 +noise Random \
    -depth 8 -strip PNG24:s_noise_rgb.png
