// Windows with message maps: CWindow (a thin handle wrapper), window traits, and
// CWindowImpl, which registers a window class per C++ class and routes the
// window's messages to the class's message map.
//
// Window-to-object mapping: no machine-code thunk. Create() puts the object's
// address in a thread-local slot; the class's start procedure takes it on the first
// message the new window receives (before WM_NCCREATE for some windows), stores it
// in a window property named kWindowObjectProperty and replaces itself with
// WindowProc, which reads the property on every message. A property instead of
// GWLP_USERDATA leaves that slot free for the program.
#pragma once
#include <windows.h>

#include <cstdint>

#include "framework/module_win32.h"

inline constexpr const wchar_t* kWindowObjectProperty = L"FrameworkWindowObject";

// Rectangle argument: a RECT reference, a RECT pointer, or null for the default.
class _U_RECT {
public:
    _U_RECT(RECT& rect) : m_lpRect(&rect) {}
    _U_RECT(LPRECT rect) : m_lpRect(rect) {}
    _U_RECT(std::nullptr_t) : m_lpRect(nullptr) {}
    LPRECT m_lpRect;
};

// Menu argument: a menu handle (top-level windows) or a child id.
class _U_MENUorID {
public:
    _U_MENUorID(HMENU menu) : m_hMenu(menu) {}
    _U_MENUorID(UINT id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}
    _U_MENUorID(int id) : _U_MENUorID(static_cast<UINT>(id)) {}
    _U_MENUorID(std::nullptr_t) : m_hMenu(nullptr) {}
    HMENU m_hMenu;
};

class CWindow {
public:
    HWND m_hWnd;

    CWindow(HWND window = nullptr) : m_hWnd(window) {}
    CWindow& operator=(HWND window) { m_hWnd = window; return *this; }
    operator HWND() const { return m_hWnd; }

