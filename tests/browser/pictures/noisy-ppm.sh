#!/usr/bin/env bash
# Prints a noisy WIDTH x HEIGHT picture as a plain PPM: colour ramps with pseudo-random
# noise from SEED, as little alike from pixel to pixel as a photo's.
# Usage: noisy-ppm.sh WIDTH HEIGHT SEED
set -euo pipefail
awk -v w="$1" -v h="$2" -v seed="$3" 'BEGIN {
  print "P3"; print w " " h; print "255"
  for (y = 0; y < h; y++) for (x = 0; x < w; x++) {
    seed = (seed * 1103515245 + 12345) % 2147483648
    n = int(seed / 65536) % 64
    print int(x * 255 / w + n) % 256, int(y * 255 / h + 2 * n) % 256, ((x + y) % 97 * 2 + n) % 256
  }
}'
