// Reading the canvas back in tests: colours as 0xRRGGBB, ids, and whether a pixel was written.
#pragma once
#include <cstdint>
#include <cstring>

#include "menu/state/menu_state.h"

inline uint32_t ColourAt(int32_t x, int32_t y)
{
    const uint8_t* p = menu.canvas + 4 * (size_t(y) * size_t(menu.canvasWidth) + size_t(x));
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

inline bool WrittenAt(int32_t x, int32_t y)
{
    return menu.canvas[4 * (size_t(y) * size_t(menu.canvasWidth) + size_t(x)) + 3] == 255;
}

inline int32_t IdAt(int32_t x, int32_t y)
{
    return menu.pickMap[size_t(y) * size_t(menu.canvasWidth) + size_t(x)];
}

// Every view ends by copying its page into viewSnapshot.
inline bool SnapshotMatchesCanvas()
{
    return std::memcmp(menu.canvas, menu.viewSnapshot, size_t(menu.canvasWidth) * size_t(menu.canvasHeight) * 4) == 0;
}

constexpr uint32_t red = 0xFF0000;
constexpr uint32_t green = 0x00FF00;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t white = 0xFFFFFF;
