#!/usr/bin/env bash
# Lays the screenshots of a headless run out on one contact sheet, each labelled with its frame number,
# so that a whole playthrough can be looked over at once.
#
#   scripts/contact_sheet.sh SHOTS_DIR [OUT.png]
#
# SHOTS_DIR holds the run's screenshots named "frame_N.png", N the frame (zero-padded or not). They are
# laid out in frame order, eight to a row, each scaled to 180 x 320 as it is read; OUT is
# build/playthrough.png unless given. Each shot placed is printed as "frame N: FILE". The sheet carries
# no time stamps, so the same shots make the same file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
shots="${1:?usage: scripts/contact_sheet.sh SHOTS_DIR [OUT.png]}"
out="${2:-$root/build/playthrough.png}"
font="$root/data/fonts/DejaVuSans.ttf"

mapfile -t files < <(find "$shots" -maxdepth 1 -name 'frame_*.png' -printf '%f\n' |
  sed -nE 's/^frame_0*([0-9]+)\.png$/\1 &/p' | sort -n -k1,1)
if [ "${#files[@]}" -eq 0 ]; then
  echo "contact_sheet: no frame_N.png screenshots in $shots" >&2
  exit 1
fi

args=()
for entry in "${files[@]}"; do
  frame="${entry%% *}"
  file="${entry#* }"
  echo "frame $frame: $file"
  args+=(-label "frame $frame" "$shots/$file[180x320]")
done
mkdir -p "$(dirname "$out")"
montage -font "$font" -pointsize 14 -fill '#e8e8e8' -background '#202124' "${args[@]}" \
  -tile 8x -geometry 180x320+6+6 -depth 8 +set date:create +set date:modify \
  -define png:exclude-chunks=date,time "$out"
echo "contact sheet: $out (${#files[@]} screenshots)"
