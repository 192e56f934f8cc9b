// Where the views lie on the canvas: below the overlay strip, and the grid's cells.
#pragma once
#include <cstdint>

#include "menu/state/menu_state.h"

// The overlay's title, toolbar and status lines take the top rows of the canvas: the
// grid's cells start below them, and a click there is never one on empty canvas.
constexpr int32_t overlayStripRows = 30;
// The grid's first column starts this far from the canvas's left edge.
constexpr int32_t gridLeftMargin = 10;
// What the column and row counts leave of the canvas's width and height.
constexpr int32_t gridSpareWidth = 2;
constexpr int32_t gridSpareHeight = 62;

// How many cells of thumbWidth x thumbHeight the grid fits on the canvas; 0 when a
// cell is larger than the canvas allows.
inline int32_t GridColumns()
{
    return (menu.canvasWidth - gridSpareWidth) / menu.thumbWidth;
}

inline int32_t GridRows()
{
    return (menu.canvasHeight - gridSpareHeight) / menu.thumbHeight;
}
