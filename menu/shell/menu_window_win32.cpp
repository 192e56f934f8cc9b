// The menu window's reopening and moves.
#include <windows.h>

#include "menu/display/gl_window_win32.h"
#include "menu/shell/commands.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"
#include "menu/state/platform.h"

void ReopenMenuWindow()
{
    DestroyGLWindow(menu);
    OpenWindow();
}

void MoveWindowToCursor()
{
    POINT cursor;
    GetCursorPos(&cursor);
    MoveWindow(menu.window, cursor.x, cursor.y, menu.canvasWidth * menu.zoom, menu.canvasHeight * menu.zoom, TRUE);
    ShowCursor(FALSE);  // once more, as after opening the window
    menu.windowX = cursor.x;
    menu.windowY = cursor.y;
}

// The hooks are system-wide, so the keys keep acting while the window is minimised.
void MinimiseMenuWindow()
{
    ShowWindow(menu.window, SW_MINIMIZE);
}
