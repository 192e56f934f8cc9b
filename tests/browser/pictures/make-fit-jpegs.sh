#!/usr/bin/env bash
# Writes the JPEGs that the single image at fit decodes reduced into the folder $1
# (netpbm's pnmtojpeg): a noisy 1600 x 1200 photo at 4:2:0, its twin with an EXIF
# header that says "rotate 90" (shown 1200 x 1600), and the same photo progressive in
# more scans than the menu's libjpeg-turbo decodes (cjpeg), which the platform decodes.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$1
mkdir -p "$out"
"$here/noisy-ppm.sh" 1600 1200 11 > "$out/noisy.ppm"
pnmtojpeg -quality=85 -sample=2x2,1x1,1x1 "$out/noisy.ppm" > "$out/photo.jpg"
# The file starts with its own length, big-endian, as pnmtojpeg wants it.
printf '\x00\x22Exif\x00\x00II*\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00' > "$out/exif.bin"
pnmtojpeg -quality=85 -sample=2x2,1x1,1x1 -exif="$out/exif.bin" "$out/noisy.ppm" > "$out/turned.jpg"
"$here/many-scans.sh" > "$out/many-scans.txt"
cjpeg -quality 85 -scans "$out/many-scans.txt" -outfile "$out/many-scans.jpg" "$out/noisy.ppm"
rm "$out/noisy.ppm" "$out/exif.bin" "$out/many-scans.txt"
