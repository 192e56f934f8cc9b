#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test: the host build
# under sanitizers, the threaded tests again under ThreadSanitizer, a short run of each fuzzer on its corpus, then the Windows
# programs under Wine, x86_64 always and i686 wherever this machine executes 32-bit
# x86 code. The two architectures' suites share neither a screen nor a prefix, so they
# run side by side (i686's output follows x86_64's). Every part runs; the status is
# non-zero if any failed.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
set -e
scripts/setup.sh
scripts/build.sh
[ -f build-fuzz/CMakeCache.txt ] || cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DORBIS_FUZZ=ON -DORBIS_TESTS=OFF -DORBIS_FUZZ_SECONDS=10 >/dev/null
cmake --build build-fuzz
# The worker threads' tests once more, under ThreadSanitizer.
[ -f build-tsan/CMakeCache.txt ] || cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_C_COMPILER=gcc -DORBIS_TSAN=ON >/dev/null
cmake --build build-tsan --target views_test
set +e

# Now and then a Wine process dies as it starts (no output at all, or an ld.so
# assertion from its loader), and the test that started it fails with it. So the
# tests that failed run once more, alone; any that pass then are named in the tree's
# second-run.txt and in the summary, never passed over in silence.
wine_suite() {
  local tree=$1 failed_list=$1/Testing/Temporary/LastTestsFailed.log failed_first
  rm -f "$failed_list"
  ORBIS_BUILD_DIR=$tree scripts/with-screen ctest --test-dir "$tree" --output-on-failure && return 0
  # No list: the run itself failed (no screen, no prefix), not some of its tests.
  [ -s "$failed_list" ] || return 1
  failed_first=$(cut -d: -f2- "$failed_list" | tr '\n' ' ')
  echo "---- $tree: once more, the tests that failed: $failed_first----"
  ORBIS_BUILD_DIR=$tree scripts/with-screen ctest --test-dir "$tree" --output-on-failure --rerun-failed || return 1
  echo "$failed_first" >"$tree/second-run.txt"
}
failed=()
rm -f build/second-run.txt build-x64/second-run.txt
ctest --test-dir build-host --output-on-failure || failed+=(host)
ctest --test-dir build-fuzz --output-on-failure || failed+=(fuzz)
ctest --test-dir build-tsan --output-on-failure -L threads || failed+=(threads)
if scripts/runs-i686; then
  wine_suite build >build/wine-tests.log 2>&1 &
  i686_suite=$!
  i686=tested
else
  i686="SKIPPED: this machine executes no 32-bit x86 code (a 32-bit probe program fails with Exec format error), so the i686 programs were built but not run"
fi
wine_suite build-x64 || failed+=(x86_64)
if [ "$i686" = tested ]; then
  wait $i686_suite || failed+=(i686)
  echo "---- i686 Windows tests ----"
  cat build/wine-tests.log
fi

echo "Windows tests, x86_64: tested; i686: $i686"
for tree in build-x64 build; do
  [ -s "$tree/second-run.txt" ] && echo "PASSED ONLY ON A SECOND RUN in $tree: $(cat "$tree/second-run.txt")"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
