#!/usr/bin/env bash
# Configures and builds the Windows programs for both targets, i686 in build/ (the
# shipped 32-bit programs) and x86_64 in build-x64/, and the host build of the
# portable code under AddressSanitizer and UBSan in build-host/. Every target builds
# on every machine: the cross compilers run whether or not the machine runs 32-bit code.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# The toolchain is given only when a tree is first configured.
configure() { [ -f "$1/CMakeCache.txt" ] || cmake -S . -B "$1" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$2" >/dev/null; }
configure build cmake/mingw-i686.cmake
cmake --build build
configure build-x64 cmake/mingw-x86_64.cmake
cmake --build build-x64
cmake -S . -B build-host -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >/dev/null
cmake --build build-host
