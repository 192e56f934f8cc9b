// Benchmark helper, not a test: waits until the running menu has presented no frame
// for the given milliseconds (its drawing has settled), for the scripts that measure
// an idle menu. Fails (status 1) when no menu window shows or it still presents after
// the deadline, so that no figure is taken of a menu still busy.
// Usage: frames_still.exe STILL_MILLISECONDS [DEADLINE_SECONDS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "program_driver.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: frames_still STILL_MILLISECONDS [DEADLINE_SECONDS]\n");
        return 2;
    }
    const DWORD still = DWORD(std::atoi(argv[1]));
    const DWORD deadline = argc > 2 ? DWORD(std::atoi(argv[2])) : 60;
    const HWND window = WaitForMenuWindow();
    if (!window) {
        std::fprintf(stderr, "frames_still: no menu window\n");
        return 1;
    }
    if (!WaitFramesStill(window, still, deadline * 1000)) {
        std::fprintf(stderr, "frames_still: the menu still presented frames after %lu s\n",
                     static_cast<unsigned long>(deadline));
        return 1;
    }
    return 0;
}
