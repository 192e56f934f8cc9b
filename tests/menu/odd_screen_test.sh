#!/usr/bin/env bash
# Runs TEST_EXE of BUILD_DIR on a screen of odd width and height, with a Wine prefix of
# its own.
set -euo pipefail
build=$1 test_exe=$2
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
echo "test script: the odd screen"
echo "test script: starting under Wine: $(basename "$test_exe") on a 1365x767 screen"
SCREEN_SIZE=1365x767 ORBIS_BUILD_DIR=$build ORBIS_WINEPREFIX=$build/wineprefix-odd-screen \
  exec "$scripts/with-screen" "$scripts/wine-run" "$test_exe"
