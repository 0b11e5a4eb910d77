#!/bin/sh
# Makes every sound, music track, video, sprite and photo of data/ from its recipe.
set -eu
here=$(dirname "$0")
bash "$here/../deps.sh" --assets
python3 "$here/make_sounds.py"
python3 "$here/make_music.py"
python3 "$here/make_videos.py"
python3 "$here/make_ui_sprites.py"
python3 "$here/make_wheel.py"
python3 "$here/make_icon.py"
python3 "$here/make_portraits.py"
python3 "$here/make_puzzle_sprites.py"
python3 "$here/make_photos.py"
du -shc "$here/../../data/sounds" "$here/../../data/music" "$here/../../data/video" "$here/../../data/sprites" \
    "$here/../../data/photo" "$here/../../data/video_preview" | tail -1
