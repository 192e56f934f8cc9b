#!/usr/bin/env bash
# Benchmark, not a test: how long keys typed into another program wait for the menu.
# A plain window in front of the running menu (key_delay_probe.exe) notes for each
# key typed into it GetTickCount() - GetMessageTime(), the time the system held the
# key, which includes the wait for the menu's low-level hooks; xdotool types Q at 30
# to 80 ms intervals. Three phases: the menu idle on its list; the menu filling a cold
# grid page of 18 camera-sized photos (from T); the menu paging with ] and [, five
# times, pausing after each. Prints the 95th percentile and the worst of each phase.
# Given another orbishall.exe (an earlier build), runs that one too, in the same run,
# and prints its figures beside these. Everything runs on two processors, as the
# smallest machines here have: with a decode worker on each of many, the cold page
# would be over before a key went in.
# Needs xdotool and ffmpeg (apt-get install xdotool ffmpeg).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/menu/key_delay_bench.sh [OTHER_ORBISHALL_EXE]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../build-x64}")
folder=$build/testwork/key_delay_bench
if [ "$(ls "$folder"/*.jpg 2>/dev/null | wc -l)" -lt 18 ]; then "$here/../browser/views/make-photos.sh" "$folder"; fi
menus=("$build/bin/orbishall.exe")
if [ $# -ge 1 ]; then menus+=("$(realpath "$1")"); fi

body=$(cat <<'BODY'
set -euo pipefail
source "$BENCH_MENU"
typist() { while true; do xdotool key q; sleep "0.0$((30 + RANDOM % 50))"; done; }
pages() { for key in bracketright bracketleft bracketright bracketleft bracketright; do press $key; sleep 0.8; done; }
# The probe in front for $1 s with Q typed into it while the rest of the arguments
# run; appends "phase keys p95 worst" to the results of this menu.
probe() {
  local seconds=$1 phase=$2 probe typing
  shift 2
  "$WINE_RUN" "$BUILD/bench/key_delay_probe.exe" "$seconds" >"$SCRATCH/probe.txt" &
  probe=$!
  xdotool search --sync --name "key delay probe" >/dev/null
  typist &
  typing=$!
  "$@"
  local status=0
  wait $probe || status=$?
  kill $typing; wait $typing 2>/dev/null || true
  if [ $status -ne 0 ] || ! grep -q '^KEYS' "$SCRATCH/probe.txt"; then
    echo "the probe took no key in the phase $phase: nothing measured" >&2
    exit 1
  fi
  # The probe's lines end in CR LF.
  echo "$phase $(tr -d '\r' <"$SCRATCH/probe.txt" | awk '/^KEYS/ { print $2, $4, $6 }')" >>"$SCRATCH/results.$run"
}
cd "$FOLDER"
run=0
for exe in $MENUS; do
  run=$((run + 1))
  : >"$SCRATCH/results.$run"
  startMenu "$exe"
  sleep 2   # the list settles
  probe 6 idle true
  probe 9 cold-page press t
  probe 7 page-pauses pages
  endMenu
done
echo "key delay into a window in front of the menu, ms (goal: p95 <= 5 and worst <= 15 in every phase)"
printf "  %-12s %-28s %s\n" phase "this build: p95, worst (keys)" "build before: p95, worst (keys)"
set -- $MENUS
while read -r phase keys p95 worst; do
  before=""
  if [ -f "$SCRATCH/results.2" ]; then
    before=$(awk -v p="$phase" '$1 == p { printf "%5d %5d  (%d)", $3, $4, $2 }' "$SCRATCH/results.2")
  fi
  printf "  %-12s %5d %5d  (%-3d)%12s %s\n" "$phase" "$p95" "$worst" "$keys" "" "$before"
done <"$SCRATCH/results.1"
BODY
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
FOLDER=$folder BUILD=$build MENUS="${menus[*]}" SCRATCH=$scratch WINE_RUN=$(realpath "$here/../../scripts/wine-run") \
  BENCH_MENU=$here/../bench_menu.sh ORBIS_BUILD_DIR=$build taskset -c 0,1 "$here/../../scripts/with-screen" bash -c "$body"
