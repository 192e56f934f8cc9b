// A grid cell's samples of a very wide picture: a crafted BMP of 100,000,000 x 1
// pixels fits imagePool, and its cell must cost memory for its samples only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "fake_seams.h"
#include "menu/browser/pictures/cell_picture.h"

// The bytes the program has allocated and not freed: the sanitizers' allocator counts
// them (both host trees run under one). The compiler ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

namespace {

TEST(CellSampling, AVeryWidePictureIsSampledWithoutARowOfItsWidth)
{
    constexpr int32_t width = 100000000;
    // The grid's step for a cell of 140, and the columns it samples: the float32 sums.
    const float step = 1.0f / (0.5f / (float(width) / 140.0f));
    std::vector<int32_t> expectedColumns;
    for (float u = 0.0f; double(u) < width; u += step) expectedColumns.push_back(int32_t(u));

    const size_t before = __sanitizer_get_current_allocated_bytes();
    size_t heldMost = 0;
    std::vector<int32_t> asked;
    CellPicture cell;
    ASSERT_TRUE(SampleCell(width, 1, 1, 140,
                           [&](int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx) {
                               heldMost = std::max(heldMost, __sanitizer_get_current_allocated_bytes() - before);
                               EXPECT_EQ(row, 0);
                               asked = columns;
                               for (const int32_t x : columns) {
                                   rgbx[0] = FakeRed(x, row);
                                   rgbx[1] = FakeGreen(x, row);
                                   rgbx[2] = FakeBlue(x, row);
                                   rgbx[3] = 0;
                                   rgbx += 4;
                               }
                               return true;
                           },
                           cell));
    EXPECT_LT(heldMost, size_t(1) << 20) << "bytes held while sampling";
    EXPECT_EQ(asked, expectedColumns);
    ASSERT_EQ(cell.columns, int32_t(expectedColumns.size()));
    ASSERT_EQ(cell.rows, 1);
    for (size_t q = 0; q < expectedColumns.size(); ++q) {
        EXPECT_EQ(cell.pixels[4 * q], FakeRed(expectedColumns[q], 0)) << q;
        EXPECT_EQ(cell.pixels[4 * q + 2], FakeBlue(expectedColumns[q], 0)) << q;
    }
}

}  // namespace
