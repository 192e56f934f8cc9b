/*
 * Lets a plain window host one ActiveX control. AtlAxWinInit has to run first: it registers the
 * message ids and the window classes, and until then the ids are 0 and both getters fail. A window
 * of these classes creates its host object in WM_CREATE and keeps the pointer in its extra bytes.
 * Callers fetch the host with AtlAxGetHost and call CreateControl or AttachControl; both lead to
 * HostControl, which sites and activates the control, while the control calls back into the same
 * object for its window, frame and rectangles. WM_DESTROY undoes all of it.
 */
#include "framework/ax_host_win32.h"

#include <ocidl.h>

#include "framework/com_object_win32.h"

namespace {

constexpr const wchar_t* kHostClassNames[] = {L"AtlAxWin90", L"AtlAxWinLic90"};
UINT getHostMessage = 0;
UINT getControlMessage = 0;

// The in-place frame handed to the control: the top-level window around the host.
// It offers no tool space and merges no menus.
class AxFrame : public CComObjectRootEx<CComSingleThreadModel>, public IOleInPlaceFrame {
public:
    BEGIN_COM_MAP(AxFrame)
        COM_INTERFACE_ENTRY(IOleInPlaceFrame)
        COM_INTERFACE_ENTRY(IOleInPlaceUIWindow)
        COM_INTERFACE_ENTRY(IOleWindow)
    END_COM_MAP()

    HWND frameWindow = nullptr;

