#!/usr/bin/env bash
# Installs what the builds, the demo and the tests need on a Debian 12 machine: both
# MinGW-w64 cross compilers, the bitmap fonts that the menu's glyphs beyond ASCII are
# made from (and FreeType, through which the tests read them), 64-bit Wine with its GL
# and GStreamer packages, and, where this machine executes 32-bit x86 code
# (scripts/runs-i686), 32-bit Wine with its own. Safe to run again: it installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

packages=(
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 cmake ninja-build googletest g++ clang
  wine wine64 xvfb xauth xdotool x11-apps nsxiv
  libgl1 libglx-mesa0 libgl1-mesa-dri
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  ffmpeg netpbm python3 libclang-rt-14-dev
  xfonts-base fonts-misaki libfreetype-dev
)
i386=no
if "$here/runs-i686"; then
  i386=yes
  packages+=(
    wine32:i386 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
    gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
    gstreamer1.0-plugins-bad:i386 gstreamer1.0-libav:i386
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ "$i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
