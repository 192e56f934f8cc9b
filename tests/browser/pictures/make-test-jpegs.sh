#!/usr/bin/env bash
# Writes the test JPEGs into the folder $1 (netpbm's pnmtojpeg).
set -euo pipefail
out=$1
mkdir -p "$out"
# 64 x 48: top-left red, top-right green, bottom-left blue, bottom-right white.
awk 'BEGIN {
  print "P3"; print "64 48"; print "255"
  for (y = 0; y < 48; y++) for (x = 0; x < 64; x++) {
    if (y < 24) print (x < 32 ? "255 0 0" : "0 255 0")
    else print (x < 32 ? "0 0 255" : "255 255 255")
  }
}' > "$out/quadrants.ppm"
pnmtojpeg -quality=95 "$out/quadrants.ppm" > "$out/quadrants.jpg"
pnmtojpeg -quality=95 -progressive "$out/quadrants.ppm" > "$out/quadrants-progressive.jpg"
ppmmake rgb:ff/00/00 10001 10000 | pnmtojpeg > "$out/oversized.jpg"
# The largest picture the menu accepts: 10000 x 10000, all of the image pool.
ppmmake rgb:20/80/e0 10000 10000 | pnmtojpeg > "$out/largest.jpg"
# A camera-sized picture for the decode benchmark.
ppmpat -camo 4000 3000 | pnmtojpeg -quality=90 > "$out/camera.jpg"
rm "$out/quadrants.ppm"
