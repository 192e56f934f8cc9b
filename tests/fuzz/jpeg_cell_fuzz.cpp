// Arbitrary bytes as a JPEG file through libjpeg-turbo's reduced-scale decodes: of a
// grid cell, with the file's last byte choosing the cell's size, so that every scale is
// reached, and of the single image at fit, on a canvas of 4 x 3 times that. libjpeg's
// faults must come back as a refusal, never end the process; a decoded cell must hold
// rows x columns samples, no more than the cell takes, each with the fourth byte 255;
// a picture decoded for the fit must cover the fitted size, lie within its own and the
// pool, and have the fourth byte 255 throughout.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "menu/browser/pictures/jpeg_cell_decode.h"
#include "menu/browser/pictures/picture_fit.h"

namespace {

// A pool far smaller than imagePool, so that a run stays quick: larger pictures are refused.
constexpr int64_t poolPixels = 1 << 20;

void FuzzCell(const uint8_t* data, size_t size, int32_t cellSize)
{
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) std::abort();
    CellPicture cell;
    const JpegCellDecode decoded = DecodeJpegCell(file, cellSize, cell);
    std::fclose(file);
    if (decoded != JpegCellDecode::decoded) {
        if (!cell.pixels.empty()) std::abort();
        return;
    }
    // The longer side's samples are cellSize / 2, give or take the float32 steps.
    if (cell.columns < 1 || cell.rows < 1 || cell.columns > cellSize / 2 + 2 || cell.rows > cellSize / 2 + 2 ||
        cell.pixels.size() != size_t(cell.columns) * size_t(cell.rows) * 4)
        std::abort();
    for (size_t i = 3; i < cell.pixels.size(); i += 4)
        if (cell.pixels[i] != 255) std::abort();
}

void FuzzFit(const uint8_t* data, size_t size, int32_t canvasWidth, int32_t canvasHeight)
{
    static std::vector<uint8_t> pool(size_t(poolPixels) * 4);
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) std::abort();
    pool[3] = 0;
    ReducedJpeg reduced{};
    const JpegCellDecode decoded = DecodeJpegReduced(file, canvasWidth, canvasHeight, {pool.data(), poolPixels}, reduced);
    std::fclose(file);
    if (decoded != JpegCellDecode::decoded) {
        if (pool[3] != 0) std::abort();  // the pool untouched
        return;
    }
    const PictureSize fit = FitSize(reduced.shown.width, reduced.shown.height, canvasWidth, canvasHeight);
    const int64_t pixels = int64_t(reduced.reduced.width) * reduced.reduced.height;
    if (reduced.reduced.width < fit.width || reduced.reduced.height < fit.height ||
        reduced.reduced.width > reduced.shown.width || reduced.reduced.height > reduced.shown.height ||
        pixels > poolPixels || (fit.width == reduced.shown.width && fit.height == reduced.shown.height))
        std::abort();
    for (int64_t i = 0; i < pixels; ++i)
        if (pool[size_t(i) * 4 + 3] != 255) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int32_t cellSize = 1 + data[size - 1];
    FuzzCell(data, size, cellSize);
    FuzzFit(data, size, 4 * cellSize, 3 * cellSize);
    return 0;
}
