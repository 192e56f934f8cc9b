// The cursor in canvas pixels, which the overlay, the views and the picks read.
#pragma once
#include <cstdint>

int32_t CursorX();
int32_t CursorY();

// One axis of the cursor mapping: the cursor `offset` pixels from the window's left
// (or bottom) edge of a window `extent` pixels across, in canvas pixels of a canvas
// `size` pixels across, clamped to 0 .. size - 1.
int32_t MapCursorAxis(int32_t offset, int32_t extent, int32_t size);
