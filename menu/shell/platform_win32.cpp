#include <windows.h>

#include "menu/shell/platform.h"

void SleepMilliseconds(int32_t milliseconds)
{
    Sleep(DWORD(milliseconds));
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

bool AnsiCodePageIsUtf8()
{
    return GetACP() == CP_UTF8;
}
