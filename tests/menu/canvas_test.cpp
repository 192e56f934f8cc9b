// The canvas planes and the primitives that every drawing ends in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "menu/browser/pictures/picture_sampling.h"
#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/display/frame_pacing.h"
#include "menu/state/menu_state.h"

namespace {

using Point = std::pair<int32_t, int32_t>;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResizeCanvas(menu, 16, 12);
        ClearCanvas(menu);
    }
    void TearDown() override { ReleaseCanvas(menu); }

    static const uint8_t* Pixel(int32_t x, int32_t y)
    {
        return menu.canvas + 4 * (y * menu.canvasWidth + x);
    }

    // Every pixel that is not black with alpha 0.
    static std::set<Point> InkedPixels()
    {
        std::set<Point> inked;
        for (int32_t y = 0; y < menu.canvasHeight; ++y)
            for (int32_t x = 0; x < menu.canvasWidth; ++x) {
                const uint8_t* p = Pixel(x, y);
                if (p[0] || p[1] || p[2] || p[3]) inked.insert({x, y});
            }
        return inked;
    }
};

TEST_F(CanvasTest, ClearLeavesEveryPixelAndIdZero)
{
    for (int32_t y = 0; y < menu.canvasHeight; ++y)
        for (int32_t x = 0; x < menu.canvasWidth; ++x) {
            PutPixel(menu, x, y, 9, 9, 9);
            PutPickId(menu, x, y, 77);
        }
    ClearCanvas(menu);
    EXPECT_TRUE(InkedPixels().empty());
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i) ASSERT_EQ(menu.pickMap[i], 0) << i;
}

TEST_F(CanvasTest, ResizeSetsTheSizeAndPlanesOfThatSize)
{
    ResizeCanvas(menu, 5, 3);
    ClearCanvas(menu);
    EXPECT_EQ(menu.canvasWidth, 5);
    EXPECT_EQ(menu.canvasHeight, 3);
    PutPixel(menu, 4, 2, 1, 2, 3);
    PutPickId(menu, 4, 2, 5);
    EXPECT_EQ(menu.canvas[4 * (2 * 5 + 4) + 2], 3);
    EXPECT_EQ(menu.pickMap[2 * 5 + 4], 5);
}

TEST_F(CanvasTest, PixelOriginIsTheFirstFourBytes)
{
    PutPixel(menu, 0, 0, 1, 2, 3);
    EXPECT_EQ(menu.canvas[0], 1);
    EXPECT_EQ(menu.canvas[1], 2);
    EXPECT_EQ(menu.canvas[2], 3);
    EXPECT_EQ(menu.canvas[3], 255);
    EXPECT_EQ(InkedPixels(), std::set<Point>({{0, 0}}));
}

TEST_F(CanvasTest, OnlyTheLowEightBitsOfAChannelCount)
{
    PutPixel(menu, 3, 4, 300, -1, 128);
    const uint8_t* p = Pixel(3, 4);
    EXPECT_EQ(p[0], 44);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 128);
    EXPECT_EQ(p[3], 255);
}

TEST_F(CanvasTest, WritesOutsideAnyEdgeAreDropped)
{
    const std::vector<Point> outside = {
        {-1, 0}, {16, 0}, {0, -1}, {0, 12}, {-1, -1}, {16, 12}, {INT32_MIN, 5}, {5, INT32_MAX}};
    for (const auto& [x, y] : outside) {
        PutPixel(menu, x, y, 255, 255, 255);
        PutPickId(menu, x, y, 3);
    }
    EXPECT_TRUE(InkedPixels().empty());
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i) ASSERT_EQ(menu.pickMap[i], 0) << i;

    // The last column and row are inside.
    PutPixel(menu, 15, 11, 1, 1, 1);
    PutPickId(menu, 15, 11, 3);
    EXPECT_EQ(InkedPixels(), std::set<Point>({{15, 11}}));
    EXPECT_EQ(menu.pickMap[11 * 16 + 15], 3);
}

struct LineCase {
    const char* name;
    int32_t x1, y1, x2, y2;
    std::set<Point> pixels;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}

