#!/usr/bin/env bash
# Benchmark, not a test: the running menu on 18 noisy camera-sized photos (4000 x 3000
# JPEG, made by make-photos.sh), driven by keys: a cold open (Enter to the photo whole
# on the screen) beside the codec alone on it, and a step to the next picture once it
# has been decoded ahead, and a step back; and in-process, the open at fit (decoded
# reduced) beside the whole open and the codec alone (step_bench.exe).
# Usage: ORBIS_BUILD_DIR=build-x64 tests/browser/views/step_bench.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${ORBIS_BUILD_DIR:-$here/../../../build-x64}")
folder=$build/testwork/step_bench_noisy
if [ ! -f "$folder/photo18.jpg" ]; then "$here/make-photos.sh" "$folder" noisy; fi
export ORBIS_BUILD_DIR=$build
"$here/../../../scripts/with-screen" "$here/../../../scripts/wine-run" "$build/bench/step_bench.exe" \
  "Z:${build//\//\\}\\bin\\orbishall.exe" "Z:${folder//\//\\}"
