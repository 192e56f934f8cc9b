// Starting the player, and moving its window.
#include <windows.h>

#include <cstring>

#include "menu/browser/launch/player_launch.h"
#include "menu/state/platform.h"

bool LaunchPlayer()
{
    PlayerCommandLine line;
    SetCurrentDirectoryA(menu.startDirectory);
    if (!FormPlayerCommandLine(line)) return false;
    // A launch that started nothing (no norvo.exe beside the menu) leaves no window to
    // place: an older player's window with the same title stays where it is.
    const bool started = RunProgram(line.program, line.parameters) != 0;
    SetCurrentDirectoryA(menu.startDirectory);
    // Gives the player time to open its window before it is looked up.
    SleepMilliseconds(playerWindowPause);
    return started;
}

bool PlayerWindowInFront()
{
    char title[sizeof(playerWindowTitle) + 1] = "";
    HWND front = GetForegroundWindow();
    return front && GetWindowTextA(front, title, sizeof(title)) > 0 && std::strcmp(title, playerWindowTitle) == 0;
}

// As the player's close button: the window goes, and with it the player.
void ClosePlayerWindowInFront()
{
    if (PlayerWindowInFront()) PostMessageA(GetForegroundWindow(), WM_CLOSE, 0, 0);
}

void PlacePlayerWindow()
{
    HWND player = FindWindowA(nullptr, playerWindowTitle);
    // Not open yet: it stays where it opened itself.
    if (!player) return;
    const ScreenPoint origin = PlayerWindowOrigin();
    MoveWindow(player, origin.x, origin.y, playerWindowSize, playerWindowSize, TRUE);
    ShowWindow(player, SW_SHOW);
    ShowWindow(player, SW_RESTORE);
    SetForegroundWindow(player);
    SetFocus(player);
    SetCapture(player);
}
