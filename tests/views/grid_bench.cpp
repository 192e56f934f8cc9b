// Benchmark, not a test: a grid page of 18 large JPEG files in the folder given as the
// argument (it must hold 36 in a row, two pages), drawn by the menu's own passes
// without a window, beside the same 18 files decoded one after another on this thread.
// Then the same page again (from memory), and the next page after the idle pass that
// decodes it ahead. Prints milliseconds and ratios.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "menu/browser/views.h"
#include "menu/shell/main_loop.h"
#include "menu_setup_win32.h"
#include "whole_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool IsJpeg(int32_t entry)
{
    const char* dot = std::strrchr(menu.entryNames[entry], '.');
    return dot && lstrcmpiA(dot, ".jpg") == 0;
}

double TimedPage()
{
    menu.listView = 0;
    menu.gridRedraw = 1;
    const Clock::time_point start = Clock::now();
    DrawWholeGrid();
    return Since(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_bench FOLDER (holding 36 JPEG files)\n");
        return 2;
    }
    PrepareMenu(960, 540, argv[1]);
    RescanFolder();
    // Pages of 18 cells of 140; the first starts with the first JPEG file.
    int32_t first = 1;
    while (first <= menu.entryCount && !IsJpeg(first)) ++first;
    for (int32_t i = first; i < first + 36; ++i)
        if (i > menu.entryCount || !IsJpeg(i)) {
            std::fprintf(stderr, "expected 36 JPEG files in a row in %s\n", argv[1]);
            return 2;
        }

    double oneThread = 0;
    for (int32_t i = first; i < first + 18; ++i) {
        SetCurrentDirectoryA(menu.browseDirectory);
        const Clock::time_point start = Clock::now();
        const int32_t loaded = pictureLoader.LoadPicture(menu.entryNames[i], thumbnail);
        oneThread += Since(start);
        SetCurrentDirectoryA(menu.startDirectory);
        if (loaded != 1) {
            std::fprintf(stderr, "%s did not decode\n", menu.entryNames[i]);
            return 1;
        }
    }
    menu.firstGridEntry = first;
    const double cold = TimedPage();
    menu.listView = 1;
    DrawGridView();
    const double revisit = TimedPage();
    // The idle pass after a complete page queues the next page; give it the time a
    // cold page took, twice over, before ].
    DrawGridView();
    Sleep(DWORD(2 * cold));
    PageGridForward();
    const double prefetched = TimedPage();

    std::printf("cold page of 18 photos on the workers: %.0f ms; the same 18 decoded on one thread: %.0f ms "
                "(ratio %.2f)\n",
                cold, oneThread, cold / oneThread);
    std::printf("revisit: %.1f ms; next page decoded ahead: %.1f ms (goal <= 100 each)\n", revisit, prefetched);
    std::printf("COLD_MS %.0f\n", cold);
    return 0;
}
