// A clip's frame as the system's media stack hands it over, in a YUV layout, read as
// red, green and blue by the standard formulas of BT.601 or BT.709.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// nv12: a plane of luma, then one of interleaved U and V at half width and height.
// yuy2: Y0 U Y1 V for each two pixels of a row.
enum class YuvLayout { nv12, yuy2 };
enum class YuvMatrix { bt601, bt709 };

struct YuvFrame {
    const uint8_t* bytes = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;  // bytes from one row to the next (of the luma plane in nv12)
    YuvLayout layout = YuvLayout::nv12;
    YuvMatrix matrix = YuvMatrix::bt601;
    bool fullRange = false;  // 0-255 rather than 16-235 (luma) and 16-240 (chroma)
};

// The bytes that the frame's rows take: a buffer shorter than this is no such frame.
size_t YuvFrameBytes(const YuvFrame& frame);

// Where the type does not say: BT.601 for standard definition, BT.709 above 576 rows,
// as the two standards divide the sizes between them.
YuvMatrix MatrixForHeight(int32_t height);

// One pixel's red, green and blue, rounded and held to 0-255.
void YuvToRgb(uint8_t y, uint8_t u, uint8_t v, YuvMatrix matrix, bool fullRange, uint8_t* rgb);

// The pixels of row `row` (0 the bottom row) at `columns`, as red, green, blue and 255,
// one after the other: what a cell's sampling reads.
void ReadYuvSamples(const YuvFrame& frame, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx);
