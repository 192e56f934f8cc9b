#!/usr/bin/env bash
# Installs what the builds, the demo and the tests need on a Debian 12 machine: both
# MinGW-w64 cross compilers, the bitmap fonts that the menu's glyphs beyond ASCII are
# made from (and FreeType, through which the tests read them), 64-bit Wine with its GL
# and GStreamer packages, and, where this machine executes 32-bit x86 code
# (scripts/runs-i686), 32-bit Wine with its own; nasm and dpkg-dev, with which the build
# fetches and cross-builds Debian's libjpeg-turbo source (so a deb-src line for bookworm
# is added when none is there), and its djpeg, the tests' reference for the photo cells.
# Safe to run again: it installs only what is missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

packages=(
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 cmake ninja-build googletest g++ clang
  wine wine64 xvfb xauth xdotool x11-apps nsxiv ffmpegthumbnailer
  libgl1 libglx-mesa0 libgl1-mesa-dri
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  ffmpeg netpbm python3 libclang-rt-14-dev
  xfonts-base fonts-misaki libfreetype-dev
  nasm dpkg-dev libjpeg-turbo-progs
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

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# The source packages of bookworm main, for `apt-get source libjpeg-turbo`, from the
# mirror that the machine's own bookworm lines name.
sources=/etc/apt/sources.list.d/debian-bookworm-src.sources
update=no
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
  [ -n "$mirror" ] || { echo "no bookworm line in the apt sources to take the mirror from" >&2; exit 1; }
  printf '%s\n' 'Types: deb-src' "URIs: $mirror" 'Suites: bookworm' 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | "${sudo_cmd[@]}" tee "$sources" >/dev/null
  update=yes
fi
# A source line whose index was never read gives apt-get source nothing.
[ -n "$(apt-cache showsrc libjpeg-turbo 2>/dev/null)" ] || update=yes
if [ "${#missing[@]}" -eq 0 ]; then
  [ "$update" = no ] || "${sudo_cmd[@]}" apt-get update -q
  exit 0
fi
if [ "$i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
