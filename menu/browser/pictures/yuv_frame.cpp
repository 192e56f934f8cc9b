#include "menu/browser/pictures/yuv_frame.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t Level(float value)
{
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

size_t YuvFrameBytes(const YuvFrame& frame)
{
    const size_t rows = size_t(frame.stride) * size_t(frame.height);
    if (frame.layout == YuvLayout::yuy2) return rows;
    return rows + size_t(frame.stride) * size_t((frame.height + 1) / 2);
}

YuvMatrix MatrixForHeight(int32_t height)
{
    return height > 576 ? YuvMatrix::bt709 : YuvMatrix::bt601;
}

// E'y = Kr R + (1 - Kr - Kb) G + Kb B, and the colour differences scaled to +-0.5.
void YuvToRgb(uint8_t y, uint8_t u, uint8_t v, YuvMatrix matrix, bool fullRange, uint8_t* rgb)
{
    const float kr = matrix == YuvMatrix::bt709 ? 0.2126f : 0.299f;
    const float kb = matrix == YuvMatrix::bt709 ? 0.0722f : 0.114f;
    const float kg = 1.0f - kr - kb;
    const float luma = fullRange ? float(y) : (float(y) - 16.0f) * 255.0f / 219.0f;
    const float chromaScale = fullRange ? 1.0f : 255.0f / 224.0f;
    const float pb = (float(u) - 128.0f) * chromaScale;
    const float pr = (float(v) - 128.0f) * chromaScale;
    rgb[0] = Level(luma + 2.0f * (1.0f - kr) * pr);
    rgb[1] = Level(luma - 2.0f * kb * (1.0f - kb) / kg * pb - 2.0f * kr * (1.0f - kr) / kg * pr);
    rgb[2] = Level(luma + 2.0f * (1.0f - kb) * pb);
}

void ReadYuvSamples(const YuvFrame& frame, int32_t row, const std::vector<int32_t>& columns, uint8_t* rgbx)
{
    const size_t top = size_t(frame.height - 1 - row);
    const uint8_t* line = frame.bytes + top * size_t(frame.stride);
    const uint8_t* chroma =
        frame.bytes + size_t(frame.stride) * size_t(frame.height) + top / 2 * size_t(frame.stride);
    for (const int32_t column : columns) {
        const size_t x = size_t(column);
        if (frame.layout == YuvLayout::nv12)
            YuvToRgb(line[x], chroma[x / 2 * 2], chroma[x / 2 * 2 + 1], frame.matrix, frame.fullRange, rgbx);
        else
            YuvToRgb(line[2 * x], line[x / 2 * 4 + 1], line[x / 2 * 4 + 3], frame.matrix, frame.fullRange, rgbx);
        rgbx[3] = 255;
        rgbx += 4;
    }
}
