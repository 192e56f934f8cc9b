#!/usr/bin/env bash
# Writes 18 camera-sized JPEG photos (4000 x 3000, 4:2:0) into the folder $1: a grid
# page of them takes seconds to decode.
set -euo pipefail
mkdir -p "$1"
ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=4000x3000:rate=1 -frames:v 18 -pix_fmt yuvj420p -q:v 3 \
  "$1/photo%02d.jpg"
