#!/usr/bin/env bash
# The shipped desktop entry is valid; registering a game at an awkward path installs a valid entry whose
# Exec quotes the path as the Desktop Entry rules ask, the icons and the kestel: handler, and a second
# run changes nothing.
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
desktop-file-validate "$root/data/desktop/tolvane.desktop"

game_dir="$work/games/a b\"c\$d"
mkdir -p "$game_dir"
printf '#!/bin/sh\n' >"$game_dir/tolvane"
chmod +x "$game_dir/tolvane"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"

out="$(bash "$root/scripts/register_desktop" "$game_dir/tolvane")"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { printf 'printed more than one line:\n%s\n' "$out" >&2; exit 1; }
entry="$XDG_DATA_HOME/applications/tolvane.desktop"
desktop-file-validate "$entry"
want='Exec="'"$work"'/games/a b\\"c\\$d/tolvane" %u'
got="$(grep '^Exec=' "$entry")"
[ "$got" = "$want" ] || { printf 'Exec is\n%s\nnot\n%s\n' "$got" "$want" >&2; exit 1; }
for size in 48 128 256; do
  cmp "$root/data/icons/tolvane_$size.png" "$XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/tolvane.png"
done
[ "$(xdg-mime query default x-scheme-handler/kestel)" = tolvane.desktop ] || { echo "no kestel: handler" >&2; exit 1; }
grep -q 'x-scheme-handler/kestel=tolvane.desktop' "$XDG_DATA_HOME/applications/mimeinfo.cache"

# A plain path stays bare, as the generic opener reads no quotes.
plain="$work/games/plain"
mkdir -p "$plain"
cp "$game_dir/tolvane" "$plain/tolvane"
bash "$root/scripts/register_desktop" "$plain/tolvane" >/dev/null
got="$(grep '^Exec=' "$entry")"
[ "$got" = "Exec=$plain/tolvane %u" ] || { printf 'Exec is\n%s\n' "$got" >&2; exit 1; }
desktop-file-validate "$entry"

before="$(cd "$work" && find . -type f -print0 | sort -z | xargs -0 sha256sum)"
bash "$root/scripts/register_desktop" "$plain/tolvane" >/dev/null
after="$(cd "$work" && find . -type f -print0 | sort -z | xargs -0 sha256sum)"
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; echo "a second run changed files" >&2; exit 1; }
