// Stands in for norvo.exe in the launch tests: appends the command line it got and
// its current directory, as one line "COMMAND LINE<tab>FOLDER", to starts.txt beside
// itself, then opens a window with the player's title. It ends when the window is
// closed, or after a minute.
#include <windows.h>

#include <string>

#include "player/launch_token.h"

namespace {

std::string Utf8(const wchar_t* text)
{
    char bytes[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof(bytes), nullptr, nullptr);
    return length > 0 ? bytes : "";
}

void RecordStart()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) return;
    wcscpy(slash + 1, L"starts.txt");
    wchar_t folder[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, folder);
    const std::string line = Utf8(GetCommandLineW()) + "\t" + Utf8(folder) + "\n";
    // Appended in one write, never replaced: the tests count every start, also a
    // late one, and never read half a line as a start.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(file);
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
