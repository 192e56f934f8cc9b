#!/usr/bin/env bash
# Benchmark, not a test: what an idle menu costs. The menu runs on a folder of six
# photos with the mouse still; over 10 s each on the list, the grid and the single
# image, each once the menu has settled (no frame presented for a second), it prints
# the CPU time of the Wine process (utime + stime of /proc/PID/stat, all threads) as a
# share of one core, and the X server's and the prefix's Wine server's beside it (each
# message call of the menu is a request to the latter). Given another orbishall.exe (an
# earlier build), runs that one too, in the same run, for a before-and-after.
# Needs xdotool and ffmpeg (apt-get install xdotool ffmpeg).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/menu/idle_bench.sh [OTHER_ORBISHALL_EXE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../build-x64}")
folder=$build/testwork/idle_bench
if [ "$(ls "$folder"/*.jpg 2>/dev/null | wc -l)" -lt 6 ]; then
  mkdir -p "$folder"
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=1600x1200:rate=1" -frames:v 6 -q:v 3 "$folder/photo%d.jpg"
fi
menus=("$build/bin/orbishall.exe")
if [ $# -ge 1 ]; then menus+=("$(realpath "$1")"); fi

body=$(cat <<'BODY'
set -euo pipefail
ticks=$(getconf CLK_TCK)
xserver=$(pgrep -P "$PPID" Xvfb)
for p in $(pgrep wineserver); do
  if tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then wineServer=$p; fi
done
# utime + stime of a process, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Share of one core that $1 (and the two servers) took over 10 s, printed after label $2.
measure() {
  local menuBefore xBefore wBefore menuAfter xAfter wAfter
  menuBefore=$(cpu "$1"); xBefore=$(cpu "$xserver"); wBefore=$(cpu "$wineServer")
  sleep 10
  menuAfter=$(cpu "$1"); xAfter=$(cpu "$xserver"); wAfter=$(cpu "$wineServer")
  awk -v m=$((menuAfter - menuBefore)) -v x=$((xAfter - xBefore)) -v w=$((wAfter - wBefore)) -v t="$ticks" \
    -v label="$2" 'BEGIN { printf "  %-13s menu %5.1f%% of a core (goal <= 5%%), X server %5.1f%%, Wine server %5.1f%%\n",
                           label, 100 * m / t / 10, 100 * x / t / 10, 100 * w / t / 10 }'
}
press() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; }
# Until the menu has presented no frame for a second; a menu that never settles ends the
# run without a figure.
settled() { "$WINE_RUN" "$BUILD/bench/frames_still.exe" 1000 60; }
cd "$FOLDER"
for exe in $MENUS; do
  echo "$exe"
  "$WINE_RUN" "$exe" &
  menu=$!
  xdotool mousemove 1915 5
  settled   # the window, and the list drawn
  measure $menu "list"
  press t
  settled   # the six pictures decoded and drawn
  measure $menu "grid"
  # The third cell (after . and ..) holds a picture: a right-click on it shows it alone.
  # The button is held over a few passes: a press and release within one pump is no click.
  xdotool mousemove 720 198 mousedown 3 sleep 0.2 mouseup 3
  settled
  measure $menu "single image"
  press Escape
  for _ in $(seq 100); do kill -0 $menu 2>/dev/null || break; sleep 0.1; done
  if kill -0 $menu 2>/dev/null; then
    echo "the menu did not end within 10 s of Escape: stopped"
    kill $menu
  fi
  wait $menu || true
done
BODY
)
FOLDER=$folder BUILD=$build MENUS="${menus[*]}" WINE_RUN=$(realpath "$here/../../scripts/wine-run") \
  ORBIS_BUILD_DIR=$build "$here/../../scripts/with-screen" bash -c "$body"
