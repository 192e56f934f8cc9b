// The picture sampling shared by the grid and the single-image view: the float32 sums
// reached without adding every step, and drawing only what lands on the canvas, both
// against the plain loops. Runs in the Windows build too, where float32 must stay float32.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "menu/browser/pictures/picture_sampling.h"
#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/canvas.h"
#include "menu/state/menu_state.h"
#include "reference_sampling.h"

namespace {

constexpr double noLimit = std::numeric_limits<double>::infinity();

// Adds step `count` times, one rounded float32 addition after another, checking the
// fast sum at every checkpoint; the volatile keeps each sum a float32 whatever the
// compiler's floating-point unit.
void ExpectSameSums(float step, int64_t count, int64_t every)
{
    volatile float sum = 0.0f;
    for (int64_t i = 0; i <= count; ++i) {
        if (i % every == 0 || i < 64) {
            ASSERT_EQ(AccumulatedSum(step, i, noLimit), sum) << step << " x " << i;
        }
        sum = sum + step;
    }
}

TEST(AccumulatedSum, SameAsAddingEveryStepForSimpleSteps)
{
    for (const float step : {0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 0.1f, 0.3f, 1.7f, 1.125f, 1.0f / 3.0f, 8.0f, 6.0f,
                             5.7142859f, 12345.678f})
        ExpectSameSums(step, 3000000, 997);
}

TEST(AccumulatedSum, SameAsAddingEveryStepForRandomSteps)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    std::uniform_int_distribution<int> exponent(-14, 10);
    for (int i = 0; i < 150; ++i) ExpectSameSums(std::ldexp(mantissa(random), exponent(random)), 200000, 331);
}

// Past 2^24 x step a float32 sum stops growing; the fast sum stops in the same place
// and returns at once however many steps are asked for.
TEST(AccumulatedSum, StallsWhereTheAdditionsStall)
{
    for (const float step : {0.25f, 0.001f, 0.1f, 3.0f}) {
        volatile float sum = 0.0f;
        int64_t steps = 0;
        while (true) {
            const float next = sum + step;
            if (next == sum) break;
            sum = next;
            ++steps;
        }
        EXPECT_EQ(AccumulatedSum(step, steps, noLimit), sum) << step;
        EXPECT_EQ(AccumulatedSum(step, steps + 1, noLimit), sum) << step;
        EXPECT_EQ(AccumulatedSum(step, int64_t(1) << 60, noLimit), sum) << step;
    }
}

// With a limit the sum may stop early, but only once it has reached the limit, and on
// a value the additions pass through.
TEST(AccumulatedSum, StopsOnceItReachesTheLimit)
{
    for (const float step : {0.25f, 0.3f, 7.5f}) {
        volatile float sum = 0.0f;
        std::vector<float> sums;
        for (int i = 0; i <= 20000; ++i) {
            sums.push_back(float(sum));
            sum = sum + step;
        }
        for (const double limit : {1.0, 100.0, 1000.5, 3000.0}) {
            const float fast = AccumulatedSum(step, 20000, limit);
            EXPECT_GE(double(fast), limit) << step << " to " << limit;
            EXPECT_NE(std::find(sums.begin(), sums.end(), fast), sums.end()) << step << " to " << limit;
            for (int i = 0; i <= 20000; i += 97) {
                if (double(sums[i]) < limit) {
                    ASSERT_EQ(AccumulatedSum(step, i, limit), sums[i]) << step << " x " << i;
                }
            }
        }
    }
}

class SampledPicture : public ::testing::Test {
protected:
    void SetUp() override { ResizeCanvas(menu, 120, 70); }
    void TearDown() override { ReleaseCanvas(menu); }

    void MakePicture(int32_t width, int32_t height)
    {
        pixels.assign(size_t(width) * size_t(height) * 4, 0);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 2654435761u >> 13);
        pictureLoader.imagePool = pixels.data();
        thumbnail = Thumbnail{width, height, 32};
    }

    std::vector<uint8_t> pixels;
};

// Origins far off every side, at the edges and inside; steps of the view's scales
// and of grid cells; ids or none.
TEST_F(SampledPicture, SameAsEverySampleWhereverThePictureLands)
{
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{1, 1}, {2, 3}, {64, 48}, {150, 17}, {9, 160}};
    const std::vector<float> steps = {4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.37f, 1.0f / (0.5f / (150.0f / 140.0f)),
                                      1.0f / (0.5f / (160.0f / 60.0f))};
    const std::vector<int32_t> origins = {-2000, -641, -640, -121, -120, -71, -33, -1, 0, 1, 5, 69, 70, 119, 120, 500};
    for (const auto& [width, height] : sizes) {
        MakePicture(width, height);
        for (const float step : steps)
            for (const int32_t x0 : origins)
                for (const int32_t y0 : {-700, -69, -2, 0, 3, 68, 69, 71})
                    for (const int32_t id : {0, 4321}) {
                        ClearCanvas(menu);
                        DrawSampledPicture(menu, {pictureLoader.imagePool, thumbnail.width, thumbnail.height, 4}, x0, y0, step, id);
                        const std::vector<uint8_t> fast(menu.canvas, menu.canvas + 120 * 70 * 4);
                        const std::vector<int32_t> fastIds(menu.pickMap, menu.pickMap + 120 * 70);
                        ClearCanvas(menu);
                        DrawEverySample(x0, y0, step, id);
                        ASSERT_EQ(fast, std::vector<uint8_t>(menu.canvas, menu.canvas + 120 * 70 * 4))
                            << width << " x " << height << " step " << step << " at " << x0 << ", " << y0;
                        ASSERT_EQ(fastIds, std::vector<int32_t>(menu.pickMap, menu.pickMap + 120 * 70))
                            << width << " x " << height << " step " << step << " at " << x0 << ", " << y0;
                    }
    }
}

}  // namespace
