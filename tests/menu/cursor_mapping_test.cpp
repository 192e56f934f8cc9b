// The cursor mapping of one axis, from window pixels to canvas pixels. Portable: runs
// in the host build too.
#include <gtest/gtest.h>

#include "menu/state/cursor.h"

namespace {

struct AxisCase {
    const char* name;
    int32_t offset;
    int32_t extent;
    int32_t size;
    int32_t canvasPixel;
};

void PrintTo(const AxisCase& axis, std::ostream* out) { *out << axis.name; }

class CursorAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(CursorAxis, MapsAndClamps)
{
    const AxisCase axis = GetParam();
    EXPECT_EQ(MapCursorAxis(axis.offset, axis.extent, axis.size), axis.canvasPixel)
        << axis.offset << " of " << axis.extent << " on " << axis.size;
}

// A 1920-pixel window showing 960 canvas columns, and an odd 1362 on 681. The
// offset counts from the left edge, or for rows from the bottom edge (so a cursor on
// the bottom row has offset 1 and one on the top row the whole extent).
INSTANTIATE_TEST_SUITE_P(
    Edges, CursorAxis,
    ::testing::Values(AxisCase{"LeftColumn", 0, 1920, 960, 0}, AxisCase{"SecondScreenColumn", 1, 1920, 960, 0},
                      AxisCase{"ThirdScreenColumn", 2, 1920, 960, 1},
                      AxisCase{"RightColumn", 1919, 1920, 960, 959},
                      AxisCase{"RightOfTheWindow", 1920, 1920, 960, 959},
                      AxisCase{"FarRight", 5000, 1920, 960, 959}, AxisCase{"LeftOfTheWindow", -1, 1920, 960, 0},
                      AxisCase{"FarLeft", -5000, 1920, 960, 0}, AxisCase{"BottomRow", 1, 1080, 540, 0},
                      AxisCase{"TopRow", 1080, 1080, 540, 539}, AxisCase{"BelowTheWindow", -30, 1080, 540, 0},
                      AxisCase{"AboveTheWindow", 1200, 1080, 540, 539},
                      AxisCase{"OddWindowMiddle", 681, 1362, 681, 340},
                      AxisCase{"OddWindowRightColumn", 1361, 1362, 681, 680}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

// Each step rounds to single precision: in exact arithmetic these land on whole
// pixels (63, 123, 3, 25), in single precision some fall just short of them.
INSTANTIATE_TEST_SUITE_P(
    SinglePrecision, CursorAxis,
    ::testing::Values(AxisCase{"JustShort", 126, 1920, 960, 62}, AxisCase{"Whole", 246, 1920, 960, 123},
                      AxisCase{"OddJustShort", 6, 1362, 681, 2}, AxisCase{"OddWhole", 50, 1362, 681, 25}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

// A window without extent gives no position; it maps to an edge rather than to garbage.
INSTANTIATE_TEST_SUITE_P(
    NoExtent, CursorAxis,
    ::testing::Values(AxisCase{"AtTheEdge", 0, 0, 960, 0}, AxisCase{"Beyond", 10, 0, 960, 959},
                      AxisCase{"Before", -10, 0, 960, 0}),
    [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

}  // namespace
