#!/usr/bin/env bash
# Makes the README's pictures of the menu from the demo folder: the list, the grid and
# the single image, each at canvas resolution (half the 1920x1080 screen) in 256
# colours, in docs/. The folder is shown as D:\Photos, a drive of the build's Wine
# prefix mapped for the run, so that the status line shows a path a user might have
# rather than the build tree's. Sets up and builds like the run command; run it again
# after a change to the drawing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
source scripts/demo-build

inner=$(cat <<'INNER'
set -euo pipefail
source "$ROOT/scripts/wine-env"
"$ROOT/scripts/wine-run" cmd /c exit 0 >/dev/null   # makes the prefix once
# D: holds the demo folder as Photos, for this run only.
drive=$WINEPREFIX/dosdevices/d:
if [ -e "$drive" ] || [ -L "$drive" ]; then
  echo "the prefix $WINEPREFIX has a drive D: already; not touching it" >&2
  exit 1
fi
root=$ORBIS_BUILD_DIR/readme-drive
rm -rf "$root"
mkdir -p "$root"
ln -s "$ORBIS_BUILD_DIR/demo" "$root/Photos"
ln -s "$root" "$drive"
"$ROOT/scripts/wine-run" start /d 'D:\Photos' /wait 'D:\Photos\orbishall.exe' &
menu=$!
trap 'kill $menu 2>/dev/null || true; rm -f "$drive"; rm -rf "$root"' EXIT
shot() { xwd -root -silent | xwdtopnm 2>/dev/null; }
# The screen once it has held still for half a second with more than one colour:
# the menu's page is drawn. Fails after 60 s.
settled() {
  local last="" now
  for _ in $(seq 120); do
    kill -0 $menu 2>/dev/null || { echo "the menu ended" >&2; return 1; }
    now=$(shot | pnmscale -reduce 2 2>/dev/null | pnmtopng -compression 9 | base64 -w0)
    if [ "$now" = "$last" ] && [ "$(echo "$now" | base64 -d | pngtopnm | ppmhist -noheader | wc -l)" -gt 1 ]; then
      # 256 colours keep each picture a few tens of KB.
      echo "$now" | base64 -d | pngtopnm | pnmquant 256 2>/dev/null | pnmtopng -compression 9 > "$1"; return 0
    fi
    last=$now
    sleep 0.5
  done
  echo "the screen did not settle for $1" >&2; return 1
}
press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }   # outlasts one pass
for _ in $(seq 600); do xdotool search --name '^GAME$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool mousemove 1200 700
settled "$DOCS/menu-list.png"
press t
sleep 1
settled "$DOCS/menu-grid.png"
# "Café portrait.jpg", the third cell of the first row of 140-pixel cells (after "."
# and ".."), whose caption shows a letter beyond ASCII.
xdotool mousemove 720 200; sleep 0.5; xdotool mousedown 3; sleep 0.2; xdotool mouseup 3
sleep 1
xdotool mousemove 1100 600
settled "$DOCS/menu-image.png"
press Escape
wait $menu
INNER
)
ROOT=$root DOCS=$root/docs scripts/with-screen bash -c "$inner"
ls -l docs/menu-*.png
