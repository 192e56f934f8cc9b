// Sampling the decoded picture into 2 x 2 canvas blocks, as the grid and the
// single-image view draw it.
#pragma once
#include <cstdint>

#include "menu/display/canvas.h"

// The float32 sum that starts at 0 and has had `step` added `count` times, each
// addition rounded, as the sampling loops advance their source row and column. It
// stops early once the sum reaches `limit`, where those loops end, and where an
// addition no longer changes the sum. Costs a few additions per power of two that
// the sum passes, not `count`.
float AccumulatedSum(float step, int64_t count, double limit);

// A picture to sample: width x height pixels of bytesPerPixel bytes, red, green and
// blue first, rows bottom-up with no gap.
struct SourcePicture {
    const uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t bytesPerPixel;
};

// Draws the picture `source` onto the canvas with its first sample's block at
// (x0, y0): sample row j takes source row trunc(v), sample column q source column
// trunc(u), where v and u are AccumulatedSum(step, j) and (step, q), while v is below
// the height and u below the width; the sample's colour fills the canvas pixels
// (x0 + 2q .. x0 + 2q + 1, y0 + 2j .. y0 + 2j + 1), and pickId goes under them
// unless it is 0. Samples whose block lies off the canvas are skipped without being
// read, so the cost follows the canvas, not the picture.
void DrawSampledPicture(Canvas& canvas, const SourcePicture& source, int32_t x0, int32_t y0, float step,
                        int32_t pickId);