class LineTest : public CanvasTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, SetsExactlyTheSteppedPixels)
{
    const LineCase& c = GetParam();
    DrawLine(menu, c.x1, c.y1, c.x2, c.y2, 255, 255, 255);
    EXPECT_EQ(InkedPixels(), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"ShallowStepsLate", 0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}},
        LineCase{"HalfSlope", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"SinglePoint", 7, 7, 7, 7, {{7, 7}}},
        LineCase{"VerticalDownwards", 3, 7, 3, 2, {{3, 7}, {3, 6}, {3, 5}, {3, 4}, {3, 3}, {3, 2}}},
        LineCase{"SteepStepsLate", 0, 0, 1, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}}},
        LineCase{"Diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"RightToLeft", 5, 1, 0, 0, {{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        LineCase{"OffTheLeftEdge", -3, 2, 2, 2, {{0, 2}, {1, 2}, {2, 2}}},
        LineCase{"OffTheTopEdge", 1, 9, 1, 14, {{1, 9}, {1, 10}, {1, 11}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST_F(CanvasTest, ClippedLineKeepsTheInsidePixelsOfTheFullLine)
{
    // The same shallow line, once on a large canvas and once running off a small one.
    ResizeCanvas(menu, 64, 64);
    ClearCanvas(menu);
    DrawLine(menu, 2, 3, 40, 17, 255, 255, 255);
    std::set<Point> inside;
    for (const Point& p : InkedPixels())
        if (p.first < 16 && p.second < 12) inside.insert(p);
    ResizeCanvas(menu, 16, 12);
    ClearCanvas(menu);
    DrawLine(menu, 2, 3, 40, 17, 255, 255, 255);
    EXPECT_EQ(InkedPixels(), inside);
    EXPECT_FALSE(inside.empty());
}

TEST_F(CanvasTest, RectOutlineDrawsFourSidesAndLeavesTheInside)
{
    std::set<Point> expected;
    for (int32_t x = 2; x <= 6; ++x) expected.insert({x, 2}), expected.insert({x, 4});
    for (int32_t y = 2; y <= 4; ++y) expected.insert({2, y}), expected.insert({6, y});

    DrawRectOutline(menu, 2, 2, 6, 4, 255, 255, 255);
    EXPECT_EQ(InkedPixels(), expected);

    // The corners need not be ordered.
    ClearCanvas(menu);
    DrawRectOutline(menu, 6, 4, 2, 2, 255, 255, 255);
    EXPECT_EQ(InkedPixels(), expected);
}

// A picture's 2 x 2 blocks copy their lower row's ids into the upper row: the clear
// takes those away too.
TEST_F(CanvasTest, ClearTakesAwayTheIdsOfAPictureBlocks)
{
    ClearCanvas(menu);
    static const uint8_t pixels[] = {10, 20, 30, 255, 40, 50, 60, 255};
    DrawSampledPicture(menu, {pixels, 2, 1, 4}, 3, 5, 0.5f, 4007);
    ASSERT_EQ(menu.pickMap[6 * menu.canvasWidth + 3], 4007) << "the upper row of a block";
    ClearCanvas(menu);
    EXPECT_TRUE(InkedPixels().empty());
    for (int32_t i = 0; i < menu.canvasWidth * menu.canvasHeight; ++i) ASSERT_EQ(menu.pickMap[i], 0) << i;
}

TEST_F(CanvasTest, PrimitivesNeverTouchTheSnapshot)
{
    std::memset(menu.viewSnapshot, 0x5A, size_t(menu.canvasWidth) * menu.canvasHeight * 4);
    DrawRectOutline(menu, 0, 0, 15, 11, 255, 0, 0);
    for (size_t i = 0; i < size_t(menu.canvasWidth) * menu.canvasHeight * 4; ++i)
        ASSERT_EQ(menu.viewSnapshot[i], 0x5A) << i;
}

// The clear, the snapshot, the restore and the frame compare visit only the rows
// drawn since; against planes that are cleared, copied and compared whole, a long
// run of mixed drawing must leave every plane and every presentation answer alike.
TEST(CanvasRows, MixedDrawingMatchesWholePlaneCopies)
{
    Canvas canvas;
    PresentedFrame frame;
    ResizeCanvas(canvas, 13, 9);
    const size_t pixels = 13 * 9;
    std::vector<uint8_t> plane(pixels * 4, 0), snapshot(pixels * 4, 0), presented;
    std::vector<int32_t> ids(pixels, 0);
    ClearCanvas(canvas);
    SnapshotView(canvas);
    std::mt19937 random(22);
    auto pick = [&](int32_t below) { return int32_t(random() % uint32_t(below)); };
    int32_t presentations = 0;
    for (int32_t step = 0; step < 20000; ++step) {
        const int32_t what = pick(100);
        if (what < 40) {
            // Also off the canvas by one on each side.
            const int32_t x = pick(15) - 1, y = pick(11) - 1, shade = 1 + pick(255);
            PutPixel(canvas, x, y, shade, 0, shade / 2);
            if (x >= 0 && y >= 0 && x < 13 && y < 9) {
                uint8_t* p = &plane[(size_t(y) * 13 + size_t(x)) * 4];
                p[0] = uint8_t(shade), p[1] = 0, p[2] = uint8_t(shade / 2), p[3] = 255;
            }
        } else if (what < 50) {
            const int32_t x = pick(13), y = pick(9), id = pick(3);
            PutPickId(canvas, x, y, id);
            ids[size_t(y) * 13 + size_t(x)] = id;
        } else if (what < 58) {
            ClearCanvas(canvas);
            std::fill(plane.begin(), plane.end(), 0);
            std::fill(ids.begin(), ids.end(), 0);
        } else if (what < 66) {
            SnapshotView(canvas);
            snapshot = plane;
        } else if (what < 80) {
            RestoreViewSnapshot(canvas);
            plane = snapshot;
        } else {
            const bool due = FrameDue(frame, canvas, 2);
            ASSERT_EQ(due, plane != presented) << "step " << step;
            presented = plane;
            presentations += due ? 1 : 0;
        }
        ASSERT_EQ(0, std::memcmp(canvas.canvas, plane.data(), plane.size())) << "step " << step;
        ASSERT_EQ(0, std::memcmp(canvas.viewSnapshot, snapshot.data(), snapshot.size())) << "step " << step;
        ASSERT_EQ(0, std::memcmp(canvas.pickMap, ids.data(), ids.size() * sizeof(int32_t))) << "step " << step;
    }
    // The run went through both answers many times.
    EXPECT_GT(presentations, 500);
    EXPECT_LT(presentations, 3500);
    ReleaseCanvas(canvas);
}

// A picture or a text drawn on a canvas whose snapshot and presented frame are blank:
// the rows it wrote reach the presentation, the snapshot, the clear and the restore,
// each of which visits only the rows marked since.
struct DrawCase {
    const char* name;
    std::function<void(Canvas&)> draw;
};

void PrintTo(const DrawCase& row, std::ostream* out) { *out << row.name; }

class CanvasRowsOfDrawing : public ::testing::TestWithParam<DrawCase> {};

// A 9 x 7 picture of 3 bytes a pixel, every pixel of its own colour.
const std::vector<uint8_t>& Picture()
{
    static std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> bytes;
        for (int32_t i = 0; i < 9 * 7; ++i)
            for (int32_t c = 0; c < 3; ++c) bytes.push_back(uint8_t(1 + i * 3 + c * 70));
        return bytes;
    }();
    return pixels;
}

void DrawPicture(Canvas& canvas, int32_t x0, int32_t y0, float step, int32_t id)
{
    DrawSampledPicture(canvas, SourcePicture{Picture().data(), 9, 7, 3}, x0, y0, step, id);
}

TEST_P(CanvasRowsOfDrawing, ReachThePresentationTheSnapshotTheClearAndTheRestore)
{
    Canvas canvas;
    ResizeCanvas(canvas, 64, 40);
    const size_t bytes = size_t(64) * 40 * 4;
    const std::vector<uint8_t> blank(bytes, 0);
    ClearCanvas(canvas);
    SnapshotView(canvas);
    PresentedFrame frame;
    ASSERT_TRUE(FrameDue(frame, canvas, 1)) << "the first frame";
    ASSERT_FALSE(FrameDue(frame, canvas, 1)) << "the same blank frame again";

    GetParam().draw(canvas);
    const std::vector<uint8_t> drawn(canvas.canvas, canvas.canvas + bytes);
    ASSERT_NE(drawn, blank) << "the case draws nothing";
    EXPECT_TRUE(FrameDue(frame, canvas, 1)) << "the drawing was not presented";
    EXPECT_EQ(std::vector<uint8_t>(frame.presentedPixels.begin(), frame.presentedPixels.end()), drawn)
        << "the frame presented is not the drawing";

    SnapshotView(canvas);
    EXPECT_EQ(0, std::memcmp(canvas.viewSnapshot, drawn.data(), bytes)) << "rows left out of the snapshot";
    ClearCanvas(canvas);
    EXPECT_EQ(0, std::memcmp(canvas.canvas, blank.data(), bytes)) << "rows left out of the clear";
    RestoreViewSnapshot(canvas);
    EXPECT_EQ(0, std::memcmp(canvas.canvas, drawn.data(), bytes)) << "rows left out of the restore";
    ReleaseCanvas(canvas);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, CanvasRowsOfDrawing,
    ::testing::Values(DrawCase{"PictureAtOneToOne", [](Canvas& c) { DrawPicture(c, 5, 3, 1.0f, 0); }},
                      DrawCase{"PictureEnlargedPastTheTopAndRight", [](Canvas& c) { DrawPicture(c, 50, 30, 0.25f, 0); }},
                      DrawCase{"PictureEnlargedPastTheBottomAndLeft", [](Canvas& c) { DrawPicture(c, -20, -9, 0.5f, 0); }},
                      DrawCase{"PictureReduced", [](Canvas& c) { DrawPicture(c, 30, 20, 3.0f, 0); }},
                      DrawCase{"PictureWithPickIds", [](Canvas& c) { DrawPicture(c, 2, 12, 0.5f, 7); }},
                      DrawCase{"Text", [](Canvas& c) { WriteText(c, "Orbis 42", 3, 20, 255, 255, 0); }},
                      DrawCase{"TextPastTheTop", [](Canvas& c) { WriteText(c, "top", 3, 38, 0, 255, 0); }},
                      DrawCase{"TextClipped", [](Canvas& c) { WriteTextClipped(c, "clipped text", 3, 9, 255, 0, 0, 30); }},
                      DrawCase{"TextPickable", [](Canvas& c) { WriteTextPickable(c, "pick", 10, 30, 0, 0, 255, 3); }},
                      DrawCase{"WideLetters", [](Canvas& c) {
                                   WriteTextPickableClipped(c, "\xD0\x96\xD0\xB6 \xE6\x97\xA5", 1, 15, 200, 100, 50, 4, 60);
                               }}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

}  // namespace
