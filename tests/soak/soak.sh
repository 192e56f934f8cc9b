#!/usr/bin/env bash
# Runs the menu's soak: BUILD_DIR SECONDS [SAMPLE_SECONDS [SEED]]. Needs a screen
# (run it under scripts/with-screen). The prepared folder is mapped as drive S: of
# the build's Wine prefix for the run, so that the menu starts at a drive root and
# its folder walk cannot climb out of the prepared tree.
set -euo pipefail
echo "test script: the soak"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "$1")
seconds=$2
sample=${3:-60}
seed=${4:-}
export ORBIS_BUILD_DIR=$build
source "$here/../../scripts/wine-env"
wine_run=$here/../../scripts/wine-run

# Wine's GL driver and X11 code allocate from the host's C library, whose moving
# mmap threshold, once a large block was freed, keeps the next frame buffers of the
# same size in its heap and never gives that heap back: 20-70 MB that follow the
# window sizes of the run, on no Windows machine. A fixed threshold returns freed
# large blocks at once, so the working set shows what the menu itself holds.
export MALLOC_MMAP_THRESHOLD_=131072
"$wine_run" cmd /c exit 0 >/dev/null 2>&1 || true   # makes the prefix once
root=$build/testwork/soak-drive
rm -rf "$root"
mkdir -p "$root"
drive=$WINEPREFIX/dosdevices/s:
ln -sfn "$root" "$drive"
trap 'rm -f "$drive"' EXIT
echo "test script: starting under Wine: soak_driver.exe"
"$wine_run" "$build/tests/soak_driver.exe" 'S:\' "$seconds" "$sample" $seed
