/*
 * Supports CWindowImpl with a per-thread slot that carries an object into its window's first
 * message, and with window class records that register themselves once.
 */
#include "framework/window_win32.h"

#include <cwchar>

namespace {
thread_local void* creatingWindowObject = nullptr;
}

void SetCreatingWindowObject(void* object)
{
    creatingWindowObject = object;
}

void* TakeCreatingWindowObject()
{
    void* object = creatingWindowObject;
    // Emptied on reading, so a second window created meanwhile cannot claim the same object.
    creatingWindowObject = nullptr;
    return object;
}

CWndClassInfo MakeDefaultWndClassInfo(WNDPROC startProcedure)
{
    CWndClassInfo info = {};
    info.m_wc.cbSize = sizeof(WNDCLASSEXW);
    info.m_wc.style = 0;
    info.m_wc.lpfnWndProc = startProcedure;
    info.m_wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    info.m_wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
    return info;
}

ATOM CWndClassInfo::Register()
{
    if (m_atom != 0) return m_atom;
    if (!m_wc.lpszClassName) {
        // In a 64-bit build the buffer holds 22 characters, enough for "ATL:", 16 digits and the
        // terminator.
        swprintf(m_szAutoName, sizeof(m_szAutoName) / sizeof(m_szAutoName[0]), L"ATL:%p", static_cast<void*>(this));
        m_wc.lpszClassName = m_szAutoName;
    }
    m_wc.hInstance = _Module.GetModuleInstance();
    m_atom = RegisterClassExW(&m_wc);
    return m_atom;
}
