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
