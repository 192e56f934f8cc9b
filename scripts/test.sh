#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test: the host build
# under sanitizers, a short run of each fuzzer on its corpus, then the Windows
# programs under Wine on an Xvfb screen.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build-host --output-on-failure
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DORBIS_FUZZ=ON -DORBIS_TESTS=OFF -DORBIS_FUZZ_SECONDS=10 >/dev/null
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure
scripts/with-screen ctest --test-dir build --output-on-failure
