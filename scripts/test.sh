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
cmake --build build-tsan --target threaded_tests
set +e

# Now and then a Wine process dies as it starts, before the test program's main runs
# (no output of GoogleTest's at all, or an ld.so assertion from its loader), and the
# test or the test listing that started it fails with it. Such a listing runs again at
# once, such a test once more, alone; any other failure fails the suite, even when it
# might pass a second time (scripts/died-before-main tells them apart). What passed
# only on a second run is named in the tree's second-run.txt (one a line) and in the
# summary.
wine_suite() {
  local tree=$1 temp=$1/Testing/Temporary listed=() program failed_first
  rm -f "$temp/LastTestsFailed.log" "$tree/first-run.xml"
  # The listings first (gtest_discover_tests runs them as ctest reads the tree, and
  # ctest stops at the first that fails); each may die before its main once.
  mkdir -p "$temp"
  until ORBIS_BUILD_DIR=$tree scripts/with-screen ctest --test-dir "$tree" --show-only=json-v1 \
          >"$temp/listing.json" 2>"$temp/listing.log"; do
    if ! program=$(scripts/died-before-main discovery "$temp/listing.log") ||
       [[ " ${listed[*]} " == *" $program "* ]]; then
      cat "$temp/listing.log"
      return 1
    fi
    listed+=("$program")
    echo "---- $tree: the Wine process of the test listing of $program died as it started or in the loader's end; once more ----"
  done
  [ ${#listed[@]} -eq 0 ] || printf 'the listing of %s\n' "${listed[@]}" >>"$tree/second-run.txt"
  scripts/every-program-listed "$tree" "$temp/listing.json" || return 1
  ORBIS_BUILD_DIR=$tree scripts/with-screen ctest --test-dir "$tree" --output-on-failure --no-tests=error \
    --output-junit first-run.xml && return 0
  # No list: the run itself failed (no screen, no prefix), not some of its tests.
  [ -s "$temp/LastTestsFailed.log" ] && [ -s "$tree/first-run.xml" ] || return 1
  scripts/died-before-main tests "$tree/first-run.xml" "$temp/LastTestsFailed.log" || return 1
  failed_first=$(cut -d: -f2- "$temp/LastTestsFailed.log")
  echo "---- $tree: once more, the tests whose Wine process died as it started or in the loader's end: $(paste -sd' ' <<<"$failed_first") ----"
  ORBIS_BUILD_DIR=$tree scripts/with-screen ctest --test-dir "$tree" --output-on-failure --rerun-failed || return 1
  echo "$failed_first" >>"$tree/second-run.txt"
}
# A test program whose listing yields nothing would lose its tests without a word
# (--no-tests=error sees only an empty total).
listed_tree() {
  ctest --test-dir "$1" --show-only=json-v1 >"$1/listing.json" && scripts/every-program-listed "$1" "$1/listing.json"
}
failed=()
rm -f build/second-run.txt build-x64/second-run.txt
listed_tree build-host && ctest --test-dir build-host --output-on-failure --no-tests=error || failed+=(host)
ctest --test-dir build-fuzz --output-on-failure --no-tests=error || failed+=(fuzz)
listed_tree build-tsan && ctest --test-dir build-tsan --output-on-failure -L threads --no-tests=error ||
  failed+=(threads)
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
  [ -s "$tree/second-run.txt" ] && echo "PASSED ONLY ON A SECOND RUN in $tree: $(paste -sd, "$tree/second-run.txt")"
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
