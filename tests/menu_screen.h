// The running menu's start mode on the tests' 1920 x 1080 screen: a canvas of 960 x 540
// shown at zoom 2, canvas row 0 at the bottom. Where a canvas point is on the screen,
// a right-click there, and the screen compared with this process's own canvas, on
// which a test draws what it expects with the menu's font.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "menu/display/canvas.h"
#include "menu/display/font.h"
#include "menu/state/menu_state.h"
#include "program_driver.h"
#include "screen_capture.h"

constexpr int32_t canvasWidth = 960;
constexpr int32_t canvasHeight = 540;
constexpr int32_t zoom = 2;

inline POINT ScreenPointOf(int32_t x, int32_t y)
{
    return {x * zoom + 1, (canvasHeight - 1 - y) * zoom + 1};
}

// The screen's colour at a canvas point, as 0xRRGGBB.
inline uint32_t ScreenAt(const ScreenCapture& shot, int32_t x, int32_t y)
{
    const POINT at = ScreenPointOf(x, y);
    return shot.At(at.x, at.y);
}

inline void RightClickCanvas(HWND window, int32_t x, int32_t y)
{
    const POINT at = ScreenPointOf(x, y);
    RightClickAt(window, at.x, at.y);
}

// This process's canvas at a point, as 0xRRGGBB.
inline uint32_t CanvasColour(int32_t x, int32_t y)
{
    const uint8_t* p = menu.canvas + 4 * (size_t(y) * size_t(menu.canvasWidth) + size_t(x));
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// Canvas points of the rectangle whose screen colour differs from this process's canvas.
inline int32_t Mismatches(const ScreenCapture& shot, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t count = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) count += ScreenAt(shot, x, y) != CanvasColour(x, y);
    return count;
}

// Every pixel that the text's glyphs set, drawn at the pen position, shows on the
// screen in the colour given (this process's canvas is the menu's size).
inline bool InkShows(const ScreenCapture& shot, const std::string& text, int32_t x, int32_t y, uint32_t colour)
{
    ClearCanvas(menu);
    FormatText(menu, "%s", text.c_str());
    WriteText(menu, menu.textBuffer, x, y, 255, 255, 255);
    int32_t ink = 0;
    for (int32_t row = std::max(0, y - 12); row < std::min(canvasHeight, y + 12); ++row)
        for (int32_t column = x; column < std::min(canvasWidth, x + 8 * int32_t(text.size()) + 8); ++column) {
            if (CanvasColour(column, row) == 0) continue;
            ++ink;
            if (ScreenAt(shot, column, row) != colour) return false;
        }
    return ink > 0;
}
