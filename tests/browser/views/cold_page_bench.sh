#!/usr/bin/env bash
# Benchmark, not a test. On 36 camera-sized photos (4000 x 3000, two pages of 18), JPEG
# files, or PNG files when the first argument is png:
# - nsxiv -t on the first 18, with an empty cache, until its screen stays still for 3 s
#   (10 s for PNG files, of which nsxiv may take longer than 3 s to show the first);
# - in the same run, the menu's own grid passes on the same 18 (grid_bench.exe), the
#   revisit and the next page decoded ahead, and the codec alone on them (the floor);
# - the running menu on the screen: from T to its last presentation before its own
#   presentation count stays unchanged for 3 s (present_probe.exe, no screen grab),
#   beside nsxiv -t and the codec alone;
# - the running menu on another cold page of them: the longest gap between two pumps
#   of its hook thread (pump_probe.exe), from just after T's own pause.
# Given another orbishall.exe (an earlier build), the running-menu figures are taken
# for that one too, in the same run.
# Needs nsxiv, xdotool and xwd (apt-get install nsxiv xdotool x11-apps).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/browser/views/cold_page_bench.sh [jpg|png] [OTHER_ORBISHALL_EXE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../../build-x64}")
ext=${1:-jpg}
case $ext in
  jpg) folder=$build/testwork/cold_page_bench; format=(-pix_fmt yuvj420p -q:v 2); still=3 ;;
  # About 25 MB each: noise leaves deflate little to find, as in a photo.
  png) folder=$build/testwork/cold_page_bench_png; format=(-pix_fmt rgb24); still=10 ;;
  *) echo "usage: $0 [jpg|png]" >&2; exit 2 ;;
esac
if [ "$(ls "$folder"/*."$ext" 2>/dev/null | wc -l)" -lt 36 ]; then
  mkdir -p "$folder"
  # Noisy photos, like a camera's.
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=4000x3000:rate=1,noise=alls=40:allf=t" -frames:v 36 \
    "${format[@]}" "$folder/photo%02d.$ext"
fi
body=$(cat <<'BODY'
set -euo pipefail
now() { date +%s.%N; }
# Seconds from $1 to the last change of the screen before it stays still for $STILL s.
settle() {
  local start=$1 last=$1 previous="" stillSince now shot
  stillSince=$(now)
  while true; do
    shot=$(xwd -root -silent | md5sum)
    now=$(date +%s.%N)
    if [ "$shot" != "$previous" ]; then previous=$shot; last=$now; stillSince=$now; fi
    if awk -v a="$now" -v b="$stillSince" -v s="$STILL" 'BEGIN { exit !(a - b >= s) }'; then break; fi
    sleep 0.05
  done
  awk -v a="$last" -v b="$start" 'BEGIN { printf "%.2f", a - b }'
}
cache=$(mktemp -d)
start=$(now)
XDG_CACHE_HOME=$cache nsxiv -t -g 960x540+0+0 "$FOLDER"/photo0*."$EXT" "$FOLDER"/photo1[0-8]."$EXT" &
peer=$!
peerTime=$(settle "$start")
kill $peer; wait $peer 2>/dev/null || true
rm -rf "$cache"

"$WINE_RUN" "$BUILD/bench/grid_bench.exe" "Z:${FOLDER//\//\\}" "$EXT" | tee "$SCRATCH/grid.txt" | grep -v '_MS '
menuTime=$(awk '/^COLD_MS/ { printf "%.2f", $2 / 1000 }' "$SCRATCH/grid.txt")
codecTime=$(awk '/^CODEC_MS/ { printf "%.2f", $2 / 1000 }' "$SCRATCH/grid.txt")

# The running menu: T shows the grid page of the folder's first entries, cold.
source "$BENCH_MENU"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "cold page, 18 .$EXT photos, in-process: menu ${menuTime} s, the codec alone ${codecTime} s (the platform's floor), ratio $(ratio "$menuTime" "$codecTime") (goal <= 0.1 for JPEG photos, decoded at reduced scale)"
echo "  beside nsxiv -t: ${peerTime} s, ratio $(ratio "$menuTime" "$peerTime"); the codec alone $(ratio "$codecTime" "$peerTime") of nsxiv -t"
cd "$FOLDER"
for exe in $MENUS; do
  echo "$exe"
  startMenu "$exe"
  sleep 2   # the list settles
  screenTime=$(presentedAfter "$STILL" t)
  endMenu
  echo "  cold page on the screen, from T to its last presentation: ${screenTime} s, $(ratio "$screenTime" "$peerTime") of nsxiv -t (goal <= 0.1 for JPEG photos), $(ratio "$screenTime" "$codecTime") of the codec alone"

  # A fresh menu, so the page is cold again. The probe starts once T's own pause (the
  # 180 ms that the view toggle sleeps by design) is over, and runs through the cold
  # page and the next page decoded ahead.
  startMenu "$exe"
  press t
  sleep 0.3
  echo "  $("$WINE_RUN" "$BUILD/bench/pump_probe.exe" 15)"
  endMenu
done
BODY
)
scratch=$(mktemp -d)
menus=("$build/bin/orbishall.exe")
if [ $# -ge 2 ]; then menus+=("$(realpath "$2")"); fi
FOLDER=$folder EXT=$ext STILL=$still BUILD=$build MENUS="${menus[*]}" SCRATCH=$scratch WINE_RUN=$(realpath "$here/../../../scripts/wine-run") \
  BENCH_MENU=$here/../../bench_menu.sh ORBIS_BUILD_DIR=$build \
  "$here/../../../scripts/with-screen" bash -c "$body"
rm -rf "$scratch"
