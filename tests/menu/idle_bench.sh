#!/usr/bin/env bash
# Benchmark, not a test: what an idle menu costs. The menu runs on a folder of 18
# camera-sized photos (4000 x 3000 JPEG, made by make-photos.sh) with the mouse still;
# over 10 s each on the list, the grid and the single image (a photo whole, at fit),
# each once the menu has settled (no frame presented for a second), it prints the CPU
# time of the Wine process (utime + stime of /proc/PID/stat, all threads) as a share of
# one core, and the X server's and the prefix's Wine server's beside it (each message
# call of the menu is a request to the latter), and the single image's share against
# the list's. Given another orbishall.exe (an earlier build), runs that one too, in the
# same run, for a before-and-after.
# Needs xdotool and ffmpeg (apt-get install xdotool ffmpeg).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/menu/idle_bench.sh [OTHER_ORBISHALL_EXE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../build-x64}")
folder=$build/testwork/idle_bench_photos
if [ ! -f "$folder/photo18.jpg" ]; then "$here/../browser/views/make-photos.sh" "$folder"; fi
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
# Share of one core that $1 (and the two servers) took over 10 s, printed after label $2;
# the menu's ticks are left in $ticksTaken.
measure() {
  local menuBefore xBefore wBefore menuAfter xAfter wAfter
  menuBefore=$(cpu "$1"); xBefore=$(cpu "$xserver"); wBefore=$(cpu "$wineServer")
  sleep 10
  menuAfter=$(cpu "$1"); xAfter=$(cpu "$xserver"); wAfter=$(cpu "$wineServer")
  ticksTaken=$((menuAfter - menuBefore))
  awk -v m=$ticksTaken -v x=$((xAfter - xBefore)) -v w=$((wAfter - wBefore)) -v t="$ticks" \
    -v label="$2" 'BEGIN { printf "  %-13s menu %5.1f%% of a core (goal <= 5%%), X server %5.1f%%, Wine server %5.1f%%\n",
                           label, 100 * m / t / 10, 100 * x / t / 10, 100 * w / t / 10 }'
}
source "$BENCH_MENU"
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
  listTicks=$ticksTaken
  press t
  settled   # the page of photos decoded and drawn
  measure $menu "grid"
  # The third cell (after . and ..) holds a picture: a right-click on it shows it alone.
  # The button is held over a few passes: a press and release within one pump is no click.
  xdotool mousemove 720 198 mousedown 3 sleep 0.2 mouseup 3
  settled
  measure $menu "single image"
  awk -v s=$ticksTaken -v l=$listTicks 'BEGIN { if (l > 0) printf "  single image at fit / list: %.2f (goal <= 1.2)\n", s / l;
                                                else print "  the list took no measurable time: no ratio" }'
  endMenu
done
BODY
)
FOLDER=$folder BUILD=$build MENUS="${menus[*]}" WINE_RUN=$(realpath "$here/../../scripts/wine-run") \
  BENCH_MENU=$here/../bench_menu.sh ORBIS_BUILD_DIR=$build "$here/../../scripts/with-screen" bash -c "$body"
