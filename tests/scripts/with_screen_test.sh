#!/usr/bin/env bash
# scripts/with-screen's failed set-up on a tree made here: it must name the step and its
# exit status, keep the set-up's output beside the prefix and show that output's end.
set -uo pipefail
with_screen=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/with-screen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
echo win64 >"$work/wine-arch"

# expect NAME STEP STATUS LOG_LINE [VAR=VALUE...]: with-screen in that environment fails
# the step STEP with STATUS, and shows LOG_LINE from its set-up log.
expect() {
  local name=$1 step=$2 want=$3 line=$4 got=0
  shift 4
  env ORBIS_BUILD_DIR="$work" "$@" "$with_screen" true >"$work/$name.out" 2>"$work/$name.err" || got=$?
  if [ $got -eq 0 ] ||
     ! grep -qF "the set-up step \"$step\" failed with exit status $want" "$work/$name.err" ||
     ! grep -qF "$line" "$work/$name.err" || ! grep -qF "$line" "$work/prefix-$name.screen-setup.log"; then
    echo "FAILED: $name: exit status $got, said:"
    cat "$work/$name.err"
    failures=$((failures + 1))
  fi
}

# A prefix that the scripts did not make is never touched: its making fails.
mkdir -p "$work/prefix-foreign"
expect foreign "making the prefix" 3 "was not made by this script" ORBIS_WINEPREFIX="$work/prefix-foreign"
expect bad-screen "starting Xvfb" 1 "Invalid screen configuration" ORBIS_WINEPREFIX="$work/prefix-bad-screen" SCREEN_SIZE=wide

[ $failures -eq 0 ] && echo "with-screen: every failed set-up named"
exit $failures
