#!/usr/bin/env bash
# scripts/every-program-listed on a tree made here: a built program that no listed test
# runs fails the check, one not built is passed over, a tree naming no program fails.
set -uo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/every-program-listed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
touch "$work/a_test" "$work/b_test"

# expect pass|fail NAME PROGRAMS TESTED...: the tree names PROGRAMS (a space-separated
# list), and the listing has a test of each TESTED program.
expect() {
  local want=$1 name=$2 programs=$3 got=0 tests="" program
  shift 3
  printf '%s\n' $programs >"$work/test-programs.txt"
  for program in "$@"; do
    tests+="${tests:+,}{\"name\": \"$program.Case\", \"command\": [\"$work/$program\", \"--gtest_filter=Case\"]}"
  done
  echo "{\"kind\": \"ctestInfo\", \"tests\": [$tests]}" >"$work/$name.json"
  "$check" "$work" "$work/$name.json" >"$work/$name.log" 2>&1 || got=$?
  if { [ "$want" = pass ] && [ $got -ne 0 ]; } || { [ "$want" = fail ] && [ $got -eq 0 ]; } ||
     { [ "$want" = fail ] && ! grep -q "yields no test\|names no test program" "$work/$name.log"; }; then
    echo "FAILED: $name: expected to $want, exit status $got:"
    cat "$work/$name.log"
    failures=$((failures + 1))
  fi
}

expect pass both-listed "$work/a_test $work/b_test" a_test b_test
expect fail one-silent "$work/a_test $work/b_test" a_test
expect pass unbuilt-passed-over "$work/a_test $work/c_test" a_test
expect fail no-programs ""

[ $failures -eq 0 ] && echo "every-program-listed: every case as expected"
exit $failures
