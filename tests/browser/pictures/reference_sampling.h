// The sampling loop as the views describe it, visiting every sample of the picture
// with float32 sums: the yardstick for the views, which skip what lands off the canvas.
#pragma once
#include <cstdint>

#include "menu/browser/pictures/texture_loader.h"
#include "menu/display/canvas.h"
#include "menu/state/menu_state.h"

inline void DrawEverySample(int32_t x0, int32_t y0, float step, int32_t pickId)
{
    const int32_t width = thumbnail.width;
    const int32_t height = thumbnail.height;
    int32_t j = 0;
    for (float v = 0.0f; v < float(height); v += step, ++j) {
        int32_t q = 0;
        for (float u = 0.0f; u < float(width); u += step, ++q) {
            const uint8_t* p = pictureLoader.imagePool + 4 * (size_t(int32_t(v)) * size_t(width) + size_t(int32_t(u)));
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx) {
                    PutPixel(menu, x0 + 2 * q + dx, y0 + 2 * j + dy, p[0], p[1], p[2]);
                    if (pickId != 0) PutPickId(menu, x0 + 2 * q + dx, y0 + 2 * j + dy, pickId);
                }
        }
    }
}

// How many samples the loop takes along a side of `size` pixels.
inline int32_t SampleCount(int32_t size, float step)
{
    int32_t count = 0;
    for (float v = 0.0f; v < float(size); v += step) ++count;
    return count;
}
