#!/usr/bin/env bash
# Writes the JPEG kinds that both decoding paths must agree on into the folder $1
# (netpbm's pnmtojpeg): a noisy 333 x 217 picture, a size that is no multiple of 16,
# at 4:2:0, 4:2:2 and 4:4:4, progressive, grayscale and with an EXIF header; and a 64 x 48 one at 4:2:0, a multiple of 16.
# write-jpeg.py adds the kinds that pnmtojpeg cannot make: restart markers, and CMYK;
# cjpeg one of very many scans.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$1
mkdir -p "$out"
"$here/noisy-ppm.sh" 333 217 7 > "$out/noisy.ppm"
pnmtojpeg -quality=85 -sample=2x2,1x1,1x1 "$out/noisy.ppm" > "$out/sampled-420.jpg"
pnmtojpeg -quality=85 -sample=2x1,1x1,1x1 "$out/noisy.ppm" > "$out/sampled-422.jpg"
pnmtojpeg -quality=85 -sample=1x1,1x1,1x1 "$out/noisy.ppm" > "$out/sampled-444.jpg"
pnmtojpeg -quality=85 -progressive "$out/noisy.ppm" > "$out/progressive.jpg"
pnmtojpeg -quality=85 -grayscale "$out/noisy.ppm" > "$out/grayscale.jpg"
# An EXIF header that says "rotate": the pixels stay as stored on both paths. The file
# starts with its own length, big-endian, as pnmtojpeg wants it.
printf '\x00\x22Exif\x00\x00II*\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00' > "$out/exif.bin"
pnmtojpeg -quality=85 -exif="$out/exif.bin" "$out/noisy.ppm" > "$out/exif.jpg"
pnmcut -width=64 -height=48 "$out/noisy.ppm" | pnmtojpeg -quality=85 > "$out/aligned-420.jpg"
head -c 700 "$out/sampled-420.jpg" > "$out/truncated.jpg"
python3 "$here/write-jpeg.py" restart "$out/restart-interval.jpg"
python3 "$here/write-jpeg.py" cmyk "$out/cmyk.jpg"
# Progressive in more scans than the menu's libjpeg-turbo decodes.
"$here/many-scans.sh" > "$out/many-scans.txt"
cjpeg -quality 85 -scans "$out/many-scans.txt" -outfile "$out/many-scans.jpg" "$out/noisy.ppm"
rm "$out/noisy.ppm" "$out/exif.bin" "$out/many-scans.txt"
