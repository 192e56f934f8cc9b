// A grid cell's picture: the samples that the grid takes of a decoded picture, kept
// so that a cell can be decoded on a worker thread and drawn later on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct CellPicture {
    int32_t columns = 0;
    int32_t rows = 0;
    // rows x columns samples of red, green, blue and a fourth byte; row 0 at the bottom.
    std::vector<uint8_t> pixels;
};

// The grid's sampling step for a width x height picture in cells of cellSize:
// 2 m / cellSize source pixels, m the longer side, computed in float32.
float CellStep(int32_t width, int32_t height, int32_t cellSize);

// Reads row `row` (0 the bottom row) of a decoded picture into `rgbx` as red, green,
// blue and a fourth byte per pixel; false when the codec fails.
using PictureRowReader = std::function<bool(int32_t row, uint8_t* rgbx)>;

// Reads the pixels of row `row` (0 the bottom row) of a decoded picture at `columns`
// into `rgbx`, one after the other, as red, green, blue and a fourth byte each; false
// when the codec fails.
using PictureSampleReader = std::function<bool(int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx)>;

// Takes the samples that the grid draws in a cell of cellSize of the picture as it is
// shown: the width x height picture as stored turned or mirrored by its Exif
// orientation (1 to 8; any other value shows it as stored). Sample row j is shown row
// trunc(v), v the float32 sum of j steps, while v is below the shown height; columns
// likewise; each sample is the stored pixel under that shown one. Reads only the
// sampled pixels, one stored row at a time: a picture a hundred million pixels wide
// costs no row of its width. False when a read fails.
bool SampleCell(int32_t width, int32_t height, int32_t orientation, int32_t cellSize,
                const PictureSampleReader& readSamples,
                CellPicture& cell);
