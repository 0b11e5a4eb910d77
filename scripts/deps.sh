#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking and playing need. With --assets it
# installs instead the tools that make the media of data/ and tests/fixtures/ (scripts/assets/), which
# nothing else runs.
# Idempotent: when everything is already present it only runs dpkg-query and exits.
set -euo pipefail

# The tests decode media through the engine's FFmpeg libraries (the -dev packages), start openssl for
# an HTTPS server, run python3 for the plot check and query the analytics database with sqlite3. The
# local cloud server keeps its sign-in tokens as SHA-256 digests (libcrypto of libssl-dev);
# scripts/play registers the game with the desktop (xdg-utils) and a test validates its entry; the
# desktop's notification service is reached through GDBus, tested on a private dbus-daemon.
# The window copies a changed part of its picture through GLX (its header from libglx-dev).
packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libglx-dev libgl1-mesa-dri mesa-utils
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libsimdjson-dev libcsv-dev libsqlite3-dev sqlite3 libssl-dev
  python3 openssl
  desktop-file-utils xdg-utils
  libglib2.0-dev dbus-daemon dbus-bin
)
# The asset scripts' tools (sprites are SVG rasterised by rsvg-convert and squeezed by optipng), and the
# font families whose files data/fonts/ carries.
asset_packages=(
  python3 sox imagemagick ffmpeg espeak-ng librsvg2-bin optipng fonts-liberation2
  fonts-dejavu-core fonts-noto-core fonts-noto-extra
)

case "${1:-}" in
  "") ;;
  --assets) packages=("${asset_packages[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [--assets]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
