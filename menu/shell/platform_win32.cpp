#include <windows.h>

#include "menu/shell/platform.h"

void SleepMilliseconds(int32_t milliseconds)
{
    Sleep(DWORD(milliseconds));
}

int32_t ScreenHeightNow()
{
    return GetSystemMetrics(SM_CYSCREEN);
}

bool MakeFolderCurrent(const char* folder)
{
    return SetCurrentDirectoryA(folder) != 0;
}
