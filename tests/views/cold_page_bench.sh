#!/usr/bin/env bash
# Benchmark, not a test: the 18-photo grid page of grid_bench.sh end to end on the
# screen, beside nsxiv -t on the same files in the same run. A page counts as done at
# the last change of the screen before it stays still for 3 s. Also the revisit (T to
# the list and T back), the next page (]) and the longest gap between two pumps of
# the menu during the cold page. Needs nsxiv (apt-get install nsxiv).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/views/cold_page_bench.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../build-x64}")
folder=$build/testwork/cold_page_bench
if [ "$(ls "$folder"/*.jpg 2>/dev/null | wc -l)" -lt 36 ]; then
  mkdir -p "$folder"
  # Noisy photos, like a camera's: 36, two pages of 18.
  ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=4000x3000:rate=1,noise=alls=40:allf=t" -frames:v 36 \
    -pix_fmt yuvj420p -q:v 2 "$folder/photo%02d.jpg"
fi
body=$(cat <<'BODY'
set -euo pipefail
now() { date +%s.%N; }
# Seconds from $1 to the last change of the screen before it stays still for 3 s.
settle() {
  local start=$1 last=$1 previous="" stillSince now shot
  stillSince=$(now)
  while true; do
    shot=$(xwd -root -silent | md5sum)
    now=$(date +%s.%N)
    if [ "$shot" != "$previous" ]; then previous=$shot; last=$now; stillSince=$now; fi
    if awk -v a="$now" -v b="$stillSince" 'BEGIN { exit !(a - b >= 3) }'; then break; fi
    sleep 0.05
  done
  awk -v a="$last" -v b="$start" 'BEGIN { printf "%.2f", a - b }'
}
cache=$(mktemp -d)
start=$(now)
XDG_CACHE_HOME=$cache nsxiv -t -g 960x540+0+0 "$FOLDER"/photo0*.jpg "$FOLDER"/photo1[0-8].jpg &
peer=$!
peerTime=$(settle "$start")
kill $peer; wait $peer 2>/dev/null || true
rm -rf "$cache"

cd "$FOLDER"
"$WINE_RUN" "$BUILD/bin/orbishall.exe" &
menu=$!
"$WINE_RUN" "$BUILD/bench/pump_probe.exe" 1 >/dev/null   # waits for the window
xdotool mousemove 1915 5
settle "$(now)" >/dev/null
# The list starts with . and ..: a right-click on the third line (canvas row 490 at
# zoom 2) selects photo01, so that T shows the page photo01 to photo18.
xdotool mousemove 40 96 click 3
sleep 0.5
xdotool mousemove 1915 5
settle "$(now)" >/dev/null
"$WINE_RUN" "$BUILD/bench/pump_probe.exe" 25 > "$SCRATCH/probe.txt" &
probe=$!
sleep 1
start=$(now)
xdotool key t
menuTime=$(settle "$start")
wait $probe
xdotool key t
settle "$(now)" >/dev/null
start=$(now)
xdotool key t
revisit=$(settle "$start")
start=$(now)
xdotool key bracketright
nextPage=$(settle "$start")
xdotool key Escape
wait $menu || true
echo "cold page, 18 cells of 4000 x 3000 photos: menu ${menuTime} s, nsxiv -t ${peerTime} s, ratio $(awk -v a="$menuTime" -v b="$peerTime" 'BEGIN { printf "%.2f", a / b }') (goal <= 0.6)"
cat "$SCRATCH/probe.txt"
echo "revisit (T to the list, T back): ${revisit} s; next page (]): ${nextPage} s (goal <= 0.1; each includes the 3 s stillness window's resolution of ~0.1 s)"
BODY
)
scratch=$(mktemp -d)
FOLDER=$folder BUILD=$build SCRATCH=$scratch WINE_RUN=$(realpath "$here/../../scripts/wine-run") ORBIS_BUILD_DIR=$build \
  "$here/../../scripts/with-screen" bash -c "$body"
rm -rf "$scratch"
