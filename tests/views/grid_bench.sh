#!/usr/bin/env bash
# Makes 18 JPEG files of 4000 x 3000 (once, in the build's scratch folder) and runs the
# grid benchmark on them under Wine. Usage: ORBIS_BUILD_DIR=build-x64 tests/views/grid_bench.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../build}")
folder=$build/testwork/grid_bench
if [ "$(ls "$folder"/*.jpg 2>/dev/null | wc -l)" -ne 18 ]; then
  mkdir -p "$folder"
  ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=4000x3000:rate=1 -frames:v 18 -pix_fmt yuvj420p -q:v 3 \
    "$folder/photo%02d.jpg"
fi
ORBIS_BUILD_DIR=$build "$here/../../scripts/with-screen" "$here/../../scripts/wine-run" "$build/bench/grid_bench.exe" "Z:${folder//\//\\}"
