// Opening, closing and presenting through a GLWindow.
#pragma once
#include <windows.h>

#include <cstdint>

#include "menu/display/canvas.h"
#include "menu/display/gl_window.h"

// Each failure is reported in a message box and leaves nothing of the window behind.
bool CreateGLWindow(GLWindow& glWindow, const char* title, int32_t width, int32_t height, int32_t colourBits,
                    WNDPROC windowProcedure);
void DestroyGLWindow(GLWindow& glWindow);
// Shows the canvas, each pixel as a zoom x zoom block.
void PresentCanvas(const GLWindow& glWindow, const Canvas& canvas, int32_t zoom);
