// How many cells of thumbWidth x thumbHeight the grid fits on the canvas; 0 when a
// cell is larger than the canvas allows.
#pragma once
#include <cstdint>

#include "menu/shell/menu_state.h"

inline int32_t GridColumns()
{
    return (menu.canvasWidth - 2) / menu.thumbWidth;
}

inline int32_t GridRows()
{
    return (menu.canvasHeight - 62) / menu.thumbHeight;
}
