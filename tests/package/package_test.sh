#!/usr/bin/env bash
# Makes the release zip of BUILD_DIR, unpacks it into an empty folder with a clip beside
# it and runs TEST_EXE (under the screen and Wine server the caller provides).
set -euo pipefail
echo "test script: the release zip"
build=$1 test_exe=$2 clip=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zips=$build/testwork/package-zip
folder=$build/testwork/package
rm -rf "$zips" "$folder"
mkdir -p "$zips" "$folder"
cpack --config "$build/CPackConfig.cmake" -B "$zips" >/dev/null
zip=$(ls "$zips"/orbishall-*.zip)
echo "unpacking $(basename "$zip")"
(cd "$folder" && cmake -E tar xf "$zip")
cp "$clip" "$folder/"
echo "test script: starting under Wine: $(basename "$test_exe")"
ORBIS_PACKAGE_ZIP=$(basename "$zip") ORBIS_BUILD_DIR=$build exec "$here/../../scripts/wine-run" "$test_exe"
