# Sourced by the benchmarks' scripts on the screen: the menu started and ended as a
# user would. Needs WINE_RUN (scripts/wine-run) and BUILD (the build tree).

# A key held over a few passes: the menu sees a key that is down when a pass looks.
press() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; }

# The menu program $1 started in the current folder, its process in $menu; returns
# once its window answers, with the pointer moved out of the way.
startMenu() {
  "$WINE_RUN" "$1" &
  menu=$!
  "$WINE_RUN" "$BUILD/bench/pump_probe.exe" 1 >/dev/null   # waits for the window
  xdotool mousemove 1915 5
}

# Esc, which ends the menu wherever it is typed; stopped when it has not ended
# within 10 s.
endMenu() {
  press Escape
  for _ in $(seq 100); do kill -0 $menu 2>/dev/null || break; sleep 0.1; done
  if kill -0 $menu 2>/dev/null; then
    echo "the menu did not end within 10 s of Escape: stopped"
    kill $menu
  fi
  wait $menu || true
}

# Seconds from just before the key $2 to the menu's last presentation before its own
# presentation count stays unchanged for $1 s (present_probe.exe, no screen grab).
# Needs SCRATCH; exits non-zero when the probe does not start or gives no figure.
presentedAfter() {
  "$WINE_RUN" "$BUILD/bench/present_probe.exe" "$1" >"$SCRATCH/present.txt" &
  local probe=$!
  for _ in $(seq 600); do grep -q '^ready' "$SCRATCH/present.txt" && break; sleep 0.05; done
  grep -q '^ready' "$SCRATCH/present.txt" || { echo "the presentation probe did not start within 30 s" >&2; exit 1; }
  press "$2"
  wait $probe
  local seconds
  seconds=$(awk '/^PRESENTED_S/ { print $2 }' "$SCRATCH/present.txt")
  [ -n "$seconds" ] || { echo "the presentation probe gave no figure" >&2; exit 1; }
  echo "$seconds"
}
