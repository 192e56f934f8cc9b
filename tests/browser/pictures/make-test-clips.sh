#!/usr/bin/env bash
# Writes the test clips into the folder $1 with ffmpeg, 320 x 240 at 25 frames a
# second, with no sound (a cell's frame needs none):
#   solid.mpg      MPEG-1 (program stream), #2080C0 throughout, 2 s
#   solid.mp4      H.264, #C04020 throughout, 2 s
#   redblue.mp4    H.264, red for its first 0.5 s, then blue, 10 s: blue a tenth in
#   redblue.mpg    the same as MPEG-1 with one key frame, which Wine cannot seek in
#   audio.mp4      AAC alone, no video
#   junk.mp4       20 KB of noise
#   cut.mp4        the first 60 % of an H.264 clip whose index (moov) comes last
#   cut-early.mp4  an H.264 clip with its index first, cut before its first frame ends
#   sealed-early.mp4  the same with its media box's size mended to the cut: nothing
#                  shows it cut, and Wine's reader waits for good for the rest
set -euo pipefail
out=$1
mkdir -p "$out"
ff() { ffmpeg -nostdin -loglevel error -y "$@"; }
size=320x240
ff -f lavfi -i "color=c=0x2080C0:s=$size:r=25:d=2" -c:v mpeg1video -q:v 2 -f mpeg "$out/solid.mpg"
ff -f lavfi -i "color=c=0xC04020:s=$size:r=25:d=2" -c:v libx264 -pix_fmt yuv420p "$out/solid.mp4"
redblue=(-f lavfi -i "color=c=red:s=$size:r=25:d=0.5" -f lavfi -i "color=c=blue:s=$size:r=25:d=9.5"
         -filter_complex "[0:v][1:v]concat=n=2:v=1[v]" -map "[v]")
ff "${redblue[@]}" -c:v libx264 -pix_fmt yuv420p "$out/redblue.mp4"
ff "${redblue[@]}" -c:v mpeg1video -q:v 2 -g 250 -f mpeg "$out/redblue.mpg"
ff -f lavfi -i "sine=frequency=440:duration=1" -c:a aac "$out/audio.mp4"
python3 -c "import random, sys; random.seed(33); sys.stdout.buffer.write(bytes(random.randrange(256) for _ in range(20480)))" \
  > "$out/junk.mp4"
ff -f lavfi -i "testsrc=s=$size:r=25:d=4" -c:v libx264 -pix_fmt yuv420p "$out/whole.mp4"
head -c $(( $(stat -c %s "$out/whole.mp4") * 6 / 10 )) "$out/whole.mp4" > "$out/cut.mp4"
ff -f lavfi -i "testsrc=s=$size:r=25:d=4" -c:v libx264 -pix_fmt yuv420p -movflags +faststart "$out/faststart.mp4"
# Up to 200 bytes past the start of the media data: no whole frame.
python3 - "$out/faststart.mp4" "$out/cut-early.mp4" "$out/sealed-early.mp4" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 0
while at + 8 <= len(data):
    size, kind = struct.unpack('>I4s', data[at:at + 8])
    if kind == b'mdat':
        cut = data[:at + 8 + 200]
        open(sys.argv[2], 'wb').write(cut)
        sealed = cut[:at] + struct.pack('>I', len(cut) - at) + cut[at + 4:]
        open(sys.argv[3], 'wb').write(sealed)
        break
    at += size
else:
    sys.exit('no mdat box in ' + sys.argv[1])
PY
rm "$out/whole.mp4" "$out/faststart.mp4"
