#include "menu/browser/pictures/cell_picture.h"

#include <algorithm>

namespace {

// trunc of every float32 sum 0, step, 2 step, ... below size; compared in double, as
// the drawing does, so that a size above 2^24 never lets trunc reach it.
void SourcePositions(int32_t size, float step, std::vector<int32_t>& positions)
{
    positions.clear();
    for (float v = 0.0f; double(v) < size; v += step) positions.push_back(int32_t(v));
}

}  // namespace

float CellStep(int32_t width, int32_t height, int32_t cellSize)
{
    const float m = float(std::max(width, height));
    const float s = 0.5f / (m / float(cellSize));
    return 1.0f / s;
}

bool SampleCell(int32_t width, int32_t height, int32_t cellSize, const PictureSampleReader& readSamples,
                CellPicture& cell)
{
    const float step = CellStep(width, height, cellSize);
    std::vector<int32_t> sourceColumns, sourceRows;
    SourcePositions(width, step, sourceColumns);
    SourcePositions(height, step, sourceRows);
    cell.columns = int32_t(sourceColumns.size());
    cell.rows = int32_t(sourceRows.size());
    cell.pixels.resize(size_t(cell.columns) * size_t(cell.rows) * 4);
    uint8_t* out = cell.pixels.data();
    for (const int32_t sourceRow : sourceRows) {
        if (!readSamples(sourceRow, sourceColumns, out)) return false;
        out += size_t(cell.columns) * 4;
    }
    return true;
}
