// Arbitrary bytes as a JPEG file through libjpeg-turbo's reduced-scale decode of a grid
// cell, with the file's last byte choosing the cell's size, so that every scale is
// reached. libjpeg's faults must come back as a refusal, never end the process; a
// decoded cell must hold rows x columns samples, no more than the cell takes, each
// with the fourth byte 255.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "menu/browser/pictures/jpeg_cell_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int32_t cellSize = 1 + data[size - 1];
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) std::abort();
    CellPicture cell;
    const JpegCellDecode decoded = DecodeJpegCell(file, cellSize, cell);
    std::fclose(file);
    if (decoded != JpegCellDecode::decoded) {
        if (!cell.pixels.empty()) std::abort();
        return 0;
    }
    // The longer side's samples are cellSize / 2, give or take the float32 steps.
    if (cell.columns < 1 || cell.rows < 1 || cell.columns > cellSize / 2 + 2 || cell.rows > cellSize / 2 + 2 ||
        cell.pixels.size() != size_t(cell.columns) * size_t(cell.rows) * 4)
        std::abort();
    for (size_t i = 3; i < cell.pixels.size(); i += 4)
        if (cell.pixels[i] != 255) std::abort();
    return 0;
}
