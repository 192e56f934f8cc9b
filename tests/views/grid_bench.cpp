// Benchmark, not a test: drawing a grid page of 18 large JPEG files beside the 18
// LoadPicture calls alone, in the folder given as the argument (grid_bench.sh makes it).
// Prints milliseconds and the ratio.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_bench FOLDER (holding 18 JPEG files)\n");
        return 2;
    }
    PrepareMenu(960, 540, argv[1]);
    RescanFolder();
    // The page of 18 cells of 140 that starts with the first JPEG file.
    int32_t first = 1;
    while (first <= menu.entryCount && !IsJpeg(first)) ++first;
    for (int32_t i = first; i < first + 18; ++i)
        if (i > menu.entryCount || !IsJpeg(i)) {
            std::fprintf(stderr, "expected 18 JPEG files in a row in %s\n", argv[1]);
            return 2;
        }

    std::vector<double> loads, grids;
    for (int round = 0; round < 3; ++round) {
        double load = 0;
        for (int32_t i = first; i < first + 18; ++i) {
            SetCurrentDirectoryA(menu.browseDirectory);
            const Clock::time_point start = Clock::now();
            const int32_t loaded = pictureLoader.LoadPicture(menu.entryNames[i], thumbnail);
            load += Since(start);
            SetCurrentDirectoryA(menu.startDirectory);
            if (loaded != 1) {
                std::fprintf(stderr, "%s did not decode\n", menu.entryNames[i]);
                return 1;
            }
        }
        menu.firstGridEntry = first;
        menu.gridRedraw = 1;
        const Clock::time_point start = Clock::now();
        DrawWholeGrid();
        grids.push_back(Since(start));
        loads.push_back(load);
        std::printf("round %d: 18 LoadPicture %.1f ms, grid page %.1f ms, ratio %.3f\n", round + 1, load,
                    grids.back(), grids.back() / load);
    }
    std::sort(loads.begin(), loads.end());
    std::sort(grids.begin(), grids.end());
    std::printf("median: 18 LoadPicture %.1f ms, grid page %.1f ms, ratio %.3f (goal <= 1.1)\n", loads[1], grids[1],
                grids[1] / loads[1]);
    return 0;
}
