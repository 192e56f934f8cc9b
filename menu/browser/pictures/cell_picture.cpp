#include "menu/browser/pictures/cell_picture.h"

#include <algorithm>
#include <cstring>

#include "menu/browser/pictures/exif_orientation.h"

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

bool SampleCell(int32_t width, int32_t height, int32_t orientation, int32_t cellSize,
                const PictureSampleReader& readSamples,
                CellPicture& cell)
{
    const PictureSize shown = ShownSize(orientation, width, height);
    const float step = CellStep(shown.width, shown.height, cellSize);
    std::vector<int32_t> shownColumns, shownRows;
    SourcePositions(shown.width, step, shownColumns);
    SourcePositions(shown.height, step, shownRows);
    cell.columns = int32_t(shownColumns.size());
    cell.rows = int32_t(shownRows.size());
    cell.pixels.resize(size_t(cell.columns) * size_t(cell.rows) * 4);

    // Every sample of a line (a sample row, or a sample column when the orientation
    // turns the picture a quarter) lies in one stored row, at the same stored columns
    // for every line: its sampled pixels are read at once and put in their places. A
    // picture smaller than its cell gives the same row to consecutive lines, read once.
    const OrientationMap map = MapShownToStored(orientation, width, height);
    const bool turned = map.yStepX != 0;
    const std::vector<int32_t>& lines = turned ? shownColumns : shownRows;
    const std::vector<int32_t>& along = turned ? shownRows : shownColumns;
    std::vector<int32_t> storedColumns(along.size());
    std::vector<uint8_t> samples(along.size() * 4);
    int32_t rowHeld = -1;
    for (size_t line = 0; line < lines.size(); ++line) {
        int32_t storedRow = 0;
        for (size_t i = 0; i < along.size(); ++i) {
            const PixelPlace place =
                turned ? StoredPixel(map, lines[line], along[i]) : StoredPixel(map, along[i], lines[line]);
            storedColumns[i] = place.x;
            storedRow = place.y;
        }
        if (storedRow != rowHeld && !readSamples(storedRow, storedColumns, samples.data())) return false;
        rowHeld = storedRow;
        for (size_t i = 0; i < along.size(); ++i) {
            const size_t sample = turned ? i * size_t(cell.columns) + line : line * size_t(cell.columns) + i;
            std::memcpy(cell.pixels.data() + 4 * sample, samples.data() + 4 * i, 4);
        }
    }
    return true;
}
