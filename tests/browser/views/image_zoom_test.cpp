// The single image's zoom ladder, pan limits, drawn extents and scale names.
#include <gtest/gtest.h>

#include <string>

#include "menu/browser/views/key_moves.h"
#include "menu/browser/views/views.h"

namespace {

struct ZoomCase {
    float scale;
    bool fit;
    float fitMagnification;
    int32_t direction;
    float expected;  // 0 for fit
};

TEST(ZoomLadder, StepsAlongFitHalfOwnSizeTwiceFourAndEightTimes)
{
    const ZoomCase cases[] = {
        // A photo larger than the canvas: at fit one picture pixel is 0.36 canvas pixels.
        {4.0f, true, 0.36f, 1, 4.0f},
        {4.0f, true, 0.36f, -1, 0.0f},
        {4.0f, false, 0.36f, 1, 2.0f},
        {2.0f, false, 0.36f, 1, 1.0f},
        {1.0f, false, 0.36f, 1, 0.5f},
        {0.5f, false, 0.36f, 1, 0.25f},
        {0.25f, false, 0.36f, 1, 0.25f},
        {0.25f, false, 0.36f, -1, 0.5f},
        {0.5f, false, 0.36f, -1, 1.0f},
        {1.0f, false, 0.36f, -1, 2.0f},
        {2.0f, false, 0.36f, -1, 4.0f},
        {4.0f, false, 0.36f, -1, 0.0f},
        // Two thirds, off the ladder: to own size in, half out.
        {3.0f, false, 0.36f, 1, 2.0f},
        {3.0f, false, 0.36f, -1, 4.0f},
        // A picture smaller than the canvas shows at its own size at fit: twice is next.
        {2.0f, true, 1.0f, 1, 1.0f},
        {1.0f, false, 1.0f, -1, 0.0f},
        // Fit at 0.6: half would be smaller, so own size is next, and back.
        {4.0f, true, 0.6f, 1, 2.0f},
        {2.0f, false, 0.6f, -1, 0.0f},
        // A key's scale below fit: out goes to fit.
        {4.0f, false, 0.6f, -1, 0.0f},
    };
    for (const ZoomCase& c : cases)
        EXPECT_EQ(ZoomedScale(c.scale, c.fit, c.fitMagnification, c.direction), c.expected)
            << c.scale << (c.fit ? " fit" : "") << " at " << c.fitMagnification << " direction " << c.direction;
}

TEST(PanLimits, LargerSidesStayWithinTheirEdgesSmallerOnesCentred)
{
    struct Case {
        int32_t origin, extent, canvas, expected;
    } cases[] = {
        {-300, 1000, 960, -40}, {10, 1000, 960, 0},   {-20, 1000, 960, -20}, {-40, 1000, 960, -40},
        {5, 500, 960, 230},     {-999, 960, 960, 0},  {0, 961, 960, 0},      {-5, 961, 960, -1},
        {7, 0, 960, 480},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PannedOrigin(c.origin, c.extent, c.canvas), c.expected)
            << c.origin << " of " << c.extent << " on " << c.canvas;
}

TEST(ScaledExtent, TwoCanvasPixelsASample)
{
    EXPECT_EQ(ScaledExtent(2000, 4.0f), 1000);
    EXPECT_EQ(ScaledExtent(2001, 4.0f), 1002);
    EXPECT_EQ(ScaledExtent(2000, 2.0f), 2000);
    EXPECT_EQ(ScaledExtent(2000, 0.25f), 16000);
    EXPECT_EQ(ScaledExtent(3, 3.0f), 2);
    EXPECT_EQ(ScaledExtent(1, 0.25f), 8);
    EXPECT_EQ(ScaledExtent(100, 0.0f), 0);
}

TEST(ScaleLabel, NamesEveryScaleOfTheKeysAndFit)
{
    const std::pair<float, const char*> cases[] = {{4.0f, "1:2"}, {2.0f, "1:1"}, {1.0f, "2:1"},
                                                   {0.5f, "4:1"}, {0.25f, "8:1"}, {3.0f, "2:3"}};
    char label[16];
    for (const auto& [scale, name] : cases) {
        ScaleLabel(scale, false, label, sizeof(label));
        EXPECT_STREQ(label, name) << scale;
    }
    ScaleLabel(4.0f, true, label, sizeof(label));
    EXPECT_STREQ(label, "fit");
}

}  // namespace
