// The pick id drawn at a canvas point, and under the mouse cursor: what a click picks.
#include "menu/browser/views/views.h"
#include "menu/shell/input.h"
#include "menu/shell/menu_state.h"

int32_t PickIdAt(int32_t x, int32_t y)
{
    return menu.pickMap[y * menu.canvasWidth + x];
}

int32_t PickIdUnderCursor()
{
    return PickIdAt(CursorX(), CursorY());
}
