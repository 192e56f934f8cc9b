// The borderless GL window that shows a canvas: its handles, without a system header.
#pragma once
#include <cstdint>

// Opaque handle types, declared as the system headers declare them.
struct HWND__;
struct HDC__;
struct HGLRC__;
struct HINSTANCE__;

struct GLWindow {
    HWND__* window = nullptr;
    HDC__* deviceContext = nullptr;
    HGLRC__* renderContext = nullptr;
    HINSTANCE__* instance = nullptr;
    // What the display told the last creation: the answer to a swap interval of 1
    // (1 taken, 0 refused, -1 not offered by the driver) and the refresh rate in hertz
    // from the display settings (0 when they gave none).
    int32_t swapIntervalAnswer = -1;
    int32_t refreshRate = 0;
};
