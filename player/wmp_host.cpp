#include "player/wmp_host.h"

#include <cstdio>
#include <iterator>

#include "player/event_connection.h"
#include "player/event_log.h"
#include "player/event_sink.h"

// The Windows Media Player control; a test build names a class nothing answers to.
#ifdef NORVO_UNKNOWN_CONTROL
constexpr wchar_t controlClass[] = L"{0D1E5E2A-5C1B-4E55-9A3D-6F3B1C2D4E5F}";
#else
constexpr wchar_t controlClass[] = L"{6BF52A52-394A-11d3-B153-00C04F79FAA6}";
#endif

bool ReportFailure(HRESULT hr)
{
    if (hr >= 0) return false;
    wchar_t text[1024];
    swprintf(text, std::size(text), L"Error code = %08X", unsigned(hr));
    MessageBoxW(nullptr, text, L"Error", MB_ICONERROR);
    return true;
}

CWMPHost::CWMPHost()
{
    AtlAxWinInit();
}

LRESULT CWMPHost::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    CComPtr<IAxWinHostWindow> host;
    CComPtr<IWMPEvents> sink;
    CComPtr<IConnectionPointContainer> container;
    const bool connected = [&] {
        AtlAxWinInit();
        adviseCookie = 0;
        RECT client;
        GetClientRect(&client);
        viewWindow = CreateWindowExW(WS_EX_CLIENTEDGE, L"AtlAxWin90", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     client.left, client.top, client.right, client.bottom, m_hWnd, nullptr,
                                     _Module.GetModuleInstance(), nullptr);
        if (viewWindow == nullptr) return false;
        MoveWindow(100, 100, 400, 400, TRUE);

        CComPtr<IUnknown> hostObject;
        HRESULT hr = AtlAxGetHost(viewWindow, &hostObject);
        if (SUCCEEDED(hr)) hr = hostObject.QueryInterface(&host);
        if (ReportFailure(hr)) return false;

        if (ReportFailure(host->CreateControl(CComBSTR(controlClass), viewWindow, nullptr))) return false;

        CComPtr<IUnknown> control;
        hr = AtlAxGetControl(viewWindow, &control);
        if (SUCCEEDED(hr)) hr = control.QueryInterface(&player);
        if (ReportFailure(hr)) return false;

        CComObject<CWMPEventDispatch>* sinkObject;
        hr = CComObject<CWMPEventDispatch>::CreateInstance(&sinkObject);
        if (ReportFailure(hr)) return false;
        sink = sinkObject;

        if (ReportFailure(player.QueryInterface(&container))) return false;
        return !ReportFailure(ConnectEventSink(container, sink, eventConnection, adviseCookie));
    }();
    if (!connected) PostQuitMessage(0);
    return 0;
}

LRESULT CWMPHost::OnFileOpen(WORD, WORD, HWND, BOOL&)
{
    if (!player) return 0;
    const HRESULT hr = player->put_URL(CComBSTR(mediaPath));
    LogPlayerEvent("open", hr);
    ReportFailure(hr);
    return 0;
}

LRESULT CWMPHost::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    if (eventConnection) {
        if (adviseCookie != 0) LogPlayerEvent("unadvise", eventConnection->Unadvise(adviseCookie));
        eventConnection.Release();
    }
    if (player) {
        LogPlayerEvent("close", player->close());
        player.Release();
    }
    handled = FALSE;
    return 0;
}

LRESULT CWMPHost::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    ::MoveWindow(viewWindow, client.left, client.top, client.right, client.bottom, TRUE);
    return 0;
}

LRESULT CWMPHost::OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&)
{
    return 1;
}

LRESULT CWMPHost::OnContextMenu(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    LRESULT result = 0;
    CComPtr<IOleInPlaceObjectWindowless> windowless;
    if (player && SUCCEEDED(player.QueryInterface(&windowless)))
        windowless->OnWindowMessage(message, wParam, lParam, &result);
    return result;
}

LRESULT CWMPHost::OnAppCommand(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    const RemoteAction action = AppCommandAction(GET_APPCOMMAND_LPARAM(lParam));
    // A keyboard key's command comes with its key (under Wine beside it, not instead),
    // which the loop has taken: the key alone acts.
    if (action == RemoteAction::none || GET_DEVICE_LPARAM(lParam) == FAPPCOMMAND_KEY) {
        handled = FALSE;
        return 0;
    }
    Act(action);
    return TRUE;
}

// Wine's control shows the video in a window of its own, on a thread of its own,
// which takes the front and with it the keys: the frame takes them back.
LRESULT CWMPHost::OnActivate(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = FALSE;
    // Which window took the front is known once the change is done.
    if (LOWORD(wParam) == WA_INACTIVE) PostMessageW(m_hWnd, takeFrontMessage, 0, 0);
    return 0;
}

LRESULT CWMPHost::OnTakeFront(UINT, WPARAM, LPARAM, BOOL&)
{
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), &process);
    if (process == GetCurrentProcessId() && thread != GetCurrentThreadId()) SetForegroundWindow(m_hWnd);
    return 0;
}

bool CWMPHost::TakeRemoteKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
    // Every window of this thread is the player's: the frame and the control's windows
    // inside it, any of which may hold the focus.
    if (m_hWnd == nullptr) return false;
    const RemoteAction action = KeyAction(uint32_t(message.wParam));
    if (action == RemoteAction::none) return false;
    const bool down = message.message == WM_KEYDOWN;
    // Closed on the way up: the menu behind reads the same key through its hooks, and
    // a key already released, whose repeats went here, acts on nothing there.
    if (action == RemoteAction::close) {
        if (down) closeKeyDown = true;
        else if (closeKeyDown) Act(action);
        return true;
    }
    // A held key's repeats are not new presses.
    const bool repeat = (message.lParam & (LPARAM(1) << 30)) != 0;
    if (down && !repeat) Act(action);
    return true;
}

// A command the control refuses shows no box: the picture and the sound tell.
void CWMPHost::Act(RemoteAction action)
{
    if (action == RemoteAction::close) {
        DestroyWindow();
        return;
    }
    CComPtr<IWMPControls> controls;
    if (!player || FAILED(player->get_controls(&controls))) return;
    switch (DefinitePlayAction(action, lastPlayState)) {
    case RemoteAction::play:
        LogPlayerEvent("play", controls->play());
        break;
    case RemoteAction::pause: {
        const HRESULT hr = controls->pause();
        LogPlayerEvent("pause", hr);
        // A control that cannot pause (Wine's) stops instead, and plays again from the
        // start: a seek on Wine's running media loses its end.
        if (FAILED(hr)) LogPlayerEvent("stop", controls->stop());
        break;
    }
    case RemoteAction::stop:
        LogPlayerEvent("stop", controls->stop());
        break;
    default:
        break;
    }
}

LRESULT CWMPHost::OnFileExit(WORD, WORD, HWND, BOOL&)
{
    DestroyWindow();
    return 0;
}

LRESULT CWMPHost::OnAbout(WORD, WORD, HWND, BOOL&)
{
    MessageBoxW(m_hWnd,
                L"The embedded media player is Windows Media Player, made by Microsoft Corporation.\n\n"
                L"Everything else in Norvo was made by the Norvo authors.",
                L"Copyright", MB_OK);
    return 0;
}

void CWMPHost::OnFinalMessage(HWND)
{
    PostQuitMessage(0);
}
