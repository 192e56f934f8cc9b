// The borderless GL window that shows the canvas, and its presentation.
#pragma once
#include <cstdint>

bool CreateGLWindow(const char* title, int32_t width, int32_t height, int32_t colourBits);
void DestroyGLWindow();
bool OpenWindow();
void PresentCanvas();
