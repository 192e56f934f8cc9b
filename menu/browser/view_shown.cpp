// What the shell and the browser ask of the view on the canvas: is it the grid, and
// which pick id lies under a point.
#include "menu/browser/views.h"
#include "menu/shell/input.h"
#include "menu/shell/menu_state.h"

bool GridShown()
{
    return menu.listView == 0 && menu.imageView == 0;
}

int32_t PickIdAt(int32_t x, int32_t y)
{
    return menu.pickMap[y * menu.canvasWidth + x];
}

int32_t PickIdUnderCursor()
{
    return PickIdAt(CursorX(), CursorY());
}
