#!/usr/bin/env bash
# Benchmark, not a test. On 18 clips of 720p H.264, 10 s each (made here by ffmpeg into
# a temporary folder, removed at the end), in the same run:
# - ffmpegthumbnailer -s 140 -t 10% on the 18, two at a time (as the menu reads two
#   clips at a time), from the first start to the last thumbnail written;
# - the running menu on the screen: the list's selection on the first clip, then T, to
#   the last presentation of the page of the 18 clips' frames before the menu's own
#   presentation count stays unchanged for 3 s (present_probe.exe, no screen grab).
# Given another orbishall.exe (an earlier build), the menu's figure is taken for that
# one too.
# Needs ffmpegthumbnailer and xdotool (apt-get install ffmpegthumbnailer xdotool).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/browser/views/cold_clip_page_bench.sh [OTHER_ORBISHALL_EXE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../../build-x64}")
folder=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$folder" "$scratch"' EXIT
for i in $(seq -w 1 18); do
  # Each its own colours, so that no two files are alike.
  ffmpeg -nostdin -loglevel error -y -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=10,hue=h=$((10#$i * 20))" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p "$folder/clip$i.mp4"
done
body=$(cat <<'BODY'
set -euo pipefail
now() { date +%s.%N; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
thumbs=$SCRATCH/thumbs
mkdir -p "$thumbs"
start=$(now)
printf '%s\n' "$FOLDER"/clip*.mp4 |
  xargs -P 2 -n 1 sh -c 'ffmpegthumbnailer -i "$1" -o "$0/$(basename "$1").png" -s 140 -t 10%' "$thumbs"
peerTime=$(awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.2f", a - b }')
made=$(ls "$thumbs"/*.png 2>/dev/null | wc -l)
[ "$made" -eq 18 ] || { echo "ffmpegthumbnailer made $made thumbnails of 18" >&2; exit 1; }
echo "ffmpegthumbnailer -s 140 -t 10%, 18 clips, two at a time: ${peerTime} s"

source "$BENCH_MENU"
cd "$FOLDER"
for exe in $MENUS; do
  echo "$exe"
  startMenu "$exe"
  # "." and ".." come first: two lines down, the first clip, whose page T then shows,
  # all 18 clips.
  press Down
  press Down
  sleep 2   # the list settles
  screenTime=$(presentedAfter 3 t)
  endMenu
  echo "  cold page of 18 clips on the screen, from T to its last presentation: ${screenTime} s, $(ratio "$screenTime" "$peerTime") of ffmpegthumbnailer (goal <= 1.2)"
done
BODY
)
menus=("$build/bin/orbishall.exe")
if [ $# -ge 1 ]; then menus+=("$(realpath "$1")"); fi
FOLDER=$folder BUILD=$build MENUS="${menus[*]}" SCRATCH=$scratch WINE_RUN=$(realpath "$here/../../../scripts/wine-run") \
  BENCH_MENU=$here/../../bench_menu.sh ORBIS_BUILD_DIR=$build \
  "$here/../../../scripts/with-screen" bash -c "$body"
