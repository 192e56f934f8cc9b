#include "menu/shell/input.h"

// Single precision, as the menu has always mapped: x = (offset / extent) * size,
// then clamped to the canvas and truncated toward zero.
int32_t MapCursorAxis(int32_t offset, int32_t extent, int32_t size)
{
    const float position = (float(offset) / float(extent)) * float(size);
    if (!(position >= 0.0f)) return 0;  // below 0, or no extent at all
    if (position > float(size - 1)) return size - 1;
    return int32_t(position);
}
