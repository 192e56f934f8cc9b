#!/usr/bin/env bash
# Configures and builds the Windows programs (build/) and the host build of the
# portable code under AddressSanitizer and UBSan (build-host/); BUILD_DIR and
# HOST_BUILD_DIR choose other folders.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${BUILD_DIR:-build}
host=${HOST_BUILD_DIR:-build-host}
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build"
cmake -S . -B "$host" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
cmake --build "$host"
