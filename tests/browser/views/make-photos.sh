#!/usr/bin/env bash
# Writes 18 camera-sized JPEG photos (4000 x 3000, 4:2:0) into the folder $1: a grid
# page of them takes seconds to decode. With "noisy" as $2, noisy as a camera's are.
# With "many-scans" as $2, progressive in more scans than the menu's libjpeg-turbo
# decodes (cjpeg of libjpeg-turbo-progs), so that their cells too are the platform
# codec's, about a second each on a worker.
set -euo pipefail
mkdir -p "$1"
source=(-f lavfi -i testsrc2=size=4000x3000:rate=1)
if [ "${2:-}" = noisy ]; then source=(-f lavfi -i "testsrc2=size=4000x3000:rate=1,noise=alls=40:allf=t"); fi
if [ "${2:-}" != many-scans ]; then
  ffmpeg -loglevel error -y "${source[@]}" -frames:v 18 -pix_fmt yuvj420p -q:v 3 "$1/photo%02d.jpg"
  exit 0
fi
scans=$(mktemp)
trap 'rm -f "$scans"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/../pictures/many-scans.sh" > "$scans"
for i in $(seq 0 17); do
  ffmpeg -loglevel error "${source[@]}" -vf "select=eq(n\,$i)" -frames:v 1 -f image2pipe -vcodec ppm - |
    cjpeg -quality 90 -scans "$scans" -outfile "$1/photo$(printf %02d $((i + 1))).jpg"
done
