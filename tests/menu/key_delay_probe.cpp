// Benchmark helper, not a test: a plain window in front of the running menu that, for
// the given seconds, takes the keys typed into it and notes for each WM_KEYDOWN of Q
// its delay, GetTickCount() - GetMessageTime(): how long the system held the key
// before handing it on, which includes the wait for every low-level hook. Prints the
// count, the 95th percentile and the worst, in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<LONG> delays;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == 'Q') delays.push_back(LONG(GetTickCount() - DWORD(GetMessageTime())));
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    const DWORD seconds = argc > 1 ? DWORD(std::atoi(argv[1])) : 5;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "KeyDelayProbe";
    if (!RegisterClassA(&windowClass)) return 2;
    HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "key delay probe", WS_POPUP | WS_VISIBLE,
                                  100, 100, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 2;
    SetForegroundWindow(window);
    SetFocus(window);
    const DWORD start = GetTickCount();
    for (DWORD spent = 0; spent < seconds * 1000; spent = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, seconds * 1000 - spent, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    DestroyWindow(window);
    if (delays.empty()) {
        std::printf("KEYS 0\n");
        return 1;
    }
    std::sort(delays.begin(), delays.end());
    const size_t p95 = (delays.size() * 95 + 99) / 100 - 1;
    std::printf("KEYS %zu P95 %ld WORST %ld\n", delays.size(), delays[p95], delays.back());
    return 0;
}
