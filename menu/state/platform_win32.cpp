#include <windows.h>
#include <shellapi.h>

#include "menu/state/platform.h"

#include "menu/state/menu_state.h"

void SleepMilliseconds(int32_t milliseconds)
{
    Sleep(DWORD(milliseconds));
}

int64_t MillisecondsNow()
{
    return int64_t(GetTickCount64());
}

int32_t ScreenWidthNow()
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int32_t ScreenHeightNow()
{
    return GetSystemMetrics(SM_CYSCREEN);
}

bool MakeFolderCurrent(const char* folder)
{
    return SetCurrentDirectoryA(folder) != 0;
}

void ReadCurrentFolder(char* buffer, int32_t size)
{
    const DWORD length = GetCurrentDirectoryA(DWORD(size), buffer);
    if (length == 0 || length >= DWORD(size)) buffer[0] = '\0';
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

bool AnsiCodePageIsUtf8()
{
    return GetACP() == CP_UTF8;
}

bool MenuWindowInFront()
{
    return menu.window != nullptr && GetForegroundWindow() == menu.window;
}
