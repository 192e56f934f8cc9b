#include <windows.h>

#include "menu/browser/pictures/decode_queue.h"
#include "menu/shell/main_loop.h"

// The menu takes no command line.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const int status = RunMenu();
    EndPastClipReaders(status);
    return status;
}