    void Attach(HWND window) { m_hWnd = window; }
    HWND Detach() { HWND window = m_hWnd; m_hWnd = nullptr; return window; }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL DestroyWindow()
    {
        if (!::DestroyWindow(m_hWnd)) return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL ShowWindow(int showCommand) { return ::ShowWindow(m_hWnd, showCommand); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Returns the icon previously set.
    HICON SetIcon(HICON icon, BOOL bigIcon = TRUE)
    {
        return reinterpret_cast<HICON>(
            ::SendMessageW(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
};

// Styles a window gets when Create is given 0.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? t_dwStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CFrameWinTraits;
typedef CWinTraits<0, 0> CNullTraits;

class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId = 0) = 0;
};

// The window class of one C++ window class. m_wc may be changed (an icon, a cursor)
// until the first Create registers it.
struct CWndClassInfo {
    WNDCLASSEXW m_wc;
    ATOM m_atom;
    WCHAR m_szAutoName[5 + sizeof(void*) * 2 + 1];  // "ATL:" + pointer digits

    // Registers the class once; later calls return the same atom. The generated
    // name is "ATL:" and the address of this record. 0 when registration fails.
    ATOM Register();
};

// Class defaults: style 0, the start procedure, arrow cursor, brush value 1
// (COLOR_SCROLLBAR + 1), no menu name, a generated name.
CWndClassInfo MakeDefaultWndClassInfo(WNDPROC startProcedure);

// The creation slot of the thread (see the top of this file).
void SetCreatingWindowObject(void* object);
void* TakeCreatingWindowObject();

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public TBase, public CMessageMap {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

    virtual ~CWindowImplBaseT()
    {
        // A window that outlives its object gets default processing from now on.
        if (this->m_hWnd && ::IsWindow(this->m_hWnd)) {
            ::RemovePropW(this->m_hWnd, kWindowObjectProperty);
        }
    }
    virtual WNDPROC GetWindowProc() { return WindowProc; }
    // Called once the window's last message (WM_NCDESTROY) is processed, with
    // m_hWnd already cleared. The object may delete itself here.
    virtual void OnFinalMessage(HWND) {}

    static LRESULT CALLBACK StartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Create(HWND parent, _U_RECT rect, LPCWSTR windowName, DWORD style, DWORD exStyle, _U_MENUorID menu,
                ATOM atom, LPVOID createParam);

private:
    int messageDepth = 0;     // nesting of WindowProc calls for this window
    bool finalPending = false;  // WM_NCDESTROY seen inside a nested message
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    static CWndClassInfo& GetWndClassInfo()
    {
        static CWndClassInfo info = MakeDefaultWndClassInfo(CWindowImplBaseT<TBase, TWinTraits>::StartWindowProc);
        return info;
    }

    // Style or extended style 0 takes the traits' value. The default rectangle is
    // CW_USEDEFAULT, CW_USEDEFAULT with size 0 (width wraps to CW_USEDEFAULT).
    HWND Create(HWND parent, _U_RECT rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, _U_MENUorID menu = nullptr, LPVOID createParam = nullptr)
    {
        ATOM atom = T::GetWndClassInfo().Register();
        if (atom == 0) return nullptr;
        style = TWinTraits::GetWndStyle(style);
        exStyle = TWinTraits::GetWndExStyle(exStyle);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(parent, rect, windowName, style, exStyle, menu, atom,
                                                           createParam);
    }
};

template <class TBase, class TWinTraits>
HWND CWindowImplBaseT<TBase, TWinTraits>::Create(HWND parent, _U_RECT rect, LPCWSTR windowName, DWORD style,
                                                 DWORD exStyle, _U_MENUorID menu, ATOM atom, LPVOID createParam)
{
    RECT position = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    if (rect.m_lpRect) position = *rect.m_lpRect;
    // The size is a 32-bit difference that may wrap (CW_USEDEFAULT stays CW_USEDEFAULT).
    int width = int(uint32_t(position.right) - uint32_t(position.left));
    int height = int(uint32_t(position.bottom) - uint32_t(position.top));
    SetCreatingWindowObject(this);
    HWND window = ::CreateWindowExW(exStyle, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), windowName, style, position.left, position.top,
                                    width, height, parent, menu.m_hMenu, _Module.GetModuleInstance(), createParam);
    SetCreatingWindowObject(nullptr);
    return window;
}

template <class TBase, class TWinTraits>
LRESULT CALLBACK CWindowImplBaseT<TBase, TWinTraits>::StartWindowProc(HWND window, UINT message, WPARAM wParam,
                                                                       LPARAM lParam)
{
    auto* self = static_cast<CWindowImplBaseT*>(TakeCreatingWindowObject());
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
    self->m_hWnd = window;
    ::SetPropW(window, kWindowObjectProperty, self);
    WNDPROC procedure = self->GetWindowProc();
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return procedure(window, message, wParam, lParam);
}

template <class TBase, class TWinTraits>
LRESULT CALLBACK CWindowImplBaseT<TBase, TWinTraits>::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                                  LPARAM lParam)
{
    auto* self = static_cast<CWindowImplBaseT*>(::GetPropW(window, kWindowObjectProperty));
    if (!self) return ::DefWindowProcW(window, message, wParam, lParam);

    self->messageDepth++;
    LRESULT result = 0;
    if (!self->ProcessWindowMessage(window, message, wParam, lParam, result, 0)) {
        result = ::CallWindowProcW(self->m_pfnSuperWindowProc, window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropW(window, kWindowObjectProperty);
        self->m_hWnd = nullptr;
        self->finalPending = true;
    }
    self->messageDepth--;
    // A window destroyed from inside one of its own handlers gets its final call when
    // the outermost message returns, so that no handler runs on a freed object.
    if (self->messageDepth == 0 && self->finalPending) {
        self->finalPending = false;
        self->OnFinalMessage(window);
    }
    return result;
}

// Message map. The first matching entry handles the message; handled is TRUE when
// a handler is called, and a handler that sets it FALSE lets the search go on and,
// failing other entries, default processing run.
#define BEGIN_MSG_MAP(theClass)                                                                             \
public:                                                                                                     \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,        \
                              DWORD dwMsgMapID = 0) override                                               \
    {                                                                                                       \
        BOOL bHandled = TRUE;                                                                               \
        (void)hWnd;                                                                                         \
        (void)uMsg;                                                                                         \
        (void)wParam;                                                                                       \
        (void)lParam;                                                                                       \
        (void)lResult;                                                                                      \
        (void)bHandled;                                                                                     \
        switch (dwMsgMapID) {                                                                               \
        case 0:

// LRESULT func(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
#define MESSAGE_HANDLER(msg, func)                         \
    if (uMsg == (msg)) {                                   \
        bHandled = TRUE;                                   \
        lResult = func(uMsg, wParam, lParam, bHandled);    \
        if (bHandled) return TRUE;                         \
    }

// LRESULT func(WORD notifyCode, WORD id, HWND control, BOOL& handled)
#define COMMAND_ID_HANDLER(id, func)                                                                    \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) {                                                 \
        bHandled = TRUE;                                                                                \
        lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);        \
        if (bHandled) return TRUE;                                                                      \
    }

#define END_MSG_MAP() \
    break;            \
    default:          \
        break;        \
        }             \
        return FALSE; \
        }
