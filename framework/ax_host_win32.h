// ActiveX control hosting: the window classes "AtlAxWin90" and "AtlAxWinLic90",
// whose windows each own a host object (container site) for one control.
//
// A hosting window answers two registered messages:
//   "WM_ATLGETHOST"    -> the host object's IUnknown
//   "WM_ATLGETCONTROL" -> the control's IUnknown (0 when no control is hosted)
// Both replies are borrowed references (not AddRef'd), valid while the window and
// its control live; AtlAxGetHost and AtlAxGetControl return counted ones.
//
// The host creates the control in-place active, sized to the window's client area
// and following it on WM_SIZE. Destroying the window deactivates and closes the
// control and releases every reference the host holds.
#pragma once
#include <windows.h>
#include <ole2.h>

// Only named by SetExternalUIHandler, which web-browser hosting uses; not supported.
struct IDocHostUIHandlerDispatch;

// {B6EA2050-048A-11D1-82B9-00C04FB9942E}
MIDL_INTERFACE("B6EA2050-048A-11D1-82B9-00C04FB9942E")
IAxWinHostWindow : public IUnknown {
public:
    // Creates the control named by a class-id text ("{...}") and hosts it in-place
    // active in window (null or the host's own window). stream, when given,
    // initialises it (IPersistStreamInit::Load); otherwise InitNew where offered.
    virtual HRESULT STDMETHODCALLTYPE CreateControl(LPCOLESTR lpTricsData, HWND hWnd, IStream* pStream) = 0;
    // As CreateControl; ppUnk (optional) receives the control's IUnknown.
    // Connecting punkAdvise is not supported: E_NOTIMPL when it is given.
    virtual HRESULT STDMETHODCALLTYPE CreateControlEx(LPCOLESTR lpTricsData, HWND hWnd, IStream* pStream,
                                                      IUnknown** ppUnk, REFIID riidAdvise,
                                                      IUnknown* punkAdvise) = 0;
    // Hosts an already initialised control.
    virtual HRESULT STDMETHODCALLTYPE AttachControl(IUnknown* pUnkControl, HWND hWnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryControl(REFIID riid, void** ppvObject) = 0;
    // Web-browser hosting only: E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE SetExternalDispatch(IDispatch* pDisp) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExternalUIHandler(IDocHostUIHandlerDispatch* pDisp) = 0;
};
__CRT_UUID_DECL(IAxWinHostWindow, 0xb6ea2050, 0x048a, 0x11d1, 0x82, 0xb9, 0x00, 0xc0, 0x4f, 0xb9, 0x94, 0x2e)

inline constexpr IID IID_IAxWinHostWindow = {0xb6ea2050, 0x048a, 0x11d1, {0x82, 0xb9, 0x00, 0xc0, 0x4f, 0xb9, 0x94, 0x2e}};

// Registers the hosting window classes and the two messages; later calls do nothing
// more. TRUE on success.
BOOL AtlAxWinInit();

// Counted references to the host object / the control of a hosting window.
// E_FAIL when the window is no hosting window or hosts no control; E_POINTER for a
// null out pointer.
HRESULT AtlAxGetHost(HWND window, IUnknown** host);
HRESULT AtlAxGetControl(HWND window, IUnknown** control);
