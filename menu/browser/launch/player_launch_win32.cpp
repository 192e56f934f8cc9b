// Starting the player, and moving its window.
#include <windows.h>

#include "menu/browser/launch/player_launch.h"
#include "menu/shell/platform.h"

bool LaunchPlayer()
{
    PlayerCommandLine line;
    SetCurrentDirectoryA(menu.startDirectory);
    if (!FormPlayerCommandLine(line)) return false;
    RunProgram(line.program, line.parameters);
    SetCurrentDirectoryA(menu.startDirectory);
    // Gives the player time to open its window before it is looked up.
    SleepMilliseconds(playerWindowPause);
    return true;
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
