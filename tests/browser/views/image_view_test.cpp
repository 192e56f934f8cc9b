// The single-image view: size and place of the picture, and that skipping what lands
// off the canvas changes no pixel against the loop over every sample.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "browser/pictures/reference_sampling.h"
#include "canvas_probe.h"
#include "fake_seams.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/browser/views/views.h"
#include "menu/state/menu_state.h"

namespace {

struct Box {
    int32_t left = 0, bottom = 0, right = -1, top = -1;  // inclusive; empty when right < left
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& box, std::ostream* out)
{
    *out << "x " << box.left << ".." << box.right << ", y " << box.bottom << ".." << box.top;
}

Box WrittenBox()
{
    Box box{menu.canvasWidth, menu.canvasHeight, -1, -1};
    for (int32_t y = 0; y < menu.canvasHeight; ++y)
        for (int32_t x = 0; x < menu.canvasWidth; ++x)
            if (WrittenAt(x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
    return box.right < 0 ? Box{} : box;
}

void ShowImage(int32_t width, int32_t height, float scale, int32_t pan, int32_t cursorX, int32_t cursorY)
{
    MakeFakePicture(width, height);
    pictureLoader.imageScale = scale;
    pictureLoader.imagePanFactor = pan;
    fakeSeams.cursorX = cursorX;
    fakeSeams.cursorY = cursorY;
    menu.listView = 0;
    menu.imageView = 1;
    DrawImageView();
}

struct PlaceCase {
    const char* name;
    float scale;
    int32_t pan, cursorX, cursorY;
    Box box;
};

class ImagePlace : public ::testing::TestWithParam<PlaceCase> {};

// A 200 x 100 picture on 960 x 540.
TEST_P(ImagePlace, SizeAndPosition)
{
    const PlaceCase& c = GetParam();
    ResetViews(960, 540, {{"p.bmp", 1}});
    ShowImage(200, 100, c.scale, c.pan, c.cursorX, c.cursorY);
    EXPECT_EQ(WrittenBox(), c.box);
    for (int32_t i = 0; i < 960 * 540; ++i) ASSERT_EQ(menu.pickMap[i], 0) << i;
    EXPECT_TRUE(SnapshotMatchesCanvas());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ImagePlace,
    ::testing::Values(
        // Own size, centred on the cursor.
        PlaceCase{"OwnSizeOnTheCursor", 2.0f, 0, 400, 300, {300, 250, 499, 349}},
        // Doubled.
        PlaceCase{"DoubledOnTheCursor", 1.0f, 0, 400, 300, {200, 200, 599, 399}},
        // Halved (the start scale): 50 x 25 samples, 100 x 50 pixels.
        PlaceCase{"HalvedOnTheCursor", 4.0f, 0, 400, 300, {350, 275, 449, 324}},
        // Pan 3 with the cursor in the middle of the canvas centres the picture on it.
        PlaceCase{"PanThreeCentred", 2.0f, 3, 480, 270, {380, 220, 579, 319}},
        // Pan 9: the centre at 9 cx - 960, 9 cy - 540.
        PlaceCase{"PanNine", 2.0f, 9, 150, 90, {290, 220, 489, 319}},
        // Partly off the bottom-left corner.
        PlaceCase{"ClippedAtTheCorner", 1.0f, 0, 10, 20, {0, 0, 209, 119}},
        // Wholly off the canvas.
        PlaceCase{"OffTheCanvas", 2.0f, 9, 959, 539, {}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(ImageView, PixelsComeFromTheSampledSourcePixels)
{
    ResetViews(960, 540, {{"p.bmp", 1}});
    ShowImage(200, 100, 0.5f, 0, 480, 270);  // every source pixel 4 x 4; origin (80, 70)
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{80, 70}, {83, 73}, {84, 70}, {879, 469}}) {
        const int32_t sx = (x - 80) / 4, sy = (y - 70) / 4;
        EXPECT_EQ(ColourAt(x, y), (uint32_t(FakeRed(sx, sy)) << 16) | (uint32_t(FakeGreen(sx, sy)) << 8) |
                                      FakeBlue(sx, sy))
            << x << ", " << y;
    }
}

// The view against the loop over every sample, over a table of picture sizes, scales,
// pan factors and cursor positions, on a canvas small enough for the full loop.
TEST(ImageView, SameAsEverySampleOverSizesScalesPansAndCursors)
{
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{1, 1}, {1, 37}, {37, 1}, {200, 100}, {123, 150}};
    const std::vector<float> scales = {4.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.3f, 1.7f, 0.1f};
    const std::vector<std::pair<int32_t, int32_t>> cursors = {{0, 0}, {159, 89}, {80, 45}, {13, 80}, {120, 3}};
    int32_t drawnCases = 0;
    for (const auto& [width, height] : sizes)
        for (const float scale : scales)
            for (const int32_t pan : {0, 3, 9})
                for (const auto& [cx, cy] : cursors) {
                    ResetViews(160, 90, {{"p.bmp", 1}});
                    ShowImage(width, height, scale, pan, cx, cy);
                    const std::vector<uint8_t> fast(menu.canvas, menu.canvas + 160 * 90 * 4);

                    ClearCanvas(menu);
                    const float x0 = pan ? float(pan) * float(cx) - 160.0f - float(width) / scale
                                         : float(cx) - float(width) / scale;
                    const float y0 = pan ? float(pan) * float(cy) - 90.0f - float(height) / scale
                                         : float(cy) - float(height) / scale;
                    DrawEverySample(int32_t(x0), int32_t(y0), scale, 0);
                    const std::vector<uint8_t> reference(menu.canvas, menu.canvas + 160 * 90 * 4);
                    ASSERT_EQ(fast, reference) << width << " x " << height << " at " << scale << ", pan " << pan
                                               << ", cursor " << cx << ", " << cy;
                    drawnCases += WrittenBox().right >= 0 ? 1 : 0;
                }
    // Most cases show something (pan 9 throws many off): the comparison is not one of
    // blank canvases.
    EXPECT_GT(drawnCases, 300);
}

// A picture of 1 x 20,000,000 pixels shown eight times enlarged: the rows on the canvas
// are 40 million samples in, where the float32 row sum has long stopped at 2^22 (a
// quarter is half a unit there, and the tie rounds back to the even 2^22), so every row
// shows source row 4194304. The loop over every sample would never end; the view draws
// the canvas and returns.
TEST(ImageView, SumThatStopsGrowingShowsWhereItStopped)
{
    for (const bool tall : {true, false}) {
        ResetViews(160, 90, {{"p.bmp", 1}});
        ShowImage(tall ? 1 : 20000000, tall ? 20000000 : 1, 0.25f, 0, 80, 45);
        const uint32_t want = tall ? (uint32_t(FakeRed(0, 4194304)) << 16) | (uint32_t(FakeGreen(0, 4194304)) << 8) |
                                         FakeBlue(0, 4194304)
                                   : (uint32_t(FakeRed(4194304, 0)) << 16) | (uint32_t(FakeGreen(4194304, 0)) << 8) |
                                         FakeBlue(4194304, 0);
        // Four samples of a quarter each make the short side: 8 pixels from 80 - 4.
        const Box expected = tall ? Box{76, 0, 83, 89} : Box{0, 41, 159, 48};
        EXPECT_EQ(WrittenBox(), expected) << tall;
        for (int32_t y = expected.bottom; y <= expected.top; ++y)
            for (int32_t x = expected.left; x <= expected.right; ++x) ASSERT_EQ(ColourAt(x, y), want) << x << ", " << y;
    }
}

// Scales that no key sets: the view neither hangs nor reads outside the picture.
TEST(ImageView, ScalesThatCannotStepDrawNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float scale : {0.0f, -1.0f, -0.25f, nan, infinity, 1e-40f}) {
        ResetViews(160, 90, {{"p.bmp", 1}});
        ShowImage(200, 100, scale, 0, 80, 45);
        EXPECT_EQ(WrittenBox(), Box{}) << scale;
    }
}

// A step so small that the sums stall at once: every sample shows source pixel (0, 0),
// which is what the loop over every sample would draw there, forever.
TEST(ImageView, TinyScaleShowsTheFirstPixelEverywhere)
{
    ResetViews(160, 90, {{"p.bmp", 1}});
    ShowImage(200, 100, 1e-30f, 0, 80, 45);
    const uint32_t want = (uint32_t(FakeRed(0, 0)) << 16) | (uint32_t(FakeGreen(0, 0)) << 8) | FakeBlue(0, 0);
    for (int32_t y = 0; y < 90; ++y)
        for (int32_t x = 0; x < 160; ++x) ASSERT_EQ(ColourAt(x, y), want) << x << ", " << y;
}

}  // namespace
