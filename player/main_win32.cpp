// The player's entry point: read the command line, refuse to run without the launch
// token, open the one window on the file and run the message loop, opening the file
// again at each end when looping was asked for.
#include <windows.h>
#include <commctrl.h>

#include "framework/framework.h"
#include "player/command_line.h"
#include "player/event_log.h"
#include "player/event_sink.h"
#include "player/launch_token.h"
#include "player/media_path.h"
#include "player/resource_ids.h"
#include "player/wmp_host.h"

// The ATL type library's id, which the module object is initialised with.
static const GUID atlTypeLibrary = {0x44EC0535, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};

static WordTable words;

// The desktop; a test build names a window that no longer exists, so that the
// player's window cannot be made.
static HWND ParentWindow()
{
#ifdef NORVO_GONE_PARENT
    HWND gone = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    return gone;
#else
    return GetDesktopWindow();
#endif
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    SplitCommandLine(commandLine, words);
    FixUpMediaPath(words.words[1]);
    if (!IsLaunchToken(words.words[0])) return 0;

    CoInitialize(nullptr);
    static _ATL_OBJMAP_ENTRY objectMap[] = {{nullptr}};
    _Module.Init(objectMap, instance, &atlTypeLibrary);
    InitCommonControls();
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(NORVO_MENU_RESOURCE));
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(NORVO_ICON_RESOURCE));

    CWMPHost host;
    lstrcpyW(host.mediaPath, words.words[1]);
    const int32_t loopFlag = ParseLoopFlag(words.words[2]);
    host.GetWndClassInfo().m_wc.hIcon = icon;
    RECT rect = {CW_USEDEFAULT, 0, 0, 0};
    // A window that could not be made posts no WM_QUIT: no loop waits for one.
    if (host.Create(ParentWindow(), rect, playerWindowTitleWide, 0, 0, menu)) {
        host.ShowWindow(SW_SHOWNORMAL);
        BOOL handled = TRUE;
        host.OnFileOpen(0, 0, host.m_hWnd, handled);

        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // The remote's keys go to the player wherever its focus is.
            if (!host.TakeRemoteKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (loopFlag == 1 && playState == playStateMediaEnded) {
                playState = 0;
                host.OnFileOpen(0, 0, host.m_hWnd, handled);
            }
        }
    }

    // A failed creation leaves the window, and with it the control and the
    // connection: they go while COM, and the control's library, are still there.
    if (host.IsWindow()) host.DestroyWindow();
    LogPlayerEvent("end", 0);
    _Module.Term();
    CoUninitialize();
    return 0;
}
