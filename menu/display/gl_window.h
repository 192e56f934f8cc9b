// The borderless GL window that shows a canvas: its handles, without a system header.
#pragma once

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
};
