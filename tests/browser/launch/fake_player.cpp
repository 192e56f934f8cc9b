// Stands in for norvo.exe in the launch tests: writes the command line it got and
// its current directory to started.txt beside itself, then opens a window with
// the player's title. It ends when the window is closed, or after a minute.
#include <windows.h>

#include <cstdio>

#include "player/launch_token.h"

namespace {

void WriteLine(FILE* file, const wchar_t* text)
{
    char bytes[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof(bytes), nullptr, nullptr);
    if (length > 0) std::fprintf(file, "%s\n", bytes);
}

void RecordStart()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) return;
    wcscpy(slash + 1, L"started.tmp");
    wchar_t finalPath[MAX_PATH];
    wcscpy(finalPath, path);
    wcscpy(wcsrchr(finalPath, L'\\') + 1, L"started.txt");

    FILE* file = _wfopen(path, L"w");
    if (!file) return;
    WriteLine(file, GetCommandLineW());
    wchar_t folder[MAX_PATH];
    if (GetCurrentDirectoryW(MAX_PATH, folder)) WriteLine(file, folder);
    std::fclose(file);
    // Whole or not at all for the test that polls for it.
    MoveFileExW(path, finalPath, MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK PlayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_TIMER) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    RecordStart();
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = PlayerProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"FakePlayer";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"FakePlayer", playerWindowTitleWide, WS_OVERLAPPEDWINDOW, 700, 50, 300,
                                300, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, 60000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
