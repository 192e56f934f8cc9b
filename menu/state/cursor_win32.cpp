#include <windows.h>

#include "menu/state/cursor.h"

#include "menu/state/menu_state.h"

int32_t CursorX()
{
    POINT cursor;
    RECT frame;
    GetCursorPos(&cursor);
    if (!GetWindowRect(menu.window, &frame)) return 0;
    return MapCursorAxis(cursor.x - frame.left, frame.right - frame.left, menu.canvasWidth);
}

int32_t CursorY()
{
    POINT cursor;
    RECT frame;
    GetCursorPos(&cursor);
    if (!GetWindowRect(menu.window, &frame)) return 0;
    return MapCursorAxis(frame.bottom - cursor.y, frame.bottom - frame.top, menu.canvasHeight);
}
