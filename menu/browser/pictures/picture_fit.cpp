/*
 * Works out how large a picture appears on a canvas and shrinks it to that size by box averaging.
 * FitSize gives the size, and AveragePicture then fills a buffer of that size. AveragePicture
 * keeps its working memory local, so calls on separate row bands can share one output buffer.
 */
#include "menu/browser/pictures/picture_fit.h"

#include <algorithm>
#include <vector>

FittedPicture fittedPicture;

PictureSize FitSize(int32_t pictureWidth, int32_t pictureHeight, int32_t canvasWidth, int32_t canvasHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return {0, 0};
    if (pictureWidth <= canvasWidth && pictureHeight <= canvasHeight) return {pictureWidth, pictureHeight};
    // Wider than the canvas's aspect: the width fills it.
    if (int64_t(pictureWidth) * canvasHeight >= int64_t(pictureHeight) * canvasWidth)
        return {canvasWidth,
                int32_t(std::max<int64_t>(1, int64_t(pictureHeight) * canvasWidth / pictureWidth))};
    return {int32_t(std::max<int64_t>(1, int64_t(pictureWidth) * canvasHeight / pictureHeight)), canvasHeight};
}

// The sums run per canvas pixel over whole runs of picture pixels, so that the picture
// is read once, row by row, in the order it lies in memory.
void AveragePicture(const SourcePicture& picture, int32_t width, int32_t height, uint8_t* rgba, int32_t firstRow,
                    int32_t endRow)
{
    if (width <= 0 || height <= 0) return;
    const size_t bytesPerPixel = size_t(picture.bytesPerPixel);
    std::vector<int32_t> columnStart(size_t(width) + 1);
    // Neighbours share a bound, so no column is skipped or counted twice: 10 columns into 4 give
    // bounds 0, 2, 5, 7, 10.
    for (int32_t x = 0; x <= width; ++x) columnStart[size_t(x)] = int32_t(int64_t(x) * picture.width / width);
    std::vector<uint64_t> sums(size_t(width) * 3);
    for (int32_t y = std::max(firstRow, 0); y < std::min(endRow, height); ++y) {
        const int32_t bottom = int32_t(int64_t(y) * picture.height / height);
        const int32_t top = int32_t(int64_t(y + 1) * picture.height / height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int32_t row = bottom; row < top; ++row) {
            // Set once per row: the runs adjoin, so the pointer simply walks on from one to the
            // next.
            const uint8_t* pixel = picture.pixels + size_t(row) * size_t(picture.width) * bytesPerPixel;
            for (int32_t x = 0; x < width; ++x) {
                uint64_t red = 0, green = 0, blue = 0;
                for (int32_t column = columnStart[size_t(x)]; column < columnStart[size_t(x) + 1];
                     ++column, pixel += bytesPerPixel) {
                    red += pixel[0];
                    green += pixel[1];
                    blue += pixel[2];
                }
                sums[3 * size_t(x)] += red;
                sums[3 * size_t(x) + 1] += green;
                sums[3 * size_t(x) + 2] += blue;
            }
        }
        // Counted from the whole picture's first row, not from firstRow, so every band gets the
        // same rgba.
        uint8_t* out = rgba + size_t(y) * size_t(width) * 4;
        const uint64_t rows = uint64_t(top - bottom);
        for (int32_t x = 0; x < width; ++x, out += 4) {
            // Never zero as long as width and height are at most the picture's own; a larger size
            // would divide by zero.
            const uint64_t count = rows * uint64_t(columnStart[size_t(x) + 1] - columnStart[size_t(x)]);
            // Adding half the count rounds to nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3.
            for (int32_t c = 0; c < 3; ++c) out[c] = uint8_t((sums[3 * size_t(x) + size_t(c)] + count / 2) / count);
            out[3] = 255;
        }
    }
}
