#!/usr/bin/env bash
# Sets up what is missing, builds, makes the demo folder and starts the menu in it.
# On a display the menu runs until it is ended (Esc). With no display it runs on
# Xvfb, a screenshot of the menu is saved as a PNG whose path is printed, and the
# menu is ended.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build --target orbishall demo
cmake --build build --target norvo 2>/dev/null || true
cmake --build build --target demo

if [ -n "${DISPLAY:-}" ]; then
  cd build/demo
  exec "$root/scripts/wine-run" orbishall.exe
fi

shot=$root/build/menu-screenshot.png
inner=$(cat <<'INNER'
cd "$ROOT/build/demo"
"$ROOT/scripts/wine-run" orbishall.exe &
menu=$!
sleep 6
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$SHOT"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape   # a key must outlast one pass to be seen
for _ in $(seq 50); do kill -0 $menu 2>/dev/null || break; sleep 0.1; done
kill $menu 2>/dev/null || true
wineserver -k 2>/dev/null || true
INNER
)
ROOT=$root SHOT=$shot xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash -c "$inner"
echo "Screenshot of the menu: $shot"
