#!/usr/bin/env bash
# The contact sheet lays shots out in frame order whatever their padding, ignores other files, makes
# the same file from the same shots and refuses a folder without shots.
set -euo pipefail
sheet="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots" "$work/empty"
for frame in 2000 10000 004000 0; do
  montage -size 36x64 xc:'#336699' -geometry +0+0 "$work/shots/frame_$frame.png"
done
touch "$work/shots/notes.png" "$work/shots/frame_12.jpg"

order="$(bash "$sheet" "$work/shots" "$work/a.png" | grep '^frame ')"
expected="frame 0: frame_0.png
frame 2000: frame_2000.png
frame 4000: frame_004000.png
frame 10000: frame_10000.png"
if [ "$order" != "$expected" ]; then
  printf 'laid out as\n%s\nnot\n%s\n' "$order" "$expected" >&2
  exit 1
fi
[ "$(head -c 8 "$work/a.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "no PNG made" >&2; exit 1; }
sleep 1
bash "$sheet" "$work/shots" "$work/b.png" >/dev/null
cmp "$work/a.png" "$work/b.png" || { echo "the same shots made different sheets" >&2; exit 1; }
if bash "$sheet" "$work/empty" "$work/c.png" 2>/dev/null; then
  echo "a folder without shots made a sheet" >&2
  exit 1
fi
[ ! -e "$work/c.png" ]
