#include "menu/shell/input.h"

#include "menu/shell/input_win32.h"
#include "menu/state/menu_state.h"

namespace {

HHOOK mouseHook;
HHOOK keyboardHook;

}  // namespace

void InstallHooks()
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    mouseHook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, module, 0);
    keyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, module, 0);
}

// Only records; the event always goes on to the next hook.
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        // Injected input may carry any 16-bit key code (Wine hands 0x11B on as it
        // is); codes past the table have no entry and are not recorded.
        const DWORD key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode;
        if (key < sizeof(menu.keyTable) / sizeof(menu.keyTable[0])) {
            if (wParam == WM_KEYDOWN) menu.keyTable[key] = 1;
            else if (wParam == WM_KEYUP) menu.keyTable[key] = 0;
        }
    }
    return CallNextHookEx(keyboardHook, code, wParam, lParam);
}

// At most one accepted press in 13 passes paces the clicks.
LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        if (wParam == WM_RBUTTONDOWN) {
            if (menu.passCount > menu.rightButtonPass + 12) {
                menu.rightButtonDown = 1;
                menu.rightButtonPass = menu.passCount;
            }
        } else if (wParam == WM_RBUTTONUP) {
            menu.rightButtonDown = 0;
        }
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
