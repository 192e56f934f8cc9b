// Reads the screen back as 0xRRGGBB values, row 0 at the top: the whole screen, or the
// band of `height` rows from `top` and `width` columns from the left, where a whole
// screen takes too long to read for what is timed.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

struct ScreenCapture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t top = 0;  // the screen row of the first row read
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * width + x]; }
};

inline ScreenCapture CaptureScreen(int32_t top = 0, int32_t width = 0, int32_t height = 0)
{
    ScreenCapture shot;
    shot.top = top;
    shot.width = width > 0 ? width : GetSystemMetrics(SM_CXSCREEN);
    shot.height = height > 0 ? height : GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, shot.top, SRCCOPY);
    GdiFlush();
    const auto* source = static_cast<const uint32_t*>(bits);
    shot.pixels.assign(source, source + size_t(shot.width) * shot.height);
    for (uint32_t& p : shot.pixels) p &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

// The pixels that are not black: a program's ink (a black screen shows no program, and
// looks the same before and after anything).
inline int32_t InkOf(const ScreenCapture& shot)
{
    int32_t ink = 0;
    for (uint32_t pixel : shot.pixels) ink += pixel != 0;
    return ink;
}
