#!/usr/bin/env bash
# Makes the demo folder DIR: generated pictures (.jpg, .bmp) and short clips with a
# silent audio track (the media control refuses clips without audio), a sub-folder,
# names in other scripts than Latin, and the two programs beside them. Nothing is
# downloaded.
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
