// Starting a program through the shell, and moving the player's window.
#include <windows.h>
#include <shellapi.h>

#include "menu/browser/player_launch.h"
#include "menu/shell/platform.h"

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
    SleepMilliseconds(340);
    return started;
}

// No directory: the program starts in the menu's current one, its own folder.
int32_t RunProgram(const char* program, const char* parameters)
{
    // The platform's own record size: 60 bytes on 32-bit Windows, 112 on 64-bit.
    static_assert(sizeof(SHELLEXECUTEINFOA) == (sizeof(void*) == 4 ? 60 : 112), "the platform's record");
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = 0;
    info.hwnd = menu.window;
    info.lpVerb = nullptr;
    info.lpFile = program;
    info.lpParameters = parameters;
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info);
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
