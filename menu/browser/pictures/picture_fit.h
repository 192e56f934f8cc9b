// A picture seen whole: the size it takes on a canvas, and its reduction to that size
// by averaging, each canvas pixel the mean of the picture pixels it covers.
#pragma once
#include <cstdint>
#include <vector>

#include "menu/browser/pictures/exif_orientation.h"
#include "menu/browser/pictures/picture_sampling.h"

// The largest size of the picture's aspect that fits the canvas, never larger than the
// picture itself: one side fills the canvas and the other is rounded down, but never
// below 1. An empty picture or canvas gives 0 x 0.
PictureSize FitSize(int32_t pictureWidth, int32_t pictureHeight, int32_t canvasWidth, int32_t canvasHeight);

// The picture reduced to width x height pixels (at most its own size) into `rgba`:
// red, green, blue and 255 per pixel, rows bottom-up with no gap, as the canvas holds
// them. Pixel (x, y) is the mean, rounded, of the picture pixels whose far edge falls
// within it: columns from floor(x W / width) up to floor((x + 1) W / width), rows
// likewise, the ends excluded.
// Only the rows from firstRow up to endRow (at most height) when they are given, so
// that bands of rows can be made on threads of their own.
void AveragePicture(const SourcePicture& picture, int32_t width, int32_t height, uint8_t* rgba, int32_t firstRow = 0,
                    int32_t endRow = INT32_MAX);

// The single image's picture reduced whole to fit a canvas, made on a decode worker
// (decode_queue.h), so that the single image at fit is a copy in every pass.
struct FittedPicture {
    int32_t canvasWidth = 0;  // the canvas it was fitted to
    int32_t canvasHeight = 0;
    int32_t width = 0;  // 0 when the memory for it could not be had
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height in the canvas's layout
};
// The main thread's: the picture shown, fitted.
extern FittedPicture fittedPicture;
