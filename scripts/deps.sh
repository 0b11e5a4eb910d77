#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking and playing need.
# Idempotent: when everything is already present it only runs dpkg-query and exits.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri mesa-utils
  nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libsimdjson-dev
  fonts-dejavu-core fonts-noto-core
  python3 sox imagemagick ffmpeg espeak-ng fonts-liberation2
)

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