    STDMETHOD(GetWindow)(HWND* out) override
    {
        if (!out) return E_POINTER;
        *out = frameWindow;
        return S_OK;
    }
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
    STDMETHOD(GetBorder)(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHOD(RequestBorderSpace)(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    // Null widths ask for no border space, which can be granted; a real request is refused.
    STDMETHOD(SetBorderSpace)(LPCBORDERWIDTHS widths) override { return widths ? INPLACE_E_NOTOOLSPACE : S_OK; }
    STDMETHOD(SetActiveObject)(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHOD(InsertMenus)(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHOD(SetMenu)(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHOD(RemoveMenus)(HMENU) override { return S_OK; }
    STDMETHOD(SetStatusText)(LPCOLESTR) override { return S_OK; }
    STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
    STDMETHOD(TranslateAccelerator)(LPMSG, WORD) override { return S_FALSE; }
};

// The host object of one hosting window: the control's client site and in-place
// site. The window holds one reference; the control holds one while it is sited.
class AxHost : public CComObjectRootEx<CComSingleThreadModel>,
               public IAxWinHostWindow,
               public IOleClientSite,
               public IOleInPlaceSiteEx {
public:
    // The first row supplies the host's IUnknown. HostWindowProc casts through the same
    // IAxWinHostWindow, so both ways give one identity pointer.
    BEGIN_COM_MAP(AxHost)
        COM_INTERFACE_ENTRY(IAxWinHostWindow)
        COM_INTERFACE_ENTRY(IOleClientSite)
        COM_INTERFACE_ENTRY(IOleInPlaceSiteEx)
        COM_INTERFACE_ENTRY(IOleInPlaceSite)
        COM_INTERFACE_ENTRY(IOleWindow)
    END_COM_MAP()

    HWND hostWindow = nullptr;
    CComPtr<IUnknown> control;
    // The host holds the control and the control holds its site, a cycle that counting alone would
    // not free; ReleaseControl breaks it.
    CComPtr<IOleObject> oleObject;
    CComPtr<IOleInPlaceObject> inPlaceObject;
    // Created by the first GetWindowContext call and reused until ReleaseControl.
    CComPtr<IOleInPlaceFrame> frame;

    // Sites, initialises (when asked) and in-place activates a control over the
    // whole client area.
    HRESULT HostControl(IUnknown* unknown, IStream* stream, bool initialise)
    {
        // One window hosts one control, so the old one goes first. If a later step fails, the
        // window is left empty.
        ReleaseControl();
        CComPtr<IOleObject> object;
        HRESULT hr = unknown->QueryInterface(__uuidof(IOleObject), reinterpret_cast<void**>(&object));
        if (FAILED(hr)) return hr;
        DWORD miscStatus = 0;
        object->GetMiscStatus(DVASPECT_CONTENT, &miscStatus);
        // miscStatus starts at 0, so a control that reports no flags is sited after
        // initialisation. With the flag set it gets its site before Load or InitNew, which may
        // already need it.
        bool siteFirst = (miscStatus & OLEMISC_SETCLIENTSITEFIRST) != 0;
        IOleClientSite* site = this;
        if (siteFirst) {
            hr = object->SetClientSite(site);
            if (FAILED(hr)) return hr;
        }
        if (initialise) {
            hr = Initialise(unknown, stream);
            if (FAILED(hr)) {
                // The members are still empty here, so ReleaseControl could not undo the early
                // siting; without this call the control would keep its reference to the host.
                if (siteFirst) object->SetClientSite(nullptr);
                return hr;
            }
        }
        if (!siteFirst) {
            hr = object->SetClientSite(site);
            if (FAILED(hr)) return hr;
        }
        // Stored before DoVerb, because ReleaseControl needs these members to undo a failed
        // activation.
        control = unknown;
        oleObject = object;
        RECT client;
        ::GetClientRect(hostWindow, &client);
        hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, hostWindow, &client);
        if (FAILED(hr)) {
            ReleaseControl();
            return hr;
        }
        // The result is not checked: without this interface the pointer stays null and FitControl
        // does nothing.
        object->QueryInterface(__uuidof(IOleInPlaceObject), reinterpret_cast<void**>(&inPlaceObject));
        FitControl();
        return S_OK;
    }

    // Prefers IPersistStreamInit, which covers both cases. A control without it is left as it is
    // when there is no stream; with a stream it must offer IPersistStream, or the failed query's
    // code ends the hosting.
    static HRESULT Initialise(IUnknown* unknown, IStream* stream)
    {
        CComPtr<IPersistStreamInit> persistInit;
        if (SUCCEEDED(unknown->QueryInterface(__uuidof(IPersistStreamInit), reinterpret_cast<void**>(&persistInit)))) {
            return stream ? persistInit->Load(stream) : persistInit->InitNew();
        }
        if (!stream) return S_OK;
        CComPtr<IPersistStream> persist;
        HRESULT hr = unknown->QueryInterface(__uuidof(IPersistStream), reinterpret_cast<void**>(&persist));
        return FAILED(hr) ? hr : persist->Load(stream);
    }

    // Passes the client area as both position and clip: a 300 by 200 area gives {0, 0, 300, 200}
    // twice. An OnPosRectChange that arrives during DoVerb does nothing, as inPlaceObject is still
    // null.
    void FitControl()
    {
        if (!inPlaceObject) return;
        RECT client;
        ::GetClientRect(hostWindow, &client);
        inPlaceObject->SetObjectRects(&client, &client);
    }

    // Deactivates and closes the control and drops every reference to it, which
    // also gives back the control's reference to this site.
    void ReleaseControl()
    {
        // Order matters: the control leaves its in-place state while still open, closes while it
        // can still reach its site, and loses the site last. Null members are skipped, so this
        // also works on an empty host or after a failed activation.
        if (inPlaceObject) {
            inPlaceObject->InPlaceDeactivate();
            inPlaceObject.Release();
        }
        if (oleObject) {
            oleObject->Close(OLECLOSE_NOSAVE);
            oleObject->SetClientSite(nullptr);
            oleObject.Release();
        }
        control.Release();
        frame.Release();
    }

    // The argument is only a cross-check, since a host serves one window: null or that window
    // passes, another gives E_INVALIDARG. After WM_DESTROY hostWindow is null, so a caller still
    // holding the host gets E_UNEXPECTED.
    HRESULT CheckWindow(HWND window) const
    {
        if (!hostWindow) return E_UNEXPECTED;
        return window && window != hostWindow ? E_INVALIDARG : S_OK;
    }

    // IAxWinHostWindow
    STDMETHOD(CreateControl)(LPCOLESTR text, HWND window, IStream* stream) override
    {
        return CreateControlEx(text, window, stream, nullptr, IID_NULL, nullptr);
    }
    // A failure before HostControl leaves the present control in place. The local reference keeps
    // the new object alive until HostControl has stored its own, and drops it on failure.
    STDMETHOD(CreateControlEx)(LPCOLESTR text, HWND window, IStream* stream, IUnknown** out, REFIID,
                               IUnknown* adviseSink) override
    {
        if (out) *out = nullptr;
        if (adviseSink) return E_NOTIMPL;
        if (!text) return E_INVALIDARG;
        HRESULT hr = CheckWindow(window);
        if (FAILED(hr)) return hr;
        CLSID classId;
        hr = ::CLSIDFromString(const_cast<LPOLESTR>(text), &classId);
        if (FAILED(hr)) return hr;
        CComPtr<IUnknown> created;
        hr = ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&created));
        if (FAILED(hr)) return hr;
        hr = HostControl(created, stream, true);
        if (FAILED(hr)) return hr;
        if (out) control.CopyTo(out);
        return S_OK;
    }
    STDMETHOD(AttachControl)(IUnknown* unknown, HWND window) override
    {
        if (!unknown) return E_INVALIDARG;
        HRESULT hr = CheckWindow(window);
        return FAILED(hr) ? hr : HostControl(unknown, nullptr, false);
    }
    STDMETHOD(QueryControl)(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        return control ? control->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    STDMETHOD(SetExternalDispatch)(IDispatch*) override { return E_NOTIMPL; }
    STDMETHOD(SetExternalUIHandler)(IDocHostUIHandlerDispatch*) override { return E_NOTIMPL; }

    // IOleClientSite: no container document, nothing to save.
    STDMETHOD(SaveObject)() override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** out) override
    {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(GetContainer)(IOleContainer** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD(ShowObject)() override { return S_OK; }
    STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
    STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHOD(GetWindow)(HWND* out) override
    {
        if (!out) return E_POINTER;
        *out = hostWindow;
        return hostWindow ? S_OK : E_FAIL;
    }
    STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHOD(CanInPlaceActivate)() override { return hostWindow ? S_OK : S_FALSE; }
    STDMETHOD(OnInPlaceActivate)() override { return S_OK; }
    STDMETHOD(OnUIActivate)() override { return S_OK; }
    STDMETHOD(GetWindowContext)(IOleInPlaceFrame** frameOut, IOleInPlaceUIWindow** documentOut, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override
    {
        if (!frameOut || !documentOut || !position || !clip || !frameInfo) return E_POINTER;
        *frameOut = nullptr;
        *documentOut = nullptr;  // the document window is the frame
        HWND topLevel = ::GetAncestor(hostWindow, GA_ROOT);
        if (!frame) {
            // Wine's media control never releases the frame it gets here, so the frame
            // takes no module lock: a leaked frame must not keep the module busy.
            auto* created = new (std::nothrow) CComObjectNoLock<AxFrame>();
            if (!created) return E_OUTOFMEMORY;
            created->frameWindow = topLevel;
            // The new frame starts with a count of 0; this assignment takes the first reference
            // and CopyTo adds the caller's.
            frame = created;
        }
        frame.CopyTo(frameOut);
        ::GetClientRect(hostWindow, position);
        *clip = *position;
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = topLevel;
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHOD(Scroll)(SIZE) override { return E_NOTIMPL; }
    STDMETHOD(OnUIDeactivate)(BOOL) override { return S_OK; }
    STDMETHOD(OnInPlaceDeactivate)() override { return S_OK; }
    STDMETHOD(DiscardUndoState)() override { return S_OK; }
    STDMETHOD(DeactivateAndUndo)() override { return S_OK; }
    // The control keeps filling the window whatever size it asks for.
    STDMETHOD(OnPosRectChange)(LPCRECT) override
    {
        FitControl();
        return S_OK;
    }

    // IOleInPlaceSiteEx (the media control activates only through this one)
    STDMETHOD(OnInPlaceActivateEx)(BOOL* noRedraw, DWORD) override
    {
        if (noRedraw) *noRedraw = FALSE;
        return S_OK;
    }
    STDMETHOD(OnInPlaceDeactivateEx)(BOOL) override { return S_OK; }
    STDMETHOD(RequestUIActivate)() override { return S_OK; }
};

// Index 0 is the slot reserved by cbWndExtra. Windows zeroes it, so the result is null before
// WM_CREATE stores the host and again once WM_DESTROY clears the slot; callers must test it.
AxHost* HostOf(HWND window)
{
    return reinterpret_cast<AxHost*>(::GetWindowLongPtrW(window, 0));
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AxHost* host = HostOf(window);
    switch (message) {
    case WM_CREATE: {
        CComObject<AxHost>* created = nullptr;
        if (FAILED(CComObject<AxHost>::CreateInstance(&created))) return -1;
        // CreateInstance returns the object with a count of 0; this is the window's own reference,
        // given back in WM_DESTROY.
        created->AddRef();
        created->hostWindow = window;
        // Stored as the host itself, the type that HostOf reads back.
        ::SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(static_cast<AxHost*>(created)));
        return 0;
    }
    case WM_SIZE:
        if (host) host->FitControl();
        return 0;
    case WM_DESTROY:
        if (host) {
            ::SetWindowLongPtrW(window, 0, 0);
            // The slot is already cleared, so messages sent while the control closes no longer
            // reach the host. hostWindow stays set until the control is gone, because the control
            // may still ask its site for the window.
            host->ReleaseControl();
            host->hostWindow = nullptr;
            // Last, since it may delete the host. The cast picks one of several IUnknown bases; a
            // plain Release call would be ambiguous.
            static_cast<IAxWinHostWindow*>(host)->Release();
        }
        break;
    default:
        if (host && message == getHostMessage) {
            return reinterpret_cast<LRESULT>(static_cast<IUnknown*>(static_cast<IAxWinHostWindow*>(host)));
        }
        if (host && message == getControlMessage) return reinterpret_cast<LRESULT>(host->control.p);
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Turns the borrowed pointer in the reply into a counted one. A reply of 0, from default
// processing or from a host without a control, becomes E_FAIL.
HRESULT GetCountedReply(HWND window, UINT message, IUnknown** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (message == 0) return E_FAIL;
    auto* unknown = reinterpret_cast<IUnknown*>(::SendMessageW(window, message, 0, 0));
    if (!unknown) return E_FAIL;
    return unknown->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
}

}  // namespace

BOOL AtlAxWinInit()
{
    // Set only after full success, so a failed call can be repeated: the message ids come out the
    // same, and classes registered earlier pass as ERROR_CLASS_ALREADY_EXISTS.
    static bool registered = false;
    if (registered) return TRUE;
    getHostMessage = ::RegisterWindowMessageW(L"WM_ATLGETHOST");
    getControlMessage = ::RegisterWindowMessageW(L"WM_ATLGETCONTROL");
    if (getHostMessage == 0 || getControlMessage == 0) return FALSE;
    for (const wchar_t* name : kHostClassNames) {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof(windowClass);
        // Global, so that CreateWindowExW finds it whatever instance handle the caller passes.
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = HostWindowProc;
        windowClass.cbWndExtra = sizeof(LONG_PTR);
        windowClass.hInstance = _Module.GetModuleInstance();
        windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        // Windows takes a system colour index plus one here, as 0 would mean no background brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = name;
        if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;
    }
    registered = true;
    return TRUE;
}

HRESULT AtlAxGetHost(HWND window, IUnknown** host)
{
    return GetCountedReply(window, getHostMessage, host);
}

HRESULT AtlAxGetControl(HWND window, IUnknown** control)
{
    return GetCountedReply(window, getControlMessage, control);
}
