#!/usr/bin/env bash
# The cells' reference: each JPEG FILE given decoded by Debian's djpeg (libjpeg-turbo-progs)
# at every scale M/8, M from 1 to 8, into OUT/NAME.M.pnm, NAME the file's name.
set -euo pipefail
out=$1
shift
mkdir -p "$out"
for file in "$@"; do
  for m in 1 2 3 4 5 6 7 8; do
    djpeg -scale "$m/8" -pnm -outfile "$out/$(basename "$file").$m.pnm" "$file"
  done
done
