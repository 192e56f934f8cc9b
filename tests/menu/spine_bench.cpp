// Passes per second of the menu's main loop beside a loop that only puts the canvas
// on the screen (pixel transfer and swap), measured side by side in one run, and what
// the display told the menu: the answer to a swap interval of 1 and the refresh rate
// to which the main loop paces its passes.
#include <windows.h>

#include <cstdio>

#include "menu/display/frame_pacing.h"
#include "menu/display/gl_window_win32.h"
#include "menu/shell/main_loop.h"
#include "menu/state/menu_state.h"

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
    const int32_t rate = PacingRate(menu.refreshRate);
    std::printf("canvas %dx%d zoom %d\n", menu.canvasWidth, menu.canvasHeight, menu.zoom);
    std::printf("swap interval 1: %s; refresh rate read: %d Hz; passes paced to %d Hz\n",
                menu.swapIntervalAnswer == 1   ? "taken"
                : menu.swapIntervalAnswer == 0 ? "refused"
                                               : "not offered",
                menu.refreshRate, rate);
    std::printf("bare present loop: %.1f passes/s\n", bare / 3);
    std::printf("menu main loop:    %.1f passes/s, %.2f of the pacing rate (goal >= 0.90)\n", spine / 3,
                spine / 3 / rate);
    return 0;
}
