#include "menu/state/cursor.h"

// Single precision throughout: x = (offset / extent) * size, then clamped to the
// canvas and truncated toward zero.
int32_t MapCursorAxis(int32_t offset, int32_t extent, int32_t size)
{
    // The i686 build computes on the x87 stack, which keeps excess precision until a
    // value is stored; storing each step rounds it to single precision (126 of 1920
    // on 960 columns must give 62, not 63).
    const volatile float quotient = float(offset) / float(extent);
    const volatile float position = quotient * float(size);
    if (!(position >= 0.0f)) return 0;  // below 0, or no extent at all
    if (position > float(size - 1)) return size - 1;
    return int32_t(position);
}
