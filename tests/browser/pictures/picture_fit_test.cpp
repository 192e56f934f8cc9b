// The fitted size of a picture on a canvas, and its averaged reduction against means
// computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "menu/browser/pictures/picture_fit.h"

namespace {

// Checks the two fitting functions on numbers alone, with no picture file or image pool. FitSize
// is held to a table of sizes worked out beforehand. For AveragePicture, Pattern generates a
// source picture, and Mean then works out each output channel again straight from those pixels, so
// the two must agree to the exact byte. The tests share no state and can run in any order.
struct FitCase {
    const char* what;
    int32_t pictureWidth, pictureHeight, canvasWidth, canvasHeight;
    int32_t width, height;
};

// The tighter side sets the scale: 4000 x 3000 on 960 x 540 scales by 540 / 3000 = 0.18 to 720 x
// 540, while 3000 x 4000 scales by 0.135 to 405 x 540.
TEST(FitSize, WholeAtItsAspectNeverEnlarged)
{
    // At 961 x 540 the height comes to 540 * 960 / 961 = 539.4, hence 539. For 1 x 20000 the width
    // would be 0.027 and is held at 1, but an empty picture or canvas gives 0 x 0, not one pixel.
    const FitCase cases[] = {
        {"wide photo", 4000, 3000, 960, 540, 720, 540},
        {"tall photo", 3000, 4000, 960, 540, 405, 540},
        {"photo on a full HD canvas", 4000, 3000, 1920, 1080, 1440, 1080},
        {"the canvas's own aspect", 1920, 1080, 960, 540, 960, 540},
        {"a pixel wider than the canvas", 961, 540, 960, 540, 960, 539},
        {"a pixel taller than the canvas", 960, 541, 960, 540, 958, 540},
        {"as large as the canvas", 960, 540, 960, 540, 960, 540},
        {"tiny: own size", 200, 100, 960, 540, 200, 100},
        {"one pixel", 1, 1, 960, 540, 1, 1},
        {"1 x N: never thinner than a pixel", 1, 20000, 960, 540, 1, 540},
        {"N x 1", 20000, 1, 960, 540, 960, 1},
        {"wide panorama", 10000, 1000, 960, 540, 960, 96},
        {"on mode 0's 1280 x 960", 4000, 3000, 1280, 960, 1280, 960},
        {"empty picture", 0, 100, 960, 540, 0, 0},
        {"no canvas", 100, 100, 0, 0, 0, 0},
    };
    for (const FitCase& c : cases) {
        const PictureSize size = FitSize(c.pictureWidth, c.pictureHeight, c.canvasWidth, c.canvasHeight);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}

// A picture whose every pixel differs, bytesPerPixel 3 or 4.
std::vector<uint8_t> Pattern(int32_t width, int32_t height, int32_t bytesPerPixel)
{
    // With 4 bytes per pixel the fourth byte keeps 0xAB, so a reduction that carried it over would
    // fail the check for 255.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * size_t(bytesPerPixel), 0xAB);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(bytesPerPixel);
            p[0] = uint8_t(x * 37 + y * 11);
            p[1] = uint8_t(x * x + 3 * y);
            p[2] = uint8_t((x ^ y) * 5);
        }
    return pixels;
}

// The mean, rounded half up, of the picture pixels whose far edge, (s + 1) out / size
// in canvas pixels, falls within the canvas pixel: above its near edge, up to its far one.
uint8_t Mean(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t outWidth,
             int32_t outHeight, int32_t x, int32_t y, int32_t channel)
{
    // Both sides are multiplied by size to stay in whole numbers. The range is open below and
    // closed above, so each source pixel counts once: for 40 to 7, canvas pixel 0 takes s = 0 to 4
    // and pixel 1 takes s = 5 to 10.
    const auto within = [](int64_t s, int64_t size, int64_t out, int64_t at) {
        return at * size < (s + 1) * out && (s + 1) * out <= (at + 1) * size;
    };
    double sum = 0;
    int64_t count = 0;
    for (int32_t sy = 0; sy < height; ++sy) {
        if (!within(sy, height, outHeight, y)) continue;
        for (int32_t sx = 0; sx < width; ++sx) {
            if (!within(sx, width, outWidth, x)) continue;
            sum += pixels[(size_t(sy) * size_t(width) + size_t(sx)) * size_t(bytesPerPixel) + size_t(channel)];
            ++count;
        }
    }
    // Count is above zero only while the output is no larger than the picture on either side; an
    // enlargement could leave a canvas pixel with nothing to average.
    return uint8_t(std::floor(sum / double(count) + 0.5));
}

TEST(AveragePicture, EachPixelIsTheMeanOfThePixelsItCovers)
{
    // No side grows in any case, as Mean requires. 9 x 9 to itself must return the colours
    // unchanged, and 20 x 10 to 1 x 1 averages the whole picture.
    struct Case {
        int32_t width, height, outWidth, outHeight, bytesPerPixel;
    } cases[] = {
        {40, 30, 20, 15, 4}, {40, 30, 7, 5, 4}, {37, 23, 10, 9, 3}, {9, 9, 9, 9, 4},
        {50, 1, 13, 1, 4},   {1, 50, 1, 7, 3},  {20, 10, 1, 1, 4},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> pixels = Pattern(c.width, c.height, c.bytesPerPixel);
        // The output takes 4 bytes per pixel even where the source has 3.
        std::vector<uint8_t> out(size_t(c.outWidth) * size_t(c.outHeight) * 4);
        AveragePicture({pixels.data(), c.width, c.height, c.bytesPerPixel}, c.outWidth, c.outHeight, out.data());
        for (int32_t y = 0; y < c.outHeight; ++y)
            for (int32_t x = 0; x < c.outWidth; ++x) {
                const uint8_t* p = out.data() + 4 * (size_t(y) * size_t(c.outWidth) + size_t(x));
                for (int32_t channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(p[channel], Mean(pixels, c.width, c.height, c.bytesPerPixel, c.outWidth, c.outHeight, x,
                                               y, channel))
                        << c.width << "x" << c.height << " to " << c.outWidth << "x" << c.outHeight << " at " << x
                        << ", " << y << " channel " << channel;
                ASSERT_EQ(p[3], 255);
            }
    }
}

// One-pixel checks of black and white halved: every canvas pixel covers two of each,
// a grey of 127.5, rounded up; sampling would have shown one colour.
TEST(AveragePicture, OnePixelChecksBecomeGrey)
{
    // The fourth bytes stay 0 here, so the 255 expected in the output cannot come from the source.
    std::vector<uint8_t> checks(size_t(8) * 6 * 4);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t c = 0; c < 3; ++c) checks[(size_t(y) * 8 + size_t(x)) * 4 + size_t(c)] = (x + y) % 2 ? 255 : 0;
    std::vector<uint8_t> out(size_t(4) * 3 * 4);
    AveragePicture({checks.data(), 8, 6, 4}, 4, 3, out.data());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], i % 4 == 3 ? 255 : 128) << i;
}

}  // namespace
