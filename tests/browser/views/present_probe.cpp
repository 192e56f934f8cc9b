// Benchmark helper, not a test: waits for the menu's window, prints "ready", and then
// times the menu's screen by its own presentation count (presentCountProperty), with
// no screen grab: the seconds from "ready" to the last presentation before the count
// stays unchanged for the given seconds. Exits non-zero when no window shows, or when
// nothing is presented within a minute of "ready".
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "menu/shell/main_loop.h"
#include "program_driver.h"

int main(int argc, char** argv)
{
    const double still = argc > 1 ? std::atof(argv[1]) : 3.0;
    const HWND window = WaitForMenuWindow();
    if (!window) {
        std::fprintf(stderr, "no menu window\n");
        return 2;
    }
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    const auto seconds = [&frequency](const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
        return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
    };
    uint32_t count = MenuCount(window, presentCountProperty);
    std::printf("ready\n");
    std::fflush(stdout);
    QueryPerformanceCounter(&start);
    LARGE_INTEGER last = start;
    bool presented = false;
    for (;;) {
        Sleep(5);
        QueryPerformanceCounter(&now);
        const uint32_t seen = MenuCount(window, presentCountProperty);
        if (seen != count) {
            count = seen;
            last = now;
            presented = true;
        }
        if (!presented && seconds(start, now) > 60) {
            std::fprintf(stderr, "nothing was presented within a minute\n");
            return 1;
        }
        if (presented && seconds(last, now) >= still) break;
    }
    std::printf("PRESENTED_S %.2f\n", seconds(start, last));
    return 0;
}
