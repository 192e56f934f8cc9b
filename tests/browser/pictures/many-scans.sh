#!/usr/bin/env bash
# Prints a cjpeg scan script (libjpeg-turbo-progs, -scans FILE) for progressive YCbCr
# JPEGs in 100 scans, the most cjpeg writes and more than the menu's libjpeg-turbo
# decodes: the DC at once, then the first 32 AC coefficients of every component one by
# one and the rest together.
set -euo pipefail
echo "0,1,2: 0-0, 0, 0;"
for c in 0 1 2; do
  for k in $(seq 1 32); do echo "$c: $k-$k, 0, 0;"; done
  echo "$c: 33-63, 0, 0;"
done
