// Drawing a grid page to its end, as the passes of the main loop do: one drawing,
// then more while cells are outstanding, each after something has landed.
#pragma once
#include "menu/browser/pictures/decode_queue.h"
#include "menu/browser/views/views.h"

inline void DrawWholeGrid()
{
    DrawGridView();
    while (GridPageDrawing()) {
        WaitForLanding(20);
        DrawGridView();
    }
}
