#!/usr/bin/env bash
# scripts/check-includes on small trees made here: it must refuse an empty tree, an
# arrow that runs back up (also when written relative to the including file), and
# pass what the arrows allow.
set -uo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-includes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS NAME FILE=CONTENT... : a tree of those files, checked.
expect() {
  local want=$1 name=$2 tree=$work/$2 got
  shift 2
  mkdir -p "$tree"
  for spec in "$@"; do
    mkdir -p "$tree/$(dirname "${spec%%=*}")"
    printf '%s\n' "${spec#*=}" >"$tree/${spec%%=*}"
  done
  "$check" "$tree" >"$work/$name.log" 2>&1
  got=$?
  if { [ "$want" = pass ] && [ $got -ne 0 ]; } || { [ "$want" = fail ] && [ $got -eq 0 ]; }; then
    echo "FAILED: $name: expected to $want, exit status $got:"
    cat "$work/$name.log"
    failures=$((failures + 1))
  fi
}

expect fail empty-tree
expect fail browser-into-shell 'menu/browser/views/a.cpp=#include "menu/shell/toolbar.h"' 'menu/shell/toolbar.h='
expect fail relative-into-shell 'menu/browser/pictures/a.cpp=#include "../../shell/x.h"' 'menu/shell/x.h='
expect fail state-into-browser 'menu/state/a.h=#include "menu/browser/views/views.h"' 'menu/browser/views/views.h='
expect pass views-into-state 'menu/browser/views/a.cpp=#include "menu/state/menu_state.h"' 'menu/state/menu_state.h='
expect pass relative-neighbour 'menu/display/a.cpp=#include "b.h"' 'menu/display/b.h='
expect pass generated-header 'menu/display/a.cpp=#include "wide_glyphs.inc"'

[ $failures -eq 0 ] && echo "check-includes: every case as expected"
exit $failures
