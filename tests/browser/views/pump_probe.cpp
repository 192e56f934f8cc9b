// Benchmark helper, not a test: while the menu runs, sends its window WM_NULL again
// and again for the given seconds. A sent message is answered only when the menu's
// thread pumps, so the longest wait for an answer is the longest gap between two
// pumps. Prints the longest wait and how many answers came.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "program_driver.h"

int main(int argc, char** argv)
{
    const DWORD seconds = argc > 1 ? DWORD(std::atoi(argv[1])) : 20;
    const HWND window = WaitForMenuWindow();
    if (!window) {
        std::fprintf(stderr, "no menu window\n");
        return 2;
    }
    LARGE_INTEGER frequency, start, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    double longest = 0;
    long answers = 0;
    for (;;) {
        QueryPerformanceCounter(&before);
        if (double(before.QuadPart - start.QuadPart) / double(frequency.QuadPart) > seconds) break;
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer)) break;
        QueryPerformanceCounter(&after);
        const double waited = 1000.0 * double(after.QuadPart - before.QuadPart) / double(frequency.QuadPart);
        if (waited > longest) longest = waited;
        ++answers;
        Sleep(1);
    }
    std::printf("pump probe: %ld answers in %lu s, longest wait for a pump %.1f ms (goal <= 20)\n", answers,
                static_cast<unsigned long>(seconds), longest);
    return 0;
}
