// Passes per second of the menu's main loop beside a loop that only puts the canvas
// on the screen (pixel transfer and swap), measured side by side in one run.
#include <windows.h>

#include <cstdio>

#include "menu/display/gl_window_win32.h"
#include "menu/shell/main_loop.h"
#include "menu/shell/menu_state.h"

namespace {

double Seconds()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

template <typename Step>
double PassesPerSecond(int passes, Step step)
{
    const double start = Seconds();
    for (int i = 0; i < passes; ++i) step();
    return passes / (Seconds() - start);
}

}  // namespace

int main()
{
    if (!StartUp()) return 1;
    const int passes = 300;
    double bare = 0, spine = 0;
    // Alternate the two so that the machine's load falls on both alike.
    for (int round = 0; round < 3; ++round) {
        bare += PassesPerSecond(passes, [] { PresentCanvas(menu, menu, menu.zoom); });
        spine += PassesPerSecond(passes, [] { RunPass(); });
    }
    std::printf("canvas %dx%d zoom %d\n", menu.canvasWidth, menu.canvasHeight, menu.zoom);
    std::printf("bare present loop: %.1f passes/s\n", bare / 3);
    std::printf("menu main loop:    %.1f passes/s\n", spine / 3);
    std::printf("ratio spine/bare:  %.2f (goal >= 0.80)\n", spine / bare);
    return 0;
}
