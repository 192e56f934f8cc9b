#include <windows.h>

#include "menu/shell/main_loop.h"

// The menu takes no command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return RunMenu();
}
