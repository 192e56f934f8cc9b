// The player's one window: a frame with the menu bar that hosts the media control
// in a child hosting window filling its client area.
#pragma once
#include "framework/framework.h"
#include "player/command_line.h"
#include "player/remote_keys.h"
#include "player/resource_ids.h"
#include "player/wmp_interfaces_win32.h"

// Shows a failed HRESULT in an error box of its own (no owner); true when hr failed.
bool ReportFailure(HRESULT hr);


typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE,
                   WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CWMPHostTraits;

// Posted to the frame to bring it to the front again.
constexpr UINT takeFrontMessage = WM_APP + 1;

class CWMPHost : public CWindowImpl<CWMPHost, CWindow, CWMPHostTraits> {
public:
    // Registers the hosting window classes; the references below are released with
    // the object if the window did not release them.
    CWMPHost();

    BEGIN_MSG_MAP(CWMPHost)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_CONTEXTMENU, OnContextMenu)
        MESSAGE_HANDLER(WM_APPCOMMAND, OnAppCommand)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        MESSAGE_HANDLER(takeFrontMessage, OnTakeFront)
        COMMAND_ID_HANDLER(NORVO_COMMAND_FILE_OPEN, OnFileOpen)
        COMMAND_ID_HANDLER(NORVO_COMMAND_EXIT, OnFileExit)
        COMMAND_ID_HANDLER(NORVO_COMMAND_ABOUT, OnAbout)
    END_MSG_MAP()

    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnContextMenu(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnAppCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnActivate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTakeFront(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFileOpen(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnFileExit(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    LRESULT OnAbout(WORD notifyCode, WORD id, HWND control, BOOL& handled);
    void OnFinalMessage(HWND window) override;
    // A key of the remote's posted to any window of the player (the control's own may
    // hold the focus), taken from the message loop before it is dispatched; true when
    // it was one.
    bool TakeRemoteKey(const MSG& message);
    void Act(RemoteAction action);

    HWND viewWindow = nullptr;
    CComPtr<IWMPPlayer> player;
    CComPtr<IConnectionPoint> eventConnection;
    DWORD adviseCookie = 0;
    wchar_t mediaPath[wordLength] = {};
    // A close key went down here; the window closes when it comes up.
    bool closeKeyDown = false;
};
