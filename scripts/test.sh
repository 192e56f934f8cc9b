#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test: the host build
# under sanitizers, then the Windows programs under Wine on an Xvfb screen.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build-host --output-on-failure
scripts/with-screen ctest --test-dir build --output-on-failure
