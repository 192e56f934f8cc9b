#!/usr/bin/env bash
# Makes the demo folder DIR: generated pictures (.jpg, .bmp, a portrait photo stored
# on its side with the Exif orientation 6 as phones write it, a PNG with a transparent
# background, an animated GIF) and short clips with a silent audio track (the media
# control refuses clips without audio), a sub-folder, names in other scripts than
# Latin, and the two programs beside them. Nothing is downloaded.
set -euo pipefail
dir=$1
bin=$2
mkdir -p "$dir/more clips"
gen() { ffmpeg -nostdin -loglevel error -y "$@"; }
[ -f "$dir/test card.jpg" ] || gen -f lavfi -i testsrc=size=640x480 -frames:v 1 "$dir/test card.jpg"
[ -f "$dir/colour bars.bmp" ] || gen -f lavfi -i smptebars=size=800x600 -frames:v 1 -pix_fmt bgr24 "$dir/colour bars.bmp"
[ -f "$dir/mandelbrot.jpg" ] || gen -f lavfi -i mandelbrot=size=1024x768 -frames:v 1 "$dir/mandelbrot.jpg"
[ -f "$dir/gradient.jpeg" ] || gen -f lavfi -i gradients=size=300x600 -frames:v 1 "$dir/gradient.jpeg"
[ -f "$dir/life.bmp" ] || gen -f lavfi -i life=size=320x240:mold=10:ratio=0.3 -frames:v 1 -pix_fmt bgr24 "$dir/life.bmp"
# Stored 800 x 600, a quarter turn anticlockwise, with an Exif block right after the
# start marker that says "turn 90 degrees clockwise to view": shown upright, 600 x 800.
if [ ! -f "$dir/phone portrait.jpg" ]; then
  gen -f lavfi -i testsrc2=size=600x800 -frames:v 1 -vf transpose=2 "$dir/phone portrait.jpg.tmp.jpg"
  python3 - "$dir/phone portrait.jpg.tmp.jpg" "$dir/phone portrait.jpg" <<'PY'
import struct, sys
jpeg = open(sys.argv[1], "rb").read()
tiff = b"MM\x00*" + struct.pack(">IH", 8, 1) + struct.pack(">HHIHH", 274, 3, 1, 6, 0) + struct.pack(">I", 0)
segment = b"Exif\x00\x00" + tiff
open(sys.argv[2], "wb").write(jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(segment) + 2) + segment + jpeg[2:])
PY
  rm "$dir/phone portrait.jpg.tmp.jpg"
fi
[ -f "$dir/disc.png" ] || gen -f lavfi -i testsrc2=size=400x300 -frames:v 1 \
  -vf "format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='clip(255*(140-hypot(X-200,Y-150))/30,0,255)'" "$dir/disc.png"
[ -f "$dir/fractal.gif" ] || gen -f lavfi -i mandelbrot=size=320x240:rate=5 -t 1 "$dir/fractal.gif"
[ -f "$dir/clip.mpg" ] || gen -f lavfi -i testsrc=duration=3:size=320x240:rate=25 \
  -f lavfi -i anullsrc=r=44100:cl=stereo -shortest -c:v mpeg1video -c:a mp2 "$dir/clip.mpg"
# Names as French, German, Russian, Greek and Japanese folders hold them.
[ -f "$dir/Café portrait.jpg" ] || gen -f lavfi -i testsrc2=size=480x640 -frames:v 1 "$dir/Café portrait.jpg"
[ -f "$dir/München.jpg" ] || gen -f lavfi -i sierpinski=size=640x480 -frames:v 1 "$dir/München.jpg"
[ -f "$dir/Фото зимой.bmp" ] || gen -f lavfi -i cellauto=size=320x240:rule=110 -frames:v 1 -pix_fmt bgr24 "$dir/Фото зимой.bmp"
[ -f "$dir/Ελλάδα.jpg" ] || gen -f lavfi -i rgbtestsrc=size=320x240 -frames:v 1 "$dir/Ελλάδα.jpg"
[ -f "$dir/写真 夏.jpg" ] || gen -f lavfi -i smptehdbars=size=640x360 -frames:v 1 "$dir/写真 夏.jpg"
[ -f "$dir/more clips/tone.wav" ] || gen -f lavfi -i sine=frequency=440:duration=2 "$dir/more clips/tone.wav"
for exe in orbishall.exe norvo.exe; do
  cp "$bin/$exe" "$dir/"
done
