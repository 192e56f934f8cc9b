#!/usr/bin/env bash
# Sets up what is missing, builds, makes the demo folder and starts the menu in it,
# as the i686 programs where this machine executes 32-bit x86 code (the shipped
# target), else as the x86_64 programs. On a display the menu runs until it is ended
# (Esc). With no display it runs on Xvfb: once its window is up and drawn, a
# screenshot is saved as a PNG whose path is printed, and the menu is ended. A menu
# that shows nothing fails the command.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
source scripts/demo-build

if [ -n "${DISPLAY:-}" ]; then
  cd "$ORBIS_BUILD_DIR/demo"
  exec "$root/scripts/wine-run" orbishall.exe
fi

shot=$ORBIS_BUILD_DIR/menu-screenshot.png
rm -f "$shot"
inner=$(cat <<'INNER'
set -u
cd "$ORBIS_BUILD_DIR/demo"
"$ROOT/scripts/wine-run" orbishall.exe &
menu=$!
status=1 reason="its window did not appear, or the screen stayed one colour, for 60 s"
# The menu's window ("GAME"), then a drawn screen: polled, up to 60 s in all.
while [ $SECONDS -lt 60 ]; do
  if ! kill -0 $menu 2>/dev/null; then
    wait $menu; reason="it ended (status $?) before it showed anything"; break
  fi
  if xdotool search --name '^GAME$' >/dev/null 2>&1; then
    xwd -root -silent | xwdtopnm 2>/dev/null > "$SHOT.ppm"
    if [ "$(ppmhist -noheader "$SHOT.ppm" | wc -l)" -gt 1 ]; then
      pnmtopng "$SHOT.ppm" > "$SHOT"; status=0; break
    fi
  fi
  sleep 0.1
done
rm -f "$SHOT.ppm"
[ $status -eq 0 ] || echo "The menu did not show: $reason." >&2
if kill -0 $menu 2>/dev/null; then
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape   # a key must outlast one pass to be seen
  for _ in $(seq 50); do kill -0 $menu 2>/dev/null || break; sleep 0.1; done
  kill $menu 2>/dev/null || true
fi
exit $status
INNER
)
ROOT=$root SHOT=$shot scripts/with-screen bash -c "$inner"
echo "Screenshot of the menu: $shot"
