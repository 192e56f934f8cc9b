#!/usr/bin/env bash
# Benchmark, not a test: makes folders of 100, 10,000 and 100,000 files of 20-byte
# names (and one of 5 entries) in a temporary folder, runs entries_bench.exe over them
# (the scan, the list pass, a grid page turn, the menu's memory) and removes them.
# Usage: ORBIS_BUILD_DIR=build-x64 tests/browser/entries/entries_bench.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../../build-x64}")
photos=$build/tests/browser/views/photos
if [ ! -f "$photos/photo18.jpg" ]; then "$here/../views/make-photos.sh" "$photos"; fi
root=$(mktemp -d /tmp/orbis-entries.XXXXXX)
trap 'rm -rf "$root"' EXIT
for files in 100 10000 100000; do
  mkdir "$root/f$files"
  (cd "$root/f$files" && seq -f "IMG_2024_%07.0f.jpg" 1 "$files" | xargs touch)
done
# ".", "..", the menu and two files.
mkdir "$root/five"
touch "$root/five/a.txt" "$root/five/b.txt"
windows() { echo "Z:${1//\//\\}"; }
export ORBIS_BUILD_DIR=$build
"$here/../../../scripts/with-screen" "$here/../../../scripts/wine-run" "$build/bench/entries_bench.exe" \
  "$(windows "$root")" "$(windows "$photos")" "$(windows "$build/bin/orbishall.exe")"
