// YUV frames read as red, green and blue, against the standards' published matrices
// (BT.601 and BT.709, limited and full range) computed here, and the layouts' byte
// places written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "menu/browser/pictures/yuv_frame.h"

namespace {

struct Matrix {
    YuvMatrix matrix;
    bool fullRange;
    // R = a (Y - y0) + rv V', G = a (Y - y0) - gu U' - gv V', B = a (Y - y0) + bu U', with
    // U' = U - 128, V' = V - 128: the rounded coefficients as the standards' texts give them.
    double a, y0, rv, gu, gv, bu;
};

const Matrix matrices[] = {
    {YuvMatrix::bt601, false, 1.164, 16, 1.596, 0.392, 0.813, 2.017},
    {YuvMatrix::bt709, false, 1.164, 16, 1.793, 0.213, 0.533, 2.112},
    {YuvMatrix::bt601, true, 1.0, 0, 1.402, 0.344, 0.714, 1.772},
    {YuvMatrix::bt709, true, 1.0, 0, 1.5748, 0.1873, 0.4681, 1.8556},
};

int Level(double value)
{
    return int(std::clamp(std::lround(value), 0L, 255L));
}

TEST(YuvFrame, EveryLevelMatchesThePublishedMatrices)
{
    for (const Matrix& m : matrices)
        for (int y = 0; y < 256; y += 5)
            for (int u = 0; u < 256; u += 15)
                for (int v = 0; v < 256; v += 15) {
                    uint8_t rgb[3];
                    YuvToRgb(uint8_t(y), uint8_t(u), uint8_t(v), m.matrix, m.fullRange, rgb);
                    const double luma = m.a * (y - m.y0);
                    const int expected[3] = {Level(luma + m.rv * (v - 128)),
                                             Level(luma - m.gu * (u - 128) - m.gv * (v - 128)),
                                             Level(luma + m.bu * (u - 128))};
                    for (int c = 0; c < 3; ++c)
                        ASSERT_LE(std::abs(rgb[c] - expected[c]), 1)
                            << "matrix " << int(m.matrix) << " full " << m.fullRange << " yuv " << y << "," << u << ","
                            << v << " channel " << c;
                }
}

// Wine's decodes of the test clips' flat colours: #2080C0 through MPEG-1 and #C04020
// through H.264 (BT.601, limited), and #2080C0 tagged as BT.709, each within the few
// levels that the encoding's rounding to 8-bit YUV costs.
TEST(YuvFrame, DecodedClipColoursComeBackWithinAFewLevels)
{
    const struct {
        uint8_t y, u, v;
        YuvMatrix matrix;
        int red, green, blue;
    } rows[] = {
        {108, 170, 81, YuvMatrix::bt601, 0x20, 0x80, 0xC0},
        {101, 95, 187, YuvMatrix::bt601, 0xC0, 0x40, 0x20},
        {112, 165, 82, YuvMatrix::bt709, 0x20, 0x80, 0xC0},
    };
    for (const auto& row : rows) {
        uint8_t rgb[3];
        YuvToRgb(row.y, row.u, row.v, row.matrix, false, rgb);
        EXPECT_LE(std::abs(rgb[0] - row.red), 3) << int(row.y);
        EXPECT_LE(std::abs(rgb[1] - row.green), 3) << int(row.y);
        EXPECT_LE(std::abs(rgb[2] - row.blue), 3) << int(row.y);
    }
}

TEST(YuvFrame, MatrixByHeightWhereTheTypeIsSilent)
{
    EXPECT_EQ(MatrixForHeight(240), YuvMatrix::bt601);
    EXPECT_EQ(MatrixForHeight(576), YuvMatrix::bt601);
    EXPECT_EQ(MatrixForHeight(720), YuvMatrix::bt709);
    EXPECT_EQ(MatrixForHeight(1080), YuvMatrix::bt709);
}

// A 6 x 4 frame whose every luma byte and every chroma pair differs, with padding at
// each row's end: each read pixel is the conversion of the bytes at its place.
TEST(YuvFrame, SamplesComeFromTheirPlacesInEachLayout)
{
    constexpr int32_t width = 6, height = 4;
    for (const YuvLayout layout : {YuvLayout::nv12, YuvLayout::yuy2}) {
        const int32_t stride = (layout == YuvLayout::nv12 ? width : 2 * width) + 4;
        std::vector<uint8_t> bytes(size_t(stride) * height * 2, 0xEE);
        const auto lumaAt = [](int32_t x, int32_t top) { return uint8_t(40 + 10 * x + 50 * top); };
        const auto uAt = [](int32_t x, int32_t top) { return uint8_t(60 + 30 * (x / 2) + 70 * (top / 2)); };
        const auto vAt = [](int32_t x, int32_t top) { return uint8_t(200 - 25 * (x / 2) - 60 * (top / 2)); };
        for (int32_t top = 0; top < height; ++top)
            for (int32_t x = 0; x < width; ++x) {
                if (layout == YuvLayout::nv12) {
                    bytes[size_t(top * stride + x)] = lumaAt(x, top);
                    uint8_t* pair = &bytes[size_t(height * stride + top / 2 * stride + x / 2 * 2)];
                    pair[0] = uAt(x, top);
                    pair[1] = vAt(x, top);
                } else {
                    uint8_t* quad = &bytes[size_t(top * stride + x / 2 * 4)];
                    quad[x % 2 * 2] = lumaAt(x, top);
                    quad[1] = uAt(x, top);
                    quad[3] = vAt(x, top);
                }
            }
        const YuvFrame frame{bytes.data(), width, height, stride, layout, YuvMatrix::bt601, false};
        EXPECT_LE(YuvFrameBytes(frame), bytes.size());
        const std::vector<int32_t> columns = {5, 0, 3, 2};
        for (int32_t row = 0; row < height; ++row) {
            std::vector<uint8_t> rgbx(columns.size() * 4);
            ReadYuvSamples(frame, row, columns, rgbx.data());
            const int32_t top = height - 1 - row;
            for (size_t i = 0; i < columns.size(); ++i) {
                uint8_t expected[3];
                YuvToRgb(lumaAt(columns[i], top), uAt(columns[i], top), vAt(columns[i], top), YuvMatrix::bt601, false,
                         expected);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(rgbx[4 * i + size_t(c)], expected[c])
                        << "layout " << int(layout) << " row " << row << " column " << columns[i];
                EXPECT_EQ(rgbx[4 * i + 3], 255);
            }
        }
    }
}

// What the frames' rows take: NV12 a half-height chroma plane more, YUY2 its rows alone.
TEST(YuvFrame, FrameBytesCoverEveryRow)
{
    EXPECT_EQ(YuvFrameBytes({nullptr, 320, 240, 320, YuvLayout::nv12}), 115200u);
    EXPECT_EQ(YuvFrameBytes({nullptr, 1280, 720, 1280, YuvLayout::nv12}), 1382400u);
    EXPECT_EQ(YuvFrameBytes({nullptr, 5, 3, 8, YuvLayout::nv12}), 8u * 3 + 8u * 2);
    EXPECT_EQ(YuvFrameBytes({nullptr, 320, 240, 640, YuvLayout::yuy2}), 153600u);
}

}  // namespace
