#include "menu/shell/input.h"

#include "menu/shell/input_queue.h"
#include "menu/shell/input_win32.h"
#include "menu/state/menu_state.h"

namespace {

HHOOK mouseHook;
HHOOK keyboardHook;
HANDLE hookThread;
DWORD hookThreadId;

// The hooks are called inside this thread's message retrieval, so it does nothing but
// retrieve: every input event of the desktop waits for its hooks' answer.
DWORD WINAPI RunHookThread(void* installed)
{
    MSG message;
    // The thread's message queue, for the quit message, exists before it is awaited.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    HINSTANCE module = GetModuleHandleA(nullptr);
    mouseHook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, module, 0);
    keyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, module, 0);
    SetEvent(installed);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    }
    if (keyboardHook) UnhookWindowsHookEx(keyboardHook);
    if (mouseHook) UnhookWindowsHookEx(mouseHook);
    return 0;
}

}  // namespace

void InstallHooks()
{
    HANDLE installed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!installed) return;
    hookThread = CreateThread(nullptr, 0, RunHookThread, installed, 0, &hookThreadId);
    if (hookThread) {
        // Its answers are what the desktop's input waits for: it goes before the
        // menu's own work and the decode workers.
        SetThreadPriority(hookThread, THREAD_PRIORITY_HIGHEST);
        WaitForSingleObject(installed, INFINITE);
    }
    CloseHandle(installed);
}

void RemoveHooks()
{
    if (!hookThread) return;
    if (PostThreadMessageA(hookThreadId, WM_QUIT, 0, 0)) WaitForSingleObject(hookThread, INFINITE);
    CloseHandle(hookThread);
    hookThread = nullptr;
}

// Only records, for the main loop to apply at the end of its pass; the event always
// goes on to the next hook at once.
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        // Injected input may carry any 16-bit key code (Wine hands 0x11B on as it
        // is); codes past the table have no entry and are not recorded.
        const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
        if (wParam == WM_KEYDOWN) RecordInput(InputKind::keyDown, key);
        else if (wParam == WM_KEYUP) RecordInput(InputKind::keyUp, key);
    }
    return CallNextHookEx(keyboardHook, code, wParam, lParam);
}

LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        if (wParam == WM_RBUTTONDOWN) RecordInput(InputKind::rightButtonDown);
        else if (wParam == WM_RBUTTONUP) RecordInput(InputKind::rightButtonUp);
    }
    return CallNextHookEx(mouseHook, code, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        return 0;
    case WM_SYSCOMMAND:
        // The screen saver and the monitor's power-down are refused while the menu runs.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) return 0;
        break;
    case WM_CLOSE:
        menu.quitRequested = 1;
        return 0;
    // The screen may have lost the frame, or shows it elsewhere now: the next pass
    // presents it again, changed or not.
    case WM_PAINT:
    case WM_SHOWWINDOW:
    case WM_SIZE:
    case WM_MOVE:
        menu.repaintDue = 1;
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool PumpOneMessage()
{
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}
